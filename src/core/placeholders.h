// Plain stand-ins for screens that later work builds, each of the kind of the screen it stands
// for and titled with that screen's module name: an overlay panel (the bottom-bar panels), a
// full screen and a popup. Their close or back does what the real screen's does, so no path
// strands the player.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::placeholders {

// An overlay panel, built hidden: a card with the module name and a close button that runs the
// panel's own close (animateOff, which hands the field back).
screens::OverlayPanel& overlayPanel(Runtime& rt, const std::string& moduleName);

// A full screen titled with the module name that slides in from `side`; its back button leads
// where the real screen's does (onBack builds that screen).
screens::FullScreen& fullScreen(Runtime& rt, const std::string& moduleName, screens::Side side,
                                std::function<void()> onBack);

// A popup over its dim layer with the module name and a Close, opened at once; onClose runs
// when the player closes it.
void popup(Runtime& rt, const std::string& moduleName, std::function<void()> onClose = {});

}  // namespace dd::placeholders
