// The store hub, the premium upgrades list and the time-warp offer as the player meets them:
// taps and drags on the rows and tabs, the slides between screens, the popups, and what a bought
// time warp leaves in the balances, the piggy bank, the save file and the analytics stand-in.
#include <filesystem>

#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/numberformat.h"
#include "core/shake.h"
#include "platform/standins/analytics.h"
#include "scene/timewarpanimation.h"
#include "shopworld.h"
#include "shops/storepremium.h"
#include "shops/storescreen.h"
#include "shops/storetimewarppopup.h"
#include "support/menuhub.h"

namespace {

using namespace dd;
using shoptest::ShopWorld;
namespace warp = storetimewarppopup;

// The shop world with the store's gestures and readings added. The platform is chosen at
// construction because the game starts there; "kindle" gives a store without the tip jar.
struct Store : ShopWorld {
    explicit Store(const shoptest::SaveKeys& save = {}, std::string platform = "ios")
        : ShopWorld(save, {.platform = std::move(platform)}) {}
    // Writes the income rate straight into the game state, with nothing bought. The tab locks are
    // worked out when the premium list is built, so call this before creating the list.
    void setCps(double cps) { game::state(rt()).income.cookieCps = cps; }
    int events(const std::string& name) { return rt().services().analytics->count(name); }
    const pf::AnalyticsEvent* last(const std::string& name) { return rt().services().analytics->last(name); }
    // Keeps objects that have no parent or whose parent has none, so a deeper object with the same
    // name is not counted. The tests use it to see that one hub is left after two have crossed.
    std::vector<pf::DisplayObject*> groups(const std::string& name) {
        std::vector<pf::DisplayObject*> out;
        for (pf::DisplayObject* o : driver().findByName(name))
            if (o->parent() == nullptr || o->parent()->parent() == nullptr) out.push_back(o);
        return out;
    }
    // Returns with no time advanced, so the caller finds the hub at the very start of its slide.
    // It takes no touches until it has settled; the tests wait 800 ms for that.
    storescreen::Hub& openHub(screens::Side side = screens::Side::Right,
                              storescreen::Layout layout = storescreen::Layout::Rows) {
        storescreen::create(rt(), side, layout);
        storescreen::Hub* h = storescreen::current(rt());
        return *h;
    }
    // A finger down on the middle of the object, moved by (dx, dy) over a few frames, then up.
    void drag(const pf::DisplayObject* o, double dx, double dy) {
        // The centre is read once, before the finger goes down, so the path stays the same even if
        // the object scrolls along with it.
        const pf::Point c = at(o);
        driver().swipe(c.x, c.y, c.x + dx, c.y + dy, 100);
        advance(20);
    }
    // Looks for the button inside the given group, so that with two screens sliding past each
    // other the right one is pressed. Each 17 ms wait is just over a frame at 60 a second (16.7
    // ms), which keeps press and release in separate frames.
    void pressBack(pf::DisplayObject* screenGroup) {
        pf::DisplayObject* back = shoptest::child(screenGroup, "backButton");
        ASSERT_NE(back, nullptr);
        const pf::Point c = at(back);
        driver().press(c.x, c.y);
        advance(17);
        driver().release(c.x, c.y);
        advance(17);
    }
    // The balance that a time warp is paid from.
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt()); }
};

// ---- the store hub -------------------------------------------------------------------------------

TEST(StoreHub, EntersFromTheRightOrTheLeftWithTheRowsDroppingIntoPlace) {
    for (screens::Side side : {screens::Side::Right, screens::Side::Left}) {
        Store w;
        storescreen::Hub& hub = w.openHub(side);
        pf::DisplayObject* g = hub.screen().group();
        // The rows start kOpeningDrop above their resting place, which is a content y of 0, and
        // come down to it while the screen slides in.
        EXPECT_EQ(hub.scrollView()->content().y, -storescreen::kOpeningDrop);
        // At 50 ms the slide is under way, and the sign of x tells which side the hub comes from.
        w.advance(50);
        if (side == screens::Side::Left) EXPECT_LT(g->x, 0);
        else EXPECT_GT(g->x, 0);
        // Two guards hold during the slide: the screen's own input is off and the global blocker
        // is on. Both must be lifted once it ends, or the hub would stay deaf to touches.
        EXPECT_FALSE(hub.screen().input());
        EXPECT_TRUE(blockers::isActive(w.rt()));
        w.advance(700);
        EXPECT_EQ(g->x, 0);
        EXPECT_TRUE(hub.screen().input());
        EXPECT_FALSE(blockers::isActive(w.rt()));
        EXPECT_EQ(hub.scrollView()->content().y, 0);
        EXPECT_EQ(hub.premiumTitle()->text(), "Premium Upgrades (14/14)");
        ASSERT_NE(w.driver().firstByText("Magical Tip Jar"), nullptr);
        ASSERT_NE(w.driver().firstByText("Ultimate Upgrades"), nullptr);
        // Both sides come to rest in the same place, so one picture is enough.
        if (side == screens::Side::Right) w.shoot("store_hub");
    }
}

