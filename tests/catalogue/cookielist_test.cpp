/*
 * Checks the dessert catalogue: 80 desserts in a fixed order with pictures, categories, prices and
 * values, their saved progress, and the picker that chooses which bought dessert to spawn. The
 * catalogue is built from the save on first use, so saved values have to be in place before the
 * first record call. From then on the records lead: setBought writes its flag to the save at once,
 * while collect counts stay in memory until a save function is called. The picker tests script the
 * random draws to control both the dessert and the number of draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/cookielist.h"
#include "core/settings.h"
#include "platform/random.h"
#include "support/testgame.h"

namespace {

namespace cl = dd::cookieList;
using dd::test::TestGame;

::testing::AssertionResult near(double actual, double expected, double relative = 1e-4) {
    // Relative tolerance, so one default serves prices from 250 up to 1e89. An expected 0 would
    // have to be met exactly.
    if (std::abs(actual - expected) <= std::abs(expected) * relative) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << relative << " of " << expected;
}

void buy(TestGame& g, std::initializer_list<int> indices) {
    // Indices count from 1 as in atIndex, while setBought wants the key, so each number is turned
    // into its record's name first.
    for (int i : indices) cl::setBought(g.rt(), cl::atIndex(g.rt(), i).name, true);
}

TEST(CookieList, KeysInMasterOrder) {
    TestGame g;
    const auto& order = cl::masterCookieOrder(g.rt());
    ASSERT_EQ(order.size(), 80u);
    EXPECT_EQ(order[0], "ChocolateChip");
    // The vector counts from 0 and the keys from 1, so "d2" sits at position 1. The first dessert
    // breaks the pattern: its key is "ChocolateChip", not "d1".
    for (int i = 2; i <= 80; ++i) EXPECT_EQ(order[static_cast<size_t>(i - 1)], "d" + std::to_string(i));
    for (int i = 1; i <= 80; ++i) EXPECT_EQ(cl::atIndex(g.rt(), i).name, order[static_cast<size_t>(i - 1)]);
    // Index 81 throws although the table holds 81 records: the extra one is the gift rainbow,
    // which has no place in the order.
    EXPECT_THROW((void)cl::atIndex(g.rt(), 81), std::out_of_range);
    EXPECT_EQ(cl::find(g.rt(), "d81"), nullptr);
}

TEST(CookieList, TheFixedFirstTwentyTwo) {
    TestGame g;
    struct Row {
        const char* key;
        const char* displayName;
        const char* imgName;
        const char* category;
        int sheet;
    };
    const Row rows[] = {
        {"ChocolateChip", "Chocolate Chip", "Cookie_chocolatechip", "cookies", 2},
        {"d2", "Pink Sparkle", "Donut_pinksparkle", "donuts", 0},
        {"d3", "Black Forest", "Cake_blackforest", "cakes", 2},
        {"d4", "Cookies and Creme", "Brownie_cookiesncreme", "brownies", 3},
        {"d5", "Mango Strawberry", "Pastry_mangostrawberry", "pastries", 0},
        {"d6", "Chocolate Banana", "Cookie_chocolatebanana", "cookies", 2},
        {"d7", "White Choc. Cranberry", "Brownie_whitechocolatecranberry", "brownies", 2},
        {"d8", "Vanilla Cheesecake", "Cake_vanillacheesecake", "cakes", 2},
        {"d9", "Moose Cup", "Pastry_moosecup", "pastries", 0},
        {"d10", "Mulberry", "Donut_mulberry", "donuts", 0},
        {"d11", "Rocky Road", "Donut_rockyroad", "donuts", 0},
        {"d12", "Enchanted", "Cookie_enchanted", "cookies", 1},
        {"d13", "Red Velvet", "Brownie_redvelvet", "brownies", 3},
        {"d14", "Chocolate Mocha", "Cake_chocolatemocha", "cakes", 2},
        {"d15", "White Pistachio", "Cookie_whitepistachio", "cookies", 1},
        {"d16", "Chocolate Dip", "Donut_chocolatedip", "donuts", 1},
        {"d17", "Lemon Tart", "Pastry_lemontart", "pastries", 0},
        {"d18", "Polkadot", "Cake_polkadot", "cakes", 2},
        {"d19", "Butter", "Cookie_butter", "cookies", 2},
        {"d20", "Galaxy", "Donut_galaxy", "donuts", 0},
        {"d21", "Apple Crunch", "Brownie_applecrunch", "brownies", 3},
        {"d22", "Thumbprint", "Cookie_thumbprint", "cookies", 1},
    };
    // The sheet number says which image sheet holds the frame, and it does not follow from the
    // category: the cookies here are spread over sheets 1 and 2.
    for (const Row& row : rows) {
        const cl::CookieRecord& r = cl::record(g.rt(), row.key);
        EXPECT_EQ(r.name, row.key);
        EXPECT_EQ(r.displayName, row.displayName) << row.key;
        EXPECT_EQ(r.imgName, row.imgName) << row.key;
        EXPECT_EQ(r.category, row.category) << row.key;
        EXPECT_EQ(r.sheetNumber, row.sheet) << row.key;
    }
}

TEST(CookieList, EveryDessertHasItsOwnSheetFrameAndTheCategoryOfItsPrefix) {
    TestGame g;
    std::set<std::string> frames, names;
    std::map<std::string, int> perCategory;
    for (const std::string& key : cl::masterCookieOrder(g.rt())) {
        const cl::CookieRecord& r = cl::record(g.rt(), key);
        // The sheet is looked up again from the frame name and compared with the stored number, so
        // moving a picture to another sheet without updating the record fails here.
        auto sheet = cl::sheetHolding(r.imgName);
        // An ASSERT because the next line reads the value, which is undefined for an empty
        // optional.
        ASSERT_TRUE(sheet.has_value()) << key << " " << r.imgName;
        EXPECT_EQ(r.sheetNumber, *sheet) << key;
        EXPECT_FALSE(r.category.empty()) << key;
        EXPECT_EQ(r.category, cl::categoryOfFrame(r.imgName)) << key;
        // This frame is reserved for the gift rainbow; an ordinary dessert using it would look
        // like the gift.
        EXPECT_NE(r.imgName, "Cookie_rainbowfull") << key;
        frames.insert(r.imgName);
        names.insert(r.displayName);
        ++perCategory[r.category];
    }
    // The loop visits 80 keys, so 80 different frames and names mean that no two desserts share
    // either.
    EXPECT_EQ(frames.size(), 80u);
    EXPECT_EQ(names.size(), 80u);
    EXPECT_EQ(perCategory.size(), 5u);
    // The sheets: a sample of the packer's layout and the frames no sheet holds.
    EXPECT_EQ(cl::sheetHolding("Brownie_toastedcoconut"), 2);
    EXPECT_EQ(cl::sheetHolding("Cookie_emoji"), 1);
    EXPECT_EQ(cl::sheetHolding("Pastry_whitechocolate"), 0);
    EXPECT_EQ(cl::sheetHolding("Brownie_smores"), 3);
    EXPECT_FALSE(cl::sheetHolding("Cookie_gold").has_value());
    // Frame names carry no file extension, and the lookup does not strip one.
    EXPECT_FALSE(cl::sheetHolding("Cookie_chocolatechip.png").has_value());
}

TEST(CookieList, PriceAndValueLadders) {
    TestGame g;
    struct Row {
        const char* key;
        double cost;
        double value;
    };
    // The value grows by 3.3 per dessert: 10, 33, 108.9, 359.37. The price starts at 250 for d2
    // and grows by 6, then 6.5, then 7: 250, 1500, 9750, 68250.
    for (const Row& row : {Row{"ChocolateChip", 0, 10}, Row{"d2", 250, 33}, Row{"d3", 1500, 108.9},
                           Row{"d4", 9750, 359.37}, Row{"d5", 68250, 1185.921}, Row{"d19", 1.4569e19, 2.1540e10},
                           Row{"d22", 3.9976e22, 7.7409e11}, Row{"d80", 1.1946e89, 9.1749e41}}) {
        const cl::CookieRecord& r = cl::record(g.rt(), row.key);
        // The first dessert is free, so the price ladder cannot start from it: any factor times 0
        // stays 0. It starts from the 250 of d2.
        if (row.cost == 0)
            EXPECT_EQ(r.cost, 0);
        else
            EXPECT_TRUE(near(r.cost, row.cost)) << row.key;
        EXPECT_TRUE(near(r.value, row.value)) << row.key;
    }
    // The price factor rises by a half per dessert to its cap of 14, reached at d19.
    auto cost = [&](int i) { return cl::atIndex(g.rt(), i).cost; };
    EXPECT_DOUBLE_EQ(cost(18) / cost(17), 13.5);
    // From the factor 6 at d3, sixteen steps of a half give 6 + 8 = 14 at d19. The cap then holds
    // for every later dessert.
    for (int i = 19; i <= 80; ++i) EXPECT_DOUBLE_EQ(cost(i) / cost(i - 1), 14) << i;
}

TEST(CookieList, FreshSaveOnlyTheFirstDessertIsBought) {
    TestGame g;
    EXPECT_EQ(cl::record(g.rt(), "ChocolateChip").bought, 1);
    for (int i = 2; i <= 80; ++i) EXPECT_EQ(cl::atIndex(g.rt(), i).bought, 0);
    // A Completion is bought and total. The totals 18 + 17 + 16 + 15 + 14 make 80, so each dessert
    // is counted in one category, and an unknown category gives 0 of 0 instead of an error.
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "cookies"), (cl::Completion{1, 18}));
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "donuts"), (cl::Completion{0, 17}));
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "cakes"), (cl::Completion{0, 16}));
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "brownies"), (cl::Completion{0, 15}));
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "pastries"), (cl::Completion{0, 14}));
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "muffins"), (cl::Completion{0, 0}));
    // The badge labels ask in lower case; the match is exact.
    EXPECT_EQ(cl::getCategoryCompletion(g.rt(), "Cookies"), (cl::Completion{0, 0}));
}

TEST(CookieList, SavedProgressIsReadOnFirstUse) {
    TestGame g;
    auto& rt = g.rt();
    // A saved 0 cannot take the first dessert away: it reads as bought regardless. The picker
    // depends on this, since it falls back to that dessert when nothing else is bought.
    dd::settings::saveVar(rt, "BoughtChocolateChip", 0);
    dd::settings::saveVar(rt, "Boughtd17", 1);
    dd::settings::saveVar(rt, "Boughtd3", "1");  // wrong type: absent
    dd::settings::saveVar(rt, "Collectedd2", 12.5);
    dd::settings::saveVar(rt, "CollectedChocolateChip", 400);
    EXPECT_EQ(cl::record(rt, "ChocolateChip").bought, 1);
    EXPECT_EQ(cl::record(rt, "d17").bought, 1);
    EXPECT_EQ(cl::record(rt, "d3").bought, 0);
    EXPECT_EQ(cl::record(rt, "d2").collectCount, 12.5);
    EXPECT_EQ(cl::record(rt, "ChocolateChip").collectCount, 400);
    // d17 is a pastry, so the flag read from the save also shows in the completion of its
    // category.
    EXPECT_EQ(cl::getCategoryCompletion(rt, "pastries"), (cl::Completion{1, 14}));
    // Written after the catalogue was built, so the record keeps its 0. To change a flag in a
    // running game use setBought.
    dd::settings::saveVar(rt, "Boughtd18", 1);
    EXPECT_EQ(cl::record(rt, "d18").bought, 0);
}

// The gift rainbow has a record like a dessert but is missing from the master order, so walking
// the order or drawing an index does not reach it.
TEST(CookieList, GiftRainbowStandsBesideTheDesserts) {
    TestGame g;
    const cl::CookieRecord& gift = cl::record(g.rt(), cl::kGiftRainbowKey);
    EXPECT_EQ(gift.imgName, "Cookie_rainbowfull");
    EXPECT_EQ(gift.sheetNumber, 1);
    EXPECT_EQ(gift.bought, 0);
    EXPECT_EQ(cl::cookieTable(g.rt()).size(), 81u);
    for (const auto& key : cl::masterCookieOrder(g.rt())) EXPECT_NE(key, cl::kGiftRainbowKey);
}

// range(m, n) answers floor(d x (n - m + 1)) + m, so from 10 .. 80 a draw d gives 10 + floor(71 d).
double drawFor(int index, int minIndex) { return (index - minIndex + 0.5) / (80 - minIndex + 1); }

// The picker draws an index between the minimum and 80 and repeats until it hits a bought dessert.
// In the third case 10 and 45 are not bought, so the third draw, 40, is taken. The last case shows
// that the minimum itself may be picked.
TEST(CookieList, SpawnPickerRedrawsUntilABoughtDessert) {
    struct Case {
        const char* what;
        int minIndex;
        std::vector<int> bought;
        std::vector<int> drawnIndices;
        const char* expected;
        int drawsUsed;
    };
    const Case cases[] = {
        {"fresh save, first draw lands", 1, {}, {1}, "ChocolateChip", 1},
        {"fresh save, redrawn twice", 1, {}, {40, 2, 1}, "ChocolateChip", 3},
        {"two bought above, second one drawn", 10, {12, 40}, {10, 45, 40}, "d40", 3},
        {"two bought above, first draw lands", 10, {12, 40}, {12}, "d12", 1},
        {"minimum itself bought", 70, {70, 75}, {80, 70}, "d70", 2},
    };
    for (const Case& c : cases) {
        // A new game per case, so that purchases of one case do not widen the choice in the next.
        TestGame g;
        for (int i : c.bought) cl::setBought(g.rt(), cl::atIndex(g.rt(), i).name, true);
        std::vector<double> draws;
        // Each wanted index becomes the middle of its slot in 0 .. 1. For 40 with minimum 10 that
        // is 30.5 / 71 = 0.4296, and floor(71 x 0.4296) + 10 = 40; aiming at the middle keeps
        // rounding from reaching a neighbour.
        for (int i : c.drawnIndices) draws.push_back(drawFor(i, c.minIndex));
        pf::ScriptedRandom random(draws);
        g.setRandom(&random);
        EXPECT_EQ(cl::getSingleCookie(g.rt(), c.minIndex).name, c.expected) << c.what;
        // The count matters as much as the dessert: it shows that the picker redraws on a miss and
        // stops at the first hit.
        EXPECT_EQ(random.used(), c.drawsUsed) << c.what;
    }
}

// With nothing bought from the minimum upwards, redrawing would never end. The picker then takes
// the nearest bought dessert below: with 3 and 7 bought and a minimum of 10 that is d7. The search
// cannot run out, because the first dessert counts as bought.
TEST(CookieList, SpawnPickerStepsDownWhenNothingAboveIsBought) {
    struct Case {
        const char* what;
        int minIndex;
        std::vector<int> bought;
        const char* expected;
    };
    const Case cases[] = {
        {"desserts 1 to 5 bought", 10, {2, 3, 4, 5}, "d5"},
        {"a gap below", 10, {3, 7}, "d7"},
        {"just below the minimum", 30, {29}, "d29"},
        {"only the first", 70, {}, "ChocolateChip"},
    };
    for (const Case& c : cases) {
        TestGame g;
        for (int i : c.bought) cl::setBought(g.rt(), cl::atIndex(g.rt(), i).name, true);
        // Whatever the draw, the step-down ignores it; the one draw is still taken.
        for (double d : {0.0, 0.5, 0.999}) {
            pf::ScriptedRandom random({d});
            g.setRandom(&random);
            EXPECT_EQ(cl::getSingleCookie(g.rt(), c.minIndex).name, c.expected) << c.what << " draw " << d;
            EXPECT_EQ(random.used(), 1) << c.what;
        }
    }
}

TEST(CookieList, SpawnPickerIsUniformOverTheBoughtOnesAboveTheMinimum) {
    TestGame g;
    // 12 and 40 lie above the minimum of 10. 5 is bought but below it, so it must not turn up
    // while something above is available; the size check of 2 proves that.
    buy(g, {12, 40, 5});
    std::map<std::string, int> seen;
    for (int n = 0; n < 4000; ++n) ++seen[cl::getSingleCookie(g.rt(), 10).name];
    ASSERT_EQ(seen.size(), 2u);
    // Chance alone moves the share by about 0.008 over 4000 picks, so 0.05 leaves ample room while
    // still catching a picker that favours one index.
    EXPECT_NEAR(seen["d12"] / 4000.0, 0.5, 0.05);
    EXPECT_NEAR(seen["d40"] / 4000.0, 0.5, 0.05);

    TestGame h;
    buy(h, {70, 75});
    for (int n = 0; n < 500; ++n) {
        std::string name = cl::getSingleCookie(h.rt(), 70).name;
        EXPECT_TRUE(name == "d70" || name == "d75") << name;
    }
}

// A minimum of 0 or 200 must not lead to an index outside 1 .. 80. On a fresh save both end at the
// first dessert; once d80 is bought, 200 gives d80.
TEST(CookieList, SpawnPickerKeepsToTheListForAMinimumOutOfRange) {
    TestGame g;
    EXPECT_EQ(cl::getSingleCookie(g.rt(), 0).name, "ChocolateChip");
    EXPECT_EQ(cl::getSingleCookie(g.rt(), 200).name, "ChocolateChip");
    buy(g, {80});
    EXPECT_EQ(cl::getSingleCookie(g.rt(), 200).name, "d80");
}

TEST(CookieList, CollectCountsReachTheSaveStoreOnlyWhenWritten) {
    TestGame g;
    auto& rt = g.rt();
    // Before the catalogue exists nothing is written (and the catalogue is not built for it).
    cl::saveCollectedAmountsIfLoaded(rt);
    EXPECT_TRUE(dd::settings::loadVar(rt, "CollectedChocolateChip").is_null());
    // Creating the catalogue reads the save, so a save that comes before the first use must leave
    // it unbuilt.
    EXPECT_FALSE(rt.has<cl::State>());

    // record gives a reference that can be written to. Changing the count there touches memory
    // only, as the next check of the save shows.
    cl::record(rt, "ChocolateChip").collectCount += 2.5;
    cl::record(rt, "d80").collectCount = 7;
    EXPECT_TRUE(dd::settings::loadVar(rt, "CollectedChocolateChip").is_null());
    cl::saveCollectedAmountsIfLoaded(rt);
    EXPECT_EQ(dd::settings::loadNumber(rt, "CollectedChocolateChip", -1), 2.5);
    EXPECT_EQ(dd::settings::loadNumber(rt, "Collectedd80", -1), 7);
    // Every dessert gets a key, those with a count of 0 included, not just the two that changed.
    for (const auto& key : cl::masterCookieOrder(rt))
        EXPECT_TRUE(dd::settings::loadNumber(rt, "Collected" + key).has_value()) << key;
    // The gift rainbow is left out, as the saving follows the master order.
    EXPECT_TRUE(dd::settings::loadVar(rt, "CollectedGiftRainbow").is_null());

    cl::record(rt, "d80").collectCount = 9;
    cl::saveAllCollectedAmounts(rt);
    EXPECT_EQ(dd::settings::loadNumber(rt, "Collectedd80", -1), 9);
}

TEST(CookieList, BuyingSavesTheFlag) {
    TestGame g;
    cl::setBought(g.rt(), "d17", true);
    EXPECT_EQ(cl::record(g.rt(), "d17").bought, 1);
    EXPECT_EQ(dd::settings::loadNumber(g.rt(), "Boughtd17", -1), 1);
    cl::setBought(g.rt(), "d17", false);
    // Taking a purchase back writes 0 and does not remove the key: a missing key would give the
    // fallback -1.
    EXPECT_EQ(dd::settings::loadNumber(g.rt(), "Boughtd17", -1), 0);
}

}  // namespace
