// The Upgrades panel of the bottom bar (`gameupgradesscreen`), as the scene keeps it.
#pragma once

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::gameupgradesscreen {

// `new`: builds the Upgrades panel hidden (alpha 0) and hands back what the scene keeps of it.
[[nodiscard]] game::KeptPanel create(Runtime& rt);

}  // namespace dd::gameupgradesscreen