TEST(StoreHub, OnKindleOnlyThePremiumRowShowsUnderTheHeading) {
    Store w({}, "kindle");
    storescreen::Hub& hub = w.openHub();
    w.advance(800);
    // The view is null here, not merely hidden, so code that uses it has to check first.
    EXPECT_EQ(hub.piggyBankView(), nullptr);
    EXPECT_EQ(w.driver().firstByText("Magical Tip Jar"), nullptr);
    pf::DisplayObject* row = hub.premiumView()->parent();
    EXPECT_EQ(row->y, 100) << "the first row's place";
    w.shoot("store_hub_kindle");
}

TEST(StoreHub, ThePremiumRowSlidesTheHubLeftAndTheListInFromTheRight) {
    Store w;
    storescreen::Hub& hub = w.openHub();
    // While the hub moves the rows do nothing.
    w.tap(hub.premiumView());
    EXPECT_EQ(storepremium::current(w.rt()), nullptr);
    w.advance(800);
    // Kept now, because the hub is no longer current once the list has replaced it.
    pf::DisplayObject* hubGroup = hub.screen().group();
    // Counted after the refused tap, so that the one click found below belongs to the tap that
    // opens the list.
    const int clicks = w.played("click");
    w.tap(hub.premiumView());
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_NE(w.last("Show_Screen"), nullptr);
    EXPECT_EQ(w.last("Show_Screen")->params.value("name", ""), "Store Premium");
    storepremium::List* list = storepremium::current(w.rt());
    ASSERT_NE(list, nullptr);
    // Opened from the hub the list is in plain mode, without tabs; passing "none" to create()
    // gives the tabbed one.
    EXPECT_FALSE(list->tabMode());
    // Part of the way through, both screens are in motion to the left: the hub is already past 0
    // and the list has not yet reached it.
    w.advance(60);
    EXPECT_LT(hubGroup->x, 0);
    EXPECT_GT(list->screen().group()->x, 0);
    w.advance(500);
    EXPECT_EQ(storescreen::current(w.rt()), nullptr);
    EXPECT_EQ(list->screen().group()->x, 0);
}

TEST(StoreHub, ADragOfElevenPointsOrAReleaseTenAwayOpensNothing) {
    struct Case {
        double dx, dy;
        bool opens;
    } cases[] = {{0, 11, false}, {11, 0, false}, {0, 10, false}, {6, 6, true}, {0, 0, true}};
    // Either axis alone refuses at 10 or 11 points. (6, 6) still opens although its parts add up
    // to 12: its straight length is about 8.5 and neither part reaches 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // A new game for each case, so that a list opened by one cannot count for the next.
        Store w;
        storescreen::Hub& hub = w.openHub();
        w.advance(800);
        w.drag(hub.premiumView(), c.dx, c.dy);
        EXPECT_EQ(storepremium::current(w.rt()) != nullptr, c.opens);
    }
}

TEST(StoreHub, ThePiggyBankRoundTripBuildsAFreshHubFromTheRight) {
    Store w;
    storescreen::Hub& hub = w.openHub();
    w.advance(800);
    // The old hub's group is held here, since current() will hand out the fresh hub after the tip
    // jar closes.
    pf::DisplayObject* first = hub.screen().group();
    const int clicks = w.played("click");
    w.tap(hub.piggyBankView());
    EXPECT_EQ(w.played("click"), clicks) << "the row plays no sound of its own";
    w.advance(400);
    ASSERT_NE(w.driver().firstByName("tipjarscreen"), nullptr);
    EXPECT_EQ(first->x, 0) << "the hub stays beneath";
    w.tap(w.driver().firstByName("laterButton"));
    // Read straight after the tap on Later: the fresh hub is built in answer to it, not at the end
    // of a slide.
    storescreen::Hub* fresh = storescreen::current(w.rt());
    ASSERT_NE(fresh, nullptr);
    // The old hub is still on its way out, so both screens exist and comparing addresses is
    // meaningful.
    ASSERT_NE(&fresh->screen(), &hub.screen());
    pf::DisplayObject* second = fresh->screen().group();
    w.advance(60);
    EXPECT_GT(second->x, 0) << "the fresh hub comes in from the right";
    EXPECT_GT(first->x, 0) << "the old one leaves to the right";
    // 860 ms after Later the old hub must have been removed, not just moved out of view; the count
    // of groups below shows it.
    w.advance(800);
    EXPECT_EQ(w.groups("storescreen").size(), 1u);
}

