// The Team Gifts screen (`teamgifts`): the team gifts waiting to be opened. The community hub's
// Team Gifts row and its banner open it; its back button returns to the hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::teamgifts {

// `new` (side): slides in from the left with Side::Left, else from the right.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::teamgifts
