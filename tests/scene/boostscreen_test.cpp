// The Boosts popup played as a player would: the three prices at and just below what they
// cost, the video boost granted by its own timer whatever the video did, the row that counts
// the boost down, the time warp that pays what it promised, and a popup that answers only
// while it is open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boostworld.h"
#include "core/blockers.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/shake.h"
#include "platform/display.h"
#include "platform/standins/rewarded_video.h"
#include "scene/balance.h"
#include "scene/boostscreen.h"

namespace {

using namespace dd;
using boostscreen::BoostPopup;
using boostscreen::Row;
using boosttest::BoostWorld;
using boosttest::WorldOptions;

BoostPopup& openPopup(BoostWorld& w) {
    BoostPopup& p = boostscreen::create(w.rt());
    w.advance(350);
    return p;
}

TEST(BoostsPopup, EachPriceBuysAtItsAmountAndOneShortGivesTheShortageAnswer) {
    struct Case {
        Row row;
        double balance;
        bool buys;
    } cases[] = {
        {Row::GiftDelivery, 2500, true}, {Row::GiftDelivery, 2499, false},
        {Row::TimeWarp, 1500, true},     {Row::TimeWarp, 1499, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.row)) + " at " + std::to_string(c.balance));
        BoostWorld w;
        w.setRainbow(c.balance);
        BoostPopup& p = openPopup(w);
        w.tap(p.button(c.row));
        if (c.row == Row::TimeWarp) w.answer("Yes");
        if (c.buys) {
            EXPECT_EQ(w.rainbow(), 0);
            EXPECT_EQ(w.played("buy"), 1);
            EXPECT_EQ(w.shortageFloats(), 0);
            if (c.row == Row::GiftDelivery) {
                // The gift popup opens above this one, which stays open beneath it.
                pf::DisplayObject* gift = w.driver().firstByName("customalertdailygift");
                ASSERT_NE(gift, nullptr);
                EXPECT_GT(w.engine().stage().indexOf(gift), w.engine().stage().indexOf(p.group()));
                EXPECT_EQ(w.number("LastGiftTime"), w.now());
            } else {
                // No income yet: the warp offers and pays 0 cookies, and still costs its price.
                EXPECT_EQ(w.number("StatTimeWarps"), 1);
                EXPECT_EQ(w.lastAlert(), "Time Warp / You got 0 cookies!");
            }
            EXPECT_EQ(w.hudRainbow(), "0");
        } else {
            EXPECT_EQ(w.rainbow(), c.balance);
            EXPECT_EQ(w.played("notenough"), 1);
            EXPECT_EQ(w.played("buy"), 0);
            ASSERT_EQ(w.shortageFloats(), 1);
            EXPECT_TRUE(w.shows("Not enough rainbow cookies!"));
            // The shake of the row is over by the time the warp's question has been answered.
            EXPECT_EQ(shake::isRunning(w.rt()), c.row == Row::GiftDelivery);
            EXPECT_EQ(w.number("StatTimeWarps"), -1);
            EXPECT_EQ(w.driver().firstByName("customalertdailygift"), nullptr);
            EXPECT_EQ(w.hudRainbow(), helper::formatNumber(c.balance, "Long"));
            w.advance(2100);  // it waits a second, rises and fades for another, then goes
            EXPECT_EQ(w.shortageFloats(), 0);
        }
        EXPECT_TRUE(p.accepting());
    }
}

TEST(BoostsPopup, TheVideoBoostTextNamesTheFactorAndTheHoursRoundedHalfUp) {
    struct Case {
        double minutes;
        const char* hours;
    } cases[] = {{60, "1"}, {65, "1.1"}, {75, "1.3"}, {240, "4"}, {63, "1.1"}, {87, "1.5"}, {90, "1.5"}, {120, "2"}};
    for (const Case& c : cases) EXPECT_EQ(boostscreen::hoursText(c.minutes), c.hours) << c.minutes;
    EXPECT_EQ(boostscreen::videoBoostText(3, 60), "Watch a short video and get a 3x boost for 1 hour.");
    EXPECT_EQ(boostscreen::videoBoostText(4, 65), "Watch a short video and get a 4x boost for 1.1 hours.");

    // Read from the two upgrades when the popup is built.
    BoostWorld w({.save = {{"GameLevelEpicVideoAdBoost", 5}, {"GameLevelEpicVideoAdDuration", 4}}});
    BoostPopup& p = openPopup(w);
    EXPECT_EQ(p.videoText()->text(), "Watch a short video and get a 7x boost for 1.3 hours.");
    EXPECT_TRUE(w.shows("Instantly receive 72 hours worth of cookies."));
    EXPECT_TRUE(w.shows("Instantly receive a gift that contains prizes."));
}