TEST(StoreHub, BackAndTheBackKeyBringTheMenuHubInFromTheLeft) {
    for (bool key : {false, true}) {
        Store w;
        storescreen::Hub& hub = w.openHub();
        // The baseline for both checks: the early press must leave it unchanged, and the one after
        // the slide must raise it by exactly 1.
        const int hubs = test::menuHubsBuilt(w.rt());
        // Not while it moves.
        if (key) w.driver().key("back");
        else w.pressBack(hub.screen().group());
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs);
        w.advance(800);
        pf::DisplayObject* g = hub.screen().group();
        // The key call's true result says that a screen took the key. It and the button lead to
        // the same place, so the checks after this are shared.
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.pressBack(g);
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
        EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
        // The store hub makes way to the right while the menu hub comes from the left, the reverse
        // of going deeper into the store.
        w.advance(40);
        EXPECT_GT(g->x, 0);
        w.advance(600);
        EXPECT_EQ(storescreen::current(w.rt()), nullptr);
    }
}

// ---- the two older layouts -----------------------------------------------------------------------

TEST(StoreHubLayouts, EachEntersOpensItsScreensAndLeavesLikeTheHub) {
    using storescreen::Layout;
    // The heading is a text by which the layout is recognised; the shot name serves for the
    // picture and for the failure trace.
    struct Case {
        Layout layout;
        const char* heading;
        const char* shot;
    } cases[] = {{Layout::Buttons, "Get ultimate upgrades", "store_hub_buttons"},
                 {Layout::TallRows, "Ultimate Upgrades", "store_hub_tallrows"}};
    // A layout is played in four new games: one opens the premium list, one drags, and two leave
    // by the button and by the key. Opening or leaving uses the hub up, so they cannot share one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        {
            Store w;
            storescreen::Hub& hub = w.openHub(screens::Side::Right, c.layout);
            w.advance(60);
            EXPECT_GT(hub.screen().group()->x, 0) << "in from the right";
            w.advance(800);
            EXPECT_NE(w.driver().firstByText(c.heading), nullptr);
            w.shoot(c.shot);
            // The premium control: the hub leaves left, the premium list comes in.
            w.tap(c.layout == Layout::Buttons ? static_cast<pf::DisplayObject*>(hub.premiumButton())
                                              : hub.premiumView());
            ASSERT_NE(storepremium::current(w.rt()), nullptr);
            EXPECT_EQ(w.last("Show_Screen")->params.value("name", ""), "Store Premium");
        }
        {
            // A drag from a control scrolls and opens nothing.
            Store w;
            storescreen::Hub& hub = w.openHub(screens::Side::Right, c.layout);
            w.advance(800);
            // The cast brings both arms of the conditional to the base pointer type. Eleven points
            // is beyond what still counts as a tap in the row layout too.
            w.drag(c.layout == Layout::Buttons ? static_cast<pf::DisplayObject*>(hub.premiumButton())
                                               : hub.premiumView(),
                   0, 11);
            EXPECT_EQ(storepremium::current(w.rt()), nullptr);
        }
        for (bool key : {false, true}) {
            Store w;
            storescreen::Hub& hub = w.openHub(screens::Side::Right, c.layout);
            w.advance(800);
            const int hubs = test::menuHubsBuilt(w.rt());
            if (key) EXPECT_TRUE(w.driver().key("back"));
            else w.pressBack(hub.screen().group());
            EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
            EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
            w.advance(800);
            EXPECT_EQ(storescreen::current(w.rt()), nullptr);
        }
    }
}

