// Seam until the gift popup is built: records "customalertdailygift.new" and shows a plain
// popup titled with the module's name, whose Close only closes it.
#include "core/placeholders.h"
#include "core/seams.h"
#include "scene/customalertdailygift.h"

namespace dd::customalertdailygift {

void create(Runtime& rt) {
    seams::record(rt, "customalertdailygift.new");
    placeholders::popup(rt, "customalertdailygift");
}

}  // namespace dd::customalertdailygift
