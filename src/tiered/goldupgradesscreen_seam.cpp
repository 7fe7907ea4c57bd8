// Seam of `goldupgradesscreen` until it is built: records the call and shows the plain stand-in,
// whose back button leaves as the screen's own does.
#include "tiered/goldupgradesscreen.h"
#include "tiered/placeholder.h"

namespace dd::goldupgradesscreen {

void create(Runtime& rt) { tieredplaceholder::showTabTarget(rt, "goldupgradesscreen"); }

}  // namespace dd::goldupgradesscreen
