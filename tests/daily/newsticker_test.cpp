// The news ticker on the virtual clock, frame by frame, over the menu hub, and the weekend-boost
// popup it opens during the weekend deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/screentable.h"
#include "core/blockers.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/seams.h"
#include "core/soundmanager.h"
#include "platform/audio.h"
#include "daily/customalertweekendboost.h"
#include "daily/newsalert.h"
#include "daily/newsticker.h"
#include "menus/upgradesscreennew.h"
#include "platform/display.h"
#include "support/layoutaudit.h"
#include "support/testgame.h"

using namespace dd;

namespace {

constexpr pf::Color kGrey{0.196f, 0.196f, 0.196f, 1};
constexpr pf::Color kRed{0.706f, 0, 0, 1};

std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

// The desktop game headless, with the real font (the line's width matters), and no server.
struct Ticker : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<app::App> app;

    void SetUp() override {
        app.reset();
        app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = 1798372800;
        o.seed = 2;
        o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
        app = std::make_unique<app::App>(o);
        app->boot();
        app->driver().wait(100);
    }
    Runtime& rt() { return app->rt(); }
    Globals& gl() { return rt().globals(); }
    pf::Driver& driver() { return app->driver(); }
    void frame() { driver().frames(1); }
    newsticker::Ticker& ticker(newsticker::Action action = {}) { return newsticker::create(rt(), std::move(action)); }
    int played(std::string_view effect) {
        return app->serviceSet().nullAudio()->timesPlayed(soundmanager::effectFile(effect));
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    void touch(pf::DisplayObject* o) {
        const pf::Point c = pf::Driver::centre(*o);
        driver().press(c.x, c.y);
        frame();
        driver().release(c.x, c.y);
        frame();
    }
    void shoot(const std::string& name) {
        std::filesystem::create_directories(shotDir());
        EXPECT_TRUE(app->screenshot((shotDir() / ("newsticker_" + name + ".png")).string())) << name;
    }
};

// ---- the line ---------------------------------------------------------------------------------

TEST_F(Ticker, TheLineItsSpeedAndItsPulse) {
    struct Case {
        double weekend;
        bool news;
        double playCount;
        const char* line;
        double speed;
        bool pulse;
    } cases[] = {
        {1, false, 1, newsticker::kPlainLine, 1, false},
        {1, true, 1, newsticker::kPlainLine, 1, false},  // the first launch keeps news for later
        {1, false, 4, newsticker::kPlainLine, 1, false},
        {1, true, 2, newsticker::kNewsLine, 1, true},
        {2, false, 1, newsticker::kWeekendLine, 0.8, true},
        {2, true, 3, newsticker::kNewsLine, 0.8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + std::to_string(c.playCount));
        gl().weekendPromoBoost = c.weekend;
        gl().hasNews = c.news;
        gl().playCount = c.playCount;
        newsticker::Ticker& t = ticker();
        EXPECT_EQ(t.line(), c.line);
        EXPECT_EQ(t.text()->text(), c.line);
        EXPECT_EQ(t.speed(), c.speed);
        EXPECT_EQ(t.pulsing(), c.pulse);
        EXPECT_EQ(t.strip()->fill, c.pulse ? kRed : kGrey);
        EXPECT_DOUBLE_EQ(t.strip()->alpha, 0.45);
        EXPECT_EQ(t.text()->style().fontSize, 14);
        t.group()->removeSelf();
    }
    EXPECT_EQ(std::string(newsticker::kPlainLine), "Tap here to view the latest Dough Dynasty news!");
    EXPECT_EQ(std::string(newsticker::kWeekendLine), "SPECIAL DEAL UNTIL SUNDAY! Tap here to check it out!");
    EXPECT_EQ(std::string(newsticker::kNewsLine), "INCOMING NEWS! Tap here to get the inside scoop on Dough Dynasty!");
}

// The strip along the bottom edge and where the line starts.
TEST_F(Ticker, TheStripAndTheFirstTickerOfTheRun) {
    gl().menuAlpha = 0.7;
    EXPECT_FALSE(newsticker::lastNewsTickerX(rt()).has_value());
    newsticker::Ticker& t = ticker();
    EXPECT_DOUBLE_EQ(t.group()->alpha, 0.7);
    const pf::Bounds strip = t.strip()->contentBounds();
    EXPECT_DOUBLE_EQ(strip.xMin, gl().WIDTH / 2 - 130);
    EXPECT_DOUBLE_EQ(strip.xMax, gl().WIDTH / 2 + 130);
    EXPECT_DOUBLE_EQ(strip.yMax, gl().maxVisibleY + 10);
    EXPECT_DOUBLE_EQ(strip.yMin, gl().maxVisibleY + 10 - 34);
    EXPECT_DOUBLE_EQ(t.text()->x, gl().maxVisibleX - 40);
    EXPECT_DOUBLE_EQ(t.text()->anchorX, 0);  // x is its left edge
    EXPECT_DOUBLE_EQ(t.text()->y, gl().maxVisibleY - 12);
    // Not moving until told.
    driver().frames(10);
    EXPECT_DOUBLE_EQ(t.text()->x, gl().maxVisibleX - 40);
}

// ---- frame by frame ---------------------------------------------------------------------------

TEST_F(Ticker, PositionAndOpacityFrameByFrame) {
    // Plain: one point a frame, the strip steady.
    newsticker::Ticker& plain = ticker();
    plain.startScroll();
    for (int k = 1; k <= 120; ++k) {
        frame();
        ASSERT_DOUBLE_EQ(plain.text()->x, 280 - k) << k;
        ASSERT_DOUBLE_EQ(plain.strip()->alpha, 0.45) << k;
    }
    plain.stopScroll();
    plain.group()->removeSelf();

    // News: the strip pulses between 0.41 and 1 by 0.02 a frame.
    gl().hasNews = true;
    gl().playCount = 2;
    newsticker::Ticker& news = ticker();
    news.startScroll();
    std::vector<double> alpha;
    for (int k = 1; k <= 600; ++k) {
        frame();
        alpha.push_back(news.strip()->alpha);
    }
    EXPECT_DOUBLE_EQ(alpha[0], 0.47);
    EXPECT_DOUBLE_EQ(alpha[26], 0.99);
    EXPECT_DOUBLE_EQ(alpha[27], 1);     // capped, then on the way down
    EXPECT_DOUBLE_EQ(alpha[28], 0.98);
    EXPECT_DOUBLE_EQ(alpha[56], 0.42);
    EXPECT_DOUBLE_EQ(alpha[57], 0.41);  // 0.40 is set to 0.41, then up again
    EXPECT_DOUBLE_EQ(alpha[58], 0.43);
    EXPECT_DOUBLE_EQ(*std::min_element(alpha.begin(), alpha.end()), 0.41);
    EXPECT_DOUBLE_EQ(*std::max_element(alpha.begin(), alpha.end()), 1);
    news.stopScroll();
    news.group()->removeSelf();

    // The weekend deal: 0.8 a frame.
    gl().hasNews = false;
    gl().weekendPromoBoost = 2;
    newsticker::Ticker& weekend = ticker();
    const double from = weekend.text()->x;
    weekend.startScroll();
    driver().frames(50);
    EXPECT_NEAR(weekend.text()->x, from - 40, 1e-9);
}

// A line wider than the screen leaves it wholly at the left before it comes back at the right.
TEST_F(Ticker, ALineWiderThanTheScreenWrapsOnceItHasLeft) {
    gl().hasNews = true;
    gl().playCount = 2;
    newsticker::Ticker& t = ticker();
    const double width = t.text()->width();
    ASSERT_GT(width, gl().maxVisibleX - gl().minVisibleX);
    t.startScroll();
    double previous = t.text()->x;
    int wraps = 0;
    for (int k = 0; k < 1500; ++k) {
        frame();
        const double x = t.text()->x;
        if (x > previous) {
            ++wraps;
            EXPECT_DOUBLE_EQ(x, gl().maxVisibleX - 28);
            EXPECT_GT(previous, gl().minVisibleX - width);       // still partly on screen a frame ago
            EXPECT_LE(previous - 1, gl().minVisibleX - width);    // and wholly off after this frame's step
        } else {
            ASSERT_DOUBLE_EQ(x, previous - 1);
        }
        previous = x;
    }
    EXPECT_GE(wraps, 2);
}

// A new ticker goes on where the last one stopped.
TEST_F(Ticker, ASecondTickerResumesWhereTheFirstStopped) {
    newsticker::Ticker& first = ticker();
    first.startScroll();
    driver().frames(100);
    first.stopScroll();
    ASSERT_EQ(newsticker::lastNewsTickerX(rt()), 180);
    driver().frames(20);
    EXPECT_DOUBLE_EQ(first.text()->x, 180);  // stopped means still
    first.group()->removeSelf();
    frame();
    newsticker::Ticker& second = ticker();
    EXPECT_DOUBLE_EQ(second.text()->x, 180);
    second.startScroll();
    driver().frames(5);
    EXPECT_DOUBLE_EQ(second.text()->x, 175);
    // A ticker whose strip goes without being stopped takes its frame listener with it.
    second.group()->removeSelf();
    driver().frames(5);
    EXPECT_EQ(newsticker::lastNewsTickerX(rt()), 180);
}

// ---- over the menu hub ------------------------------------------------------------------------

TEST_F(Ticker, TheHubShowsItAfterItsSlideInAndStopsItWhenItLeaves) {
    upgradesscreennew::create(rt());
    EXPECT_EQ(driver().firstByName("newsticker"), nullptr);  // not while the hub slides in
    driver().wait(200);
    pf::DisplayObject* strip = driver().firstByName("tickerStrip");
    ASSERT_NE(strip, nullptr);
    pf::Text* text = driver().firstByText(newsticker::kPlainLine);
    ASSERT_NE(text, nullptr);
    const double x = text->x;
    driver().frames(3);
    EXPECT_DOUBLE_EQ(text->x, x - 3);
    const double shownX = text->x;  // the line goes with the hub
    // The hub's close button: the ticker stops and keeps its place, the player is back on the field.
    EXPECT_TRUE(driver().key("back"));
    ASSERT_TRUE(newsticker::lastNewsTickerX(rt()).has_value());
    EXPECT_DOUBLE_EQ(*newsticker::lastNewsTickerX(rt()), shownX);
    EXPECT_NEAR(blockers::dimRect(rt())->alpha, 0.45, 1e-9);  // the field comes back from under the dim
    const double stoppedAt = *newsticker::lastNewsTickerX(rt());
    driver().wait(300);
    EXPECT_EQ(driver().firstByName("upgradesscreennew"), nullptr);
    // The next hub's ticker goes on from there.
    upgradesscreennew::create(rt(), screens::Side::Left);
    driver().wait(200);
    ASSERT_NE(driver().firstByText(newsticker::kPlainLine), nullptr);
    EXPECT_LT(driver().firstByText(newsticker::kPlainLine)->x, stoppedAt);
    EXPECT_GT(driver().firstByText(newsticker::kPlainLine)->x, stoppedAt - 20);
}

// A touch-down opens the news popup with the hub's action passed on, and "Looks Interesting"
// over it with the line; the pulse ends.
TEST_F(Ticker, ATapWithAndWithoutNewsAndOnTheFirstLaunch) {
    struct Case {
        const char* what;
        bool news;
        double playCount;
        const char* line;
    } cases[] = {{"no news", false, 3, newsticker::kPlainLine},
                 {"news waiting", true, 3, newsticker::kNewsLine},
                 {"first launch with news", true, 1, newsticker::kPlainLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gl().hasNews = c.news;
        gl().playCount = c.playCount;
        upgradesscreennew::create(rt());
        driver().wait(200);
        pf::DisplayObject* strip = driver().firstByName("tickerStrip");
        ASSERT_NE(strip, nullptr);
        driver().frames(40);
        const int clicks = played("click");
        const std::size_t shown = alerts().size();
        const pf::Point at = pf::Driver::centre(*strip);
        driver().press(at.x, at.y);  // acts as the finger goes down
        EXPECT_EQ(played("click"), clicks + 1);
        ASSERT_EQ(alerts().size(), shown + 2);
        // The news popup first (no item is held: the welcome on a first launch, else no news),
        EXPECT_EQ(alerts()[shown].title, c.playCount <= 1 ? newsalert::kWelcomeTitle : newsalert::kNoNewsTitle);
        EXPECT_EQ(alerts()[shown + 1].title, "Looks Interesting");  // then this one over it
        EXPECT_EQ(alerts()[shown + 1].message, c.line);
        driver().release(at.x, at.y);
        EXPECT_EQ(strip->fill, kGrey);
        EXPECT_DOUBLE_EQ(strip->alpha, 0.45);
        driver().frames(30);
        EXPECT_DOUBLE_EQ(strip->alpha, 0.45);  // no more pulse
        // The news popup's "url" keeps the hub; its "screen" slides the hub away.
        const auto& action = newsalert::heldAction(rt());
        ASSERT_TRUE(action);
        action("url");
        driver().wait(300);
        EXPECT_NE(driver().firstByName("upgradesscreennew"), nullptr);
        pf::DisplayObject* hub = driver().firstByName("upgradesscreennew");
        action("screen");
        ASSERT_TRUE(newsticker::lastNewsTickerX(rt()).has_value());
        driver().wait(60);
        EXPECT_GT(hub->x, 0);  // out to the right, as its close does
        driver().wait(300);
        EXPECT_EQ(driver().firstByName("upgradesscreennew"), nullptr);
        action("screen");  // once the hub is gone the action does nothing
        driver().wait(100);
    }
}

TEST_F(Ticker, DuringTheWeekendDealATapOpensTheWeekendBoost) {
    gl().weekendPromoBoost = 2;
    upgradesscreennew::create(rt());
    driver().wait(200);
    pf::DisplayObject* strip = driver().firstByName("tickerStrip");
    ASSERT_NE(strip, nullptr);
    const int clicks = played("click");
    const std::size_t shown = alerts().size();
    touch(strip);
    EXPECT_EQ(played("click"), clicks + 1);
    EXPECT_NE(driver().firstByName("customalertweekendboost"), nullptr);
    EXPECT_EQ(alerts().size(), shown) << "no news popup";
    EXPECT_EQ(strip->fill, kRed);  // still the deal's strip, still pulsing
    const double a = strip->alpha;
    driver().frames(3);
    EXPECT_NE(strip->alpha, a);
}

// ---- the weekend-boost popup -----------------------------------------------------------------

TEST_F(Ticker, TheWeekendBoostPopupOpensAndCloses) {
    customalertweekendboost::WeekendBoostPopup& p = customalertweekendboost::create(rt());
    pf::DisplayObject* dim = p.group()->child(0);
    ASSERT_EQ(dim->name, "dimLayer");
    EXPECT_DOUBLE_EQ(p.panel()->xScale, 0.01);
    EXPECT_DOUBLE_EQ(dim->alpha, 0);
    EXPECT_TRUE(driver().firstByText("SPECIAL WEEKEND BOOST!"));
    EXPECT_EQ(static_cast<pf::Image*>(driver().firstByName("weekendBoostPicture"))->file(), "weekend_boost_image.png");
    EXPECT_DOUBLE_EQ(driver().firstByName("weekendBoostCard")->xScale, 0.7);
    // Growing with an overshoot while the dim layer fades in; the close button does nothing yet.
    double most = 0;
    for (int k = 0; k < 9; ++k) {
        frame();
        most = std::max(most, p.panel()->xScale);
    }
    EXPECT_GT(dim->alpha, 0.2);
    EXPECT_LT(dim->alpha, 0.7);
    touch(p.closeButton());
    EXPECT_FALSE(p.takesTouches());
    driver().wait(200);
    EXPECT_GT(most, 1);
    EXPECT_DOUBLE_EQ(p.panel()->xScale, 1);
    EXPECT_DOUBLE_EQ(dim->alpha, 0.7);
    ASSERT_TRUE(p.takesTouches());
    // The dim layer swallows a tap and keeps the popup.
    driver().tap(10, 10);
    driver().wait(300);
    ASSERT_NE(driver().firstByName("customalertweekendboost"), nullptr);
    // Close acts on touch-down: it shrinks to 0.8 and fades over 250 ms, then goes.
    const int clicks = played("click");
    const pf::Point c = pf::Driver::centre(*p.closeButton());
    driver().press(c.x, c.y);
    EXPECT_EQ(played("click"), clicks + 1);
    pf::DisplayObject* panel = p.panel();
    driver().wait(200);
    EXPECT_LT(panel->alpha, 1);
    EXPECT_LT(panel->xScale, 1);
    EXPECT_GT(panel->xScale, 0.8);
    EXPECT_LT(dim->alpha, 0.7);
    driver().release(c.x, c.y);
    driver().wait(100);
    EXPECT_EQ(driver().firstByName("customalertweekendboost"), nullptr);
}

// ---- by name, and pictures ----------------------------------------------------------------------

TEST_F(Ticker, ByNameWithEachLineAndPictured) {
    struct Case {
        const char* name;
        const char* line;
        const char* shot;
    } cases[] = {{"newsticker", newsticker::kPlainLine, "plain"},
                 {"newsticker:news", newsticker::kNewsLine, "news"},
                 {"newsticker:weekend", newsticker::kWeekendLine, "weekend"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(screentable::open(rt(), c.name));
        driver().wait(3500);  // most of the line in the strip
        ASSERT_NE(driver().firstByName("tickerStrip"), nullptr);
        EXPECT_NE(driver().firstByText(c.line), nullptr);
        shoot(c.shot);
    }
    EXPECT_FALSE(screentable::open(rt(), "newsticker:sale"));
    ASSERT_TRUE(screentable::open(rt(), "customalertweekendboost"));
    driver().wait(400);
    shoot("weekend_boost_popup");
}

}  // namespace
