// Particle bursts: the presets, and how the gameplay loop's steps move, fade and end them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/particles.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// The draw that makes range(m, n) answer v.
double drawFor(int v, int m, int n) { return (v - m + 0.5) / (n - m + 1); }

// The tests start bursts through helper and usually step them by calling doGameLoop themselves,
// which lets them choose the frame unit and count ages exactly. Scripted draws replace chance only
// where a test needs known speeds; the others check ranges.
struct Particles : ::testing::Test {
    std::unique_ptr<pf::ScriptedRandom> scripted;  // outlives the game that draws from it
    test::TestGame game;
    Runtime& rt = game.rt();

    // One "normal" particle (3 per burst) with fixed speeds and life; the other two copy it.
    void burstOfNormal(int xMove, int yMove, int spin, int life, bool firstSize = true) {
        std::vector<double> draws;
        for (int i = 0; i < 3; ++i) {
            // The draws must stand in the order the burst takes them for each particle: size,
            // yMove, xMove, spin, life. Each aims at the middle of its slot: 5 in -10 to 10
            // becomes 15.5 / 21, so rounding cannot tip it into a neighbour.
            draws.push_back(drawFor(firstSize ? 1 : 2, 1, 2));
            draws.push_back(drawFor(yMove, -10, 10));
            draws.push_back(drawFor(xMove, -10, 10));
            draws.push_back(drawFor(spin, -3, 3));
            draws.push_back(drawFor(life, 30, 50));
        }
        scripted = std::make_unique<pf::ScriptedRandom>(draws);
        game.setRandom(scripted.get());
        helper::showParticleExplosion(rt, "normal", 100, 200);
    }
    pf::DisplayObject* picture(size_t i) {
        // Particles keep an id, not a pointer, so a picture that is gone comes back as null.
        return game.engine().findById(helper::liveParticles(rt).at(i).object);
    }
};

TEST_F(Particles, NormalBurstStartsThreePicturesAtThePointWithWholeSpeeds) {
    helper::showParticleExplosion(rt, "normal", 100, 200);
    // A reference to the live list, so its size shrinks as particles end and can be read again
    // after more steps.
    const auto& list = helper::liveParticles(rt);
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i) {
        pf::DisplayObject* o = picture(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->parent(), &game.engine().stage());  // belongs to no screen
        EXPECT_EQ(o->x, 100);
        EXPECT_EQ(o->y, 200);
        EXPECT_TRUE(o->width() == 18 || o->width() == 24) << o->width();
        EXPECT_EQ(o->width(), o->height());
        EXPECT_EQ(static_cast<pf::Image*>(o)->file(), "Cookie_chocolatechip.png");
        EXPECT_EQ(list[i].xMove, std::round(list[i].xMove));
        EXPECT_LE(std::abs(list[i].xMove), 10);
        EXPECT_LE(std::abs(list[i].yMove), 10);
        EXPECT_GE(list[i].lifeSpan, 30);
        EXPECT_LE(list[i].lifeSpan, 50);
    }
    helper::doGameLoop(rt, 1);
    for (size_t i = 0; i < list.size(); ++i) {
        // A speed is in tenths of a point, so 10 moves 1 point a step. Vertically the 0.3 of
        // gravity comes on top first, which allows 10.3 / 10 = 1.03.
        EXPECT_LE(std::abs(picture(i)->x - 100), 1);
        EXPECT_LE(std::abs(picture(i)->y - 200), 1.03);  // gravity is applied first
    }
    for (int step = 2; step < 30; ++step) helper::doGameLoop(rt, 1);
    EXPECT_EQ(list.size(), 3u);  // nobody lives less than 30
    // Brings the total to 50 steps, the longest life that can be drawn, so the list and the stage
    // must both be empty.
    for (int step = 30; step <= 50; ++step) helper::doGameLoop(rt, 1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(game.engine().stage().numChildren(), 0);
}

TEST_F(Particles, AtFrameUnitOneALifeOfThirtyFadesFromAgeTenAndEndsAtThirty) {
    burstOfNormal(5, 0, 2, 30);
    pf::DisplayObject* o = picture(0);
    // Kept because the picture is gone after the last step, when only a lookup by id may still be
    // made.
    pf::ObjectId id = o->id();
    std::vector<double> alphas;
    for (int age = 1; age <= 29; ++age) {
        helper::doGameLoop(rt, 1);
        alphas.push_back(o->alpha);
    }
    // Index 0 holds age 1, so age 10 is at index 9. Ten steps of 0.1 from there reach 0 at age 19,
    // and the particle stays listed but invisible until 30.
    for (int age = 1; age <= 9; ++age) EXPECT_EQ(alphas[age - 1], 1) << age;
    EXPECT_NEAR(alphas[9], 0.9, 1e-9);   // age 10
    EXPECT_NEAR(alphas[10], 0.8, 1e-9);  // age 11
    EXPECT_NEAR(alphas[18], 0, 1e-9);    // age 19: ten steps of 0.1
    EXPECT_NEAR(alphas[28], 0, 1e-9);
    EXPECT_NEAR(o->x, 100 + 29 * 0.5, 1e-9);
    EXPECT_NEAR(o->rotation, 29 * 2, 1e-9);
    helper::doGameLoop(rt, 1);  // age 30
    EXPECT_EQ(game.engine().findById(id), nullptr);
    EXPECT_TRUE(helper::liveParticles(rt).empty());
}

