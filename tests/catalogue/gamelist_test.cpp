// The upgrade catalogue: its keys, the ladders against the published figures, the reading
// rules at their edges, the saved levels and buying levels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "catalogue/gamelist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

namespace gl = dd::gameList;
using dd::test::TestGame;

// The builder-chain records as the design tables print them.
struct ChainCase {
    const char* key;
    // Expected in both costs[1] and costs[2], since the first purchase, from level 1 to 2, is paid
    // with costs[2].
    double startCost;
    // Growth per level after the first purchase: the price of level n is startCost times factor to
    // the power n - 2.
    double factor;
    double startAmount;
    // The highest level, which is also the number of amounts, because the ladders are indexed from
    // 1.
    int levels;
    // Compared as text from shortNumberText(), so that rounding left by repeated sums does not
    // matter.
    const char* lastAmount;
    // The text of shownValue() at level 1. Most rows show the gain so far and start at zero, while
    // some show the value itself, such as "60 mins".
    const char* shownAtLevel1;
};

// SpawnSpeed as an example: the prices run 200, 320, 512 and so on, and the amount falls from 210
// to 12 over 99 steps of 2.
const ChainCase kChain[] = {
    {"SpawnSpeed", 200, 1.6, 210, 100, "12", "-0 ms"},
    {"MaxCookies", 200, 1.6, 20, 81, "100", "+0"},
    {"AutoCollector", 4000, 3, 1500, 149, "20", "-0 ms"},
    {"ValueBoost", 5000, 2, 1, 51, "11", "+0%"},
    {"CritChance", 100000, 4, 5000, 81, "1000", "+0%"},
    {"Hammer", 500000, 6.8, 26, 30, "18.75", "-0 sec"},
    {"CookieVariety", 1000000, 9, 1, 70, "70", "+0"},
    {"InnerSpawn", 20000000, 5.5, 0, 50, "24.5", "+0px"},
    {"ScreenWipe", 1e11, 3, 33, 88, "11.25", "-0 sec"},
    {"ValueBoost2", 5e12, 2, 1, 51, "21", "+0%"},
    {"SpatulaSlap", 123456789101112.0, 4, 0, 100, "24.75", "+0%"},
    {"CommonUnstableCookies", 5e15, 12, 10, 60, "128", "+0%"},
    {"CommonSpikeyDough", 8.5e16, 7.2, 4000, 80, "5975", "+0 ms"},
    {"CommonLuckySpin", 7.77e17, 77, 10, 21, "50", "+0%"},
    {"CookieSheet", 2e18, 6, 100, 80, "8000", "100%"},
    {"CommonRadioactiveDough", 7.77e20, 9, 6000, 40, "9900", "0 sec"},
    {"CommonOvenDuration", 1e21, 11, 60, 41, "660", "60 mins"},
    {"ValueBoost3", 5e21, 2, 1, 51, "41", "+0%"},
    {"CommonHyperSwiper", 5e22, 11.9, 1, 60, "2.18", "+0%"},
    {"CommonBlazingCookieSheet", 3.5e23, 15, 0, 41, "40", "+0%"},
    {"CommonFireworkChance", 2.2e26, 11, 1, 40, "40", "+0%"},
    {"CommonInfinityVacuum", 1.2e28, 14, 3, 40, "6.9", "+0 sec"},
    {"CommonShockBomb", 7.5e28, 9, 5, 60, "19.75", "+0 sec"},
    {"ValueBoost4", 5e30, 2, 1, 51, "81", "+0%"},
    {"CrazyHand", 1e32, 7, 1500, 66, "200", "+0%"},
    {"CommonLaserBounces", 9.5e33, 12, 5, 20, "24", "5 bounces"},
    {"CommonDiscoBoost", 9.87e37, 40, 5, 30, "34", "5x boost"},
    {"ValueBoost5", 5e39, 2, 1, 51, "161", "+0%"},
    {"ValueBoost6", 5e48, 2, 1, 51, "321", "+0%"},
    {"ValueBoost7", 5e57, 2, 1, 51, "641", "+0%"},
    {"ValueBoost8", 5e66, 2, 1, 51, "1281", "+0%"},
    {"ValueBoost9", 5e75, 2, 1, 51, "2561", "+0%"},
    {"BottleOfAir", 10, 50, 0, 100, "0", "0"},
    {"ValueBoost10", 5e84, 2, 1, 51, "5121", "+0%"},
    {"AutoCollector2", 4000, 3, 1500, 149, "20", "+0%"},
    {"EpicVideoAdDuration", 200, 1.15, 60, 37, "240", "60 mins"},
    {"EpicVideoAdBoost", 5000, 3, 3, 5, "7", "3x boost"},
    {"EpicFingerMagnetRadius", 50, 1.6, 30, 15, "114", "30 px"},
    {"EpicStructureSale", 600, 1.21, 1, 26, "0.75", "-0%"},
    {"EpicUpgradeSale", 600, 1.21, 1, 26, "0.75", "-0%"},
    {"EpicCookieSale", 600, 1.21, 1, 26, "0.75", "-0%"},
    {"EpicCriticalBang", 250, 1.2, 10, 30, "24.5", "+0%"},
    {"EpicCupcakeBoost", 1000, 1.43, 1, 15, "4.5", "+0%"},
    {"EpicCupcakeEarning", 100, 1.15, 1, 50, "1.49", "+0%"},
    {"EpicOvenEfficiency", 1000, 1.7, 10, 10, "100", "10% efficient"},
    {"EpicDiscoTime", 400, 1.2, 8, 30, "13.8", "8 sec"},
    {"EpicFlashForward", 350, 1.2, 1, 30, "30", "0.1%"},
    {"EpicRainbowFallChance", 350, 1.2, 50, 31, "200", "5%"},
    {"EpicMilkshakeValue", 350, 1.2, 30, 20, "87", "+0%"},
    {"EpicMilkshakeSpawn", 350, 1.2, 300, 59, "10", "-0 secs"},
    {"EpicMoreCustomers", 350, 1.2, 1, 51, "1.5", "+0%"},
};

