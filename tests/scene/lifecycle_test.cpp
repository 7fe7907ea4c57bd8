// The game leaving and coming back, as a player meets it on the desktop build: what the ovens
// offer after an absence (and never pay before Continue), the warning for a clock set back, the
// reminders a suspend leaves with the notification stand-in and what the next start or resume
// cancels, the save written on suspend and exit, an offer left on screen when a game ends, the
// weekday reminders, Android's sound, and the window's focus and `clock` command.
#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "catalogue/eventmanager.h"
#include "core/saveimport.h"
#include "platform/audio.h"
#include "platform/http.h"
#include "scene/game_state.h"
#include "support/loopbackserver.h"
#include "lifecycleworld.h"
#include "platform/display.h"

namespace {

using namespace dd;
using lifecycletest::fiftyPerSecond;
using lifecycletest::json;
using lifecycletest::kNoon;
using lifecycletest::Phone;

std::vector<std::string> alertsOf(const std::vector<pf::ScheduledNotification>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(n.def.alert);
    return out;
}

// A save that last suspended or exited at `when`, with what else the test gives.
json leftAt(double when, json more = fiftyPerSecond()) {
    more["ShutdownTime"] = when;
    more["LatestPlayTime"] = when;
    return more;
}

// ---- earnings while away ---------------------------------------------------------------------

TEST(AwayFromTheOvens, AFirstStartShowsNothing) {
    Phone phone;
    phone.start(kNoon);
    phone.wait(500);
    EXPECT_EQ(phone.popup(), nullptr);
    EXPECT_FALSE(phone.rt().globals().showingOfflineOvensScreen);
    EXPECT_TRUE(phone.alerts(game::kClockAlertTitle).empty());
    EXPECT_TRUE(settings::loadVar(phone.rt(), "CWC").is_null());
    EXPECT_TRUE(settings::loadVar(phone.rt(), "StatTotalEarnedOven").is_null());
    // The start ran the news check and cleared every reminder, after start-up had too.
    EXPECT_EQ(phone.newsChecks(), 1);
    EXPECT_EQ(phone.notifications().cancelAllCount(), 2);
}

// Quit, then start again after a while: the ovens offer what they baked in whole cookies a second
// (5 here), for at most their hour; a minute or less, or a clock behind the quit, offers nothing.
TEST(AwayFromTheOvens, AStartAfterAQuitOffersWhatTheOvensBaked) {
    struct Case {
        double away;
        double offer;  // 0: no popup
        const char* shown;
    } cases[] = {{60, 0, ""},           {61, 305, "305"},    {3599, 17995, "17,995"},
                 {3600, 18000, "18,000"}, {86400 * 9, 18000, "18,000"}, {-30, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        Phone phone;
        phone.writeSave(fiftyPerSecond());
        phone.start(kNoon);
        ASSERT_EQ(game::ovens(phone.rt()).rate, 5);
        ASSERT_EQ(game::ovens(phone.rt()).full, 18000);
        phone.quit();

        phone.start(kNoon + c.away);
        phone.holdIncome();
        phone.wait(400);
        const double before = phone.balance();
        customalertovens::OvensPopup* popup = phone.popup();
        if (c.offer == 0) {
            EXPECT_EQ(popup, nullptr);
            EXPECT_EQ(phone.number("StatTotalEarnedOven"), -1);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->amount(), c.offer);
        EXPECT_EQ(popup->amountText()->text(), c.shown);
        EXPECT_EQ(phone.number("StatTotalEarnedOven"), c.offer);
        EXPECT_TRUE(phone.rt().globals().showingOfflineOvensScreen);

        // Nothing reaches the balance until Continue, however long the popup waits.
        phone.wait(20000);
        EXPECT_EQ(phone.balance(), before);
        phone.tap(popup->continueButton());
        EXPECT_EQ(phone.balance(), before + c.offer);
        EXPECT_EQ(game::state(phone.rt()).loop.displayedCookies, before + c.offer);
        phone.wait(1000);
        EXPECT_EQ(phone.popup(), nullptr);
        EXPECT_FALSE(phone.rt().globals().showingOfflineOvensScreen);
        EXPECT_EQ(phone.number("StatTotalEarnedOven"), c.offer);
    }
}

// Without income, or with too little for a whole cookie a second, the ovens bake nothing.
TEST(AwayFromTheOvens, NoIncomeOffersNothing) {
    for (const json& owned : {json::object(), json{{"Owneds1", 9}}}) {
        SCOPED_TRACE(owned.dump());
        Phone phone;
        phone.writeSave(leftAt(kNoon - 7200, owned));
        phone.start(kNoon);
        phone.wait(400);
        EXPECT_EQ(game::ovens(phone.rt()).rate, 0);
        EXPECT_EQ(phone.popup(), nullptr);
        EXPECT_EQ(phone.number("StatTotalEarnedOven"), -1);
    }
}

// A resume while the popup still shows offers no second popup: the new earning only raises the
// statistic, and Continue pays what the popup shows.
TEST(AwayFromTheOvens, AResumeWhileThePopupShowsOnlyCounts) {
    Phone phone;
    phone.writeSave(leftAt(kNoon - 100));
    phone.start(kNoon);
    phone.holdIncome();
    customalertovens::OvensPopup& popup = phone.settledPopup();
    EXPECT_EQ(popup.amount(), 500);
    phone.run("suspend");
    phone.run("clock 200");
    phone.run("resume");
    phone.wait(400);
    EXPECT_EQ(phone.popup(), &popup);
    EXPECT_EQ(phone.driver().findByName("customalertovens").size(), 1u);
    EXPECT_EQ(phone.number("StatTotalEarnedOven"), 500 + 1000);
    const double before = phone.balance();
    phone.tap(popup.continueButton());
    EXPECT_EQ(phone.balance(), before + 500);
}

// An offer still on screen when the game ends is owed: every save holds it, and the next start
// offers it again (counted once), joined by what the ovens baked since.
TEST(AwayFromTheOvens, AnOfferLeftOnScreenComesBackAtTheNextStart) {
    Phone phone;
    phone.writeSave(leftAt(kNoon - 100));
    phone.start(kNoon);
    phone.settledPopup();
    // An export made meanwhile carries the debt too.
    EXPECT_EQ(settings::decodeSaveText(settings::getExportedSave(phone.rt()))[customalertovens::kOwedKey], 500);
    phone.run("suspend");
    phone.kill();  // the system ends the game in the background
    EXPECT_EQ(phone.savedFile()[customalertovens::kOwedKey], 500);

    phone.start(kNoon + 30);
    phone.holdIncome();
    customalertovens::OvensPopup& again = phone.settledPopup();
    EXPECT_EQ(again.amount(), 500);
    EXPECT_EQ(again.doubleButton()->alpha, 1);
    EXPECT_EQ(phone.number("StatTotalEarnedOven"), 500);
    phone.quit();  // closed with the popup up: still owed

    phone.start(kNoon + 30 + 100);
    phone.holdIncome();
    customalertovens::OvensPopup& joined = phone.settledPopup();
    EXPECT_EQ(joined.amount(), 500 + 500);
    EXPECT_EQ(phone.number("StatTotalEarnedOven"), 500 + 500);
    const double before = phone.balance();
    phone.tap(joined.continueButton());
    EXPECT_EQ(phone.balance(), before + 1000);
    phone.wait(1000);
    phone.quit();
    EXPECT_TRUE(phone.savedFile()[customalertovens::kOwedKey].is_null());

    phone.start(kNoon + 160);
    phone.wait(400);
    EXPECT_EQ(phone.popup(), nullptr);
}

// The x2 asked for is certain once the video starts: a game that ends in the wait owes twice the
// amount, and the offer made again has its x2 spent.
TEST(AwayFromTheOvens, AGameEndedWhileTheVideoPlaysOwesTheDoubledAmount) {
    Phone phone;
    phone.writeSave(leftAt(kNoon - 100));
    phone.start(kNoon);
    customalertovens::OvensPopup& popup = phone.settledPopup();
    phone.tap(popup.doubleButton());
    phone.wait(1000);
    ASSERT_TRUE(popup.videoPending());
    phone.quit();
    EXPECT_EQ(phone.savedFile()[customalertovens::kOwedKey], 1000);

    phone.start(kNoon + 20);
    phone.holdIncome();
    customalertovens::OvensPopup& again = phone.settledPopup();
    EXPECT_EQ(again.amount(), 1000);
    EXPECT_EQ(again.doubleButton()->alpha, 0.5);
    phone.tap(again.doubleButton());
    EXPECT_FALSE(again.videoPending());
    const double before = phone.balance();
    phone.tap(again.continueButton());
    EXPECT_EQ(phone.balance(), before + 1000);
}

// A save import leaves the game waiting to be closed: a resume under its cover offers nothing and
// warns of nothing, though the news check runs and the reminders go. The imported save's own
// ovens and stamps are met at the next start.
TEST(AwayFromTheOvens, AResumeAfterASaveImportWaitsForTheNextStart) {
    Phone phone;
    phone.start(kNoon);
    json imported = leftAt(kNoon - 7200);
    imported["LatestPlayTime"] = kNoon + 200000;  // the other device's clock ran ahead
    imported["DummyEntry"] = "1";
    ASSERT_TRUE(saveimport::finishImport(phone.rt(), {.saveText = settings::encodeSaveText(imported), .message = "Close and reopen"}));
    phone.run("suspend");
    EXPECT_TRUE(phone.pending().empty());
    phone.run("clock 100");
    const int cancels = phone.notifications().cancelAllCount();
    phone.run("resume");
    phone.wait(400);
    EXPECT_EQ(phone.popup(), nullptr);
    EXPECT_TRUE(phone.alerts(game::kClockAlertTitle).empty());
    EXPECT_EQ(phone.number("CWC"), -1);
    EXPECT_EQ(phone.number("StatTotalEarnedOven"), -1);
    EXPECT_EQ(phone.newsChecks(), 2);
    EXPECT_EQ(phone.notifications().cancelAllCount(), cancels + 1);
    phone.quit();

    phone.start(kNoon + 200);
    phone.wait(400);
    ASSERT_NE(phone.popup(), nullptr);
    EXPECT_EQ(phone.popup()->amount(), 18000);
    EXPECT_EQ(phone.number("CWC"), 1);
}

// ---- the clock check -------------------------------------------------------------------------

// A clock at least 120,000 s behind the last suspend or exit is counted and warned about with one
// Dismiss; the thousandth time the warning reads differently, and nothing is ever erased.
TEST(ClockCheck, AClockSetBackIsCountedAndWarnedAbout) {
    struct Case {
        double back;
        double countBefore;  // -1: no count yet
        double countAfter;
        const char* message;  // null: no alert
    } cases[] = {{119999, -1, -1, nullptr},
                 {120000, -1, 1, game::kClockAlertCheat},
                 {500000, 998, 999, game::kClockAlertCheat},
                 {120000, 999, 1000, game::kClockAlertErase},
                 {120000, 1000, 1001, game::kClockAlertCheat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.back) + " back, count " + std::to_string(c.countBefore));
        Phone phone;
        json save = leftAt(kNoon, {{"PlayerCurrency", 777}, {"Owneds1", 3}});
        if (c.countBefore >= 0) save["CWC"] = c.countBefore;
        phone.writeSave(save);
        phone.start(kNoon - c.back);
        phone.wait(400);
        EXPECT_EQ(phone.number("CWC"), c.countAfter);
        const auto alerts = phone.alerts(game::kClockAlertTitle);
        // No offer either way: the time away is negative.
        EXPECT_EQ(phone.popup(), nullptr);
        EXPECT_EQ(phone.number("Owneds1"), 3);
        EXPECT_GE(phone.balance(), 777);
        if (!c.message) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, c.message);
        EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{game::kClockAlertButton});
        if (c.countAfter == 1000) phone.shoot("clock_alert_erase");
        if (c.countAfter == 1) phone.shoot("clock_alert");
        phone.run("answer 1");
        EXPECT_FALSE(phone.app().services().nativeUi->hasOpenModal());
        EXPECT_EQ(phone.number("Owneds1"), 3);
    }
}

