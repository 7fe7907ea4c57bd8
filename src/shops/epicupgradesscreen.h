// The EPIC tab of the Upgrades panel (`epicupgradesscreen`): 13 epic upgrades for Rainbow
// Cookies (the epic list's rules). After a purchase the scene re-reads the upgrades and works out
// income again; the three sales also make it reload the panel whose COMMON prices they lower,
// so those prices are new before the player switches there.
#pragma once

#include <optional>
#include <string_view>

#include "core/runtime.h"
#include "shops/epiclist.h"

namespace dd::epicupgradesscreen {

// The kept panel a purchase of `key` reloads: "structure" for the Structure Sale, "upgrade" for
// the Upgrade Sale, "cookie" for the Dessert Sale, none for the other ten.
[[nodiscard]] std::optional<std::string_view> reloadKind(std::string_view key);

// `new`: the list with its 13 rows built, priced and drawn.
[[nodiscard]] epiclist::List& create(Runtime& rt, const shops::ListPlace& place);

}  // namespace dd::epicupgradesscreen