// Levelled records outside the shop lists: levels, the first price paid (costs[2]), costs[1]
// (the start cost on cost-built records, 0 on literal ones), and the first and last amounts.
struct OtherCase {
    const char* key;
    int levels;
    double firstPrice;
    double costAtLevel1;
    double firstAmount;
    const char* lastAmount;
};

// These records carry no display ladder, so shownValue() returns nothing for them and only prices
// and amounts can be checked.
const OtherCase kOther[] = {
    {"FingerMagnetRadius", 40, 100000000, 100000000, 35, "111"},
    {"Clockwork", 80, 1e16, 1e16, 0, "1280"},
    {"StructureDiscount", 50, 1e21, 1e21, 1, "0.755"},
    {"FullMeasure", 50, 1000000, 1000000, 0, "0.049"},
    {"UnstableEnergy", 20, 1e27, 1e27, 1, "4.8"},
    {"RainbowStormAmount", 30, 5e18, 5e18, 0, "29"},
    {"RainbowStormSpeed", 30, 90000000000000, 90000000000000, 1, "1.58"},
    {"RainbowStormBounce", 50, 5e20, 5e20, 0, "1000"},
    {"SizeIncrease", 22, 1000, 0, 5, "3.95"},
    {"ProductionBoost", 60, 20000, 0, 1, "3.95"},
    {"CookiePercentBoost", 60, 20000, 0, 1, "6.9"},
    {"FingerTrailLength", 30, 4000, 0, 200, "780"},
    {"BakeryLevelSpeed", 5, 1.00000001e34, 0, 1, "5"},
    {"FingerMagnet", 20, 1e12, 0, 0, "0.19"},
    {"GoldenCookieTime", 51, 5000, 0, 10, "20"},
    {"GoldenCookieSpawn", 31, 5000, 0, 10, "8.5"},
    {"SlowerGoldenCookie", 22, 1000, 0, 2000, "6200"},
};

struct DarkCase {
    // Also the 1-based place of the key in darkScreenOrder().
    int offset;  // 0: no prices
    const char* key;
    int unlockLevel;
    // Kept as text so that std::stod turns the printed decimal into its nearest double, which the
    // table must match exactly.
    const char* amountAt20;
    double priceAt2;
    double priceAt20;
};

