// The Rainbow oven panel played as a player would: buying ovens with Rainbow Cookies (exactly
// enough, one short, the last one), the owned look, the tap-or-drag rule of the buy text, the
// info popup, the way back to the store hub, and what a purchase puts in the piggy bank.
#include <gtest/gtest.h>

#include "boostworld.h"
#include "app/screentable.h"
#include "core/globals.h"
#include "core/progressbar.h"
#include "core/shake.h"
#include "core/tipjarmanager.h"
#include "platform/widgets/scroll_view.h"
#include "scene/lifecycle.h"
#include "scene/ovensscreen.h"
#include "scene/rowparts.h"
#include "shops/storescreen.h"

namespace {

using namespace dd;
using boosttest::BoostWorld;
using boosttest::WorldOptions;
using ovensscreen::OvenScreen;

// Opens the panel over a running game and waits until it answers touches. The world has to be
// built before the panel, and the ovens and the balance have to be set before create, because the
// rows take their look from them when they are built.
struct Ovens {
    // owned counts from the first oven upwards: 3 means that ovens 0, 1 and 2 are bought.
    explicit Ovens(double rainbow = 0, WorldOptions o = {}, int owned = 1) : w(std::move(o)) {
        for (int n = 0; n < owned; ++n) settings::saveVar(w.rt(), ovensscreen::ovenKey(n), 1);
        w.setRainbow(rainbow);
        game::leaveFromGameplayScreen(w.rt());
        screen = &ovensscreen::create(w.rt());
        // The id is kept because the group is removed once the panel has been left. gone() can
        // look up an id at that point, where a stored group pointer would dangle.
        groupId = screen->screen().group()->id();
        // Outlasts the slide-in. Taps made 50 ms after create do nothing, as a later test shows,
        // so a shorter wait would make the purchases below fail.
        w.advance(600);
    }
    ovensscreen::OvenRow& row(int n) { return screen->row(n); }
    // Scrolls the row into view, then taps its buy text.
    void tapBuy(int n) {
        pf::ScrollView* list = screen->list();
        // Scrolling down is a negative position, so row 8 is reached at minus eight row steps.
        list->setScrollPosition(0, -(ovensscreen::kRowStep * n));
        w.advance(50);
        w.tap(row(n).buyText());
        w.advance(50);
    }
    bool gone() { return w.engine().findById(groupId) == nullptr; }
    double piggy() { return w.number("TipJarValue", 0); }

