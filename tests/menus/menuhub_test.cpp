// The menu hub played as a player meets it: its tiles locked or open by the cookies per second
// of the moment it is built, a tap on each kind of tile, the close button and the back key, the
// piggy-bank banner, the news ticker's word, the start-screen form, and the bakery and team
// names above the grid. Each test reads the screen, the save and the stand-ins' records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "core/blockers.h"
#include "core/tipjarmanager.h"
#include "daily/newsticker.h"
#include "menuworld.h"
#include "shops/tipjarbanner.h"
#include "support/menuhub.h"

using namespace dd;
using namespace dd::menutest;

namespace {

// An empty string stands for a missing label or one that is not a text, so the callers get a
// readable mismatch and not a crash on a null label.
std::string labelOf(pf::DisplayObject* tile) {
    auto* t = dynamic_cast<pf::Text*>(MenuWorld::child(tile, "label"));
    return t ? t->text() : std::string();
}

// Returns the picture's file name, which is how the tests tell a padlock from the tile's own icon;
// empty when the tile has no image of that name.
std::string iconOf(pf::DisplayObject* tile) {
    auto* i = dynamic_cast<pf::Image*>(MenuWorld::child(tile, "icon"));
    return i ? i->file() : std::string();
}

// ---- locks, labels and badges ---------------------------------------------------------------

TEST(MenuHubLocks, EachTileOpensAtExactlyItsFigureAndNotJustUnder) {
    // Keyed by tile name and read with at(), which throws for an unknown key. A new tile with a
    // figure above zero therefore needs its label added here.
    const std::map<std::string, std::string> lockedLabels = {
        {"Profile", "5 CPS"},         {"Showcase", "999,999 CPS"}, {"Community", "2,000 CPS"},
        {"Special", "10,000 CPS"},    {"Premium", "600 CPS"},      {"Upgrades", "200 CPS"},
        {"Events", "500 CPS"},        {"Cookies", "60 CPS"}};
    for (const upgradesscreennew::Tile& t : upgradesscreennew::kTiles) {
        SCOPED_TRACE(t.name);
        // The two incomes sit on either side of the limit: for Premium 599 must be locked and 600
        // open. The comparison is strict, so income equal to the figure opens the tile.
        for (const double cps : {t.cpsNeeded - 1, t.cpsNeeded}) {
            if (cps < 0) continue;  // the Structures tile is never locked
            // A fresh world for each income, because a hub settles its locks as it is built and
            // would not react to a second figure.
            MenuWorld w;
            upgradesscreennew::Hub& hub = w.openHub(cps);
            const bool locked = cps < t.cpsNeeded;
            EXPECT_EQ(hub.locked(t.name), locked) << cps;
            pf::DisplayObject* tile = hub.tile(t.name);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(iconOf(tile) == "GameButtons_locked.png", locked) << cps;
            if (locked) {
                EXPECT_EQ(labelOf(tile), lockedLabels.at(t.name));
            }
        }
    }
}

TEST(MenuHubLocks, LabelsReadTheNameOrTheFigureInUpperCase) {
    MenuWorld w;
    // 600 is exactly the Premium figure, so that tile shows its name, while the tiles with higher
    // figures show the income they need, with commas between the thousands.
    upgradesscreennew::Hub& hub = w.openHub(600);
    EXPECT_EQ(labelOf(hub.tile("Premium")), "PREMIUM");
    EXPECT_EQ(labelOf(hub.tile("Structures")), "STRUCTURES");
    EXPECT_EQ(labelOf(hub.tile("Showcase")), "999,999 CPS");
    EXPECT_EQ(labelOf(hub.tile("Community")), "2,000 CPS");
    EXPECT_EQ(labelOf(hub.tile("Special")), "10,000 CPS");
    // Income that passes a figure while the hub is shown opens nothing until it is built again.
    w.setCps(1e9);
    w.advance(500);
    EXPECT_TRUE(hub.locked("Community"));
    EXPECT_EQ(labelOf(hub.tile("Community")), "2,000 CPS");
}

TEST(MenuHubBadges, OnlyOnOpenFlaggedTilesAndNoneWhileBadgesAreOff) {
    // A badge needs three things: a flagged tile, an open lock and badges switched on. At 600
    // Special fails the second, at ten million it passes, and in the last case nothing passes the
    // third.
    struct Case {
        bool badgesShown;
        double cps;
        std::vector<std::string> badged;
    } cases[] = {
        {true, 600, {"Profile", "Upgrades", "Structures"}},  // Special (flagged) is still locked
        {true, 1e7, {"Profile", "Special", "Upgrades", "Structures"}},
        {false, 1e7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.badgesShown) + " " + std::to_string(c.cps));
        MenuWorld w;
        w.gl().showNewBadges = c.badgesShown;
        upgradesscreennew::Hub& hub = w.openHub(c.cps);
        std::vector<std::string> badged;
        // Names are gathered in the order of kTiles and compared as a vector, so the expected
        // lists above have to keep that order.
        for (const upgradesscreennew::Tile& t : upgradesscreennew::kTiles)
            if (MenuWorld::child(hub.tile(t.name), "newBadge")) badged.push_back(t.name);
        EXPECT_EQ(badged, c.badged);
    }
}

