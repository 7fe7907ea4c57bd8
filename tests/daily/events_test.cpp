// The events hub played headless: against a content server on loopback that answers well,
// badly or late; its rows and their screens, the tap-or-drag rule, the reminder bells, the
// reminders Back schedules, and the countdown in more than one time zone.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "catalogue/eventmanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "core/settings.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailylootbagscreen.h"
#include "daily/eventsscreen.h"
#include "daily/giftworld.h"
#include "platform/standins/analytics.h"
#include "platform/standins/notifications.h"
#include "platform/widgets/scroll_view.h"
#include "support/layoutaudit.h"
#include "support/testgame.h"
#include "support/menuhub.h"
#include "support/waits.h"

using namespace dd;
using namespace std::chrono_literals;
using json = nlohmann::json;

namespace {

constexpr double kMidnight = 1798329600;           // 2026-12-27 00:00:00 UTC, a Sunday
constexpr double kTuesdayNoon = kMidnight + 2.5 * 86400;  // the server below says Tuesday anyway

// The week as our test server announces it: row text (element 3) and reminder text (element 7).
const json kWeek = [] {
    json week = json::object();
    const char* rows[] = {"Every dessert is worth double", "Structures cost 25% less", "Milk boosts are doubled",
                          "Boost fusions cost half",        "Video boosts are twice as strong",
                          "Super structures cost 25% less", "Loot bags are worth double"};
    for (int i = 0; i < 7; ++i) {
        const std::string day(eventmanager::weekdays()[static_cast<std::size_t>(i)]);
        week[day] = {i + 1, day + " Title", rows[i], "A longer message", "cookievalue", 2, day + " Special"};
    }
    return week;
}();
const std::string kTuesday = "dayTuesdaytime7:05";

std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

// ---- a content server on loopback -----------------------------------------------------------

// Each folder answers both files its own way; "slow" and "slowfail" hold their reply until the
// test lets it go.
class EventServer {
public:
    EventServer() {
        auto both = [this](const std::string& folder, std::function<void(bool, httplib::Response&)> answer) {
            server_.Get("/" + folder + R"(/(DailyEvents500\.json|getservertime\.php))",
                        [answer](const httplib::Request& req, httplib::Response& res) {
                            answer(req.path.ends_with(".json"), res);
                        });
        };
        both("good", [](bool events, httplib::Response& res) {
            if (events) res.set_content(kWeek.dump(), "application/json");
            else res.set_content(kTuesday, "text/plain");
        });
        both("missing", [](bool, httplib::Response& res) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
        });
        // An error status with a body that would otherwise do.
        both("broken", [](bool events, httplib::Response& res) {
            res.status = 500;
            res.set_content(events ? kWeek.dump() : kTuesday, "text/plain");
        });
        both("xml", [](bool, httplib::Response& res) {
            res.set_content("<?xml version=\"1.0\"?><error>maintenance</error>", "text/xml");
        });
        both("html", [](bool, httplib::Response& res) {
            res.set_content("<!DOCTYPE html><html><body>Sign in to the network</body></html>", "text/html");
        });
        both("garbled", [](bool events, httplib::Response& res) {
            res.set_content(events ? "{\"Monday\": [1, 2" : "the time is seven", "text/plain");
        });
        // Decodes, but not as the file it should be: a list of days, a weekday that is none.
        both("wrongtype", [](bool events, httplib::Response& res) {
            res.set_content(events ? "[\"Monday\", \"Tuesday\"]" : "dayFundaytime7:05", "text/plain");
        });
        both("slow", [this](bool events, httplib::Response& res) {
            waitForGate();
            if (events) res.set_content(kWeek.dump(), "application/json");
            else res.set_content(kTuesday, "text/plain");
        });
        both("slowfail", [this](bool, httplib::Response& res) {
            waitForGate();
            res.status = 503;
        });
        // One request a connection, so stopping never waits on a client that keeps its line open.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EventServer() {
        openGate();
        server_.stop();
        thread_.join();
    }
    std::string base(const std::string& folder) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + folder;
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    void waitForGate() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, 10s, [this] { return open_; });
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A base on which nothing listens: a port that was free a moment ago.
std::string closedBase() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ::bind(sock, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&at), &size);
    ::close(sock);
    return "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
}

