// The Piggy Bank screen (`tipjarscreen`): the jar's level, what an opening pays, "Later" and
// "Open it!" (or "Free!" for a member's free opening, once every 30 days). Opened by the HUD's
// piggy-bank button, the jar button, the UI kit's full-piggy-bank banner, the hub's full banner
// and the store hub; the only place that opens the jar.
#pragma once

#include <functional>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::tipjarscreen {

// `new`: builds the screen, slides it up and logs "Show_Screen" {name "TipJar"}; returns its
// group. onClose, when given, runs as the screen starts to close (before it slides away).
pf::Group* open(Runtime& rt, std::function<void()> onClose = {});

}  // namespace dd::tipjarscreen