// The priced rows are windows on one shared price ladder, each starting one step later than the
// row before. Row 1 therefore ends at 1600000000 on level 20, the very price at which row 19
// starts on level 2. The unlock level rises by 10 per row, through the unpriced ones too.
const DarkCase kDark[] = {
    {1, "GoodLootBags", 10, "0.19", 10000, 1600000000},
    {2, "GoodDailyGifts", 20, "0.19", 20000, 3200000000},
    {3, "GreatLootBags", 30, "0.38", 40000, 6400000000},
    {4, "GreatDailyGifts", 40, "0.38", 80000, 10000000000},
    {5, "MoreCupcakes", 50, "0.019", 160000, 20000000000},
    {6, "AmazingLootBags", 60, "0.76", 320000, 40000000000},
    {7, "AmazingDailyGifts", 70, "0.76", 640000, 80000000000},
    {8, "IncredibleLootBags", 80, "1.33", 1000000, 160000000000},
    {9, "IncredibleDailyGifts", 90, "1.33", 2000000, 320000000000},
    {10, "ExtraCupcakes", 100, "0.038", 4000000, 640000000000},
    {11, "GoodBakeryBoost", 110, "0.95", 8000000, 1000000000000},
    {12, "GoodDedicatedPlayer", 120, "0.019", 16000000, 2000000000000},
    {13, "GreatBakeryBoost", 130, "1.9", 32000000, 4000000000000},
    {14, "GreatDedicatedPlayer", 140, "0.038", 64000000, 8000000000000},
    {15, "EvenMoreCupcakes", 150, "0.057", 100000000, 16000000000000},
    {16, "AmazingBakeryBoost", 160, "2.85", 200000000, 32000000000000},
    {17, "AmazingDedicatedPlayer", 170, "0.057", 400000000, 64000000000000},
    {18, "IncredibleBakeryBoost", 180, "3.8", 800000000, 100000000000000},
    {19, "IncredibleDedicatedPlayer", 190, "0.076", 1600000000, 200000000000000},
    {20, "MostCupcakes", 200, "0.076", 3200000000, 400000000000000},
    {21, "GoodRainbowStorm", 210, "0.038", 6400000000, 800000000000000},
    {22, "GoodEnchantedCookies", 220, "0.038", 10000000000, 1.6e15},
    {23, "GreatRainbowStorm", 230, "0.076", 20000000000, 3.2e15},
    {24, "GreatEnchantedCookies", 240, "0.076", 40000000000, 6.4e15},
    {25, "EvenMoreThanMostCupcakes", 250, "0.095", 80000000000, 1e16},
    {0, "AmazingRainbowStorm", 260, "0.152", 0, 0},
    {0, "AmazingEnchantedCookies", 270, "0.152", 0, 0},
    {0, "IncredibleRainbowStorm", 280, "0.304", 0, 0},
    {0, "IncredibleEnchantedCookies", 290, "0.304", 0, 0},
};

// The order matters, as the premium test compares this list with premiumListOrder() position by
// position.
const char* const kPremiumKeys[] = {
    "PremiumFastCookies",  "PremiumMoreStorms",         "PremiumClockwork",       "PremiumHammer",
    "PremiumDeepDiscount", "PremiumSuperAutoCollector", "PremiumCriticalCollect", "PremiumDoubleGifts",
    "PremiumEpicRange",    "PremiumCookieSheet",        "PremiumFeelingLucky",    "PremiumScreenWipe",
    "PremiumLevelUp",      "PremiumStableEnergy",
};

TEST(GameList, TableHoldsExactlyTheCataloguedKeys) {
    TestGame g;
    std::set<std::string> expected;
    for (const auto& c : kChain) expected.insert(c.key);
    for (int k = 1; k <= 10; ++k) {
        expected.insert("EpicCookieBoost" + std::to_string(k));
        expected.insert("EpicStructureBoost" + std::to_string(k));
    }
    for (const auto& c : kOther) expected.insert(c.key);
    expected.insert("CupcakeBoost");
    for (const auto& c : kDark) expected.insert(c.key);
    for (const char* k : kPremiumKeys) expected.insert(k);
    expected.insert("GoldenCookiesSpotreel");
    // A set drops duplicates, so this also fails if two of the tables above share a key: 51 + 20 +
    // 17 + 1 + 29 + 14 + 1 = 133.
    ASSERT_EQ(expected.size(), 133u);

    std::set<std::string> actual;
    for (const auto& [key, record] : gl::gameTable(g.rt())) {
        actual.insert(key);
        // The table holds records of more than one type, and std::visit reads the name from
        // whichever type is stored. That name must equal the key under which the record is filed.
        const std::string& name = std::visit([](const auto& r) -> const std::string& { return r.name; }, record);
        EXPECT_EQ(name, key);
    }
    // Comparing whole sets catches a missing key as well as an extra one.
    EXPECT_EQ(actual, expected);

    // Every key a screen or reset lists names a record of the right kind.
    for (auto list : {gl::commonTabOrder(), gl::epicTabOrder(), gl::epicCookieTabOrder(),
                      gl::epicStructureTabOrder(), gl::darkScreenOrder(), gl::commonResetKeys(),
                      gl::deepResetKeys()})
        for (auto key : list) EXPECT_NE(gl::findUpgrade(g.rt(), key), nullptr) << key;
    for (auto key : gl::premiumListOrder()) EXPECT_NE(gl::findPremium(g.rt(), key), nullptr) << key;
    EXPECT_EQ(gl::commonTabOrder().size(), 33u);
    EXPECT_EQ(gl::epicTabOrder().size(), 13u);
    EXPECT_EQ(gl::darkScreenOrder().size(), 25u);
    EXPECT_EQ(gl::premiumListOrder().size(), 14u);
    EXPECT_EQ(gl::commonResetKeys().size(), 46u);
    EXPECT_EQ(gl::deepResetKeys().size(), 26u);
    // The set has as many entries as the list, so no key is listed twice for a reset. The
    // iterators come from two separate calls, which requires both to refer to the same storage.
    EXPECT_EQ(std::set<std::string_view>(gl::commonResetKeys().begin(), gl::commonResetKeys().end()).size(), 46u);
    // A key of the wrong record kind is refused just like an unknown one, and the lookup is
    // case-sensitive.
    EXPECT_THROW(gl::upgrade(g.rt(), "PremiumHammer"), std::out_of_range);
    EXPECT_THROW(gl::upgrade(g.rt(), "spawnspeed"), std::out_of_range);
}