// Counts the replies the game has heard (their callbacks have run).
class CountingHttp : public pf::Http {
public:
    pf::Http* inner = nullptr;
    int sent = 0;
    int answered = 0;
    pf::HttpHandle request(pf::HttpRequest req, pf::HttpCallback cb) override {
        ++sent;
        return inner->request(std::move(req), [this, cb = std::move(cb)](const pf::HttpResponse& r) {
            if (cb) cb(r);
            ++answered;
        });
    }
    void cancel(pf::HttpHandle h) override { inner->cancel(h); }
};

// The desktop game, headless, with both server bases set and a player's driver.
struct Online : ::testing::Test {
    EventServer server;
    test::TempDir dir;
    CountingHttp http;
    std::unique_ptr<app::App> app;

    // `held`: start-up's requests that a closed gate keeps (the scene's own events poll).
    void launch(const std::string& timeBase, const std::string& eventsBase, double clock = kTuesdayNoon,
                int held = 0) {
        app.reset();
        app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = clock;
        o.seed = 5;
        o.settings = {{"serverDomain", eventsBase}, {"serverTimeDomain", timeBase}};
        app = std::make_unique<app::App>(o);
        app->services().clock->setUtcOffset(0);
        http.inner = app->services().http;
        app->services().http = &http;
        app->boot();
        app->driver().wait(100);
        // Start-up's own requests (the scene asks for the bakery offers and polls the events file)
        // are heard before the hub's.
        EXPECT_TRUE(hear(http.sent - http.answered - held)) << "start-up's requests were not answered";
        startUp.clear();
        pf::Group& stage = app->engine().stage();
        for (int i = 0; i < stage.numChildren(); ++i) startUp.insert(stage.child(i)->id());
    }
    std::set<pf::ObjectId> startUp;  // what start-up put on the stage
    Runtime& rt() { return app->rt(); }
    pf::Driver& driver() { return app->driver(); }
    // Frames in real time (the replies come over real sockets) until `n` more replies were heard.
    bool hear(int n) {
        const int want = http.answered + n;
        const auto end = std::chrono::steady_clock::now() + test::kReplyWait;
        while (http.answered < want) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    eventsscreen::Hub& openHub(const std::string& side = "") {
        eventsscreen::Hub& hub = eventsscreen::create(rt(), side);
        EXPECT_TRUE(hear(2)) << "the hub's two requests were not answered";
        driver().wait(400);
        return hub;
    }
    int alerts(const std::string& title) {
        int n = 0;
        for (const auto& a : rt().get<customalert::Log>().shown) n += a.title == title;
        return n;
    }
    std::vector<std::string> subtitles(const eventsscreen::Hub& hub) {
        std::vector<std::string> out;
        for (int i = 0; i < 7; ++i) out.push_back(hub.row(i).subtitle->text());
        return out;
    }
    void shoot(const std::string& name) {
        std::filesystem::create_directories(shotDir());
        EXPECT_TRUE(app->screenshot((shotDir() / ("events_" + name + ".png")).string())) << name;
    }
    // What the hub put on the stage fits by the layout audit's rules.
    void expectFits() {
        test::AuditOptions audit{.images = &app->backend().imageInfo(), .fonts = &app->backend().textMeasurer().fonts()};
        pf::Group& stage = app->engine().stage();
        for (int i = 0; i < stage.numChildren(); ++i)
            if (!startUp.count(stage.child(i)->id())) audit.roots.push_back(stage.child(i));
        for (const std::string& p : test::auditLayout(app->engine(), audit)) ADD_FAILURE() << p;
    }
};

std::vector<std::string> weekRows() {
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) out.push_back(kWeek[std::string(eventmanager::weekdays()[i])][2]);
    return out;
}
const std::vector<std::string> kOffline(7, "Can't Connect");

// ---- the two requests ----------------------------------------------------------------------

