// The engine's contract: timer cadence, transitions, touch dispatch, structural changes during
// dispatch and the error boundary.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/display.h"
#include "platform/driver.h"
#include "platform/engine.h"

using namespace pf;

namespace {

// Coordinates give the rectangle's centre. The listener logs "tag:phase" and returns `handles`,
// which decides whether the touch stops here or goes on to what lies below. The log is captured by
// reference, so it must stay alive while touches are sent; tag and handles are copied.
Shape* listeningRect(Engine& e, Group* parent, double x, double y, double w, double h,
                     std::vector<std::string>& log, const std::string& tag, bool handles) {
    Shape* r = e.newRect(parent, x, y, w, h);
    r->name = tag;
    r->addTouchListener([&log, tag, handles](const TouchEvent& ev) {
        log.push_back(tag + ":" + phaseName(ev.phase));
        return handles;
    });
    return r;
}

// ---- timers ------------------------------------------------------------------------------

TEST(Timers, RepeatingTimerShorterThanAFrameTicksOncePerFrame) {
    // A frame lasts 1/60 s, about 16.67 ms, so a 16 ms timer falls due slightly more often than
    // frames come. In 30 frames (500 ms) 31 periods of 16 ms fit, yet one tick per frame is
    // expected: missed periods are not made up.
    Engine e;
    int ticks = 0;
    // A last argument of 0 repeats without end; leaving it out fires the timer once.
    e.performWithDelay(16, [&] { ++ticks; }, 0);
    for (int i = 1; i <= 30; ++i) {
        e.advanceFrame();
        EXPECT_EQ(ticks, i);
    }
    // The extreme case: 1000 periods fit into the second, but its 60 frames allow only 60 ticks.
    int oneMs = 0;
    e.performWithDelay(1, [&] { ++oneMs; }, 0);
    e.advance(1000);
    EXPECT_EQ(oneMs, 60);
}

TEST(Timers, FireInOrderOfDueTimeAndKeepTheirCadence) {
    Engine e;
    std::vector<std::string> order;
    // Registered in the reverse of their due order. Frames fall at about 33.3 and 50 ms, so both
    // timers can come due in the same frame, where due time and not registration has to decide.
    e.performWithDelay(50, [&] { order.push_back("b"); });
    e.performWithDelay(40, [&] { order.push_back("a"); });
    int seconds = 0;
    e.performWithDelay(1000, [&] { ++seconds; }, 3);
    e.advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    e.advance(5000);
    EXPECT_EQ(seconds, 3);  // three iterations, then done
    // A 20 ms timer keeps 50 ticks a second although frames come 60 a second.
    int twenty = 0;
    // The next due time must count from the previous due time, not from the frame that fired it.
    // Counted from the frame, 20 ms would round up to two frames (33.3 ms) and give about 30
    // ticks. The tolerance of 1 covers a tick on the edge of the second.
    e.performWithDelay(20, [&] { ++twenty; }, 0);
    e.advance(1000);
    EXPECT_NEAR(twenty, 50, 1);
}

TEST(Timers, CancelledInsideACallbackOfTheSameFrameDoesNotFire) {
    Engine e;
    int bFired = 0;
    // Declared before the first timer because that callback captures it by reference; it receives
    // its value before any frame runs. Both timers are due at 10 ms, inside the first frame, and
    // the one created first runs first.
    TimerHandle b;
    e.performWithDelay(10, [&] { e.cancelTimer(b); });
    b = e.performWithDelay(10, [&] { ++bFired; });
    e.advanceFrame();
    EXPECT_EQ(bFired, 0);
    EXPECT_FALSE(e.timers().isActive(b));

    // A repeating timer that cancels itself stops at once.
    int self = 0;
    // The callback needs its own handle, so the variable exists first and is captured by
    // reference.
    TimerHandle h;
    h = e.performWithDelay(
        16, [&](const TimerEvent& ev) {
            ++self;
            // The count includes the running tick, so it is 3 on the third one. Without the
            // cancel, 500 ms would leave room for about 30 ticks.
            if (ev.count == 3) e.cancelTimer(h);
        },
        0);
    e.advance(500);
    EXPECT_EQ(self, 3);
}

TEST(Timers, PauseKeepsTheRemainingTime) {
    Engine e;
    int fired = 0;
    TimerHandle h = e.performWithDelay(1000, [&] { ++fired; });
    // 400 of 1000 ms pass, leaving 600. The 5000 ms spent paused must not count: after resuming,
    // 550 ms is still too early and 650 ms is enough.
    e.advance(400);
    e.pauseTimer(h);
    e.advance(5000);
    EXPECT_EQ(fired, 0);
    e.resumeTimer(h);
    e.advance(550);
    EXPECT_EQ(fired, 0);
    e.advance(100);
    EXPECT_EQ(fired, 1);
}

// ---- transitions -------------------------------------------------------------------------

TEST(Transitions, ValuesAtChosenFramesFollowTheirEasing) {
    struct Case {
        Easing easing;
        double atHalf;  // eased value at t = 0.5
    };
    // The OutBack row takes its expected value from ease() itself, so it only checks that the
    // transition applies the curve, not the curve's own number. The other rows have values worked
    // out by hand.
    const Case cases[] = {
        {Easing::Linear, 0.5},    {Easing::InQuad, 0.25}, {Easing::OutQuad, 0.75},
        {Easing::InOutQuad, 0.5}, {Easing::InCubic, 0.125}, {Easing::OutBack, ease(Easing::OutBack, 0.5)},
    };
    for (const auto& c : cases) {
        Engine e;
        Shape* r = e.newRect(nullptr, 0, 0, 10, 10);
        // The move is timed from its creation: 30 frames of 1/60 s make exactly 500 ms.
        e.transitionTo(r, TweenDef{.time = 500, .easing = c.easing, .to = {{Prop::X, 100}}});
        // 15 frames are 250 of 500 ms, so t = 0.5. With x going from 0 to 100, InQuad for instance
        // gives 100 * 0.25 = 25.
        for (int i = 0; i < 15; ++i) e.advanceFrame();
        EXPECT_NEAR(r->x, 100 * c.atHalf, 1e-6) << easingName(c.easing);
        for (int i = 0; i < 14; ++i) e.advanceFrame();
        // The 30th frame completes the move. The check after it has no tolerance, so the end value
        // must be hit exactly, whatever rounding the summed frame times carry.
        e.advanceFrame();
        EXPECT_EQ(r->x, 100) << easingName(c.easing);  // exact end value
    }
    EXPECT_EQ(ease(Easing::InQuad, 0.5), 0.25);
    // Walks the enumerators by number, so they must be contiguous from 0. An easing placed after
    // InOutBounce would not be covered until this bound is changed.
    for (int k = 0; k <= static_cast<int>(Easing::InOutBounce); ++k) {
        auto eas = static_cast<Easing>(k);
        EXPECT_EQ(ease(eas, 0), 0) << easingName(eas);
        EXPECT_EQ(ease(eas, 1), 1) << easingName(eas);
    }
}

TEST(Transitions, DelayOnCompleteAndTheLaterGoverns) {
    Engine e;
    Shape* r = e.newRect(nullptr, 0, 0, 10, 10);
    bool done = false;
    e.transitionTo(r, TweenDef{.time = 100, .delay = 200, .to = {{Prop::Alpha, 0}}, .onComplete = [&] { done = true; }});
    // Still inside the 200 ms delay, so alpha has not moved. The next 150 ms bring the total to
    // 340 ms, past delay plus duration (300 ms).
    e.advance(190);
    EXPECT_EQ(r->alpha, 1);
    e.advance(150);
    EXPECT_TRUE(done);
    EXPECT_EQ(r->alpha, 0);

    // Two moves of the same property run side by side over the same time. The one created later
    // must win, so x ends at -100 and not at 100.
    e.transitionTo(r, TweenDef{.time = 1000, .to = {{Prop::X, 100}}});
    e.transitionTo(r, TweenDef{.time = 1000, .to = {{Prop::X, -100}}});
    e.advance(1100);
    EXPECT_EQ(r->x, -100);
}

TEST(Transitions, CustomValuesPauseAndCancelByObject) {
    Engine e;
    Shape* r = e.newRect(nullptr, 0, 0, 10, 10);
    r->setValue("glow", 0);
    // A custom property is addressed by its name, given as the third field of the target.
    TweenHandle h = e.transitionTo(r, TweenDef{.time = 100, .to = {{Prop::Custom, 8, "glow"}}});
    e.advance(50);
    // The halfway value is kept and compared with itself after the pause, so the test does not
    // depend on the default easing.
    double mid = r->value("glow");
    EXPECT_GT(mid, 0);
    // Pausing and resuming take the engine's current time, so that the 500 ms in between do not
    // count as progress. About 50 ms of the move remain afterwards, and 100 ms are enough to
    // finish it.
    e.tweens().pause(e.now(), h);
    e.advance(500);
    EXPECT_EQ(r->value("glow"), mid);
    e.tweens().resume(e.now(), h);
    e.advance(100);
    EXPECT_EQ(r->value("glow"), 8);

    bool completed = false;
    e.transitionTo(r, TweenDef{.time = 100, .to = {{Prop::Y, 50}}, .onComplete = [&] { completed = true; }});
    // Cancelled by object, not by handle, and before a single frame has run: y keeps its start
    // value and onComplete is never called.
    e.cancelTransitions(r);
    e.advance(200);
    EXPECT_FALSE(completed);
    EXPECT_EQ(r->y, 0);
}

TEST(Transitions, RemovingAnObjectCancelsItsMovesWithoutCompletion) {
    Engine e;
    Shape* r = e.newRect(nullptr, 0, 0, 10, 10);
    bool completed = false;
    e.transitionTo(r, TweenDef{.time = 100, .to = {{Prop::X, 50}}, .onComplete = [&] { completed = true; }});
    // One frame lets the move get under way, so the removal hits a running transition and not just
    // a waiting one.
    e.advanceFrame();
    r->removeSelf();
    e.advance(200);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e.tweens().count(), 0);
}

