// The team page (`viewteam`): one team's totals and its members. The community hub's My Team
// row opens it for the player's own team; its back button opens the screen it came from.
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd::viewteam {

// `new` (team id, return module): always slides in from the right; `returnModule` is
// "communityscreen" or "topteams", which its back button opens from the left.
void create(Runtime& rt, long long teamId, const std::string& returnModule);

}  // namespace dd::viewteam