TEST(MenuHubPremium, AnOpenPremiumTileTurnsAndPulsesWithinItsBoundsALockedOneStandsStill) {
    {
        MenuWorld w;
        upgradesscreennew::Hub& hub = w.openHub(600);
        pf::DisplayObject* tile = hub.tile("Premium");
        pf::DisplayObject* icon = MenuWorld::child(tile, "icon");
        pf::DisplayObject* burst = MenuWorld::child(tile, "premiumStarburst");
        ASSERT_NE(burst, nullptr);
        // Both values are read after the hub has come to rest, and the pulse must be on its way up
        // here. Ten frames then add 2.5 to the rotation and 0.02 to the scale, too little to reach
        // the turning point.
        const double turn = burst->rotation, scale = icon->xScale;
        w.driver().frames(10);
        EXPECT_NEAR(burst->rotation - turn, 10 * 0.25, 1e-9);
        EXPECT_NEAR(icon->xScale - scale, 10 * 0.002, 1e-9);
        // Over many frames the scale turns back at 1.1 and at 0.92, and never leaves them by more than a step.
        double low = 2, high = 0;
        // From 0.92 to 1.1 is 0.18, or 90 frames at 0.002 each, so a full swing takes about 180
        // frames and 400 cover both ends more than once.
        for (int i = 0; i < 400; ++i) {
            w.driver().frames(1);
            low = std::min(low, icon->xScale);
            high = std::max(high, icon->xScale);
        }
        // The tolerance is just over one step of 0.002, since the scale may pass its bound by up
        // to a step before it turns back.
        EXPECT_NEAR(high, 1.1, 0.0021);
        EXPECT_NEAR(low, 0.92, 0.0021);
    }
    {
        MenuWorld w;
        // One below the figure of 600. The locked tile must have no starburst, an icon scale of
        // exactly 1 after 20 frames, and no sparkles among its children.
        upgradesscreennew::Hub& hub = w.openHub(599);
        pf::DisplayObject* tile = hub.tile("Premium");
        EXPECT_EQ(MenuWorld::child(tile, "premiumStarburst"), nullptr);
        pf::DisplayObject* icon = MenuWorld::child(tile, "icon");
        w.driver().frames(20);
        EXPECT_EQ(icon->xScale, 1);
        int stars = 0;
        dynamic_cast<pf::Group*>(tile)->forEach([&](pf::DisplayObject& o) { stars += o.name == "sparkles" ? 1 : 0; });
        EXPECT_EQ(stars, 0);
    }
}

// ---- taps ------------------------------------------------------------------------------------

