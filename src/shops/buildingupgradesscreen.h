// The Structures panel of the bottom bar (`buildingupgradesscreen`), as the scene keeps it.
#pragma once

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::buildingupgradesscreen {

// `new`: builds the Structures panel hidden (alpha 0) and hands back what the scene keeps of it.
[[nodiscard]] game::KeptPanel create(Runtime& rt);

// What the EPIC tab sells: the structure boosts, or, in an older layout that no control of the
// game opens, the super structures.
enum class EpicLayout { Boosts, SuperStructures };
[[nodiscard]] game::KeptPanel create(Runtime& rt, EpicLayout epic);

}  // namespace dd::buildingupgradesscreen
