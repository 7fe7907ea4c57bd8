// What the scene takes from the features above it: the makers of its three bottom-bar panels
// (the shops) and the multiplayer check-in (online play). The top of the game hands them over
// when the game is put together, before start-up builds the scene.
#pragma once

#include <functional>

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::game {

struct FeatureHooks {
    // The Structures, Upgrades and Desserts panels, built once and kept for the run.
    std::function<KeptPanel(Runtime&)> structuresPanel, upgradesPanel, dessertsPanel;
    std::function<void(Runtime&)> checkInToServer;
};

void connectFeatures(Runtime& rt, FeatureHooks hooks);
const FeatureHooks& features(Runtime& rt);

}  // namespace dd::game
