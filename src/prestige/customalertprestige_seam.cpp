// Seam until the prestige panel is built: records "customalertprestige.new" and shows a plain
// menu panel titled with the module's name, whose back slides the parent back as the panel's own
// would.
#include "core/seams.h"
#include "menus/menustyle.h"
#include "prestige/customalertprestige.h"

namespace dd::customalertprestige {

void create(Runtime& rt, screens::HalfSlider* parent) {
    seams::record(rt, "customalertprestige.new");
    (void)menustyle::placeholderPanel(rt, parent, "customalertprestige");
}

}  // namespace dd::customalertprestige
