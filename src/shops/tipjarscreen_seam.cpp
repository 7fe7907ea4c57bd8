// Seam until the Piggy Bank screen is built: records "tipjarscreen.new" and shows a plain
// popup titled with the module's name, whose Close only closes it.
#include "core/placeholders.h"
#include "core/seams.h"
#include "shops/tipjarscreen.h"

namespace dd::tipjarscreen {

void open(Runtime& rt) {
    seams::record(rt, "tipjarscreen.new");
    placeholders::popup(rt, "tipjarscreen");
}

}  // namespace dd::tipjarscreen
