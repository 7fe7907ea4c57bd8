// Scroll view hand-off, momentum and clipping; the image button's phases.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/widgets/image_button.h"
#include "platform/widgets/scroll_view.h"

namespace {

using pf::Phase;

// What one button has reported. Presses and releases come from their own callbacks. In the list
// fixture a cancel is counted out of onEvent, while the single-button test only keeps the list of
// phases there.
struct ButtonLog {
    int presses = 0, releases = 0, cancels = 0;
    std::vector<Phase> phases;
};

// A 300-point-tall list of twenty 50-point rows, each a button, in a view at (10, 40).
class ListFixture : public ::testing::Test {
protected:
    pf::Engine engine;
    pf::ScrollView* view = nullptr;
    std::vector<pf::ImageButton*> rows;
    // Sized once and never grown: the callbacks made in build() hold pointers to these elements,
    // and a reallocation would leave them dangling. Resetting an entry by assignment keeps its
    // address.
    std::vector<ButtonLog> logs = std::vector<ButtonLog>(20);

    // Must run before a test uses view or rows. Twenty rows of 50 give 1000 points of content in a
    // 300-point window, so the scroll position rests between 0 and -700. Content y shows on screen
    // at 40 + y + scroll: row 5 starts at 250, so at 290 on screen while unscrolled.
    void build(bool vertical = true, bool horizontal = false, bool bounces = true) {
        pf::ScrollViewDef def;
        def.left = 10;
        def.top = 40;
        def.width = 300;
        def.height = 300;
        def.vertical = vertical;
        def.horizontal = horizontal;
        def.bounces = bounces;
        view = pf::ScrollView::create(engine, nullptr, def);
        for (int i = 0; i < 20; ++i) {
            pf::ImageButtonDef b;
            // With sideways scrolling alone the rows become columns, 50 wide and 300 tall. Number
            // 3 is centred at 25 + 150 = 175 and, with the view's left edge at 10, covers screen x
            // 160 to 210.
            b.x = horizontal && !vertical ? 25 + 50.0 * i : 150;
            b.y = horizontal && !vertical ? 150 : 25 + 50.0 * i;
            b.width = horizontal && !vertical ? 50 : 300;
            b.height = horizontal && !vertical ? 300 : 50;
            b.defaultFile = "Row.png";
            b.overFile = "RowPressed.png";
            b.id = "row" + std::to_string(i);
            // Captured by value below, because the variable itself ends with this pass of the loop
            // while the element it points to stays.
            ButtonLog* log = &logs[static_cast<size_t>(i)];
            b.onPress = [log](const pf::ButtonEvent&) { ++log->presses; };
            b.onRelease = [log](const pf::ButtonEvent&) { ++log->releases; };
            b.onEvent = [log](const pf::ButtonEvent& e) {
                log->phases.push_back(e.phase);
                if (e.phase == Phase::Cancelled) ++log->cancels;
            };
            rows.push_back(pf::ImageButton::create(engine, &view->content(), b));
        }
    }

