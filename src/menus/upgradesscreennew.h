// The menu hub `upgradesscreennew`: the 3x3 hub of the game's screens, with the news ticker
// along its bottom edge. Screens whose back buttons lead to the hub build it with Side::Left.
// Its Community tile opens the community hub from 2,000 cookies per second.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::upgradesscreennew {

inline constexpr double kCommunityCpsNeeded = 2000;

// `new` with no start screen: builds the hub and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::upgradesscreennew
