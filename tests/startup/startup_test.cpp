// Start-up as a player meets it: the first run against a later one, the platform flags, the
// support code, custom URLs, and a failing timer the game survives.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/app.h"
#include "core/globals.h"
#include "core/blockers.h"
#include "core/loadscreen.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "daily/dailywordmanager.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/http.h"
#include "scene/game_state.h"
#include "support/testgame.h"
#include "platform/standins/analytics.h"
#include "platform/standins/notifications.h"

using namespace dd;

namespace {

std::string str(Runtime& rt, const char* key) { return settings::loadString(rt, key, "<absent>"); }
double num(Runtime& rt, const char* key) { return settings::loadNumber(rt, key, -1); }

TEST(Startup, FirstRunWritesItsKeysAndHidesNewBadges) {
    test::TestGame g;  // 2026-12-27 12:00 UTC
    runMain(g.rt());
    Runtime& rt = g.rt();
    EXPECT_EQ(num(rt, "PlayCount"), 1);
    EXPECT_EQ(str(rt, "StatFirstPlay"), "December 27, 2026");
    EXPECT_TRUE(str(rt, "ABGroup") == "A" || str(rt, "ABGroup") == "B");
    EXPECT_TRUE(std::regex_match(str(rt, "SupportCode"),
                                 std::regex("[abcdefghijmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ2-9]{20}")));
    EXPECT_EQ(str(rt, "SaveFileVersion"), "1.0");
    EXPECT_EQ(num(rt, "Launched1.0"), 1);
    double player = num(rt, "PlayerUniqueNumber");
    EXPECT_GE(player, 1000000);
    EXPECT_LE(player, 9999999);
    EXPECT_EQ(num(rt, "LastLootBagDay"), 361);
    EXPECT_EQ(num(rt, "FoundHardToday"), 0);
    EXPECT_EQ(num(rt, "CurrentActiveBakery"), 1);
    EXPECT_EQ(str(rt, "CurrentTheme"), "Normal");
    EXPECT_EQ(num(rt, "IsVIP"), 1);
    EXPECT_EQ(num(rt, "PremiumLevelUp"), 1);
    EXPECT_TRUE(settings::loadVar(rt, "DailyWordInfo").is_null());
    EXPECT_FALSE(rt.globals().showNewBadges);
    EXPECT_EQ(rt.engine().currentScene(), "game");
    EXPECT_FALSE(rt.engine().systemFlags().idleTimer);
    EXPECT_TRUE(rt.engine().systemFlags().multitouch);
    EXPECT_TRUE(rt.engine().systemFlags().statusBarHidden);
}

TEST(Startup, ALaterRunCountsUpKeepsOnceOnlyKeysAndResetsEveryStartKeys) {
    test::TestGame g;
    Runtime& rt = g.rt();
    settings::saveVar(rt, "PlayCount", 3);
    settings::saveVar(rt, "ABGroup", "B");
    settings::saveVar(rt, "SupportCode", "kept-whatever-it-is");
    settings::saveVar(rt, "StatFirstPlay", "March 05, 2024");
    settings::saveVar(rt, "PlayerUniqueNumber", 1234567);
    settings::saveVar(rt, "CurrentTheme", "Space");
    settings::saveVar(rt, "LastLootBagDay", 361);
    settings::saveVar(rt, "FoundHardToday", 4);
    settings::saveVar(rt, "TranslucentMenus", 1);
    settings::saveVar(rt, "DailyWordInfo", nlohmann::json{{"word", "OVEN"}});
    settings::forceSave(rt);  // a later run starts from what the save file holds
    runMain(rt);
    EXPECT_EQ(num(rt, "PlayCount"), 4);
    EXPECT_TRUE(rt.globals().showNewBadges);  // the fourth launch shows them again
    EXPECT_EQ(str(rt, "ABGroup"), "B");
    EXPECT_EQ(str(rt, "SupportCode"), "kept-whatever-it-is");
    EXPECT_EQ(str(rt, "StatFirstPlay"), "March 05, 2024");
    EXPECT_EQ(num(rt, "PlayerUniqueNumber"), 1234567);
    EXPECT_EQ(str(rt, "CurrentTheme"), "Normal");
    EXPECT_EQ(num(rt, "FoundHardToday"), 4);  // same day of the year
    EXPECT_TRUE(settings::loadVar(rt, "DailyWordInfo").is_null());
    EXPECT_DOUBLE_EQ(rt.globals().menuAlpha, 0.7);
}

TEST(Startup, RetiredOrEmptySupportCodesAreReplaced) {
    for (const char* old : {"Rm4TqZw8NvKs2JeYpB7u", "Lx9WcHn3DgFt6PaVrQ5k", ""}) {
        test::TestGame g;
        settings::saveVar(g.rt(), "SupportCode", old);
        settings::forceSave(g.rt());
        runMain(g.rt());
        std::string code = str(g.rt(), "SupportCode");
        EXPECT_NE(code, old);
        EXPECT_EQ(code.size(), 20u);
    }
}

TEST(Startup, PlatformFlagsFollowThePlatform) {
    struct Case {
        const char* platform;
        bool android, ios, simulator, kindle, taptic;
        const char* font;
        double fontOffset;
    };
    const Case cases[] = {
        {"android", true, false, false, false, false, "MaidenOrange.ttf", 3},
        {"ios", false, true, false, false, true, "Sansita-Regular.ttf", 0},
        {"simulator", false, false, true, false, false, "Sansita-Regular.ttf", 0},
        {"kindle", true, false, false, true, false, "MaidenOrange.ttf", 3},
    };
    for (const auto& c : cases) {
        test::TestGame g(test::TestGameOptions{.platform = c.platform});
        runMain(g.rt());
        const Globals& gl = g.rt().globals();
        EXPECT_EQ(gl.ANDROID, c.android) << c.platform;
        EXPECT_EQ(gl.IOS, c.ios) << c.platform;
        EXPECT_EQ(gl.SIMULATOR, c.simulator) << c.platform;
        EXPECT_EQ(gl.KINDLE, c.kindle) << c.platform;
        EXPECT_EQ(gl.TAPTIC, c.taptic) << c.platform;
        EXPECT_EQ(gl.FONT, c.font) << c.platform;
        EXPECT_EQ(gl.fontOffset, c.fontOffset) << c.platform;
    }
}

// The codes asked of the reward-code service so far.
std::vector<std::string> askedCodes(test::TestGame& g) {
    std::vector<std::string> codes;
    const std::string get = "/Codes/Get/";
    for (const auto& p : g.fakeHttp()->requests())
        if (auto at = p.request.url.find(get); at != std::string::npos) codes.push_back(p.request.url.substr(at + get.size()));
    return codes;
}

TEST(Startup, CustomUrlsHandTheirCodeToTheRewardCodes) {
    test::TestGame g;
    runMain(g.rt());
    auto open = [&](const std::string& url) {
        g.engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, url});
    };
    // Only the whole scheme counts, in its own letter case: a longer one that starts with ours is
    // not ours, nor one whose first twelve letters differ in case.
    for (const char* url : {"doughdynasty://ABC123", "DoughDynasty://ABC", "DOUGHDYNASTY://XYZ", "doughdynastY://Q",
                            "doughdynasty://", "doughdynastyXYZ", "doughdynastyseries://ABC", "dough://ABC123",
                            "othergame://ABC123", "doughdynasty:ABC"})
        open(url);
    EXPECT_EQ(askedCodes(g), (std::vector<std::string>{"ABC123", ""}));
}