TEST(MenuHubTaps, ALockedTileShakesAndSaysWhatItNeeds) {
    // One short of Community's 2,000, so the refusal is tested right at the limit and the message
    // has to name the full figure.
    MenuWorld w;
    upgradesscreennew::Hub& hub = w.openHub(1999);
    pf::DisplayObject* tile = hub.tile("Community");
    const double x = tile->x;
    const int clicks = w.played("click");
    w.press(tile);
    EXPECT_EQ(w.played("notenough"), 1);
    // The refusal has a sound of its own, and the ordinary click must not play with it.
    EXPECT_EQ(w.played("click"), clicks);
    ASSERT_EQ(w.lastAlertTitle(), "Keep Playing!");
    EXPECT_EQ(w.alerts().back().message,
              "You'll unlock new features as you keep playing!\n\nYou need at least 2,000 Cookies per Second (CpS) to "
              "unlock this feature!");
    w.advance(20);
    EXPECT_NE(tile->x, x) << "the tile shakes";
    w.advance(300);
    // Exact equality is meant: a shake that ended slightly off would move the tile a little
    // further with each tap.
    EXPECT_EQ(tile->x, x) << "and comes to rest where it was";
    EXPECT_TRUE(hub.ready()) << "the hub stays";
}

TEST(MenuHubTaps, AnOpenTileOpensItsScreenFromTheRightAsTheHubLeavesLeft) {
    struct Case {
        const char* tile;
        const char* screen;  // the group the target builds
    } cases[] = {
        {"Profile", "extrasscreen"},
        {"Showcase", "secondaryprestigescreen"},
        {"Special", "secondarystructscreen"},
        {"Premium", "storescreen"},
        {"Community", "communityscreen"},
        {"Events", "eventsscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        MenuWorld w;
        // Ten million is above the highest figure in the grid, 999,999, so no tile is locked and
        // each case tests only where the tile leads.
        upgradesscreennew::Hub& hub = w.openHub(1e7);
        pf::DisplayObject* group = hub.group();
        const int clicks = w.played("click");
        w.press(hub.tile(c.tile));
        EXPECT_EQ(w.played("click"), clicks + 1);
        // The hub stops being ready in the same call as the tap, before any animation time passes.
        // That is what makes the second press below a tap on a hub that no longer answers.
        EXPECT_FALSE(hub.ready());
        ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
        EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), c.tile);
        // A second finger while it leaves opens nothing more.
        w.press(hub.tile("Structures"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        // At 60 ms both screens are still moving, so the direction of each can be read from the
        // sign of its x. The hub's group is gone after the next 300 ms and must not be read then.
        w.advance(60);
        EXPECT_LT(group->x, 0) << "the hub leaves to the left";
        pf::DisplayObject* target = w.named(c.screen);
        ASSERT_NE(target, nullptr);
        EXPECT_GT(target->x, 0) << "the screen comes in from the right";
        w.advance(300);
        EXPECT_EQ(w.hubsOnScreen(), 0);
    }
}

TEST(MenuHubTaps, AStandInsBackBringsANewHubInFromTheLeft) {
    MenuWorld w;
    upgradesscreennew::Hub& hub = w.openHub(1e7);
    w.press(hub.tile("Premium"));
    w.advance(300);
    // Counted after the hub has left and before the back button, so the rise by one belongs to the
    // back alone.
    const int built = test::menuHubsBuilt(w.rt());
    w.press(w.named("backButton"));
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), built + 1);
    // Read before time advances, while the new hub still stands at its starting place on the left.
    EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
    w.advance(300);
    EXPECT_EQ(w.named("storescreen"), nullptr);
    EXPECT_EQ(w.hubsOnScreen(), 1);
}

