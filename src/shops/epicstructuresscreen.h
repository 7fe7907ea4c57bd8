// The EPIC tab of the Structures panel (`epicstructuresscreen`): the ten structure boosts for
// Rainbow Cookies (the epic list's rules), under the note bar, pictures from the epic-upgrade
// sheet. The boosts multiply together into the production of every common structure: after a
// purchase the scene re-reads the upgrades, works out income and reloads the Structures panel,
// so every COMMON row's production follows at once.
#pragma once

#include "core/runtime.h"
#include "shops/epiclist.h"

namespace dd::epicstructuresscreen {

// `new`: the note bar and the ten rows, priced and drawn.
[[nodiscard]] epiclist::List& create(Runtime& rt, const shops::ListPlace& place);

}  // namespace dd::epicstructuresscreen
