// Seam of `bakerybuildingupgradesscreen` until it is built: records the call and shows the plain stand-in,
// whose back button leaves as the screen's own does.
#include "tiered/bakerybuildingupgradesscreen.h"
#include "tiered/placeholder.h"

namespace dd::bakerybuildingupgradesscreen {

void create(Runtime& rt) { tieredplaceholder::showTabTarget(rt, "bakerybuildingupgradesscreen"); }

}  // namespace dd::bakerybuildingupgradesscreen
