// What the Upgrades COMMON list charges and shows: the effect label of a level (summed decimals
// printed short, no grouping, the Bottle of Air hidden), the price of the next levels with the
// Upgrade Sale floored once, the saved buy quantity as read, and purchases near the top level,
// which buy only the levels left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue/gamelist.h"
#include "shops/commonupgradesscreen.h"
#include "shopworld.h"
#include "support/testgame.h"

namespace {

using namespace dd;
namespace cu = commonupgradesscreen;

TEST(UpgradePrices, TheEffectLabelIsThePrefixTheShortNumberAndTheSuffix) {
    struct Case {
        const char* upgrade;
        int level;
        const char* label;
    } cases[] = {
        {"SpawnSpeed", 1, "-0 ms"},          {"SpawnSpeed", 2, "-2 ms"},
        {"SpawnSpeed", 100, "-198 ms"},      {"ValueBoost", 4, "+60%"},
        {"CommonFireworkChance", 4, "+0.03%"},  // 0.01 added three times
        {"CommonRadioactiveDough", 4, "0.3 sec"}, {"CrazyHand", 4, "+3.9%"},
        {"ValueBoost9", 51, "+256000%"},     // no grouping
        {"CommonOvenDuration", 1, "60 mins"}, {"CommonLaserBounces", 20, "24 bounces"},
        {"BottleOfAir", 1, "???"},           {"BottleOfAir", 100, "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upgrade << " at level " << c.level);
        test::TestGame g;
        gameList::UpgradeRecord& r = gameList::upgrade(g.rt(), c.upgrade);
        r.level = c.level;
        EXPECT_EQ(cu::effectLabel(r), c.label);
    }
}

TEST(UpgradePrices, TheNextLevelsAreSummedAndFlooredOnceAfterTheSale) {
    struct Case {
        const char* upgrade;
        int level, quantity, saleLevel;
        double price;  // 0: nothing left to buy
    } cases[] = {
        {"SpawnSpeed", 1, 1, 1, 200},   {"SpawnSpeed", 2, 1, 1, 320},    {"SpawnSpeed", 1, 3, 1, 1032},
        {"SpawnSpeed", 1, 3, 2, 1021},  // 1032 x 0.99 = 1021.68
        {"SpawnSpeed", 1, 1, 26, 150},  // the sale's top reads 0.75 exactly
        {"SpawnSpeed", 100, 1, 1, 0},   {"SpawnSpeed", 100, 10, 26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upgrade << " level " << c.level << " x" << c.quantity << " sale "
                                        << c.saleLevel);
        test::TestGame g;
        gameList::UpgradeRecord& r = gameList::upgrade(g.rt(), c.upgrade);
        r.level = c.level;
        gameList::upgrade(g.rt(), "EpicUpgradeSale").level = c.saleLevel;
        EXPECT_EQ(cu::price(g.rt(), r, c.quantity), c.price);
    }
    // Near the top only the levels left are summed.
    test::TestGame g;
    gameList::UpgradeRecord& hammer = gameList::upgrade(g.rt(), "Hammer");
    hammer.level = 28;
    EXPECT_EQ(cu::price(g.rt(), hammer, 100), std::floor(hammer.costs[29] + hammer.costs[30]));
}

TEST(UpgradePrices, TheSavedBuyQuantityReadsAsAWholeNumberOfAtLeastOne) {
    struct Case {
        nlohmann::json saved;  // null: unset
        int quantity;
    } cases[] = {{nullptr, 1}, {10, 10}, {100, 100}, {0, 1}, {-3, 1}, {2.5, 2}, {"ten", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.dump());
        test::TestGame g;
        if (!c.saved.is_null()) settings::saveVar(g.rt(), "GameUpgradeBuySpeed", c.saved);
        EXPECT_EQ(cu::buyQuantity(g.rt()), c.quantity);
    }
}

// Bought through the row: the levels left are all a purchase takes, and the price label stays on
// its button however long the number.
TEST(UpgradePrices, APurchaseNearTheTopBuysOnlyTheLevelsLeft) {
    struct Case {
        int level, quantity;
        int after;
    } cases[] = {{97, 10, 100}, {99, 1, 100}, {95, 3, 98}, {1, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", quantity " << c.quantity);
        shoptest::ShopWorld w({{"GameUpgradeBuySpeed", c.quantity}, {"GameLevelSpawnSpeed", c.level},
                               {"PlayerCurrency", 1e40}});
        shoptest::Shop shop = w.upgrades();
        shop.open();
        const pf::Bounds label = shop.priceLabel(0)->contentBounds(), button = shop.buy(0)->contentBounds();
        EXPECT_GE(label.xMin, button.xMin);
        EXPECT_LE(label.xMax, button.xMax);
        const double jar = std::max(0.0, w.number("TipJarValue"));
        w.tap(shop.buy(0));
        EXPECT_EQ(w.number("GameLevelSpawnSpeed"), c.after);
        EXPECT_EQ(w.number("StatTotalCommonUpgrades"), c.after - c.level);
        EXPECT_EQ(w.number("TipJarValue"), jar + (c.after - c.level) * (w.number("IsVIP") == 1 ? 2 : 1));
        EXPECT_EQ(shop.mark(0)->isVisible, c.after == 100);
    }
}

}  // namespace
