// The older Boosts screen, which nothing in the game opens, played as a player would: Boost
// Fusion locked and open, the free random boost that waits for the video's end, buying and
// using boost cookies, leaving; and the scene's free boost for old shop panes.
#include <gtest/gtest.h>

#include "boostworld.h"
#include "app/screentable.h"
#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "core/admanager.h"
#include "core/blockers.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/shake.h"
#include "platform/display.h"
#include "platform/standins/rewarded_video.h"
#include "scene/boostscreenold.h"
#include "scene/game.h"

namespace {

using namespace dd;
using boostscreenold::OlderBoostScreen;
using boosttest::BoostWorld;
using boosttest::WorldOptions;

// Plays the older Boosts screen in a simulated game, with taps, alert answers and simulated time,
// then checks stock, balance, sounds, logged events and texts. Most tests go through this fixture,
// which sets the income, leaves the field, creates the screen and records in used each boost kind
// handed to the opener. Closing takes time, so tests advance the clock before asking gone(), and
// must not touch group or screen afterwards. The last tests go round the fixture: they open the
// screen through the screen table, call the scene's free boost directly, or take a picture.
struct Older {
    explicit Older(WorldOptions o = {}, double cps = 0) : w(std::move(o)) {
        // Income is written straight into the state, so a test can stand just on either side of a
        // threshold without owning anything that earns it.
        game::state(w.rt()).income.cookieCps = cps;
        // As a caller that had left the field for it.
        game::leaveFromGameplayScreen(w.rt());
        // The callback holds this, so an Older must stay where it was built: a copy or a move
        // would leave the screen reporting to the old object.
        screen = &boostscreenold::create(w.rt(), [this](const std::string& kind) { used.push_back(kind); });
        group = screen->screen().group();
        // Taken while the group is alive, so that gone() can ask the engine by id without
        // following a pointer that may dangle.
        groupId = group->id();
        w.advance(200);
    }
    double stock(const std::string& kind) { return boostmanager::getBoostAvailable(w.rt(), kind); }
    // Sums every kind in the boost order, so a grant of an unexpected kind shows up too, not just
    // one of the first three.
    double allStock() {
        double n = 0;
        for (std::string_view k : boostList::kBoostOrder) n += stock(std::string(k));
        return n;
    }
    BoostWorld w;
    OlderBoostScreen* screen = nullptr;
    pf::Group* group = nullptr;
    pf::ObjectId groupId{};
    // Closed, removed and released: the group pointer is dangling from here on.
    bool gone() { return w.engine().findById(groupId) == nullptr; }
    std::vector<std::string> used;
};

// The weekend factor multiplies the boost and the day's factor its length: Bronze goes from 2x to
// 4x at a weekend factor of 2, and Silver's 10 seconds become 15 at a duration factor of 1.5.
TEST(OlderBoosts, EachBoostRowNamesItsFactorAndLengthAsTheWeekendAndTheDayStand) {
    BoostWorld w;
    Globals& g = w.rt().globals();
    struct Case {
        const char* kind;
        double weekend, duration;
        const char* title;
    } cases[] = {
        {"BronzeCookie", 1, 1, "Bronze: 2x boost for 10 sec."},
        {"CrystalCookie", 1, 1, "Crystal: 140x boost for 10 sec."},
        {"BronzeCookie", 2, 1, "Bronze: 4x boost for 10 sec."},
        {"SilverCookie", 1.5, 1.5, "Silver: 7.5x boost for 15 sec."},
    };
    // One world serves all the cases, so the title has to be worked out from the globals at each
    // call and not kept from an earlier one.
    for (const Case& c : cases) {
        g.weekendPromoBoost = c.weekend;
        g.eventCookieBoostDuration = c.duration;
        EXPECT_EQ(boostscreenold::boostTitle(w.rt(), c.kind), c.title);
    }
}

TEST(OlderBoosts, BoostFusionOpensFrom5e24CpSAndItsBackComesHereAgain) {
    {
        // Just below the threshold; the second half uses exactly 5e24, which already counts as
        // open. The block ends this world before the next one is built.
        Older o({}, 4.99e24);
        EXPECT_TRUE(o.screen->fusionLocked());
        const std::string needed = helper::formatNumber(5e24, "Long");
        EXPECT_TRUE(o.w.shows("Reach " + needed + " CpS"));
        o.w.tap(o.screen->viewButton());
        EXPECT_EQ(o.w.lastAlert(),
                  "Still Locked / Your Cookies per Second (CpS) needs to be at least " + needed + " to unlock this.");
        EXPECT_EQ(o.w.played("notenough"), 1);
        EXPECT_TRUE(shake::isRunning(o.w.rt()));
        EXPECT_EQ(o.w.driver().firstByName("fusionscreen"), nullptr);
    }
    Older o({}, 5e24);
    EXPECT_FALSE(o.screen->fusionLocked());
    EXPECT_TRUE(o.w.shows("Transform boosts into cupcakes!"));
    o.w.tap(o.screen->viewButton());
    // This name is what the fusion screen's back button goes by, so it must be set before this
    // screen has gone.
    EXPECT_EQ(o.w.rt().globals().goingToFusionFrom, "boostscreenold");
    ASSERT_NE(o.w.lastEvent("Show_Screen"), nullptr);
    EXPECT_EQ(o.w.lastEvent("Show_Screen")->params["name"], "Fusion_From_Boosts");
    o.w.advance(300);
    EXPECT_TRUE(o.gone());
    pf::DisplayObject* fusion = o.w.driver().firstByName("fusionscreen");
    ASSERT_NE(fusion, nullptr);
    const pf::ObjectId fusionId = fusion->id();
    EXPECT_TRUE(o.w.shows("Pick 6 boosts to fuse together"));

    // Its back opens, through the screen table, the screen that sent the player.
    o.w.tap(o.w.driver().firstByName("backButton"));
    o.w.advance(300);
    EXPECT_EQ(o.w.engine().findById(fusionId), nullptr);
    // This is a newly created screen found by name. The fixture's own screen and group pointers
    // still refer to the one that was removed.
    EXPECT_NE(o.w.driver().firstByName("boostscreenold"), nullptr);
}

TEST(OlderBoosts, TheFreeBoostWaitsForTheVideosEndAndOnlyARewardGrants) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> config;
        // Counted from the "yes", including the 300 ms that answering it takes.
        double endsByMs;  // after the "yes"
        bool grants;
    } cases[] = {
        {"a watched video", {}, 1000 + 3100, true},
        {"a video failing on both networks", {{"video.result", "fail"}}, 1000 + 300, false},
        {"a video closed early, heard of only at the time-out", {{"video.result", "close"}},
         1000 + admanager::kVideoEndTimeoutMs + 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Older o({.platform = "ios", .config = c.config});
        Globals& g = o.w.rt().globals();
        o.w.tap(o.screen->freeBoostButton());
        EXPECT_EQ(o.w.played("click"), 1);
        o.w.answer("Yes");  // and 300 ms more
        EXPECT_TRUE(g.showingSpotreelPopup);
        // The screen stops acting for the whole wait, and both flags must be restored on every
        // outcome, or the player would be left with a screen that answers nothing.
        EXPECT_FALSE(o.screen->acting());
        ASSERT_NE(o.w.lastEvent("Watch_Video_Boost"), nullptr);
        // Together with the 300 ms of the answer this makes 900 ms, just short of the 1000 ms
        // delay. The next 200 ms reach 1100, by when the video must have been requested.
        o.w.advance(600);
        EXPECT_TRUE(o.w.game().services().video->shows().empty());  // not before 1000 ms
        o.w.advance(200);
        EXPECT_FALSE(o.w.game().services().video->shows().empty());
        // While it waits, nothing of the screen answers, not even its close.
        o.w.tap(o.screen->closeButton());
        EXPECT_FALSE(o.group->removed());
        // 1100 ms have passed already, so this lands exactly on endsByMs: a watched video advances
        // 3000 more to 4100, and a failing one 200 more to 1300.
        o.w.advance(c.endsByMs - 1100);
        EXPECT_FALSE(g.showingSpotreelPopup);
        EXPECT_TRUE(o.screen->acting());
        EXPECT_EQ(o.allStock(), c.grants ? 1 : 0);
        if (c.grants) {
            // One of the first three, with its popup.
            EXPECT_EQ(o.stock("BronzeCookie") + o.stock("SilverCookie") + o.stock("GoldCookie"), 1);
            EXPECT_EQ(o.w.played("buy"), 1);
            o.w.advance(320);
            EXPECT_TRUE(o.w.shows("Awww Yeah!"));
            for (std::string_view k : {"BronzeCookie", "SilverCookie", "GoldCookie"}) {
                // The kind is random, so the popup's text is checked against whichever stock went
                // up. The sum above is 1, so exactly one of the three matches.
                if (o.stock(std::string(k)) == 1) {
                    EXPECT_TRUE(o.w.shows("You got a FREE " + boostList::find(o.w.rt(), k)->displayName + "!"));
                }
            }
        } else {
            EXPECT_EQ(o.w.played("buy"), 0);
            EXPECT_FALSE(o.w.shows("Awww Yeah!"));
        }
    }
}