// The check runs at a resume too, against the stamp of the suspend before it.
TEST(ClockCheck, AResumeAfterTheClockWasSetBackWarns) {
    Phone phone;
    phone.start(kNoon);
    phone.run("suspend");
    phone.run("clock -120000");
    phone.run("resume");
    EXPECT_EQ(phone.number("CWC"), 1);
    EXPECT_EQ(phone.alerts(game::kClockAlertTitle).size(), 1u);
}

// ---- suspend and exit --------------------------------------------------------------------------

const std::vector<std::string> kOvenTexts = {
    "Your ovens are full! Come collect 18,000 cookies!",
    "Your ovens are full! Come collect 18,000 cookies!",
    "The 18,000 cookies in your ovens are getting stale! Come collect them!",
    "The 18,000 cookies in your ovens are getting stale! Come collect them!",
    "The 18,000 cookies in your ovens are getting stale! Come collect them!",
    "The 18,000 cookies in your ovens are getting stale! Come collect them!",
};
const std::vector<double> kOvenDelays = {3600, 3600 + 28800, 3600 + 86400, 3600 + 129600, 3600 + 172800, 3600 + 259200};
const std::vector<double> kGiftDelays = {36000, 72000, 108000, 144000, 180000};
constexpr const char* kGiftText = "A new gift has arrived! Come open it and get rewards!";

