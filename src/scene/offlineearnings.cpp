// Earnings while away: for at most the oven away time the ovens bake a share of the income (the
// oven efficiency) in whole cookies a second. What they baked is offered in the welcome-back
// popup and reaches the balance only when the player collects it there.
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/settings.h"
#include "scene/customalertovens.h"
#include "scene/game.h"
#include "scene/lifecycle.h"
#include "scene/setters.h"

namespace dd::game {

Ovens ovens(Runtime& rt) {
    Ovens o;
    o.capacity = amountOf(rt, "CommonOvenDuration") * 60;
    o.rate = std::floor(getCookieCps(rt) * amountOf(rt, "EpicOvenEfficiency") / 100);
    o.full = o.rate * o.capacity;
    return o;
}

int litOvens(Runtime& rt) {
    const double lit = std::floor(amountOf(rt, "EpicOvenEfficiency") / 10);
    return static_cast<int>(std::clamp(std::isfinite(lit) ? lit : 1, 1.0, 10.0));
}

OwedOffer owedOffer(Runtime& rt) {
    const double cookies = settings::loadNumber(rt, customalertovens::kOwedKey, 0);
    // A damaged or negative figure owes nothing.
    if (!(cookies > 0)) return {};
    return {.cookies = std::floor(cookies), .doubled = settings::loadNumber(rt, customalertovens::kOwedDoubledKey, 0) == 1};
}

void showBackgroundProductionEarned(Runtime& rt, double elapsed, double owedBefore, bool owedDoubled,
                                    bool holdForNextStart) {
    double earned = 0;
    if (elapsed > 60) {
        const Ovens o = ovens(rt);
        earned = std::min(std::floor(std::min(elapsed, o.capacity) * o.rate), o.full);
        if (!std::isfinite(earned) || earned < 0) earned = 0;
    }
    if (earned > 0) {
        settings::saveVar(rt, "StatTotalEarnedOven", settings::loadNumber(rt, "StatTotalEarnedOven", 0) + earned);
    }
    // While a popup shows, a new earning is only counted: the popup on screen is what gets paid.
    if (rt.globals().showingOfflineOvensScreen) return;
    const double offer = earned + owedBefore;
    if (!(offer > 0)) return;
    const bool doubled = owedBefore > 0 && owedDoubled;
    if (holdForNextStart) {
        // Owed as a popup left on screen would be: the next start offers it.
        settings::saveVar(rt, customalertovens::kOwedKey, offer);
        settings::saveVar(rt, customalertovens::kOwedDoubledKey, doubled ? nlohmann::json(1) : nlohmann::json());
        return;
    }
    (void)customalertovens::create(rt, offer, doubled);
}

}  // namespace dd::game
