// The tiered building screen `tieredbuildingscreen`: the 45 named structures in nine tiers, bought
// and upgraded for cookies. The NORMAL tab of the structure tab bar opens it in place.
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd::tieredbuildingscreen {

// `new` (side): "none" shows it in place at once, "left" slides it in from the left, anything
// else from the right.
void create(Runtime& rt, const std::string& side = "");

}  // namespace dd::tieredbuildingscreen