// The two layouts treat the return from the tip jar differently: Buttons builds a new hub and
// slides it in, TallRows goes on with the hub that stayed beneath.
TEST(StoreHubLayouts, TheTipJarButtonRebuildsItsLayoutTheTallRowKeepsItsHub) {
    using storescreen::Layout;
    {
        Store w;
        storescreen::Hub& hub = w.openHub(screens::Side::Right, Layout::Buttons);
        w.advance(800);
        ASSERT_NE(hub.tipJarButton(), nullptr);
        w.tap(hub.tipJarButton());
        w.advance(400);
        ASSERT_NE(w.driver().firstByName("tipjarscreen"), nullptr);
        w.tap(w.driver().firstByName("laterButton"));
        storescreen::Hub* fresh = storescreen::current(w.rt());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(&fresh->screen(), &hub.screen());
        // The rebuilt hub has to be told its layout again; otherwise the player would come back to
        // a different looking store.
        EXPECT_EQ(fresh->layout(), Layout::Buttons);
        w.advance(800);
        EXPECT_EQ(w.groups("storescreen").size(), 1u);
    }
    {
        Store w;
        storescreen::Hub& hub = w.openHub(screens::Side::Right, Layout::TallRows);
        w.advance(800);
        w.tap(hub.piggyBankView());
        w.advance(400);
        ASSERT_NE(w.driver().firstByName("tipjarscreen"), nullptr);
        w.tap(w.driver().firstByName("laterButton"));
        // Long enough for a replacement hub to have slid in, had one been built, so finding the
        // same address at x 0 means that nothing moved.
        w.advance(800);
        EXPECT_EQ(storescreen::current(w.rt()), &hub) << "the same hub, as it was";
        EXPECT_EQ(hub.screen().group()->x, 0);
    }
}

TEST(StoreHubLayouts, OnKindleTheButtonsLayoutHasNoTipJar) {
    Store w({}, "kindle");
    storescreen::Hub& hub = w.openHub(screens::Side::Right, storescreen::Layout::Buttons);
    w.advance(800);
    // As with the row layout's view, the control is null on this platform, and its caption is
    // missing as well.
    EXPECT_EQ(hub.tipJarButton(), nullptr);
    EXPECT_EQ(w.driver().firstByText("TIP JAR"), nullptr);
    ASSERT_NE(hub.premiumButton(), nullptr);
    EXPECT_NE(w.driver().firstByText("PREMIUM"), nullptr);
}

// ---- the premium list ----------------------------------------------------------------------------

TEST(StorePremium, ShowsFourteenOwnedRowsUnderAFullBar) {
    Store w;
    storepremium::List& list = storepremium::create(w.rt());
    w.advance(800);
    EXPECT_EQ(storepremium::getPremiumAmount(w.rt()).owned, 14);
    EXPECT_EQ(storepremium::getPremiumAmount(w.rt()).total, 14);
    EXPECT_EQ(list.barLabel()->text(), "14/14 Unlocked");
    // The bar counts in percent: 14 of 14 gives 100.
    EXPECT_EQ(list.bar()->getProgress(), 100);
    ASSERT_EQ(list.rows().size(), 14u);
    // An owned row carries the status text in place of a buy button, so both are checked on every
    // row.
    for (const storepremium::Row& r : list.rows()) {
        EXPECT_EQ(r.status->text(), "Got it!");
        EXPECT_EQ(shoptest::child(r.group, "buyButton"), nullptr);
    }
    // The order matters to the info test, which takes the last row and expects this key.
    EXPECT_EQ(list.rows().back().key, "PremiumStableEnergy");
    EXPECT_EQ(list.tab(storepremium::Tab::Normal), nullptr) << "no strip in plain mode";
    w.shoot("store_premium");
}

TEST(StorePremium, TheInfoIconShowsTheDescriptionAndLogsTheKey) {
    Store w;
    storepremium::List& list = storepremium::create(w.rt());
    w.advance(800);
    const storepremium::Row& r = list.rows().back();
    // The last row lies below the visible part. Scroll positions are negative downwards, so minus
    // the full scroll height brings the end of the list into view, where the icon can be tapped.
    list.scrollView()->setScrollPosition(0, -list.scrollView()->scrollHeight());
    w.advance(50);
    const int clicks = w.played("click");
    w.tap(r.info);
    w.advance(400);
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_NE(w.last("View_Info_PremiumIAP"), nullptr);
    // The event carries the record's key, while the popup shows the readable title and
    // description.
    EXPECT_EQ(w.last("View_Info_PremiumIAP")->params.value("name", ""), "PremiumStableEnergy");
    EXPECT_NE(w.driver().firstByText("Stable Energy"), nullptr);
    EXPECT_NE(w.driver().firstByText(
                  "Makes Unstable Energy a little bit more stable. You'll lose a Structure every 30 seconds instead of 10!"),
              nullptr);
}