// The refusal comes straight after the "yes": no waiting state is entered, so the screen still
// acts and its info button can be tapped once the alert is closed.
TEST(OlderBoosts, TheFreeBoostWithNoVideoReadySaysSoAndWaitsForNothing) {
    Older o({.platform = "ios", .config = {{"video.ready", "0"}}});
    o.w.tap(o.screen->freeBoostButton());
    o.w.answer("Yes");
    EXPECT_EQ(o.w.lastAlert(), "No Videos / There are currently no videos to watch. Try coming back later today!");
    EXPECT_TRUE(o.screen->acting());
    EXPECT_FALSE(o.w.rt().globals().showingSpotreelPopup);
    o.w.answer("Close");
    o.w.tap(o.screen->infoButton());
    EXPECT_EQ(o.w.lastAlert(), "Free Random Boost! / Watch a short video and get a random Boost!");
}

TEST(OlderBoosts, BuyTakesThePriceAndAddsOneOrGivesTheShortageAnswer) {
    // The price is 20, and having exactly that much is enough: 20 buys and leaves 0, while 19 buys
    // nothing and stays 19.
    for (double balance : {20.0, 19.0}) {
        SCOPED_TRACE(balance);
        Older o({.save = {{"PlayerCurrencyHard", balance}}});
        // The same row is read again after the purchase, so a redraw has to update the rows in
        // place; rebuilding them would leave this pointer dangling.
        const OlderBoostScreen::BoostRow* row = o.screen->boostRow("BronzeCookie");
        ASSERT_NE(row, nullptr);
        const bool buys = balance >= 20;
        // The background file tells whether the row can be paid for. Buying with 20 leaves
        // nothing, so the row just bought from changes to the grey one as well.
        EXPECT_EQ(row->background->file(), buys ? "Upgrade_itemtab1.png" : "Upgrade_itemtab3.png");
        o.w.tap(row->buy);
        EXPECT_EQ(o.stock("BronzeCookie"), buys ? 1 : 0);
        EXPECT_EQ(o.w.rainbow(), buys ? 0 : balance);
        EXPECT_EQ(o.w.played("buy"), buys ? 1 : 0);
        EXPECT_EQ(o.w.played("notenough"), buys ? 0 : 1);
        EXPECT_EQ(o.w.shortageFloats(), buys ? 0 : 1);
        EXPECT_EQ(o.w.hudRainbow(), buys ? "0" : "19");
        if (buys) {
            ASSERT_NE(o.w.lastEvent("Buy_Boost"), nullptr);
            EXPECT_EQ(o.w.lastEvent("Buy_Boost")->params["name"], "BronzeCookie");
            // Every row is redrawn: the count, and the grey of a row it cannot pay for now.
            EXPECT_EQ(row->count->text(), "1");
            EXPECT_EQ(row->background->file(), "Upgrade_itemtab3.png");
            EXPECT_EQ(o.w.lastEvent("Show_Screen")->params["name"], "Boost");
        } else {
            EXPECT_TRUE(shake::isRunning(o.w.rt()));
        }
    }
}

