// The bakery structures screen `bakerybuildingupgradesscreen`: the 21 bakery structures that bake
// dark cookies. The SPECIAL tab of the structure tab bar opens it in place.
#pragma once

#include "core/runtime.h"

namespace dd::bakerybuildingupgradesscreen {

// `new`: builds the screen and shows it in place at once.
void create(Runtime& rt);

}  // namespace dd::bakerybuildingupgradesscreen