TEST_F(Online, BothAnswersMarkTodayActiveAndFillTheWeek) {
    launch(server.base("good"), server.base("good"));
    eventsscreen::Hub& hub = openHub();
    EXPECT_EQ(hub.specialHeader()->text(), "Server Date - Tuesday 07:05");
    EXPECT_EQ(hub.currentDay(), "Tuesday");
    EXPECT_EQ(subtitles(hub), weekRows());
    for (int i = 0; i < 7; ++i) {
        const auto& r = hub.row(i);
        const bool today = r.day == "Tuesday";
        EXPECT_EQ(r.title->text(), today ? "Tuesday - ACTIVE" : r.day);
        EXPECT_EQ(r.picture->file(), today ? "GameButtonsRound_events.png" : "GameButtonsRound_locked.png");
        EXPECT_EQ(r.subtitle->fill == (pf::Color{0.067f, 0.757f, 0.067f, 1}), today) << r.day;
    }
    EXPECT_EQ(alerts("Can't Connect"), 0);
    // The day's event is applied: "cookievalue" at 2.
    EXPECT_EQ(rt().globals().eventCookieValue, 2);
    expectFits();
    shoot("online_tuesday_active");
    driver().swipe(160, 400, 160, 60, 300);
    driver().wait(1500);
    expectFits();
    shoot("online_scrolled");
}

// Which answers arrive decides what the rows show; only a missing time says "Can't Connect".
TEST_F(Online, EachAnswerAloneAndNeither) {
    const std::string closed = closedBase();
    struct Case {
        const char* what;
        std::string time, events;
        bool active;
        bool filled;
    } cases[] = {
        {"only the time", server.base("good"), server.base("missing"), true, false},
        {"only the events", server.base("missing"), server.base("good"), false, true},
        {"neither", closed, closed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch(c.time, c.events);
        eventsscreen::Hub& hub = openHub();
        EXPECT_EQ(hub.specialHeader()->text(), c.active ? "Server Date - Tuesday 07:05" : "Special Boost");
        EXPECT_EQ(hub.row(1).title->text(), c.active ? "Tuesday - ACTIVE" : "Tuesday");
        EXPECT_EQ(subtitles(hub), c.filled ? weekRows() : kOffline);
        int locked = 0;
        for (int i = 0; i < 7; ++i) locked += hub.row(i).picture->file() == "GameButtonsRound_locked.png";
        EXPECT_EQ(locked, c.active ? 6 : 7);
        EXPECT_EQ(alerts("Can't Connect"), c.active ? 0 : 1);
        if (!c.active) {
            EXPECT_EQ(rt().get<customalert::Log>().shown.back().message,
                      "None of the Events below will be active until you have an internet connection.");
        }
        if (std::string(c.what) == "neither") shoot("offline");
    }
}

// Every kind of failed reply counts as no answer, for the time and for the events alike.
TEST_F(Online, EveryFailedReplyIsNoAnswer) {
    const std::string closed = closedBase();
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"no connection", closed},
        {"status 404", server.base("missing")},
        {"status 500 with a good body", server.base("broken")},
        {"an XML page", server.base("xml")},
        {"an HTML page", server.base("html")},
        {"a body that does not decode", server.base("garbled")},
        {"a body of the wrong shape", server.base("wrongtype")},
    };
    for (const auto& [what, base] : failures) {
        {
            SCOPED_TRACE("the time: " + what);
            launch(base, server.base("good"));
            eventsscreen::Hub& hub = openHub();
            EXPECT_EQ(hub.currentDay(), "");
            EXPECT_EQ(hub.specialHeader()->text(), "Special Boost");
            EXPECT_EQ(alerts("Can't Connect"), 1);
            EXPECT_EQ(subtitles(hub), weekRows());
        }
        {
            SCOPED_TRACE("the events: " + what);
            launch(server.base("good"), base);
            eventsscreen::Hub& hub = openHub();
            EXPECT_EQ(hub.row(1).title->text(), "Tuesday - ACTIVE");
            EXPECT_EQ(alerts("Can't Connect"), 0);
            EXPECT_EQ(subtitles(hub), kOffline);
            EXPECT_EQ(rt().globals().eventCookieValue, 1);
        }
    }
}

// Answers that come once the player has left change nothing: no popup over the next screen, and
// nothing touches the hub that is gone.
TEST_F(Online, SlowAnswersAfterTheHubWasLeftChangeNothing) {
    for (const char* folder : {"slow", "slowfail"}) {
        SCOPED_TRACE(folder);
        EventServer late;
        launch(late.base(folder), late.base(folder), kTuesdayNoon, 1);
        eventsscreen::Hub& hub = eventsscreen::create(rt());
        driver().wait(300);
        ASSERT_TRUE(hub.screen().input());
        driver().tap(pf::Driver::centre(*hub.viewButton(0)).x, pf::Driver::centre(*hub.viewButton(0)).y);
        driver().wait(300);
        ASSERT_EQ(eventsscreen::current(rt()), nullptr);
        ASSERT_NE(driver().firstByName("dailygiftscreen"), nullptr);
        late.openGate();
        ASSERT_TRUE(hear(3)) << "the scene's events poll and the hub's two requests";
        driver().wait(400);
        EXPECT_EQ(alerts("Can't Connect"), 0);
        // The event manager itself still takes a good answer.
        EXPECT_EQ(eventmanager::getDayOfWeek(rt()), std::string(folder) == "slow" ? "Tuesday" : "");
        EXPECT_NE(driver().firstByName("dailygiftscreen"), nullptr);
    }
}