TEST(Startup, PushNotificationsOpenOnlyWebAddressesAndOurOwnScheme) {
    test::TestGame g;
    runMain(g.rt());
    handlePushOpened(g.rt(), "https://doughdynasty.example/news");
    handlePushOpened(g.rt(), "doughdynasty://GIFT42");
    handlePushOpened(g.rt(), "file:///etc/passwd");
    handlePushOpened(g.rt(), "doughdynastyseries://GIFT43");
    g.advance(100);
    EXPECT_EQ(seams::count(g.rt(), "system.openURL:https://doughdynasty.example/news"), 0);  // not before 200 ms
    g.advance(150);
    EXPECT_EQ(seams::count(g.rt(), "system.openURL:https://doughdynasty.example/news"), 1);
    EXPECT_EQ(askedCodes(g), std::vector<std::string>{"GIFT42"});
    for (const auto& c : seams::calls(g.rt())) EXPECT_EQ(c.find("file:"), std::string::npos) << c;
}

TEST(Startup, ThePushClientStartsPendingNotificationsGoAndAnOpenedPushReachesTheGame) {
    test::TestGame g(test::TestGameOptions{.platform = "ios"});
    auto* push = g.services().push;
    auto* notes = g.services().notifications;
    ASSERT_TRUE(push && notes);
    notes->schedule(pf::NotificationDef{.delaySeconds = 60, .alert = "stale"});
    runMain(g.rt());
    EXPECT_TRUE(push->started());
    EXPECT_EQ(notes->cancelAllCount(), 1);
    EXPECT_TRUE(g.services().analytics->started());
    push->open(nlohmann::json{{"customURL", "doughdynasty://PUSH7"}});
    g.advance(250);
    EXPECT_EQ(askedCodes(g), std::vector<std::string>{"PUSH7"});
}

