// The game put together. The floors of src/ point one way: core, the catalogues, the scene, the
// feature folders, then the screen table. Where a lower floor needs a higher one (a step of
// start-up, the scene's income and HUD, the hidden-word hunt, a screen opened by name), it calls
// a hook of its own; this connects every hook to the floor that answers. Each running game is
// connected once, right after its runtime is made and before start-up runs.
#pragma once

#include "core/runtime.h"

namespace dd {

void connectGame(Runtime& rt);

}  // namespace dd
