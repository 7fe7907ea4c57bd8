// Seam of `candyupgradesscreen` until it is built: records the call and shows the plain stand-in,
// whose back button leaves as the screen's own does.
#include "tiered/candyupgradesscreen.h"
#include "tiered/placeholder.h"

namespace dd::candyupgradesscreen {

void create(Runtime& rt) { tieredplaceholder::showTabTarget(rt, "candyupgradesscreen"); }

}  // namespace dd::candyupgradesscreen
