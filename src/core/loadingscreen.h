// A loading scene: one full picture, and 10 ms later the switch to the scene "game". The
// start-up sequence shows its own load screen, so nothing opens this one.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::loadingscreen {

constexpr const char* kSceneName = "loadingscreen";
constexpr double kSwitchAfterMs = 10;

// Builds the scene into `view` and schedules the switch; returns the view.
pf::Group* create(Runtime& rt, pf::Group& view);
// Registers the scene under its name with the scene manager.
void registerScene(Runtime& rt);

}  // namespace dd::loadingscreen
