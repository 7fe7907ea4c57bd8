// The plain full screen that stands in for a screen not built yet: titled at the top with the
// module name of the screen it stands for. The caller adds what else the stand-in needs, then
// calls show().
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::online {

screens::FullScreen& newPlaceholderScreen(Runtime& rt, screens::FullScreenDef def);

}  // namespace dd::online
