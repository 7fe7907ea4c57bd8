// The community hub's check-in with the multiplayer service (the scene's `checkInToServer`):
// it reports the player's counts and learns, from the reply, how many team gifts the player
// has received in all. Nothing waits for it and nothing of it is shown.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::checkin {

// The largest team-gift count a reply may set.
inline constexpr double kMaxTeamGifts = 10000;

// The reply's `teamGifts` when it is a whole number from 0 to kMaxTeamGifts, else nothing.
std::optional<double> teamGiftsOf(const nlohmann::json& reply);

// Sends the check-in; a reply with a good `teamGifts` sets the `teamGifts` global, any other
// reply (or none) keeps it.
void checkInToServer(Runtime& rt);

}  // namespace dd::checkin