    // A finger going down, moving in steps (one frame apart) and lifting.
    void drag(double x0, double y0, double x1, double y1, int steps = 6) {
        // Each step is worked out from the start point and not added to the last one, so the final
        // move lands on (x1, y1): 300 to 100 in four steps gives 250, 200, 150, 100.
        engine.touch(Phase::Began, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            engine.advanceFrame();
            engine.touch(Phase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        // No frame passes between the last move and the lift, so the finger is still in motion
        // when it leaves, as a fling needs.
        engine.touch(Phase::Ended, x1, y1);
    }
};

TEST_F(ListFixture, SmallMovesPressTheButtonLargerOnesScroll) {
    build();
    struct Case {
        double dy;
        bool pressed;
    };
    // Row 2 sits at content y 100..150, on screen 140..190.
    int releases = 0;
    // The cases sit on both sides of the ten-point slack: 10 still presses, 10.5 scrolls. With
    // 10.5 the finger ends at 170.5, still on row 2, so the missing release comes from the scroll
    // and not from leaving the row.
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{-10, true}, Case{10.5, false}, Case{-30, false}}) {
        // An earlier case may have moved the content, and row 2 has to be back at 140..190 for the
        // touch at 160 to hit it.
        view->setScrollPosition(0, 0);
        logs[2] = ButtonLog{};
        drag(150, 160, 150, 160 + c.dy, 3);
        EXPECT_EQ(logs[2].presses, 1) << c.dy;
        EXPECT_EQ(logs[2].releases, c.pressed ? 1 : 0) << c.dy;
        EXPECT_EQ(logs[2].cancels, c.pressed ? 0 : 1) << c.dy;
        EXPECT_FALSE(rows[2]->pressed());
        EXPECT_TRUE(rows[2]->defaultImage()->isVisible);
        // Only row 2's log is reset per case, so a stray release of another row would be added
        // again in every later case. The expected 3 is one for each of the three pressed cases.
        for (const auto& l : logs) releases += l.releases;
        if (c.pressed) {
            EXPECT_EQ(view->scrollPosition().y, 0) << c.dy;
        }
    }
    // Only the row under the finger ever released.
    EXPECT_EQ(releases, 3);
}

TEST_F(ListFixture, DragMovesTheContentWithTheFingerAndCancelsTheButton) {
    build();
    // Screen y 300 is content y 260, inside row 5 (250..300).
    engine.touch(Phase::Began, 150, 300);
    EXPECT_TRUE(rows[5]->pressed());
    EXPECT_TRUE(rows[5]->overImage()->isVisible);
    engine.touch(Phase::Moved, 150, 295);
    EXPECT_TRUE(rows[5]->pressed());
    engine.touch(Phase::Moved, 150, 260);
    EXPECT_FALSE(rows[5]->pressed());
    EXPECT_EQ(logs[5].phases.back(), Phase::Cancelled);
    // The slack is not taken off once scrolling starts: the position is the whole way from the
    // touch-down, 260 - 300 = -40, and later 200 - 300 = -100.
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -40);
    EXPECT_TRUE(view->isDragging());
    engine.touch(Phase::Moved, 150, 200);
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -100);
    engine.touch(Phase::Ended, 150, 200);
    // The content followed the finger, so it is still over row 5 (200 - 40 + 100 = 260). The
    // release is missing because the button was cancelled.
    EXPECT_EQ(logs[5].releases, 0);
    // The row under the finger now is not pressed by lifting it.
    for (const auto& l : logs) EXPECT_EQ(l.releases, 0);
}

TEST_F(ListFixture, FlingKeepsMovingThenStopsInsideTheEnds) {
    build();
    drag(150, 300, 150, 100, 4);  // 200 points in four frames
    double released = view->scrollPosition().y;
    EXPECT_TRUE(view->isMoving());
    engine.advance(200);
    double later = view->scrollPosition().y;
    // Content moving up means a falling position, so a lower value shows that it went on in the
    // direction of the fling.
    EXPECT_LT(later, released);
    engine.advance(5000);
    EXPECT_FALSE(view->isMoving());
    EXPECT_GE(view->scrollPosition().y, 300.0 - 1000.0);
    EXPECT_LE(view->scrollPosition().y, 0);
}

TEST_F(ListFixture, PullingPastAnEndBouncesBack) {
    build();
    engine.touch(Phase::Began, 150, 100);
    engine.touch(Phase::Moved, 150, 200);
    // The pull is 100 points and the position is already at its upper end, so the view follows at
    // half the distance.
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, 50);  // half of the pull
    engine.touch(Phase::Ended, 150, 200);
    engine.advance(400);
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, 0);

    view->scrollToBottom();
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -700);
    engine.touch(Phase::Began, 150, 300);
    engine.touch(Phase::Moved, 150, 100);
    // The same halving at the other end: a pull of -200 from -700 adds -100.
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -800);
    engine.touch(Phase::Ended, 150, 100);
    engine.advance(400);
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -700);
}

TEST_F(ListFixture, WithoutBounceTheContentStopsAtTheEnds) {
    build(true, false, false);
    engine.touch(Phase::Began, 150, 100);
    engine.touch(Phase::Moved, 150, 250);
    // The same pull with bouncing on would show 75; without it the position does not leave 0 even
    // while the finger is down.
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, 0);
    engine.touch(Phase::Ended, 150, 250);
}

TEST_F(ListFixture, ScrollPositionIsClampedAndCanMoveOverTime) {
    build();
    view->setScrollPosition(0, -250);
    EXPECT_EQ(view->scrollPosition().y, -250);
    // A position set by code is clamped to -700..0 although this view bounces; going past the ends
    // is left to the finger.
    view->setScrollPosition(0, -5000);
    EXPECT_EQ(view->scrollPosition().y, -700);
    view->setScrollPosition(0, 80);
    EXPECT_EQ(view->scrollPosition().y, 0);
    view->setScrollPosition(0, -400, 500);
    // With a duration the call itself moves nothing; the position changes as frames run.
    EXPECT_EQ(view->scrollPosition().y, 0);
    engine.advance(600);
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, -400);
    EXPECT_DOUBLE_EQ(view->scrollHeight(), 1000);
}

TEST_F(ListFixture, HorizontalViewScrollsSidewaysAndLeavesVerticalMovesToTheButton) {
    build(false, true);
    // Screen x 100 is content x 90, in column 1. The 40 points are well over the slack but lie
    // across the scrolling direction, so the button keeps the touch and releases inside its own
    // height.
    drag(100, 150, 100, 190, 2);  // along the rows' height: no scrolling
    EXPECT_EQ(view->scrollPosition().x, 0);
    EXPECT_EQ(logs[1].releases, 1);
    EXPECT_EQ(logs[1].cancels, 0);
    // Content x 190 is in column 3, which loses the touch once the sideways move turns into a
    // scroll.
    drag(200, 150, 120, 150, 4);
    EXPECT_DOUBLE_EQ(view->scrollPosition().x, -80);
    EXPECT_EQ(view->scrollPosition().y, 0);
    EXPECT_EQ(logs[3].cancels, 1);
}

TEST_F(ListFixture, RowsClippedAwayCannotBeTouched) {
    build();
    // Row 6 lies at screen y 340..390, just below the view's bottom edge.
    engine.touch(Phase::Began, 150, 365);
    engine.touch(Phase::Ended, 150, 365);
    EXPECT_EQ(logs[6].presses, 0);
    // Scrolled into sight, it presses.
    view->setScrollPosition(0, -100);
    // The scroll of -100 brings row 6 to 240..290, so 265 is its centre.
    engine.touch(Phase::Began, 150, 265);
    engine.touch(Phase::Ended, 150, 265);
    EXPECT_EQ(logs[6].releases, 1);
}

TEST_F(ListFixture, AHiddenViewTakesNoTouches) {
    build();
    bool behind = false;
    pf::Shape* under = engine.newRect(nullptr, 160, 240, 320, 480);
    // Sent behind the view, the rectangle hears a touch at this point only when the view lets it
    // through.
    under->toBack();
    under->addTouchListener([&](const pf::TouchEvent&) { return behind = true; });
    view->isVisible = false;
    engine.touch(Phase::Began, 150, 160);
    engine.touch(Phase::Ended, 150, 160);
    EXPECT_TRUE(behind);
    EXPECT_EQ(logs[2].presses, 0);
    view->isVisible = true;
    // Cleared for the second half, or the touch heard while the view was hidden would still count.
    behind = false;
    engine.touch(Phase::Began, 150, 160);
    engine.touch(Phase::Ended, 150, 160);
    EXPECT_FALSE(behind);
    EXPECT_EQ(logs[2].releases, 1);
}

