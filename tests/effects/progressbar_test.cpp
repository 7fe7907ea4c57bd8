// The progress bar: grow-in over 30 timer ticks (one a frame), the flash on change, over-full
// bars and cancelling the grow-in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/progressbar.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace pb = dd::progressbar;

// Builds progress bars and follows the coloured layer's scale, width and alpha as frames pass.
// Creation starts a repeating timer that raises the horizontal scale from 0.01 to 1, while setting
// the progress changes the unscaled width and starts a short flash. The two multiply, so tests
// that want the plain width first advance 600 ms, past the 500 ms the grow-in takes. The helper
// supplies the three colour components, without which a bar cannot be created, and leaves the
// other options as given.
pb::ProgressBarDef green(pb::ProgressBarDef def = {}) {
    def.colorR = 80;
    def.colorG = 200;
    def.colorB = 60;
    return def;
}

TEST(ProgressBar, GrowsInFromTheLeftOverThirtyTicks) {
    for (bool animate : {true, false}) {  // false counts as true
        TestGame g;
        pb::ProgressBarDef def = green({.barCurrentProgress = 60});
        def.animate = animate;
        pb::ProgressBar& bar = pb::create(g.rt(), def);
        // The starting scale is a hundredth, not zero, and it stays in the sum on each later tick.
        EXPECT_DOUBLE_EQ(bar.colouredBar()->xScale, 0.01);
        for (int tick = 1; tick < 30; ++tick) {
            g.engine().advanceFrame();
            // Each tick adds a thirtieth: tick 15 gives 0.51 and tick 29 about 0.977.
            ASSERT_NEAR(bar.colouredBar()->xScale, 0.01 + tick / 30.0, 1e-9) << "tick " << tick;
            // Growing from its left end, which stays on the back bar's left end.
            ASSERT_NEAR(bar.colouredBar()->contentBounds().xMin, bar.backBar()->contentBounds().xMin, 1e-9);
        }
        EXPECT_TRUE(bar.growing());
        g.engine().advanceFrame();
        // Adding once more would give 1.01, so the last tick must land on exactly 1, and the timer
        // is gone with it.
        EXPECT_EQ(bar.colouredBar()->xScale, 1);
        EXPECT_FALSE(bar.growing());
        EXPECT_EQ(g.engine().timers().count(), 0);
        // Progress is a percentage of the bar's width; at the default width of 100, progress 60 is
        // 60 wide.
        EXPECT_DOUBLE_EQ(bar.colouredBar()->contentBounds().width(), 60);
    }
}

TEST(ProgressBar, CancelAnimationKeepsTheScaleReached) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green({.barCurrentProgress = 100}));
    // 100 ms are six frames and so six ticks: 0.01 + 6/30 = 0.21.
    g.advance(100);
    bar.cancelAnimation();
    const double scale = bar.colouredBar()->xScale;
    EXPECT_NEAR(scale, 0.21, 1e-9);  // about a fifth of its length
    // Far longer than the rest of the grow-in, so a timer that survived the cancel would show as a
    // changed scale.
    g.advance(1000);
    EXPECT_EQ(bar.colouredBar()->xScale, scale);
}

TEST(ProgressBar, EmptyBarShowsNothingUntilSetAboveZero) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green());
    g.advance(600);
    // The grow-in is over by now, so it is the alpha and not a small scale that hides an empty
    // bar.
    EXPECT_EQ(bar.colouredBar()->alpha, 0);
    EXPECT_EQ(bar.getProgress(), 0);
    bar.setProgress(30);
    EXPECT_EQ(bar.colouredBar()->alpha, 1);
    EXPECT_EQ(bar.getProgress(), 30);
    bar.setProgress(0);
    EXPECT_EQ(bar.colouredBar()->alpha, 0);
}

TEST(ProgressBar, SetProgressSizesFromTheLeftEndAndFlashes) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green({.barW = 80}));
    g.advance(600);
    bar.setProgress(50);
    const pf::Bounds back = bar.backBar()->contentBounds();
    const pf::Bounds fill = bar.colouredBar()->contentBounds();
    // 50 percent of a width of 80 is 40.
    EXPECT_DOUBLE_EQ(fill.width(), 40);
    EXPECT_DOUBLE_EQ(fill.xMin, back.xMin);

    pf::Shape* flash = bar.flashLayer();
    EXPECT_EQ(flash->blend, pf::Blend::Add);
    // The flash covers only the filled part, not the whole back bar.
    EXPECT_EQ(flash->width(), 40);
    EXPECT_DOUBLE_EQ(flash->alpha, 0.15);
    g.advance(100);
    // The flash fades in a straight line from 0.15 to 0 over 200 ms.
    EXPECT_NEAR(flash->alpha, 0.075, 1e-6);
    g.advance(100);
    EXPECT_EQ(flash->alpha, 0);
}

