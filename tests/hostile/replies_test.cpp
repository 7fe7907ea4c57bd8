// Hostile servers on the loopback interface, through the desktop HTTP client: replies nested
// far too deep, statuses outside 2xx with good bodies, bodies of 50 MB, a multiplier of
// 5e-324 and JSON followed by a NUL and junk. None may crash the game, take a save in or
// replace the last good data.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "catalogue/eventmanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/importsavescreen.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/standins/device.h"
#include "support/testgame.h"
#include "support/waits.h"

namespace dd {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The brackets balance, so nested(2) is [[]] and the text is valid JSON. Its depth is the one
// thing a reader can object to.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The name differs from the "Mine" that startGame saves, so a save taken in by mistake would show
// in BakeryName.
std::string goodSave() { return settings::encodeSaveText({{"DummyEntry", "1"}, {"BakeryName", "Theirs"}}); }
std::string goodBackup() { return json{{"data", goodSave()}}.dump(); }

// The factor is the sixth entry of Monday's array, and the server's time reply says it is Monday,
// so this is the event in force.
std::string eventsWith(double factor) {
    return json{{"Monday", {1, "Sale", "Structures cost less", "m", "structprice", factor, "Sale"}}}.dump();
}

// The head must end at the colon: the function adds the opening quote, 50 * 1,048,576 = 52,428,800
// letters, the closing quote and the brace. The result is well-formed JSON, so size is its one
// fault.
std::string fiftyMegabytes(const std::string& head) {
    std::string body = head + "\"";
    body.append(50u << 20, 'A');
    return body + "\"}";
}

struct Reply {
    int status = 200;
    std::string body;
};

// The multiplayer service's backup store and the content server, each code or folder with
// its own fault.
class HostileServer {
public:
    HostileServer() {
        // The status cases carry a good body, so the status alone must refuse them. In
        // "deepclosed" a usable save stands before the deep part, which catches a reader that
        // takes data before the whole reply has decoded. The NUL is added as a one-character
        // string because a literal would end there.
        backups_ = {
            {"good", {200, goodBackup()}},
            {"deep", {200, "{\"data\":" + nested(100000) + "}"}},
            {"deeparray", {200, nested(80000)}},
            {"deepclosed", {200, "{\"data\":\"" + goodSave() + "\",\"x\":" + nested(100000) + "}"}},
            {"status199", {199, goodBackup()}},
            {"status304", {304, goodBackup()}},
            {"status399", {399, goodBackup()}},
            {"huge", {200, fiftyMegabytes("{\"data\":")}},
            {"nul", {200, goodBackup() + std::string(1, '\0') + "<html>junk</html>"}},
        };
        // The status199 and nul files carry the factor 3 where the good one has 2, so taking one
        // of them would change the stored events.
        events_ = {
            {"good", {200, eventsWith(2)}},
            {"tiny", {200, eventsWith(5e-324)}},
            {"deep", {200, "{\"Monday\":" + nested(100000) + "}"}},
            {"status199", {199, eventsWith(3)}},
            {"huge", {200, fiftyMegabytes("{\"Monday\":")}},
            {"nul", {200, eventsWith(3) + std::string(1, '\0') + "<html>junk</html>"}},
        };
        server_.Get(R"(/Backup/Load/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            answer(backups_, req.matches[1].str(), res);
        });
        server_.Get(R"(/(\w+)/DailyEvents500\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            answer(events_, req.matches[1].str(), res);
        });
        // The time reply is the same for any folder, so in a failing case the event file is the
        // only thing at fault.
        server_.Get(R"(/(\w+)/getservertime\.php)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("dayMondaytime9:00", "text/plain");
        });
        // The port is bound before the thread starts, so base() is right as soon as the
        // constructor returns. The wait below keeps a first request from arriving before the
        // server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~HostileServer() {
        // listen_after_bind returns only after stop(), so joining first would wait for ever.
        // Leaving the thread unjoined would end the process when its object is destroyed.
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    static void answer(const std::map<std::string, Reply>& replies, const std::string& key, httplib::Response& res) {
        auto it = replies.find(key);
        if (it == replies.end()) {
            res.status = 404;
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.body, "application/json");
    }

    // Both maps are filled before the listening thread starts and are only read afterwards, so the
    // handlers need no lock.
    std::map<std::string, Reply> backups_, events_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A started game on the real HTTP client, driven frame by frame in real time while replies