TEST(GameList, LaddersMatchThePublishedFigures) {
    TestGame g;
    auto& rt = g.rt();
    for (const auto& c : kChain) {
        SCOPED_TRACE(c.key);
        const auto& r = gl::upgrade(rt, c.key);
        EXPECT_EQ(r.level, 1);
        EXPECT_EQ(gl::maxLevel(r), c.levels);
        EXPECT_EQ(r.amounts.size(), c.levels);
        EXPECT_EQ(r.prettyAmounts.size(), c.levels);
        EXPECT_EQ(r.costs[1], c.startCost);
        EXPECT_EQ(r.costs[2], c.startCost);  // the first purchase costs exactly startCost
        // costs[3] exists from three levels on. It is the first price in which the factor shows.
        if (c.levels >= 3) {
            EXPECT_EQ(r.costs[3], c.startCost * c.factor);
        }
        EXPECT_EQ(r.amounts[1], c.startAmount);
        EXPECT_EQ(gl::shortNumberText(r.amounts.last()), c.lastAmount);
        EXPECT_EQ(gl::shownValue(r), c.shownAtLevel1);
        EXPECT_EQ(r.imgW, 50);
        EXPECT_FALSE(r.displayName.empty());
        EXPECT_FALSE(r.imgName.empty());
    }
    // Both families share one shape. For k = 3 the five prices are 1500, 3000, 6000, 12000 and
    // 24000, the amount at level 6 is 2.5, the display figure is 150 and the info text mentions
    // 30%.
    for (int k = 1; k <= 10; ++k) {
        for (const std::string family : {"EpicCookieBoost", "EpicStructureBoost"}) {
            SCOPED_TRACE(family + std::to_string(k));
            const auto& r = gl::upgrade(rt, family + std::to_string(k));
            ASSERT_EQ(gl::maxLevel(r), 6);
            for (int level = 2; level <= 6; ++level) EXPECT_EQ(r.costs[level], 500.0 * k * std::pow(2, level - 2));
            EXPECT_EQ(gl::shortNumberText(r.amounts[6]), gl::shortNumberText(1 + 0.5 * k));
            EXPECT_EQ(gl::shortNumberText(r.prettyAmounts[6]), std::to_string(50 * k));
            EXPECT_EQ(r.info.find(std::to_string(10 * k) + "%") != std::string::npos, true);
        }
    }
    for (const auto& c : kOther) {
        SCOPED_TRACE(c.key);
        const auto& r = gl::upgrade(rt, c.key);
        EXPECT_EQ(gl::maxLevel(r), c.levels);
        EXPECT_EQ(r.amounts.size(), c.levels);
        EXPECT_TRUE(r.prettyAmounts.empty());
        // An empty optional tells the caller that there is no text to show, which is not the same
        // as showing a zero.
        EXPECT_FALSE(gl::shownValue(r).has_value());
        EXPECT_EQ(r.costs[1], c.costAtLevel1);
        EXPECT_EQ(r.costs[2], c.firstPrice);
        EXPECT_EQ(r.amounts[1], c.firstAmount);
        EXPECT_EQ(gl::shortNumberText(r.amounts.last()), c.lastAmount);
    }
    for (const auto& c : kDark) {
        SCOPED_TRACE(c.key);
        const auto& r = gl::upgrade(rt, c.key);
        ASSERT_TRUE(r.unlockLevel.has_value());
        EXPECT_EQ(*r.unlockLevel, c.unlockLevel);
        EXPECT_EQ(r.amounts.size(), 20);
        EXPECT_EQ(r.amounts[1], 0);
        // Literal decimals, not repeated sums: the exact double of the printed number.
        EXPECT_EQ(r.amounts[20], std::stod(c.amountAt20));
        // The top level follows from the prices and not from the amounts, so a record without
        // prices has a maximum of 0 although it holds 20 amounts.
        if (c.offset == 0) {
            EXPECT_TRUE(r.costs.empty());
            EXPECT_EQ(gl::maxLevel(r), 0);
        } else {
            EXPECT_EQ(gl::maxLevel(r), 20);
            EXPECT_EQ(r.costs[1], 0);
            EXPECT_EQ(r.costs[2], c.priceAt2);
            EXPECT_EQ(r.costs[20], c.priceAt20);
            // The offset counts from 1 and the screen order from 0.
            EXPECT_EQ(gl::darkScreenOrder()[static_cast<std::size_t>(c.offset - 1)], c.key);
        }
    }
}

