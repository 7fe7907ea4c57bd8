// The HTTP clients against a real server on the loopback interface, started by the test: libcurl,
// which serves every address, and the client for the game's own servers on this machine. Each
// case runs against both, and both must answer alike.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/loopbackclient.h"
#include "platform/engine.h"
#include "platform/net/curl_http.h"
#include "platform/net/reply.h"
#include "platform/net/request_scope.h"
#include "platform/net/url.h"
#include "platform/services.h"
#include "support/waits.h"

namespace {

using namespace std::chrono_literals;

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server error", "text/plain");
        });
        server_.Get("/markup-xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<?xml version=\"1.0\"?><error/>", "text/xml");
        });
        server_.Get("/markup-html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<!DOCTYPE html><html><body>Not here</body></html>", "text/html");
        });
        server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"multiplier": 2.5, "news": "Fresh batch"})", "application/json");
        });
        server_.Get("/badjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"multiplier\": 2.5", "application/json");
        });
        server_.Get("/encodings", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("asked for: " + req.get_header_value("Accept-Encoding"), "text/plain");
        });
        server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        server_.Get(R"(/echo/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.matches[1].str(), "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            for (const char* key : {"name", "displayname", "savestring"}) {
                out += key;
                out += '=';
                out += req.has_param(key) ? req.get_param_value(key) : std::string("<absent>");
                out += '\n';
            }
            res.set_content(out, "text/plain");
        });
        // Bodies around the size limit of the tests' small client, with a declared length and
        // sent in chunks (no length known until the end).
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1].str());
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<std::size_t>(700, total - offset), 'x');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Holds its reply until the test lets it go (or the server shuts down): a reply later
        // than any timeout the test sets.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++heldArrived_;
            cv_.notify_all();
            cv_.wait_for(lock, dd::test::kReplyWait, [&] { return release_ || stopping_; });
            res.set_content("late reply", "text/plain");
            ++heldAnswered_;
            cv_.notify_all();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose loop is running, so wait for it: a test that ends
        // at once would otherwise leave the loop blocked in accept for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    bool waitForHeldRequests(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, dd::test::kReplyWait, [&] { return heldArrived_ >= n; });
    }
    // Until `n` held requests have been answered (their replies written to the socket).
    bool waitForHeldAnswers(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, dd::test::kReplyWait, [&] { return heldAnswered_ >= n; });
    }
    void releaseHeld() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        cv_.notify_all();
    }
    int heldAnswered() {
        std::lock_guard<std::mutex> lock(mutex_);
        return heldAnswered_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int heldArrived_ = 0, heldAnswered_ = 0;
    bool release_ = false, stopping_ = false;
};

// Runs engine frames until `done` holds or the real-time deadline passes.
bool pump(pf::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit = dd::test::kReplyWait) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.advanceFrame();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

enum class Client { Curl, OwnServers };

class HttpTest : public ::testing::TestWithParam<Client> {
protected:
    LoopbackServer server;
    pf::Engine engine;
    std::unique_ptr<pf::Http> client = make();
    pf::Http& http = *client;

    // A client of the kind under test; the client for our own servers serves `base`.
    std::unique_ptr<pf::Http> make(pf::CurlHttpOptions options = {}, std::string base = {}) {
        if (GetParam() == Client::Curl) return std::make_unique<pf::CurlHttp>(engine, std::move(options));
        return std::make_unique<dd::app::LoopbackClient>(
            engine, std::vector<std::string>{base.empty() ? server.base() : base}, std::move(options));
    }
    int outstanding() const {
        if (auto* curl = dynamic_cast<const pf::CurlHttp*>(client.get())) return curl->outstanding();
        return dynamic_cast<const dd::app::LoopbackClient&>(*client).outstanding();
    }

    pf::HttpResponse fetch(const std::string& path, double timeout = 5) {
        std::optional<pf::HttpResponse> got;
        http.get(server.url(path), [&](const pf::HttpResponse& r) { got = r; }, timeout);
        EXPECT_TRUE(pump(engine, [&] { return got.has_value(); })) << path;
        return got.value_or(pf::HttpResponse{});
    }
    // Until the client has handed a reply to the engine's queue (no frame runs meanwhile).
    bool replyQueued() { return engine.waitForPosted(static_cast<double>(dd::test::kReplyWait.count())); }
    // Every reply the worker had handed over before this request's is delivered by the time
    // this one is: the worker stops cancelled transfers before it starts newer ones, and hands
    // replies over in the order they finished.
    void deliverEverythingBefore() {
        std::optional<pf::HttpResponse> last;
        http.get(server.url("/ok"), [&](const pf::HttpResponse& r) { last = r; });
        EXPECT_TRUE(pump(engine, [&] { return last.has_value(); }));
    }
};

