// Bakery levels (`rankmanager`): a bakery's manual collect count becomes its level on a
// geometric curve. Answers the level of any bakery, keeps one current bakery's level with the
// thresholds around it and the reward that level pays, sums the levels of the bought rotation
// bakeries, and scores the all-time cookie total by its number of digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::rankmanager {

// Where a collect count sits on the curve T(1) = start, T(k + 1) = start + speed x T(k).
struct CurvePoint {
    int level = 1;
    double previousThreshold = 0;  // the count at which `level` was reached; 0 at level 1
    double nextThreshold = 0;      // the first threshold above the count
};
CurvePoint levelCurve(double count, double startAmount, double speed);

// The bakery a level calculation is about: the named one, else the saved `CurrentBakery`,
// falling back to "Normal" (which always exists) for a name outside the catalogue.
struct BakeryOnCurve {
    std::string name;
    CurvePoint point;
};
BakeryOnCurve bakeryOnCurve(Runtime& rt, std::optional<std::string_view> name);

struct State {
    std::optional<std::string> currentBakery;
    int currentLevel = 1;
    std::optional<double> nextThreshold;
    std::optional<double> previousThreshold;
    int rewardCounter = 2;  // always the current level plus 1
};
// Keeps `b` as the current bakery of `s`: its level, the thresholds around it, the reward counter.
void keepBakery(State& s, const BakeryOnCurve& b);

// The level of a bakery of the catalogue (1 for a name outside it); changes nothing.
int getLevelForBakery(Runtime& rt, std::string_view name);
// Recomputes the current bakery: the given one, else the saved CurrentBakery, else Normal.
void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name = std::nullopt);
int getCurrentLevel(Runtime& rt);
std::optional<double> getTotalForNextLevel(Runtime& rt);
std::optional<double> getTotalForPreviousLevel(Runtime& rt);
// floor((level + 1) x rate), the rate 5 below level 20 rising by 5 every 20 levels to 30.
long long getLevelReward(Runtime& rt);
long long levelReward(int level);
// Sum of the levels of the rotation bakeries whose purchase date is saved.
int getTotalBakeryLevel(Runtime& rt);
// Digits of the all-time cookie total written as a whole number.
int getBakeryScore(Runtime& rt);

}  // namespace dd::rankmanager
