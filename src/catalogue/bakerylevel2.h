// The second bakery-level curve (`vipmanager`): the same level curve as the bakery levels of
// `rankmanager`, operation for operation, but its level reward climbs at one fifth of the
// rate. Nothing in the game loads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::vipmanager {

struct State {
    std::optional<std::string> currentBakery;
    int currentLevel = 1;
    std::optional<double> nextThreshold;
    std::optional<double> previousThreshold;
    int rewardBase = 2;  // always the current level plus 1
};

// The level of a bakery of the catalogue (1 for a name outside it); changes nothing.
int getLevelForBakery(Runtime& rt, std::string_view name);
// Recomputes the kept bakery: the given one, else the saved CurrentBakery, else Normal.
void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name = std::nullopt);
int getCurrentLevel(Runtime& rt);
std::optional<double> getTotalForNextLevel(Runtime& rt);
std::optional<double> getTotalForPreviousLevel(Runtime& rt);
// floor((level + 1) x rate), the rate 1 below level 20 rising by 1 every 20 levels to 6.
long long getLevelReward(Runtime& rt);
long long levelReward(int level);
// Sum of the levels of the rotation bakeries whose purchase date is saved.
int getTotalBakeryLevel(Runtime& rt);
// Digits of the all-time cookie total written as a whole number.
int getBakeryScore(Runtime& rt);

}  // namespace dd::vipmanager