TEST(GameList, LadderShapesTheTablesDescribe) {
    TestGame g;
    auto& rt = g.rt();
    // The portal ladder doubles seven times, then jumps a hundredfold over the last doubling.
    const auto& loot = gl::upgrade(rt, "GoodLootBags");
    // From 10000 at level 2, doubling reaches 640000 at level 8. Level 9 costs 1000000, a hundred
    // times the level 2 price, where a further doubling would give 1280000. The same pattern leads
    // to 1600000000 at level 20: 10000 × 100 × 100 × 16.
    EXPECT_EQ(loot.costs[3], 20000);
    EXPECT_EQ(loot.costs[8], 640000);
    EXPECT_EQ(loot.costs[9], 1000000);

    const auto& fmr = gl::upgrade(rt, "FingerMagnetRadius");
    // Level 2 gives the same 35 as level 1, and the rise by 2 begins with level 3. That is why the
    // top of 40 levels is 35 + 38 × 2 = 111.
    EXPECT_EQ(fmr.amounts[2], 35);
    EXPECT_EQ(fmr.amounts[3], 37);
    const auto& clockwork = gl::upgrade(rt, "Clockwork");
    // The step widens at levels 22 and 42. It is 15 between levels 21 and 41, which takes 200 to
    // 500, and 20 after that, so that 39 more levels end at 1280.
    EXPECT_EQ(clockwork.amounts[21], 200);
    EXPECT_EQ(clockwork.amounts[22], 215);
    EXPECT_EQ(clockwork.amounts[41], 500);
    EXPECT_EQ(clockwork.amounts[42], 520);
    const auto& bounce = gl::upgrade(rt, "RainbowStormBounce");
    // With 1000 at level 50, the last level adds 40.
    EXPECT_EQ(bounce.amounts[49], 960);

    const auto& production = gl::upgrade(rt, "ProductionBoost");
    // Equals 20000 × 4^20, which is what twenty fourfold steps from the first price at level 2
    // would reach at level 22.
    const double P = 2.199023255552e16;
    EXPECT_EQ(production.costs[22], P);
    // From level 22 to 40 the exponent of 1.5 grows by one per level, and level 41 adds only a
    // half. EXPECT_DOUBLE_EQ leaves room for the last bits, in which powers of 1.5 may differ by
    // the way they are computed.
    EXPECT_DOUBLE_EQ(production.costs[40], P * std::pow(1.5, 18));
    EXPECT_DOUBLE_EQ(production.costs[41], P * std::pow(1.5, 18.5));
    // The half step must still keep the prices rising on both sides of it.
    EXPECT_GT(production.costs[41], production.costs[40]);
    EXPECT_LT(production.costs[41], production.costs[42]);
    EXPECT_DOUBLE_EQ(production.costs[51], P * std::pow(1.5, 24));
    // Both upgrades have to share one price ladder in full, although their amounts differ.
    EXPECT_EQ(gl::upgrade(rt, "CookiePercentBoost").costs.values(), production.costs.values());
    EXPECT_EQ(gl::upgrade(rt, "GoldenCookieTime").costs[29], 3.8127987424935e16);
    EXPECT_EQ(gl::upgrade(rt, "FingerMagnet").costs[20], 1e30);

    const auto& bottle = gl::upgrade(rt, "BottleOfAir");
    // There are 98 multiplications by 50 between the first price at level 2 and level 100. The
    // comparison is exact, so the table must arrive at the same double as this formula.
    EXPECT_EQ(bottle.costs[100], 10 * std::pow(50.0, 98));  // about 3.2e167
    EXPECT_NEAR(bottle.costs[100] / 3.2e167, 1, 0.02);
    ASSERT_EQ(bottle.infoTextTable.size(), 21u);
    EXPECT_EQ(bottle.infoTextTable[0], "??? ??????? ?????????? ??? ????? ?? ???? ????????? ?????? ??? ????????");
    // The last entry spells out the first three words, and the rest stays masked exactly as in
    // entry 0.
    EXPECT_EQ(bottle.infoTextTable[20], "The richest collectors ??? ????? ?? ???? ????????? ?????? ??? ????????");
    EXPECT_EQ(gl::upgrade(rt, "CommonLuckySpin").reqVip, 1);
    EXPECT_EQ(gl::upgrade(rt, "CommonBlazingCookieSheet").reqVip, 1);
    EXPECT_EQ(gl::upgrade(rt, "SpawnSpeed").reqVip, 0);

    const auto& video = gl::upgrade(rt, "EpicVideoAdBoost");
    // values() starts with level 1, which is why the start cost appears twice before the factor of
    // 3 sets in.
    EXPECT_EQ(video.costs.values(), (std::vector<double>{5000, 5000, 15000, 45000, 135000}));

    // Ours: one price per level from level 2 and an amount for every level.
    const auto& cupcake = gl::upgrade(rt, "CupcakeBoost");
    EXPECT_EQ(cupcake.costs.size(), cupcake.amounts.size());
    EXPECT_EQ(cupcake.costs[1], 0);
    // Begins at level 3 because level 2 holds the first real price, and each later price must be
    // strictly higher than the one before.
    for (int level = 3; level <= gl::maxLevel(cupcake); ++level) EXPECT_GT(cupcake.costs[level], cupcake.costs[level - 1]);
}