// With frame unit 2 a step of xMove 6 covers 2 x 0.6 = 1.2 points, and a spin of 3 turns 6
// degrees. Fading goes by steps instead, so fewer steps fit between its start and the end of the
// life.
TEST_F(Particles, AtFrameUnitTwoAStepMovesAndAgesTwiceButFadesOnlyOneTenth) {
    burstOfNormal(6, -4, 3, 30);
    pf::DisplayObject* o = picture(0);
    helper::doGameLoop(rt, 2);
    EXPECT_NEAR(o->x, 100 + 2 * 0.6, 1e-9);
    // yMove -4 - 0.3 x 2, then 2 frame units of it.
    EXPECT_NEAR(o->y, 200 + (-4 - 0.6) / 10 * 2, 1e-9);
    EXPECT_NEAR(o->rotation, 6, 1e-9);
    EXPECT_EQ(helper::liveParticles(rt)[0].currentLifeSpan, 2);
    for (int i = 0; i < 3; ++i) helper::doGameLoop(rt, 2);  // age 8
    EXPECT_EQ(o->alpha, 1);
    helper::doGameLoop(rt, 2);  // age 10
    EXPECT_NEAR(o->alpha, 0.9, 1e-9);
    helper::doGameLoop(rt, 2);  // age 12: still one tenth a step
    EXPECT_NEAR(o->alpha, 0.8, 1e-9);
    // From age 12 at 0.8, eight more steps take off the remaining 0.8 just before the life ends.
    for (int i = 0; i < 8; ++i) helper::doGameLoop(rt, 2);  // age 28
    EXPECT_NEAR(o->alpha, 0, 1e-9);
    EXPECT_EQ(helper::liveParticles(rt).size(), 3u);
    helper::doGameLoop(rt, 2);  // age 30
    EXPECT_TRUE(helper::liveParticles(rt).empty());
}

TEST_F(Particles, OnlyTheLoopMovesThem) {
    helper::showParticleExplosion(rt, "rainbow", 50, 60);
    ASSERT_EQ(helper::liveParticles(rt).size(), 15u);
    // Lets the engine's own clock run for two seconds without a call to doGameLoop, so neither
    // position nor alpha may change.
    game.advance(2000);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(picture(i)->x, 50);
        EXPECT_EQ(picture(i)->alpha, 1);
    }
}

TEST_F(Particles, RainbowLargeFliesInStraightLines) {
    helper::showParticleExplosion(rt, "rainbowlarge", 160, 240);
    const auto& list = helper::liveParticles(rt);
    ASSERT_EQ(list.size(), 30u);
    // A copy of the speeds at birth. With no gravity the distance after five steps is five times a
    // tenth of that speed, on both axes. The copy and the live list are paired by index, which
    // holds only while no particle has ended.
    std::vector<helper::Particle> start = list;
    for (int i = 0; i < 5; ++i) helper::doGameLoop(rt, 1);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_LE(std::abs(start[i].xMove) / 10, 4.5);
        EXPECT_NEAR(picture(i)->x, 160 + 5 * start[i].xMove / 10, 1e-9);
        EXPECT_NEAR(picture(i)->y, 240 + 5 * start[i].yMove / 10, 1e-9);
        EXPECT_TRUE(picture(i)->width() == 30 || picture(i)->width() == 50);
    }
}

TEST_F(Particles, EveryPresetAndAnUnknownKind) {
    struct Case {
        const char* kind;
        size_t count;
        const char* img;
    } cases[] = {{"normal", 3, "Cookie_chocolatechip.png"}, {"rainbowsmall", 3, "Cookie_goldchip.png"},
                 {"rainbow", 15, "Cookie_goldchip.png"},    {"dark", 15, "Cookie_darkchip.png"},
                 {"cupcake", 30, "Cookie_cupcakesmall.png"}, {"milkshake", 30, "Cookie_milkshake.png"},
                 {"milkshakesmall", 8, "Cookie_milkshake.png"}, {"dailygift", 12, "DailyGift.png"},
                 {"rainbowlarge", 30, "Cookie_largegoldchip.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new game for each kind, so the count holds one burst only.
        test::TestGame g;
        helper::showParticleExplosion(g.rt(), c.kind, 0, 0);
        const auto& list = helper::liveParticles(g.rt());
        ASSERT_EQ(list.size(), c.count);
        auto* img = static_cast<pf::Image*>(g.engine().findById(list[0].object));
        EXPECT_EQ(img->file(), c.img);
        // The drawn values are held against the preset's own limits, both ends included.
        const helper::ParticlePreset* p = helper::particlePreset(c.kind);
        for (const auto& part : list) {
            EXPECT_LE(std::abs(part.randomRotation), p->rotateSpeed);
            EXPECT_GE(part.lifeSpan, p->particleLife1);
            EXPECT_LE(part.lifeSpan, p->particleLife2);
            EXPECT_EQ(part.gravity, p->gravity);
        }
    }
    // An unknown kind adds neither particles nor pictures.
    helper::showParticleExplosion(rt, "gold", 0, 0);
    EXPECT_TRUE(helper::liveParticles(rt).empty());
    EXPECT_EQ(game.engine().stage().numChildren(), 0);
}

TEST_F(Particles, APictureTakenAwayElsewhereIsDroppedWithoutDisturbingTheOthers) {
    helper::showParticleExplosion(rt, "normal", 0, 0);
    // Read before the removal. The third particle must then be found at index 1, which shows that
    // the survivors keep their order.
    pf::ObjectId keep = helper::liveParticles(rt)[2].object;
    picture(0)->removeSelf();
    helper::doGameLoop(rt, 1);
    ASSERT_EQ(helper::liveParticles(rt).size(), 2u);
    EXPECT_EQ(helper::liveParticles(rt)[1].object, keep);
}

}  // namespace
