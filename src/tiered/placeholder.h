// The plain stand-in full screen that a tiered structure screen shows until it is built: a panel
// titled with the screen's module name, whose back button leaves as the real screen's does.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::tieredplaceholder {

struct PlaceholderDef {
    std::string moduleName;
    screens::Side side = screens::Side::None;  // the tab targets show in place at once
    std::function<void()> onBack;              // what the real back button does before the screen leaves
};

// Builds and shows the stand-in; returns its screen.
screens::FullScreen& show(Runtime& rt, PlaceholderDef def);

// The stand-in of a screen that a tab opens in place (Super, Gold and bakery structures): its
// back button leads to the menu hub and scrolls the HUD's currency banner back to its first spot.
void showTabTarget(Runtime& rt, const std::string& moduleName);

}  // namespace dd::tieredplaceholder