TEST(GameList, SaleFactorAtTheTopLevelRoundsAThousandDownTo749) {
    TestGame g;
    auto& rt = g.rt();
    // upgrade() returns a reference to the live record, so the effect of setLevel() is visible
    // through it without another lookup.
    auto& sale = gl::upgrade(rt, "EpicUpgradeSale");
    gl::setLevel(rt, sale, 26);
    // Taking off 0.01 for each of 25 levels does not land on 0.75 exactly but just below it. The
    // exact literal pins that, because the rounded price further down depends on it.
    EXPECT_EQ(gl::effectNow(sale), 0.7499999999999998);
    EXPECT_EQ(gl::shownValue(sale), "-25%");
    const auto& large = gl::upgrade(rt, "SizeIncrease");  // its next price is 1,000 cookies
    EXPECT_EQ(gl::nextPrice(large), 1000);
    // 1000 × 0.7499999999999998 is slightly under 750, and the total is rounded down to a whole
    // number, which gives 749. A ladder that held a clean 0.75 would give 750.
    EXPECT_EQ(gl::priceOfLevels(large, 1, gl::effectNow(sale)), 749);
    EXPECT_EQ(gl::priceOfLevels(large, 1), 1000);
}

TEST(GameList, ReadingRulesAtLevelOneOneBelowTheTopAndTheTop) {
    TestGame g;
    auto& rt = g.rt();
    auto& spawn = gl::upgrade(rt, "SpawnSpeed");

    EXPECT_EQ(gl::nextPrice(spawn), 200);
    // Two levels cost 200 + 320.
    EXPECT_EQ(gl::priceOfLevels(spawn, 2), 520);
    EXPECT_EQ(gl::priceOfLevels(spawn, 0), 0);
    EXPECT_EQ(gl::effectNow(spawn), 210);
    EXPECT_EQ(gl::effectNext(spawn), 208);
    EXPECT_EQ(gl::progressPercent(spawn), 0);

    gl::setLevel(rt, spawn, 99);
    // The price to leave level 99 is costs[100], which is 98 factors above the first price.
    // nextPrice() returns it unrounded, whereas priceOfLevels() rounds down.
    EXPECT_EQ(gl::nextPrice(spawn), 200 * std::pow(1.6, 98));
    // Asking for more levels than remain buys only the last one.
    EXPECT_EQ(gl::levelsBuyable(spawn, 5), 1);
    EXPECT_EQ(gl::priceOfLevels(spawn, 5), std::floor(200 * std::pow(1.6, 98)));
    EXPECT_EQ(gl::effectNext(spawn), 12);
    // 98 steps of 2 ms have been taken, and the display counts what was gained rather than the
    // remaining 14.
    EXPECT_EQ(gl::shownValue(spawn), "-196 ms");

    gl::setLevel(rt, spawn, 100);
    EXPECT_TRUE(gl::atMaxLevel(spawn));
    // At the top the next price and next effect are absent rather than 0, so that a caller cannot
    // mistake them for a free level. The price of several levels is a sum and is simply 0.
    EXPECT_FALSE(gl::nextPrice(spawn).has_value());
    EXPECT_EQ(gl::priceOfLevels(spawn, 3), 0);
    EXPECT_EQ(gl::effectNow(spawn), 12);
    EXPECT_FALSE(gl::effectNext(spawn).has_value());
    EXPECT_EQ(gl::shownValue(spawn), "-198 ms");
    EXPECT_EQ(gl::progressPercent(spawn), 100);
    EXPECT_EQ(gl::buyLevels(rt, spawn, 4), 0);
    EXPECT_EQ(spawn.level, 100);

    // A repeated sum of 0.67 shows as 2.01; the 51-level ladder tops out at 51.
    auto& second = gl::upgrade(rt, "AutoCollector2");
    gl::setLevel(rt, second, 4);
    EXPECT_EQ(gl::shownValue(second), "+2.01%");
    EXPECT_EQ(gl::maxLevel(gl::upgrade(rt, "ValueBoost")), 51);

    auto& sheet = gl::upgrade(rt, "CookieSheet");
    gl::setLevel(rt, sheet, 80);
    EXPECT_EQ(gl::shownValue(sheet), "8000%");
    auto& ovens = gl::upgrade(rt, "CommonOvenDuration");
    gl::setLevel(rt, ovens, 41);
    EXPECT_EQ(gl::shownValue(ovens), "660 mins");
    EXPECT_EQ(gl::effectNow(ovens), 660);
    auto& crit = gl::upgrade(rt, "CritChance");
    gl::setLevel(rt, crit, 81);
    // The display has its own ladder: it shows 80 while the effect has dropped from 5000 to 1000
    // over the same 80 steps.
    EXPECT_EQ(gl::shownValue(crit), "+80%");
    EXPECT_EQ(gl::effectNow(crit), 1000);

    // The unpriced dark upgrades count as at their maximum and give 0.
    const auto& unpriced = gl::upgrade(rt, "IncredibleEnchantedCookies");
    EXPECT_EQ(unpriced.level, 1);
    EXPECT_TRUE(gl::atMaxLevel(unpriced));
    EXPECT_FALSE(gl::nextPrice(unpriced).has_value());
    EXPECT_EQ(gl::effectNow(unpriced), 0);
    // Progress is otherwise (level - 1) / (maximum - 1). With a maximum of 0 that would come to
    // zero, so a record without prices needs its own answer of 100.
    EXPECT_EQ(gl::progressPercent(unpriced), 100);

    auto& dark = gl::upgrade(rt, "EvenMoreThanMostCupcakes");
    EXPECT_EQ(gl::nextPrice(dark), 80000000000);
    gl::setLevel(rt, dark, 19);
    EXPECT_EQ(gl::nextPrice(dark), 1e16);
    // At level 19 of 20, 18 of the 19 purchasable steps are done.
    EXPECT_EQ(gl::progressPercent(dark), 18.0 / 19.0 * 100);
}

