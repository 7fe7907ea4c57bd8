// Snow driven by the gameplay loop's frame call, and the edge glow's overlay.
#include <gtest/gtest.h>

#include <vector>

#include "core/globals.h"
#include "core/outerglow.h"
#include "core/snow.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;

// One frame of the game: the engine's frame, then the loop's call with its frame unit.
void frame(TestGame& g, double dt = 1) {
    // The engine goes first so that the clock and the flakes' positions are up to date when the
    // snow step looks for flakes that have arrived.
    g.engine().advanceFrame();
    dd::snow::everyFrame(g.rt(), dt);
}

// New flakes go on top of the stage, so the last child is the newest. The stage must not be empty,
// and nothing else may have been added since.
pf::Image* newestFlake(TestGame& g) {
    pf::Group& stage = g.engine().stage();
    return static_cast<pf::Image*>(stage.child(stage.numChildren() - 1));
}

TEST(Snow, AFlakeEveryNineFramesAtOneFrameUnit) {
    TestGame g;
    g.rt().globals().snowSetting = 1;
    std::vector<int> spawned;
    int before = 0;
    for (int f = 1; f <= 40; ++f) {
        frame(g);
        // A rise in the live count marks the frame on which a flake was made.
        if (dd::snow::liveFlakes(g.rt()) > before) spawned.push_back(f);
        before = dd::snow::liveFlakes(g.rt());
    }
    // The counter starts at 1, gains the frame unit each frame and makes a flake on reaching 10,
    // then returns to 1: nine frames between flakes.
    EXPECT_EQ(spawned, (std::vector<int>{9, 18, 27, 36}));

    const dd::Globals& gl = g.rt().globals();
    pf::Group& stage = g.engine().stage();
    // Nothing else was put on this stage, so each child can be treated as a flake.
    for (int i = 0; i < stage.numChildren(); ++i) {
        auto* flake = static_cast<pf::Image*>(stage.child(i));
        EXPECT_EQ(flake->file(), "ParticleSnow.png");
        EXPECT_EQ(flake->width(), flake->height());
        EXPECT_GE(flake->width(), 5);
        EXPECT_LE(flake->width(), 14);
        EXPECT_GE(flake->alpha, 0.8);
        EXPECT_LE(flake->alpha, 1);
        // Flakes may start up to 50 beyond either side of the visible area.
        EXPECT_GE(flake->x, gl.minVisibleX - 50);
        EXPECT_LE(flake->x, gl.maxVisibleX + 50);
        EXPECT_GT(flake->y, gl.minVisibleY - 30);  // on its way down
    }
}

TEST(Snow, FlakeCrossesInAStraightLineAndGoesOnTheFirstStepAfterItArrives) {
    TestGame g;
    // size 5 + 9 = 14, alpha 0.80, x = -50, time 8000, end x = -50 + 370 = 320
    pf::ScriptedRandom draws({0.99, 0.0, 0.0, 0.0, 370.5 / 421});
    // Draws are used in the order size, alpha, x, time, end x. The last one aims at the middle of
    // step 370 of 421, so a rounding error cannot turn it into 369 or 371.
    g.setRandom(&draws);
    dd::Globals& gl = g.rt().globals();
    gl.snowSetting = 1;
    for (int f = 1; f <= 9; ++f) frame(g);
    ASSERT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    pf::Image* flake = newestFlake(g);
    EXPECT_EQ(flake->width(), 14);
    EXPECT_DOUBLE_EQ(flake->alpha, 0.8);
    EXPECT_EQ(flake->x, -50);
    EXPECT_EQ(flake->y, -30);
    // The flake pointer is no longer valid after removal, so the final check goes by id.
    const pf::ObjectId id = flake->id();

    gl.snowSetting = 0;  // no more flakes; the falling one finishes
    // 4000 ms later it is half way along its line.
    for (int f = 0; f < 240; ++f) frame(g);
    // The line runs from -50, -30 to 320, 530, which puts the middle at 135, 250.
    EXPECT_NEAR(flake->x, (-50 + 320) / 2.0, 1e-6);
    EXPECT_NEAR(flake->y, (-30 + 530) / 2.0, 1e-6);
    // 240 + 239 = 479 frames are about 7983 ms, one frame short of the 8000 ms the flake needs.
    for (int f = 0; f < 239; ++f) frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    frame(g);  // 8000 ms after it was made: it arrives, and the step removes it
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 0);
    EXPECT_EQ(g.engine().findById(id), nullptr);
}

TEST(Snow, TurningItOnAfterAPauseGivesAFlakeAtOnce) {
    TestGame g;
    // The counter goes on rising while the setting is off, so it is far beyond 10 when snow is
    // turned on and the first frame makes a flake.
    for (int f = 0; f < 100; ++f) frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 0);
    g.rt().globals().snowSetting = 1;
    frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    // That flake put the counter back to 1, however high it was: eight frames bring it to 9, and
    // the ninth makes the next one.
    for (int f = 0; f < 8; ++f) frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 2);
}

TEST(Snow, SlowFrameDropsTheExcess) {
    TestGame g;
    g.rt().globals().snowSetting = 1;
    frame(g, 7);  // counter 8
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 0);
    frame(g, 3);  // 11: one flake, back to 1
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    // The 1 left over above 10 is thrown away, and a big step makes one flake, not several.
    EXPECT_EQ(g.rt().get<dd::snow::State>().counter, 1);
    for (int f = 0; f < 8; ++f) frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
    frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 2);
}