TEST(BoostsPopup, ARunningBoostShowsItsTimeLeftAndTheButtonComesBackWhenItEnds) {
    for (auto [seconds, text] : {std::pair{0.0, "00:00:00"}, {3598.0, "00:59:58"}, {90000.0, "25:00:00"},
                                 {360000.0, "100:00:00"}, {59.9, "00:00:59"}})
        EXPECT_EQ(boostscreen::timeLeftText(seconds), text) << seconds;

    BoostWorld w;
    settings::saveVar(w.rt(), "BoostExpireTime", w.now() + 3598);
    BoostPopup& p = openPopup(w);
    EXPECT_EQ(p.watchLabel()->text(), "00:59:58");
    EXPECT_EQ(p.button(Row::VideoBoost)->alpha, 0);
    EXPECT_FALSE(p.flashing());
    w.tap(p.button(Row::VideoBoost));  // hidden: it takes no touches
    EXPECT_EQ(w.played("click"), 0);

    w.advance(3598 * 1000.0);
    w.advance(500);
    EXPECT_EQ(p.watchLabel()->text(), "Watch");
    EXPECT_GT(p.button(Row::VideoBoost)->alpha, 0);
    EXPECT_TRUE(p.flashing());
}

TEST(BoostsPopup, TheBoostIsGranted5000MsAfterTheRequestWhetherOrNotAVideoShowed) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> config;
    } cases[] = {
        {"a watched video", {}},
        {"a video closed early", {{"video.result", "close"}}},
        {"no video shown at all", {{"video.ready", "0"}}},  // the simulator still says one is ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoostWorld w({.config = c.config});
        BoostPopup& p = openPopup(w);
        const double asked = w.now();
        w.tap(p.button(Row::VideoBoost));
        EXPECT_EQ(w.played("click"), 1);
        EXPECT_TRUE(w.shows("Please Wait"));
        ASSERT_EQ(w.game().services().video->shows().size(), 1u);
        w.advance(4940);
        EXPECT_EQ(w.number("BoostExpireTime"), -1);
        EXPECT_TRUE(w.shows("Please Wait"));
        w.advance(60);
        EXPECT_EQ(w.number("BoostExpireTime"), asked + 5 + 3600);
        EXPECT_EQ(w.number("VideoBoostsUsed"), 1);
        EXPECT_EQ(p.boostExpireTime(), asked + 5 + 3600);
        EXPECT_FALSE(w.shows("Please Wait"));
        w.advance(500);  // the next refresh (at most 500 ms ago) counts the new boost down
        const double left = asked + 5 + 3600 - w.now();
        EXPECT_THAT(p.watchLabel()->text(),
                    testing::AnyOf(boostscreen::timeLeftText(left), boostscreen::timeLeftText(left + 1)));
    }
}

TEST(BoostsPopup, TheNextTickAppliesTheGrantAndAFreshVideoLaterStartsAFullBoost) {
    BoostWorld w({.save = {{"Owneds1", 10}}});
    game::recalculateCps(w.rt());
    const double before = game::getCookieCps(w.rt());
    ASSERT_GT(before, 0);
    BoostPopup& p = openPopup(w);
    w.tap(p.button(Row::VideoBoost));
    w.advance(5000);
    ASSERT_EQ(w.number("VideoBoostsUsed"), 1);
    // The popup tells the scene nothing; the scene's boost check, once a second, finds the new
    // end time and multiplies income from then on.
    w.advance(1100);
    EXPECT_EQ(game::getGoldenBoost(w.rt()), 3);
    EXPECT_EQ(w.rt().globals().videoBoost, 3);
    EXPECT_NEAR(game::getCookieCps(w.rt()), before * 3, 3);

    // An hour later the boost is over; a new video starts a whole hour from its own grant.
    w.advance(3600 * 1000.0 + 600);
    EXPECT_EQ(p.watchLabel()->text(), "Watch");
    w.tap(p.button(Row::VideoBoost));
    w.advance(5020);
    EXPECT_EQ(w.number("BoostExpireTime"), w.now() + 3600);
    EXPECT_EQ(w.number("VideoBoostsUsed"), 2);
}

TEST(BoostsPopup, WithNoVideoReadyTheRowDimsAndTheButtonSaysSo) {
    BoostWorld w({.platform = "ios", .config = {{"video.ready", "0"}}});
    BoostPopup& p = openPopup(w);
    EXPECT_FALSE(p.flashing());
    EXPECT_EQ(p.button(Row::VideoBoost)->alpha, 0.5);
    EXPECT_EQ(p.watchLabel()->alpha, 0.5);
    w.tap(p.button(Row::VideoBoost));
    EXPECT_EQ(w.lastAlert(), "No Videos / There are no videos available right now.\n\nPlease check back later.");
    EXPECT_FALSE(w.shows("Please Wait"));
    w.advance(6000);
    EXPECT_EQ(w.number("BoostExpireTime"), -1);
    EXPECT_EQ(w.number("VideoBoostsUsed"), -1);
}

TEST(BoostsPopup, WatchFlashesIn300MsStepsWhileAVideoIsReady) {
    BoostWorld w;
    BoostPopup& p = openPopup(w);
    pf::Group* b = p.button(Row::VideoBoost);
    ASSERT_TRUE(p.flashing());
    // Opened at 350 ms; each step fades button and label together between 1 and 0.4.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {
        w.advance(10);
        lowest = std::min(lowest, b->alpha);
        highest = std::max(highest, b->alpha);
        EXPECT_DOUBLE_EQ(b->alpha, p.watchLabel()->alpha);
    }
    EXPECT_NEAR(lowest, 0.4, 0.03);
    EXPECT_NEAR(highest, 1, 0.03);
}

TEST(BoostsPopup, TheTimeWarpPaysTheAmountFixedAtThePressHoweverLongTheQuestionStays) {
    BoostWorld w({.save = {{"PlayerCurrencyHard", 1600}}});
    auto& samples = game::state(w.rt()).loop.timeWarpRollingAverage;
    samples = {100, 200};
    BoostPopup& p = openPopup(w);
    const double cookies = game::getCookieCount(w.rt());
    w.tap(p.button(Row::TimeWarp));
    const double amount = 150 * 86400 * 3;
    w.advance(320);
    EXPECT_TRUE(w.shows("You will get " + helper::formatNumber(amount) + " cookies.\n\nUse Time Warp?"));
    EXPECT_EQ(w.played("buy"), 0);  // nothing plays on the button itself
    samples = {1e9};
    w.advance(10 * 60 * 1000.0);
    w.answer("Yes");
    EXPECT_EQ(game::getCookieCount(w.rt()), cookies + amount);
    EXPECT_EQ(w.rainbow(), 100);
    EXPECT_EQ(w.lastAlert(), "Time Warp / You got " + helper::formatNumber(amount) + " cookies!");
    EXPECT_EQ(w.number("StatTimeWarps"), 1);
    // The popup logs nothing and feeds no piggy bank.
    EXPECT_EQ(w.lastEvent("Do_TimeWarp"), nullptr);
    EXPECT_EQ(w.number("TipJarValue", 0), 0);

    w.answer("Close");
    w.tap(p.button(Row::TimeWarp));
    w.answer("No");
    EXPECT_EQ(w.rainbow(), 100);
    EXPECT_EQ(w.number("StatTimeWarps"), 1);
}

TEST(BoostsPopup, ItAnswersOnlyWhileOpenSwallowsTouchesBesideItAndLeavesNothingBehind) {
    BoostWorld w({.save = {{"PlayerCurrencyHard", 5000}}});
    pf::Engine& e = w.engine();
    int beneath = 0;
    pf::Shape* field = e.newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent& t) { return beneath += t.phase == pf::Phase::Began, true; });

    BoostPopup& p = boostscreen::create(w.rt());
    const pf::ObjectId group = p.group()->id();
    w.advance(100);  // still popping in
    EXPECT_TRUE(blockers::isActive(w.rt()));
    w.tap(p.button(Row::GiftDelivery));
    EXPECT_EQ(w.rainbow(), 5000);
    w.advance(250);
    EXPECT_FALSE(blockers::isActive(w.rt()));
    w.driver().tap(10, 10);  // beside the card
    EXPECT_EQ(beneath, 0);

    w.tap(p.closeButton());
    EXPECT_FALSE(p.accepting());
    w.tap(p.button(Row::GiftDelivery));  // closing: no purchase
    EXPECT_EQ(w.rainbow(), 5000);
    w.advance(300);
    EXPECT_EQ(e.findById(group), nullptr);
    EXPECT_FALSE(blockers::isActive(w.rt()));
    w.driver().tap(10, 10);
    EXPECT_EQ(beneath, 1);
}

// ---- pictures, looked at: the Watch and the time-left states are the screen table's ---------------

TEST(BoostsPopup, APictureOfTheShortageFloat) {
    boosttest::takeShot({.file = "boostscreen_shortage.png",
                         .open = [](Runtime& rt) { (void)boostscreen::create(rt); },
                         .steps = [](app::App& a) {
                             pf::DisplayObject* b = a.driver().firstByName("giftDeliveryRow");
                             ASSERT_NE(b, nullptr);
                             const pf::Point c = pf::Driver::centre(*b);
                             a.driver().tap(c.x + 90, c.y);
                             a.driver().wait(300);
                         },
                         .check = [](app::App& a) {
                             EXPECT_NE(a.driver().firstByText("Not enough rainbow cookies!"), nullptr);
                         },
                         .audited = false});
}

}  // namespace
