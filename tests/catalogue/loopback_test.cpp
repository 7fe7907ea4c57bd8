// The downloads against a real HTTP server on loopback, through the desktop client.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "catalogue/bakerylist.h"
#include "catalogue/eventmanager.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/net/curl_http.h"
#include "support/testgame.h"
#include "support/waits.h"

namespace {

using namespace std::chrono_literals;
namespace bakeryList = dd::bakeryList;
namespace ev = dd::eventmanager;

// Serves one folder per kind of reply: /good holds the real files, the others answer every
// file the way a broken server, a proxy page or a slow link would.
class ContentServer {
public:
    // Every route is registered before the listening thread starts, so no handler is added while
    // requests are being served. Each handler notes the request first, which means refused and
    // delayed replies are counted too.
    ContentServer() {
        server_.Get(R"(/good/BakeryInfo5000\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content(R"({"Normal": false, "Pirate": true, "Western": true})", "application/json");
        });
        server_.Get(R"(/good/DailyEvents500\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            // Only Tuesday carries a boost, the 2 after "cookievalue". Monday's entry is neutral,
            // so a multiplier of 2 later proves that the day and the event table were combined.
            note(req);
            res.set_content(R"({"Monday": [1, "t", "i", "m", "levelexp", 1, "Quiet"],
                                "Tuesday": [1, "Double Value", "Desserts are worth double", "m",
                                            "cookievalue", 2, "Double Value"]})",
                            "application/json");
        });
        server_.Get(R"(/good/getservertime\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            // The hour has one digit here, while the tests expect "07:05", so the reader has to
            // pad it.
            res.set_content("dayTuesdaytime7:05", "text/plain");
        });
        server_.Get(R"(/missing/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 404;
            res.set_content("Not Found", "text/plain");
        });
        // The body is valid JSON that would put Egypt on sale. Only the status code tells the
        // client to refuse it, and Egypt changing would show that the status was ignored.
        server_.Get(R"(/broken/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 500;
            res.set_content(R"({"Normal": false, "Egypt": true})", "application/json");
        });
        server_.Get(R"(/xml/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("<?xml version=\"1.0\"?><error>maintenance</error>", "text/xml");
        });
        server_.Get(R"(/html/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("<!DOCTYPE html><html><body>Sign in to the network</body></html>", "text/html");
        });
        server_.Get(R"(/text/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("Normal=false Egypt=true", "text/plain");
        });
        server_.Get(R"(/slow/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            std::this_thread::sleep_for(2000ms);  // well past the timeout below
            res.set_content(R"({"Normal": false, "Egypt": true})", "application/json");
        });
        // Binding happens on the constructing thread, so port_ is final before the server thread
        // exists and base() can read it without a lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() makes listen_after_bind() return, which lets join() finish. Destroying the thread
    // while it is still joinable would end the program.
    ~ContentServer() {
        server_.stop();
        thread_.join();
    }
    std::string base(const std::string& folder) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + folder;
    }
    // Returns a copy made under the lock, as handlers may still be appending from the server's
    // threads.
    std::vector<std::string> stamps() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stamps_;
    }

private:
    // Runs on the server's threads, hence the lock. A request without the parameter is stored as
    // an empty string, so a missing stamp fails the later comparison instead of going unnoticed.
    void note(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        stamps_.push_back(req.get_param_value("timeStamp"));
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> stamps_;
};

