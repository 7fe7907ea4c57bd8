// Seam until the Boosts popup is built: records "boostscreen.new" and shows a plain popup
// titled with the module's name, whose Close only closes it.
#include "core/placeholders.h"
#include "core/seams.h"
#include "scene/boostscreen.h"

namespace dd::boostscreen {

void create(Runtime& rt) {
    seams::record(rt, "boostscreen.new");
    placeholders::popup(rt, "boostscreen");
}

}  // namespace dd::boostscreen
