// The SPECIAL list (`secondarystructscreen`) of the menu hub: the rows of the bakery themes, the
// Cupcakes, the themes and the Mystic Portal, each opened from a figure of cookies per second
// decided when the list is built. Screens whose back buttons lead to it build it with Side::Left.
#pragma once

#include <array>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::secondarystructscreen {

// One row of the list, top to bottom.
struct Feature {
    const char* name;  // the row's name, also what its VIEW logs as the screen shown
    const char* imgName;
    double cpsNeeded;
    bool isNew;
};
inline constexpr std::array<Feature, 4> kFeatures = {{
    {"Bakery", "GameButtonsRound_bakery.png", 40000, true},
    {"Cupcakes", "GameButtonsRound_cupcakes.png", 250000, false},
    {"Themes", "GameButtonsRound_themes.png", 0, false},
    {"DisposeCookies", "GameButtonsRound_portal.png", 5000000, false},
}};
inline constexpr double kFirstRowY = 48;

// `new` (side): builds the list and slides it in, from the left with Side::Left.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::secondarystructscreen
