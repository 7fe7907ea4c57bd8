// Particle bursts of the UI kit: a short spray of small pictures that flies out from a point,
// spins, drifts upward and fades. Particles move only when the gameplay loop steps them
// (doGameLoop, in its frame units), so they stand still whenever that loop does not run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::helper {

// A burst preset, named by its particleKind.
struct ParticlePreset {
    std::string imgName;
    double imgW = 40, imgH = 40, imgW2 = 25, imgH2 = 25;
    int xSpeed = 5, ySpeed = 5;
    int particleCount = 1;
    double particleDelay = 0;  // ms between particles; 0 = all at once
    int particleLife1 = 20, particleLife2 = 60;
    double gravity = 0.2;  // added to yMove every frame unit
    int rotateSpeed = 10;  // degrees per frame unit
};

// The preset of a kind, or null when the kind names none.
[[nodiscard]] const ParticlePreset* particlePreset(std::string_view kind);

struct Particle {
    pf::ObjectId object = 0;  // the picture, a top-level display object
    double xMove = 0, yMove = 0;  // tenths of a point per frame unit
    double randomRotation = 0;
    double currentLifeSpan = 0, lifeSpan = 0;
    double gravity = 0;
};

// Starts a burst of the named kind at the content point (x, y); a kind that names no preset
// shows nothing.
void showParticleExplosion(Runtime& rt, std::string_view kind, double x, double y);
// The same with a screen's own preset record in place of a named kind.
void showParticleExplosion(Runtime& rt, const ParticlePreset& preset, double x, double y);

// Moves every live particle one step of dt frame units (the gameplay loop's measure: ms since
// its last frame over 16.67, never less than 1). Called by the gameplay loop only.
void doGameLoop(Runtime& rt, double dt);

// The particles alive now (for the loop's owner and for tests).
[[nodiscard]] const std::vector<Particle>& liveParticles(Runtime& rt);

}  // namespace dd::helper
