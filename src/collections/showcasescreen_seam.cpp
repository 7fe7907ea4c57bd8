// Seam until the showcase shelf is built: records "showcasescreen.new" and shows a plain menu
// panel titled with the module's name, whose back slides the parent back as the shelf's own would.
#include "collections/showcasescreen.h"
#include "core/seams.h"
#include "menus/menustyle.h"

namespace dd::showcasescreen {

void create(Runtime& rt, screens::HalfSlider* parent) {
    seams::record(rt, "showcasescreen.new");
    (void)menustyle::placeholderPanel(rt, parent, "showcasescreen");
}

}  // namespace dd::showcasescreen
