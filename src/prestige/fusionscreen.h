// The Boost Fusion screen (`fusionscreen`), which turns boosts into Cupcakes. Its back opens
// again the screen named in `goingToFusionFrom`, which the opener sets first.
#pragma once

#include "core/runtime.h"

namespace dd::fusionscreen {

// `new`: builds the screen and slides it in from the right.
void create(Runtime& rt);

}  // namespace dd::fusionscreen
