// The showcase shelf (`showcasescreen`), a menu panel beside the Menu popup: the player's
// showcase items, four pages of sixteen.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::showcasescreen {

// `new` (the parent popup): slides the shelf in beside its parent, which it slides back when it
// closes.
void create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::showcasescreen
