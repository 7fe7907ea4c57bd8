// Seam of `bakerybuildingupgradesscreen` until it is built: records the call and shows the plain
// stand-in, whose back button leads to the menu hub and scrolls the HUD's currency banner back, as
// the screen's own does.
#include "core/seams.h"
#include "scene/game.h"
#include "tiered/bakerybuildingupgradesscreen.h"
#include "tiered/placeholder.h"

namespace dd::bakerybuildingupgradesscreen {

void create(Runtime& rt) {
    seams::record(rt, "bakerybuildingupgradesscreen.new");
    tieredplaceholder::show(rt, {.moduleName = "bakerybuildingupgradesscreen", .onBack = [&rt] {
                                     tieredplaceholder::openMenuHubFromLeft(rt);
                                     game::scrollDarkBannerToSpot(rt, 1, 200);
                                 }});
}

}  // namespace dd::bakerybuildingupgradesscreen
