// Seam until the screen is built: records the call and slides in a plain full screen titled with
// the module name, whose back leads to the Extras list as the screen's own does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/extrasscreen.h"
#include "collections/secretsscreen.h"

namespace dd::secretsscreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "secretsscreen.new:left" : "secretsscreen.new");
    placeholders::fullScreen(rt, "secretsscreen", side, [&rt] { extrasscreen::create(rt, screens::Side::Left); });
}

}  // namespace dd::secretsscreen
