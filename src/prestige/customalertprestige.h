// The prestige panel (`customalertprestige`), a menu panel beside the Menu popup: the Cupcakes
// a prestige would add and the button that runs it.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::customalertprestige {

// `new` (the parent popup): slides the panel in beside its parent, which it slides back when it
// closes.
void create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertprestige
