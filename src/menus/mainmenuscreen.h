// The Menu popup (`mainmenuscreen`) as the menu panels beside it see it: while a panel shows,
// the popup slides half aside, and the panel slides it back when it closes.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::mainmenuscreen {

// `new`: opens the Menu popup over the field and returns its half-slide protocol, which the
// popup owns (it lives as long as the popup).
screens::HalfSlider& open(Runtime& rt);

}  // namespace dd::mainmenuscreen
