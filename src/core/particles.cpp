/*
 * Spawns bursts of small images and moves them step by step. A kind is looked up in a fixed table,
 * and its preset is turned into images at one point, either at once or one per timer tick. Each
 * image gets a random speed, spin and life in a Particle record, which holds the image's id and
 * not a pointer. doGameLoop then walks that shared list, moves and fades the images, and drops a
 * record once its life is over or its image is gone.
 */
#include "core/particles.h"

#include <algorithm>
#include <map>

#include "core/displayoverrides.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace dd::helper {
namespace {

struct State {
    std::vector<Particle> particles;
};

const std::map<std::string, ParticlePreset, std::less<>>& presets() {
    // name -> picture, size 1, size 2, speed, count, life, gravity, spin
    static const std::map<std::string, ParticlePreset, std::less<>> table = [] {
        // Each picture is square at both sizes and has one speed bound for both axes; delay 0
        // makes the whole burst appear in one call.
        auto p = [](std::string img, double w, double w2, int speed, int count, int life1, int life2, double gravity,
                    int spin) {
            return ParticlePreset{.imgName = std::move(img), .imgW = w, .imgH = w, .imgW2 = w2, .imgH2 = w2,
                                  .xSpeed = speed, .ySpeed = speed, .particleCount = count, .particleDelay = 0,
                                  .particleLife1 = life1, .particleLife2 = life2, .gravity = gravity,
                                  .rotateSpeed = spin};
        };
        return std::map<std::string, ParticlePreset, std::less<>>{
            {"normal", p("Cookie_chocolatechip.png", 18, 24, 10, 3, 30, 50, -0.3, 3)},
            {"rainbowsmall", p("Cookie_goldchip.png", 18, 24, 10, 3, 30, 50, -0.3, 3)},
            {"rainbow", p("Cookie_goldchip.png", 23, 30, 18, 15, 30, 50, -0.3, 6)},
            {"dark", p("Cookie_darkchip.png", 23, 30, 18, 15, 30, 50, -0.3, 6)},
            {"cupcake", p("Cookie_cupcakesmall.png", 23, 30, 25, 30, 50, 80, -0.3, 8)},
            {"milkshake", p("Cookie_milkshake.png", 26, 40, 25, 30, 50, 80, -0.3, 8)},
            {"milkshakesmall", p("Cookie_milkshake.png", 26, 38, 18, 8, 30, 50, -0.3, 6)},
            {"dailygift", p("DailyGift.png", 30, 50, 45, 12, 40, 60, -0.3, 6)},
            {"rainbowlarge", p("Cookie_largegoldchip.png", 30, 50, 45, 30, 40, 80, 0, 3)},
        };
    }();
    return table;
}

// Without a random service the lower bound comes back, so every particle of a burst gets the same
// path, size and life.
int draw(Runtime& rt, int m, int n) {
    pf::Random* r = rt.services().random;
    return r ? r->range(m, n) : m;
}

void makeParticle(Runtime& rt, const ParticlePreset& p, double x, double y) {
    const bool first = draw(rt, 1, 2) == 1;
    pf::Image* img = display::newImageRect(rt, nullptr, p.imgName, first ? p.imgW : p.imgW2, first ? p.imgH : p.imgH2);
    img->name = "particle";
    img->x = x;
    img->y = y;
    Particle part;
    part.object = img->id();
    part.yMove = draw(rt, -p.ySpeed, p.ySpeed);
    part.xMove = draw(rt, -p.xSpeed, p.xSpeed);
    part.randomRotation = draw(rt, -p.rotateSpeed, p.rotateSpeed);
    part.currentLifeSpan = 0;
    part.lifeSpan = draw(rt, p.particleLife1, p.particleLife2);
    part.gravity = p.gravity;
    rt.get<State>().particles.push_back(part);
}

}  // namespace

// The pointer leads into the static table, so it stays valid after the call and must not be freed.
const ParticlePreset* particlePreset(std::string_view kind) {
    auto it = presets().find(kind);
    return it == presets().end() ? nullptr : &it->second;
}

void showParticleExplosion(Runtime& rt, std::string_view kind, double x, double y) {
    if (const ParticlePreset* preset = particlePreset(kind)) showParticleExplosion(rt, *preset, x, y);
}

void showParticleExplosion(Runtime& rt, const ParticlePreset& preset, double x, double y) {
    if (preset.particleDelay <= 0) {
        for (int i = 0; i < preset.particleCount; ++i) makeParticle(rt, preset, x, y);
        return;
    }
    // The delayed call copies the preset and the point, since the caller's record may be gone when
    // the timer fires; the runtime is held by pointer and has to outlive the timer.
    Runtime* rtp = &rt;
    rt.engine().performWithDelay(preset.particleDelay, [rtp, preset, x, y] { makeParticle(*rtp, preset, x, y); },
                                 preset.particleCount);
}

void doGameLoop(Runtime& rt, double dt) {
    pf::Engine& e = rt.engine();
    auto& list = rt.get<State>().particles;
    std::erase_if(list, [&](Particle& p) {
        pf::DisplayObject* o = e.findById(p.object);
        if (!o || o->removed()) return true;  // taken away by someone else (an engine reset)
        // Speed changes before position: yMove 5 with gravity -0.3 and dt 1 becomes 4.7, and the
        // picture moves 0.47 along y.
        p.yMove += p.gravity * dt;
        o->x += p.xMove / 10 * dt;
        o->y += p.yMove / 10 * dt;
        o->rotation += p.randomRotation * dt;
        p.currentLifeSpan += dt;
        // One tenth per step whatever dt is: the last twenty frame units fade it out. The
        // small allowance keeps the tenth step from being lost to rounding.
        if (p.lifeSpan - p.currentLifeSpan <= 20 && o->alpha >= 0.1 - 1e-9) o->alpha = std::max(0.0, o->alpha - 0.1);
        // With a life of 30 and dt 1, a picture at alpha 1 fades from step 10 to step 19 and then
        // stays invisible until step 30 removes it.
        if (p.currentLifeSpan >= p.lifeSpan) {
            o->removeSelf();
            return true;
        }
        return false;
    });
}

const std::vector<Particle>& liveParticles(Runtime& rt) { return rt.get<State>().particles; }

}  // namespace dd::helper
