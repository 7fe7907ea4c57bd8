// The Structures panel as an overlay panel: it pops in and out behind a blocker, keeps its tab,
// scroll and rows from one opening to the next, and shows the total income in a bar of its own
// that grows in on COMMON, turns green in a video boost and follows a disco.
#include <cmath>

#include "app/screentable.h"
#include "core/blockers.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

TEST(StructuresPanel, PopsInAndOutAndTouchesDuringEitherMoveReachNothing) {
    ShopWorld w({{"PlayerCurrency", 1e6}});
    pf::DisplayObject* body = w.body();
    EXPECT_EQ(w.panel()->alpha, 0);
    w.tap(game::state(w.rt()).construction.structuresButton);
    EXPECT_TRUE(blockers::isActive(w.rt()));
    EXPECT_LT(body->xScale, 0.5);
    const pf::Point buy = w.at(w.buy(0));
    const pf::Point back = w.at(child(w.panel(), "close"));
    w.driver().tap(buy.x, buy.y);  // the body is still small, but the blocker takes it anyway
    w.driver().tap(back.x, back.y);
    w.advance(300);
    EXPECT_EQ(body->xScale, 1);
    EXPECT_FALSE(blockers::isActive(w.rt()));
    EXPECT_EQ(w.number("Owneds1"), -1);
    EXPECT_EQ(w.panel()->alpha, 1);
    // The back button does not scale with the body.
    EXPECT_EQ(child(w.panel(), "close")->xScale, 1);

    w.tap(child(w.panel(), "close"));
    EXPECT_TRUE(blockers::isActive(w.rt()));
    w.driver().tap(buy.x, buy.y);
    w.advance(100);
    EXPECT_EQ(w.panel()->alpha, 1);  // still shrinking
    w.advance(200);
    EXPECT_EQ(w.panel()->alpha, 0);
    EXPECT_EQ(w.number("Owneds1"), -1);
    EXPECT_FALSE(blockers::isActive(w.rt()));
    EXPECT_TRUE(game::state(w.rt()).display.canPressButtons);
    // No back key: the panel ignores it.
    w.advance(200);  // the dim fades out first, and takes touches while it shows
    w.openStructures();
    w.driver().key("back");
    w.advance(400);
    EXPECT_EQ(w.panel()->alpha, 1);
}

TEST(StructuresPanel, TheTabTheScrollAndTheBarSurviveClosing) {
    ShopWorld w;
    w.openStructures();
    pf::DisplayObject* bar = w.totalBar();
    EXPECT_EQ(bar->alpha, 1);
    EXPECT_EQ(bar->xScale, 1);
    w.driver().swipe(160, 400, 160, 250, 300);
    w.advance(4000);  // until the list comes to rest
    const double scrolled = w.common()->scrollPosition().y;
    EXPECT_LT(scrolled, -50);

    w.tap(child(w.body(), "epicTab"));
    EXPECT_EQ(w.epic()->alpha, 1);
    EXPECT_EQ(w.common()->alpha, 0);
    EXPECT_EQ(bar->alpha, 0);
    EXPECT_EQ(child(child(w.body(), "epicTab"), "tabCaption")->alpha, 1);
    EXPECT_EQ(child(child(w.body(), "commonTab"), "tabCaption")->alpha, 0.5);
    w.close();
    w.openStructures();
    EXPECT_EQ(w.epic()->alpha, 1);
    EXPECT_EQ(bar->alpha, 0);

    // Back on COMMON the bar grows in from a fifth of its width, the list where it was left.
    w.tap(child(w.body(), "commonTab"));
    EXPECT_EQ(bar->alpha, 1);
    EXPECT_DOUBLE_EQ(bar->xScale, 0.2);
    w.advance(300);
    EXPECT_EQ(bar->xScale, 1);
    EXPECT_EQ(w.common()->scrollPosition().y, scrolled);
    w.close();
    w.openStructures();
    EXPECT_EQ(bar->alpha, 1);
    EXPECT_EQ(w.common()->scrollPosition().y, scrolled);
}

TEST(StructuresPanel, TheTotalIsGreenInAVideoBoostAndFollowsADisco) {
    ShopWorld w({{"Owneds1", 10}});
    w.openStructures();
    EXPECT_EQ(w.total()->text(), "Total +20");
    EXPECT_EQ(w.total()->fill, w.rt().globals().secText);

    w.rt().globals().videoBoost = 3;
    w.close();
    w.openStructures();
    EXPECT_EQ(w.total()->fill, pf::Color(0, 0.75f, 0, 1));
    w.rt().globals().videoBoost = 1;

    // A disco while the panel is open on COMMON: the total changes at once, the prices do not.
    const std::string price = w.price(0)->text();
    game::state(w.rt()).income.discoBoost = 5;
    game::recalculateCps(w.rt());
    w.kept().startDisco();
    EXPECT_EQ(w.total()->text(), "Total +100");
    EXPECT_EQ(w.total()->fill, w.rt().globals().secText);
    EXPECT_EQ(w.price(0)->text(), price);
    EXPECT_EQ(w.totalBar()->alpha, 1);

    // One that ends while the panel is closed leaves the bar hidden until the next opening.
    w.close();
    game::state(w.rt()).income.discoBoost = 1;
    game::recalculateCps(w.rt());
    w.kept().stopDisco();
    EXPECT_EQ(w.totalBar()->alpha, 0);
    EXPECT_EQ(child(w.panel(), "totalText")->alpha, 0);
    w.openStructures();
    EXPECT_EQ(w.total()->text(), "Total +20");
}

TEST(StructuresPanel, AReloadLocksTheRowsAgainAfterTheCountsAreReset) {
    ShopWorld w({{"Owneds1", 3}, {"Owneds2", 1}});
    w.openStructures();
    EXPECT_EQ(w.title(2)->text(), "Stand");
    w.close();
    for (const char* key : {"s1", "s2"}) buildingList::setQuantityOwned(w.rt(), key, 0);
    game::reloadAllScreens(w.rt(), "structure");
    w.openStructures();
    EXPECT_EQ(w.title(0)->text(), "Cookie Press");
    EXPECT_EQ(w.title(1)->text(), "???");
    EXPECT_EQ(w.title(2)->text(), "???");
    EXPECT_EQ(w.price(0)->text(), "250");
}

TEST(StructuresPanel, OpenedByNameItIsTheScenesKeptPanel) {
    ShopWorld w;
    ASSERT_TRUE(screentable::open(w.rt(), "buildingupgradesscreen"));
    w.advance(400);
    EXPECT_EQ(w.panel()->alpha, 1);
    EXPECT_NEAR(blockers::dimRect(w.rt())->alpha, 0.45, 1e-9);
    EXPECT_EQ(w.driver().findByName("buildingupgradesscreen").size(), 1u);
    w.close();
    EXPECT_EQ(blockers::dimRect(w.rt())->alpha, 0);
    EXPECT_FALSE(screentable::open(w.rt(), "buildingupgradesscreen:nonsense"));
}

}  // namespace
