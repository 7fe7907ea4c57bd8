// Falling snow over everything while the player's snow setting is on. The gameplay loop
// steps it once a frame with its frame unit; each flake drifts down in one straight move.
#pragma once

#include <vector>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::snow {

constexpr double kSpawnThreshold = 10;
constexpr int kMinSize = 5, kMaxSize = 14;

struct Flake {
    pf::ObjectId id = 0;
    bool falling = true;
};

struct State {
    double counter = 1;  // frame units since the last flake
    std::vector<Flake> flakes;
};

// One step: dt in frame units (ms since the last frame / 16.67, at least 1).
void everyFrame(Runtime& rt, double dt);
// Both do nothing: the setting alone switches the snow.
void startSnow(Runtime& rt);
void stopSnow(Runtime& rt);
int liveFlakes(Runtime& rt);

}  // namespace dd::snow
