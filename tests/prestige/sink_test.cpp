// The cookie sink played headless on seeded saves: a finger held on its panel sends once a
// frame while the balance reaches the price; the level, counter, toggle, shortage float,
// achievements and the save follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "catalogue/achievementmanager.h"
#include "core/gnmanager.h"
#include "daily/dailywordmanager.h"
#include "menus/secondarystructscreen.h"
#include "platform/random.h"
#include "portalworld.h"
#include "shops/changebuyspeedquick.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

std::string text(const pf::Text* t) { return t ? t->text() : "<none>"; }

TEST(CookieSink, TheEdgeValuesOfTheLevelsPriceOneSendEach) {
    struct Case {
        const char* name;
        double units, quantity;
        int togglePresses;
        // Before the send.
        const char* title;
        const char* counter;
        double price;
        // After holding with exactly that price in the jar: one send.
        double unitsAfter;
        const char* titleAfter;
        const char* counterAfter;
        double priceAfter;
    } cases[] = {
        {"U 0, x1", 0, 1, 0, "Mystic Portal (level 1)", "1000", 1, 1, "Mystic Portal (level 1)", "999", 1},
        {"U 1,000, x1", 1000, 1, 0, "Mystic Portal (level 2)", "1000", 2, 1001, "Mystic Portal (level 2)", "999", 2},
        {"U 950, x100", 950, 100, 0, "Mystic Portal (level 1)", "50", 100, 1050, "Mystic Portal (level 2)", "950", 200},
        {"level 3, toggled to x10", 2000, 1, 1, "Mystic Portal (level 3)", "1000", 40, 2010, "Mystic Portal (level 3)",
         "990", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalWorld w({{"TotalDisposed", c.units}, {"MysticPortalSpeed", c.quantity}});
        sink::CookieSink& s = w.openSink();
        for (int i = 0; i < c.togglePresses; ++i) w.tap(s.toggle().group());
        EXPECT_EQ(text(s.title()), c.title);
        EXPECT_EQ(text(s.counter()), c.counter);
        EXPECT_EQ(s.price(), c.price);

        game::modifyCookieCount(w.rt(), c.price);
        w.press(kOnSink);
        w.frames(20);
        w.release(kOnSink);
        EXPECT_EQ(s.units(), c.unitsAfter);
        EXPECT_EQ(w.cookies(), 0);
        EXPECT_EQ(text(s.title()), c.titleAfter);
        EXPECT_EQ(text(s.counter()), c.counterAfter);
        EXPECT_EQ(s.price(), c.priceAfter);
        EXPECT_EQ(w.number("TotalDisposed"), c.unitsAfter);
    }
}

TEST(CookieSink, AHeldFingerSendsOnceAFrameAndTheToggleChangesTheNextSends) {
    PortalWorld w({{"PlayerCurrency", 5000}});
    sink::CookieSink& s = w.openSink();
    w.press(kOnSink);
    w.frames(60);
    // The 15 ms timer ticks once a frame: 60 sends a second.
    EXPECT_EQ(s.units(), 60);

    // A second finger taps the toggle while the first stays down.
    const pf::Point toggle = pf::Driver::centre(*s.toggle().group());
    w.tap(toggle, 1);
    ASSERT_NE(s.toggle().shownLabel(), nullptr);
    EXPECT_EQ(s.toggle().shownLabel()->text(), "x10");
    EXPECT_EQ(w.number("MysticPortalSpeed"), 10);
    const double atToggle = s.units();
    w.frames(20);
    w.release(kOnSink);
    EXPECT_EQ(s.units(), atToggle + 200);
    // Level 1 throughout: every unit cost one cookie, and none went missing.
    EXPECT_EQ(5000 - w.cookies(), s.units());
    EXPECT_EQ(w.number("TotalDisposed"), s.units());
    EXPECT_EQ(w.game().timesPlayed("click"), 1);
}

TEST(CookieSink, AShortageShowsOnceASecondAndTheSendsResumeWithoutALift) {
    PortalWorld w({{"TotalDisposed", 3000}});  // level 4: a send costs 8
    sink::CookieSink& s = w.openSink();
    const std::int64_t opened = w.epochSecond();
    game::modifyCookieCount(w.rt(), 7);
    w.press(kOnSink);

    PortalWorld::Floats f = w.watchFloats(3500);
    EXPECT_EQ(s.units(), 3000);
    EXPECT_EQ(w.cookies(), 7);
    EXPECT_EQ(f.count, static_cast<int>(f.seconds.size()));  // never two in one clock second
    EXPECT_GE(f.count, 3);
    EXPECT_LE(f.count, 4);
    EXPECT_FALSE(f.seconds.contains(opened));
    EXPECT_EQ(w.game().timesPlayed("notenough"), 0);

    // Cookies arrive while the finger stays down: the sends go on by themselves.
    game::modifyCookieCount(w.rt(), 17);
    w.frames(5);
    EXPECT_EQ(s.units(), 3003);
    EXPECT_EQ(w.cookies(), 0);
    w.release(kOnSink);
}

TEST(CookieSink, LiftingStoresTheUnitsAndTheReopenedSinkShowsTheSameLevel) {
    // Enough structures for the SPECIAL list's Mystic Portal row (5,000,000 cookies per second).
    PortalWorld w({{"TotalDisposed", 1990}, {"PlayerCurrency", 100}, {"Owneds20", 60}});
    ASSERT_GE(game::getCookieCps(w.rt()), 5e6);
    sink::CookieSink& s = w.openSink();
    w.press(kOnSink);
    w.frames(20);
    EXPECT_EQ(w.number("TotalDisposed"), 1990);  // held in memory while the finger is down
    w.release(kOnSink);
    EXPECT_EQ(s.units(), 2010);
    EXPECT_EQ(w.number("TotalDisposed"), 2010);

    // Back to the SPECIAL list, which enters from the left, and in again through its row.
    w.tap(s.screen().backButton());
    ASSERT_NE(w.driver().firstByName("secondarystructscreen"), nullptr);
    EXPECT_LT(w.driver().firstByName("secondarystructscreen")->x, 0) << "the SPECIAL list comes in from the left";
    w.advance(300);
    EXPECT_TRUE(w.driver().findByName("sinkTitle").empty());
    w.tapNamed("DisposeCookiesView");
    w.advance(300);
    auto reopened = w.driver().findByName("sinkTitle");
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(static_cast<pf::Text*>(reopened[0])->text(), "Mystic Portal (level 3)");
    EXPECT_EQ(text(static_cast<pf::Text*>(w.driver().firstByName("sinkCounter"))), "990");

    // The back key leaves the same way; the portal leaderboard hears the level of the title.
    EXPECT_TRUE(w.driver().key("back"));
    ASSERT_NE(w.driver().firstByName("secondarystructscreen"), nullptr);
    EXPECT_LT(w.driver().firstByName("secondarystructscreen")->x, 0);
    w.advance(300);
    EXPECT_TRUE(w.driver().findByName("sinkTitle").empty());
    gnmanager::init(w.rt());
    w.advance(50);
    game::pressLeaderboards(w.rt());
    const auto& scores = w.rt().services().gameNetwork->scores();
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.back().value, 3);
}

