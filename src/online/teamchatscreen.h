// The Team Chat screen (`teamchatscreen`): the player's team's messages. The community hub's
// Team Chat row opens it, having set where the chat's back button leads.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::teamchatscreen {

// `goingToTeamChatFrom`: the screen the chat's back button returns to ("community": the hub).
struct Origin {
    std::string goingToTeamChatFrom;
};
inline std::string& goingToTeamChatFrom(Runtime& rt) { return rt.get<Origin>().goingToTeamChatFrom; }

// `new` (side): slides in from the left with Side::Left, else from the right.
void create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::teamchatscreen
