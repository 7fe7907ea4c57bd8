// The recording stand-ins: rewarded video, cloud store, analytics, notifications, push,
// game network and the service set that installs them.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/analytics.h"
#include "platform/standins/cloud_store.h"
#include "platform/standins/device.h"
#include "platform/standins/game_network.h"
#include "platform/standins/notifications.h"
#include "platform/standins/rewarded_video.h"
#include "platform/standins/service_set.h"
#include "support/diskfull.h"
#include "support/testgame.h"

namespace {

using Kind = pf::VideoEvent::Kind;

class VideoTest : public ::testing::Test {
protected:
    pf::Engine engine;
    pf::Config config;
    // Declared after engine and config because it is built from both, and so it is destroyed
    // before them.
    pf::RewardedVideo video{engine, &config};
    std::vector<std::pair<int, Kind>> heard;
    void SetUp() override {
        // Both networks share one listener, so each event is stored with its network number to
        // tell them apart.
        for (int n : {1, 2})
            video.init(n, {{"id", "x"}}, [this](const pf::VideoEvent& e) { heard.emplace_back(e.network, e.kind); });
    }
};

TEST_F(VideoTest, ReportsItsEndAfterItsDelay) {
    EXPECT_TRUE(video.isLoaded(1));
    EXPECT_TRUE(video.isLoaded(2));
    video.show(2);
    EXPECT_TRUE(video.isShowing());
    // With no setting the video lasts about three seconds: nothing is heard at 2900, and the end
    // has come by 3100.
    engine.advance(2900);
    EXPECT_TRUE(heard.empty());
    engine.advance(200);
    EXPECT_EQ(heard, (std::vector<std::pair<int, Kind>>{{2, Kind::Completed}}));
    EXPECT_FALSE(video.isShowing());

    // The length can be changed between shows: one second here, so 1100 is enough. The two
    // networks also name a full viewing differently, Completed for 2 and Reward for 1.
    config.set("video.seconds", "1");
    video.show(1);
    engine.advance(1100);
    EXPECT_EQ(heard.back(), (std::pair<int, Kind>{1, Kind::Reward}));
}

TEST_F(VideoTest, SettingsDecideReadinessAndOutcome) {
    config.set("video.ready", "0");
    EXPECT_FALSE(video.isLoaded(1));
    EXPECT_FALSE(video.isLoaded(2));
    // A setting for one network wins over the general one, so network 1 is ready while network 2
    // still follows "video.ready".
    config.set("video.ready.1", "1");
    EXPECT_TRUE(video.isLoaded(1));
    // Showing a network that is not ready is allowed and ends in a Failed event soon after,
    // without the usual three seconds.
    video.show(2);
    engine.advance(200);
    EXPECT_EQ(heard, (std::vector<std::pair<int, Kind>>{{2, Kind::Failed}}));

    heard.clear();
    config.set("video.ready", "1");
    config.set("video.result.2", "fail");
    config.set("video.result.1", "close");
    video.show(2);
    video.show(1);
    engine.advance(5000);
    // Only network 2 is heard. A video closed early sends no event, so its outcome can be seen in
    // the log alone.
    EXPECT_EQ(heard, (std::vector<std::pair<int, Kind>>{{2, Kind::Failed}}));
    // Log entries are in the order of the show calls: the one that was not ready, the forced
    // failure, then the closed one at index 2.
    ASSERT_EQ(video.shows().size(), 3u);
    EXPECT_EQ(video.shows()[2].outcome, "close");

    pf::RewardedVideo unstarted(engine, &config);
    // The settings say ready, but init was never called on this object, and without it no network
    // counts as loaded.
    EXPECT_FALSE(unstarted.isLoaded(1));
}

TEST(VideoLifetime, GoingAwayCancelsItsPendingEnd) {
    pf::Engine engine;
    int calls = 0;
    {
        // The config may be null. The inner block ends the video's life while its end is still
        // pending and the engine lives on.
        pf::RewardedVideo video(engine, nullptr);
        video.init(2, {}, [&](const pf::VideoEvent&) { ++calls; });
        video.show(2);
    }
    // Runs the engine well past the usual length. A timer left behind would call into a destroyed
    // object here.
    engine.advance(5000);
    EXPECT_EQ(calls, 0);
}

class CloudTest : public ::testing::Test {
protected:
    dd::test::TestGame game;
    std::vector<pf::CloudEvent> events;
    // Each call makes a new store over the same files and settings, so a second one sees what the
    // first wrote. Events from every store opened this way go into the one list.
    std::unique_ptr<pf::CloudStore> open() {
        auto c = std::make_unique<pf::CloudStore>(game.engine(), game.files(), &game.config());
        c->setListener([this](const pf::CloudEvent& e) { events.push_back(e); });
        return c;
    }
};

TEST_F(CloudTest, ValuesPersistInTheDocumentsFile) {
    auto cloud = open();
    EXPECT_FALSE(cloud->get("MainSave"));
    EXPECT_TRUE(cloud->set("MainSave", "eyJhIjoxfQ=="));
    EXPECT_EQ(cloud->get("MainSave"), "eyJhIjoxfQ==");
    EXPECT_TRUE(game.files().exists(game.documents() / "cloudstore.json"));
    // The first store is destroyed before the second opens, so the value read back can only have
    // come from the file.
    cloud.reset();
    auto again = open();
    EXPECT_EQ(again->get("MainSave"), "eyJhIjoxfQ==");
    EXPECT_TRUE(again->remove("MainSave"));
    EXPECT_FALSE(again->get("MainSave"));
    game.advance(50);
    // The store's own set and remove raise no events; those are for changes from elsewhere and for
    // failures.
    EXPECT_TRUE(events.empty());
}

TEST_F(CloudTest, ChangesFromElsewhereAndFailuresReachTheListener) {
    auto cloud = open();
    cloud->set("doughdynastysave", "one");
    cloud->changeFromElsewhere("MainSave", "other device");
    // The new value can be read at once, ahead of the event that announces it. Code that waits for
    // the event may already be reading the changed value.
    EXPECT_EQ(cloud->get("MainSave"), "other device");
    EXPECT_TRUE(events.empty());  // events come with the next frame
    game.advance(20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, pf::CloudEvent::Kind::Changed);
    EXPECT_EQ(events[0].keys, std::vector<std::string>{"MainSave"});

    // Another device rewrote the file: synchronize takes the change in and reports it.
    ASSERT_TRUE(game.files().writeAtomic(cloud->path(), R"({"MainSave":"other device","doughdynastysave":"two"})"));
    EXPECT_TRUE(cloud->synchronize());
    game.advance(20);
    ASSERT_EQ(events.size(), 2u);
    // The rewritten file holds both keys, but MainSave has the same value as in memory. Only the
    // key that differs is named in the event.
    EXPECT_EQ(events[1].keys, std::vector<std::string>{"doughdynastysave"});
    EXPECT_EQ(cloud->get("doughdynastysave"), "two");

    // A write that fails is an error event, and the value stays in memory.
    {
        // Writes fail only while this object lives. The block ends before synchronize is called
        // below, so that the held value can then be written.
        dd::test::FileSizeLimit full(0);
        EXPECT_FALSE(cloud->set("MainSave", "three"));
    }
    game.advance(20);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, pf::CloudEvent::Kind::Error);
    // The value held in memory wins over the older one in the file: a freshly opened store reads
    // "three", not "other device".
    EXPECT_TRUE(cloud->synchronize());  // the held change is written now
    auto reread = open();
    EXPECT_EQ(reread->get("MainSave"), "three");
}

TEST_F(CloudTest, SignedOutStoreGivesNothingAndReportsErrors) {
    auto cloud = open();
    cloud->set("MainSave", "kept");
    // Signing out hides the stored values without erasing them.
    game.config().set("cloud.available", "0");
    EXPECT_FALSE(cloud->get("MainSave"));
    EXPECT_FALSE(cloud->set("MainSave", "x"));
    EXPECT_FALSE(cloud->synchronize());
    game.advance(20);
    // The three refused calls above make two events between them.
    EXPECT_EQ(events.size(), 2u);
    game.config().set("cloud.available", "1");
    // The refused set left no trace: the value from before signing out is back, not "x".
    EXPECT_EQ(cloud->get("MainSave"), "kept");
}

TEST_F(CloudTest, AnUnreadableStoreIsKeptAsideAndReported) {
    // The broken file has to be in place before the store opens, as this is about loading, not
    // saving.
    ASSERT_TRUE(game.files().writeAtomic(game.documents() / "cloudstore.json", "{broken"));
    auto cloud = open();
    EXPECT_FALSE(cloud->get("MainSave"));
    // The unreadable content stays on disk under another name, so a later save cannot overwrite
    // what might still be recovered.
    EXPECT_TRUE(game.files().exists(game.documents() / "cloudstore.json.unreadable"));
    game.advance(20);
    // The listener is attached only after the store is built, and the load error still reaches it
    // because events are delivered later.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, pf::CloudEvent::Kind::Error);
}