// These three tiles lead to panels that the scene built at its start and keeps. Opening one shows
// the existing object and closing it sets its alpha to 0, so the number of panels with that name
// must stay at one.
TEST(MenuHubTaps, TheShopTilesBringTheScenesKeptPanelIntoView) {
    struct Case {
        const char* tile;
        const char* module;
    } cases[] = {{"Upgrades", "gameupgradesscreen"}, {"Cookies", "cookieupgradescreen"},
                 {"Structures", "buildingupgradesscreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        MenuWorld w;
        ASSERT_EQ(w.driver().findByName(c.module).size(), 1u) << "the scene built its panel at start";
        upgradesscreennew::Hub& hub = w.openHub(1e7);
        w.press(hub.tile(c.tile));
        w.advance(400);
        EXPECT_EQ(w.driver().findByName(c.module).size(), 1u) << "no further panel";
        pf::DisplayObject* panel = w.named(c.module);
        ASSERT_NE(panel, nullptr) << "the kept panel shows";
        EXPECT_GT(panel->alpha, 0);
        EXPECT_EQ(w.hubsOnScreen(), 0);
        // Its close hands the field back.
        w.tap(MenuWorld::child(panel, "close"));
        w.advance(400);
        // The panel pointer is still good here because closing hides the panel and does not remove
        // it.
        EXPECT_EQ(panel->alpha, 0) << "kept, out of view";
        // The dim layer must be clear again, or the field would stay darkened behind a panel that
        // can no longer be seen.
        EXPECT_NEAR(blockers::dimRect(w.rt())->alpha, 0, 1e-9);
    }
}

TEST(MenuHubClose, TheCloseButtonAndTheBackKeyReturnToTheFieldButNotWhileSliding) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "close button");
        MenuWorld w;
        w.setCps(0);
        // Built directly and not through openHub, so that the hub can be caught 50 ms into its
        // slide.
        upgradesscreennew::Hub& hub = upgradesscreennew::create(w.rt(), screens::Side::Left);
        w.advance(50);
        // Sliding in: neither acts.
        const int clicks = w.played("click");
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(w.named("closeButton"));
        w.advance(200);
        // Checked after the slide has ended: the early press is dropped, not kept and carried out
        // once the hub is ready.
        EXPECT_EQ(w.played("click"), clicks);
        ASSERT_TRUE(hub.ready());
        EXPECT_EQ(hub.group()->x, 0);

        const int returns = w.seamCalls("game.returnToGameplayScreen");
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(w.named("closeButton"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_FALSE(hub.ready());
        // The dim stands at 0.45 at the moment of closing and fades only while the hub slides out,
        // as the check for 0 further down shows.
        EXPECT_NEAR(blockers::dimRect(w.rt())->alpha, 0.45, 1e-9);
        EXPECT_TRUE(newsticker::lastNewsTickerX(w.rt()).has_value()) << "the ticker stopped where it was";
        w.advance(60);
        EXPECT_GT(hub.group()->x, 0) << "out to the right";
        w.advance(300);
        EXPECT_EQ(w.hubsOnScreen(), 0);
        EXPECT_NEAR(blockers::dimRect(w.rt())->alpha, 0, 1e-9);
        EXPECT_TRUE(game::state(w.rt()).display.canPressButtons) << "the field's controls are back";
        (void)returns;
    }
}

// ---- the piggy-bank banner ----------------------------------------------------------------------

TEST(MenuHubBanner, AFullJarShowsTheBannerAndOpeningItRebuildsTheHubWithoutIt) {
    MenuWorld w;
    // Exactly at the capacity counts as full; one less does not, as the next banner test shows.
    settings::saveVar(w.rt(), "TipJarValue", tipjarmanager::getMaxHoldingAmount(w.rt()));
    upgradesscreennew::Hub& hub = w.openHub(1e7);
    ASSERT_NE(hub.banner(), nullptr);
    pf::Group* banner = hub.banner()->group();
    EXPECT_EQ(banner->y, w.gl().maxVisibleY - 82);

    // Left while still full: the hub stays as it was.
    w.press(banner);
    ASSERT_NE(w.named("tipjarscreen"), nullptr);
    w.advance(350);
    w.tap(w.named("laterButton"));
    w.advance(300);
    // The same hub is still there and ready, which is why the banner pointer from above may be
    // pressed a second time.
    EXPECT_TRUE(hub.ready());
    EXPECT_EQ(w.hubsOnScreen(), 1);

    // Emptied on the screen: a new hub without the banner comes in from the right.
    w.press(banner);
    w.advance(350);
    w.tap(w.named("openButton"));
    // Opening the jar writes 0 to the save at once. The hub behind is not rebuilt yet, so the
    // count is taken after this and has to rise only when the jar screen is left.
    EXPECT_EQ(w.savedNumber("TipJarValue"), 0);
    const int built = test::menuHubsBuilt(w.rt());
    w.tap(w.named("laterButton"));
    w.advance(300);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), built + 1);
    EXPECT_EQ(w.hubsOnScreen(), 1);
    // The new hub decides about the banner as it is built, and by then the saved jar is empty.
    EXPECT_EQ(w.named("tipjarbanner"), nullptr);
}

