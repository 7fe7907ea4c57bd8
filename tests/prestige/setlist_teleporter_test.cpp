// The cookie-set list beside the Menu popup (buying a set's last dessert, a bought row, a
// shortfall), the set grid, and the Teleporter with the menu hub's control "9023".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/cookielist.h"
#include "catalogue/cookiesets.h"
#include "core/numberformat.h"
#include "menus/upgradesscreennew.h"
#include "portalworld.h"
#include "prestige/cookiesetinfo.h"
#include "prestige/teleportscreen.h"
#include "scene/game_state.h"
#include "support/menuhub.h"
#include "support/timewarpoffer.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

// Classic holds ChocolateChip, d4, d8, d19, d22, d24, d28 and d31.
const char* const kClassicButD4[] = {"d8", "d19", "d22", "d24", "d28", "d31"};

// Adds to PortalWorld what the list, grid and Teleporter tests share. The grid and Teleporter
// tests use it without calling openList, so menu_ stays null for them.
struct ListWorld : PortalWorld {
    explicit ListWorld(const Save& save = {}) : PortalWorld(save) {}
    // The Menu popup has to exist and be half off first, because the list is given a pointer to it
    // and slides it back on closing. The 400 ms let the slides end before a test taps anything.
    cookiesetinfo::SetList& openList(const char* key) {
        menu_ = &mainmenuscreen::open(rt());
        menu_->animateHalfOff();
        cookiesetinfo::SetList& l = cookiesetinfo::create(rt(), key, menu_);
        advance(400);
        return l;
    }
    // Sets the balance to exactly this amount by adding the difference, which is negative when the
    // player already holds more: with 150 held, give(100) adds -50.
    void give(double cookies) { game::modifyCookieCount(rt(), cookies - game::getCookieCount(rt())); }
    int played(const char* effect) { return game().timesPlayed(effect); }
    // A missing row ends only this helper, since a fatal assertion returns from its own function;
    // the calling test records the failure and goes on.
    void tapRow(cookiesetinfo::SetList& l, const char* dessert) {
        shops::ChunkRow* row = l.row(dessert);
        ASSERT_NE(row, nullptr) << dessert;
        tap(row->buyButton());
        advance(50);
    }
    // Not owned, and null until openList has run.
    screens::HalfSlider* menu_ = nullptr;
};

// ChocolateChip is left out because it counts as bought without a saved key. The six keys and it
// make seven of the set's eight desserts; includeD4 supplies the eighth.
Save classicBoughtBut(bool includeD4) {
    Save s;
    for (const char* d : kClassicButD4) s.push_back({std::string("Bought") + d, 1});
    if (includeD4) s.push_back({"Boughtd4", 1});
    return s;
}

TEST(CookieSetList, BuyingTheLastMissingDessertUnlocksTheSetAtAPriceOfTheWholeBalance) {
    ListWorld w(classicBoughtBut(false));
    cookiesetinfo::SetList& l = w.openList("Classic");
    const cookieList::CookieRecord& d4 = cookieList::record(w.rt(), "d4");
    const double price = cookiesetinfo::price(w.rt(), d4);
    EXPECT_EQ(price, std::floor(d4.cost)) << "the Dessert Sale at level 1";
    // Exactly the price, so the purchase must go through when the balance equals the cost and
    // leave 0, not only when there are cookies to spare.
    w.give(price);
    w.tapRow(l, "d4");
    EXPECT_EQ(w.cookies(), 0);
    EXPECT_EQ(w.number("Boughtd4"), 1);
    EXPECT_EQ(w.number("StatTotalCookiesBought"), 1);
    EXPECT_EQ(w.number("ACHSetClassic"), 1);
    EXPECT_EQ(w.played("buy"), 1);
    for (shops::ChunkRow* row : l.list().rows()) EXPECT_TRUE(row->finished()) << row->name();
}

TEST(CookieSetList, OtherDessertsUnlockNothingAndABoughtRowSaysBought) {
    ListWorld w;
    cookiesetinfo::SetList& l = w.openList("Classic");
    shops::ChunkRow* d4 = l.row("d4");
    ASSERT_NE(d4, nullptr);
    EXPECT_EQ(d4->info()->text(), "Collected: 0\nValue: +" + numberformat::formatNumber(cookieList::record(w.rt(), "d4").value));
    // The 5 extra cookies must remain afterwards, which shows that the row charges precisely the
    // cost it reports.
    w.give(d4->cost() + 5);
    w.tapRow(l, "d4");
    EXPECT_EQ(w.number("Boughtd4"), 1);
    EXPECT_EQ(w.cookies(), 5);
    // With only ChocolateChip and d4 bought, six of the eight desserts are still missing, so the
    // set's key stays unset.
    EXPECT_EQ(w.number("ACHSetClassic"), 0);

    // ChocolateChip is bought from the start: its button is hidden but still hears a release.
    const double before = w.cookies();
    w.tapRow(l, "ChocolateChip");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_FALSE(w.driver().findByText("You've already purchased the Chocolate Chip cookie.").empty());
    EXPECT_EQ(w.cookies(), before);
}

