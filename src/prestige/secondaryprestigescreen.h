// The showcase hub (`secondaryprestigescreen`): the player's showcase items and the way to new
// ones, opened from the menu hub's Showcase tile. Its back button leads to the menu hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::secondaryprestigescreen {

// `new` (side): builds the showcase hub and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::secondaryprestigescreen