TEST(Analytics, EventsAreLinesInTheDocumentsFolder) {
    dd::test::TestGame game;
    pf::Analytics analytics(&game.files(), &game.clock());
    // Logged before start on purpose: the event is kept rather than dropped, but marked as early
    // both in memory and in the file.
    analytics.logEvent("LaunchGame");
    analytics.start("key-from-settings");
    analytics.logEvent("Show_Screen", {{"name", "settingsscreen"}});
    analytics.logEvent("Import_or_Export", {{"name", "import"}});
    EXPECT_EQ(analytics.count("Show_Screen"), 1);
    EXPECT_EQ(analytics.last("Import_or_Export")->params["name"], "import");
    EXPECT_FALSE(analytics.events()[0].afterStart);

    // The analytics object is still alive here, so each line must already be on disk and not wait
    // for a close.
    std::ifstream in(game.documents() / "analytics.log");
    std::vector<nlohmann::json> lines;
    // Every line is a complete JSON document of its own, so the log can be read line by line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "Show_Screen");
    EXPECT_EQ(lines[1]["params"]["name"], "settingsscreen");
    // The time comes from the game's simulated clock, which nothing has moved, so the number is
    // exact and does not depend on when the test runs.
    EXPECT_EQ(lines[1]["time"], 1798372800);
    // The default of false matters: a line without the mark would otherwise throw instead of
    // failing the check.
    EXPECT_TRUE(lines[0].value("beforeStart", false));
}

TEST(Notifications, ScheduleCancelAndDueTimes) {
    dd::test::TestGame game;
    pf::Notifications n(&game.clock());
    int ovens = n.schedule({.delaySeconds = 3600, .alert = "Your ovens are full!", .badge = 1, .custom = {{"kind", "ovens"}}});
    n.schedule({.delaySeconds = 60, .alert = "Your boost has ended."});
    ASSERT_EQ(n.pending().size(), 2u);
    // The due time is the clock's present time plus the delay. Pending entries keep the order of
    // scheduling, so this one is first although the other is due after 60 seconds.
    EXPECT_EQ(n.pending()[0].firesAt, 1798372800 + 3600);
    EXPECT_TRUE(n.cancel(ovens));
    EXPECT_EQ(n.pending().size(), 1u);
    // Moves the clock one second past the 60-second delay. No engine step is needed, so what is
    // pending depends on the clock alone.
    game.clock().jump(61);
    EXPECT_TRUE(n.pending().empty());  // already delivered
    n.schedule({.delaySeconds = 10, .alert = "A new gift is waiting!"});
    n.cancelAll();
    EXPECT_TRUE(n.pending().empty());
    EXPECT_EQ(n.cancelAllCount(), 1);
    // The history keeps all three: the one cancelled by id, the one that came due and the one
    // cleared by cancelAll.
    EXPECT_EQ(n.history().size(), 3u);
}

