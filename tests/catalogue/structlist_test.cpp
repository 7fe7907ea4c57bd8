// The named structure-upgrade catalogue: its rows, shared badge lists and price ladder.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/structlist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// A record's key is the structure name with Upgrades added, and its first price is the base cost
// rounded down. PoliceBox and Summoner carry the same picture and info name as RoyalBaker, so a
// record can be told by its key but not by infoName.
TEST(StructList, RowsAndFirstPrices) {
    test::TestGame g;
    auto& table = structList::structTable(g.rt());
    ASSERT_EQ(table.size(), 48u);
    struct Row {
        const char* key;
        double firstPrice, factor;
        const char *img, *info;
    };
    const Row rows[] = {
        {"CookiePressUpgrades", 1500, 1.6, "Structs_cookiepresswhite", "Cookie Press'"},
        {"BakerUpgrades", 10000, 1.6, "Structs_bakerwhite", "Bakers"},
        {"TreeUpgrades", 106800000, 1.6, "Structs_treewhite", "Trees"},
        {"MineUpgrades", 3925600700000000, 1.6, "Structs_minewhite", "Mines"},
        {"StormUpgrades", 5.81e16, 1.6, "Structs_stormwhite", "Storms"},
        {"Friend3Upgrades", 2.1e27 * 9, 1.6, "Structs_testwhite", "Laboratories"},
        {"RoyalBakerUpgrades", 1.3e43 * 11, 1.6, "Structs_royalbakerwhite", "Royal Bakers"},
        {"PoliceBoxUpgrades", 3.1e44 * 12, 1.6, "Structs_royalbakerwhite", "Royal Bakers"},
        {"SummonerUpgrades", 3.677e58 * 13, 1.6, "Structs_royalbakerwhite", "Royal Bakers"},
        {"TimeMachineUpgrades", 540000000000, 1.8, "Structs_timemachinewhite", "Time Warpers"},
        {"AlienLabUpgrades", 18720000000000, 1.8, "Structs_alienlabwhite", "Alien Labs"},
        {"MagicBeanUpgrades", 5.76e16, 1.8, "Structs_magicbeanswhite", "Magic Beans"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        const auto& rec = table.at(r.key);
        EXPECT_EQ(rec.name, r.key);
        // Some base costs are products such as 2.1e27 * 9, so a few units of rounding in the last
        // place are allowed.
        EXPECT_DOUBLE_EQ(rec.baseCost, r.firstPrice);
        EXPECT_EQ(rec.costAddedEachLevel, r.factor);
        EXPECT_EQ(rec.mainImg, r.img);
        EXPECT_EQ(rec.infoName, r.info);
        EXPECT_EQ(rec.level, 0);
        EXPECT_EQ(rec.maxLevel, 80);
        EXPECT_EQ(rec.upgradeBoostEachLevel, 1.27);
        EXPECT_EQ(rec.imgW, 50);
        EXPECT_EQ(rec.mainImgSheet, 0);
        EXPECT_EQ(structList::nextLevelPrice(rec), std::floor(rec.baseCost));
    }
    EXPECT_EQ(table.at("CookiePressUpgrades").regularStructName, "CookiePress");
    EXPECT_EQ(table.at("MagicBeanUpgrades").infoNameSingular, "Magic Beans");
    EXPECT_EQ(table.at("Friend1Upgrades").infoNameSingular, "Smuggler");
}

TEST(StructList, StageNames) {
    test::TestGame g;
    auto& table = structList::structTable(g.rt());
    EXPECT_EQ(table.at("CookiePressUpgrades").displayNames.front(), "Large Press");
    EXPECT_EQ(table.at("CookiePressUpgrades").displayNames.back(), "Sharper Press");
    EXPECT_EQ(table.at("TimeMachineUpgrades").displayNames.size(), 10u);
    EXPECT_EQ(table.at("TimeMachineUpgrades").displayNames[5], "OUTATIME");
    EXPECT_EQ(table.at("MagicBeanUpgrades").displayNames.size(), 8u);
    EXPECT_EQ(table.at("MagicBeanUpgrades").displayNames[2], "Dig Depper");
    EXPECT_EQ(table.at("AlienLabUpgrades").displayNames[6], "Lab Assistant V1");
    EXPECT_EQ(table.at("Friend3Upgrades").displayNames[6], "Lab Assistant");
    // Two records may hold equal lists, so a stage name identifies a stage within its record but
    // not across the catalogue.
    EXPECT_EQ(table.at("UnicornUpgrades").displayNames, table.at("SummonerUpgrades").displayNames);
    EXPECT_EQ(table.at("MagicFactoryUpgrades").displayNames.front(), "Magical Delicious Cookies");
    for (const auto& [key, rec] : table) {
        // These two have ten and eight stages, checked above; the others have nine, with no name
        // repeated within a record.
        if (key == "TimeMachineUpgrades" || key == "MagicBeanUpgrades") continue;
        EXPECT_EQ(rec.displayNames.size(), 9u) << key;
        EXPECT_EQ(std::set<std::string>(rec.displayNames.begin(), rec.displayNames.end()).size(), 9u) << key;
    }
}

// The badge lists are held by pointer, and comparing addresses shows one shared list rather than
// equal copies. Changing it through one record would therefore change it for all of them.
TEST(StructList, BadgeListsAreSharedByEveryRecord) {
    test::TestGame g;
    auto& table = structList::structTable(g.rt());
    const auto* colours = table.at("CookiePressUpgrades").imgNames;
    const auto* sheets = table.at("CookiePressUpgrades").sheetNumbers;
    ASSERT_NE(colours, nullptr);
    // There is one entry for each level up to the maxLevel of 80. The change from sapphire to pink
    // falls between indices 9 and 10.
    ASSERT_EQ(colours->size(), 80u);
    EXPECT_EQ((*colours)[0], "sapphire");
    EXPECT_EQ((*colours)[9], "sapphire");
    EXPECT_EQ((*colours)[10], "pink");
    EXPECT_EQ((*colours)[30], "diamond");
    EXPECT_EQ((*colours)[79], "orange");
    ASSERT_EQ(sheets->size(), 80u);
    for (int s : *sheets) EXPECT_EQ(s, 0);
    for (const auto& [key, rec] : table) {
        EXPECT_EQ(rec.imgNames, colours) << key;
        EXPECT_EQ(rec.sheetNumbers, sheets) << key;
    }
}

// The price at level n is the base cost times the factor to the power n: 1500 * 1.6^3 = 6144.
// Writing level on the record is enough, as nextLevelPrice works from the record passed to it.
TEST(StructList, PriceLadder) {
    test::TestGame g;
    auto& rt = g.rt();
    auto* press = structList::findForStructure(rt, "CookiePress");
    ASSERT_NE(press, nullptr);
    const double expected[] = {1500, 2400, 3840, 6144};
    for (int level = 0; level < 4; ++level) {
        press->level = level;
        EXPECT_EQ(structList::nextLevelPrice(*press), expected[level]) << level;
    }
    press->level = 79;
    // Level 79 is the last with a price, since it buys level 80; at 80 the optional is empty. Both
    // checks test presence, not the amount.
    EXPECT_TRUE(structList::nextLevelPrice(*press));
    press->level = 80;
    EXPECT_FALSE(structList::nextLevelPrice(*press));

    auto* time = structList::findForStructure(rt, "TimeMachine");
    EXPECT_EQ(structList::nextLevelPrice(*time), 540000000000);
    time->level = 1;
    EXPECT_EQ(structList::nextLevelPrice(*time), 972000000000);

    auto* summoner = structList::findForStructure(rt, "Summoner");
    summoner->level = 79;
    // This is about 4.78e59 * 1.6^79, near 6.4e75. A range is enough to show that the ladder keeps
    // its scale up to the last level.
    const double last = *structList::nextLevelPrice(*summoner);
    EXPECT_GT(last, 5e75);
    EXPECT_LT(last, 7e75);
}

TEST(StructList, LevelsFromTheSaveAndProductionFactors) {
    test::TestGame g;
    auto& rt = g.rt();
    // Saved before the first lookup, so the records have these levels to start from.
    settings::saveVar(rt, "LevelCookiePressUpgrades", 10);
    settings::saveVar(rt, "LevelBakerUpgrades", 500);    // brought to the top level
    settings::saveVar(rt, "LevelWellUpgrades", -4);      // brought to none
    settings::saveVar(rt, "LevelTreeUpgrades", "three"); // wrong type: none
    EXPECT_EQ(structList::findForStructure(rt, "CookiePress")->level, 10);
    EXPECT_EQ(structList::findForStructure(rt, "Baker")->level, 80);
    EXPECT_EQ(structList::findForStructure(rt, "Well")->level, 0);
    EXPECT_EQ(structList::findForStructure(rt, "Tree")->level, 0);

    // The factor is 1.27 to the power of the level: 1.27^10 = 10.915. Baker was saved as 500 but
    // holds 80, and 1.27^80 is about 2.0e8, so the clamp shows here too.
    EXPECT_NEAR(structList::productionFactor(rt, "CookiePress"), 10.915, 1e-3);
    EXPECT_NEAR(structList::productionFactor(rt, "Baker") / 2.0e8, 1, 0.05);
    // Nothing is saved for Dispenser, and level 0 gives 1.27^0 = 1, which leaves a product
    // unchanged.
    EXPECT_EQ(structList::productionFactor(rt, "Dispenser"), 1);
    // Keys of the present structure catalogue find no record.
    EXPECT_EQ(structList::findForStructure(rt, "s1"), nullptr);
    // An unknown key gives the same neutral 1, so a caller can multiply by the result without
    // looking the record up first.
    EXPECT_EQ(structList::productionFactor(rt, "s1"), 1);
}

}  // namespace
