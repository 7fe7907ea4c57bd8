// The Profile popup beside the Menu: the option rows act on touch-down whatever the popup is
// doing, the Vibrate row silences only this popup's controls for the run, Notify decides whether
// a suspend schedules anything, the iOS recording switches exclude each other and outlive the
// popup, and FEEDBACK and "Privacy Policy" leave through the mail sheet and the URL opener.
#include <gtest/gtest.h>

#include "app/screentable.h"
#include "core/globals.h"
#include "menus/customalertsettings.h"
#include "menus/popupworld.h"
#include "platform/nativeui/native_ui.h"
#include "platform/widgets/image_button.h"
#include "platform/standins/notifications.h"
#include "platform/standins/screen_recorder.h"
#include "support/layoutaudit.h"

using namespace dd;
using popuptest::PopupWorld;

namespace {

std::string indicatorOf(PopupWorld& w, const std::string& row) {
    auto* image = dynamic_cast<pf::Image*>(w.named("rowIndicator" + row));
    return image ? image->file() : "<none>";
}

TEST(ProfilePopup, OnAFreshSaveEveryRowIsOnAndATouchDownFlipsItEvenWhileTheRowSlidesIn) {
    PopupWorld w;
    w.openMenu();
    w.tapNamed("entryProfile");
    w.advance(60);  // still sliding in: its buttons take no press, its rows do
    struct Row {
        const char* label;
        const char* key;
    } rows[] = {{"Music", "ShouldPlayBGM"}, {"Sounds", "ShouldPlaySFX"}, {"Vibrate", "TapticEnabled"},
                {"Notify", "NotificationsEnabled"}};
    for (const Row& r : rows) EXPECT_EQ(indicatorOf(w, r.label), "FullUpgradeIcon.png") << r.label;
    for (const Row& r : rows) {
        // Blocked by the moving panels' input catcher, so dispatched straight to the row.
        pf::TouchEvent t;
        t.phase = pf::Phase::Began;
        w.named(std::string("row") + r.label)->dispatchTouch(t);
        EXPECT_EQ(indicatorOf(w, r.label), "FullUpgradeIconBlank.png") << r.label;
        EXPECT_EQ(w.number(r.key), 0) << r.label;
    }
    w.advance(100);
    for (const Row& r : rows) w.pressNamed(std::string("row") + r.label);
    for (const Row& r : rows) {
        EXPECT_EQ(indicatorOf(w, r.label), "FullUpgradeIcon.png") << r.label;
        EXPECT_EQ(w.number(r.key), 1) << r.label;
    }
    // Each row clicks once per touch-down: the Menu button's, the entry's and eight rows'. The
    // sounds row was off for one of them, but "click" still counts as a button tapped.
    EXPECT_EQ(w.number("StatButtonsClicked"), 10);
}

TEST(ProfilePopup, NotifyOffThenASuspendSchedulesNoNotification) {
    PopupWorld w;
    w.openProfile();
    w.pressNamed("rowNotify");
    EXPECT_EQ(w.number("NotificationsEnabled"), 0);
    w.engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationSuspend, {}});
    EXPECT_TRUE(w.game().services().notifications->pending().empty());
}

TEST(ProfilePopup, VibrateOffSilencesThisPopupForTheRunWhileOtherScreensStillVibrate) {
    PopupWorld w({}, popuptest::on("ios"));
    w.openProfile();
    int before = w.vibrations();
    w.pressNamed("rowMusic");
    EXPECT_EQ(w.vibrations(), before + 1);
    w.pressNamed("rowVibrate");  // off: this touch already goes without
    EXPECT_EQ(w.vibrations(), before + 1);
    EXPECT_EQ(w.number("TapticEnabled"), 0);
    w.tapNamed("buttonFEEDBACK");
    ASSERT_TRUE(w.game().services().nativeUi->answer(2));  // the mail sheet, cancelled
    w.tapNamed("backButton");
    w.advance(150);
    EXPECT_EQ(w.vibrations(), before + 1);
    // The Menu is another screen: its close still vibrates.
    w.tapNamed("menuClose");
    EXPECT_EQ(w.vibrations(), before + 3);
    w.advance(600);
    // Reopened in the same run, the popup stays silent and shows the saved value.
    w.openProfile();
    EXPECT_EQ(indicatorOf(w, "Vibrate"), "FullUpgradeIconBlank.png");
    before = w.vibrations();
    w.pressNamed("rowMusic");
    EXPECT_EQ(w.vibrations(), before);
    w.pressNamed("rowVibrate");  // on again, on iOS: it vibrates
    EXPECT_EQ(w.vibrations(), before + 1);

    PopupWorld android({}, popuptest::on("android"));
    android.openProfile();
    android.pressNamed("rowVibrate");
    android.pressNamed("rowVibrate");
    EXPECT_EQ(indicatorOf(android, "Vibrate"), "FullUpgradeIcon.png");
    EXPECT_EQ(android.number("TapticEnabled"), 1);
    EXPECT_EQ(android.vibrations(), 0);
}

