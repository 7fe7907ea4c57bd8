// The two colour effects of the disco: the rainbow on one object (the HUD cookie count) and the
// screen-wide tint, both over one palette, never picking the same colour twice in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/random.h"
#include "scene/rainbow.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// The draw that makes range(1, 9) give index i.
double drawFor(int i) { return (i - 1 + 0.5) / 9.0; }

bool sameColour(const pf::Color& a, const pf::Color& b) {
    return std::abs(a.r - b.r) < 1e-4 && std::abs(a.g - b.g) < 1e-4 && std::abs(a.b - b.b) < 1e-4;
}

// Answers its draws in turn, over and over.
class CyclingRandom : public pf::Random {
public:
    explicit CyclingRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override { return draws_[pos_++ % draws_.size()]; }
    void restartWith(std::vector<double> draws) {
        draws_ = std::move(draws);
        pos_ = 0;
    }

private:
    std::vector<double> draws_;
    std::size_t pos_ = 0;
};

struct Rainbow : ::testing::Test {
    test::TestGame game;
    CyclingRandom draws{{drawFor(3), drawFor(3), drawFor(3), drawFor(7), drawFor(7), drawFor(2)}};
    pf::Text* text = game.engine().newText(nullptr, "1,234", {});
    Rainbow() { game.setRandom(&draws); }
};

TEST_F(Rainbow, AnObjectTurnsWhiteThenBlendsThroughDifferentColoursEvery400Ms) {
    text->setFillColor(pf::Color::rgb255(59, 118, 127));
    auto& r = rainbowobjectanimation::addRainbowToObject(game.rt(), *text);
    r.startRainbow();
    game.advance(pf::kFrameMs);
    EXPECT_TRUE(sameColour(text->fill, {1, 1, 1, 1}));
    game.advance(400);
    EXPECT_EQ(r.lastPick(), 3);
    // The fill follows the blend until it reaches the colour, just as the next pick begins.
    double nearest = 1;
    for (int frame = 0; frame < 24; ++frame) {
        const pf::Color c = text->fill, goal = rainbowPalette(3);
        nearest = std::min<double>(nearest, std::abs(c.r - goal.r) + std::abs(c.g - goal.g) + std::abs(c.b - goal.b));
        game.advance(pf::kFrameMs);
    }
    EXPECT_LT(nearest, 0.03);
    EXPECT_EQ(r.lastPick(), 7);  // the repeated 3s were drawn again
    game.advance(400);
    EXPECT_EQ(r.lastPick(), 2);  // and so was the repeated 7
    game.advance(400);
    EXPECT_EQ(r.lastPick(), 3);
}

TEST_F(Rainbow, StoppingLeavesTheColourOfTheLastFrameAndTheLastPickSurvives) {
    auto& r = rainbowobjectanimation::addRainbowToObject(game.rt(), *text);
    const pf::Color before = text->fill;
    r.stopRainbow();  // not running: nothing changes
    game.advance(100);
    EXPECT_EQ(text->fill, before);

    r.startRainbow();
    game.advance(400 + 200);  // halfway from white to colour 3
    r.stopRainbow();
    const pf::Color halfway = text->fill;
    EXPECT_FALSE(sameColour(halfway, rainbowPalette(3)));
    EXPECT_FALSE(sameColour(halfway, {1, 1, 1, 1}));
    game.advance(1000);
    EXPECT_EQ(text->fill, halfway);

    // Started again, the first pick differs from the last one before the stop.
    draws.restartWith({drawFor(3), drawFor(5)});
    r.startRainbow();
    r.startRainbow();  // a second start while it runs changes nothing
    game.advance(450);
    EXPECT_EQ(r.lastPick(), 5);
    r.stopRainbow();  // one stop ends all cycling
    const pf::Color stopped = text->fill;
    game.advance(1000);
    EXPECT_EQ(text->fill, stopped);
}

