// Fusion points, fusion levels and the fusion formula over the boost cookies' factors.
#include "catalogue/fusionlist.h"

#include <cmath>

#include "catalogue/boostlist.h"
#include "core/globals.h"

namespace dd::fusionList {

// Prices a fusion of boost cookies: computeFusion multiplies the cost and value factors of the
// kinds' boost records, adds up their fusion points and rounds the totals up. The point and level
// tables live in a State reached through the runtime, and the getters return references into it.
// The level table is only handed out here; the formula does not read it.
State::State()
    : FusionPointValues{{"BronzeCookie", 5},   {"SilverCookie", 10},   {"GoldCookie", 15},
                        {"DiamondCookie", 20}, {"PlatinumCookie", 25}, {"CrystalCookie", 30}},
      FusionLevels{{15, 1}, {25, 1.2}, {50, 1.4}, {60, 1.6}, {80, 1.8}} {}

const std::map<std::string, double, std::less<>>& getFusionPointValues(Runtime& rt) {
    return rt.get<State>().FusionPointValues;
}

const std::vector<FusionLevel>& getFusionLevels(Runtime& rt) { return rt.get<State>().FusionLevels; }

std::optional<FusionResult> computeFusion(Runtime& rt, std::span<const std::string> kinds, FusionDef def) {
    if (kinds.size() != static_cast<std::size_t>(kFusionSlots)) return std::nullopt;
    const auto& points = getFusionPointValues(rt);
    double price = 1, cupcakes = 1, sum = 0;
    // Repeated kinds count once per slot: six SilverCookie entries multiply in its factors six
    // times and give 60 points.
    for (const auto& kind : kinds) {
        const auto* rec = boostList::find(rt, kind);
        auto pts = points.find(kind);
        if (!rec || pts == points.end()) return std::nullopt;
        price *= rec->fusionCost;
        cupcakes *= rec->fusionValue;
        sum += pts->second;
    }
    return FusionResult{
        .rainbowPrice = std::ceil(price * def.eventFusionPrice.value_or(rt.globals().eventFusionPrice)),
        .cupcakes = std::ceil(cupcakes * def.videoFactor),
        .fusionPoints = std::ceil(sum),
    };
}

}  // namespace dd::fusionList
