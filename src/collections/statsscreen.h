// The Stats list (`statsscreen`), the player's counters, opened from the Extras list's Stats
// row; its back button leads to the Extras list.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::statsscreen {

// `new` (side): builds the screen and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::statsscreen
