// The Piggy Bank screen (`tipjarscreen`), opened by the HUD's piggy-bank button, the jar button
// and the UI kit's full-piggy-bank banner.
#pragma once

#include <functional>

#include "core/runtime.h"

namespace dd::tipjarscreen {

// `new`, with no close callback.
void open(Runtime& rt);
// `new` with a close callback, which runs as the screen starts to close (the hub's full banner
// and the store hub's piggy-bank row).
void open(Runtime& rt, std::function<void()> onClose);

}  // namespace dd::tipjarscreen