// ---- touch -------------------------------------------------------------------------------

TEST(Touch, TopmostFirstAndHandledStopsPropagation) {
    Engine e;
    std::vector<std::string> log;
    listeningRect(e, nullptr, 100, 100, 50, 50, log, "bottom", true);
    // Created later, so it lies above "bottom". It returns false, which passes the touch down;
    // "bottom" returns true, which ends it before the runtime listener.
    Shape* top = listeningRect(e, nullptr, 100, 100, 50, 50, log, "top", false);
    int runtime = 0;
    e.addRuntimeTouchListener([&](const TouchEvent&) { ++runtime; return true; });

    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began"}));
    EXPECT_EQ(runtime, 0);

    log.clear();
    top->clearTouchListeners();
    top->addTouchListener([&](const TouchEvent&) { log.push_back("top2"); return true; });
    // No object has taken the focus, so this Moved is hit-tested at its own position. The new
    // listener returns true and "bottom" hears nothing.
    e.touch(Phase::Moved, 101, 101);
    EXPECT_EQ(log, (std::vector<std::string>{"top2"}));

    e.touch(Phase::Began, 300, 400);  // nothing there
    EXPECT_EQ(runtime, 1);
}

TEST(Touch, FocusKeepsTheTouchAndASwipeReachesEveryObjectUnderTheFinger) {
    Engine e;
    std::vector<std::string> log;
    // "a" spans x 30 to 70 and "b" 130 to 170, so the swipe from 50 to 150 begins in one and ends
    // in the other.
    Shape* a = listeningRect(e, nullptr, 50, 100, 40, 40, log, "a", false);
    listeningRect(e, nullptr, 150, 100, 40, 40, log, "b", false);
    Driver d(e);
    d.swipe(50, 100, 150, 100, 100);  // no focus: whatever is under the finger hears it
    EXPECT_NE(std::find(log.begin(), log.end(), "a:began"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "b:moved"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "b:ended"), log.end());

    log.clear();
    a->clearTouchListeners();
    a->addTouchListener([&](const TouchEvent& ev) {
        log.push_back(std::string("a:") + phaseName(ev.phase));
        // From here on the touch belongs to "a", even when the finger has left it and is over "b".
        if (ev.phase == Phase::Began) e.setFocus(a);
        return true;
    });
    d.swipe(50, 100, 150, 100, 100);
    EXPECT_EQ(log.front(), "a:began");
    EXPECT_EQ(log.back(), "a:ended");
    for (const auto& l : log) EXPECT_EQ(l.rfind("a:", 0), 0u) << l;  // b heard nothing
    // The test never clears the focus itself; the end of the touch must release it.
    EXPECT_EQ(e.focus(), nullptr);
}

