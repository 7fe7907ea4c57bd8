// The Cupcakes screen (`prestigescreen`): starting over for Cupcakes, opened from the SPECIAL
// list's Cupcakes row; its back button leads to the SPECIAL list.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::prestigescreen {

// `new` (side): builds the screen and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::prestigescreen
