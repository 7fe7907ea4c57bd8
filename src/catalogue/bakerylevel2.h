// The second bakery-level curve (`vipmanager`): the same level curve as the bakery levels of
// `rankmanager`, operation for operation, but its level reward climbs at one fifth of the
// rate. Nothing in the game loads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/rankmanager.h"
#include "core/runtime.h"

namespace dd::vipmanager {

// The kept bakery, as the first curve keeps its own, in a state of its own: recomputing one
// curve leaves the other's bakery as it was.
struct State : rankmanager::State {};

// The level of a bakery, the rotation's total level and the bakery score are the first curve's.
using rankmanager::getBakeryScore;
using rankmanager::getLevelForBakery;
using rankmanager::getTotalBakeryLevel;

// Recomputes the kept bakery: the given one, else the saved CurrentBakery, else Normal.
void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name = std::nullopt);
int getCurrentLevel(Runtime& rt);
std::optional<double> getTotalForNextLevel(Runtime& rt);
std::optional<double> getTotalForPreviousLevel(Runtime& rt);
// floor((level + 1) x rate), the rate 1 below level 20 rising by 1 every 20 levels to 6.
long long getLevelReward(Runtime& rt);
long long levelReward(int level);

}  // namespace dd::vipmanager