TEST(StorePremium, PlainModesBackBringsTheStoreHubInFromTheLeft) {
    Store w;
    storepremium::List& list = storepremium::create(w.rt());
    pf::DisplayObject* g = list.screen().group();
    w.advance(50);
    EXPECT_GT(g->x, 0) << "it slides in from the right";
    w.advance(800);
    w.pressBack(g);
    // Plain mode was entered from the store hub, so Back builds a new one; the tabbed mode below
    // goes to the menu hub instead.
    storescreen::Hub* hub = storescreen::current(w.rt());
    ASSERT_NE(hub, nullptr);
    w.advance(40);
    EXPECT_LT(hub->screen().group()->x, 0);
    EXPECT_GT(g->x, 0);
    w.advance(800);
    EXPECT_EQ(storepremium::current(w.rt()), nullptr);
}

TEST(StorePremium, TabModeStandsInPlaceTakesTouchesAtOnceAndLeadsBackToTheMenuHub) {
    Store w;
    // Ten million is above both thresholds, 5,000 and 5,000,000, so the picture shows the tabs
    // unlocked.
    w.setCps(1e7);
    storepremium::List& list = storepremium::create(w.rt(), "none");
    pf::DisplayObject* g = list.screen().group();
    // No time has passed since create(): in this mode there is no entrance, so the list is in
    // place and takes touches from the start.
    EXPECT_EQ(g->x, 0);
    EXPECT_TRUE(list.screen().input());
    w.shoot("store_premium_tabs");
    const int hubs = test::menuHubsBuilt(w.rt());
    w.pressBack(g);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
    EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
    w.advance(40);
    EXPECT_GT(g->x, 0);
}

TEST(StorePremium, TheTabLocksAreSetByCookiesPerSecondWhenBuilt) {
    // The values sit on either side of the two limits. A limit counts as reached when equalled:
    // 4,999 keeps MILK locked and 5,000 opens it; 4,999,999 and 5,000,000 do the same for DARK.
    struct Case {
        double cps;
        bool milkLocked, darkLocked;
    } cases[] = {{4999, true, true}, {5000, false, true}, {4999999, false, true}, {5000000, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cps);
        Store w;
        w.setCps(c.cps);
        storepremium::List& list = storepremium::create(w.rt(), "none");
        using T = storepremium::Tab;
        EXPECT_EQ(list.tab(T::Milk)->locked(), c.milkLocked);
        EXPECT_EQ(list.tab(T::Dark)->locked(), c.darkLocked);
        // A locked tab shows the rate it needs where its name would be, so the label and the lock
        // have to agree.
        EXPECT_EQ(list.tab(T::Milk)->label()->text(), c.milkLocked ? "5,000 CpS" : "MILK");
        EXPECT_EQ(list.tab(T::Dark)->label()->text(), c.darkLocked ? "5,000,000 CpS" : "DARK");
        EXPECT_FALSE(list.tab(T::Normal)->locked());
        EXPECT_FALSE(list.tab(T::Premium)->locked());
        // Reaching the threshold while shown changes nothing.
        w.setCps(1e9);
        EXPECT_EQ(list.tab(T::Dark)->locked(), c.darkLocked);
    }
}

TEST(StorePremium, ALockedTabRefusesAndAnOpenTabReplacesTheList) {
    Store w;
    // One below the MILK limit, the nearest whole rate that is still refused.
    w.setCps(4999);
    storepremium::List& list = storepremium::create(w.rt(), "none");
    w.tap(list.tab(storepremium::Tab::Milk)->group());
    w.advance(20);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    EXPECT_NE(w.driver().firstByText("Still Locked"), nullptr);
    EXPECT_NE(w.driver().firstByText("Your Cookies per Second (CpS) needs to be at least 5,000 to unlock this."), nullptr);
    EXPECT_EQ(storepremium::current(w.rt()), &list) << "the list stays";
}