TEST_P(HttpTest, SuccessArrivesOnTheGameThreadDuringAFrame) {
    std::optional<pf::HttpResponse> got;
    std::thread::id callbackThread;
    long callbackFrame = -1;
    http.get(server.url("/ok"), [&](const pf::HttpResponse& r) {
        got = r;
        callbackThread = std::this_thread::get_id();
        callbackFrame = engine.frameCount();
    });
    // Nothing runs outside a frame, though the reply waits in the engine's queue.
    ASSERT_TRUE(replyQueued());
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(pump(engine, [&] { return got.has_value(); }));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_GE(callbackFrame, 1);
    EXPECT_FALSE(got->isError);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello");
    EXPECT_FALSE(pf::replyFailed(*got));
    EXPECT_EQ(outstanding(), 0);
}

TEST_P(HttpTest, FailedRepliesAreFailuresAndGoodJsonDecodes) {
    struct Case {
        const char* path;
        bool failed;
        bool json;  // decodes as JSON
    };
    for (const Case& c : {Case{"/ok", false, false}, Case{"/status500", true, false}, Case{"/missing", true, false},
                          Case{"/markup-xml", true, false}, Case{"/markup-html", true, false},
                          Case{"/json", false, true}, Case{"/badjson", false, false}}) {
        pf::HttpResponse r = fetch(c.path);
        EXPECT_FALSE(r.isError) << c.path;
        EXPECT_EQ(pf::replyFailed(r), c.failed) << c.path;
        EXPECT_EQ(pf::decodeJsonReply(r).has_value(), c.json) << c.path;
    }
    auto j = pf::decodeJsonReply(fetch("/json"));
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["multiplier"].get<double>(), 2.5);
    EXPECT_EQ(fetch("/status500").status, 500);
}

TEST_P(HttpTest, GoodJsonBodiesArriveDecodedOffTheGameThread) {
    pf::HttpResponse json = fetch("/json");
    ASSERT_NE(json.decoded, nullptr);
    ASSERT_TRUE(json.decoded->value);
    EXPECT_EQ((*json.decoded->value)["news"], "Fresh batch");
    pf::HttpResponse text = fetch("/ok");
    ASSERT_NE(text.decoded, nullptr);
    EXPECT_FALSE(text.decoded->value);
    EXPECT_EQ(fetch("/status500").decoded, nullptr);
}

TEST_P(HttpTest, RepliesPastTheSizeLimitFailAndAreNotKept) {
    const std::unique_ptr<pf::Http> small = make(pf::CurlHttpOptions{.maxReplyBytes = 1000});
    auto fetchSmall = [&](const std::string& path) {
        std::optional<pf::HttpResponse> got;
        small->get(server.url(path), [&](const pf::HttpResponse& r) { got = r; }, 5);
        EXPECT_TRUE(pump(engine, [&] { return got.has_value(); })) << path;
        return got.value_or(pf::HttpResponse{});
    };
    for (const std::string kind : {"/bytes/", "/chunked/"}) {
        SCOPED_TRACE(kind);
        pf::HttpResponse fits = fetchSmall(kind + "1000");
        EXPECT_FALSE(pf::replyFailed(fits));
        EXPECT_EQ(fits.body.size(), 1000u);
        for (const char* size : {"1001", "5000000"}) {
            pf::HttpResponse over = fetchSmall(kind + size);
            EXPECT_TRUE(over.isError) << size;
            EXPECT_TRUE(pf::replyFailed(over)) << size;
            EXPECT_EQ(over.errorMessage, "reply too large") << size;
            EXPECT_TRUE(over.body.empty()) << size;
        }
    }
}

TEST(HttpOptions, TheSizeLimitIsASetting) {
    pf::Config config;
    EXPECT_EQ(pf::curlOptionsFrom(&config).maxReplyBytes, pf::kDefaultMaxReplyBytes);
    EXPECT_EQ(pf::curlOptionsFrom(nullptr).maxReplyBytes, pf::kDefaultMaxReplyBytes);
    config.set("httpMaxReplyBytes", "65536");
    EXPECT_EQ(pf::curlOptionsFrom(&config).maxReplyBytes, 65536u);
    for (const char* bad : {"-5", "0", "lots", "nan", "inf"}) {
        config.set("httpMaxReplyBytes", bad);
        EXPECT_EQ(pf::curlOptionsFrom(&config).maxReplyBytes, pf::kDefaultMaxReplyBytes) << bad;
    }
}

