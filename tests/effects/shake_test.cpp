// The back-and-forth jolt, frame by frame on the virtual clock (frame k ends at k x 16.67 ms).
#include <gtest/gtest.h>

#include <cmath>

#include "core/globals.h"
#include "core/shake.h"
#include "core/shakenew.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;

// Shakes a plain rectangle or the whole stage and compares positions after each frame. A shake
// stores a resting place on its target, moves it away and back in 50 ms steps, and an end timer
// puts it at rest and frees the module for the next request. One shake at a time is held in the
// runtime, so a second request is dropped until the first ends or is cancelled. The last tests run
// it together with the separate jitter module, which keeps its own state but can share a target.
pf::Shape* makeRow(TestGame& g, double x, double y) { return g.engine().newRect(nullptr, x, y, 290, 62); }

TEST(Shake, RowJoltsRightAndBackEvery50msAndEndsExactlyAtRest) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    // Duration is in seconds and amount in screen units: four moves of 50 ms, 3 units each, so 1
    // unit a frame.
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    EXPECT_TRUE(dd::shake::isRunning(g.rt()));

    // Linear 50 ms moves: frames 1..3 go right, 4..6 back, 7..9 right, 10..12 back.
    const double expected[] = {101, 102, 103, 102, 101, 100, 101, 102, 103, 102, 101, 100};
    for (int frame = 1; frame <= 12; ++frame) {
        g.engine().advanceFrame();
        EXPECT_NEAR(row->x, expected[frame - 1], 1e-6) << "frame " << frame;
        EXPECT_EQ(row->y, 50) << "frame " << frame;
    }
    // Compared exactly, not nearly: leftover rounding from the moves would make a row drift over
    // many shakes.
    EXPECT_EQ(row->x, 100);  // exactly, at 200 ms
    EXPECT_FALSE(dd::shake::isRunning(g.rt()));
    // Frames after the end would reveal a move still queued that pushes the row away again.
    for (int frame = 13; frame <= 30; ++frame) {
        g.engine().advanceFrame();
        ASSERT_EQ(row->x, 100) << "frame " << frame;
    }
    EXPECT_EQ(g.engine().tweens().count(), 0);
    EXPECT_EQ(g.engine().timers().count(), 0);
}

TEST(Shake, SecondRequestDuringAShakeIsIgnored) {
    TestGame g;
    pf::Shape* first = makeRow(g, 100, 50);
    pf::Shape* second = makeRow(g, 100, 150);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = first});
    g.advance(100);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = second});
    // Six frames have passed in the 100 ms above, so counting goes on at 7 and the first shake
    // still ends on frame 12.
    for (int frame = 7; frame <= 30; ++frame) {
        g.engine().advanceFrame();
        ASSERT_EQ(second->x, 100) << "frame " << frame;
        ASSERT_EQ(second->y, 150) << "frame " << frame;
        if (frame >= 12) {
            ASSERT_EQ(first->x, 100) << "frame " << frame;
        }
    }
    // The dropped request must leave no stored resting place, since a later shake would take it as
    // the place to return to.
    EXPECT_FALSE(second->hasValue("originalX"));
}

TEST(Shake, StageSwingsRightAndUpInStep) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    // Without a group the target is the stage, which moves on both axes.
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 2});
    double maxX = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        g.engine().advanceFrame();
        // Right is positive x and up is negative y, so in step means that the two are always
        // opposite: at the peak 2 and -2.
        EXPECT_NEAR(stage.x, -stage.y, 1e-9) << "frame " << frame;
        EXPECT_GE(stage.x, -1e-9);
        EXPECT_LE(stage.x, 2 + 1e-9);
        maxX = std::max(maxX, stage.x);
    }
    EXPECT_DOUBLE_EQ(maxX, 2);
    EXPECT_EQ(stage.x, 0);
    EXPECT_EQ(stage.y, 0);
    EXPECT_EQ(stage.anchorX, 0);
    EXPECT_EQ(stage.anchorY, 0);
}

TEST(Shake, TestingModeOrZeroDurationDoesNothing) {
    struct Case {
        bool testingMode;
        double duration;
    };
    // Each case has one reason to do nothing: the flag with a good duration, then a zero duration
    // with the flag off.
    for (Case c : {Case{true, 0.2}, Case{false, 0}}) {
        TestGame g;
        g.rt().globals().testingModeShake = c.testingMode;
        pf::Shape* row = makeRow(g, 100, 50);
        dd::shake::create(g.rt(), {.duration = c.duration, .amount = 3, .group = row});
        EXPECT_FALSE(dd::shake::isRunning(g.rt()));
        g.advance(300);
        EXPECT_EQ(row->x, 100);
        // The request is turned down before anything is written to the target.
        EXPECT_FALSE(row->hasValue("originalX"));
        EXPECT_EQ(g.engine().tweens().count(), 0);
        EXPECT_EQ(g.engine().timers().count(), 0);
    }
}

TEST(Shake, EndsAtTheRestingPlaceTheTargetCarries) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    // The screen keeps its own resting place for the row: the shake ends there.
    row->setValue("originalX", 80);
    // The row stands at 100 but carries 80 for x and nothing for y, so it ends at 80 and at its
    // present y of 50.
    dd::shake::create(g.rt(), {.duration = 0.1, .amount = 3, .group = row});
    g.advance(150);
    EXPECT_EQ(row->x, 80);
    EXPECT_EQ(row->y, 50);

    // originalX is never renewed, originalY is taken anew at every shake.
    row->x = 120;
    row->y = 70;
    dd::shake::create(g.rt(), {.duration = 0.1, .amount = 3, .group = row});
    g.advance(150);
    EXPECT_EQ(row->x, 80);
    EXPECT_EQ(row->y, 70);
}

