// Seam until the store hub is built: records the call and slides in a plain full screen titled
// with the module name, whose back leads to the menu hub as the store hub's does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/upgradesscreennew.h"
#include "shops/storescreen.h"

namespace dd::storescreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "storescreen.new:left" : "storescreen.new");
    placeholders::fullScreen(rt, "storescreen", side, [&rt] { upgradesscreennew::create(rt, screens::Side::Left); });
}

}  // namespace dd::storescreen