TEST(GameList, ShortNumberTextKeepsFourteenDigits) {
    // The sum carries an error in its last binary digits, and cutting to 14 significant digits
    // hides it.
    EXPECT_EQ(gl::shortNumberText(0.67 + 0.67 + 0.67), "2.01");
    EXPECT_EQ(gl::shortNumberText(0.25), "0.25");
    EXPECT_EQ(gl::shortNumberText(1000), "1000");
    EXPECT_EQ(gl::shortNumberText(99999999999999), "99999999999999");
    // This has 15 digits, one more than fit, so the text switches to exponent form. The number one
    // below it still prints in full.
    EXPECT_EQ(gl::shortNumberText(1e14), "1e+14");
    EXPECT_EQ(gl::shortNumberText(-198), "-198");
}

TEST(GameList, SavedLevelsAreReadOnFirstUseAndClamped) {
    TestGame g;
    auto& rt = g.rt();
    using dd::settings::saveVar;
    // The saves have to be written before the first catalogue call, because that call builds the
    // records and reads their levels.
    saveVar(rt, "GameLevelSpawnSpeed", 5);
    saveVar(rt, "GameLevelMaxCookies", 500);     // above the top: 81
    saveVar(rt, "GameLevelHammer", 0);           // below the bottom: 1
    saveVar(rt, "GameLevelValueBoost", -7.5);
    saveVar(rt, "GameLevelCritChance", "7");     // wrong type: absent
    saveVar(rt, "GameLevelCookieVariety", true);
    saveVar(rt, "GameLevelInnerSpawn", 3.7);     // a fraction falls to the whole level below
    saveVar(rt, "GameLevelAmazingRainbowStorm", 4);  // no prices: stays at 1
    // Exactly the top level of this record, so it is kept as it is.
    saveVar(rt, "GameLevelEpicVideoAdBoost", 5);
    saveVar(rt, "GameLevelCupcakeBoost", 3);

    // Shows that nothing above has built the catalogue. The lookup on the next line does so as a
    // side effect.
    EXPECT_FALSE(rt.has<gl::State>());
    EXPECT_EQ(gl::upgrade(rt, "SpawnSpeed").level, 5);
    EXPECT_TRUE(rt.has<gl::State>());
    EXPECT_EQ(gl::upgrade(rt, "MaxCookies").level, 81);
    EXPECT_EQ(gl::upgrade(rt, "Hammer").level, 1);
    EXPECT_EQ(gl::upgrade(rt, "ValueBoost").level, 1);
    EXPECT_EQ(gl::upgrade(rt, "CritChance").level, 1);
    EXPECT_EQ(gl::upgrade(rt, "CookieVariety").level, 1);
    EXPECT_EQ(gl::upgrade(rt, "InnerSpawn").level, 3);
    EXPECT_EQ(gl::upgrade(rt, "AmazingRainbowStorm").level, 1);
    EXPECT_EQ(gl::upgrade(rt, "EpicVideoAdBoost").level, 5);
    EXPECT_EQ(gl::upgrade(rt, "CupcakeBoost").level, 3);
    EXPECT_EQ(gl::upgrade(rt, "ScreenWipe").level, 1);  // absent

    // The catalogue reads the save once: later writes to the key leave the record alone.
    saveVar(rt, "GameLevelScreenWipe", 9);
    EXPECT_EQ(gl::upgrade(rt, "ScreenWipe").level, 1);
}