TEST_F(Rainbow, TheTintWithNoSettingsTakesItsDefaultsAndEndsOnItsFrameCount) {
    rainbowscreen::Tint& t = rainbowscreen::load(game.rt());
    EXPECT_EQ(t.cover->alpha, 0);
    EXPECT_EQ(t.glow->numChildren(), 4);
    rainbowscreen::create(game.rt());
    EXPECT_EQ(t.duration, 300);
    EXPECT_EQ(t.colorChangeTime, 150);
    game.advance(1000);
    EXPECT_NEAR(t.cover->alpha, 0.25, 1e-9);
    EXPECT_NEAR(t.glow->alpha, 0.8, 1e-9);
    EXPECT_TRUE(t.running);
    // 299 frames from the start the run ends and fades out over a second.
    while (t.running) game.advance(pf::kFrameMs);
    EXPECT_NEAR(game.engine().frameCount(), 299, 1);
    game.advance(1000);
    EXPECT_EQ(t.cover->alpha, 0);
    EXPECT_EQ(t.glow->alpha, 0);
    // The next run blends on from the kept colour, not from white.
    const pf::Color kept{static_cast<float>(t.cover->value("r")), static_cast<float>(t.cover->value("g")),
                         static_cast<float>(t.cover->value("b")), 1};
    EXPECT_FALSE(sameColour(kept, {1, 1, 1, 1}));
    rainbowscreen::create(game.rt());
    game.advance(pf::kFrameMs);
    EXPECT_TRUE(sameColour(t.cover->fill, kept));
}

TEST_F(Rainbow, ANewRequestWhileTheTintRunsOnlyRestartsItsCount) {
    rainbowscreen::Tint& t = rainbowscreen::load(game.rt());
    // As the disco asks for it: ten seconds of frames.
    rainbowscreen::create(game.rt(), {.duration = 600, .colorChangeTime = 250, .screenCoverAlpha = 0.12,
                                      .outerGlowAlpha = 0.4});
    game.advance(1000);
    const int timers = game.engine().timers().count();
    const double cover = t.cover->alpha;
    EXPECT_NEAR(cover, 0.12, 1e-9);
    game.advance(pf::kFrameMs * 10);
    rainbowscreen::create(game.rt(), {.duration = 120, .screenCoverAlpha = 0.9});
    EXPECT_EQ(t.frameCounter, 1);
    EXPECT_EQ(game.engine().timers().count(), timers);  // no second colour timer
    game.advance(500);
    EXPECT_NEAR(t.cover->alpha, cover, 1e-9);  // no fade to the new alpha
    game.advance(pf::kFrameMs * 80);
    EXPECT_TRUE(t.running);  // 110 frames into the new count of 120, counted from the request
    game.advance(pf::kFrameMs * 20);
    EXPECT_FALSE(t.running);
}

TEST_F(Rainbow, PauseResumeAndStopActOnlyOnARunningTint) {
    rainbowscreen::Tint& t = rainbowscreen::load(game.rt());
    rainbowscreen::pause(game.rt());
    rainbowscreen::resume(game.rt());
    rainbowscreen::stop(game.rt());
    EXPECT_FALSE(t.running);
    EXPECT_EQ(t.cover->alpha, 0);

    rainbowscreen::create(game.rt(), {.duration = 100});
    game.advance(pf::kFrameMs * 10);
    rainbowscreen::pause(game.rt());
    const double counted = t.frameCounter;
    game.advance(pf::kFrameMs * 200);
    EXPECT_EQ(t.frameCounter, counted);
    EXPECT_TRUE(t.running);
    rainbowscreen::resume(game.rt());
    game.advance(pf::kFrameMs * 20);
    EXPECT_GT(t.frameCounter, counted);
    rainbowscreen::stop(game.rt());
    EXPECT_FALSE(t.running);
    game.advance(1000);
    EXPECT_EQ(t.glow->alpha, 0);
}

}  // namespace
