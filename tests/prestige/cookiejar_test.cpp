// The team cookie jar against a loopback content server that decodes and logs its forms: a good
// reply, each failure mode, a reply without its markers, a failed report and the good one after
// it, no team or code, a hold of one second, and the close that acts once.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <thread>
#include <vector>

#include "app/contentserver.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/net/url.h"
#include "portalworld.h"
#include "prestige/teamcookiejarscreen.h"
#include "support/loopbackserver.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

namespace jar = teamcookiejarscreen;

using Form = std::vector<std::pair<std::string, std::string>>;

// The two pages, answering what a test sets and logging every decoded form.
class JarServer {
public:
    // Binds before the thread starts, so the port is known and base() is usable as soon as the
    // constructor returns. The handlers capture this, so the server must stay where it was built.
    JarServer() {
        server_.Post(jar::kGetPage, [this](const httplib::Request& req, httplib::Response& res) { answer(req, res, get_, gets_); });
        server_.Post(jar::kGivePage, [this](const httplib::Request& req, httplib::Response& res) { answer(req, res, give_, gives_); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() does nothing on a server that is not yet running, and the thread would then listen on
    // with join() waiting for good. Hence the spin until it runs.
    ~JarServer() {
        while (!server_.is_running()) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void onGet(int status, std::string body) { set(get_, status, std::move(body)); }
    void onGive(int status, std::string body) { set(give_, status, std::move(body)); }
    std::vector<Form> gets() const { return copy(gets_); }
    std::vector<Form> gives() const { return copy(gives_); }

private:
    struct Reply {
        int status = 200;
        std::string body;
    };
    void set(Reply& r, int status, std::string body) {
        std::lock_guard lock(m_);
        r = {status, std::move(body)};
    }
    std::vector<Form> copy(const std::vector<Form>& v) const {
        std::lock_guard lock(m_);
        return v;
    }
    // Runs on the server's threads. The reply is taken by reference and read under the lock, so a
    // request sees the last onGet or onGive whole.
    void answer(const httplib::Request& req, httplib::Response& res, const Reply& r, std::vector<Form>& log) {
        std::lock_guard lock(m_);
        // A body that cannot be parsed is logged as an empty form, so it still counts as a request
        // and shows up in the comparison.
        log.push_back(pf::parseForm(req.body).value_or(Form{}));
        res.status = r.status;
        res.set_content(r.body, "text/plain");
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards the two replies and the two logs, which the test thread and the server's threads
    // share.
    mutable std::mutex m_;
    Reply get_{200, "bakery12total3400needed10000team560"}, give_{200, "success"};
    std::vector<Form> gets_, gives_;
};

// A portal world with real HTTP, pointed at the given server. The default team name and code hold
// an ampersand and blanks so that the form's encoding is put to the test.
struct JarWorld : PortalWorld {
    explicit JarWorld(const std::string& base, Save save = {{"TeamName", "Crumbs & Co"}, {"PlayerServerCode", "AB 12"}})
        : PortalWorld(save, {.realHttp = true}) {
        // Must be set before a jar is created, as opening the jar sends the request for the
        // figures.
        rt().globals().serverDomain = base;
    }
    jar::Jar& openJar() {
        jar::Jar& j = jar::create(rt());
        advance(300);
        return j;
    }
    // Frames have to run while waiting, since the jar takes in a reply during a frame; false means
    // the condition was not met in time.
    bool waitFor(const std::function<bool()>& done) { return test::runFramesUntil(engine(), done); }
    bool alertShows(const std::string& title) { return !driver().findByText(title).empty(); }
    int played(const char* effect) { return game().timesPlayed(effect); }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt()); }
    // Lets any late reply arrive.
    void settle() {
        // Thirty sleeps of 2 ms give the server thread at least 60 ms of real time, which
        // advancing game time alone would not.
        for (int i = 0; i < 30; ++i) {
            engine().advanceFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST(CookieJarReply, TheFourMarkersInOrderEachWithADecimalNumber) {
    // Figures holds the player's part, the jar's total, the goal and the team's part, in that
    // order; one bad or misplaced figure refuses the whole reply, not just that figure.
    struct Case {
        const char* reply;
        std::optional<jar::Figures> figures;
    } cases[] = {
        {"bakery12total3400needed10000team560", jar::Figures{12, 3400, 10000, 560}},
        {"bakery0total0needed0team0", jar::Figures{}},
        {"bakery1.5total2needed3team4", jar::Figures{1.5, 2, 3, 4}},
        {"bakery12total3400team560needed10000", std::nullopt},  // out of order
        {"bakery12total3400needed10000", std::nullopt},         // no team
        {"bakerytotal3400needed10000team560", std::nullopt},    // an empty figure
        {"bakery12total34x0needed10000team560", std::nullopt},  // not a number
        {"bakery 12 total3400needed10000team560", jar::Figures{12, 3400, 10000, 560}},  // blanks around a figure
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(jar::parseReply(c.reply), c.figures);
    }
}

TEST(CookieJar, AGoodReplyShowsTheFiguresAndTheFormIsEncodedAsOneValueEach) {
    JarServer server;
    JarWorld w(server.base());
    // Before any frame has run, the reply cannot have come: the jar starts without figures.
    jar::Jar& j = jar::create(w.rt());
    EXPECT_EQ(j.yourLine()->text(), "Your Contribution: N/A");
    ASSERT_TRUE(w.waitFor([&] { return j.hasFigures(); }));
    EXPECT_EQ(j.yourLine()->text(), "Your Contribution: 12");
    EXPECT_EQ(j.teamLine()->text(), "[Crumbs & Co] Contribution: 560");
    EXPECT_EQ(j.jarText()->text(), numberformat::formatNumber(3400) + "\nout of\n" + numberformat::formatNumber(10000));
    const auto gets = server.gets();
    ASSERT_EQ(gets.size(), 1u);
    // Sent raw, the ampersand would end the name at "Crumbs " and begin another field, so two
    // whole values prove the encoding.
    EXPECT_EQ(gets[0], (Form{{"name", "Crumbs & Co"}, {"bakeryname", "AB 12"}}));
}

TEST(CookieJar, EachFailureSaysCantConnectAndKeepsTheTextsWhileAReplyWithoutMarkersSaysNothing) {
    // The 500 reply carries well-formed figures, so its status alone must refuse it. The long body
    // is 25 + 376 = 401 characters.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool cantConnect;
    } cases[] = {
        {"server error", 500, "bakery1total2needed3team4", true},
        {"markup", 200, "<?xml version=\"1.0\"?><a/>", true},
        {"portal page", 200, "<!DOCTYPE html><html></html>", true},
        {"401 characters", 200, "bakery1total2needed3team4" + std::string(376, '0'), true},
        {"no markers", 200, "closed for the season", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JarServer server;
        server.onGet(c.status, c.body);
        JarWorld w(server.base());
        jar::Jar& j = w.openJar();
        // A logged request does not mean the reply has reached the jar, so settle() follows before
        // anything is checked, above all that no alert came.
        ASSERT_TRUE(w.waitFor([&] { return server.gets().size() == 1; }));
        w.settle();
        EXPECT_EQ(w.alertShows("Can't Connect"), c.cantConnect);
        EXPECT_FALSE(j.hasFigures());
        EXPECT_EQ(j.teamLine()->text(), "Team Contribution: N/A");
        EXPECT_EQ(j.jarText()->text(), jar::kNoFigures);
    }
}

TEST(CookieJar, AHoldOfOneSecondGivesTwentyRainbowCookiesAndRaisesEveryFigure) {
    JarServer server;
    JarWorld w(server.base(), {{"TeamName", "Crumbs"}, {"PlayerServerCode", "AB12"}, {"PlayerCurrencyHard", 100},
                               {"TotalDisposed", 5}});
    jar::Jar& j = w.openJar();
    ASSERT_TRUE(w.waitFor([&] { return j.hasFigures(); }));
    w.press(pf::Driver::centre(*j.surface()));
    // One second at a tick of 50 ms is 20 ticks of one cookie: 100 becomes 80, the disposed count
    // 5 becomes 25, and 12, 3400 and 560 each rise by 20. The goal stays at 10000.
    w.frames(60);
    w.release(pf::Driver::centre(*j.surface()));
    EXPECT_EQ(j.givenThisVisit(), 20);
    EXPECT_EQ(w.rainbow(), 80);
    EXPECT_EQ(w.number("TotalDisposed"), 25);
    // What is given stays under this key until a report succeeds; the jar is still open here, so
    // nothing has been reported.
    EXPECT_EQ(w.number(jar::kUnreportedKey), 20);
    EXPECT_EQ(j.figures(), (jar::Figures{32, 3420, 10000, 580}));
    EXPECT_EQ(j.yourLine()->text(), "Your Contribution: 32");
    EXPECT_EQ(w.played("getcookie"), 20);

    // With no Rainbow Cookie left the ticks give nothing and show no float.
    currencymanager::setCurrencyAvailableHard(w.rt(), 0);
    w.press(pf::Driver::centre(*j.surface()));
    w.frames(30);
    w.release(pf::Driver::centre(*j.surface()));
    EXPECT_EQ(j.givenThisVisit(), 20);
}

TEST(CookieJar, AFailedReportIsKeptAndGoesWholeWithTheNextOne) {
    JarServer server;
    server.onGive(500, "down");
    JarWorld w(server.base(), {{"TeamName", "Crumbs"}, {"PlayerServerCode", "AB12"}, {"PlayerCurrencyHard", 100}});
    {
        jar::Jar& j = w.openJar();
        w.press(pf::Driver::centre(*j.surface()));
        w.frames(20);  // seven ticks of 50 ms
        w.release(pf::Driver::centre(*j.surface()));
        const double given = j.givenThisVisit();
        ASSERT_GT(given, 0);
        w.tap(j.closeButton());
        ASSERT_TRUE(w.waitFor([&] { return server.gives().size() == 1; }));
        // Lets the 500 reach the jar, since the debt has to survive the answer and not just the
        // wait for it.
        w.settle();
        EXPECT_EQ(server.gives()[0], (Form{{"name", "Crumbs"}, {"amount", numberformat::numberText(given)}, {"bakeryname", "AB12"}}));
        EXPECT_EQ(w.number(jar::kUnreportedKey), given) << "kept after the failure";
    }
    const double owed = w.number(jar::kUnreportedKey);
    server.onGive(200, "success");
    w.advance(600);
    jar::Jar& again = w.openJar();
    w.tap(again.closeButton());  // at once: nothing given this visit
    ASSERT_TRUE(w.waitFor([&] { return server.gives().size() == 2; }));
    w.settle();
    // The form is name, amount, bakeryname, so [1] is the amount: with nothing given this visit it
    // is the old debt alone.
    EXPECT_EQ(server.gives()[1][1], (std::pair<std::string, std::string>{"amount", numberformat::numberText(owed)}));
    EXPECT_EQ(w.number(jar::kUnreportedKey), 0);
}

TEST(CookieJar, ClosingAtOnceReportsZeroAndTheCloseActsOnce) {
    JarServer server;
    JarWorld w(server.base());
    jar::Jar& j = w.openJar();
    w.tap(j.closeButton());
    // Two more ways to close, tried before the world is advanced; a second report or click would
    // show in the counts below.
    w.driver().key("back");
    w.tap(pf::Driver::centre(*j.closeButton()));
    ASSERT_TRUE(w.waitFor([&] { return server.gives().size() >= 1; }));
    w.settle();
    w.advance(600);
    ASSERT_EQ(server.gives().size(), 1u);
    // A visit without a gift still sends its report, with amount 0.
    EXPECT_EQ(server.gives()[0][1].second, "0");
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_EQ(w.driver().findByName("communityscreen").size(), 1u);
    EXPECT_TRUE(w.driver().findByName(jar::kModuleName).empty());
}

TEST(CookieJar, WithoutATeamOrACodeNothingIsSentAndCantAccessLeadsToTheCommunityHub) {
    struct Case {
        const char* name;
        Save save;
    } cases[] = {
        {"no team", {{"PlayerServerCode", "AB12"}}},
        {"no code", {{"TeamName", "Crumbs"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JarServer server;
        JarWorld w(server.base(), c.save);
        (void)w.openJar();
        ASSERT_TRUE(w.alertShows("Can't Access"));
        auto closes = w.driver().findByName("no");
        ASSERT_FALSE(closes.empty());
        w.tap(closes.back());
        w.advance(600);
        // Gives a request sent by mistake time to reach the server, or the empty logs would prove
        // little.
        w.settle();
        EXPECT_EQ(w.driver().findByName("communityscreen").size(), 1u);
        EXPECT_TRUE(w.driver().findByName(jar::kModuleName).empty());
        EXPECT_TRUE(server.gets().empty());
        EXPECT_TRUE(server.gives().empty());
    }
}

TEST(CookieJar, TheEmbeddedContentServerKeepsTheJarBetweenVisits) {
    app::ContentServer content({.files = std::filesystem::temp_directory_path()});
    ASSERT_TRUE(content.start()) << content.error();
    JarWorld w(content.base(), {{"TeamName", "Crumbs"}, {"PlayerServerCode", "AB12"}, {"PlayerCurrencyHard", 100}});
    {
        jar::Jar& j = w.openJar();
        ASSERT_TRUE(w.waitFor([&] { return j.hasFigures(); }));
        EXPECT_EQ(j.figures(), (jar::Figures{0, 0, 1000000, 0}));
        w.press(pf::Driver::centre(*j.surface()));
        w.frames(60);
        w.release(pf::Driver::centre(*j.surface()));
        w.tap(j.closeButton());
        // The fallback of -1 keeps a missing key from passing for 0, so this waits for the
        // successful report, on which the next visit's figures rely.
        ASSERT_TRUE(w.waitFor([&] { return w.number(jar::kUnreportedKey, -1) == 0; }));
    }
    w.advance(600);
    jar::Jar& again = w.openJar();
    ASSERT_TRUE(w.waitFor([&] { return again.hasFigures(); }));
    // The three 20s come from the server this time, not from ticks of this visit: the player's
    // part, the total and the team's part all took in the first visit's report.
    EXPECT_EQ(again.figures(), (jar::Figures{20, 20, 1000000, 20}));
}

}  // namespace
