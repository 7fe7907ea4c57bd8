// The store hub (`storescreen`): the full screen of the shop's own offers, opened from the menu
// hub's Premium tile. Its back button leads to the menu hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::storescreen {

// `new` (side): builds the store hub and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::storescreen
