// The random jitter: one step-timer tick per frame, N = duration x 60 steps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/shakenew.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;

double distanceFromRest(const pf::DisplayObject& o) {
    return std::hypot(o.x - o.value("originalX"), o.y - o.value("originalY"));
}

TEST(ShakeNew, StageTenthOfASecondIsPlacedFourTimesAndRestsOnTheFifthTick) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1});
    // Anchored at its centre without moving on screen: the resting place is the centre.
    EXPECT_EQ(stage.anchorX, 0.5);
    EXPECT_EQ(stage.value("originalX"), 160);
    EXPECT_EQ(stage.value("originalY"), 240);
    for (int tick = 1; tick <= 4; ++tick) {
        g.engine().advanceFrame();
        EXPECT_NEAR(distanceFromRest(stage), 1, 1e-9) << "tick " << tick;
        EXPECT_TRUE(dd::shakenew::isUnderWay(g.rt()));
    }
    g.engine().advanceFrame();
    EXPECT_EQ(stage.x, 160);
    EXPECT_EQ(stage.y, 240);
    EXPECT_FALSE(dd::shakenew::isUnderWay(g.rt()));
    EXPECT_EQ(g.engine().timers().count(), 0);  // the end timer went with the last tick
}

TEST(ShakeNew, SlowDownEndsOnTheFirstTickBelowThreeTenths) {
    struct Case {
        double amount;
        int lastTick;
    };
    for (Case c : {Case{7, 78}, Case{1, 30}, Case{3, 57}}) {
        TestGame g;
        pf::Group& stage = g.engine().stage();
        dd::shakenew::create(g.rt(), {.duration = 999, .amount = c.amount, .autoSlowDown = true, .slowSpeed = 0.96});
        for (int tick = 1; tick < c.lastTick; ++tick) {
            g.engine().advanceFrame();
            // Placed with the radius of k - 1 decays, then decayed once more.
            ASSERT_NEAR(distanceFromRest(stage), c.amount * std::pow(0.96, tick - 1), 1e-9)
                << "amount " << c.amount << " tick " << tick;
        }
        ASSERT_TRUE(dd::shakenew::isUnderWay(g.rt()));
        g.engine().advanceFrame();
        EXPECT_FALSE(dd::shakenew::isUnderWay(g.rt())) << "amount " << c.amount;
        EXPECT_EQ(stage.x, 160);
        EXPECT_EQ(stage.y, 240);
        EXPECT_EQ(g.engine().timers().count(), 0);  // the 999 s end timer is stopped
    }
}

TEST(ShakeNew, RequestWhileUnderWayIsDroppedAndCancelLetsTheNextStart) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    dd::shakenew::create(g.rt(), {.duration = 0.5, .amount = 1});
    g.engine().advanceFrame();
    dd::shakenew::create(g.rt(), {.duration = 2, .amount = 5});
    g.engine().advanceFrame();
    EXPECT_NEAR(distanceFromRest(stage), 1, 1e-9);  // still the first one

    dd::shakenew::cancel(g.rt());
    EXPECT_EQ(stage.x, 160);
    EXPECT_EQ(stage.y, 240);
    dd::shakenew::create(g.rt(), {.duration = 2, .amount = 1});
    EXPECT_EQ(g.engine().timers().count(), 2);  // the new step and end timers only
    // Were the cancelled shake's 500 ms end timer still there it would put the stage at rest.
    while (g.engine().now() < 500 - 1e-6) g.engine().advanceFrame();
    EXPECT_NEAR(distanceFromRest(stage), 1, 1e-9);
}

TEST(ShakeNew, PauseAndResumeDoNothing) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    dd::shakenew::create(g.rt(), {.duration = 0.5, .amount = 1});
    g.engine().advanceFrame();
    dd::shakenew::pause(g.rt());
    const double x = stage.x;
    g.engine().advanceFrame();
    EXPECT_NE(stage.x, x);
    EXPECT_NEAR(distanceFromRest(stage), 1, 1e-9);
    dd::shakenew::resume(g.rt());
    EXPECT_TRUE(dd::shakenew::isUnderWay(g.rt()));
}

TEST(ShakeNew, SlowFramesLetTheEndTimerRestTheTargetWhileTicksRunOn) {
    TestGame g;
    pf::Shape* clock = g.engine().newRect(nullptr, 50, 60, 10, 10);
    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1, .group = clock});
    g.engine().advanceFrame(50);   // tick 1 places
    g.engine().advanceFrame(50);   // tick 2 places, then the 100 ms end timer rests it
    EXPECT_EQ(clock->x, 50);
    EXPECT_EQ(clock->y, 60);
    pf::Shape* other = g.engine().newRect(nullptr, 0, 0, 10, 10);
    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1, .group = other});
    EXPECT_FALSE(other->hasValue("originalX"));  // kept out by the counter

    g.engine().advanceFrame(50);  // tick 3 places again
    EXPECT_NEAR(distanceFromRest(*clock), 1, 1e-9);
    g.engine().advanceFrame(50);  // tick 4
    g.engine().advanceFrame(50);  // tick 5: counter 6 = N, the end
    EXPECT_EQ(clock->x, 50);
    EXPECT_FALSE(dd::shakenew::isUnderWay(g.rt()));
    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1, .group = other});
    EXPECT_TRUE(dd::shakenew::isUnderWay(g.rt()));
}

TEST(ShakeNew, GroupIsShakenAroundTheRestingPlaceItCarries) {
    TestGame g;
    pf::Shape* gift = g.engine().newRect(nullptr, 100, 100, 40, 40);
    gift->setValue("originalX", 90);
    gift->setValue("originalY", 95);
    dd::shakenew::create(g.rt(), {.duration = 0.5, .amount = 1, .group = gift});
    g.engine().advanceFrame();
    EXPECT_NEAR(std::hypot(gift->x - 90, gift->y - 95), 1, 1e-9);
    EXPECT_EQ(g.engine().stage().anchorX, 0);  // the stage is not touched
    g.advance(600);
    EXPECT_EQ(gift->x, 90);
    EXPECT_EQ(gift->y, 95);
}

TEST(ShakeNew, AngleStepsAreRadiansFromWholeNumbers) {
    TestGame g;
    pf::ScriptedRandom draws({0.0, 0.0});  // start angle 1, then steps of 181
    g.setRandom(&draws);
    pf::Group& stage = g.engine().stage();
    dd::shakenew::create(g.rt(), {.duration = 1, .amount = 2});
    g.engine().advanceFrame();
    EXPECT_NEAR(stage.x, 160 + 2 * std::sin(1.0), 1e-9);
    EXPECT_NEAR(stage.y, 240 + 2 * std::cos(1.0), 1e-9);
    g.engine().advanceFrame();
    EXPECT_NEAR(stage.x, 160 + 2 * std::sin(182.0), 1e-9);
    EXPECT_NEAR(stage.y, 240 + 2 * std::cos(182.0), 1e-9);
}

}  // namespace