TEST(Touch, HiddenObjectsAreSkippedUnlessHitTestable) {
    Engine e;
    std::vector<std::string> log;
    // Covers the whole 320 x 480 content area, so it would catch every touch if it were not
    // skipped.
    Shape* blocker = listeningRect(e, nullptr, 160, 240, 320, 480, log, "blocker", true);
    blocker->alpha = 0;
    listeningRect(e, nullptr, 100, 100, 20, 20, log, "under", true);
    // The blocker sits on top? No: it was created first, so "under" is above it; raise it.
    blocker->toFront();
    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));
    log.clear();
    // With alpha still 0, this flag alone makes the object hear touches again.
    blocker->isHitTestable = true;
    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"blocker:began"}));
    log.clear();
    // Flag and alpha are put back first, so that isVisible alone accounts for the skip.
    blocker->isHitTestable = false;
    blocker->alpha = 1;
    blocker->isVisible = false;
    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));
}

TEST(Touch, HitTestFollowsRotationScaleAndGroups) {
    Engine e;
    std::vector<std::string> log;
    Group* g = e.newGroup();
    g->x = 100;
    g->y = 100;
    g->xScale = g->yScale = 2;
    Shape* r = listeningRect(e, g, 0, 0, 20, 10, log, "r", true);
    r->rotation = 90;  // now 10 wide, 20 tall, then doubled by the group
    // In the group's coordinates the two points are (0, 9) and (9, 0). The rotated rectangle
    // reaches 5 to each side and 10 up and down, so only the first hits. Without the rotation it
    // would be the other way round.
    e.touch(Phase::Began, 100, 118);
    e.touch(Phase::Began, 118, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"r:began"}));
    // Half sizes 5 and 10, doubled by the group around (100, 100), give x 90 to 110 and y 80 to
    // 120.
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 90, 1e-9);
    EXPECT_NEAR(b.xMax, 110, 1e-9);
    EXPECT_NEAR(b.yMin, 80, 1e-9);
    EXPECT_NEAR(b.yMax, 120, 1e-9);
}

