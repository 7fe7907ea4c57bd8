// The scene's own particle bursts (the critical's sparks), stepped once a frame by the loop, and
// the rolling average of income that the time warp, the video bonus and the milkshakes pay from.
#include <algorithm>

#include "core/displayoverrides.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

using fieldutil::roll;

// A sample is appended before the oldest is dropped, so the list briefly holds 31, which the
// reserve in setUpField covers.
constexpr std::size_t kRollingSamples = 30;

void addParticle(Runtime& rt, const ParticleBurst& b) {
    GameState& s = state(rt);
    pf::Group* parent = b.putInGroup ? s.construction.effectsGroup : nullptr;
    // One draw settles both width and height, so a critical's spark is 20 by 20 or 10 by 10, never
    // a mix.
    const bool first = roll(rt, 1, 2) == 1;
    pf::Image* p = display::newImageRect(rt, parent, b.imgName, first ? b.imgW : b.imgW2, first ? b.imgH : b.imgH2);
    p->name = "fieldParticle";
    p->x = b.x;
    p->y = b.y;
    FieldParticle particle{.object = p->id(), .gravity = b.gravity};
    particle.xMove = roll(rt, -5, 5);
    particle.yMove = roll(rt, -5, 5);
    particle.randomRotation = roll(rt, -15, 15);
    particle.lifeSpan = roll(rt, b.particleLife1, b.particleLife2);
    s.field.fieldParticles.push_back(particle);
}

}  // namespace

void showParticleExplosion(Runtime& rt, const ParticleBurst& burst) {
    if (burst.particleCount <= 0) return;
    if (burst.particleDelay <= 0) {
        for (int i = 0; i < burst.particleCount; ++i) addParticle(rt, burst);
        return;
    }
    // The lambda keeps its own copy of the burst, because the caller's may be gone when the timer
    // fires; each firing adds one particle.
    rt.engine().performWithDelay(
        burst.particleDelay, [&rt, burst](const pf::TimerEvent&) { addParticle(rt, burst); }, burst.particleCount);
}

void moveAllParticles(Runtime& rt) {
    auto& particles = state(rt).field.fieldParticles;
    // Frames, not frame units: the sparks run faster at higher frame rates.
    for (std::size_t i = particles.size(); i-- > 0;) {
        FieldParticle& p = particles[i];
        pf::DisplayObject* o = fieldutil::live(rt, p.object);
        // An object removed elsewhere leaves only its record, which is dropped below.
        bool done = !o;
        if (o) {
            p.yMove += p.gravity;
            o->x += p.xMove;
            o->y += p.yMove;
            o->rotation += p.randomRotation;
            p.currentLifeSpan += 1;
            // The fade fills the last 20 frames: with a life of 25 it runs from frame 6 to 25, 20
            // steps of 0.05 from opaque to about zero. The alpha test stops it going negative.
            if (p.currentLifeSpan > p.lifeSpan - 20 && o->alpha >= 0.05) o->alpha -= 0.05;
            if (p.currentLifeSpan >= p.lifeSpan) {
                o->removeSelf();
                done = true;
            }
        }
        // The last record fills the gap. Walking from the back means that record was already
        // stepped this frame, so none is skipped or moved twice.
        if (done) {
            particles[i] = particles.back();
            particles.pop_back();
        }
    }
}

void updateTimeWarpRollingAverage(Runtime& rt, double sample) {
    GameState& s = state(rt);
    // A hidden or half-faded field adds no sample, not a zero, so earlier income stays in the
    // window.
    if (!fieldutil::fieldFullyShown(s)) return;
    auto& samples = s.loop.timeWarpRollingAverage;
    samples.push_back(sample);
    if (samples.size() > kRollingSamples) samples.erase(samples.begin());
}

}  // namespace dd::game
