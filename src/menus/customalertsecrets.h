// The Secrets panel (`customalertsecrets`) beside the Profile popup: a card for each of four
// secrets with its title and a riddle-like hint, in colour once the secret is found and greyed
// until then. It only reads the found flags, once, as it opens.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::customalertsecrets {

struct Card {
    const char* title;
    const char* hint;
};
// In the order they stand: first row left and right, then second row left and right.
inline constexpr Card kCards[] = {
    {"Sweet Tooth", "Don't eat more than 220 at a time"},
    {"Statistical Analysis", "0101011000001100"},
    {"Slow Day", "Stuck at a couple hundred"},
    {"Party Time", "Shake it off"},
};

// `new` (the parent popup): builds the panel, slides it in and returns it.
screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertsecrets
