// The hidden-word screen: where the player starts the day's word, sees which of its letters
// are still missing, and claims the prize of 1,000 Rainbow Cookies once the word is solved.
// Reached from the events hub's Hidden Word row; its back leads there.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::dailywordscreen {

inline constexpr double kPrize = 1000;

// `new` of the screen: builds it and slides it in from the right. Unlike other full screens it
// does not report to the hidden-word hunt, so a letter showing when it opens stays up over it.
screens::FullScreen& create(Runtime& rt);

}  // namespace dd::dailywordscreen
