// Buying upgrade levels from the Upgrades panel's COMMON list as the player does: a tap buys a
// level (or as many as the saved buy quantity asks, up to the top), a held button keeps buying
// about every 33 ms, a finished row shows its mark and only vibrates, and a refresh that fails
// stops no part of a purchase; read back from the rows, the save, the scene and the sounds.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue/gamelist.h"
#include "core/helper.h"
#include "scene/game_state.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::ShopWorld;

test::TestGameOptions phone() { return {.platform = "ios"}; }

// What the piggy bank takes for one level: 1, doubled for members (every player is one).
double jarPerLevel(ShopWorld& w) { return w.number("IsVIP") == 1 ? 2 : 1; }
double jar(ShopWorld& w) { return std::max(0.0, w.number("TipJarValue")); }
const gameList::UpgradeRecord& fastDesserts(ShopWorld& w) { return gameList::upgrade(w.rt(), "SpawnSpeed"); }

TEST(UpgradesBuying, ATapBuysFastDessertsAtLevelOneAndTheFieldSpawnsFaster) {
    ShopWorld w({{"PlayerCurrency", 1000}});
    shoptest::Shop shop = w.upgrades();
    shop.open();
    const double jarBefore = jar(w);
    EXPECT_EQ(shop.title(0)->text(), "Fast Desserts");
    EXPECT_EQ(shop.price(0)->text(), "200");
    EXPECT_EQ(shop.barLabel(0)->text(), "-0 ms");
    EXPECT_EQ(game::state(w.rt()).field.spawnInterval, 210);

    w.tap(shop.buy(0));
    EXPECT_EQ(w.cookies(), 800);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), 2);
    EXPECT_EQ(w.number("StatTotalCommonUpgrades"), 1);
    EXPECT_EQ(w.number("TipJarValue"), jarBefore + jarPerLevel(w));
    EXPECT_EQ(w.played("buy"), 1);
    // The row shows the next level; the scene already plays by the new one.
    EXPECT_EQ(shop.barLabel(0)->text(), "-2 ms");
    EXPECT_EQ(shop.price(0)->text(), "320");
    EXPECT_EQ(game::state(w.rt()).field.spawnInterval, 208);
}

TEST(UpgradesBuying, WithABuyQuantityOfTenAndThreeLevelsLeftThePriceCoversThreeAndTheRowFinishes) {
    const gameList::UpgradeRecord r = [] {  // a copy: the catalogue goes with its game
        test::TestGame g;
        return gameList::upgrade(g.rt(), "SpawnSpeed");
    }();
    const double three = std::floor(r.costs[98] + r.costs[99] + r.costs[100]);
    ShopWorld w({{"GameUpgradeBuySpeed", 10}, {"GameLevelSpawnSpeed", 97}, {"PlayerCurrency", three}}, phone());
    shoptest::Shop shop = w.upgrades();
    shop.open();
    const double jarBefore = jar(w);
    EXPECT_EQ(shop.price(0)->text(), helper::formatNumber(three));
    EXPECT_EQ(shop.price(0)->fill, w.rt().globals().secText);  // the exact balance is enough

    w.tap(shop.buy(0));
    EXPECT_EQ(w.cookies(), 0);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), 100);
    EXPECT_EQ(w.number("StatTotalCommonUpgrades"), 3);
    EXPECT_EQ(w.number("TipJarValue"), jarBefore + 3 * jarPerLevel(w));
    // Finished: the mark in the button's place, a full bar and the last value.
    EXPECT_TRUE(shop.mark(0)->isVisible);
    EXPECT_FALSE(shop.buy(0)->isVisible);
    EXPECT_FALSE(shop.priceLabel(0)->isVisible);
    EXPECT_EQ(shop.barLabel(0)->text(), "-198 ms");
    EXPECT_EQ(gameList::progressPercent(fastDesserts(w)), 100);
    w.advance(520);
    EXPECT_FALSE(shop.buy(0)->isVisible);  // the refresh leaves a finished row alone
}

TEST(UpgradesBuying, AHoldBuysAboutEveryThirtyThreeMillisecondsFromTheDelayAndAFinishedRowOnlyVibrates) {
    ShopWorld w({{"PlayerCurrency", 1e30}, {"GameLevelSpawnSpeed", 60}}, phone());
    shoptest::Shop shop = w.upgrades();
    shop.open();
    const pf::Point b = w.at(shop.buy(0));
    w.driver().press(b.x, b.y);
    w.advance(580);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), 60);
    ASSERT_TRUE(w.engine().advanceUntil([&] { return w.number("GameLevelSpawnSpeed") > 60; }, 100));
    const double reached = w.number("GameLevelSpawnSpeed");
    const int buys = w.played("buy");
    w.driver().frames(30);  // half a second: a level every other frame
    EXPECT_NEAR(w.number("GameLevelSpawnSpeed"), reached + 15, 1);
    EXPECT_EQ(w.played("buy") - buys, w.number("GameLevelSpawnSpeed") - reached);

    // On to the top: the repeats that follow buy nothing, show nothing and only vibrate.
    ASSERT_TRUE(w.engine().advanceUntil([&] { return w.number("GameLevelSpawnSpeed") == 100; }, 2000));
    const double cookies = w.cookies();
    const int haptics = w.haptics(), played = w.played("buy");
    w.driver().frames(20);
    w.driver().release(b.x, b.y);
    w.advance(20);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), 100);
    EXPECT_EQ(w.cookies(), cookies);
    EXPECT_EQ(w.played("buy"), played);
    EXPECT_EQ(w.played("notenough"), 0);
    EXPECT_EQ(w.shortageTexts(), 0);
    EXPECT_GE(w.haptics() - haptics, 10);  // one a repeat, and the release's
    EXPECT_EQ(w.number("StatTotalCommonUpgrades"), 40);
}