TEST(Push, OpenedNotificationReachesTheListenerEvenBeforeStart) {
    pf::PushClient push;
    std::vector<std::string> urls;
    // No listener exists yet, so this opening is held and handed over once start provides one.
    push.open({{"customURL", "doughdynasty://code/ABC"}});
    push.start("app-id", "123456", [&](const pf::PushOpened& e) { urls.push_back(e.customUrl); });
    push.open({{"other", 1}});
    // The early opening comes first. The second payload has no customURL, and the listener gets an
    // empty string for it instead of not being called.
    EXPECT_EQ(urls, (std::vector<std::string>{"doughdynasty://code/ABC", ""}));
    push.sendTag("EarlyAccess", "1");
    push.clearDelivered();
    EXPECT_EQ(push.tags().at("EarlyAccess"), "1");
    EXPECT_EQ(push.clearDeliveredCount(), 1);
}

TEST(GameNetwork, SignInAnswersNextFrameAndEverythingIsRecorded) {
    pf::Engine engine;
    pf::Config config;
    pf::GameNetwork gn(engine, &config);
    gn.submitScore("cupcakes", 5);
    // A score sent before signing in is still recorded, with a mark that nobody was signed in.
    EXPECT_FALSE(gn.scores()[0].signedIn);
    std::optional<bool> result;
    gn.init("gamecenter", [&](const pf::GameNetworkResult& r) { result = r.success; });
    // Tests whether the optional is empty, not whether sign-in failed: the answer must not come
    // inside init.
    EXPECT_FALSE(result);
    engine.advanceFrame();
    EXPECT_EQ(result, true);
    EXPECT_TRUE(gn.isSignedIn());
    gn.submitScore("cupcakes", 12);
    gn.unlockAchievement("ach.cursor.10", 100, true);
    gn.showLeaderboards();
    std::vector<pf::LeaderboardScore> scores;
    gn.addFriendScore("cupcakes", {"p2", "Crumbs", 40});
    gn.loadScores("cupcakes", [&](const std::vector<pf::LeaderboardScore>& s) { scores = s; });
    engine.advanceFrame();
    ASSERT_EQ(scores.size(), 2u);
    // The player has one entry with the later 12, not the earlier 5. It comes before the friend's
    // 40, so the list is not sorted from highest to lowest.
    EXPECT_EQ(scores[0].value, 12);
    EXPECT_EQ(scores[1].alias, "Crumbs");
    EXPECT_EQ(gn.viewsOpened(), std::vector<std::string>{"leaderboards"});

    config.set("gamenetwork.signin", "0");
    gn.signIn(true, [&](const pf::GameNetworkResult& r) { result = r.success; });
    engine.advanceFrame();
    // The result held true from the first sign-in, so a value of false proves that the second
    // callback ran. The failed attempt also ends the earlier session.
    EXPECT_EQ(result, false);
    EXPECT_FALSE(gn.isSignedIn());
}

TEST(Device, ClipboardHapticsAndSystemCallsAreRecorded) {
    pf::Engine engine;
    pf::Clipboard clip;
    std::optional<pf::ClipboardContent> pasted;
    clip.paste([&](const pf::ClipboardContent& c) { pasted = c; });
    // Paste calls back before it returns, so the optional can be read at once. An empty clipboard
    // still answers, with an empty type.
    EXPECT_EQ(pasted->type, "");
    clip.copy("AB12C");
    clip.paste([&](const pf::ClipboardContent& c) { pasted = c; });
    EXPECT_EQ(pasted->type, "text/plain");
    EXPECT_EQ(pasted->text, "AB12C");

    pf::Haptics h;
    h.impact(pf::HapticStyle::Light);
    h.impact(pf::HapticStyle::Medium);
    h.impact(pf::HapticStyle::Light);
    EXPECT_EQ(h.count(pf::HapticStyle::Light), 2);

    pf::SystemUi sys(&engine);
    EXPECT_TRUE(sys.openUrl("https://example.com/store"));
    EXPECT_FALSE(sys.openUrl("not a url"));
    // The rejected address is recorded too, so this list shows what was asked for, not what was
    // opened.
    EXPECT_EQ(sys.openedUrls().size(), 2u);
    sys.setIdleTimer(false);
    sys.setStatusBarHidden(true);
    // These calls change flags on the engine itself, which is why the object was given a pointer
    // to it.
    EXPECT_FALSE(engine.systemFlags().idleTimer);
    EXPECT_TRUE(engine.systemFlags().statusBarHidden);
    sys.showStoreRating("1234");
    EXPECT_EQ(sys.storeRequests()[0].kind, "rating");
}

