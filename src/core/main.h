// The game's entry point: start-up runs once, top to bottom, then switches to the scene "game".
#pragma once

#include "core/runtime.h"

namespace dd {

void runMain(Runtime& rt);

}  // namespace dd
