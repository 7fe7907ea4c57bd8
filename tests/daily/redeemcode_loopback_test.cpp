// Reward codes through the desktop HTTP client against a reward-code service on loopback: it
// answers Get with the code's record or "null" and forgets a code once it is deleted.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "support/testgame.h"
#include "support/waits.h"

using namespace dd;
using namespace std::chrono_literals;

namespace {

// The HTTP handlers run on the server's threads while the test adds codes and reads the log from
// its own. mutex_ therefore guards both codes_ and log_, and every access to either takes it.
class RewardService {
public:
    RewardService() {
        // The pattern matches the decoded path, while req.target is the text as it came over the
        // wire. For the code a/b the lookup uses "a/b" but the log keeps "/Codes/Get/a%2Fb", which
        // lets a test check both the match and the encoding.
        server_.Get(R"(/Codes/Get/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(req.target);
            auto it = codes_.find(req.matches[1]);
            res.set_content(it == codes_.end() ? "null" : it->second, "application/json");
        });
        server_.Get(R"(/Codes/Delete/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(req.target);
            // erase() returns how many entries it removed, so deleting the same code a second time
            // answers "No such code".
            bool known = codes_.erase(req.matches[1]) != 0;
            res.set_content(known ? "Deleted" : "No such code", "text/plain");
        });
        // The port is bound before the thread starts, so base() gives a usable address as soon as
        // the constructor returns. Letting the system pick a free port keeps parallel runs from
        // colliding.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~RewardService() {
        // stop() makes listen_after_bind() return, which lets join() finish. Without the join,
        // destroying the running thread object would terminate the program, and handlers could
        // still touch members being destroyed.
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void add(const std::string& code, const std::string& record) {
        std::lock_guard<std::mutex> lock(mutex_);
        codes_[code] = record;
    }
    // Returns a copy made under the lock, so the caller can search it while the server goes on
    // logging.
    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> codes_;
    std::vector<std::string> log_;
};

class RewardLoopback : public ::testing::Test {
protected:
    // The addresses are set before runMain, so that requests made during start-up already use
    // them.
    RewardLoopback() {
        // Everything else the game asks for goes to the same closed-off server (and is not found).
        game.config().set("serverDomain", service.base());
        game.config().set("serverTimeDomain", service.base());
        game.config().set("rewardCodeDomain", service.base());
        runMain(game.rt());
    }
    // Delivers the link the way the system would, as an application-open event carrying the
    // address.
    void open(const std::string& url) {
        game.engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, url});
    }
    const std::vector<customalert::Shown>& alerts() { return game.rt().get<customalert::Log>().shown; }
    // Runs frames in real time, as the replies come from real sockets, until `n` popups were shown.
    bool waitForAlerts(std::size_t n) {
        // The steady clock keeps the deadline right even if the system time changes during the
        // wait.
        const auto end = std::chrono::steady_clock::now() + test::kReplyWait;
        // n counts all popups since the game started, not new ones: a test that has seen two must
        // wait for three to catch the next. On a timeout the result is false, and callers assert
        // on it before indexing alerts().
        while (alerts().size() < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            game.engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(game.rt()); }

    // Declared before game, so it is built first, when the constructor needs its address, and
    // destroyed last, after the game that talks to it.
    RewardService service;
    test::TestGame game{test::TestGameOptions{.realHttp = true}};
};

// The first opening gives two popups, one for the credit and one for the delete reply. The second
// finds the code erased, gets "null" and adds a third popup without changing the balance.
TEST_F(RewardLoopback, ACodeIsRedeemedOnceThenTheServiceNoLongerKnowsIt) {
    service.add("WELCOME", R"({"magicCookies": 250, "packType": "Starter"})");
    open("doughdynasty://WELCOME");
    ASSERT_TRUE(waitForAlerts(2));
    EXPECT_EQ(alerts()[0].title, "Bonus Cookies!");
    EXPECT_EQ(alerts()[0].message, "You got 250 Magic Cookies!");
    EXPECT_EQ(alerts()[1].title, "Delete Response");
    EXPECT_EQ(alerts()[1].message, "Deleted");
    EXPECT_EQ(rainbow(), 250);
    EXPECT_EQ(settings::loadNumber(game.rt(), "StickerPackStarter", 0), 1);
    // The log also proves the order: the code is fetched first and deleted afterwards, once each.
    EXPECT_EQ(service.log(), (std::vector<std::string>{"/Codes/Get/WELCOME", "/Codes/Delete/WELCOME"}));

    open("doughdynasty://WELCOME");
    ASSERT_TRUE(waitForAlerts(3));
    EXPECT_EQ(alerts()[2].title, "Invalid Link");
    EXPECT_EQ(rainbow(), 250);
}

// Each of these characters means something in an address. Sent raw, a?b would arrive as the path a
// with a query, and a#b would lose everything from the # on, so the lookup would miss the stored
// code.
TEST_F(RewardLoopback, CodesWithPathAndQueryCharactersReachTheServiceWhole) {
    const char* codes[] = {"a/b", "a?b", "a#b", "50%", "two words"};
    for (const char* code : codes) service.add(code, R"({"magicCookies": 1, "packType": "X"})");
    // All five links are opened without waiting in between, so their redemptions overlap.
    for (const char* code : codes) open(std::string("doughdynasty://") + code);
    // Each is its own redemption: two popups apiece, in whatever order the replies come.
    ASSERT_TRUE(waitForAlerts(2 * std::size(codes)));
    // Five codes worth one cookie each: a missed or doubled credit would change the sum.
    EXPECT_EQ(rainbow(), 5);
    for (const auto& a : alerts()) EXPECT_NE(a.title, "Invalid Link") << a.message;
    // The raw targets show how each code travelled. The list is searched rather than compared
    // whole, as the order of overlapping requests is not fixed.
    std::vector<std::string> log = service.log();
    for (const char* target : {"/Codes/Get/a%2Fb", "/Codes/Get/a%3Fb", "/Codes/Get/a%23b", "/Codes/Get/50%25",
                               "/Codes/Get/two%20words", "/Codes/Delete/two%20words"})
        EXPECT_NE(std::find(log.begin(), log.end(), target), log.end()) << target;
}

TEST_F(RewardLoopback, AClosedServiceIsAUrlError) {
    // The setting is changed after start-up, so this also relies on it being read when the link is
    // opened. Nothing is expected to listen on port 1, so the connection fails.
    game.config().set("rewardCodeDomain", "http://127.0.0.1:1");
    open("doughdynasty://ANY");
    ASSERT_TRUE(waitForAlerts(1));
    EXPECT_EQ(alerts()[0].title, "URL ERROR");
    EXPECT_EQ(rainbow(), 0);
}

}  // namespace