TEST_P(HttpTest, TimeOutIsATransportError) {
    pf::HttpResponse r = fetch("/held", 0.3);
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.errorMessage, "timed out");
    EXPECT_TRUE(pf::replyFailed(r));
    EXPECT_FALSE(pf::decodeJsonReply(r));
    EXPECT_EQ(server.heldAnswered(), 0) << "the client gave up before the server answered";
}

TEST_P(HttpTest, NoServerIsATransportError) {
    std::optional<pf::HttpResponse> got;
    // Port 1 on loopback: nothing listens there.
    const std::unique_ptr<pf::Http> nowhere = make({}, "http://127.0.0.1:1");
    nowhere->get("http://127.0.0.1:1/", [&](const pf::HttpResponse& r) { got = r; }, 2);
    ASSERT_TRUE(pump(engine, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    EXPECT_FALSE(got->errorMessage.empty());
    EXPECT_TRUE(pf::replyFailed(*got));
}

// Where name lookups go unanswered (no network, a silent name server), a request to a named host
// ends on its timeout while the lookup still runs. The other requests keep their own timeouts:
// a reply coming after its timeout is a failure, however the lookup fares.
using CurlHttpTest = HttpTest;

TEST_P(CurlHttpTest, ALookupThatHangsHoldsUpNoOtherRequest) {
    std::optional<pf::HttpResponse> named, late;
    http.get("http://bakery-that-is-not.invalid/file.json", [&](const pf::HttpResponse& r) { named = r; }, 0.2);
    http.get(server.url("/held"), [&](const pf::HttpResponse& r) { late = r; }, 0.4);
    ASSERT_TRUE(pump(engine, [&] { return named.has_value() && late.has_value(); }));
    EXPECT_TRUE(named->isError);
    EXPECT_TRUE(late->isError) << late->body;
    EXPECT_EQ(late->errorMessage, "timed out");
    EXPECT_EQ(server.heldAnswered(), 0);
}

TEST_P(HttpTest, CancelledRequestNeverCallsBackEvenWhenTheReplyComes) {
    int calls = 0;
    pf::HttpHandle h = http.get(server.url("/held"), [&](const pf::HttpResponse&) { ++calls; });
    ASSERT_TRUE(server.waitForHeldRequests(1));
    // The screen goes away and cancels; then the server answers.
    http.cancel(h);
    server.releaseHeld();
    ASSERT_TRUE(server.waitForHeldAnswers(1));
    deliverEverythingBefore();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(outstanding(), 0);
    http.cancel(h);  // cancelling twice is harmless
}

TEST_P(HttpTest, ReplyReadyButNotYetDeliveredIsDroppedByCancel) {
    int calls = 0;
    server.releaseHeld();
    pf::HttpHandle h = http.get(server.url("/held"), [&](const pf::HttpResponse&) { ++calls; });
    // The reply reaches the engine's queue; no frame has run.
    ASSERT_TRUE(replyQueued());
    http.cancel(h);
    engine.advanceFrame();  // hands in everything queued
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(outstanding(), 0);
}

TEST_P(HttpTest, ReplyForARemovedScreenIsDroppedByTheGuard) {
    int calls = 0;
    pf::Group* screen = engine.newGroup(nullptr);
    http.get(server.url("/held"), pf::whileAlive(*screen, [&](const pf::HttpResponse&) { ++calls; }));
    ASSERT_TRUE(server.waitForHeldRequests(1));
    screen->removeSelf();
    engine.advanceFrame();  // the group's storage is released
    server.releaseHeld();
    ASSERT_TRUE(pump(engine, [&] { return outstanding() == 0; }));
    EXPECT_EQ(calls, 0);

    // The same guard lets a reply through while its screen stands.
    pf::Group* live = engine.newGroup(nullptr);
    http.get(server.url("/ok"), pf::whileAlive(*live, [&](const pf::HttpResponse&) { ++calls; }));
    ASSERT_TRUE(pump(engine, [&] { return calls == 1; }));
}

TEST_P(HttpTest, ScopeCancelsItsRequestsWhenItGoes) {
    int calls = 0;
    {
        pf::HttpScope scope(http);
        scope.get(server.url("/held"), [&](const pf::HttpResponse&) { ++calls; });
        scope.get(server.url("/held"), [&](const pf::HttpResponse&) { ++calls; });
        ASSERT_TRUE(server.waitForHeldRequests(2));
    }
    server.releaseHeld();
    ASSERT_TRUE(server.waitForHeldAnswers(2));
    deliverEverythingBefore();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(outstanding(), 0);
}

TEST_P(HttpTest, ClientGoingFirstLeavesNoCallbackBehind) {
    int calls = 0;
    {
        const std::unique_ptr<pf::Http> shortLived = make();
        shortLived->get(server.url("/ok"), [&](const pf::HttpResponse&) { ++calls; });
        ASSERT_TRUE(replyQueued());
    }
    engine.advanceFrame();  // hands in the reply the client left behind
    EXPECT_EQ(calls, 0);
}

TEST_P(HttpTest, AClientGoingWithARequestUnderWayDoesNotWaitForItsReply) {
    int calls = 0;
    {
        const std::unique_ptr<pf::Http> shortLived = make();
        shortLived->get(server.url("/held"), [&](const pf::HttpResponse&) { ++calls; });
        ASSERT_TRUE(server.waitForHeldRequests(1));
    }
    // The server still holds its reply: the client went without it.
    EXPECT_EQ(server.heldAnswered(), 0);
    engine.advanceFrame();
    EXPECT_EQ(calls, 0);
}

TEST_P(HttpTest, FormBodyReadsBackExactlyThroughAStandardFormReader) {
    const std::string tricky = "Bob & Alice = 100% \"sweet\"+more/é?#;\n";
    const std::string save = "eyJEdW1teUVudHJ5IjoiMSJ9+/==";
    std::optional<pf::HttpResponse> got;
    pf::FormBody body;
    body.add("name", "AB12C").add("displayname", tricky).add("savestring", save);
    http.post(server.url("/form"), body.str(), [&](const pf::HttpResponse& r) { got = r; });
    ASSERT_TRUE(pump(engine, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "name=AB12C\ndisplayname=" + tricky + "\nsavestring=" + save + "\n");
}

TEST_P(HttpTest, PathSegmentsAndQueryValuesArriveIntact) {
    const std::string value = "a b/c?d=e&f%g#h+é";
    EXPECT_EQ(fetch("/echo/" + pf::percentEncode(value)).body, value);
    std::optional<pf::HttpResponse> got;
    http.get(pf::withQuery(server.url("/query"), "v", value), [&](const pf::HttpResponse& r) { got = r; });
    ASSERT_TRUE(pump(engine, [&] { return got.has_value(); }));
    EXPECT_EQ(got->body, value);
}

// A loopback server is our own: its replies are neither asked for nor sent packed.
TEST_P(HttpTest, LoopbackRepliesAreNotAskedForCompressed) {
    const pf::HttpResponse r = fetch("/encodings");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "asked for: ");
}

TEST_P(HttpTest, ManyRequestsAllComeBackOnce) {
    std::vector<int> seen;
    for (int i = 0; i < 20; ++i)
        http.get(server.url("/echo/" + std::to_string(i)), [&seen, i](const pf::HttpResponse& r) {
            EXPECT_EQ(r.body, std::to_string(i));
            seen.push_back(i);
        });
    ASSERT_TRUE(pump(engine, [&] { return seen.size() == 20; }));
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST_P(HttpTest, ACallbackThatThrowsDoesNotStopTheGame) {
    bool second = false;
    http.get(server.url("/ok"), [](const pf::HttpResponse&) { throw std::runtime_error("handler failed"); });
    ASSERT_TRUE(pump(engine, [&] { return engine.unhandledErrors() == 1; }));
    http.get(server.url("/ok"), [&](const pf::HttpResponse&) { second = true; });
    ASSERT_TRUE(pump(engine, [&] { return second; }));
}

std::string clientName(const ::testing::TestParamInfo<Client>& info) {
    return info.param == Client::Curl ? "Curl" : "OwnServers";
}

INSTANTIATE_TEST_SUITE_P(BothClients, HttpTest, ::testing::Values(Client::Curl, Client::OwnServers), clientName);
// Only libcurl looks names up: the other client serves the loopback addresses it was given.
INSTANTIATE_TEST_SUITE_P(Named, CurlHttpTest, ::testing::Values(Client::Curl), clientName);

}  // namespace
