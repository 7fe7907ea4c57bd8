// The Structures panel of the bottom bar (`buildingupgradesscreen`), as the scene keeps it.
#pragma once

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::buildingupgradesscreen {

// `new`: builds the Structures panel hidden (alpha 0) and hands back what the scene keeps of it.
[[nodiscard]] game::KeptPanel create(Runtime& rt);

}  // namespace dd::buildingupgradesscreen
