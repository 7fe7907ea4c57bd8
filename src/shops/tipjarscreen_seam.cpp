// Seam until the Piggy Bank screen is built: records "tipjarscreen.new" and shows a plain
// popup titled with the module's name, whose Close closes it (and runs the close callback).
#include "core/placeholders.h"
#include "core/seams.h"
#include "shops/tipjarscreen.h"

namespace dd::tipjarscreen {

void open(Runtime& rt) {
    seams::record(rt, "tipjarscreen.new");
    placeholders::popup(rt, "tipjarscreen");
}

void open(Runtime& rt, std::function<void()> onClose) {
    seams::record(rt, "tipjarscreen.new:onClose");
    placeholders::popup(rt, "tipjarscreen", std::move(onClose));
}

}  // namespace dd::tipjarscreen
