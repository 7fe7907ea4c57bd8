// The Secrets list (`secretsscreen`): one row per secret the game knows. A found secret shows its
// name, whether it is on and an info button; two of them are switches that change the look of
// the whole game (Old School: sepia; Unstable Cookies: desserts drawn unstable). A secret not yet
// found is a dark bar with its hint. The Extras list's Secrets row opens it; its back button
// leads to the Extras list.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::secretsscreen {

enum class Switch { None, OldSchool, Unstable, ClickOnly };

struct Secret {
    std::string name;     // the row's group is "secret<name>"
    std::string title;
    std::string foundKey;  // found while not 0
    std::string stateKey;  // the switch's key (on at 1); empty: always on once found
    std::string hint;
    std::string infoTitle, infoMessage;
    Switch icon = Switch::None;  // what a touch on the icon does
};

// The six rows, top to bottom.
const std::vector<Secret>& secrets();

// `new` (side): builds the screen and slides it in, from the left with Side::Left.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::secretsscreen