TEST(MenuHubBanner, NoBannerBelowTheCapacityNorEverOnKindle) {
    {
        MenuWorld w;
        settings::saveVar(w.rt(), "TipJarValue", tipjarmanager::getMaxHoldingAmount(w.rt()) - 1);
        EXPECT_EQ(w.openHub(0).banner(), nullptr);
    }
    {
        MenuWorld w({.game = {.platform = "kindle"}});
        // The layout test gets a banner from this same amount on its default platform, so the
        // missing one here is down to Kindle and not to a jar that is not full.
        settings::saveVar(w.rt(), "TipJarValue", 1e9);
        EXPECT_EQ(w.openHub(0).banner(), nullptr);
    }
}

// ---- layout --------------------------------------------------------------------------------------

TEST(MenuHubLayout, StepsFollowTheVisibleAreaTheBannerAndOnlinePlay) {
    // The steps come from the visible size. Across, 290 is 320 - 30; down, 340 and 428 are 480 -
    // 140 and 568 - 140. The divisor then sets the spacing: 340 / 3 is about 113.3 without the
    // banner and 340 / 3.8 about 89.5 with it. The banner also lifts the middle row by 36, from
    // 270 to 234.
    struct Case {
        const char* what;
        int windowH;  // at a width of 320
        bool banner, online;
        double colStep, rowStep, centreY, scale;
    } cases[] = {
        {"short", 480, false, false, 290.0 / 3, 340.0 / 3, 270, 1},
        {"short with banner", 480, true, false, 290.0 / 3, 340.0 / 3.8, 234, 1},
        {"short online", 480, false, true, 290.0 / 3, 340.0 / 3, 270, 1},
        {"tall", 568, false, false, 290 / 3.2, 428 / 3.5, 270, 1},
        {"tall with banner, online", 568, true, true, 290 / 3.2, 428 / 4.0, 234, 1.12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorld w({.windowW = 320, .windowH = c.windowH});
        // The expected numbers hold only if one window pixel is one content unit. Stopping here
        // keeps a scaling change from looking like a layout error.
        ASSERT_NEAR(w.gl().maxVisibleY - w.gl().minVisibleY, c.windowH, 1e-6);
        // Online play and the jar are set before the hub is built, since the layout is worked out
        // at that point.
        w.gl().multiplayerEnabled = c.online;
        if (c.banner) settings::saveVar(w.rt(), "TipJarValue", 1e9);
        upgradesscreennew::Hub& hub = w.openHub(0);
        // Three tiles are enough to measure the three by three grid: Profile lies one column and
        // one row before Premium in the middle, and Structures one row after it.
        pf::DisplayObject* first = hub.tile("Profile");
        pf::DisplayObject* centre = hub.tile("Premium");
        pf::DisplayObject* last = hub.tile("Structures");
        EXPECT_NEAR(centre->x, 160, 1e-9);
        EXPECT_NEAR(centre->y, c.centreY, 1e-9);
        EXPECT_NEAR(centre->x - first->x, c.colStep, 1e-9);
        EXPECT_NEAR(centre->y - first->y, c.rowStep, 1e-9);
        EXPECT_NEAR(last->y - centre->y, c.rowStep, 1e-9);
        EXPECT_NEAR(centre->xScale, c.scale, 1e-9);
        EXPECT_EQ(hub.teamLabel()->isVisible, c.online);
        if (c.online) {
            // Here y grows downwards, so the smaller value is the higher label.
            EXPECT_LT(hub.teamLabel()->y, hub.bakeryLabel()->y) << "the team stands above the bakery";
        }
    }
}

// ---- the ticker's word, the start-screen form, what building records -------------------------

TEST(MenuHubTicker, AScreenWordSlidesTheHubAwayAndAnyOtherKeepsIt) {
    MenuWorld w;
    upgradesscreennew::Hub& hub = w.openHub(0);
    ASSERT_NE(hub.ticker(), nullptr);
    EXPECT_TRUE(hub.ticker()->scrolling());
    // The action is called directly with the word, which leaves out the ticker's own tap handling.
    // A word other than screen must leave the hub ready even after 200 ms.
    hub.tickerAction("url");
    w.advance(200);
    EXPECT_TRUE(hub.ready());
    hub.tickerAction("screen");
    EXPECT_FALSE(hub.ready());
    EXPECT_EQ(w.named("tickerStrip"), nullptr) << "the ticker goes with the hub";
    w.advance(60);
    // Out to the right, as with the close button; a tap on a tile sends the hub left instead.
    EXPECT_GT(hub.group()->x, 0);
    w.advance(300);
    EXPECT_EQ(w.hubsOnScreen(), 0);
}

// Given a module name, the hub is built and at once sent away again, so the named screen is there
// as soon as create returns. The loop covers 20 x 16 = 320 ms, the whole of the hub's departure.
TEST(MenuHubStart, AModuleNameOpensThatScreenAndTheHubNeverTakesATouch) {
    MenuWorld w;
    w.setCps(1e7);
    upgradesscreennew::Hub& hub = upgradesscreennew::create(w.rt(), screens::Side::Left, "eventsscreen");
    const pf::ObjectId hubId = hub.group()->id();  // once it has slid away the hub is released
    EXPECT_FALSE(hub.ready());
    EXPECT_EQ(hub.group()->x, 0) << "back at its place, leaving to the right";
    ASSERT_NE(w.named("eventsscreen"), nullptr);
    for (int i = 0; i < 20; ++i) {
        w.advance(16);
        // The order of the two conditions matters: hub may be read only while the engine still
        // finds its id, and the short circuit guards that once the hub has been released.
        EXPECT_TRUE(w.rt().engine().findById(hubId) == nullptr || !hub.ready());
    }
    EXPECT_EQ(w.named("tickerStrip"), nullptr);
    EXPECT_EQ(w.hubsOnScreen(), 0);
    EXPECT_NE(w.named("eventsscreen"), nullptr);

    // A name no table knows leaves the player on the hub.
    upgradesscreennew::Hub& shown = upgradesscreennew::create(w.rt(), screens::Side::Right, "nosuchscreen");
    w.advance(200);
    EXPECT_TRUE(shown.ready());
}

TEST(MenuHubBuild, LogsTheGridAndWritesTheCollectCounts) {
    MenuWorld w;
    // This has to stay a reference: the count must be set on the live record, which the hub writes
    // out when it is built.
    cookieList::CookieRecord& dessert = cookieList::atIndex(w.rt(), 1);
    dessert.collectCount = 42;
    const int logged = w.events("Show_Screen_Main_Grid");
    (void)w.openHub(0);
    EXPECT_EQ(w.events("Show_Screen_Main_Grid"), logged + 1);
    // The save key is the word Collected followed by the record's name, so renaming a record would
    // also change where its count is kept.
    EXPECT_EQ(w.savedNumber("Collected" + dessert.name), 42);
}

// ---- the names above the grid ------------------------------------------------------------------

TEST(MenuHubNames, TheTeamLabelShowsAndOpensItsDialogOnlyWithOnlinePlay) {
    {
        MenuWorld w;
        upgradesscreennew::Hub& hub = w.openHub(0);
        EXPECT_FALSE(hub.teamLabel()->isVisible);
        // The tap goes to a point on the screen and not to the label, because a hidden object
        // takes no touch. This way anything else lying at that spot would get the tap and be
        // noticed.
        const pf::Point at = pf::Driver::centre(*hub.teamLabel());
        w.driver().tap(at.x, at.y);
        w.advance(400);
        EXPECT_EQ(w.named("teamDialog"), nullptr);
        EXPECT_EQ(w.named("changebakeryname"), nullptr) << "nothing under it answers either";
    }
    {
        MenuWorld w({.save = {{"TeamName", "Crumb Club"}}});
        w.gl().multiplayerEnabled = true;
        upgradesscreennew::Hub& hub = w.openHub(0);
        // The brackets are added for display; the save holds the bare name.
        EXPECT_EQ(hub.teamLabel()->text(), "[Crumb Club]");
        const int clicks = w.played("click");
        w.press(hub.teamLabel());
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_NE(w.named("teamDialog"), nullptr);
    }
}

// With nothing saved the label invites the player to enter a name, and a saved name is shown
// exactly as it stands, with nothing added. Either way a tap opens the naming dialog.
TEST(MenuHubNames, TheBakeryLabelReadsTheSavedNameAndOpensTheDialog) {
    {
        MenuWorld w;
        EXPECT_EQ(w.openHub(0).bakeryLabel()->text(), "Tap here to name your bakery");
    }
    MenuWorld w({.save = {{"BakeryName", "Crumbs & Co"}}});
    upgradesscreennew::Hub& hub = w.openHub(0);
    EXPECT_EQ(hub.bakeryLabel()->text(), "Crumbs & Co");
    w.press(hub.bakeryLabel());
    EXPECT_NE(w.named("changebakeryname"), nullptr);
}

TEST(MenuHubNames, TheTestNameFillsThreeNamedStructuresForTheRunAndRebuildsTheHub) {
    struct Case {
        // A configured name replaces the default and does not join it: in the last case the
        // default is typed while another is set, and nothing is granted.
        const char* setting;  // bakeryTestName, or none for the default
        const char* typed;
        bool granted;
    } cases[] = {{nullptr, upgradesscreennew::kDefaultTestName, true},
                 {nullptr, "quiltmarblex", false},
                 {"Oven Party", "Oven Party", true},
                 {"Oven Party", upgradesscreennew::kDefaultTestName, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The setting is made before the game starts, so the name is already in place for whatever
        // reads it on the way up.
        MenuWorld w({.beforeStart = [&c](test::TestGame& g) {
            if (c.setting) g.config().set("bakeryTestName", c.setting);
        }});
        upgradesscreennew::Hub& hub = w.openHub(0);
        const int built = test::menuHubsBuilt(w.rt());
        w.press(hub.bakeryLabel());
        w.advance(350);
        w.ui().type(c.typed);
        w.advance(20);
        w.press(w.named("yes"));
        // The typed name is saved in each case. Being the test name adds the grant but does not
        // stop it from becoming the bakery's name.
        EXPECT_EQ(*w.savedText("BakeryName"), c.typed);
        for (const char* key : {"CookiePress", "Baker", "Dispenser"}) {
            EXPECT_EQ(buildingList::record(w.rt(), key).quantityOwned, c.granted ? 10 : 0) << key;
            // The ten structures exist only in the records in memory. No Owned key may be saved,
            // so a restart from this save would not bring them back.
            EXPECT_FALSE(settings::loadNumber(w.rt(), std::string("Owned") + key).has_value()) << "memory only";
        }
        // Only a grant rebuilds the hub. An ordinary name leaves the number of hubs built as it
        // was.
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), built + (c.granted ? 1 : 0));
        if (c.granted) {
            EXPECT_GT(game::getCookieCps(w.rt()), 0);
        }
        w.advance(400);
        // Whether rebuilt or not, a single hub is left once the slides are over; the replaced one
        // must not stay behind.
        EXPECT_EQ(w.hubsOnScreen(), 1);
    }
}

}  // namespace

