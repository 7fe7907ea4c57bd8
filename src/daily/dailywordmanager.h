// The hidden-word hunt: screens report where the player goes, so a hidden letter can show.
#pragma once

#include <string_view>

#include "core/runtime.h"

namespace dd::dailywordmanager {

void goingToScreen(Runtime& rt, std::string_view screenName);
bool checkIfWordExpired(Runtime& rt);
void pickNewWord(Runtime& rt);

}  // namespace dd::dailywordmanager
