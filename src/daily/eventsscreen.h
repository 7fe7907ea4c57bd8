// The events hub: the weekday events, their reminders, and the rows that lead to the gift
// calendar, the loot bags and the hidden-word screen.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::eventsscreen {

// `new` of the events hub: builds it and slides it in (from the left for Side::Left).
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::eventsscreen
