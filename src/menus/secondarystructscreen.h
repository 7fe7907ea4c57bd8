// The SPECIAL list (`secondarystructscreen`) of the menu hub: the rows of the bakery themes, the
// Cupcakes and the Mystic Portal. Screens whose back buttons lead to it build it with Side::Left.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::secondarystructscreen {

// The Mystic Portal row opens the cookie sink from 5,000,000 cookies per second.
inline constexpr double kMysticPortalCpsNeeded = 5000000;

// `new` (side): builds the list and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::secondarystructscreen