    BoostWorld w;
    OvenScreen* screen = nullptr;
    pf::ObjectId groupId{};
};

TEST(OvenPanel, TenThousandRainbowCookiesBuyAnOvenAndOneLessBuysNothing) {
    // The price is 10,000 and an equal balance is enough. 25,000 leaves 15,000, while 9,999 stays
    // whole and brings the shortage float and its sound instead.
    struct Case {
        double balance;
        bool buys;
        double left;
    } cases[] = {{10000, true, 0}, {9999, false, 9999}, {25000, true, 15000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        Ovens o(c.balance);
        const double piggy = o.piggy();
        o.tapBuy(1);
        EXPECT_EQ(o.w.rainbow(), c.left);
        EXPECT_EQ(o.w.number("BoughtOven1", 0), c.buys ? 1 : 0);
        EXPECT_EQ(o.w.played("buy"), c.buys ? 1 : 0);
        EXPECT_EQ(o.w.played("notenough"), c.buys ? 0 : 1);
        EXPECT_EQ(o.w.shortageFloats(), c.buys ? 0 : 1);
        // The world's player is a member by default, so a purchase puts two lots of 500 in the
        // piggy bank.
        EXPECT_EQ(o.piggy(), piggy + (c.buys ? 1000 : 0));
        EXPECT_EQ(o.screen->counter()->text(), c.buys ? "2/10 Unlocked" : "1/10 Unlocked");
        EXPECT_EQ(o.w.hudRainbow(), helper::formatNumber(c.left));
        if (c.buys) {
            EXPECT_EQ(o.row(1).price()->text(), "Got it!");
            EXPECT_FALSE(o.row(1).buyText()->isVisible);
        }
        // The float goes after two seconds; nothing else was bought meanwhile.
        o.w.advance(2500);
        EXPECT_EQ(o.w.shortageFloats(), 0);
        EXPECT_EQ(ovensscreen::ownedCount(o.w.rt()), c.buys ? 2 : 1);
    }
}

TEST(OvenPanel, OwnedOvensShowGotItAndTheirBuyTextTakesNoTouch) {
    // Start-up owns the first oven whatever the save says.
    Ovens o(50000, {.save = {{"BoughtOven0", 0}, {"BoughtOven2", 1}}}, 0);
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(o.row(n).price()->text(), "Got it!");
        EXPECT_EQ(o.row(n).title()->text(), "Oven #" + std::to_string(n + 1));
        EXPECT_EQ(o.row(n).title()->style().fontSize, 22);
        EXPECT_FALSE(o.row(n).buyText()->isVisible);
        EXPECT_FALSE(o.row(n).buyButton()->isVisible);
        EXPECT_FALSE(o.row(n).priceIcon()->isVisible);
    }
    EXPECT_EQ(o.screen->counter()->text(), "2/10 Unlocked");
    // Two owned of ten is 20 percent.
    EXPECT_EQ(o.screen->bar().getProgress(), 20);
    // A tap where oven 1's buy text would be buys nothing and costs nothing.
    const pf::Point c = pf::Driver::centre(*o.row(0).buyButton());
    o.w.driver().tap(c.x, c.y);
    o.w.advance(50);
    EXPECT_EQ(o.w.rainbow(), 50000);
    EXPECT_EQ(o.w.played("buy") + o.w.played("notenough"), 0);
    EXPECT_EQ(o.row(1).price()->text(), helper::formatNumber(10000, "Long"));
}

TEST(OvenPanel, TheTenthPurchaseFillsTheBarAndTheRowsLooksFollowTheBalance) {
    // Ovens 0 to 7 are owned and 20,000 pays for exactly the two that are left.
    Ovens o(20000, {}, 8);
    EXPECT_EQ(o.screen->counter()->text(), "8/10 Unlocked");
    EXPECT_FALSE(tieredrows::isDark(o.row(8).background()));
    o.tapBuy(8);
    // 10,000 left: the last row is still affordable.
    EXPECT_FALSE(tieredrows::isDark(o.row(9).background()));
    // A balance changed by other means is not redrawn while the panel is open.
    currencymanager::setCurrencyAvailableHard(o.w.rt(), 10500);
    o.w.advance(1000);
    // The last row keeps its affordable colour, since 10,500 still covers the price.
    EXPECT_EQ(o.row(9).price()->fill.r, o.w.rt().globals().secText.r);
    o.tapBuy(9);
    // 10,500 less 10,000. The purchase goes by the balance at the moment of the tap, not by the
    // 10,000 that was there when the rows were last drawn.
    EXPECT_EQ(o.w.rainbow(), 500);
    EXPECT_EQ(o.screen->counter()->text(), "10/10 Unlocked");
    EXPECT_EQ(o.screen->bar().getProgress(), 100);
    for (int n = 0; n < ovensscreen::kOvens; ++n) EXPECT_EQ(o.row(n).price()->text(), "Got it!") << n;

    // With too few left, every unowned row turns dark and red at once.
    Ovens poor(9999, {}, 3);
    // Rows 3 to 9 are the unowned ones, and 9,999 is one short for each of them.
    for (int n = 3; n < ovensscreen::kOvens; ++n) {
        EXPECT_TRUE(tieredrows::isDark(poor.row(n).background())) << n;
        EXPECT_FLOAT_EQ(poor.row(n).price()->fill.r, 200.0f / 255);
    }
}

TEST(OvenPanel, ADragThatStartsOnABuyTextScrollsTheListAndBuysNothing) {
    Ovens o(50000);
    const pf::Point c = pf::Driver::centre(*o.row(2).buyText());
    // The finger starts on the text and moves 120 points up within 300 ms, far enough for the list
    // to take the touch over from the text.
    o.w.driver().swipe(c.x, c.y, c.x, c.y - 120, 300);
    o.w.advance(1500);
    EXPECT_LT(o.screen->list()->scrollPosition().y, -50);
    EXPECT_EQ(o.w.rainbow(), 50000);
    EXPECT_EQ(ovensscreen::ownedCount(o.w.rt()), 1);
    // A sideways drag of more than 10 points lets the buy text go as well.
    o.screen->list()->stop();
    // The list goes back to the top so that row 2 is in view again before its centre is measured
    // anew.
    o.screen->list()->setScrollPosition(0, 0);
    o.w.advance(50);
    const pf::Point d = pf::Driver::centre(*o.row(2).buyText());
    o.w.driver().press(d.x, d.y);
    o.w.driver().move(d.x + 15, d.y);
    // The finger returns to where it went down before it lifts. The purchase must still be off, so
    // the 15 point excursion itself ends the tap, whatever the distance at the release.
    o.w.driver().move(d.x, d.y);
    o.w.driver().release(d.x, d.y);
    o.w.advance(50);
    EXPECT_EQ(ovensscreen::ownedCount(o.w.rt()), 1);
    // A release within 10 points of the touch-down buys.
    o.w.driver().press(d.x, d.y);
    // 6 points on each axis is about 8.5 in a straight line, so it is within 10 by either measure.
    o.w.driver().move(d.x + 6, d.y + 6);
    o.w.driver().release(d.x + 6, d.y + 6);
    o.w.advance(50);
    EXPECT_EQ(ovensscreen::ownedCount(o.w.rt()), 2);
}

TEST(OvenPanel, NothingActsWhileThePanelSlidesIn) {
    BoostWorld w;
    w.setRainbow(50000);
    OvenScreen& s = ovensscreen::create(w.rt());
    // Built without the Ovens helper, whose constructor would wait out the slide-in that this test
    // needs.
    w.advance(50);
    w.tap(s.row(1).buyText());
    w.tap(s.row(1).infoButton());
    EXPECT_EQ(w.rainbow(), 50000);
    EXPECT_TRUE(w.alerts().empty());
}

TEST(OvenPanel, TheInfoButtonTellsWhatAnOvenGives) {
    Ovens o;
    o.w.tap(o.row(3).infoButton());
    EXPECT_EQ(o.w.lastAlert(),
              "Oven #4 / Earn cookies when the game is closed!\n\nThis Oven gives you +10% of your CpS while away and "
              "+2 hours of max away time.\n\nGet all 10 Ovens to get 100% of your CpS while away for up to 20 hours!");
    EXPECT_EQ(o.w.played("click"), 1);
}

TEST(OvenPanel, TheBackButtonAndTheBackKeyLeaveForTheStoreHubFromTheLeft) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        Ovens o;
        if (key) {
            EXPECT_TRUE(o.w.driver().key("back"));
        } else {
            const pf::Point c = pf::Driver::centre(*o.screen->screen().backButton());
            // There is no release on purpose: the hub must already be current after the press
            // alone.
            o.w.driver().press(c.x, c.y);  // acts on touch-down
        }
        storescreen::Hub* hub = storescreen::current(o.w.rt());
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(o.w.played("click"), 1);
        // Early enough in the transition for the hub to be still left of its final place. A longer
        // wait could find it at rest and the check on x would fail.
        o.w.advance(20);
        EXPECT_LT(hub->screen().group()->x, 0) << "the store hub comes in from the left";
        // A second back key during the transition must neither open another hub nor click again,
        // hence the same pointer and the count still at 1.
        o.w.driver().key("back");  // leaving: the panel no longer answers
        EXPECT_EQ(storescreen::current(o.w.rt()), hub);
        EXPECT_EQ(o.w.played("click"), 1);
        o.w.advance(o.w.rt().globals().menuTransitionTime + 100);
        EXPECT_TRUE(o.gone());
        EXPECT_TRUE(o.w.shows("Ultimate Upgrades"));
    }
}

