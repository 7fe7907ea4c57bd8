// Seam until the screen is built: records the call and slides in a plain full screen titled with
// the module name, whose back leads to the Extras list as the screen's own does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/extrasscreen.h"
#include "collections/achievementsscreen.h"

namespace dd::achievementsscreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "achievementsscreen.new:left" : "achievementsscreen.new");
    placeholders::fullScreen(rt, "achievementsscreen", side, [&rt] { extrasscreen::create(rt, screens::Side::Left); });
}

}  // namespace dd::achievementsscreen