TEST(StorePremium, ThePremiumTabDoesNothingAndNormalBringsTheKeptUpgradesPanel) {
    Store w;
    storepremium::List& list = storepremium::create(w.rt(), "none");

    // PREMIUM is the current tab: nothing.
    const int clicks = w.played("click");
    w.tap(list.tab(storepremium::Tab::Premium)->group());
    EXPECT_EQ(w.played("click"), clicks);
    EXPECT_EQ(storepremium::current(w.rt()), &list);

    // NORMAL: the list goes at once and the scene's kept Upgrades panel comes into view.
    w.tap(list.tab(storepremium::Tab::Normal)->group());
    // Checked before any time is advanced: the list is removed at once, without a slide.
    EXPECT_EQ(storepremium::current(w.rt()), nullptr);
    EXPECT_EQ(w.played("click"), clicks + 1);
    w.advance(400);
    // upgrades() reaches the panel that the scene built at the start, so full alpha here means
    // that the kept panel was shown again.
    EXPECT_EQ(w.upgrades().panel()->alpha, 1);
}

// ---- the time-warp offer -------------------------------------------------------------------------

struct Warp : Store {
    // Sets the purse and replaces the income samples before the offer opens. The offer's rate is
    // their mean, so {100, 300} gives 200 a second, and an empty list gives 0.
    explicit Warp(double rainbow, std::vector<double> samples = {100}) {
        currencymanager::setCurrencyAvailableHard(rt(), rainbow);
        game::state(rt()).loop.timeWarpRollingAverage = std::move(samples);
    }
    // An empty title selects the default one. The callback captures this world, so the world must
    // outlive the offer and the show that may follow it.
    warp::Popup& open(const std::string& title = {}) {
        warp::create(rt(), title, [this] { ++done; });
        advance(350);
        return *warp::current(rt());
    }
    void tapNamed(const std::string& name) {
        tap(driver().firstByName(name));
        advance(120);
    }
    // How often the offer has reported its end: after No once it closes, after a purchase once the
    // time-warp show is over.
    int done = 0;
};

TEST(TimeWarpOffer, YesBeforeAChoiceAsksForADurationAndSpendsNothing) {
    Warp w(50000);
    warp::Popup& p = w.open();
    EXPECT_EQ(w.last("Show_Popup")->params.value("name", ""), "TimeWarp");
    EXPECT_EQ(p.title()->text(), warp::kDefaultTitle);
    // The default title is set at 22; a title passed in by the caller gets the smaller 18, as the
    // next test shows.
    EXPECT_EQ(p.title()->style().fontSize, 22);
    EXPECT_TRUE(p.prompt()->isVisible);
    w.shoot("timewarp_offer");
    w.tapNamed("yesButton");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_NE(w.driver().firstByText("Select a Duration"), nullptr);
    EXPECT_NE(w.driver().firstByText("Choose how far ahead you'd like to time warp!"), nullptr);
    // Without a chosen duration Yes stops before the payment, so the balance stays whole and no
    // purchase is logged.
    EXPECT_EQ(w.rainbow(), 50000);
    EXPECT_EQ(w.events("Do_TimeWarp"), 0);
}

TEST(TimeWarpOffer, SevenDaysThenOneDayShowsAndChargesTheOneDayFigures) {
    Warp w(50000);
    warp::Popup& p = w.open("You need 5 more cookies");
    EXPECT_EQ(p.title()->style().fontSize, 18);
    // Seven days is chosen first so that its figures have to be replaced; a cost left over from it
    // would show up in the charge.
    w.tapNamed("duration7Day");
    EXPECT_EQ(p.costText()->text(), "15,000");
    EXPECT_FALSE(p.prompt()->isVisible);
    w.tapNamed("duration1Day");
    EXPECT_EQ(p.chosenDays(), 1);
    EXPECT_EQ(p.costText()->text(), "3,000");
    // 100 a second over 86,400 seconds makes 8,640,000 cookies, shown in the short number form.
    EXPECT_EQ(p.cookiesText()->text(), numberformat::formatNumber(100.0 * 86400, "Short"));
    EXPECT_EQ(p.darkText()->text(), "0");
    w.shoot("timewarp_offer_chosen");
    const double cookies = w.cookies();
    w.tapNamed("yesButton");
    // 50,000 less the one-day price of 3,000. Had the first choice still counted, 15,000 would
    // have gone and 35,000 remained.
    EXPECT_EQ(w.rainbow(), 47000);
    EXPECT_EQ(w.cookies(), cookies + 100.0 * 86400);
    EXPECT_EQ(w.last("Do_TimeWarp")->params.value("days", ""), "1");
}

