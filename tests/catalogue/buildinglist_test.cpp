/*
 * Checks the structure catalogue: its keys and names, the price and production ladders, the
 * milestone multipliers, and how owned counts pass between records and save. The table is built
 * from the save on first use, so tests that prepare saved counts write them before they touch a
 * record. After that the records lead, and setQuantityOwned changes record and save key together.
 * Milestones and unit prices are both derived from the owned count in the record. Each test makes
 * its own TestGame, so no count carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "catalogue/buildinglist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

namespace bl = dd::buildingList;
using dd::test::TestGame;

::testing::AssertionResult near(double actual, double expected, double relative = 1e-4) {
    // The tolerance is a share of the expected value, so the same 1e-4 suits a price of 250 and
    // one of 9e72. For an expected 0 it allows no difference at all.
    if (std::abs(actual - expected) <= std::abs(expected) * relative) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << relative << " of " << expected;
}

TEST(BuildingList, KeysRecordsNamesAndPicturesInShopOrder) {
    TestGame g;
    const auto& keys = bl::externalBuildingTable(g.rt());
    ASSERT_EQ(keys.size(), 48u);
    int shop = 0;
    // The table also holds structures that are not sold in the shop, so the shop ones are counted
    // by kind and not by the table's size.
    for (const auto& [key, r] : bl::buildingTable(g.rt())) shop += r.kind == bl::Kind::Shop;
    EXPECT_EQ(shop, 48);
    for (int i = 1; i <= 48; ++i) {
        // Shop keys count from 1 and the vector from 0, hence the i - 1.
        EXPECT_EQ(keys[static_cast<size_t>(i - 1)], "s" + std::to_string(i));
        const bl::StructureRecord& r = bl::record(g.rt(), keys[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(r.name, keys[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(r.costAddedEachTime, 1.3);
        EXPECT_EQ(r.quantityOwned, 0);
        EXPECT_TRUE(r.imgName.starts_with("Struct_"));
    }
    struct Row {
        const char* key;
        const char* displayName;
        const char* imgName;
    };
    for (const Row& row : {Row{"s1", "Cookie Press", "Struct_cookiepress"}, Row{"s9", "Delivered Cookies", "Struct_box"},
                           Row{"s16", "Remote Production", "Struct_button"}, Row{"s43", "Imaginary", "Struct_unicorn"},
                           Row{"s44", "4D Printer", "Struct_4dprinter"}, Row{"s47", "Portal", "Struct_nether"},
                           Row{"s48", "Growth Ray", "Struct_shrinkray"}}) {
        const bl::StructureRecord& r = bl::record(g.rt(), row.key);
        EXPECT_EQ(r.displayName, row.displayName) << row.key;
        EXPECT_EQ(r.imgName, row.imgName) << row.key;
    }
}

// Each price is the previous one times a growing factor: 250 x 7 = 1750, x 8.3 = 14525, x 9.6 =
// 139440. Production grows by a shrinking factor: 1 x 12 = 12, x 11.85 = 142.2, x 11.7 = 1663.74.
// A change to one early step therefore shifts every later row.
TEST(BuildingList, PriceAndProductionLaddersReachTheirWorkedEnds) {
    TestGame g;
    struct Row {
        const char* key;
        double baseCost;
        double baseCps;
    };
    for (const Row& row : {Row{"s1", 250, 1}, Row{"s2", 1750, 12}, Row{"s3", 14525, 142.2}, Row{"s4", 139440, 1663.74},
                           Row{"s10", 1.0379e12, 3.2351e9}, Row{"s48", 9.2094e72, 2.7151e43}}) {
        const bl::StructureRecord& r = bl::record(g.rt(), row.key);
        EXPECT_TRUE(near(r.baseCost, row.baseCost)) << row.key;
        EXPECT_TRUE(near(r.baseCps, row.baseCps)) << row.key;
    }
    EXPECT_TRUE(near(bl::record(g.rt(), "s24").baseCost, 9.3686e31));
    // The early rungs are exact decimals, so they are held to rounding error; the far ones are
    // written with five digits and need the looser comparison.
    EXPECT_DOUBLE_EQ(bl::record(g.rt(), "s4").baseCost, 139440);
    EXPECT_DOUBLE_EQ(bl::record(g.rt(), "s3").baseCps, 142.2);
}

// The factor starts at 12 for s2 and loses 0.15 per structure: 12 - 40 x 0.15 = 6 at s42. One step
// earlier it is 6.15, which is why 6.1 separates the two.
TEST(BuildingList, ProductionFactorReachesItsFloorOfSixExactlyAtS42) {
    TestGame g;
    auto cps = [&](int i) { return bl::record(g.rt(), "s" + std::to_string(i)).baseCps; };
    EXPECT_GT(cps(41) / cps(40), 6.1);
    for (int i = 42; i <= 48; ++i) EXPECT_DOUBLE_EQ(cps(i) / cps(i - 1), 6) << "s" << i;
}

TEST(BuildingList, CommonMilestonesGiveMultiplierLastAndNext) {
    TestGame g;
    struct Row {
        double owned;
        double multiplier;
        double last;
        std::optional<double> next;
    };
    // The multiplier is the product of all boosts reached: 2, then 2 x 3 = 6, 6 x 5 = 30, 30 x 8 =
    // 240. The pairs 9 and 10, 24 and 25, 999 and 1000 show that a milestone counts as soon as the
    // owned number equals it. Past 1000 nothing is added and there is no next one.
    const Row rows[] = {
        {0, 1, 0, 10},           {9, 1, 0, 10},          {10, 2, 10, 25},           {24, 2, 10, 25},
        {25, 6, 25, 50},         {50, 30, 50, 100},      {100, 240, 100, 150},      {150, 2880, 150, 200},
        {200, 48960, 200, 250},  {999, 3.4211e33, 950, 1000}, {1000, 7.9712e35, 1000, std::nullopt},
        {4000, 7.9712e35, 1000, std::nullopt},
    };
    for (const Row& row : rows) {
        bl::setQuantityOwned(g.rt(), "s3", row.owned);
        bl::MilestoneBoost b = bl::getBoostForCommonStructure(g.rt(), "s3");
        EXPECT_TRUE(near(b.multiplier, row.multiplier)) << row.owned;
        EXPECT_EQ(b.lastMilestone, row.last) << row.owned;
        EXPECT_EQ(b.nextMilestone, row.next) << row.owned;
    }
    ASSERT_EQ(bl::commonMilestones().size(), 22u);
    // Each boost is the previous one plus the previous row number.
    for (size_t i = 1; i < bl::commonMilestones().size(); ++i)
        EXPECT_EQ(bl::commonMilestones()[i].boost, bl::commonMilestones()[i - 1].boost + static_cast<double>(i));
}

// The epic ladder is shorter: nothing below 5, and its last step at 25, where the multiplier is
// 32. Owning 60 gives the same answer as owning 25.
TEST(BuildingList, EpicMilestones) {
    TestGame g;
    bl::setQuantityOwned(g.rt(), "s48", 4);
    bl::MilestoneBoost b = bl::getBoostForEpicStructure(g.rt(), "s48");
    EXPECT_EQ(b.multiplier, 1);
    EXPECT_EQ(b.lastMilestone, 0);
    EXPECT_EQ(b.nextMilestone, 5);
    for (double owned : {25.0, 60.0}) {
        bl::setQuantityOwned(g.rt(), "s48", owned);
        b = bl::getBoostForEpicStructure(g.rt(), "s48");
        EXPECT_EQ(b.multiplier, 32);
        EXPECT_EQ(b.lastMilestone, 25);
        EXPECT_FALSE(b.nextMilestone.has_value());
    }
}

TEST(BuildingList, SavedCountsAreReadOnFirstUseAndNotAfter) {
    TestGame g;
    dd::settings::saveVar(g.rt(), "Owneds7", 12);
    // Fractional counts are kept as they are and not rounded to whole structures.
    dd::settings::saveVar(g.rt(), "Owneds48", 3.5);
    dd::settings::saveVar(g.rt(), "Owneds2", "40");  // wrong type: absent
    EXPECT_EQ(bl::record(g.rt(), "s7").quantityOwned, 12);
    EXPECT_EQ(bl::record(g.rt(), "s48").quantityOwned, 3.5);
    EXPECT_EQ(bl::record(g.rt(), "s2").quantityOwned, 0);
    EXPECT_EQ(bl::record(g.rt(), "s1").quantityOwned, 0);
    // Afterwards the records are the truth: a later change of the table is not picked up.
    dd::settings::saveVar(g.rt(), "Owneds7", 99);
    EXPECT_EQ(bl::record(g.rt(), "s7").quantityOwned, 12);
}

TEST(BuildingList, WritersUpdateTheRecordAndTheSaveKey) {
    TestGame g;
    bl::setQuantityOwned(g.rt(), "s17", 30);
    EXPECT_EQ(bl::record(g.rt(), "s17").quantityOwned, 30);
    // The fallback of -1 tells a missing key from a saved count of 0.
    EXPECT_EQ(dd::settings::loadNumber(g.rt(), "Owneds17", -1), 30);
}

TEST(BuildingList, PricesOfTheNextUnitsBeforeThePanelsMultipliers) {
    TestGame g;
    bl::setQuantityOwned(g.rt(), "s1", 10);
    const bl::StructureRecord& r = bl::record(g.rt(), "s1");
    // A unit costs baseCost x 1.3^owned, so with 10 owned the next is 250 x 13.78585 = 3446.46.
    EXPECT_TRUE(near(bl::nextUnitCost(r), 3446.46, 1e-6));
    // The second unit is priced as if the first were already owned: 3446.46 + 4480.40 = 7926.86.
    EXPECT_DOUBLE_EQ(bl::costOfUnits(r, 2), 250 * std::pow(1.3, 10) + 250 * std::pow(1.3, 11));
    EXPECT_EQ(bl::costOfUnits(r, 0), 0);
}

// Two ways to look up: find answers null for an unknown key, record throws. Use find for keys that
// may be wrong. Keys are case-sensitive, so "S1" is not "s1".
TEST(BuildingList, UnknownKeysFindNoRecord) {
    TestGame g;
    EXPECT_EQ(bl::find(g.rt(), "s49"), nullptr);
    EXPECT_EQ(bl::find(g.rt(), "cookiePress"), nullptr);
    EXPECT_EQ(bl::find(g.rt(), "s1Gold"), nullptr);
    EXPECT_THROW((void)bl::record(g.rt(), "s0"), std::out_of_range);
    EXPECT_THROW((void)bl::getBoostForCommonStructure(g.rt(), "S1"), std::out_of_range);
}

}  // namespace