// A suspend with notifications on leaves the oven, boost and gift reminders with their texts,
// delays and badge (the dump lists them), writes the season keys and the stamps, and saves.
TEST(SuspendAndExit, ASuspendLeavesTheRemindersAndSaves) {
    Phone phone;
    phone.writeSave({{"Owneds1", 2}, {"Owneds2", 4}, {"BoostExpireTime", kNoon + 1800}, {"CurrentSeasonCollects", 42}});
    phone.start(kNoon);
    phone.wait(1500);  // the boost display has counted the time left
    const double t = static_cast<double>(phone.rt().services().clock->epochSeconds());
    const double left = *game::state(phone.rt()).display.cookieGodTimeLeft;
    game::state(phone.rt()).season.currentSeasonCollects = 50;
    phone.run("suspend");

    const auto pending = phone.pending();
    ASSERT_EQ(pending.size(), 13u);
    // The boost triples the income while it runs, and with it what the ovens hold.
    std::vector<std::string> texts;
    for (const std::string& line : kOvenTexts) texts.push_back(std::regex_replace(line, std::regex("18,000"), "54,000"));
    texts.push_back("Your boost just ended - come start another one before going on with your day!");
    texts.push_back("Pssst, your boost has ended! Start up another one before going on with your day!");
    for (int k = 0; k < 5; ++k) texts.push_back(kGiftText);
    EXPECT_EQ(alertsOf(pending), texts);
    std::vector<double> delays = kOvenDelays;
    delays.push_back(left);
    delays.push_back(left + 18000);
    delays.insert(delays.end(), kGiftDelays.begin(), kGiftDelays.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].def.delaySeconds, delays[i]) << i;
        EXPECT_EQ(pending[i].def.badge, 1) << i;
        EXPECT_TRUE(pending[i].def.custom.is_null()) << i;
    }

    const auto dumped = phone.documents() / "suspended.json";
    phone.run("dump " + dumped.string());
    std::ifstream in(dumped);
    EXPECT_EQ(json::parse(in)["services"]["notifications"]["pending"].size(), 13u);

    const json file = phone.savedFile();
    EXPECT_EQ(file["ShutdownTime"], t);
    EXPECT_EQ(file["LatestPlayTime"], t);
    EXPECT_EQ(file["CurrentSeasonCollects"], 50);
    EXPECT_TRUE(file.contains("SeasonEndTime"));
    EXPECT_EQ(game::state(phone.rt()).loop.unsavedCookies, 0);

    // The resume cancels them all.
    phone.run("resume");
    EXPECT_TRUE(phone.pending().empty());
}