TEST(ServiceSet, FillsEmptySlotsAndLeavesFilledOnes) {
    dd::test::TestGame game;
    pf::NullAudio mine(&game.engine());
    // Start from bare slots (the test game fills them with its own set).
    pf::Services& bare = game.services();
    // The set leaves filled slots alone, so each one must be null for the set to put its own
    // object there. This is a reference to the game's own services, not a copy.
    bare.http = nullptr;
    bare.notifications = nullptr;
    bare.push = nullptr;
    bare.analytics = nullptr;
    bare.video = nullptr;
    bare.gameNetwork = nullptr;
    bare.cloud = nullptr;
    bare.clipboard = nullptr;
    bare.haptics = nullptr;
    bare.system = nullptr;
    bare.nativeUi = nullptr;
    game.services().audio = &mine;
    {
        pf::ServiceSet set(game.engine(), game.services(), {.realHttp = false});
        pf::Services& s = game.services();
        EXPECT_EQ(s.audio, &mine);
        // The audio slot was already taken, so the set did not make a silent audio object of its
        // own.
        EXPECT_EQ(set.nullAudio(), nullptr);
        ASSERT_NE(set.fakeHttp(), nullptr);
        // The cast to the base type makes both sides the same pointer type, as the slot holds the
        // interface and not the fake.
        EXPECT_EQ(s.http, static_cast<pf::Http*>(set.fakeHttp()));
        // The services have unrelated types, so their pointers are turned into plain addresses to
        // check them in one loop.
        for (const void* slot : {static_cast<const void*>(s.notifications), static_cast<const void*>(s.push),
                                 static_cast<const void*>(s.analytics), static_cast<const void*>(s.video),
                                 static_cast<const void*>(s.gameNetwork), static_cast<const void*>(s.cloud),
                                 static_cast<const void*>(s.clipboard), static_cast<const void*>(s.haptics),
                                 static_cast<const void*>(s.system), static_cast<const void*>(s.nativeUi)})
            EXPECT_NE(slot, nullptr);
        s.nativeUi->showAlert({.title = "Hello"});
        s.analytics->logEvent("LaunchGame");
        s.http->get("https://content.example/News.json", [](const pf::HttpResponse&) {});
        // One dump gathers the records of all the services, so a single call on three of them is
        // enough to show that each reports under its own name.
        nlohmann::json dump = set.toJson();
        EXPECT_EQ(dump["nativeUi"]["modals"][0]["title"], "Hello");
        EXPECT_EQ(dump["analytics"]["events"][0]["event"], "LaunchGame");
        EXPECT_EQ(dump["http"][0]["url"], "https://content.example/News.json");
    }
    // When the set goes away it clears the slots it filled, so no pointer to a destroyed service
    // remains. The audio slot was not its own and stays.
    EXPECT_EQ(game.services().nativeUi, nullptr);
    EXPECT_EQ(game.services().audio, &mine);
    // The audio object is declared after the game and so is destroyed first. Clearing the slot
    // keeps the game from holding a dangling pointer while it shuts down.
    game.services().audio = nullptr;
}

}  // namespace
