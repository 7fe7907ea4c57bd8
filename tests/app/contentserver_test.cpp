// The built game's own content server: with no server base set, the downloads reach it and
// bring our sample files and the server time; with a base that answers nothing they fail and
// the game keeps its defaults.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "catalogue/bakerylist.h"
#include "catalogue/eventmanager.h"
#include "core/globals.h"
#include "platform/display.h"
#include "scene/game_state.h"
#include "scene/lifecycle.h"
#include "scene/polls.h"
#include "support/testgame.h"
#include "support/waits.h"

namespace {

using namespace std::chrono_literals;
using dd::app::App;
namespace ev = dd::eventmanager;

struct Heard {
    std::optional<bool> events, time, bakeries;
    bool all() const { return events && time && bakeries; }
};

// Asks for the three downloads the scene polls for and runs frames (in real time: the replies
// come over real sockets) until all three have answered.
Heard downloadAll(App& app) {
    Heard h;
    ev::downloadEvents(app.rt(), [&](bool ok) { h.events = ok; });
    ev::downloadServerTime(app.rt(), [&](bool ok) { h.time = ok; });
    dd::bakeryList::downloadBakeryJSON(app.rt(), [&](bool ok) { h.bakeries = ok; });
    const auto end = std::chrono::steady_clock::now() + dd::test::kReplyWait;
    while (!h.all() && std::chrono::steady_clock::now() < end) {
        app.engine().advanceFrame();
        std::this_thread::sleep_for(1ms);
    }
    return h;
}

dd::app::Options options(const dd::test::TempDir& dir) {
    dd::app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    return o;
}

TEST(ContentServer, WithNoBaseSetTheDownloadsReachTheGamesOwnServer) {
    dd::test::TempDir dir;
    App app(options(dir));
    ASSERT_NE(app.contentServer(), nullptr);
    app.boot();
    const std::string base = app.contentServer()->base();
    EXPECT_EQ(app.services().config->get("serverDomain"), base);
    EXPECT_EQ(app.services().config->get("serverTimeDomain"), base);

    Heard h = downloadAll(app);
    EXPECT_EQ(h.events, true);
    EXPECT_EQ(h.time, true);
    EXPECT_EQ(h.bakeries, true);

    // The server's day is the game's day, and that day's event of our sample file is applied.
    const pf::LocalTime now = app.services().clock->localTime();
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    ASSERT_EQ(ev::getDayOfWeek(app.rt()), days[now.weekday - 1]);
    std::ifstream file(std::string(DD_SOURCE_DIR) + "/assets/server/DailyEvents500.json");
    const auto today = nlohmann::json::parse(file).at(days[now.weekday - 1]);
    for (const ev::EventKind& k : ev::eventKinds())
        EXPECT_EQ(app.rt().globals().*k.multiplier, k.kind == today[4].get<std::string>() ? today[5].get<double>() : 1)
            << k.kind;
    EXPECT_TRUE(dd::bakeryList::find(app.rt(), "Pirate")->onSale);
    EXPECT_FALSE(dd::bakeryList::find(app.rt(), "Egypt")->onSale);

    // Only the folder's own files are served.
    httplib::Client client("127.0.0.1", app.contentServer()->port());
    auto inside = client.Get("/BakeryInfo5000.json?timeStamp=1");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
    for (const char* outside : {"/../../CMakeLists.txt", "/%2e%2e/%2e%2e/CMakeLists.txt", "/NoSuchFile.json"}) {
        auto r = client.Get(outside);
        EXPECT_TRUE(!r || r->status >= 400) << outside;
    }
}

TEST(ContentServer, ABaseThatAnswersNothingFailsTheDownloadsAndKeepsTheDefaults) {
    // A port that was just free: nothing listens there once the probe socket is closed.
    int closed = 0;
    {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr*>(&at), &size), 0);
        closed = ntohs(at.sin_port);
        ::close(sock);
    }
    dd::test::TempDir dir;
    dd::app::Options o = options(dir);
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(closed);
    o.settings = {{"serverDomain", nowhere}, {"serverTimeDomain", nowhere}, {"rewardCodeDomain", nowhere}};
    App app(o);
    EXPECT_EQ(app.contentServer(), nullptr);  // every base it stands in for points elsewhere
    app.boot();

    Heard h = downloadAll(app);
    EXPECT_EQ(h.events, false);
    EXPECT_EQ(h.time, false);
    EXPECT_EQ(h.bakeries, false);
    EXPECT_EQ(ev::getDayOfWeek(app.rt()), "");
    for (double dd::Globals::*m : ev::eventMultipliers()) EXPECT_EQ(app.rt().globals().*m, 1);
    EXPECT_FALSE(dd::bakeryList::find(app.rt(), "Pirate")->onSale);
}

// The scene's polls on the game's own server, as `make run` shows them on a second launch of each
// platform: the sample royal gift waits on its button, the loot bags keep the multiplier 1, the
// version is the game's own (no prompt) and the platform's news item shows.
TEST(ContentServer, ThePollsOfEveryPlatformReadOurSampleFiles) {
    for (const char* platform : {"simulator", "ios", "android", "kindle"}) {
        SCOPED_TRACE(platform);
        dd::test::TempDir dir;
        dd::app::Options o = options(dir);
        o.platform = platform;
        {
            App first(o);  // the first launch, which shows no news
            first.boot();
            first.quit();
        }
        App app(o);
        app.boot();
        dd::game::checkForNews(app.rt());
        const dd::game::Construction& c = dd::game::state(app.rt()).construction;
        auto heard = [&] {
            return c.royalGift.has_value() && dd::game::eventsDownloaded(app.rt()) &&
                   app.driver().firstByText("Sprinkle Week!") != nullptr;
        };
        const auto end = std::chrono::steady_clock::now() + dd::test::kReplyWait;
        while (!heard() && std::chrono::steady_clock::now() < end) {
            app.engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(heard());
        EXPECT_EQ((*c.royalGift)["UniqueName"], "FirstFrost2026");
        EXPECT_EQ(c.royalGiftButton->alpha, 1);
        EXPECT_EQ(app.rt().globals().lootBagBoost, 1);
        EXPECT_EQ(app.driver().firstByText(dd::game::kUpdateTitle), nullptr);
    }
}

TEST(ContentServer, TheServerTimeReplyReadsAsTheWeekdayEventsExpectIt) {
    pf::LocalTime t;
    t.weekday = 3;
    t.hour = 7;
    t.minute = 5;
    EXPECT_EQ(dd::app::ContentServer::serverTimeReply(t), "dayTuesdaytime7:05");
    auto parsed = ev::parseServerTime(dd::app::ContentServer::serverTimeReply(t));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->time, "07:05");
}

}  // namespace
