// Seam until the showcase hub is built: records the call and slides in a plain full screen
// titled with the module name, whose back leads to the menu hub as the showcase hub's does.
#include "core/placeholders.h"
#include "core/seams.h"
#include "menus/upgradesscreennew.h"
#include "prestige/secondaryprestigescreen.h"

namespace dd::secondaryprestigescreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "secondaryprestigescreen.new:left" : "secondaryprestigescreen.new");
    placeholders::fullScreen(rt, "secondaryprestigescreen", side,
                             [&rt] { upgradesscreennew::create(rt, screens::Side::Left); });
}

}  // namespace dd::secondaryprestigescreen