TEST(ProgressBar, OverFullBarRunsPastTheBackBar) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green());
    // The group is moved off the origin so that the centre checks below cannot pass by accident at
    // zero.
    bar.group()->x = 100;
    bar.group()->y = 50;
    g.advance(600);
    // Progress is not capped at 100: the fill is 120 wide on a back bar of 100 and sticks out 20
    // on the right.
    bar.setProgress(120);
    const pf::Bounds back = bar.backBar()->contentBounds();
    const pf::Bounds fill = bar.colouredBar()->contentBounds();
    EXPECT_DOUBLE_EQ(fill.width(), 120);
    EXPECT_DOUBLE_EQ(fill.xMin, back.xMin);
    // The group stays centred on the back bar.
    EXPECT_DOUBLE_EQ((back.xMin + back.xMax) / 2, 100);
    EXPECT_DOUBLE_EQ((back.yMin + back.yMax) / 2, 50);
}

TEST(ProgressBar, SetProgressWhileGrowingShowsTheNewWidthTimesTheScale) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green({.barCurrentProgress = 10}));
    for (int i = 0; i < 14; ++i) g.engine().advanceFrame();
    // Set after tick 14. The growth goes on instead of starting over, so tick 15 shows 80 x 0.51 =
    // 40.8.
    bar.setProgress(80);
    g.engine().advanceFrame();
    EXPECT_NEAR(bar.colouredBar()->contentBounds().width(), 80 * (0.01 + 15 / 30.0), 1e-9);
}

TEST(ProgressBar, LayersAndOptions) {
    TestGame g;
    pb::ProgressBarDef def = green({.barW = 150, .barH = 12, .cornerRadius = 4, .borderThickness = 2});
    def.backGradient = {pf::Color{0, 0, 0, 1}, pf::Color{1, 0, 0, 1}};
    pb::ProgressBar& bar = pb::create(g.rt(), def);
    ASSERT_EQ(bar.group()->numChildren(), 3);
    // Child order is drawing order: the fill lies over the back bar and the flash over both.
    EXPECT_EQ(bar.group()->child(0), bar.backBar());
    EXPECT_EQ(bar.group()->child(1), bar.colouredBar());
    EXPECT_EQ(bar.group()->child(2), bar.flashLayer());
    for (pf::Shape* s : {bar.backBar(), bar.colouredBar(), bar.flashLayer()}) {
        EXPECT_EQ(s->cornerRadius, 4);
        EXPECT_EQ(s->height(), 12);
    }
    EXPECT_TRUE(bar.backBar()->hasGradient);
    EXPECT_EQ(bar.backBar()->gradient.to, (pf::Color{1, 0, 0, 1}));
    EXPECT_EQ(bar.backBar()->strokeWidth, 2);
    EXPECT_EQ(bar.colouredBar()->fill, pf::Color::rgb255(80, 200, 60));

    bar.setNewBarColour(pf::Color{0.5f, 0.25f, 1, 0.3f});
    // The alpha of 0.3 that was passed in is replaced by 1. Alpha is what hides an empty bar, so
    // it is kept apart from the colour.
    EXPECT_EQ(bar.colouredBar()->fill, (pf::Color{0.5f, 0.25f, 1, 1}));
    bar.setNewBarColourGradient({pf::Color{1, 1, 0, 1}, pf::Color{0, 1, 1, 1}});
    EXPECT_TRUE(bar.colouredBar()->hasGradient);
}

TEST(ProgressBar, CannotBeBuiltWithoutItsColour) {
    TestGame g;
    pb::ProgressBarDef def;
    def.colorR = 1;
    def.colorG = 2;
    // The blue component was never set; creation throws instead of falling back to a default.
    EXPECT_THROW((void)pb::create(g.rt(), def), std::invalid_argument);
}

TEST(ProgressBar, RemovedBarStopsGrowing) {
    TestGame g;
    pb::ProgressBar& bar = pb::create(g.rt(), green({.barCurrentProgress = 50}));
    g.advance(50);
    // Removed about three ticks into the grow-in. The timer has to end by itself soon after, with
    // no cancel call and no error.
    bar.group()->removeSelf();
    g.advance(50);
    EXPECT_EQ(g.engine().timers().count(), 0);
    g.advance(600);
    EXPECT_EQ(g.engine().unhandledErrors(), 0);
}

}  // namespace