// ---- structural changes during dispatch --------------------------------------------------

TEST(Dispatch, RemoveSelfRemoveSiblingAndAddDuringATouch) {
    Engine e;
    std::vector<std::string> log;
    Shape* bottom = listeningRect(e, nullptr, 100, 100, 50, 50, log, "bottom", false);
    Shape* top = e.newRect(nullptr, 100, 100, 50, 50);
    Shape* added = nullptr;
    top->addTouchListener([&](const TouchEvent&) {
        log.push_back("top");
        // The listener goes on using its captures after removing its own object, so removal must
        // not destroy a listener that is still running.
        top->removeSelf();
        bottom->removeSelf();  // below us: it must not hear this touch any more
        added = e.newRect(nullptr, 100, 100, 10, 10);
        added->addTouchListener([&](const TouchEvent&) { log.push_back("added"); return true; });
        // Returning false lets the touch travel on. Otherwise the silence of "bottom" and "added"
        // would prove nothing.
        return false;
    });
    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));
    e.advanceFrame();
    e.touch(Phase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top", "added"}));
    EXPECT_EQ(e.stage().numChildren(), 1);
}

TEST(Dispatch, RemovingTheHolderOfATouchSendsItCancelled) {
    Engine e;
    std::vector<std::string> log;
    Shape* r = e.newRect(nullptr, 100, 100, 50, 50);
    r->addTouchListener([&](const TouchEvent& ev) {
        log.push_back(phaseName(ev.phase));
        if (ev.phase == Phase::Began) e.setFocus(r);
        return true;
    });
    e.touch(Phase::Began, 100, 100);
    // The object holds the focus, so its removal must close the touch with "cancelled". The Ended
    // that follows must not reach it any more.
    r->removeSelf();
    e.touch(Phase::Ended, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled"}));

    // Hiding the holder also lets go with "cancelled".
    log.clear();
    Shape* s = e.newRect(nullptr, 200, 200, 50, 50);
    s->addTouchListener([&](const TouchEvent& ev) {
        log.push_back(phaseName(ev.phase));
        if (ev.phase == Phase::Began) e.setFocus(s);
        return true;
    });
    e.touch(Phase::Began, 200, 200);
    s->isVisible = false;
    e.touch(Phase::Moved, 201, 201);
    e.touch(Phase::Ended, 201, 201);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled"}));
}

TEST(Dispatch, SwitchSceneFromAButton) {
    Engine e;
    int menuBuilt = 0;
    e.registerScene("game", [&](Group& view) {
        Shape* button = e.newRect(&view, 160, 240, 100, 40);
        button->name = "play";
        button->addTouchListener([&](const TouchEvent& ev) {
            // The switch is requested from inside the listener of a button that belongs to the
            // scene being left.
            if (ev.phase == Phase::Ended) e.gotoScene("menu");
            return true;
        });
    });
    e.registerScene("menu", [&](Group& view) {
        ++menuBuilt;
        e.newText(&view, "Menu")->name = "title";
    });
    // An assertion that stops the test, since the tap below needs the button this scene builds.
    ASSERT_TRUE(e.gotoScene("game"));
    Driver d(e);
    d.tap(160, 240);
    EXPECT_EQ(e.currentScene(), "menu");
    EXPECT_EQ(menuBuilt, 1);
    EXPECT_EQ(d.firstByName("play"), nullptr);
    EXPECT_NE(d.firstByName("title"), nullptr);
}

TEST(Dispatch, ListenersAddedOrRemovedWhileRunning) {
    Engine e;
    int a = 0, b = 0;
    ListenerId ida = 0;
    ida = e.addFrameListener([&](const FrameEvent&) {
        ++a;
        // Removes itself in its first call. If it stayed, it would add another counting listener
        // in each frame and b would grow faster.
        e.removeFrameListener(ida);
        e.addFrameListener([&](const FrameEvent&) { ++b; });
    });
    e.advanceFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // added listeners start next frame
    e.advanceFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// ---- error boundary ----------------------------------------------------------------------

TEST(ErrorBoundary, AnEscapedExceptionGoesToTheListenerAndTheGameRunsOn) {
    Engine e;
    std::vector<std::string> errors;
    e.setUnhandledErrorListener([&](const std::string& m) { errors.push_back(m); return true; });
    int after = 0;
    // Both timers are due in the same frame and the throwing one comes first, so the second shows
    // that the rest of the frame still runs.
    e.performWithDelay(10, [] { throw std::runtime_error("missing record"); });
    e.performWithDelay(10, [&] { ++after; });
    Shape* r = e.newRect(nullptr, 10, 10, 10, 10);
    r->addTouchListener([](const TouchEvent&) -> bool { throw std::out_of_range("bad index"); });
    int frames = 0;
    e.addFrameListener([&](const FrameEvent&) { ++frames; });
    e.advance(100);
    e.touch(Phase::Began, 10, 10);
    e.advance(100);
    EXPECT_EQ(after, 1);
    // 200 ms make about 12 frames. More than 10 is only possible if frames went on after both
    // exceptions.
    EXPECT_GT(frames, 10);
    // Stops the test on a wrong size, because the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("missing record"), std::string::npos);
    EXPECT_NE(errors[1].find("bad index"), std::string::npos);
    EXPECT_EQ(e.unhandledErrors(), 2);
}

// ---- stage and content area --------------------------------------------------------------

TEST(Stage, AnchorChangeKeepsTheScreenStillAndScalesAboutTheCentre) {
    Engine e;
    Shape* r = e.newRect(nullptr, 60, 40, 20, 20);
    Bounds before = r->contentBounds();
    // Moving the anchor alone would shift everything on screen. The stage position moves to (160,
    // 240), the middle of 320 x 480, to make up for it.
    e.stage().setAnchorKeepingPosition(0.5, 0.5);
    EXPECT_DOUBLE_EQ(e.stage().x, 160);
    EXPECT_DOUBLE_EQ(e.stage().y, 240);
    Bounds after = r->contentBounds();
    EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
    e.stage().xScale = e.stage().yScale = 2;
    // Placed exactly at the anchor, so doubling the stage leaves its centre in place and only
    // widens it from 10 to 20.
    Shape* centre = e.newRect(nullptr, 160, 240, 10, 10);
    Bounds c = centre->contentBounds();
    EXPECT_NEAR((c.xMin + c.xMax) / 2, 160, 1e-9);
    EXPECT_NEAR(c.width(), 20, 1e-9);
}

TEST(Stage, VisibleAreaAndImageSuffixFollowTheWindow) {
    Engine e(ContentConfig{.windowWidth = 320, .windowHeight = 480});
    EXPECT_EQ(e.contentScale(), 1);
    EXPECT_STREQ(e.imageSuffix(), "");
    // The smaller ratio sets the scale: 800 / 320 = 2.5, 960 / 480 = 2, so 2. The window is then
    // 400 units wide, 80 more than the content, 40 on each side: -40 to 360. The height fits
    // exactly, so y starts at 0.
    e.setWindowSize(800, 960);  // wider than 2:3: bars at the sides
    EXPECT_EQ(e.contentScale(), 2);
    EXPECT_STREQ(e.imageSuffix(), "@2x");
    EXPECT_DOUBLE_EQ(e.minVisibleX(), -40);
    EXPECT_DOUBLE_EQ(e.maxVisibleX(), 360);
    EXPECT_DOUBLE_EQ(e.minVisibleY(), 0);
    // Both ratios are 4, which selects the larger suffix.
    e.setWindowSize(1280, 1920);
    EXPECT_STREQ(e.imageSuffix(), "@4x");
}

TEST(Groups, AnchorChildrenUsesTheChildrenBounds) {
    Engine e;
    Group* g = e.newGroup();
    (void)e.newRect(g, 50, 50, 100, 100);  // children span 0..100
    g->anchorChildren = true;
    // The anchor is a fraction of the children's bounds, so their middle (50, 50) lands on the
    // group's position. That gives xMin = 160 - 50 = 110 and yMax = 240 + 50 = 290.
    g->anchorX = g->anchorY = 0.5;
    g->x = 160;
    g->y = 240;
    Bounds b = g->contentBounds();
    EXPECT_NEAR(b.xMin, 110, 1e-9);
    EXPECT_NEAR(b.yMax, 290, 1e-9);
}

}  // namespace