TEST_F(ListFixture, AButtonRemovedDuringTheTouchIsForgotten) {
    build();
    engine.touch(Phase::Began, 150, 65);
    // The button goes while it holds the touch. The moves that follow cover 2 and then 55 points,
    // so the view passes the point where it would cancel the button under the finger and must not
    // reach for the removed one.
    rows[0]->removeSelf();
    engine.touch(Phase::Moved, 150, 67);
    engine.touch(Phase::Moved, 150, 120);
    engine.touch(Phase::Ended, 150, 120);
    engine.advance(400);
    EXPECT_EQ(logs[0].releases, 0);
    EXPECT_EQ(logs[0].presses, 1);
    EXPECT_DOUBLE_EQ(view->scrollPosition().y, 0);  // pulled past the top, then back
}

TEST(ImageButton, PhasesAndPictures) {
    pf::Engine engine;
    ButtonLog log;
    pf::ImageButtonDef def;
    def.x = 100;
    def.y = 100;
    def.width = 80;
    def.height = 40;
    def.defaultFile = "GenericButton.png";
    def.overFile = "GenericButtonPressed.png";
    def.label = "BUY";
    def.onPress = [&](const pf::ButtonEvent&) { ++log.presses; };
    def.onRelease = [&](const pf::ButtonEvent& e) {
        ++log.releases;
        // Checked inside the callback, so it holds for every release this test causes.
        EXPECT_TRUE(e.inside);
    };
    def.onEvent = [&](const pf::ButtonEvent& e) { log.phases.push_back(e.phase); };
    auto* b = pf::ImageButton::create(engine, nullptr, def);
    ASSERT_NE(b->label(), nullptr);
    EXPECT_EQ(b->label()->text(), "BUY");

    engine.touch(Phase::Began, 110, 105);
    EXPECT_TRUE(b->overImage()->isVisible);
    EXPECT_FALSE(b->defaultImage()->isVisible);
    // The button covers x 60..140 and y 80..120. Leaving it does not end the touch: the button
    // still gets the moves, and coming back shows the pressed picture again.
    engine.touch(Phase::Moved, 200, 200);  // off the button: default picture again
    EXPECT_FALSE(b->overImage()->isVisible);
    engine.touch(Phase::Moved, 100, 100);
    EXPECT_TRUE(b->overImage()->isVisible);
    engine.touch(Phase::Ended, 100, 100);
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.phases, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Moved, Phase::Ended}));

    // Released elsewhere: no release.
    engine.touch(Phase::Began, 100, 100);
    engine.touch(Phase::Moved, 10, 10);
    engine.touch(Phase::Ended, 10, 10);
    EXPECT_EQ(log.releases, 1);

    // Disabled: nothing.
    b->setEnabled(false);
    engine.touch(Phase::Began, 100, 100);
    engine.touch(Phase::Ended, 100, 100);
    // The second press is the one that was released elsewhere; the touch on the disabled button
    // adds none.
    EXPECT_EQ(log.presses, 2);

    // Removed while held: cancelled, no release.
    b->setEnabled(true);
    engine.touch(Phase::Began, 100, 100);
    b->removeSelf();
    engine.touch(Phase::Ended, 100, 100);
    EXPECT_EQ(log.releases, 1);
    // Removal reports the cancel, and the lift after it adds no further phase.
    EXPECT_EQ(log.phases.back(), Phase::Cancelled);
}

TEST(ImageButton, PressThatRemovesItsOwnScreenIsSafe) {
    pf::Engine engine;
    pf::Group* screen = engine.newGroup(nullptr);
    pf::ImageButtonDef def;
    def.x = 50;
    def.y = 50;
    def.width = 40;
    def.height = 40;
    def.defaultFile = "GameButtons_back.png";
    int presses = 0;
    def.onPress = [&](const pf::ButtonEvent&) {
        ++presses;
        // The handler removes the group that holds its own button while the touch is still being
        // delivered. The lift and one more frame then run without the button, and the error count
        // shows whether anything failed on the way.
        screen->removeSelf();
    };
    (void)pf::ImageButton::create(engine, screen, def);
    engine.touch(Phase::Began, 50, 50);
    engine.touch(Phase::Ended, 50, 50);
    engine.advanceFrame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(engine.unhandledErrors(), 0);
}

}  // namespace
