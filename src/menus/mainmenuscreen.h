// The Menu popup (`mainmenuscreen`), the field's door to everything beyond the bottom bar: a box
// of four entries (PROFILE, MORE, SHOWCASE, PRESTIGE) that pops in over the dimmed field, the
// piggy-bank-full banner below it while the jar is full, and a close button in the corner that
// takes the player back to the field. Each entry opens a menu panel beside the box and slides
// the box half aside until the panel closes.
#pragma once

#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::mainmenuscreen {

// The entries' names, as `new` takes them (their labels are these in upper case).
inline constexpr std::string_view kEntryNames[] = {"Profile", "More", "Showcase", "Prestige"};

// `new`: builds the popup and pops it in. With an entry's name, that entry is pressed once the
// pop-in has ended, as if the player had released it; any other text presses nothing. Returns
// the popup's half-slide, which the panels beside it slide back when they close (it lives as
// long as the popup).
screens::HalfSlider& open(Runtime& rt, std::string_view entry = {});

// The Menu as the field's Menu button opens it: the field is left first (its buttons go, the dim
// comes), then `new`. What opens a panel beside the Menu by name builds it this way beneath.
screens::HalfSlider& openFromField(Runtime& rt, std::string_view entry = {});

}  // namespace dd::mainmenuscreen
