// The welcome-back popup as the player uses it: the ovens Efficient Ovens lights, the dim ovens'
// hint, Continue paying once with a burst at each lit oven before the popup goes, x2 doubling
// once after a video (or telling that none is ready); and the two older designs that nothing
// opens, through the screen table.
#include <cmath>

#include "app/screentable.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "platform/audio.h"
#include "platform/standins/rewarded_video.h"
#include "scene/customalertovenspanel.h"
#include "scene/customalertovenstap.h"
#include "lifecycleworld.h"
#include "platform/display.h"

namespace {

using namespace dd;
using lifecycletest::json;
using lifecycletest::kNoon;
using lifecycletest::Launch;
using lifecycletest::Phone;

// A game whose ovens stand at `level` of Efficient Ovens, with a welcome-back popup offering
// `amount` open and settled; the field's own income stays out of the balance.
customalertovens::OvensPopup& offer(Phone& phone, double amount, int level = 1, const Launch& launch = {}) {
    phone.writeSave({{"GameLevelEpicOvenEfficiency", level}});
    phone.start(kNoon, launch);
    phone.holdIncome();
    (void)customalertovens::create(phone.rt(), amount);
    return phone.settledPopup();
}

int played(Phone& phone, const char* effect) {
    return phone.app().serviceSet().nullAudio()->timesPlayed(soundmanager::effectFile(effect));
}

int videosShown(Phone& phone) { return static_cast<int>(phone.app().services().video->shows().size()); }

// Efficient Ovens lights one oven a level; Continue bursts at each lit oven 100 ms apart and
// the popup closes N x 100 + 500 ms after the press.
TEST(OvensPopup, LitOvensAndTheirBurstsSetWhenThePopupCloses) {
    for (int level : {1, 10}) {
        SCOPED_TRACE(level);
        Phone phone;
        customalertovens::OvensPopup& popup = offer(phone, 4321, level);
        ASSERT_EQ(popup.lit(), level);
        for (int i = 0; i < customalertovens::kOvens; ++i)
            EXPECT_EQ(popup.ovens()[static_cast<std::size_t>(i)]->alpha, i < level ? 1 : 0.5) << i;
        phone.shoot(level == 1 ? "ovens_10_percent" : "ovens_100_percent");

        const double before = phone.balance();
        phone.tap(popup.continueButton());  // two frames
        EXPECT_EQ(phone.balance(), before + 4321);
        EXPECT_FALSE(popup.input());
        // One burst of six crumbs at each lit oven, 100 ms apart; each crumb lives 20 to 40 frames.
        phone.wait(level * 100.0 + 20);
        EXPECT_GT(popup.liveParticles(), 0u);
        EXPECT_LE(popup.liveParticles(), 6u * level);
        phone.wait(400);
        for (int i = 0; i < customalertovens::kOvens; ++i)
            EXPECT_EQ(popup.ovens()[static_cast<std::size_t>(i)]->alpha, 0.5) << i;
        EXPECT_FALSE(popup.closing());
        phone.wait(100);
        EXPECT_TRUE(popup.closing());  // N x 100 + 500 ms after the press
        phone.wait(300);
        EXPECT_EQ(phone.popup(), nullptr);
        EXPECT_FALSE(phone.rt().globals().showingOfflineOvensScreen);
        EXPECT_EQ(phone.balance(), before + 4321);
    }
}

// Only a dim oven answers a touch, and only once the popup has opened: the hint about Efficient
// Ovens, with a click.
TEST(OvensPopup, ADimOvenPointsToEfficientOvens) {
    Phone phone;
    customalertovens::OvensPopup& popup = offer(phone, 500, 3);
    const int clicks = played(phone, "click");
    phone.tap(popup.ovens()[0]);  // lit
    EXPECT_EQ(phone.driver().firstByText(customalertovens::kDimTitle), nullptr);
    phone.tap(popup.ovens()[9]);
    phone.wait(400);
    EXPECT_NE(phone.driver().firstByText(customalertovens::kDimTitle), nullptr);
    EXPECT_NE(phone.driver().firstByText(customalertovens::kDimMessage), nullptr);
    EXPECT_EQ(played(phone, "click"), clicks + 1);
    phone.shoot("ovens_dim_oven");

    // While the popup grows in, a dim oven says nothing.
    Phone early;
    early.start(kNoon);
    customalertovens::OvensPopup& growing = customalertovens::create(early.rt(), 500);
    early.wait(100);
    early.tap(growing.ovens()[9]);
    early.wait(400);
    EXPECT_EQ(early.driver().firstByText(customalertovens::kDimTitle), nullptr);
}

// x2 with a video ready: the button dims for good, the loading panel covers the wait, and 5000 ms
// after the request the amount doubles whatever the video did; Continue then pays twice the amount.
TEST(OvensPopup, DoubleThenContinuePaysTwiceTheAmount) {
    for (const char* result : {"reward", "fail", "close"}) {
        SCOPED_TRACE(result);
        Phone phone;
        customalertovens::OvensPopup& popup = offer(phone, 12345, 1, {.settings = {{"video.result", result}}});
        const double before = phone.balance();
        phone.tap(popup.doubleButton());
        EXPECT_EQ(popup.doubleButton()->alpha, 0.5);
        EXPECT_EQ(popup.doubleLabel()->alpha, 0.5);
        EXPECT_EQ(videosShown(phone), 1);
        EXPECT_NE(phone.driver().firstByText("Please Wait"), nullptr);
        phone.tap(popup.continueButton());  // nothing acts during the wait
        EXPECT_EQ(phone.balance(), before);
        phone.wait(4900);
        EXPECT_EQ(popup.amount(), 12345);
        phone.wait(200);
        EXPECT_EQ(popup.amount(), 24690);
        EXPECT_EQ(popup.amountText()->text(), "24,690");
        EXPECT_EQ(phone.driver().firstByText("Please Wait"), nullptr);
        if (std::string(result) == "reward") phone.shoot("ovens_after_x2");
        const int shown = videosShown(phone);  // a failed video was tried on the other network meanwhile
        phone.tap(popup.doubleButton());  // spent
        EXPECT_EQ(videosShown(phone), shown);
        phone.tap(popup.continueButton());
        EXPECT_EQ(phone.balance(), before + 24690);
        // The statistic keeps what the ovens baked, not the doubling.
        EXPECT_EQ(phone.number("StatTotalEarnedOven"), -1);
    }
}

// A second Continue, or a second x2, does nothing.
TEST(OvensPopup, EachButtonActsOnce) {
    Phone phone;
    customalertovens::OvensPopup& popup = offer(phone, 800);
    const double before = phone.balance();
    phone.tap(popup.continueButton());
    phone.tap(popup.continueButton());
    phone.tap(popup.doubleButton());
    phone.wait(2000);
    EXPECT_EQ(phone.balance(), before + 800);
    EXPECT_EQ(videosShown(phone), 0);

    Phone other;
    customalertovens::OvensPopup& twice = offer(other, 800);
    other.tap(twice.doubleButton());
    other.tap(twice.doubleButton());
    other.wait(5200);
    other.tap(twice.doubleButton());
    EXPECT_EQ(videosShown(other), 1);
    EXPECT_EQ(twice.amount(), 1600);
}

// Without a video ready (iOS here; the simulator always has one) x2 says so and stays usable.
TEST(OvensPopup, NoVideoReadySaysSoAndKeepsTheButton) {
    Phone phone;
    customalertovens::OvensPopup& popup = offer(phone, 800, 1, {.platform = "ios", .settings = {{"video.ready", "0"}}});
    const int clicks = played(phone, "click");
    phone.tap(popup.doubleButton());
    phone.wait(400);
    EXPECT_NE(phone.driver().firstByText(customalertovens::kNoVideoTitle), nullptr);
    EXPECT_NE(phone.driver().firstByText(customalertovens::kNoVideoMessage), nullptr);
    EXPECT_EQ(played(phone, "click"), clicks + 1);
    EXPECT_EQ(popup.doubleButton()->alpha, 1);
    EXPECT_EQ(videosShown(phone), 0);
    EXPECT_TRUE(popup.input());
    phone.shoot("ovens_no_video");
}

// ---- the older designs ----------------------------------------------------------------------

TEST(OvensTapPopup, TheGreetingFollowsTheLocalHour) {
    struct Case {
        int hour;
        const char* text;
    } cases[] = {{0, "Good morning!"}, {11, "Good morning!"}, {12, "Good afternoon!"},
                 {16, "Good afternoon!"}, {17, "Good evening!"}, {23, "Good evening!"}};
    for (const Case& c : cases) EXPECT_EQ(customalertovenstap::greeting(c.hour), c.text) << c.hour;
}

// Each oven pays a tenth of what was possible on its first tap; a second tap says it is already
// collected; once all ten are tapped the close button and the loss (none: every oven is owned)
// show and the hint goes.
TEST(OvensTapPopup, EachOvenPaysOnceThenThePopupMayClose) {
    Phone phone;
    phone.start(kNoon);
    phone.holdIncome();
    ASSERT_TRUE(screentable::open(phone.rt(), "customalertovenstap"));
    phone.wait(400);
    auto* root = phone.driver().firstByName("customalertovenstap");
    ASSERT_NE(root, nullptr);
    const double before = phone.balance();
    const int gifts = played(phone, "opengift");
    phone.tap(phone.driver().firstByName("tapOven0"));
    EXPECT_EQ(phone.balance(), before + 1200);
    EXPECT_EQ(played(phone, "opengift"), gifts + 1);
    EXPECT_NE(phone.driver().firstByText("+1,200"), nullptr);
    const int misses = played(phone, "notenough");
    phone.tap(phone.driver().firstByName("tapOven0"));
    EXPECT_EQ(phone.balance(), before + 1200);
    EXPECT_EQ(played(phone, "notenough"), misses + 1);
    EXPECT_NE(phone.driver().firstByText(customalertovenstap::kAlready), nullptr);
    EXPECT_EQ(phone.driver().firstByName("ovensTapClose"), nullptr);
    phone.shoot("ovens_tap_collecting");

    for (int i = 1; i < 10; ++i) phone.tap(phone.driver().firstByName("tapOven" + std::to_string(i)));
    EXPECT_EQ(phone.balance(), before + 12000);
    phone.wait(1500);
    EXPECT_EQ(phone.driver().firstByText(customalertovenstap::kHint), nullptr);
    EXPECT_NE(phone.driver().firstByText("You lost out on"), nullptr);
    EXPECT_NE(phone.driver().firstByText("0"), nullptr);
    phone.shoot("ovens_tap_done");
    phone.tap(phone.driver().firstByName("ovensTapClose"));
    phone.wait(400);
    EXPECT_EQ(phone.driver().firstByName("customalertovenstap"), nullptr);
}

// With QuickCollectOvens the ovens pay at once and the popup may close from the start.
TEST(OvensTapPopup, QuickCollectPaysEveryOvenAtOnce) {
    for (bool fromOption : {true, false}) {
        SCOPED_TRACE(fromOption);
        Phone phone;
        if (fromOption) phone.writeSave({{"QuickCollectOvens", 1}});
        phone.start(kNoon);
        phone.holdIncome();
        const double before = phone.balance();
        if (fromOption) (void)customalertovenstap::create(phone.rt(), {.baked = 9000, .possible = 12000});
        else ASSERT_TRUE(screentable::open(phone.rt(), "customalertovenstap:quick"));
        EXPECT_EQ(phone.balance(), before + 12000);
        phone.wait(400);
        EXPECT_EQ(phone.driver().firstByText(customalertovenstap::kHint), nullptr);
        ASSERT_NE(phone.driver().firstByName("ovensTapClose"), nullptr);
        phone.tap(phone.driver().firstByName("tapOven3"));
        EXPECT_EQ(phone.balance(), before + 12000);
        EXPECT_NE(phone.driver().firstByText(customalertovenstap::kAlready), nullptr);
    }
}

// The oldest panel counts what was baked itself, pays nothing, and slides away by its button.
TEST(OvensPanel, CountsTheBakedAmountAndPaysNothing) {
    Phone phone;
    phone.start(kNoon);
    phone.holdIncome();
    const double before = phone.balance();
    ASSERT_TRUE(screentable::open(phone.rt(), "customalertovenspanel"));
    EXPECT_EQ(phone.number("StatTotalEarnedOven"), 45000);
    phone.wait(400);
    EXPECT_NE(phone.driver().firstByText("Woot!"), nullptr);
    EXPECT_NE(phone.driver().firstByText("45,000 cookies!"), nullptr);
    EXPECT_NE(phone.driver().firstByText("15,000 cookies!"), nullptr);
    EXPECT_EQ(phone.driver().findByName("panelOven").size(), 9u);
    phone.shoot("ovens_panel");
    phone.tap(phone.driver().firstByName("ovensPanelClose"));
    phone.wait(400);
    EXPECT_EQ(phone.driver().firstByName("customalertovenspanel"), nullptr);
    EXPECT_EQ(phone.balance(), before);
}

}  // namespace
