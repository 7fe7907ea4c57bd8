// The game's two embedded servers (the content server and the multiplayer service), over
// loopback: they answer only requests addressed to them, take bodies of any size up to their
// one limit on every route (the old form pages too), and the service's players cannot be
// guessed or try passcodes without end.
#include <gtest/gtest.h>

#include <httplib.h>

#include <regex>
#include <set>

#include "app/contentserver.h"
#include "app/loopbackserver.h"
#include "app/multiplayerservice.h"
#include "platform/net/url.h"

namespace dd {
namespace {

using app::MultiplayerService;

// Each test builds its own pair, so clock, players and teams never carry over from one test to the
// next. Members are initialised in declaration order, so `now` has its value before `service` is
// built with a clock that reads it; keep `now` above `service`.
struct Servers {
    Servers() : content(app::ContentServerOptions{.files = DD_SOURCE_DIR "/assets/server"}), service(options()) {
        EXPECT_TRUE(content.start()) << content.error();
        EXPECT_TRUE(service.start());
    }
    // The clock holds `this` and reads `now` at each call, so a test moves the service's time by
    // adding to `now`. The struct must stay where it was built: a copy's service would go on
    // reading the first object's `now`.
    MultiplayerService::Options options() {
        return {.clock = [this] { return now; }};
    }
    int contentPort() const { return content.port(); }
    int servicePort() const { return std::stoi(service.base().substr(service.base().rfind(':') + 1)); }

    // In seconds: the passcode test adds 20, 59 and 1 to walk through its minute.
    double now = 1798372800;
    app::ContentServer content;
    MultiplayerService service;
};

// Every call uses a new client and so a new connection. Anything but "GET" goes out as a form
// POST, and a GET drops `body`. Without a Host among `headers`, httplib fills in the address it
// connects to, which the servers accept. The result is empty when no reply came, so callers test
// it before reading it.
httplib::Result send(int port, const std::string& method, const std::string& path, const httplib::Headers& headers,
                     const std::string& body = {}) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10, 0);
    if (method == "GET") return c.Get(path.c_str(), headers);
    return c.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
}

TEST(EmbeddedServers, OnlyRequestsAddressedToThemAreAnswered) {
    Servers s;
    struct Request {
        const char* method;
        const char* path;
        const char* body;
        // A refused reply must not contain this text either.
        const char* answered;  // part of the reply a served request gets
    };
    const Request kContent{"GET", "/getservertime.php", "", "day"};
    const Request kPage{"POST", "/getReferCount.php", "name=BAKE42", "3"};
    const Request kService{"POST", "/Player/Register", "localPlayerId=x&playerName=Web", "success"};
    struct Case {
        const char* what;
        std::string host;    // "%" stands for the server's port
        std::string origin;  // none when empty
        bool served;
    } cases[] = {
        {"its own address", "127.0.0.1:%", "", true},
        {"localhost", "localhost:%", "", true},
        {"localhost in capitals", "LocalHost:%", "", true},
        {"its own origin", "127.0.0.1:%", "http://127.0.0.1:%", true},
        {"its own origin by name", "127.0.0.1:%", "http://localhost:%", true},
        {"a rebound name", "attacker.example:%", "", false},
        {"a rebound name with its page", "attacker.example:%", "http://attacker.example:%", false},
        {"no port", "127.0.0.1", "", false},
        {"another port", "127.0.0.1:1", "", false},
        {"a name ending like ours", "evil127.0.0.1:%", "", false},
        {"a page elsewhere", "127.0.0.1:%", "https://attacker.example", false},
        {"a page on another port", "127.0.0.1:%", "http://127.0.0.1:1", false},
        {"a sandboxed page", "127.0.0.1:%", "null", false},
        {"an https origin", "127.0.0.1:%", "https://127.0.0.1:%", false},
    };
    for (const Case& c : cases) {
        for (auto [port, r] : {std::pair{s.contentPort(), kContent}, std::pair{s.contentPort(), kPage},
                               std::pair{s.servicePort(), kService}}) {
            SCOPED_TRACE(std::string(c.what) + " " + r.path);
            auto fill = [port](std::string text) {
                for (size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, std::to_string(port));
                return text;
            };
            // Only the header changes; the connection itself still goes to 127.0.0.1.
            httplib::Headers headers{{"Host", fill(c.host)}};
            if (!c.origin.empty()) headers.emplace("Origin", fill(c.origin));
            // Served cases register players in this same service, so a refusal is measured against
            // the count just before it, not against zero.
            const size_t playersBefore = s.service.playerCount();
            auto res = send(port, r.method, r.path, headers, r.body);
            // A refusal too has to be a complete HTTP reply, not a dropped connection.
            ASSERT_TRUE(res);
            if (c.served) {
                EXPECT_EQ(res->status, 200);
                EXPECT_NE(res->body.find(r.answered), std::string::npos) << res->body;
            } else {
                EXPECT_EQ(res->status, 403);
                EXPECT_EQ(res->body.find(r.answered), std::string::npos) << res->body;
                EXPECT_EQ(s.service.playerCount(), playersBefore) << "nothing was done";
            }
        }
    }
}

