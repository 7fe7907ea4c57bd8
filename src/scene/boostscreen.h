// The Boosts popup (`boostscreen`), opened by the HUD's boost button.
#pragma once

#include "core/runtime.h"

namespace dd::boostscreen {

// `new`: builds the popup and opens it; each call builds a fresh one.
void create(Runtime& rt);

}  // namespace dd::boostscreen