TEST(UpgradesBuying, HeldWithoutCookiesEveryAttemptSaysSo) {
    ShopWorld w({{"PlayerCurrency", 100}});
    shoptest::Shop shop = w.upgrades();
    shop.open();
    const pf::Point b = w.at(shop.buy(0));
    w.driver().press(b.x, b.y);
    w.advance(1000);
    w.driver().release(b.x, b.y);
    w.advance(20);
    const int attempts = w.played("notenough");
    EXPECT_GE(attempts, 11);  // about every 33 ms for 400 ms, and the release
    EXPECT_LE(attempts, 14);
    EXPECT_EQ(w.shortageTexts(), attempts);
    EXPECT_EQ(w.cookies(), 100);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), -1);
}

TEST(UpgradesBuying, AFingerThatDragsAlongOrDownTheListBuysNothing) {
    for (const auto& [dx, dy] : {std::pair{15.0, 0.0}, std::pair{0.0, 15.0}}) {
        SCOPED_TRACE(dx > 0 ? "along the row" : "down the list");
        ShopWorld w({{"PlayerCurrency", 1e9}});
        shoptest::Shop shop = w.upgrades();
        shop.open();
        const pf::Point b = w.at(shop.buy(0));
        w.driver().press(b.x, b.y);
        w.advance(100);
        w.driver().move(b.x + dx, b.y + dy);
        w.advance(1000);
        w.driver().release(b.x + dx, b.y + dy);
        w.advance(100);
        EXPECT_EQ(w.number("GameLevelSpawnSpeed"), -1);
        EXPECT_EQ(w.cookies(), 1e9);
    }
}

TEST(UpgradesBuying, AFailingRefreshStopsNoPartOfAPurchase) {
    ShopWorld w({{"PlayerCurrency", 1000}});
    shoptest::Shop shop = w.upgrades();
    shop.open();
    const double jarBefore = jar(w);
    // Income that cannot be worked out: re-reading the upgrades and the income both throw.
    game::setIncomeFactor(w.rt(), "broken", [](Runtime&) -> double { throw std::runtime_error("no income"); });
    const int errors = w.engine().unhandledErrors();
    w.tap(shop.buy(0));
    EXPECT_GT(w.engine().unhandledErrors(), errors);
    EXPECT_EQ(w.cookies(), 800);
    EXPECT_EQ(w.number("GameLevelSpawnSpeed"), 2);
    EXPECT_EQ(w.number("StatTotalCommonUpgrades"), 1);
    EXPECT_EQ(w.number("TipJarValue"), jarBefore + jarPerLevel(w));
    EXPECT_EQ(shop.price(0)->text(), "320");
}

TEST(UpgradesBuying, AReloadLowersThePricesForTheSaleAndOpensFinishedRowsAgainAfterAReset) {
    ShopWorld w({{"GameLevelSpawnSpeed", 100}, {"PlayerCurrency", 1e6}});
    shoptest::Shop shop = w.upgrades();
    shop.open();
    EXPECT_TRUE(shop.mark(0)->isVisible);
    EXPECT_EQ(shop.price(1)->text(), "200");
    // A level of the Upgrade Sale bought elsewhere: the scene reloads the panel, open or not.
    gameList::setLevel(w.rt(), gameList::upgrade(w.rt(), "EpicUpgradeSale"), 2);
    gameList::setLevel(w.rt(), gameList::upgrade(w.rt(), "SpawnSpeed"), 1);
    game::reloadAllScreens(w.rt(), "upgrade");
    EXPECT_EQ(shop.price(1)->text(), "198");
    EXPECT_EQ(shop.price(1)->fill, w.rt().globals().secText);
    EXPECT_FALSE(shop.mark(0)->isVisible);
    EXPECT_TRUE(shop.buy(0)->isVisible);
    EXPECT_EQ(shop.price(0)->text(), "198");
    EXPECT_EQ(shop.barLabel(0)->text(), "-0 ms");
    w.tap(shop.buy(0));
    EXPECT_EQ(w.cookies(), 1e6 - 198);
}

}  // namespace
