// The Extras list (`extrasscreen`) of the menu hub: the Profile tile opens it, and the Settings
// list returns to it. Its back button leads to the menu hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::extrasscreen {

// `new` (side): builds the list and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::extrasscreen