TEST(OlderBoosts, UseSpendsOneHandsTheKindToTheOpenerAndGivesTheFieldBack) {
    {
        Older o({.save = {{"BoostSilverCookie", 2}}});
        // The fixture left the field, so its buttons are off here. Using a boost must turn them on
        // again at the tap itself, before the 300 ms in which the screen goes away.
        EXPECT_FALSE(game::state(o.w.rt()).display.canPressButtons);
        o.w.tap(o.screen->boostRow("SilverCookie")->use);
        EXPECT_EQ(o.stock("SilverCookie"), 1);
        EXPECT_EQ(o.used, std::vector<std::string>{"SilverCookie"});
        EXPECT_EQ(o.w.played("buy"), 1);
        EXPECT_TRUE(game::state(o.w.rt()).display.canPressButtons);
        o.w.advance(300);
        EXPECT_TRUE(o.gone());
        EXPECT_EQ(blockers::dimRect(o.w.rt())->alpha, 0);
    }
    // With nothing in stock the opener is told nothing and the screen stays open, so its group can
    // still be read below.
    Older o;
    o.w.tap(o.screen->boostRow("BronzeCookie")->use);
    EXPECT_TRUE(o.used.empty());
    EXPECT_TRUE(o.w.shows("Buy some boosts!"));
    EXPECT_EQ(o.w.played("notenough"), 1);
    EXPECT_FALSE(o.group->removed());
}