// ---- the older hub that nothing opens -------------------------------------------------------------

namespace {

// The income is set first because the locks are settled in createOlder. The 200 ms let the slide
// end, so the hub returned can take a tap.
upgradesscreennew::Hub& openOlder(MenuWorld& w, double cps) {
    w.setCps(cps);
    upgradesscreennew::Hub& hub = upgradesscreennew::createOlder(w.rt());
    w.advance(200);
    return hub;
}

TEST(OlderMenuHub, ItsOwnThresholdsLabelsInTheirCaseAndBadgesOnLockedTiles) {
    MenuWorld w;
    w.rt().globals().showNewBadges = true;
    // 99 is one short of this hub's Events figure of 100, which is also lower than the 500 that
    // Events needs in the newer hub.
    upgradesscreennew::Hub& hub = openOlder(w, 99);
    EXPECT_NE(w.named("upgradesscreennewalt"), nullptr);
    for (const upgradesscreennew::Tile& t : upgradesscreennew::kFriendTiles) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(hub.locked(t.name), 99 < t.cpsNeeded);
        // The tile's flag alone decides here, so a locked tile may carry a badge, which the newer
        // hub never allows.
        EXPECT_EQ(MenuWorld::child(hub.tile(t.name), "newBadge") != nullptr, t.badge) << "locked or not";
        EXPECT_EQ(MenuWorld::child(hub.tile(t.name), "band"), nullptr);
    }
    EXPECT_EQ(labelOf(hub.tile("Upgrades")), "Upgrades");
    EXPECT_EQ(labelOf(hub.tile("Events")), "100 CpS");
    EXPECT_EQ(labelOf(hub.tile("Special")), "400 CpS");
    EXPECT_EQ(static_cast<pf::Text*>(MenuWorld::child(hub.tile("Events"), "label"))->style().fontSize, 18);

