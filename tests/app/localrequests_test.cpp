// The game's requests to its own embedded servers go through a client of their own: a run that
// asks nobody else never loads libcurl and the few dozen libraries it links. Headless, the
// replies of our servers are settled frame by frame; in the window they come as they come.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/app.h"
#include "app/contentserver.h"
#include "app/settledhttp.h"
#include "platform/engine.h"
#include "platform/net/reply.h"
#include "support/loopbackserver.h"
#include "support/testgame.h"

namespace dd {
namespace {

bool curlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

std::optional<pf::HttpResponse> fetch(app::App& app, const std::string& url) {
    std::optional<pf::HttpResponse> got;
    app.services().http->get(url, [&](const pf::HttpResponse& r) { got = r; }, 5);
    EXPECT_TRUE(test::runFramesUntil(app.engine(), [&] { return got.has_value(); })) << url;
    return got;
}

TEST(LocalRequests, OnlyARequestToAnotherServerLoadsCurl) {
    ASSERT_FALSE(curlMapped()) << "an earlier test of this process loaded libcurl: run this one alone, as ctest does";
    test::TempDir dir;
    test::LoopbackServer other;  // goes after the game, whose client holds a connection to it
    other.serve("/hello.json", test::servedFile(R"({"hello": 1})"));
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    app::App app(o);
    app.boot();
    ASSERT_NE(app.contentServer(), nullptr);

    // Start-up's own downloads and a request of ours, all answered by the content server.
    const auto own = fetch(app, app.contentServer()->base() + "/getservertime.php");
    ASSERT_TRUE(own);
    EXPECT_FALSE(pf::replyFailed(*own)) << own->errorMessage;
    EXPECT_EQ(own->body.rfind("day", 0), 0u) << own->body;
    EXPECT_FALSE(curlMapped());

    const auto outside = fetch(app, other.url("/hello.json"));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->body, R"({"hello": 1})") << outside->errorMessage;
    EXPECT_TRUE(curlMapped());
}

// As in the window: no frame waits for a local reply, which comes in with a later frame.
TEST(LocalRequests, InTheWindowOwnRepliesComeAsTheyComeAndACancelledOneNeverCallsBack) {
    test::LoopbackServer own;
    own.serve("/fast.json", test::servedFile("{}"));
    own.serve("/slow.json", test::ServedReply{.body = "{}", .delayMs = 300});
    pf::Engine game;
    pf::FakeHttp outside;
    app::SettledHttp http(game, outside, {own.base()}, {}, app::SettledHttp::Pace::AsTheyCome);

    std::vector<std::string> answered;
    http.get(own.url("/slow.json"), [&](const pf::HttpResponse&) { answered.push_back("slow"); });
    http.get(own.url("/fast.json"), [&](const pf::HttpResponse&) { answered.push_back("fast"); });
    const pf::HttpHandle dropped = http.get(own.url("/slow.json"), [&](const pf::HttpResponse&) { answered.push_back("dropped"); });
    http.cancel(dropped);
    http.get("http://bakery.example/news.json", [&](const pf::HttpResponse&) { answered.push_back("outside"); });
    // A port that only begins like ours is someone else's.
    http.get(own.base() + "9/fast.json", [](const pf::HttpResponse&) {});
    ASSERT_EQ(outside.requests().size(), 2u);

    ASSERT_TRUE(test::runFramesUntil(game, [&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"fast", "slow"}));
    outside.answer("news.json", 200, "{}");
    EXPECT_EQ(answered.back(), "outside");
    // The cancelled request's reply, had it been sent and come, would have been handed in by now.
    test::runFramesUntil(game, [] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(answered.size(), 3u);
}

}  // namespace
}  // namespace dd