TEST(Shake, CancelPutsTheTargetBackAtOnceAndFreesTheModule) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    g.engine().advanceFrame();
    g.engine().advanceFrame();
    // Makes sure the row is away from rest (102 after two frames), or the check after the cancel
    // would prove nothing.
    ASSERT_NE(row->x, 100);
    dd::shake::cancel(g.rt());
    EXPECT_EQ(row->x, 100);
    EXPECT_FALSE(dd::shake::isRunning(g.rt()));
    // Runs past the 200 ms at which the cancelled shake would have ended, so a leftover move or
    // timer would show.
    g.advance(300);
    EXPECT_EQ(row->x, 100);
    EXPECT_EQ(g.engine().timers().count(), 0);

    // Cancel is a no-op in testing mode, even for a running shake.
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    g.engine().advanceFrame();
    g.rt().globals().testingModeShake = true;
    dd::shake::cancel(g.rt());
    EXPECT_TRUE(dd::shake::isRunning(g.rt()));
}

TEST(Shake, PauseHoldsPositionAndEndTimerResumeContinues) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    for (int i = 0; i < 4; ++i) g.engine().advanceFrame();  // 66.7 ms: on the way back
    dd::shake::pause(g.rt());
    const double held = row->x;
    // A paused shake counts as not running although it is unfinished.
    EXPECT_FALSE(dd::shake::isRunning(g.rt()));
    // Ten frames are 166.7 ms, more than the 133.3 ms left, so the shake would end during the
    // pause if its end timer were not held too.
    for (int i = 0; i < 10; ++i) {
        g.engine().advanceFrame();
        ASSERT_EQ(row->x, held);
    }
    dd::shake::resume(g.rt());
    EXPECT_TRUE(dd::shake::isRunning(g.rt()));
    // 133.3 ms of the end timer were left: 8 more frames.
    for (int i = 0; i < 7; ++i) g.engine().advanceFrame();
    EXPECT_TRUE(dd::shake::isRunning(g.rt()));
    EXPECT_NE(row->x, held);  // moving again
    g.engine().advanceFrame();
    EXPECT_FALSE(dd::shake::isRunning(g.rt()));
    EXPECT_EQ(row->x, 100);
}

TEST(Shake, RemovedTargetStillEndsOnTimeAndFreesTheModule) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    g.advance(60);
    row->removeSelf();
    // The end timer does not depend on the target: it fires at 200 ms and frees the module though
    // the row is gone.
    g.advance(200);
    EXPECT_FALSE(dd::shake::isRunning(g.rt()));
    pf::Shape* other = makeRow(g, 10, 10);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = other});
    EXPECT_TRUE(dd::shake::isRunning(g.rt()));
}

TEST(Shake, RecenterAnchorsTheStageTopLeftAtTheOrigin) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    stage.setAnchorKeepingPosition(0.5, 0.5);
    // Centring the anchor already put the stage at 160, 240; the extra 7 makes it truly out of
    // place on screen as well.
    stage.x += 7;
    dd::shake::recenter(g.rt());
    EXPECT_EQ(stage.anchorX, 0);
    EXPECT_EQ(stage.anchorY, 0);
    EXPECT_EQ(stage.x, 0);
    EXPECT_EQ(stage.y, 0);
}

// The two modules anchor the stage differently; a resting place one of them stored must still
// mean the same place on screen for the other.
TEST(Shake, StageReturnsToTheSameScreenPlaceWhicheverModuleShookItFirst) {
    TestGame g;
    pf::Group& stage = g.engine().stage();
    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1});
    g.advance(200);
    ASSERT_FALSE(dd::shakenew::isUnderWay(g.rt()));
    // The jitter leaves the stage anchored at its centre, so rest is stored as 160, 240. Read with
    // a top-left anchor, those numbers would put the stage half a screen away.
    EXPECT_EQ(stage.x, 160);
    EXPECT_EQ(stage.y, 240);

    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 2});
    g.advance(300);
    // The screen position of the stage's origin is compared because x and y mean different places
    // under different anchors.
    pf::Point origin = stage.worldTransform().apply(0, 0);
    EXPECT_NEAR(origin.x, 0, 1e-9);
    EXPECT_NEAR(origin.y, 0, 1e-9);

    dd::shakenew::create(g.rt(), {.duration = 0.1, .amount = 1});
    g.advance(200);
    origin = stage.worldTransform().apply(0, 0);
    EXPECT_NEAR(origin.x, 0, 1e-9);
    EXPECT_NEAR(origin.y, 0, 1e-9);
}

TEST(Shake, JoltAndJitterRunSideBySide) {
    TestGame g;
    pf::Shape* row = makeRow(g, 100, 50);
    pf::Shape* gift = makeRow(g, 200, 300);
    dd::shake::create(g.rt(), {.duration = 0.2, .amount = 3, .group = row});
    dd::shakenew::create(g.rt(), {.duration = 0.5, .amount = 1, .group = gift});
    g.engine().advanceFrame();
    g.engine().advanceFrame();
    EXPECT_NEAR(row->x, 102, 1e-6);
    // The jitter picks a random direction but a fixed distance, so only the distance from rest can
    // be checked.
    EXPECT_NEAR(std::hypot(gift->x - 200, gift->y - 300), 1, 1e-9);
}

}  // namespace
