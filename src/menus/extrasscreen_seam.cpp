// Seam until the Extras list is built: records the call and slides in a plain full screen titled
// with the module name, whose back leads to the menu hub as the list's does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/extrasscreen.h"
#include "menus/upgradesscreennew.h"

namespace dd::extrasscreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "extrasscreen.new:left" : "extrasscreen.new");
    placeholders::fullScreen(rt, "extrasscreen", side, [&rt] { upgradesscreennew::create(rt, screens::Side::Left); });
}

}  // namespace dd::extrasscreen