// ---- the rows -----------------------------------------------------------------------------

// A player's world for the hub without a server: the requests wait until the test answers.
struct Quiet : gifttest::GiftWorld {
    using GiftWorld::GiftWorld;
    eventsscreen::Hub& open(const std::string& side = "") {
        eventsscreen::Hub& hub = eventsscreen::create(rt(), side);
        advance(300);
        return hub;
    }
    void answerTime(const std::string& body = kTuesday) {
        ASSERT_TRUE(game().fakeHttp()->answer("getservertime.php", {.status = 200, .body = body}));
    }
    // The scene's own events poll of start-up asks for the file too: every request waiting hears it.
    void answerEvents(const json& week = kWeek) {
        ASSERT_TRUE(game().fakeHttp()->answer("DailyEvents500.json", {.status = 200, .body = week.dump()}));
        while (game().fakeHttp()->answer("DailyEvents500.json", {.status = 200, .body = week.dump()})) {
        }
    }
    std::vector<pf::ScheduledNotification> reminders() { return rt().services().notifications->pending(); }
};

// An answer that comes while the hub slides out, or once it is gone, changes nothing.
TEST(EventsHub, AnswersWhileLeavingOrAfterChangeNothing) {
    for (double after : {30.0, 300.0}) {
        SCOPED_TRACE(after);
        Quiet w;
        eventsscreen::Hub& hub = w.open();
        w.tap(hub.viewButton(2));
        w.advance(after);
        ASSERT_EQ(eventsscreen::current(w.rt()) == nullptr, after > 200);
        ASSERT_TRUE(w.game().fakeHttp()->answer("getservertime.php", {.status = 500}));
        w.answerEvents();
        w.advance(400);
        EXPECT_TRUE(w.alerts().empty());
        EXPECT_NE(w.driver().firstByName("dailylootbagscreen"), nullptr);
    }
}

TEST(EventsHub, TheDailyRowsTextsAndTheLootBagCount) {
    struct Case {
        json found;
        const char* title;
    } cases[] = {{nullptr, "Loot Bags (0/25)"}, {7, "Loot Bags (7/25)"}, {25, "Loot Bags (25/25)"}};
    for (const Case& c : cases) {
        // Start-up keeps today's count only on the day it was counted.
        Quiet w(gifttest::noonOf(2026, 100),
                c.found.is_null() ? json::object() : json{{"FoundHardToday", c.found}, {"LastLootBagDay", 100}});
        eventsscreen::Hub& hub = w.open();
        EXPECT_EQ(hub.lootBagsTitle()->text(), c.title);
        for (const char* text : {"Daily", "Daily Gift", "New gift each day!", "Hidden Word", "Start your scavenger hunt!",
                                 "Find loot bags filled with prizes!", "Special Boost"})
            EXPECT_TRUE(w.shows(text)) << text;
        EXPECT_EQ(w.driver().findByText("       VIEW       ").size(), 3u);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(hub.row(i).day, eventmanager::weekdays()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(hub.row(i).subtitle->text(), "Can't Connect");
            EXPECT_EQ(hub.row(i).bell->file(), "NotificationAlert.png");
        }
    }
    // The scroll view: 316 wide, the content height less 60, 50 points below Sunday's row.
    Quiet w;
    eventsscreen::Hub& hub = w.open();
    pf::ScrollView* view = hub.scrollView();
    EXPECT_EQ(view->viewWidth(), 316);
    EXPECT_EQ(view->viewHeight(), 420);
    EXPECT_EQ(view->scrollHeight(), hub.row(6).background->y + 34 + 50);
    // The hub tells the hidden-word hunt where the player is.
    EXPECT_EQ(hub.screen().moduleName(), "eventsscreen");
}