    // The Premium icon pulses 0.004 a frame.
    pf::DisplayObject* icon = MenuWorld::child(hub.tile("Premium"), "icon");
    // One frame is compared without its sign, since the pulse may be growing or shrinking at this
    // moment. The step is twice the 0.002 of the newer hub.
    const double before = icon->xScale;
    w.game().engine().advanceFrame();
    EXPECT_NEAR(std::fabs(icon->xScale - before), 0.004, 1e-9);
}

TEST(OlderMenuHub, NamesFriendPointsAndTheTeamLabelWithNoTeam) {
    struct Case {
        // No value means that FCCount was never saved, and the line then reads as if it were 1.
        // The saved 1 gives the same singular text, and 3 checks the plural.
        std::optional<double> friendPoints;
        const char* line;
    } cases[] = {{std::nullopt, "You have 1 Friend Point"}, {3, "You have 3 Friend Points"}, {1, "You have 1 Friend Point"}};
    for (const Case& c : cases) {
        MenuWorld w;
        if (c.friendPoints) settings::saveVar(w.rt(), "FCCount", *c.friendPoints);
        settings::saveVar(w.rt(), "BakeryName", "Crumbs");
        upgradesscreennew::Hub& hub = openOlder(w, 0);
        EXPECT_EQ(hub.friendPointsLabel()->text(), c.line);
        // The older hub adds 's Bakery to the saved name, where the newer one shows the name
        // alone.
        EXPECT_EQ(hub.bakeryLabel()->text(), "Crumbs's Bakery");
        EXPECT_TRUE(hub.teamLabel()->isVisible) << "online play off, yet shown";
        EXPECT_EQ(hub.teamLabel()->text(), "[Tap here to change team name]");
    }
}

