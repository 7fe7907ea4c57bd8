// Top Teams (`topteams`): the teams of the multiplayer service ranked by the cookies they
// collected. The community hub's Top Teams row opens it; its back button returns to the hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::topteams {

// `new` (side): slides in from the left with Side::Left, else from the right.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::topteams
