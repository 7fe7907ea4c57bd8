// The events hub `eventsscreen`: the daily features (the gift calendar, the hidden word, the
// loot bags) and the week's events on one screen. The gift calendar and the loot bags lead
// back to it.
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd::eventsscreen {

// `new` (side): from the left when side is "left", else from the right.
void create(Runtime& rt, const std::string& side = "");

}  // namespace dd::eventsscreen