TEST(OvenPanel, APurchaseFillsThePiggyBankTwiceFiveHundredForMembersUpToItsCap) {
    // The cap cuts the last deposit: 14,500 + 1,000 would be 15,500 and stops at 15,000 for a
    // member, and 9,800 + 500 would be 10,300 and stops at 10,000 for a non-member.
    struct Case {
        const char* who;
        bool member;
        double before, after;
    } cases[] = {
        {"member", true, 0, 1000},
        {"non-member", false, 0, 500},
        {"member near the cap", true, 14500, 15000},
        {"non-member near the cap", false, 9800, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Ovens o(10000, {.save = {{"TipJarValue", c.before}}});
        // Membership is changed after the panel has opened, so both the deposit and the cap have
        // to read it at the time of use.
        if (!c.member) settings::saveVar(o.w.rt(), "IsVIP", 0);
        o.tapBuy(1);
        EXPECT_EQ(o.piggy(), c.after);
        EXPECT_EQ(tipjarmanager::getMaxHoldingAmount(o.w.rt()), c.member ? 15000 : 10000);
    }
}

// One oven against ten gives the same capacity, rate and lit count: the panel's purchases do not
// feed those figures.
TEST(OvenPanel, OwningOvensChangesNoEarnings) {
    Ovens few(0, {}, 1);
    Ovens all(0, {}, 10);
    const game::Ovens a = game::ovens(few.w.rt()), b = game::ovens(all.w.rt());
    EXPECT_EQ(a.capacity, b.capacity);
    EXPECT_EQ(a.rate, b.rate);
    EXPECT_EQ(game::litOvens(few.w.rt()), game::litOvens(all.w.rt()));
}

TEST(OvenPanel, TheScreenTableOpensItOverTheFieldWithItsSamples) {
    BoostWorld w;
    ASSERT_TRUE(screentable::open(w.rt(), "ovensscreen:rich"));
    w.advance(600);
    EXPECT_EQ(w.rainbow(), 50000);
    EXPECT_TRUE(w.shows("1/10 Unlocked"));
    EXPECT_FALSE(game::state(w.rt()).display.canPressButtons);
    BoostWorld ten;
    ASSERT_TRUE(screentable::open(ten.rt(), "ovensscreen:10"));
    ten.advance(600);
    EXPECT_TRUE(ten.shows("10/10 Unlocked"));
    // The sample takes a count from 1 to 10, so the numbers just outside that range and an unknown
    // word are refused.
    for (const char* bad : {"ovensscreen:0", "ovensscreen:11", "ovensscreen:left"}) EXPECT_FALSE(screentable::open(w.rt(), bad)) << bad;
}

// ---- pictures, looked at -----------------------------------------------------------------------

void ovenShot(const char* file, double rainbow, int owned, std::function<void(app::App&)> steps = {}) {
    // The picture's state is put in the save before the game starts, so the panel draws it from
    // the first frame.
    nlohmann::json save = {{"PlayerCurrencyHard", rainbow}};
    for (int n = 0; n < owned; ++n) save[ovensscreen::ovenKey(n)] = 1;
    boosttest::takeShot({.file = std::string("scene/") + file,
                         .save = save,
                         .open = [](Runtime& rt) {
                             game::leaveFromGameplayScreen(rt);
                             (void)ovensscreen::create(rt);
                         },
                         .steps = std::move(steps)});
}

TEST(OvenPanel, Pictures) {
    ovenShot("ovens_fresh.png", 40000, 1);
    ovenShot("ovens_three_bought.png", 40000, 1, [](app::App& a) {
        // Three purchases take 40,000 down to 10,000, so the rows left over still look affordable.
        // Nothing scrolls here, so the three buttons must be in view as the panel opens.
        for (int n = 1; n <= 3; ++n) {
            pf::DisplayObject* buy = a.driver().firstByName("buy" + std::to_string(n));
            ASSERT_NE(buy, nullptr);
            const pf::Point c = pf::Driver::centre(*buy);
            a.driver().tap(c.x, c.y);
            a.driver().wait(150);
        }
    });
    ovenShot("ovens_all_ten.png", 0, 10);
    ovenShot("ovens_too_dear.png", 9999, 2);
}

}  // namespace