// A finger that moves more than 10 points hands the touch to the list; one released within 10
// points of where it went down presses VIEW.
TEST(EventsHub, TapOrDrag) {
    struct Case {
        double dx, dy;
        bool opens;
    } cases[] = {{0, 11, false}, {0, -11, false}, {11, 0, false}, {0, 9, true}, {6, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Quiet w;
        eventsscreen::Hub& hub = w.open();
        const pf::Point at = pf::Driver::centre(*hub.viewButton(0));
        const double before = hub.scrollView()->scrollPosition().y;
        w.driver().press(at.x, at.y);
        w.advance(17);
        for (int step = 1; step <= 4; ++step) {
            w.driver().move(at.x + c.dx * step / 4, at.y + c.dy * step / 4);
            w.advance(17);
        }
        // The list follows a vertical drag (past its top, it gives a little and settles back).
        EXPECT_EQ(hub.scrollView()->scrollPosition().y != before, std::abs(c.dy) > 10);
        w.driver().release(at.x + c.dx, at.y + c.dy);
        w.advance(300);
        EXPECT_EQ(w.driver().firstByName("dailygiftscreen") != nullptr, c.opens);
        EXPECT_EQ(eventsscreen::current(w.rt()) == nullptr, c.opens);
    }
    // While the hub slides in, VIEW does nothing.
    Quiet w;
    eventsscreen::Hub& hub = eventsscreen::create(w.rt(), "left");
    w.advance(60);
    ASSERT_GT(pf::Driver::centre(*hub.viewButton(0)).x, 0);
    w.tap(hub.viewButton(0));
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("dailygiftscreen"), nullptr);
}

// Each row opens its screen (which comes in from the right) and that screen's Back brings the
// hub back from the left; leaving by a row schedules no reminder.
TEST(EventsHub, EachRowOpensItsScreenAndItsBackReturnsHere) {
    const char* screens[] = {"dailygiftscreen", "dailywordscreen", "dailylootbagscreen"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(screens[i]);
        Quiet w(gifttest::noonOf(2026, 100), {{"EventReminderMonday", 1}});
        eventsscreen::Hub& hub = w.open();
        w.answerTime();
        w.answerEvents();
        const int clicks = w.played("click");
        w.tap(hub.viewButton(i));
        EXPECT_EQ(w.played("click"), clicks + 1);
        pf::DisplayObject* target = w.driver().firstByName(screens[i]);
        ASSERT_NE(target, nullptr);
        EXPECT_GT(target->x, 0);  // it enters from the right
        w.advance(300);
        EXPECT_EQ(eventsscreen::current(w.rt()), nullptr);
        EXPECT_TRUE(w.reminders().empty());
        EXPECT_TRUE(w.driver().key("back"));
        ASSERT_NE(eventsscreen::current(w.rt()), nullptr);
        EXPECT_LT(eventsscreen::current(w.rt())->screen().group()->x, 0);  // from the left
        w.advance(300);
        EXPECT_EQ(w.driver().firstByName(screens[i]), nullptr);
        EXPECT_TRUE(w.shows("Daily"));
    }
}

// ---- the reminder bells and the reminders ----------------------------------------------------

constexpr pf::Color kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

TEST(EventsHub, TheBellsAskAndRemember) {
    Quiet w;
    eventsscreen::Hub& hub = w.open();
    const auto& sunday = hub.row(6);
    EXPECT_EQ(sunday.bell->fill, kGrey);
    w.driver().swipe(160, 400, 160, 40, 300);
    w.advance(1500);
    for (const char* answer : {"Yes", "No", "Yes"}) {
        const int clicks = w.played("click");
        w.tap(sunday.bell);
        EXPECT_EQ(w.played("click"), clicks + 1);
        w.advance(320);
        EXPECT_TRUE(w.shows("Sunday Reminder?"));
        EXPECT_TRUE(w.shows("Want to get reminded about the Daily Event each Sunday?"));
        w.answer(answer);
        const bool yes = std::string(answer) == "Yes";
        EXPECT_EQ(w.number("EventReminderSunday"), yes ? 1 : 0);
        const pf::AnalyticsEvent* e = w.lastEvent("Event_Notify");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->params, (json{{"day", "Sunday"}, {"wantsIt", yes ? "yes" : "no"}}));
        EXPECT_EQ(sunday.bell->fill, yes ? kWhite : kGrey);
    }
    EXPECT_EQ(w.number("EventReminderSaturday", -1), -1);  // the other days are untouched
    // A hub built later shows the saved choice.
    hub.screen().animateOff(screens::Side::None);
    eventsscreen::Hub& again = w.open();
    EXPECT_EQ(again.row(6).bell->fill, kWhite);
    EXPECT_EQ(again.row(5).bell->fill, kGrey);
}

