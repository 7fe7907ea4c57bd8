// The second bakery-level curve over the bakery catalogue's collect counts.
#include "catalogue/bakerylevel2.h"

#include <cmath>
#include <cstdio>

#include "catalogue/bakerylist.h"
#include "catalogue/rankmanager.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "scene/game.h"

namespace dd::vipmanager {
namespace {

rankmanager::CurvePoint curveOf(const bakeryList::BakeryRecord& r) {
    return rankmanager::levelCurve(r.manualFinger, r.levelStartAmount, r.levelUpSpeed);
}

}  // namespace

int getLevelForBakery(Runtime& rt, std::string_view name) {
    const auto* r = bakeryList::find(rt, name);
    return r ? curveOf(*r).level : 1;
}

void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name) {
    const auto [bakery, p] = rankmanager::bakeryOnCurve(rt, name);
    State& s = rt.get<State>();
    s.currentBakery = bakery;
    s.currentLevel = p.level;
    s.nextThreshold = p.nextThreshold;
    s.previousThreshold = p.previousThreshold;
    s.rewardBase = p.level + 1;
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
    return static_cast<long long>(std::floor(s.rewardBase * rateFor(s.currentLevel)));
}

int getTotalBakeryLevel(Runtime& rt) {
    int total = 0;
    const auto& cycle = bakeryList::rotationCycle(rt);
    for (auto it = cycle.rbegin(); it != cycle.rend(); ++it) {
        const std::string date = settings::loadString(rt, "Bakery" + *it + "Date", "N/A");
        if (date.empty() || date == "N/A") continue;
        total += getLevelForBakery(rt, *it);
    }
    return total;
}

int getBakeryScore(Runtime& rt) {
    game::saveCurrentCookies(rt);
    double lifetime = currencymanager::getLifetimeCurrency(rt);
    if (!(lifetime >= 0)) lifetime = 0;
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, "%.0f", lifetime);
    return n > 0 ? n : 1;
}

}  // namespace dd::vipmanager
