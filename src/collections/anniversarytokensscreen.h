// The anniversary tokens (`anniversarytokensscreen`): a list in the Secrets list's frame with one
// row, the token of the bakery's first year, 2015. Nothing in the game opens it; its back button
// leads to the Extras list, and its way out fades as it slides.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::anniversarytokensscreen {

inline constexpr const char* kTokenTitle = "2015 Anniversary Token";
inline constexpr const char* kTokenLine = "Baking since 2015. Thank you!";
inline constexpr const char* kTokenInfo =
    "This token marks the bakery's very first year.\n\nThanks for baking with us since the start!";

// `new`: builds the screen and slides it in from the right.
screens::FullScreen& create(Runtime& rt);

}  // namespace dd::anniversarytokensscreen
