// The Gold Structures screen `goldupgradesscreen`: the gold versions of the named and super
// structures, sold for Rainbow Cookies. The GOLD tab of the structure tab bar opens it in place.
#pragma once

#include "core/runtime.h"

namespace dd::goldupgradesscreen {

// `new`: builds the screen and shows it in place at once.
void create(Runtime& rt);

}  // namespace dd::goldupgradesscreen
