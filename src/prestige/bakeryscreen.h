// The bakery-theme screen (`bakeryscreen`): the twelve bakeries of the rotation, opened from the
// SPECIAL list's Bakery Themes row; its back button leads to the SPECIAL list.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::bakeryscreen {

// `new` (side): builds the screen and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::bakeryscreen
