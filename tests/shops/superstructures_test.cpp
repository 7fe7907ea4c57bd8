// The older layout of the Structures panel's EPIC tab, opened by name (no control of the game
// opens it): the ten super structures for Rainbow Cookies, bought a unit a tap or by holding;
// read back from the rows, the top bar, the save, the achievements and the sounds.
#include <algorithm>
#include <cmath>

#include "app/screentable.h"
#include "catalogue/achievementmanager.h"
#include "catalogue/buildinglist.h"
#include "core/currencymanager.h"
#include "core/helper.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

test::TestGameOptions phone() { return {.platform = "ios"}; }

// The panel opened by `epicstructuresscreen:super` (20,000 Rainbow Cookies), settled.
struct SuperTab {
    ShopWorld& w;
    pf::ScrollView* list = nullptr;
    explicit SuperTab(ShopWorld& world, double rainbow = 20000) : w(world) {
        EXPECT_TRUE(screentable::open(w.rt(), "epicstructuresscreen:super"));
        currencymanager::setCurrencyAvailableHard(w.rt(), rainbow);
        w.advance(400);
        // The opened panel's list: the scene's own kept panel stays hidden.
        for (pf::DisplayObject* o : w.driver().findByName("epicstructuresscreen"))
            if (o->alpha == 1 && o->parent()->parent()->alpha == 1) list = static_cast<pf::ScrollView*>(o);
        EXPECT_NE(list, nullptr);
    }
    pf::DisplayObject* row(int i) { return list->content().child(i + 1); }  // under the top bar
    pf::DisplayObject* buy(int i) { return child(row(i), "buyButton"); }
    std::string text(int i, const char* name) { return static_cast<pf::Text*>(child(row(i), name))->text(); }
    std::string price(int i) {
        return static_cast<pf::Text*>(child(child(row(i), "priceLabel"), "currencyValue"))->text();
    }
    std::string total() { return static_cast<pf::Text*>(child(list->content().child(0), "totalBoost"))->text(); }
    void tapBuy(int i) {
        w.tap(buy(i));
        w.advance(20);
    }
};

double rainbow(ShopWorld& w) { return currencymanager::getCurrencyAvailableHard(w.rt()); }
bool achieved(ShopWorld& w, const std::string& name) { return achievementmanager::checkAchievement(w.rt(), name) == 1; }

TEST(EpicSuperStructures, AFreshSaveShowsTheFirstPricedAndTheRestLockedAndATapBuysOneUnit) {
    ShopWorld w({}, phone());
    SuperTab tab(w);
    EXPECT_EQ(tab.total(), "Total Boost +0%");
    EXPECT_EQ(tab.text(0, "rowTitle"), "Super Grandma");
    EXPECT_EQ(tab.text(0, "rowInfo"), "Boost: +1%\nYou have: 0");
    EXPECT_EQ(tab.text(0, "barLabel"), "0/5");
    EXPECT_EQ(tab.price(0), "10");
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(tab.text(i, "rowTitle"), "???");
        EXPECT_FALSE(tab.buy(i)->isVisible);
    }
    const double jar = std::max(0.0, w.number("TipJarValue"));

    tab.tapBuy(0);
    EXPECT_EQ(rainbow(w), 20000 - 10);
    EXPECT_EQ(w.number("OwnedSuperGrandma"), 1);
    EXPECT_EQ(w.number("StatTotalStructsBought"), 1);
    EXPECT_EQ(w.number("TipJarValue"), jar + 2 * (w.number("IsVIP") == 1 ? 2 : 1));
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(tab.text(0, "rowInfo"), "Boost: +1%\nYou have: 1");
    EXPECT_EQ(tab.text(0, "barLabel"), "1/5");
    EXPECT_EQ(tab.price(0), "11");  // floor(10 x 1.1)
    EXPECT_EQ(tab.total(), "Total Boost +1%");
    EXPECT_EQ(game::state(w.rt()).construction.hardCurrencyText->value()->text(), "19,990");
    // The next one opens with its price, coloured from the balance.
    EXPECT_EQ(tab.text(1, "rowTitle"), "Super RV");
    EXPECT_TRUE(tab.buy(1)->isVisible);
    EXPECT_EQ(tab.price(1), "25");
    w.advance(600);
    w.shoot("epic_super_structures");
}

TEST(EpicSuperStructures, TheSoundComesWithAttemptsOneAndEightAndTheCountsReachedUnlockTheirAchievements) {
    ShopWorld w({{"OwnedSuperGrandma", 48}}, phone());
    SuperTab tab(w, 1e9);
    EXPECT_EQ(tab.text(0, "rowInfo"), "Boost: +32%\nYou have: 48");  // 1% doubled at 5, 10, 15, 20 and 25
    EXPECT_EQ(tab.text(0, "barLabel"), "Max Level");
    EXPECT_FALSE(achieved(w, "SuperGrandma10"));  // nothing unlocks before an attempt
    for (int i = 0; i < 8; ++i) tab.tapBuy(0);
    EXPECT_EQ(w.number("OwnedSuperGrandma"), 56);
    EXPECT_EQ(w.played("buy"), 2);
    for (const char* reached : {"SuperGrandma10", "SuperGrandma50"}) EXPECT_TRUE(achieved(w, reached)) << reached;
    EXPECT_FALSE(achieved(w, "SuperGrandma100"));
}

TEST(EpicSuperStructures, ARefusedAttemptSaysSoAndStillUnlocksTheCountsReached) {
    ShopWorld w({{"OwnedSuperGrandma", 100}}, phone());
    SuperTab tab(w, 5);
    const double price = std::floor(10 * std::pow(1.1, 100));
    EXPECT_EQ(tab.price(0), helper::formatNumber(price));
    tab.tapBuy(0);
    EXPECT_EQ(w.driver().findByText("Not enough rainbow cookies!").size(), 1u);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.number("OwnedSuperGrandma"), 100);
    EXPECT_EQ(rainbow(w), 5);
    for (const char* reached : {"SuperGrandma10", "SuperGrandma50", "SuperGrandma100"})
        EXPECT_TRUE(achieved(w, reached)) << reached;
    EXPECT_FALSE(achieved(w, "SuperGrandma200"));
}

TEST(EpicSuperStructures, AHeldButtonBuysAUnitEveryFrameFromTheDelayAndOneMoreOnRelease) {
    ShopWorld w({}, phone());
    SuperTab tab(w, 1e12);
    const pf::Point b = w.at(tab.buy(0));
    w.driver().press(b.x, b.y);
    w.advance(580);
    EXPECT_EQ(w.number("OwnedSuperGrandma"), -1);
    ASSERT_TRUE(w.engine().advanceUntil([&] { return w.number("OwnedSuperGrandma") >= 1; }, 100));
    const double reached = w.number("OwnedSuperGrandma");
    w.driver().frames(30);
    EXPECT_NEAR(w.number("OwnedSuperGrandma"), reached + 30, 1);  // the 16 ms repeat ticks once a frame
    w.driver().release(b.x, b.y);
    w.advance(20);
    const double owned = w.number("OwnedSuperGrandma");
    EXPECT_EQ(w.number("StatTotalStructsBought"), owned);
    // One "buy" in seven attempts.
    EXPECT_EQ(w.played("buy"), static_cast<int>(std::ceil(owned / 7)));
}

}  // namespace