// Back (touch-down, or the back key) schedules the reminders the player asked for, replacing
// the set of an earlier visit, and returns to the menu hub from the left.
TEST(EventsHub, BackTwiceLeavesOneSetOfReminders) {
    Quiet w(gifttest::noonOf(2026, 100),
            {{"EventReminderMonday", 1}, {"EventReminderTuesday", 1}, {"EventReminderSunday", 1},
             {"EventReminderFriday", 0}});
    const std::map<std::string, std::vector<double>> expected = {
        {"Monday", {518400, 1123200, 1728000}},  // six days after Tuesday
        {"Tuesday", {604800, 1209600}},          // today: from next week on
        {"Sunday", {432000, 1036800, 1641600}},
    };
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        eventsscreen::Hub& hub = w.open(visit == 1 ? "" : "left");
        w.answerTime();
        w.answerEvents();
        const int clicks = w.played("click");
        if (visit == 1) w.driver().press(pf::Driver::centre(*hub.screen().backButton()).x,
                                         pf::Driver::centre(*hub.screen().backButton()).y);
        else EXPECT_TRUE(w.driver().key("back"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), visit);
        if (visit == 1) w.driver().release(pf::Driver::centre(*hub.screen().backButton()).x,
                                           pf::Driver::centre(*hub.screen().backButton()).y);
        w.advance(300);
        EXPECT_EQ(eventsscreen::current(w.rt()), nullptr);
        EXPECT_NE(w.driver().firstByName("upgradesscreennew"), nullptr);

        std::map<std::string, std::vector<double>> scheduled;
        for (const pf::ScheduledNotification& n : w.reminders()) {
            const std::string day = n.def.custom.value("dayName", "");
            const std::string name(1, static_cast<char>(std::toupper(day[0])));
            const std::string dayName = name + day.substr(1);
            EXPECT_EQ(n.def.alert, "It's " + dayName + "! Today's event: " + dayName + " Special");
            EXPECT_EQ(n.def.badge, 1);
            EXPECT_EQ(n.def.custom, (json{{"category", "dailyevent"}, {"dayName", day}, {"notifyType", "local"}}));
            scheduled[dayName].push_back(n.def.delaySeconds);
        }
        EXPECT_EQ(scheduled, expected);
    }
    EXPECT_EQ(w.rt().services().notifications->history().size(), 16u);  // the first set was cancelled
}