TEST(CookieSink, TheHiddenWordHuntHearsThePlayerArriveOnTheSink) {
    namespace hunt = dailywordmanager;
    // The word BAKE, one of its letters on the SPECIAL list; the sink's name holds none.
    PortalWorld w({{"Owneds20", 60}});
    auto slot = [](std::string_view name) {
        const auto& l = hunt::screenList();
        return (static_cast<double>(std::find(l.begin(), l.end(), name) - l.begin()) + 0.5) / hunt::kSlotCount;
    };
    pf::ScriptedRandom draws({0.5 / hunt::kWordCount, slot("secondarystructscreen"), slot("eventsscreen"),
                              slot("settingsscreen"), slot("storescreen"), 0.5});
    pf::Random* seeded = w.game().services().random;
    w.game().setRandom(&draws);
    hunt::pickNewWord(w.rt());
    w.game().setRandom(seeded);
    (void)secondarystructscreen::create(w.rt());
    w.advance(600);
    ASSERT_NE(hunt::letterTile(w.rt()), nullptr);
    w.tapNamed("DisposeCookiesView");
    w.advance(600);
    EXPECT_EQ(hunt::letterTile(w.rt()), nullptr);
    ASSERT_FALSE(w.driver().findByName("sinkTitle").empty());
}

TEST(CookieSink, PortalAchievementsUnlockAsTheirLevelsAreReached) {
    {
        // 100,000 units on opening: the first ten at once.
        PortalWorld w({{"TotalDisposed", 100000}});
        (void)w.openSink();
        for (int k = 10; k <= 300; k += 10)
            EXPECT_EQ(achievementmanager::checkAchievement(w.rt(), "Dispose" + std::to_string(k)), k <= 100 ? 1 : 0)
                << k;
    }
    {
        // The send that reaches 9,000 units unlocks "Dispose10".
        PortalWorld w({{"TotalDisposed", 8999}, {"PlayerCurrency", 256}});
        sink::CookieSink& s = w.openSink();
        EXPECT_EQ(achievementmanager::checkAchievement(w.rt(), "Dispose10"), 0);
        w.press(kOnSink);
        w.frames(3);
        w.release(kOnSink);
        EXPECT_EQ(s.units(), 9000);
        EXPECT_EQ(achievementmanager::checkAchievement(w.rt(), "Dispose10"), 1);
        EXPECT_EQ(achievementmanager::checkAchievement(w.rt(), "Dispose20"), 0);
    }
}

