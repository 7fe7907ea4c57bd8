// Night mode: with the option on (`NightModeEnabled`), a black cover comes down over the whole
// screen after half a minute without a finger collect, and a touch on it lifts it. The timer
// that brings it down is started and stopped by the one-second tick and the overlay protocol
// (startBlackRectTimer and stopBlackRectTimer, construction.h).
#pragma once

#include "core/runtime.h"

namespace dd::game {

inline constexpr double kNightCoverDelayMs = 30000;

// Makes the cover, black at alpha 0 (so it takes no touches), above everything the scene has
// built so far.
void makeNightCover(Runtime& rt);

}  // namespace dd::game