TEST(OlderBoosts, CloseActsOnTouchDownAndTheBackKeyPressesIt) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "close button");
        Older o;
        if (key) {
            o.w.driver().key("back");
        } else {
            const pf::Point c = pf::Driver::centre(*o.screen->closeButton());
            // Only the touch down is sent, with no release, so the click and the return of the
            // field's buttons must come from the press alone.
            o.w.driver().press(c.x, c.y);
        }
        EXPECT_EQ(o.w.played("click"), 1);
        EXPECT_TRUE(game::state(o.w.rt()).display.canPressButtons);
        EXPECT_TRUE(o.used.empty());
        // The screen is still on its way out at this point, so a second back must not close it
        // twice or click again.
        o.w.driver().key("back");  // leaving: nothing more
        EXPECT_EQ(o.w.played("click"), 1);
        o.w.advance(300);
        EXPECT_TRUE(o.gone());
    }
}

TEST(OlderBoosts, TheScreenTablesOpenerRecordsEachBoostUsed) {
    BoostWorld w({.save = {{"BoostGoldCookie", 1}}});
    // The test passes no callback here. The opener in the screen table supplies its own, and the
    // use is observed through the seam call it records.
    ASSERT_TRUE(screentable::open(w.rt(), "boostscreenold"));
    w.advance(200);
    pf::DisplayObject* row = w.driver().firstByName("GoldCookieRow");
    ASSERT_NE(row, nullptr);
    w.driver().swipe(160, 400, 160, 200, 300);  // the Gold row is below the fold
    // Lets the list come to rest after the swipe, so that the tap lands where the button finally
    // is.
    w.advance(800);
    const auto uses = w.driver().findByName("useButton");
    pf::DisplayObject* use = nullptr;
    // The use buttons share one name, so the right one is picked by its parent being the Gold row.
    for (pf::DisplayObject* u : uses)
        if (u->parent() == row) use = u;
    ASSERT_NE(use, nullptr);
    w.tap(use);
    EXPECT_EQ(w.seamCalls("boostscreenold.used:GoldCookie"), 1);
}

TEST(OlderBoosts, TheScenesFreeBoostForOldShopPanesCallsBackAfterEveryEnd) {
    struct Case {
        const char* what;
        std::string platform;
        std::map<std::string, std::string> config;
        double stock;
        const char* alert;
    } cases[] = {
        {"a watched video", "ios", {}, 1, ""},
        {"a failing video", "ios", {{"video.result", "fail"}}, 0, ""},
        {"no video ready", "ios", {{"video.ready", "0"}}, 0,
         "No Videos / There are currently no videos to watch. Try coming back later today!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoostWorld w({.platform = c.platform, .config = c.config});
        int called = 0;
        // Starts at a value no stock can have, so a callback that never ran cannot pass for one
        // that found 0.
        double stockWhenCalled = -1;
        // The stock is read inside the callback, which proves that the boost is granted before the
        // caller hears of the end; an old shop pane can then redraw its counts from it.
        game::doPressSpotreelButton(w.rt(), [&] {
            ++called;
            stockWhenCalled = boostmanager::getBoostAvailable(w.rt(), "BronzeCookie") +
                              boostmanager::getBoostAvailable(w.rt(), "SilverCookie") +
                              boostmanager::getBoostAvailable(w.rt(), "GoldCookie");
        });
        // Nothing has to be answered on this path. Six seconds outlast the watched video, which on
        // the screen above is over 4100 ms after the "yes".
        w.advance(6000);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(stockWhenCalled, c.stock);
        EXPECT_FALSE(w.rt().globals().showingSpotreelPopup);
        EXPECT_EQ(w.lastAlert(), c.alert);
    }
}

// ---- the picture, looked at: as opened and scrolled are the screen table's -------------------------

TEST(OlderBoosts, APictureWithBoostsToUse) {
    // Set while the picture's screen is opened and read in the check, so it is valid only as long
    // as that screen stays open.
    const boostscreenold::OlderBoostScreen* shown = nullptr;
    boosttest::takeShot({.file = "boostscreenold_stocked.png",
                         .save = {{"PlayerCurrencyHard", 100}, {"BoostBronzeCookie", 3}, {"BoostSilverCookie", 12}},
                         .open = [&](Runtime& rt) { shown = &boostscreenold::create(rt); },
                         .check = [&](app::App&) {
                             ASSERT_NE(shown, nullptr);
                             // Each boost's row counts what the save holds.
                             for (const auto& [kind, count] : {std::pair{"BronzeCookie", "3"}, {"SilverCookie", "12"},
                                                               {"GoldCookie", "0"}}) {
                                 // Save keys put "Boost" before the kind, so BoostSilverCookie
                                 // fills the SilverCookie row. Gold is not in the save, and its
                                 // row must show 0.
                                 const auto* row = shown->boostRow(kind);
                                 ASSERT_NE(row, nullptr) << kind;
                                 EXPECT_EQ(row->count->text(), count) << kind;
                             }
                         }});
}

}  // namespace