// Without the day or without the week's events there is nothing to remind of: leaving schedules
// nothing and keeps an earlier set.
TEST(EventsHub, BackWithoutTheDayOrTheEventsSchedulesNothing) {
    struct Case {
        const char* what;
        bool time, events;
    } cases[] = {{"no time", false, true}, {"no events", true, false}, {"neither", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet w(gifttest::noonOf(2026, 100), {{"EventReminderWednesday", 1}});
        eventsscreen::Hub& hub = w.open();
        if (c.time) w.answerTime();
        if (c.events) w.answerEvents();
        w.tap(hub.screen().backButton());
        w.advance(300);
        EXPECT_TRUE(w.reminders().empty());
    }
    // An events file without Monday counts as none.
    Quiet w(gifttest::noonOf(2026, 100), {{"EventReminderWednesday", 1}});
    eventsscreen::Hub& hub = w.open();
    w.answerTime();
    json week = kWeek;
    week.erase("Monday");
    w.answerEvents(week);
    w.tap(hub.screen().backButton());
    w.advance(300);
    EXPECT_TRUE(w.reminders().empty());
}

// The events file is outside input: its texts are shown as one line of at most 200 bytes (a long
// one set smaller to fit the row, and cut short where even the smallest size does not fit), and
// an element that is not text is none.
TEST(EventsHub, ServerTextsAreShownAsOneBoundedLine) {
    Quiet w(gifttest::noonOf(2026, 100), {{"EventReminderMonday", 1}, {"EventReminderThursday", 1}});
    eventsscreen::Hub& hub = w.open();
    json week = kWeek;
    week["Monday"][2] = std::string(300, 'a');
    week["Monday"][6] = "Two\nlines";
    week["Tuesday"][2] = "Two\nlines";
    week["Thursday"][2] = 42;
    week["Thursday"][6] = 42;
    week["Friday"] = json::array({5, "Short"});
    w.answerTime();
    w.answerEvents(week);
    const std::string cut = hub.row(0).subtitle->text();
    EXPECT_LE(cut.size(), 200u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(cut.substr(0, cut.size() - 3), std::string(cut.size() - 3, 'a'));
    EXPECT_EQ(hub.row(0).subtitle->style().fontSize, display::kSmallestFit);
    EXPECT_LE(hub.row(0).subtitle->contentBounds().xMax, hub.row(0).bell->contentBounds().xMin);
    EXPECT_EQ(hub.row(1).subtitle->text(), "Two lines");
    EXPECT_EQ(hub.row(1).subtitle->style().fontSize, 14);
    EXPECT_EQ(hub.row(3).subtitle->text(), "Can't Connect");
    EXPECT_EQ(hub.row(4).subtitle->text(), "Can't Connect");
    w.tap(hub.screen().backButton());
    const auto reminders = w.reminders();
    ASSERT_EQ(reminders.size(), 3u);  // Monday's; Thursday has no reminder text
    for (const auto& n : reminders) EXPECT_EQ(n.def.alert, "It's Monday! Today's event: Two lines");
}

// ---- the countdown --------------------------------------------------------------------------

TEST(EventsHub, TheCountdownTextTable) {
    struct Row {
        int seconds;
        const char* text;
    } rows[] = {{18189, "05h 03m 09s remaining"}, {86401, "24h 00m 01s remaining"}, {2, "00h 00m 02s remaining"},
                {0, "00h 00m 00s remaining"},     {-4, "00h 00m 00s remaining"},   {3599, "00h 59m 59s remaining"}};
    for (const Row& r : rows) EXPECT_EQ(eventsscreen::countdownText(r.seconds), r.text) << r.seconds;
}

// The count starts from the local time of day at build and then drops by one every 1,000 ms
// without reading the clock again; it stops at 0 and stops with the screen.
TEST(EventsHub, TheCountdownAtChosenLocalTimesInTwoZones) {
    struct Row {
        int h, m, s;
        const char* first;
        int waits;
        const char* after;
    } rows[] = {{0, 0, 0, "24h 00m 01s remaining", 3, "23h 59m 58s remaining"},
                {23, 59, 59, "00h 00m 02s remaining", 2, "00h 00m 00s remaining"},
                {23, 59, 59, "00h 00m 02s remaining", 6, "00h 00m 00s remaining"},
                {6, 30, 0, "17h 30m 01s remaining", 61, "17h 29m 00s remaining"}};
    for (int offset : {0, 5 * 3600 + 1800}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(r.h) + ":" + std::to_string(r.m) + " offset " + std::to_string(offset));
            Quiet w(kMidnight + r.h * 3600 + r.m * 60 + r.s - offset);
            w.game().clock().setUtcOffset(offset);
            eventsscreen::Hub& hub = eventsscreen::create(w.rt());
            EXPECT_EQ(hub.countdownLine()->text(), r.first);
            // The device clock jumping does not move the count: only the seconds waited do.
            w.game().clock().jump(3600);
            w.advance(r.waits * 1000 + 10);
            EXPECT_EQ(hub.countdownLine()->text(), r.after);
        }
    }
    // Leaving stops the countdown's timer with the screen.
    Quiet w;
    eventsscreen::Hub& hub = w.open();
    const int timers = w.game().engine().timers().count();
    hub.screen().animateOff(screens::Side::Right);
    EXPECT_EQ(w.game().engine().timers().count(), timers - 1);
    w.advance(3000);
    EXPECT_EQ(eventsscreen::current(w.rt()), nullptr);
}

TEST_F(Online, ABellQuestionFitsAndIsPictured) {
    launch(server.base("good"), server.base("good"));
    eventsscreen::Hub& hub = openHub();
    driver().tap(pf::Driver::centre(*hub.row(0).bell).x, pf::Driver::centre(*hub.row(0).bell).y);
    driver().wait(400);
    ASSERT_NE(driver().firstByText("Monday Reminder?"), nullptr);
    expectFits();
    shoot("bell_question");
}

}  // namespace
