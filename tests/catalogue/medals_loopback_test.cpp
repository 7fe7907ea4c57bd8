// The medal upload through the real HTTP client to a server on the loopback interface, which
// reads the form the way a standard form reader does.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "catalogue/medallist.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "platform/net/curl_http.h"
#include "support/testgame.h"

namespace {

using namespace dd;
using namespace std::chrono_literals;

// One request as the server decoded it. hasOtherParams records a stray field, which appears when
// an unescaped separator splits a value.
struct Upload {
    std::string name, medalstring, timeStamp, contentType;
    bool hasOtherParams = false;
};

class MedalServer {
public:
    MedalServer() {
        server_.Post("/uploadplayermedals.php", [this](const httplib::Request& req, httplib::Response& res) {
            // The parameters from the URL query and from the form body are read through the same
            // call, so timeStamp and the two form fields are fetched alike. The list stops before
            // hasOtherParams, which keeps its default of false.
            Upload u{req.get_param_value("name"), req.get_param_value("medalstring"),
                     req.get_param_value("timeStamp"), req.get_header_value("Content-Type")};
            for (const auto& [key, value] : req.params)
                if (key != "name" && key != "medalstring" && key != "timeStamp") u.hasOtherParams = true;
            // Handlers run on the server's threads while the test polls uploads(), so both sides
            // take this lock.
            std::lock_guard<std::mutex> lock(mutex_);
            uploads_.push_back(u);
            res.set_content("OK", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The listening loop has to be stopped before the join, which would otherwise wait for ever.
    ~MedalServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Upload> uploads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return uploads_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Upload> uploads_;
};

// Runs frames until `done` holds or the real-time limit passes.
bool pump(pf::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // A real-time deadline is used because the reply comes from a real socket. The condition is
    // tested first, so one that already holds returns without running a frame.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.advanceFrame();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Collects 6 bits per character and emits a byte once 8 are there. For "QQ==", the first Q (16)
// leaves bits at -2; the second makes val 1040 and bits 4, and 1040 >> 4 is 65, the letter A. The
// padding is not in the alphabet, so it ends the loop.
std::string unb64(const std::string& in) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -8;
    for (char c : in) {
        auto p = chars.find(c);
        if (p == std::string::npos) break;
        val = (val << 6) + int(p);
        bits += 6;
        if (bits >= 0) {
            out += char((val >> bits) & 0xFF);
            bits -= 8;
        }
    }
    return out;
}

// The client is declared last and so destroyed first, before the engine it was given and before
// the server it talks to.
struct MedalLoopback : ::testing::Test {
    MedalServer server;
    test::TestGame g;
    pf::CurlHttp http{g.engine()};
    void SetUp() override {
        g.services().http = &http;
        g.config().set("serverDomain", server.base());
    }
};

TEST_F(MedalLoopback, TheServerReadsBackExactlyWhatWasSent) {
    auto& rt = g.rt();
    // A code with every character that means something in a form.
    const std::string code = "pl+yer/1=2&3 4%25?#\xC3\xA9";
    // The code and medals must be saved before medalList() is called, because the first call reads
    // the save and sends the upload at once.
    settings::saveVar(rt, "PlayerServerCode", code);
    settings::saveVar(rt, "MedalBoost", 1);
    settings::saveVar(rt, "MedalLevelUp", 1);

    // Taken before any frame runs, so it is the clock value at the moment of the upload and not a
    // later one.
    const auto sentAt = g.clock().epochSeconds();
    medalList::medalList(rt);
    ASSERT_TRUE(pump(g.engine(), [&] { return !server.uploads().empty(); }));
    // The condition can't hold, so this simply runs frames for 150 ms and its result is ignored. A
    // second upload would arrive in that time and break the count below.
    pump(g.engine(), [] { return false; }, 150ms);  // nothing further follows

    const auto uploads = server.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& u = uploads[0];
    EXPECT_EQ(u.name, code);
    EXPECT_EQ(u.medalstring, medalList::medalText(rt));
    EXPECT_EQ(u.timeStamp, std::to_string(sentAt));
    EXPECT_EQ(u.contentType, "application/x-www-form-urlencoded");
    EXPECT_FALSE(u.hasOtherParams);

    auto medals = nlohmann::json::parse(unb64(u.medalstring));
    // All eight medals are sent, with 0 for those not earned, rather than only the earned ones.
    EXPECT_EQ(medals.size(), 8u);
    EXPECT_EQ(medals.at("Boost"), 1);
    EXPECT_EQ(medals.at("LevelUp"), 1);
    EXPECT_EQ(medals.at("DailyGift"), 0);
    // What the server holds is a medal text another player's card can read.
    auto flags = medalList::decodeMedalText(u.medalstring);
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->at("Boost"), 1);
    EXPECT_EQ(flags->at("Lifetime"), 0);
}

// Waiting before the check gives a wrongly started request time to arrive. The outstanding count
// also rules out one that was started but has not reached the server.
TEST_F(MedalLoopback, NoCodeNoRequest) {
    medalList::medalList(g.rt());
    pump(g.engine(), [] { return false; }, 150ms);
    EXPECT_TRUE(server.uploads().empty());
    EXPECT_EQ(http.outstanding(), 0);
}

}  // namespace