// The reminders are only for a suspend with the option on and a save that may be written; the
// boost reminders only while a boost runs.
TEST(SuspendAndExit, WhatEachWayOfLeavingWrites) {
    struct Case {
        const char* what;
        json save;
        bool exit, importing;
        std::size_t reminders;
        bool writes;
    } cases[] = {
        {"notifications off", {{"NotificationsEnabled", 0}}, false, false, 0, true},
        {"no boost", {}, false, false, 11, true},
        {"a boost that ended earlier", {{"BoostExpireTime", kNoon + 2}}, false, false, 11, true},
        {"exit", {}, true, false, 0, true},
        {"suspend while importing", {}, false, true, 0, false},
        {"exit while importing", {}, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Phone phone;
        json save = c.save;
        save.update(fiftyPerSecond());
        phone.writeSave(save);
        phone.start(kNoon);
        phone.wait(4000);
        if (c.importing) phone.rt().globals().importingSave = true;
        if (c.exit) phone.app().quit();
        else phone.run("suspend");
        EXPECT_EQ(phone.pending().size(), c.reminders);
        if (c.reminders) {
            EXPECT_EQ(alertsOf(phone.pending()).back(), kGiftText);
        }
        const json file = phone.savedFile();
        EXPECT_EQ(file.contains("ShutdownTime"), c.writes);
        EXPECT_EQ(file.contains("LatestPlayTime"), c.writes);
        EXPECT_EQ(file.contains("SeasonEndTime"), c.writes);
        if (c.writes) {
            EXPECT_EQ(file["ShutdownTime"], kNoon + 4);
        }
    }
}

// A second suspend with no resume between replaces the first one's reminders; the
// weekday reminders and the suspend's replace only their own kind, and a resume cancels both.
// The day is a Wednesday, with reminders wanted for Wednesday and Tuesday.
TEST(SuspendAndExit, EachKindOfReminderReplacesOnlyItsOwnSet) {
    constexpr double kWednesdayNoon = kNoon + 3 * 86400;
    Phone phone;
    phone.writeSave({{"Owneds1", 2}, {"Owneds2", 4}, {"EventReminderWednesday", 1}, {"EventReminderTuesday", 1}});
    phone.start(kWednesdayNoon);
    Runtime& rt = phone.rt();
    auto weekday = [&] {
        std::map<std::string, std::vector<double>> days;
        for (const auto& p : phone.pending())
            if (p.def.custom.is_object()) {
                EXPECT_EQ(p.def.custom["category"], "dailyevent");
                EXPECT_EQ(p.def.custom["notifyType"], "local");
                EXPECT_EQ(p.def.badge, 1);
                days[p.def.custom["dayName"]].push_back(p.def.delaySeconds);
            }
        return days;
    };
    auto suspendSet = [&] {
        std::size_t n = 0;
        for (const auto& p : phone.pending()) n += p.def.custom.is_null();
        return n;
    };
    game::setAllEventNotifications(rt);  // the day is not known yet: nothing
    EXPECT_TRUE(phone.pending().empty());

    // The day and the week's events, from the embedded content server.
    int answers = 0;
    eventmanager::downloadServerTime(rt, [&](bool ok) { answers += ok; });
    eventmanager::downloadEvents(rt, [&](bool ok) { answers += ok; });
    // Frames until both replies are in: the scene's own polls share the server with them.
    EXPECT_TRUE(test::runFramesUntil(phone.app().engine(), [&] { return answers >= 2; }));
    ASSERT_EQ(answers, 2);
    ASSERT_EQ(eventmanager::getDayOfWeek(rt), "Wednesday");

    const std::map<std::string, std::vector<double>> expected = {
        {"tuesday", {6 * 86400.0, 13 * 86400.0, 20 * 86400.0}},
        {"wednesday", {7 * 86400.0, 14 * 86400.0}},
    };
    game::setAllEventNotifications(rt);
    EXPECT_EQ(weekday(), expected);
    for (const auto& p : phone.pending())
        if (p.def.custom["dayName"] == "wednesday") {
            EXPECT_EQ(p.def.alert, "It's Wednesday! Today's event: Double Milk");
        }

    phone.run("suspend");
    phone.run("suspend");
    EXPECT_EQ(suspendSet(), 11u);
    EXPECT_EQ(weekday(), expected);
    game::setAllEventNotifications(rt);
    EXPECT_EQ(weekday(), expected);
    EXPECT_EQ(suspendSet(), 11u);
    EXPECT_EQ(phone.notifications().history().size(), 5u + 11 + 11 + 5);

    phone.run("resume");
    EXPECT_TRUE(phone.pending().empty());
    EXPECT_TRUE(game::suspendNotices(rt).empty());
}

// On Android the game pauses all its sound as it leaves and resumes it as it comes back.
TEST(SuspendAndExit, AndroidPausesTheSoundWhileAway) {
    for (const char* platform : {"android", "ios"}) {
        SCOPED_TRACE(platform);
        Phone phone;
        phone.start(kNoon, {.platform = platform});
        pf::Audio& audio = *phone.rt().services().audio;
        auto paused = [&] {
            int n = 0;
            for (int ch = 1; ch <= pf::kAudioChannels; ++ch) n += audio.isPaused(ch);
            return n;
        };
        auto playing = [&] {
            int n = 0;
            for (int ch = 1; ch <= pf::kAudioChannels; ++ch) n += audio.isPlaying(ch);
            return n;
        };
        ASSERT_GT(playing(), 0);  // the music
        phone.run("suspend");
        EXPECT_EQ(paused() > 0, std::string(platform) == "android");
        phone.run("resume");
        EXPECT_EQ(paused(), 0);
    }
}

// ---- the window -------------------------------------------------------------------------------

// In the window, losing the focus is a suspend and getting it back a resume; the script's clock
// moves the real clock's offset, so an hour away plays in one run.
TEST(LifeCycleWindow, FocusAndTheClockCommandPlayAnAbsenceInTheWindow) {
    Phone phone;
    phone.writeSave(fiftyPerSecond());
    const auto script = phone.documents() / "away.txt";
    const auto dumped = phone.documents() / "back.json";
    std::ofstream(script) << "wait 200\nsuspend\nclock 4000\nresume\nwait 600\ndump " << dumped.string() << "\n";
    {
        app::Options o;
        o.documents = phone.documents();
        o.script = script.string();
        o.seed = 5;
        app::App app(o);
        const int code = app.run();
        if (code != 0 && !std::filesystem::exists(dumped)) GTEST_SKIP() << "no window here";
        EXPECT_EQ(code, 0);
    }
    std::ifstream in(dumped);
    const json dump = json::parse(in);
    std::vector<std::string> texts;
    for (const json& o : dump["objects"])
        if (o.contains("text")) texts.push_back(o["text"]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Welcome Back!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "18,000"), texts.end());
    EXPECT_TRUE(dump["services"]["notifications"]["pending"].empty());
}

TEST(LifeCycleWindow, TheWindowsFocusSuspendsAndResumes) {
    Phone phone;
    phone.start(kNoon);
    if (!phone.app().backend().openWindow(phone.app().engine(), pf::sdl::WindowOptions{.width = 320, .height = 480}))
        GTEST_SKIP() << "no video driver: " << phone.app().backend().error();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {}
    auto focus = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        phone.app().backend().pollEvents(phone.app().engine());
    };
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(phone.pending().size(), 5u + 6);
    EXPECT_TRUE(phone.savedFile().contains("ShutdownTime"));
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(phone.pending().empty());
}

}  // namespace
