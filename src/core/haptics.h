// Haptic feedback of buttons, through the device's haptics client. Without one (a headless
// run that gave none) each vibration asked for is recorded as "haptics:<strength>" instead.
#pragma once

#include <string_view>

#include "core/runtime.h"

namespace dd::haptics {

// strength: "light", "medium" or "heavy" (anything else counts as light).
void vibrate(Runtime& rt, std::string_view strength);

// The button feedback every control gives: a vibration of `strength` when TAPTIC is on.
void buttonVibrate(Runtime& rt, std::string_view strength);

}  // namespace dd::haptics
