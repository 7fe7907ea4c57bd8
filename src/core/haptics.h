// Haptic feedback of buttons. The device client is not wired into the game yet, so each
// vibration asked for is recorded as "haptics:<strength>" for tests to read back.
#pragma once

#include <string_view>

#include "core/runtime.h"

namespace dd::haptics {

// strength: "light" or "medium".
void vibrate(Runtime& rt, std::string_view strength);

// The button feedback every control gives: a vibration of `strength` when TAPTIC is on.
void buttonVibrate(Runtime& rt, std::string_view strength);

}  // namespace dd::haptics