TEST(GameList, BuyingLevelsRaisesAndSavesTheLevel) {
    TestGame g;
    auto& rt = g.rt();
    using dd::settings::loadNumber;
    auto& spawn = gl::upgrade(rt, "SpawnSpeed");
    // A level that has not been bought leaves no entry in the save, and reading it yields an empty
    // optional instead of 1.
    EXPECT_FALSE(loadNumber(rt, "GameLevelSpawnSpeed").has_value());
    EXPECT_EQ(gl::buyLevels(rt, spawn, 3), 3);
    EXPECT_EQ(spawn.level, 4);
    EXPECT_EQ(loadNumber(rt, "GameLevelSpawnSpeed"), 4);

    // k is cut to what remains.
    gl::setLevel(rt, spawn, 98);
    // Ten are asked for at level 98 of 100. The return value is the number really bought, so it is
    // 2.
    EXPECT_EQ(gl::buyLevels(rt, spawn, 10), 2);
    EXPECT_EQ(spawn.level, 100);
    EXPECT_EQ(loadNumber(rt, "GameLevelSpawnSpeed"), 100);
    EXPECT_EQ(gl::buyLevels(rt, spawn, -2), 0);

    auto& dark = gl::upgrade(rt, "GoodLootBags");
    EXPECT_EQ(gl::buyLevels(rt, dark, 1), 1);
    EXPECT_EQ(loadNumber(rt, "GameLevelGoodLootBags"), 2);

    // A catalogue built afresh from this save reads the bought levels back.
    gl::State reloaded(rt);
    EXPECT_EQ(std::get<gl::UpgradeRecord>(reloaded.gameTable.at("SpawnSpeed")).level, 100);
    EXPECT_EQ(std::get<gl::UpgradeRecord>(reloaded.gameTable.at("GoodLootBags")).level, 2);

    // The resets write 1 through setLevel.
    gl::setLevel(rt, spawn, 1);
    // The reset stores the value 1 and does not remove the key.
    EXPECT_EQ(loadNumber(rt, "GameLevelSpawnSpeed"), 1);
}

TEST(GameList, PremiumRecordsAndTheVideoEntry) {
    TestGame g;
    auto& rt = g.rt();
    for (std::size_t i = 0; i < std::size(kPremiumKeys); ++i) {
        SCOPED_TRACE(kPremiumKeys[i]);
        EXPECT_EQ(gl::premiumListOrder()[i], kPremiumKeys[i]);
        const auto& p = gl::premium(rt, kPremiumKeys[i]);
        EXPECT_FALSE(p.displayName.empty());
        EXPECT_FALSE(p.info.empty());
        EXPECT_FALSE(p.imgName.empty());
        // Only the video entry below has a pack size among the records checked here.
        EXPECT_TRUE(p.packSize.empty());
    }
    EXPECT_EQ(gl::premium(rt, "PremiumFeelingLucky").displayName, "Lucky Loot");
    EXPECT_EQ(gl::premium(rt, "PremiumLevelUp").imgName, "GameUpgrades_levelmaster");
    EXPECT_EQ(gl::premium(rt, "PremiumDoubleGifts").displayName, "Generous Gifts");

    // Found by key like the other premium records, although premiumListOrder() with its 14 keys
    // does not include it.
    const auto& video = gl::premium(rt, "GoldenCookiesSpotreel");
    EXPECT_EQ(video.displayName, "Free Random Boost!");
    EXPECT_EQ(video.imgName, "GameUpgrades_gcspotreel");
    EXPECT_EQ(video.packSize, "spotreel");

    const auto& hammer = gl::premium(rt, "PremiumHammer");
    // Ownership is looked up in the save at the time of the call. The value written after the
    // record was built therefore counts at once, unlike a saved upgrade level, which is read a
    // single time.
    EXPECT_FALSE(gl::premiumOwned(rt, hammer));
    dd::settings::saveVar(rt, "PremiumHammer", 1);
    EXPECT_TRUE(gl::premiumOwned(rt, hammer));
}

}  // namespace
