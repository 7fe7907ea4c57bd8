// The Journal (`journalscreen`): the bakery's story so far, one story line a row, each line
// unlocked by the bakery points. Its back button leads to the Extras list.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::journalscreen {

inline constexpr double kRowStep = 75, kFirstRowY = 48;
inline constexpr double kRowW = 310, kRowH = 68;

// `new` (side): builds the list from the points as they are now and slides it in.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::journalscreen
