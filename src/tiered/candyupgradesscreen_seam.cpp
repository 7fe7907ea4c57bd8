// Seam of `candyupgradesscreen` until it is built: records the call and shows the plain stand-in,
// whose back button leads to the menu hub and scrolls the HUD's currency banner back, as the
// screen's own does.
#include "core/seams.h"
#include "scene/game.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/placeholder.h"

namespace dd::candyupgradesscreen {

void create(Runtime& rt) {
    seams::record(rt, "candyupgradesscreen.new");
    tieredplaceholder::show(rt, {.moduleName = "candyupgradesscreen", .onBack = [&rt] {
                                     tieredplaceholder::openMenuHubFromLeft(rt);
                                     game::scrollDarkBannerToSpot(rt, 1, 200);
                                 }});
}

}  // namespace dd::candyupgradesscreen
