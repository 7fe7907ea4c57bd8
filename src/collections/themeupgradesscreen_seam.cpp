// Seam until the screen is built: records the call and slides in a plain full screen titled with
// the module name, whose back leads to the SPECIAL list as the screen's own does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/secondarystructscreen.h"
#include "collections/themeupgradesscreen.h"

namespace dd::themeupgradesscreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "themeupgradesscreen.new:left" : "themeupgradesscreen.new");
    placeholders::fullScreen(rt, "themeupgradesscreen", side, [&rt] { secondarystructscreen::create(rt, screens::Side::Left); });
}

}  // namespace dd::themeupgradesscreen
