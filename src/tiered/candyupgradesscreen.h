// The Super Structures screen `candyupgradesscreen`: the ten super structures, sold for Rainbow
// Cookies. The SUPER tab of the structure tab bar opens it in place.
#pragma once

#include "core/runtime.h"

namespace dd::candyupgradesscreen {

// `new`: builds the screen and shows it in place at once.
void create(Runtime& rt);

}  // namespace dd::candyupgradesscreen
