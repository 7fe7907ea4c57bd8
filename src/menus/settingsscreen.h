// The Settings list (`settingsscreen`), the full screen of options that the support gifts
// return to.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::settingsscreen {

// `new` (side): builds the list and slides it in, from the left with Side::Left.
void open(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::settingsscreen
