/*
 * Checks the milk catalogue with a fresh TestGame in each test: its fixed rows and order, the
 * levels taken from the save, and the unlock rule. A milk's level picks its bonus and the next
 * price out of per-level arrays, level L at index L - 1, with levels from 1 to 7. Unlocking is
 * separate from levels and depends on achievements found or, for BananaMilk, on a saved secret.
 * setLevel changes record and save together.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "catalogue/milklist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

namespace ml = dd::milkList;
using dd::test::TestGame;

TEST(MilkList, ThirteenMilksInScreenOrderWithTheirThresholds) {
    TestGame g;
    struct Row {
        const char* name;
        const char* displayName;
        const char* imgName;
        int threshold;
    };
    const Row rows[] = {
        {"NormalMilk", "Plain Milk", "Milk_normal.png", 20},
        {"ChocolateMilk", "Chocolate Milk", "Milk_chocolate.png", 40},
        {"OrganicMilk", "Organic Milk", "Milk_organic.png", 70},
        {"StrawberryMilk", "Strawberry Milk", "Milk_strawberry.png", 110},
        {"BananaMilk", "Banana Milk", "Milk_banana.png", 0},
        {"AlmondMilk", "Almond Milk", "Milk_almond.png", 150},
        {"ButterMilk", "Butter Milk", "Milk_butter.png", 200},
        {"CoconutMilk", "Coconut Milk", "Milk_coconut.png", 250},
        {"MuscleMilk", "Protein Milk", "Milk_muscle.png", 300},
        {"SoyMilk", "Soy Milk", "Milk_soy.png", 350},
        {"RadioactiveMilk", "Radioactive Milk", "Milk_glowing.png", 400},
        {"RiceMilk", "Rice Milk", "Milk_rice.png", 450},
        {"GoatMilk", "Goat Milk", "Milk_goat.png", 500},
    };
    const auto& order = ml::milkOrder(g.rt());
    // Stops the test on a wrong count, because the loop below indexes rows by the same k and a
    // longer order would read past its end.
    ASSERT_EQ(order.size(), 13u);
    EXPECT_EQ(ml::milkTable(g.rt()).size(), 13u);
    for (size_t k = 0; k < order.size(); ++k) {
        const ml::MilkRecord& m = ml::record(g.rt(), order[k]);
        EXPECT_EQ(m.name, rows[k].name);
        EXPECT_EQ(m.displayName, rows[k].displayName);
        EXPECT_EQ(m.imgName, rows[k].imgName);
        EXPECT_EQ(m.totalAchNeededToUnlock, rows[k].threshold);
        EXPECT_EQ(m.imgW, 90);
        EXPECT_EQ(m.level, 1);
        // The stored figures keep their pattern by place k: bonus +0.05 k a level, cost (k+1)(k+L-2).
        const double place = static_cast<double>(k + 1);
        // Level 1 is free and stands outside the cost formula, which at the second place would
        // give (2+1)*(2+1-2) = 3 for it.
        EXPECT_EQ(m.costs[0], 0);
        for (int level = 2; level <= 7; ++level) {
            // Multiples of 0.05 are inexact in binary, so bonuses get a tolerance, while costs are
            // whole numbers and compare exactly. GoatMilk, at place 13, gains 0.05 * 13 * 6 = 3.9
            // by level 7.
            EXPECT_NEAR(m.boosts[static_cast<size_t>(level - 1)], m.boosts[0] + 0.05 * place * (level - 1), 1e-9)
                << m.name << " " << level;
            EXPECT_EQ(m.costs[static_cast<size_t>(level - 1)], (place + 1) * (place + level - 2)) << m.name << " " << level;
        }
    }
    EXPECT_EQ(ml::record(g.rt(), "GoatMilk").boosts[6], 7.9);
    EXPECT_THROW((void)ml::record(g.rt(), "OatMilk"), std::out_of_range);
}

TEST(MilkList, LevelsBonusesAndNextPrices) {
    TestGame g;
    auto& rt = g.rt();
    dd::settings::saveVar(rt, "LevelChocolateMilk", 3);
    dd::settings::saveVar(rt, "LevelGoatMilk", 7);
    dd::settings::saveVar(rt, "LevelSoyMilk", 12);   // clamped to the top
    dd::settings::saveVar(rt, "LevelRiceMilk", 0);   // clamped to the bottom
    dd::settings::saveVar(rt, "LevelButterMilk", "5");  // wrong type: unset
    EXPECT_EQ(ml::getMilkBoost(rt, "NormalMilk"), 0.05);
    EXPECT_EQ(ml::nextLevelCost(ml::record(rt, "NormalMilk")), 2);
    EXPECT_EQ(ml::getMilkBoost(rt, "ChocolateMilk"), 0.3);
    // ChocolateMilk is second and at level 3, so this is the price of level 4: (2+1)*(2+4-2) = 12.
    EXPECT_EQ(ml::nextLevelCost(ml::record(rt, "ChocolateMilk")), 12);
    EXPECT_EQ(ml::getMilkBoost(rt, "GoatMilk"), 7.9);
    // At level 7 no higher entry is left, so the price is an empty optional rather than 0.
    EXPECT_FALSE(ml::nextLevelCost(ml::record(rt, "GoatMilk")).has_value());
    EXPECT_EQ(ml::record(rt, "SoyMilk").level, 7);
    EXPECT_EQ(ml::record(rt, "RiceMilk").level, 1);
    EXPECT_EQ(ml::record(rt, "ButterMilk").level, 1);

    // The 0.0 start makes the sum a double. NormalMilk costs 2*(1+...+6) = 42 in full, GoatMilk
    // 14*(13+...+18) = 1302.
    auto total = [](const ml::MilkRecord& m) { return std::accumulate(m.costs.begin(), m.costs.end(), 0.0); };
    EXPECT_EQ(total(ml::record(rt, "NormalMilk")), 42);
    EXPECT_EQ(total(ml::record(rt, "GoatMilk")), 1302);

    ml::setLevel(rt, "NormalMilk", 2);
    EXPECT_EQ(ml::record(rt, "NormalMilk").level, 2);
    EXPECT_EQ(dd::settings::loadNumber(rt, "LevelNormalMilk", -1), 2);
    EXPECT_EQ(ml::getMilkBoost(rt, "NormalMilk"), 0.1);
}

TEST(MilkList, UnlockByAchievementsFoundAndTheSecret) {
    TestGame g;
    auto& rt = g.rt();
    // BananaMilk's threshold of 0 does not open it with nothing found, so comparing the count with
    // the threshold is not enough for it.
    for (const auto& name : ml::milkOrder(rt)) EXPECT_FALSE(ml::isUnlocked(rt, name)) << name;

    dd::settings::saveVar(rt, "SecretFound4", 1);
    for (const auto& name : ml::milkOrder(rt)) EXPECT_EQ(ml::isUnlocked(rt, name), name == "BananaMilk") << name;

    // Twenty achievements of structures 5 to 7, none of which shares its name with another record.
    const auto& list = dd::achievementList::list(rt);
    for (size_t k = 36; k < 56; ++k) dd::achievementmanager::unlockAchievement(rt, list[k].name);
    ASSERT_EQ(dd::achievementmanager::getTotalFound(rt), 20);
    EXPECT_TRUE(ml::isUnlocked(rt, "NormalMilk"));
    EXPECT_FALSE(ml::isUnlocked(rt, "ChocolateMilk"));

    struct Row {
        int found;
        const char* milk;
        bool unlocked;
    };
    // The count passed in decides here, not the 20 found in this game: 19 locks NormalMilk again.
    // Reaching the threshold is enough, so 500 opens GoatMilk and 499 does not, and 432 lies
    // between 400 and 450.
    for (const Row& row : {Row{19, "NormalMilk", false}, Row{500, "GoatMilk", true}, Row{499, "GoatMilk", false},
                           Row{432, "RiceMilk", false}, Row{432, "RadioactiveMilk", true}})
        EXPECT_EQ(ml::isUnlocked(rt, ml::record(rt, row.milk), row.found), row.unlocked) << row.milk << " " << row.found;

    dd::settings::saveVar(rt, "SecretFound4", 0);
    EXPECT_FALSE(ml::isUnlocked(rt, ml::record(rt, "BananaMilk"), 500));
}

}  // namespace
