#include "catalogue/rankmanager.h"

#include <cmath>
#include <cstdio>

#include "catalogue/bakerylist.h"
#include "core/currencymanager.h"
#include "core/scenehooks.h"
#include "core/settings.h"

namespace dd::rankmanager {

CurvePoint levelCurve(double count, double startAmount, double speed) {
    CurvePoint p;
    double threshold = startAmount;
    // The threshold only grows (speed > 1), and reaches infinity long before the level could
    // overflow, so the loop always ends.
    while (threshold <= count) {
        ++p.level;
        p.previousThreshold = threshold;
        threshold = startAmount + threshold * speed;
    }
    p.nextThreshold = threshold;
    return p;
}

namespace {

CurvePoint curveOf(const bakeryList::BakeryRecord& r) {
    return levelCurve(r.manualFinger, r.levelStartAmount, r.levelUpSpeed);
}

}  // namespace

BakeryOnCurve bakeryOnCurve(Runtime& rt, std::optional<std::string_view> name) {
    std::string bakery = name ? std::string(*name) : settings::loadString(rt, "CurrentBakery", "Normal");
    const bakeryList::BakeryRecord* r = bakeryList::find(rt, bakery);
    if (!r) {
        bakery = "Normal";
        r = bakeryList::find(rt, bakery);
    }
    return {bakery, curveOf(*r)};
}

int getLevelForBakery(Runtime& rt, std::string_view name) {
    const bakeryList::BakeryRecord* r = bakeryList::find(rt, name);
    return r ? curveOf(*r).level : 1;
}

void keepBakery(State& s, const BakeryOnCurve& b) {
    s.currentBakery = b.name;
    s.currentLevel = b.point.level;
    s.nextThreshold = b.point.nextThreshold;
    s.previousThreshold = b.point.previousThreshold;
    s.rewardCounter = b.point.level + 1;
}

void redoLevelCalculations(Runtime& rt, std::optional<std::string_view> name) {
    keepBakery(rt.get<State>(), bakeryOnCurve(rt, name));
}

int getCurrentLevel(Runtime& rt) { return rt.get<State>().currentLevel; }
std::optional<double> getTotalForNextLevel(Runtime& rt) { return rt.get<State>().nextThreshold; }
std::optional<double> getTotalForPreviousLevel(Runtime& rt) { return rt.get<State>().previousThreshold; }

long long levelReward(int level) {
    double rate = 5;
    if (level >= 100) rate = 30;
    else if (level >= 80) rate = 25;
    else if (level >= 60) rate = 20;
    else if (level >= 40) rate = 15;
    else if (level >= 20) rate = 10;
    return static_cast<long long>(std::floor((level + 1) * rate));
}

long long getLevelReward(Runtime& rt) { return levelReward(rt.get<State>().currentLevel); }

int getTotalBakeryLevel(Runtime& rt) {
    int total = 0;
    const auto& cycle = bakeryList::rotationCycle(rt);
    for (auto it = cycle.rbegin(); it != cycle.rend(); ++it) {
        // The saved key decides, as the bakery screen writes it with the record at a purchase.
        const std::string date = settings::loadString(rt, "Bakery" + *it + "Date", "N/A");
        if (date.empty() || date == "N/A") continue;
        total += getLevelForBakery(rt, *it);
    }
    return total;
}

int getBakeryScore(Runtime& rt) {
    scenehooks::saveCurrentCookies(rt);
    // The all-time cookie total: the score should not fall at a prestige or a new bakery.
    double lifetime = currencymanager::getLifetimeCurrency(rt);
    if (!(lifetime >= 0)) lifetime = 0;  // also a total that is not a number
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, "%.0f", lifetime);
    return n > 0 ? n : 1;
}

}  // namespace dd::rankmanager