TEST(ProfilePopup, RecordingAndBroadcastingExcludeEachOtherAndOutliveThePopup) {
    PopupWorld w({}, popuptest::on("ios"));
    w.openProfile();
    w.shot("profile_ios");
    pf::ScreenRecorder* recorder = w.game().services().recorder;
    const int clicks = w.game().timesPlayed("click");
    w.tapNamed("recordButton");
    EXPECT_EQ(w.textOf("recordButtonLabel"), "Stop Recording");
    EXPECT_TRUE(w.rt().globals().isRecording);
    // Refused while recording: the label stays, nothing starts, the click still plays.
    w.tapNamed("broadcastButton");
    EXPECT_EQ(w.textOf("broadcastButtonLabel"), "Start Broadcasting");
    EXPECT_FALSE(w.rt().globals().isBroadcasting);
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 2);
    ASSERT_EQ(recorder->requests().size(), 1u);
    EXPECT_EQ(recorder->requests()[0].action, "startRecording");
    EXPECT_EQ(recorder->requests()[0].options, (nlohmann::json{{"microphoneEnabled", true}}));
    auto* broadcast = static_cast<pf::ImageButton*>(w.named("broadcastButton"));
    EXPECT_EQ(broadcast->defaultImage()->alpha, 0.5);

    // The recording goes on after the popup closes; the next popup offers to stop it.
    w.tapNamed("backButton");
    w.advance(150);
    w.tapNamed("entryProfile");
    w.advance(150);
    EXPECT_EQ(w.textOf("recordButtonLabel"), "Stop Recording");
    w.tapNamed("recordButton");
    EXPECT_EQ(w.textOf("recordButtonLabel"), "Start Recording");
    w.tapNamed("broadcastButton");
    EXPECT_EQ(w.textOf("broadcastButtonLabel"), "Stop Broadcasting");
    auto* record = static_cast<pf::ImageButton*>(w.named("recordButton"));
    EXPECT_EQ(record->defaultImage()->alpha, 0.5);
    ASSERT_EQ(recorder->requests().size(), 3u);
    EXPECT_EQ(recorder->requests()[1].action, "stopRecording");
    EXPECT_EQ(recorder->requests()[2].action, "startBroadcast");

    // Elsewhere neither switch is built, and the option column is centred.
    PopupWorld desktop;
    desktop.openProfile();
    desktop.shot("profile_desktop");
    EXPECT_EQ(desktop.named("recordButton"), nullptr);
    EXPECT_EQ(desktop.named("broadcastButton"), nullptr);
    const pf::Bounds label = desktop.named("rowLabelMusic")->contentBounds();
    const pf::Bounds indicator = desktop.named("rowIndicatorMusic")->contentBounds();
    EXPECT_NEAR((label.xMin + indicator.xMax) / 2, 160, 1);
}

TEST(ProfilePopup, FeedbackMailsTheAddressWithTheDeviceAndTheSupportCode) {
    struct Case {
        const char* platform;
        const char* word;
    } cases[] = {{"ios", "iOS"}, {"android", "Android"}, {"kindle", "Kindle"}, {"simulator", "iOS"}};
    for (const Case& c : cases) {
        PopupWorld w({{"SupportCode", "abcdefghijmnopqrstuv"}}, popuptest::on(c.platform));
        w.game().config().set("feedbackEmail", "ideas@bakery.example");
        w.game().services().system->setDeviceInfo({"9.1", "Oven Phone"});
        w.openProfile();
        w.tapNamed("buttonFEEDBACK");
        const pf::ModalRecord* mail = w.game().services().nativeUi->topModal();
        ASSERT_NE(mail, nullptr) << c.platform;
        EXPECT_EQ(mail->kind, "mail");
        EXPECT_EQ(mail->content["to"], (nlohmann::json{"ideas@bakery.example"}));
        EXPECT_EQ(mail->content["subject"], "Dough Dynasty Feedback");
        EXPECT_EQ(mail->content["body"], std::string("In the next update, I'd like to see: \n\n\n\n\n\n\n") +
                                             "Platform: " + c.word + " \n Platform Version: 9.1\n Model: Oven Phone\n"
                                             " Game Version: 1.0\n ID: abcdefghijmnopqrstuv")
            << c.platform;
        // The popup itself stays as it was.
        EXPECT_NE(w.named("customalertsettings"), nullptr);
    }
}

TEST(ProfilePopup, PrivacyPolicyOpensTheSitesPageOnTouchDown) {
    PopupWorld w;
    w.openProfile();
    w.pressNamed("privacyLink");
    EXPECT_EQ(w.game().services().system->openedUrls(), std::vector<std::string>{"https://doughdynasty.example/Privacy.html"});
    EXPECT_EQ(w.textOf("notice"), "\xC2\xA9 Dough Dynasty Bakers");

    PopupWorld other;
    other.game().config().set("makerSite", "https://pastry.example/legal");
    other.game().config().set("makerNotice", "Baked fresh since this morning");
    other.openProfile();
    other.pressNamed("privacyLink");
    EXPECT_EQ(other.textOf("notice"), "Baked fresh since this morning");
    other.game().config().set("makerSite", "javascript:alert(1)");
    other.pressNamed("privacyLink");
    EXPECT_EQ(other.game().services().system->openedUrls(),
              std::vector<std::string>{"https://pastry.example/legal/Privacy.html"});
}

TEST(ProfilePopup, TheIosLayoutFitsItsBoxes) {
    for (const char* platform : {"ios", "android"}) {
        auto problems = test::auditScreen({.open = [](Runtime& rt) { return screentable::open(rt, "customalertsettings"); },
                                           .platform = platform});
        for (const std::string& p : problems) ADD_FAILURE() << platform << ": " << p;
    }
}

}  // namespace
