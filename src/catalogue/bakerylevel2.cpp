// The second bakery-level curve over the bakery catalogue's collect counts.
#include "catalogue/bakerylevel2.h"

#include <cmath>

#include "catalogue/rankmanager.h"

namespace dd::vipmanager {

// Both curves place a bakery by the same collect-count curve; only their rewards differ.
void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name) {
    rankmanager::keepBakery(rt.get<State>(), rankmanager::bakeryOnCurve(rt, name));
}

int getCurrentLevel(Runtime& rt) { return rt.get<State>().currentLevel; }
std::optional<double> getTotalForNextLevel(Runtime& rt) { return rt.get<State>().nextThreshold; }
std::optional<double> getTotalForPreviousLevel(Runtime& rt) { return rt.get<State>().previousThreshold; }

namespace {

// The reward rate: a fifth of what the first bakery-level curve pays.
double rateFor(int level) {
    if (level >= 100) return 6;
    if (level >= 80) return 5;
    if (level >= 60) return 4;
    if (level >= 40) return 3;
    if (level >= 20) return 2;
    return 1;
}

}  // namespace

long long levelReward(int level) { return static_cast<long long>(std::floor((level + 1) * rateFor(level))); }

long long getLevelReward(Runtime& rt) {
    const State& s = rt.get<State>();
    return static_cast<long long>(std::floor(s.rewardCounter * rateFor(s.currentLevel)));
}

}  // namespace dd::vipmanager
