// The Desserts panel of the bottom bar (`cookieupgradescreen`), as the scene keeps it.
#pragma once

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::cookieupgradescreen {

// `new`: builds the Desserts panel hidden (alpha 0) and hands back what the scene keeps of it.
[[nodiscard]] game::KeptPanel create(Runtime& rt);

}  // namespace dd::cookieupgradescreen