TEST(Startup, TheLoadScreenStaysInFrontUntilTheDessertsPanelIsBuilt) {
    test::TestGame g;
    runMain(g.rt());
    pf::Image* load = loadscreen::picture(g.rt());
    ASSERT_NE(load, nullptr);
    (void)g.engine().newRect(nullptr, 10, 10, 5, 5);  // made after it
    g.engine().advanceFrame();
    EXPECT_EQ(g.engine().stage().indexOf(load), g.engine().stage().numChildren() - 1);
    EXPECT_FALSE(g.rt().globals().finishedLoading);
    g.advance(60);
    EXPECT_TRUE(g.rt().globals().finishedLoading);
    EXPECT_EQ(loadscreen::picture(g.rt()), nullptr);
}

TEST(Startup, AnExceptionInATimerIsSwallowedAndTheGameRunsOn) {
    test::TestGame g;
    runMain(g.rt());
    int later = 0;
    g.engine().performWithDelay(10, [] { throw std::runtime_error("a missing record"); });
    g.engine().performWithDelay(20, [&] { ++later; });
    g.advance(100);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(g.engine().unhandledErrors(), 1);
}

// The order of start-up, read from what each step leaves for the steps after it.
TEST(Startup, EachStepFindsWhatTheStepsBeforeItLeft) {
    test::TestGame g(test::TestGameOptions{.platform = "ios"});
    Runtime& rt = g.rt();
    settings::saveVar(rt, "ABGroup", "B");
    settings::saveVar(rt, "CurrentTheme", "Halloween");
    settings::forceSave(rt);
    runMain(rt);

    // The dessert sheets first, then the structure-upgrade, game-upgrade, epic-upgrade, structure,
    // torch and showcase sheets: the engine numbers its sheets as they are loaded.
    const std::vector<std::optional<int>> sheets = {
        spritemanager::getCookieSheet(rt, 0),      spritemanager::getCookieSheet(rt, 1),
        spritemanager::getCookieSheet(rt, 2),      spritemanager::getCookieSheet(rt, 3),
        spritemanager::getStructureUpgradeSheets(rt), spritemanager::getGameUpgradesSheet(rt),
        spritemanager::getEpicUpgradesSheet(rt),   spritemanager::getStructuresSheet(rt),
        spritemanager::getTorchSheet(rt),          spritemanager::getShowcaseSheet(rt)};
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        ASSERT_TRUE(sheets[i].has_value()) << i;
        if (i > 0) {
            EXPECT_LT(*sheets[i - 1], *sheets[i]) << i;
        }
    }
    // Analytics is started before the launch is logged, and the launch carries the group the
    // save gave the step before it.
    const pf::AnalyticsEvent* launch = g.services().analytics->last("LaunchGame");
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->afterStart);
    EXPECT_EQ(launch->params.value("group", ""), "B");
    // The every-start keys come before the scene: it is built on the standard theme, whatever
    // the save held.
    EXPECT_EQ(game::state(rt).display.themeName, "Normal");
    // The input blockers come before the scene, which stacks the dim layer among its layers.
    ASSERT_NE(blockers::dimRect(rt), nullptr);
    EXPECT_EQ(blockers::dimRect(rt)->parent(), game::state(rt).display.sceneGroup);
    // The word of the last run is removed before the hunt looks for one.
    EXPECT_EQ(dailywordmanager::getCurrentWord(g.rt()), nullptr);
}

TEST(Startup, TheDesktopBinaryStartsTheRealGameHeadless) {
    test::TempDir dir;
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.seconds = 1;
    {
        app::App a(o);
        EXPECT_EQ(a.run(), 0);
        EXPECT_EQ(settings::loadNumber(a.rt(), "PlayCount", 0), 1);
        EXPECT_TRUE(a.rt().globals().finishedLoading);
        EXPECT_NE(pf::Driver(a.engine()).firstByName("bgImage"), nullptr);
    }
    // Both files exist after the first run; quitting saved the first-run keys.
    pf::Files files(o.documents, dir.path() / "tmp");
    auto main = files.readWhole(o.documents / "savefile2.qvd");
    auto backup = files.readWhole(o.documents / "savefilebackup.qvd");
    ASSERT_TRUE(main && backup);
    EXPECT_EQ(*backup, "eyJEdW1teUVudHJ5IjoiMSJ9");  // the fresh table, as the first start found it
    auto table = settings::decodeSaveText(*main);
    ASSERT_TRUE(table.is_object());
    EXPECT_EQ(table["PlayCount"], 1);
    EXPECT_TRUE(table.contains("SupportCode"));
    EXPECT_TRUE(table.contains("ShutdownTime"));

    // A second run counts up from the file and refreshes the backup from it.
    app::App again(o);
    EXPECT_EQ(again.run(), 0);
    EXPECT_EQ(settings::loadNumber(again.rt(), "PlayCount", 0), 2);
    auto backup2 = settings::decodeSaveText(*files.readWhole(o.documents / "savefilebackup.qvd"));
    EXPECT_EQ(backup2["PlayCount"], 1);
}

}  // namespace
