// The EPIC tab of the Desserts panel (`epiccookiesscreen`): the ten dessert-value boosts for
// Rainbow Cookies (the epic list's rules), under the note bar, pictures from the epic-upgrade
// sheet. After a purchase the scene re-reads the upgrades (which works out income) and reloads
// the Desserts panel, so the COMMON rows' values follow at once; income is not worked out again.
#pragma once

#include "core/runtime.h"
#include "shops/epiclist.h"

namespace dd::epiccookiesscreen {

// `new`: the note bar and the ten rows, priced and drawn.
[[nodiscard]] epiclist::List& create(Runtime& rt, const shops::ListPlace& place);

}  // namespace dd::epiccookiesscreen