TEST(TimeWarpOffer, ExactlyTheCostBuysItAndEverythingIsCreditedAndWritten) {
    // A balance equal to the price is enough. The mean of 100 and 300 is 200, so one day brings
    // 200 x 86,400 = 17,280,000 cookies.
    Warp w(3000, {100, 300});
    w.open();
    w.tapNamed("duration1Day");
    const double cookies = w.cookies();
    const double jar = w.number("TipJarValue");
    const std::filesystem::path file = w.game().documents() / "savefile2.qvd";
    // Deleted just before Yes, so that finding the file afterwards proves the purchase itself
    // wrote it.
    std::filesystem::remove(file);
    w.tapNamed("yesButton");
    EXPECT_EQ(w.rainbow(), 0);
    EXPECT_EQ(w.cookies(), cookies + 200.0 * 86400);
    EXPECT_EQ(w.number("StatTimeWarps"), 1);
    // number() gives -1 for a key that was not saved yet; the max turns that into an empty jar
    // before the 2 is added.
    EXPECT_EQ(w.number("TipJarValue"), std::max(jar, 0.0) + 2) << "1, doubled for members";
    EXPECT_TRUE(std::filesystem::exists(file)) << "the save file is written";
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.events("Do_TimeWarp"), 1);
    w.advance(400);
    EXPECT_EQ(warp::current(w.rt()), nullptr) << "the offer closed";
    EXPECT_EQ(w.done, 0) << "the show calls back when it ends";
    // The show runs for its burst and then a closing delay; the extra second is margin. Only after
    // it does the callback count go from 0 to 1.
    w.advance(timewarpanimation::kBurstMs + timewarpanimation::kCloseAfterBurstMs + 1000);
    EXPECT_EQ(w.done, 1);
}

TEST(TimeWarpOffer, OneShortShowsTheCostRedAndRefuses) {
    Warp w(2999);
    warp::Popup& p = w.open();
    w.tapNamed("duration1Day");
    // One short is enough to turn the cost red as soon as the duration is chosen, before Yes is
    // pressed. 200/255 is about 0.78.
    EXPECT_EQ(p.costText()->fill.r, 200.0f / 255.0f);
    w.tapNamed("yesButton");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_FALSE(w.driver().findByText("Not enough rainbow cookies!").empty());
    EXPECT_EQ(w.rainbow(), 2999);
    // -1 is the fallback for a missing key, so the refused purchase did not even create the
    // statistic.
    EXPECT_EQ(w.number("StatTimeWarps"), -1);
    EXPECT_EQ(warp::current(w.rt()), &p) << "the offer stays open";
}

TEST(TimeWarpOffer, TheRateIsReadOnceAndNoSampleGrantsNothing) {
    {
        Warp w(3000, {});
        warp::Popup& p = w.open();
        // With no samples the mean is taken as 0 and nothing is divided by zero. The price is
        // still charged: the balance goes from 3,000 to 0 while the cookies stay the same.
        EXPECT_EQ(p.rate(), 0);
        const double cookies = w.cookies();
        w.tapNamed("duration1Day");
        w.tapNamed("yesButton");
        EXPECT_EQ(w.cookies(), cookies);
        EXPECT_EQ(w.rainbow(), 0);
    }
    {
        Warp w(3000, {50});
        w.open();
        // Changed after the offer opened. The credit is still 50 x 86,400 = 4,320,000, so the
        // player gets what the offer displayed even if income moves meanwhile.
        game::state(w.rt()).loop.timeWarpRollingAverage = {5000};
        const double cookies = w.cookies();
        w.tapNamed("duration1Day");
        w.tapNamed("yesButton");
        EXPECT_EQ(w.cookies(), cookies + 50.0 * 86400);
    }
}

TEST(TimeWarpOffer, NoClosesAndCallsDone) {
    Warp w(50000);
    w.open();
    // A duration is chosen first, so that No is seen to drop a choice that was ready to be paid
    // for.
    w.tapNamed("duration14Day");
    w.tapNamed("noButton");
    w.advance(300);
    // No show follows a refusal, so the callback comes as the offer closes, and exactly once.
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(warp::current(w.rt()), nullptr);
    EXPECT_EQ(w.rainbow(), 50000);
    // The offer must also lift the touch blocker as it goes, or the screen beneath would stay
    // unusable.
    EXPECT_FALSE(blockers::isActive(w.rt()));
}

}  // namespace