TEST(Snow, StartAndStopDoNothing) {
    TestGame g;
    // The setting alone switches snow on; this call leaves it off, so 30 frames make no flake.
    dd::snow::startSnow(g.rt());
    for (int f = 0; f < 30; ++f) frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 0);
    g.rt().globals().snowSetting = 1;
    dd::snow::stopSnow(g.rt());
    // One frame is enough because the 30 frames with snow off have already filled the counter, and
    // the stop call does not hold it back.
    frame(g);
    EXPECT_EQ(dd::snow::liveFlakes(g.rt()), 1);
}

TEST(OuterGlow, HideBeforeAnyShowDoesNothing) {
    TestGame g;
    // Hiding must not create the overlay just to fade it out.
    dd::outerglow::hideOuterGlow(g.rt());
    EXPECT_EQ(g.engine().stage().numChildren(), 0);
    EXPECT_EQ(g.engine().tweens().count(), 0);
}

TEST(OuterGlow, OneOverlayFadedInAndOutOverASecond) {
    TestGame g;
    pf::Shape* field = g.engine().newRect(nullptr, 160, 240, 320, 480);
    pf::Group* glow = dd::outerglow::showOuterGlow(g.rt());
    EXPECT_EQ(glow->alpha, 0);
    g.advance(500);
    // The fade runs in a straight line to 0.28 over 1000 ms, so half the time gives 0.14.
    EXPECT_NEAR(glow->alpha, 0.14, 1e-6);
    g.advance(500);
    EXPECT_DOUBLE_EQ(glow->alpha, 0.28);

    // Made above what existed, below what comes later.
    pf::Shape* later = g.engine().newRect(nullptr, 0, 0, 10, 10);
    pf::Group& stage = g.engine().stage();
    EXPECT_LT(stage.indexOf(field), stage.indexOf(glow));
    EXPECT_LT(stage.indexOf(glow), stage.indexOf(later));

    dd::outerglow::hideOuterGlow(g.rt());
    g.advance(500);
    EXPECT_NEAR(glow->alpha, 0.14, 1e-6);
    EXPECT_EQ(dd::outerglow::showOuterGlow(g.rt()), glow);  // shown again mid-fade: the same overlay
    // Showing again replaces the fade out. Two fades on the same group would pull its alpha in
    // opposite directions.
    EXPECT_EQ(g.engine().tweens().countFor(glow), 1);
    g.advance(1000);
    EXPECT_DOUBLE_EQ(glow->alpha, 0.28);
    EXPECT_EQ(dd::outerglow::showOuterGlow(g.rt()), glow);
    EXPECT_EQ(g.engine().tweens().countFor(glow), 1);
    // The field, the one overlay and the later rectangle: repeated show calls added nothing.
    EXPECT_EQ(stage.numChildren(), 3);
}

TEST(OuterGlow, VeilAndFourStripsJustBeyondTheVisibleEdges) {
    TestGame g;
    pf::Group* glow = dd::outerglow::showOuterGlow(g.rt());
    ASSERT_EQ(glow->numChildren(), 5);
    const pf::Color grey{0.4f, 0.4f, 0.4f, 1};
    pf::DisplayObject* veil = glow->child(0);
    EXPECT_EQ(veil->kind(), pf::Kind::Rect);
    EXPECT_EQ(veil->fill, grey);
    EXPECT_DOUBLE_EQ(veil->alpha, 0.2);
    EXPECT_DOUBLE_EQ(veil->contentBounds().width(), 320);
    EXPECT_DOUBLE_EQ(veil->contentBounds().height(), 480);

    struct Expect {
        double rotation;
        double edge;  // the outer edge's coordinate
    };
    // Top, right, bottom and left. Each outer edge lies 5 beyond the 320 x 480 area, so right is
    // 320 + 5 and bottom is 480 + 5.
    const Expect strips[] = {{0, -5}, {90, 325}, {180, 485}, {-90, -5}};
    for (int i = 0; i < 4; ++i) {
        // Child 0 is the veil, so the strips start at 1.
        auto* s = static_cast<pf::Image*>(glow->child(i + 1));
        const pf::Bounds b = s->contentBounds();
        EXPECT_EQ(s->file(), "OuterGlow.png");
        EXPECT_EQ(s->rotation, strips[i].rotation);
        EXPECT_EQ(s->fill, grey);
        switch (i) {
            // Two edges adding up to 320 means that the strip is centred on x 160; the right one
            // is checked against 480 in the same way for y.
            case 0: EXPECT_NEAR(b.yMin, strips[i].edge, 1e-9); EXPECT_NEAR(b.xMin + b.xMax, 320, 1e-9); break;
            case 1: EXPECT_NEAR(b.xMax, strips[i].edge, 1e-9); EXPECT_NEAR(b.yMin + b.yMax, 480, 1e-9); break;
            case 2: EXPECT_NEAR(b.yMax, strips[i].edge, 1e-9); break;
            case 3: EXPECT_NEAR(b.xMin, strips[i].edge, 1e-9); break;
        }
    }
    // The point lies under the veil, which spans the whole visible area, so an empty result shows
    // that touches pass through.
    EXPECT_TRUE(g.engine().hitTest(160, 10).empty());  // it takes no touches
}

}  // namespace