// come from real sockets.
class HostileReplies : public ::testing::Test {
protected:
    static HostileServer& server() {
        // One server is shared by the tests of this fixture, so the 50 MB bodies are built once.
        static HostileServer s;
        return s;
    }
    std::unique_ptr<test::TestGame> startGame() {
        auto g = std::make_unique<test::TestGame>(test::TestGameOptions{.platform = "ios", .realHttp = true});
        g->config().set("multiplayerEnabled", "1");
        g->config().set("multiplayerDomain", server().base());
        // The name is written and saved before runMain, so the started game already has a save of
        // its own to lose.
        settings::saveVar(g->rt(), "BakeryName", "Mine");
        settings::forceSave(g->rt());
        runMain(g->rt());
        g->advance(100);
        return g;
    }
    // The limit is wall-clock time because the sockets do not follow the engine's clock. The
    // condition is checked before the deadline, so a reply that is already in counts even when
    // time is up.
    static bool runUntil(test::TestGame& g, const std::function<bool()>& done, std::chrono::milliseconds limit = test::kReplyWait) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            g.engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
};

// A null title marks the case that must get through to the import question. Each other case must
// end in exactly one alert with that title and no question.
TEST_F(HostileReplies, ABackupReplyThatFailsOrDoesNotDecodeCannotConnectAndImportsNothing) {
    struct Case {
        const char* code;
        const char* title;
    } cases[] = {
        {"good", nullptr},  // the question: the path works end to end
        {"deep", importsavescreen::kCantConnectTitle},       {"deeparray", importsavescreen::kCantConnectTitle},
        {"deepclosed", importsavescreen::kCantConnectTitle}, {"status199", importsavescreen::kCantConnectTitle},
        {"status304", importsavescreen::kCantConnectTitle},  {"status399", importsavescreen::kCantConnectTitle},
        {"huge", importsavescreen::kCantConnectTitle},       {"nul", importsavescreen::kCantConnectTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto g = startGame();
        Runtime& rt = g->rt();
        auto& popup = importsavescreen::create(rt);
        g->advance(320);
        // The pasted code becomes the last part of the backup address and so chooses the server's
        // fault.
        g->services().clipboard->copy(c.code);
        pf::Driver driver(g->engine());
        const pf::Point at = pf::Driver::centre(*popup.importButton);
        driver.press(at.x, at.y);
        driver.release(at.x, at.y);

        const auto& shown = rt.get<customalert::Log>().shown;
        // Waiting for either outcome lets a wrong one fail at once in the checks below instead of
        // running out the time.
        ASSERT_TRUE(runUntil(*g, [&] { return !shown.empty() || !saveimport::questionsAsked(rt).empty(); }));
        if (c.title) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, c.title);
            EXPECT_TRUE(saveimport::questionsAsked(rt).empty());
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(saveimport::questionsAsked(rt).size(), 1u);
        }
        // This holds for the good code too: the question has been asked but not answered, so
        // nothing is imported yet.
        EXPECT_EQ(settings::loadString(rt, "BakeryName", ""), "Mine");
    }
}

TEST_F(HostileReplies, AnEventFileThatFailsKeepsTheLastGoodOneAndATinyMultiplierIsIgnored) {
    auto g = startGame();
    Runtime& rt = g->rt();
    // Fetches a folder's event file and the server time, and drives frames until both callbacks
    // have come. The return value is the event file's result alone.
    auto fetch = [&](const std::string& folder) {
        g->config().set("serverDomain", server().base() + "/" + folder);
        g->config().set("serverTimeDomain", server().base() + "/" + folder);
        rt.globals().serverDomain.clear();  // the setting serves
        std::optional<bool> events, time;
        eventmanager::downloadEvents(rt, [&](bool ok) { events = ok; });
        eventmanager::downloadServerTime(rt, [&](bool ok) { time = ok; });
        EXPECT_TRUE(runUntil(*g, [&] { return events && time; }));
        return events.value_or(false);
    };
    ASSERT_TRUE(fetch("good"));
    ASSERT_EQ(rt.globals().eventStructPrice, 2);
    // A copy of the good events, against which the stored ones are compared after each failure.
    const json good = eventmanager::getEvents(rt);

    for (const char* folder : {"deep", "status199", "huge", "nul"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(fetch(folder));
        EXPECT_EQ(eventmanager::getEvents(rt), good);
        // Fetching the good file again shows that a failure does not block later downloads, and
        // gives the next fault the same starting point.
        ASSERT_TRUE(fetch("good"));
    }

    // A well-formed file whose multiplier would make every structure free: the file is
    // taken, the multiplier is not.
    EXPECT_TRUE(fetch("tiny"));
    // 5e-324 is the smallest positive double, so a test for "greater than zero" would let it
    // through. The price factor falls back to the neutral 1, not to the 2 of the file before.
    EXPECT_EQ(rt.globals().eventStructPrice, 1);
    for (double Globals::*m : eventmanager::eventMultipliers()) {
        EXPECT_GE(rt.globals().*m, 0.01);
        EXPECT_LE(rt.globals().*m, 1000);
    }
}

}  // namespace
}  // namespace dd