// Members are destroyed in reverse order: the client, then the game, then the server. The server
// thus outlives both users of it, and the order of the declarations must stay as it is.
class Loopback : public ::testing::Test {
protected:
    Loopback() {
        // The constructor body runs after all members are built, so http already exists when its
        // address is handed over.
        game.services().http = &http;
        // Generous for a loaded machine, yet well short of the slow folder's reply.
        game.config().set("contentServerTimeout", "1");
    }
    // Both settings move together so that the bakery, event and time downloads all meet the same
    // kind of reply.
    void useFolder(const std::string& folder) {
        game.config().set("serverDomain", server.base(folder));
        game.config().set("serverTimeDomain", server.base(folder));
    }
    // Runs frames (in real time, as the replies come from real sockets) until `done` holds.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = dd::test::kReplyWait) {
        // The limit uses real time because the game's own clock says nothing about socket delays.
        // The condition is tested before the deadline, so a condition that already holds returns
        // true without running a frame.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Replies are posted to the engine, so without frames the callbacks would not run and
            // the wait would end in a timeout.
            game.engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    std::optional<bool> downloadBakeries() {
        // Empty means no answer yet, which keeps silence apart from a reported failure. After a
        // timeout the empty value is returned and equals neither true nor false in the callers'
        // checks. The callback writes to this local by reference, so the wait has to come before
        // the return.
        std::optional<bool> heard;
        bakeryList::downloadBakeryJSON(game.rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(runUntil([&] { return heard.has_value(); }));
        return heard;
    }
    std::optional<bool> downloadEvents() {
        std::optional<bool> heard;
        ev::downloadEvents(game.rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(runUntil([&] { return heard.has_value(); }));
        return heard;
    }
    std::optional<bool> downloadServerTime() {
        std::optional<bool> heard;
        ev::downloadServerTime(game.rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(runUntil([&] { return heard.has_value(); }));
        return heard;
    }

    ContentServer server;
    dd::test::TestGame game;
    // Goes before the engine it posts to.
    pf::CurlHttp http{game.engine()};
};

// Egypt is absent from the good file and must stay off sale, which separates applying the file
// from switching everything on.
TEST_F(Loopback, GoodFilesAreFetchedAndApplied) {
    useFolder("good");
    EXPECT_EQ(downloadBakeries(), true);
    EXPECT_TRUE(bakeryList::find(game.rt(), "Pirate")->onSale);
    EXPECT_TRUE(bakeryList::find(game.rt(), "Western")->onSale);
    EXPECT_FALSE(bakeryList::find(game.rt(), "Egypt")->onSale);

    // Both weekday requests in flight at once; whichever answers second applies the event.
    std::optional<bool> events, time;
    ev::downloadEvents(game.rt(), [&](bool ok) { events = ok; });
    ev::downloadServerTime(game.rt(), [&](bool ok) { time = ok; });
    // An optional in a condition tells whether it holds a value, not what the value is. A reply of
    // false therefore ends the wait too and is caught by the two checks below.
    ASSERT_TRUE(runUntil([&] { return events && time; }));
    EXPECT_EQ(events, true);
    EXPECT_EQ(time, true);
    EXPECT_EQ(ev::getDayOfWeek(game.rt()), "Tuesday");
    EXPECT_EQ(ev::getServerTime(game.rt()), "07:05");
    EXPECT_EQ(game.rt().globals().eventCookieValue, 2);
    EXPECT_TRUE(ev::getConnected(game.rt()));

    // Every request carried the epoch seconds of the game's clock.
    for (const std::string& stamp : server.stamps()) EXPECT_EQ(stamp, "1798372800");
    // One bakery, one event and one time request make three. The count also keeps the loop above
    // from passing on an empty list.
    EXPECT_EQ(server.stamps().size(), 3u);
}

// Good data is loaded first so that there is something to lose. Each round then fails all three
// downloads and ends with a good time reply, so the next folder starts from an applied event
// again.
TEST_F(Loopback, BadRepliesFailAndKeepTheLastGoodData) {
    useFolder("good");
    ASSERT_EQ(downloadBakeries(), true);
    ASSERT_EQ(downloadEvents(), true);
    ASSERT_EQ(downloadServerTime(), true);
    ASSERT_EQ(game.rt().globals().eventCookieValue, 2);

    for (const char* folder : {"missing", "broken", "xml", "html", "text", "slow"}) {
        SCOPED_TRACE(folder);
        useFolder(folder);
        EXPECT_EQ(downloadBakeries(), false);
        EXPECT_TRUE(bakeryList::find(game.rt(), "Pirate")->onSale);
        // The broken and slow folders offer Egypt as on sale, so this catches a refused or late
        // body being applied anyway.
        EXPECT_FALSE(bakeryList::find(game.rt(), "Egypt")->onSale);
        EXPECT_TRUE(bakeryList::bakerySaleTable(game.rt())->contains("Western"));

        EXPECT_EQ(downloadEvents(), false);
        // A failed event download drops the connected flag but keeps the table, so old events stay
        // readable while their boosts are held back.
        EXPECT_FALSE(ev::getConnected(game.rt()));
        EXPECT_TRUE(ev::getEvents(game.rt()).contains("Tuesday"));

        EXPECT_EQ(downloadServerTime(), false);
        EXPECT_EQ(ev::getDayOfWeek(game.rt()), "Tuesday");
        EXPECT_EQ(ev::getServerTime(game.rt()), "07:05");
        // Not connected, so a fresh application leaves every multiplier at 1.
        ev::setEventBoosts(game.rt());
        EXPECT_EQ(game.rt().globals().eventCookieValue, 1);

        // A good reply brings the event back.
        useFolder("good");
        // Only the time is fetched again. The multiplier can return to 2 only through the Tuesday
        // entry kept from the earlier event download.
        ASSERT_EQ(downloadServerTime(), true);
        EXPECT_EQ(game.rt().globals().eventCookieValue, 2);
    }
}

TEST_F(Loopback, NoServerListening) {
    // The fixture's server still runs on its own port but is not addressed. The failure here is a
    // refused connection with no HTTP reply at all, and it must still reach both callbacks as
    // false.
    game.config().set("serverDomain", "http://127.0.0.1:9");
    EXPECT_EQ(downloadBakeries(), false);
    EXPECT_EQ(downloadEvents(), false);
    EXPECT_FALSE(ev::getConnected(game.rt()));
}

}  // namespace