TEST(OlderMenuHub, EntersAndLeavesOnTheLeftAndItsCloseFadesTheFieldBackIn) {
    MenuWorld w;
    w.setCps(1e7);
    // Built directly, so the entrance can be read at 40 ms while the hub is still to the left of
    // its place.
    upgradesscreennew::Hub& hub = upgradesscreennew::createOlder(w.rt());
    w.advance(40);
    EXPECT_LT(hub.group()->x, 0) << "in from the left";
    w.advance(300);
    ASSERT_TRUE(hub.ready());
    // Both field layers are hidden by hand so that their alpha of 1 at the end can only come from
    // the fade that this close starts.
    for (pf::Group* layer : {game::getCookiesGroup(w.rt()), game::getFallingGroup(w.rt())}) layer->alpha = 0;
    // This close fades the field in by itself: the return to the field, which would clear the dim, is not made.
    pf::Shape* dim = blockers::dimRect(w.rt());
    // A value of 0.3 is neither the 0.45 nor the 0 that the newer hub's close leaves, so finding
    // it unchanged shows that the dim layer was not touched.
    dim->alpha = 0.3;
    EXPECT_TRUE(w.driver().key("back"));
    w.advance(60);
    EXPECT_LT(hub.group()->x, 0) << "out to the left";
    w.advance(400);
    EXPECT_EQ(w.named("upgradesscreennewalt"), nullptr);
    EXPECT_EQ(game::getCookiesGroup(w.rt())->alpha, 1);
    EXPECT_EQ(game::getFallingGroup(w.rt())->alpha, 1);
    EXPECT_EQ(dim->alpha, 0.3);

    // A tile leaves to the left too, for the tile's screen.
    upgradesscreennew::Hub& again = openOlder(w, 1e7);
    // Settings is a tile of its own in this hub; in the newer one it is reached through the list
    // behind Profile.
    w.press(again.tile("Settings"));
    w.advance(60);
    EXPECT_LT(again.group()->x, 0);
    EXPECT_NE(w.named("settingsscreen"), nullptr);
}

}  // namespace