TEST(EmbeddedServers, EveryRouteTakesBodiesUpToTheOneLimitAndRefusesLarger) {
    Servers s;
    const std::string under(app::loopback::kMaxBodyBytes - 100, 'A');
    const std::string over(app::loopback::kMaxBodyBytes + 1, 'A');
    struct Case {
        int port;
        const char* path;
        std::string fields;  // the filler is added as one more field
    } cases[] = {
        {s.contentPort(), "/getReferCount.php", "name=BAKE42"},
        {s.contentPort(), "/uploadplayersave.php", "name=BAKE42"},
        {s.contentPort(), "/uploadplayerbakeryname.php", "name=BAKE42&displayname=Big"},
        {s.contentPort(), "/getglobalevent.php", "name=Team&bakeryname=BAKE42"},
        {s.servicePort(), "/Backup/Save", "x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // httplib's own default limit for url-encoded forms is 8192 bytes, which 9000 already
        // exceeds. The last size nearly fills the server's limit: with "x=1", 3 bytes of fields, 6
        // of "&data=" and a filler of limit - 113 make limit - 104.
        for (size_t filler : {size_t{9000}, size_t{300000}, under.size() - c.fields.size() - 10}) {
            auto res = send(c.port, "POST", c.path, {}, c.fields + "&data=" + under.substr(0, filler));
            ASSERT_TRUE(res) << filler;
            EXPECT_EQ(res->status, 200) << filler << " bytes: " << res->body.substr(0, 200);
        }
        // The filler alone is one byte past the limit, so the body is too large whatever the
        // fields add.
        auto res = send(c.port, "POST", c.path, {}, c.fields + "&data=" + over);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 413);
    }
    // What the service keeps of a backup comes back whole.
    auto saved = send(s.servicePort(), "POST", "/Backup/Save", {}, "data=" + std::string(300000, 'z'));
    ASSERT_TRUE(saved && saved->status == 200);
    const std::string code = nlohmann::json::parse(saved->body).at("backupId");
    // The code becomes part of the path, so it is percent-encoded to arrive unchanged.
    auto loaded = send(s.servicePort(), "GET", "/Backup/Load/" + pf::percentEncode(code), {});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(nlohmann::json::parse(loaded->body).at("data"), std::string(300000, 'z'));
}

TEST(EmbeddedServers, PlayerIdsAreRandomSixtyFourBitTexts) {
    Servers s;
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        // All fifty share one name, so the ids cannot differ because of it.
        const std::string id = s.service.addPlayer("Baker");
        EXPECT_TRUE(std::regex_match(id, std::regex("u[0-9a-f]{16}"))) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u) << "no two alike";
    // Sixty-four bits each: over fifty ids every hex place takes many values.
    for (size_t place = 1; place <= 16; ++place) {
        // Place 0 is the fixed "u", hence the start at 1. Fifty even draws show about 15 of the 16
        // digits, so 6 leaves ample room for chance, while a counter would leave the high places
        // at a single value.
        std::set<char> seen;
        for (const std::string& id : ids) seen.insert(id[place]);
        EXPECT_GE(seen.size(), 6u) << "hex place " << place;
    }
}

TEST(EmbeddedServers, FiveWrongPasscodesInAMinuteShutTheTeamsToThatPlayerForAMinute) {
    Servers s;
    // None of the wrong codes tried below, 100 to 104 and 300 to 304, equals 123.
    s.service.addTeam("Crumb Club", 123);
    const std::string me = s.service.addPlayer("Me"), other = s.service.addPlayer("Other");
    // Gives the reply's "result", or an empty text if it has none. The "+" in the team name is a
    // form-encoded space.
    auto join = [&](const std::string& uid, int code) {
        auto res = send(s.servicePort(), "POST", "/Team/Join", {},
                        "UID=" + uid + "&teamName=Crumb+Club&teamCode=" + std::to_string(code));
        return res ? nlohmann::json::parse(res->body).value("result", "") : "no reply";
    };
    // Wrong tries spread out, never five within a minute, never lock.
    for (int i = 0; i < 5; ++i) {
        // The tries fall at 0, 20, 40, 60 and 80 seconds, so no stretch under a minute holds more
        // than three.
        EXPECT_EQ(join(me, 100 + i), "failurebadcode");
        s.now += 20;
    }
    // Five within one minute: the door shuts, the right code too reads as wrong.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(join(other, 300 + i), "failurebadcode");
    // The fifth wrong try at the same clock reading starts the lock; its answer looks like the
    // four before it.
    EXPECT_EQ(join(other, 304), "failurebadcode");
    EXPECT_EQ(join(other, 123), "failurebadcode") << "no try for a minute";
    s.now += 59;
    EXPECT_EQ(join(other, 123), "failurebadcode");
    EXPECT_EQ(join(me, 123), "success") << "another player is not held back";
    // Exactly 60 seconds after the fifth wrong try. The refused tries at 0 and 59 seconds have not
    // prolonged the wait.
    s.now += 1;
    EXPECT_EQ(join(other, 123), "success") << "a minute on, the right code opens the team";
    ASSERT_TRUE(s.service.team("Crumb Club"));
    // One member for each success; the refused tries added nobody.
    EXPECT_EQ(s.service.team("Crumb Club")->members.size(), 2u);
}

}  // namespace
}  // namespace dd
