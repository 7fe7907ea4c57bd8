// The menu hub (`upgradesscreennew`): the grid of feature buttons that the full screens of the
// game return to. Its Community tile opens the community hub from 2,000 cookies per second.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::upgradesscreennew {

inline constexpr double kCommunityCpsNeeded = 2000;

// `new` (module name, side): with no module name builds the hub and slides it in, from the left
// with Side::Left; its close button returns to the field.
void create(Runtime& rt, const std::string& moduleName = "", screens::Side side = screens::Side::Right);

}  // namespace dd::upgradesscreennew