TEST(CookieSetList, AShortfallOffersTheTimeWarpForTheMissingCookies) {
    ListWorld w;
    cookiesetinfo::SetList& l = w.openList("Classic");
    const double price = l.row("d4")->cost();
    w.give(100);
    w.tapRow(l, "d4");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.number("Boughtd4"), 0);
    EXPECT_EQ(w.cookies(), 100);
    // The title counts what is missing, not the price: with 100 cookies in hand it asks for price
    // - 100, in the short number form.
    EXPECT_EQ(test::timeWarpOffersTitled(w.rt(), "You need " + numberformat::formatNumber(price - 100, "Short") +
                                                   " more cookies"),
              1);
}

TEST(CookieSetList, ASetBoughtBeforeItOpensShowsEveryCheckAndUnlocksNothingUntilAPurchase) {
    ListWorld w(classicBoughtBut(true));
    cookiesetinfo::SetList& l = w.openList("Classic");
    for (shops::ChunkRow* row : l.list().rows()) {
        EXPECT_TRUE(row->finished());
        EXPECT_TRUE(row->finishedMark()->isVisible);
    }
    // All eight desserts are bought, yet opening the list writes no achievement; in the first test
    // the key is set by a purchase made in the list.
    EXPECT_EQ(w.number("ACHSetClassic"), 0);
    // Back (a release) slides the Menu popup back.
    ASSERT_TRUE(w.menu_->isAside());
    // Closing removes the list, so neither l nor its rows may be used after this tap and the wait
    // that follows.
    w.tap(l.panel().backButton());
    w.advance(400);
    EXPECT_FALSE(w.menu_->isAside());
    EXPECT_TRUE(w.driver().findByName("cookiesetinfo").empty());
}

TEST(CookieSetGrid, CountsTheFoundDessertsShowsTheirLevelsAndClosesToTheKeptDessertsPanel) {
    ListWorld w({{"Boughtd4", 1}, {"LevelCookied4", 7}});
    cookiesetgrid::Grid g = cookiesetgrid::create(w.rt(), "Classic");
    // Two of eight: d4 from the save and ChocolateChip, which is bought from the start.
    // ChocolateChip has no saved level and gives the single "Lvl 0"; the other six read "Not
    // Found".
    EXPECT_EQ(g.found->text(), "Found 2/8");
    EXPECT_EQ(w.driver().findByText("Lvl 7").size(), 1u);
    EXPECT_EQ(w.driver().findByText("Lvl 0").size(), 1u);
    EXPECT_EQ(w.driver().findByText("Not Found").size(), 6u);
    // Tapped before any time has passed, so the grid is still sliding in and ignores it. The
    // single click counted at the end comes from the second tap alone.
    w.tap(g.close);
    EXPECT_EQ(w.played("click"), 0) << "not while it slides";
    w.advance(400);
    w.tap(g.close);
    w.advance(600);
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_TRUE(w.driver().findByName("cookiesetgrid").empty());
    EXPECT_GT(game::state(w.rt()).display.panels.actualcookiescreen->group->alpha, 0);
}

TEST(Teleporter, TeleportTurnsTheFieldToSpaceAndTheCloseKeepsItOnTheWayToTheHub) {
    ListWorld w({{"TeleporterPiece1", 1}, {"TeleporterPiece2", 1}});
    teleportscreen::Teleporter t = teleportscreen::create(w.rt());
    EXPECT_EQ(t.pieces->text(), "Blueprint Pieces: 0/0");
    EXPECT_EQ(w.driver().findByText("Teleporter").size(), 1u);
    // It acts at once, also while it slides.
    w.tap(t.teleport);
    EXPECT_EQ(settings::loadString(w.rt(), "CurrentTheme", ""), "TeleportSpace");
    EXPECT_EQ(game::state(w.rt()).display.themeName, "TeleportSpace");
    EXPECT_EQ(w.played("click"), 0) << "no sound";
    w.advance(400);
    w.tap(t.teleport);
    EXPECT_FALSE(w.driver().findByName("teleportscreen").empty()) << "it stays open";
    // Taken before the close, because the check below looks for one hub more than this number.
    const int hubs = test::menuHubsBuilt(w.rt());
    w.tap(t.close);
    w.advance(600);
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
    EXPECT_TRUE(w.driver().findByName("teleportscreen").empty());
    EXPECT_EQ(game::state(w.rt()).display.themeName, "TeleportSpace");

    teleportscreen::Teleporter again = teleportscreen::create(w.rt());
    // Tapped without waiting for the slide, and it still answers. The click total of 2 is one for
    // the close above and one for this, as Teleport itself makes no sound.
    w.tap(again.info);
    EXPECT_FALSE(w.driver().findByText("Use the Teleporter to access new areas! Each area has a unique effect that "
                                       "will impact cookie production")
                     .empty());
    EXPECT_EQ(w.played("click"), 2);
}

TEST(Teleporter, TheHubAnswersItsControl9023AndNoOther) {
    ListWorld w;
    upgradesscreennew::Hub& hub = upgradesscreennew::create(w.rt());
    w.advance(400);
    // The neighbouring number must open nothing, so that the Teleporter found afterwards can only
    // come from its own control.
    hub.pressControl("9022");
    w.advance(50);
    EXPECT_TRUE(w.driver().findByName("teleportscreen").empty());
    hub.pressControl(upgradesscreennew::kTeleporterControl);
    w.advance(400);
    EXPECT_EQ(w.driver().findByName("teleportscreen").size(), 1u);
}

}  // namespace