TEST(CookieSink, AnEndlessPriceIsAShortageEveryTime) {
    for (auto [units, quantity] : {std::pair{1024000.0, 1.0}, std::pair{1023000.0, 100.0}}) {
        SCOPED_TRACE(units);
        PortalWorld w({{"TotalDisposed", units}, {"MysticPortalSpeed", quantity}, {"PlayerCurrency", 1e300}});
        sink::CookieSink& s = w.openSink();
        EXPECT_TRUE(std::isinf(s.price()));
        w.press(kOnSink);
        EXPECT_GE(w.watchFloats(2500).count, 1);
        w.release(kOnSink);
        EXPECT_EQ(s.units(), units);
        EXPECT_EQ(w.cookies(), 1e300);
        EXPECT_EQ(w.engine().unhandledErrors(), 0);
    }
}

TEST(CookieSink, EachSendFliesACookieInAndShowsThePriceThenWhenTheDrawSaysSo) {
    struct Case {
        double draw;  // every random draw of the run
        bool sounds;
    } cases[] = {{0.25, true}, {0.0, false}};  // 1 to 5 gives 2, and 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        PortalWorld w({{"TotalDisposed", 950}, {"MysticPortalSpeed", 100}, {"PlayerCurrency", 100}});
        pf::ScriptedRandom draws({c.draw});
        pf::Random* seeded = w.game().services().random;
        w.game().setRandom(&draws);
        sink::CookieSink& s = w.openSink();
        const int before = w.game().timesPlayed("getcookie");
        w.press(kOnSink);
        w.frames(1);
        w.release(kOnSink);
        EXPECT_EQ(w.game().timesPlayed("getcookie") - before, c.sounds ? 1 : 0);
        ASSERT_EQ(w.driver().findByName("flyingCookie").size(), 1u);
        EXPECT_EQ(w.driver().findByName("flyingCookie")[0]->x, kOnSink.x);
        w.advance(450);
        EXPECT_TRUE(w.driver().findByName("flyingCookie").empty());
        // The price shown is the price at that moment: the next send's, at the new level.
        ASSERT_EQ(w.driver().findByText("-200").size(), 1u);
        const pf::Text* price = w.driver().findByText("-200")[0];
        EXPECT_LE(std::fabs(price->x - s.swirlCentre().x), 70);
        EXPECT_LE(std::fabs(price->y - s.swirlCentre().y), 70);
        w.advance(900);
        EXPECT_TRUE(w.driver().findByText("-200").empty());
        w.game().setRandom(seeded);
    }
}

TEST(CookieSink, ParticlesAndSwirlsRunWhileItShowsAndGoWithIt) {
    PortalWorld w;
    const int timersBefore = w.engine().timers().count();
    sink::CookieSink& s = w.openSink();
    w.advance(1000);
    // A particle every 100 ms, each living 1 to 1.5 s.
    const auto particles = w.driver().findByName("portalParticle");
    EXPECT_GE(particles.size(), 8u);
    EXPECT_LE(particles.size(), 13u);
    EXPECT_GT(s.portal().innerSwirl()->rotation, 0);
    EXPECT_LT(s.portal().outerSwirl()->rotation, 0);
    EXPECT_FALSE(s.portal().grey());
    // The UPGRADE control is there but neither seen nor touched.
    EXPECT_EQ(s.upgradeButton()->alpha, 0);
    const pf::Point up = pf::Driver::centre(*s.upgradeButton());
    for (pf::DisplayObject* o : w.engine().hitTest(up.x, up.y)) EXPECT_NE(o, s.upgradeButton());

    // Paused as a tab would pause it: nothing is sent while a finger is down, and the units are in the save.
    game::modifyCookieCount(w.rt(), 100);
    s.stopStuff();
    w.press(kOnSink);
    w.frames(10);
    EXPECT_EQ(s.units(), 0);
    w.release(kOnSink);
    s.startStuff();
    w.press(kOnSink);
    w.frames(10);
    w.release(kOnSink);
    EXPECT_EQ(s.units(), 10);

    w.tap(s.screen().backButton());
    w.advance(300);
    // The particle layer fades, and goes 5 s after the sink left; so do its timers.
    EXPECT_FALSE(w.driver().findByName("portalParticles").empty());
    w.advance(5000);
    EXPECT_TRUE(w.driver().findByName("portalParticles").empty());
    EXPECT_LE(w.engine().timers().count(), timersBefore);
}

}  // namespace
