// The Piggy Bank screen (`tipjarscreen`), opened by the HUD's piggy-bank button, the jar button
// and the UI kit's full-piggy-bank banner.
#pragma once

#include "core/runtime.h"

namespace dd::tipjarscreen {

// `new`, with no close callback.
void open(Runtime& rt);

}  // namespace dd::tipjarscreen
