/*
 * Computes structure prices, production and boost percentages, and words some of them for display.
 * Prices add up a cost that grows by a fixed factor with each unit or level, and round down at the
 * end. Production and super percentages multiply independent factors, each 1 when it doesn't
 * apply, and share goldFactor.
 */
#include "tiered/prices.h"

#include <algorithm>
#include <cmath>

#include "catalogue/gamelist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"

namespace dd::tieredprices {

namespace bl = buildingList;

double structureDiscount(Runtime& rt) {
    const gameList::UpgradeRecord* sale = gameList::findUpgrade(rt, "StructureDiscount");
    if (!sale) return 1;
    // The current level must have an entry in amounts; an entry without a value counts as no
    // discount.
    return sale->amounts.at(sale->level).value_or(1);
}

int structureBuyQuantity(Runtime& rt) {
    const double q = std::floor(settings::loadNumber(rt, "StructureBuySpeed", 1));
    // Written as a negation so that NaN also falls back to 1. A stored 2.7 gives 2, 0 gives 1 and
    // 250 gives 100.
    if (!(q >= 1)) return 1;
    return static_cast<int>(std::min(q, 100.0));
}

double unitsPrice(double baseCost, double growth, double owned, int n, double eventFactor, double discount) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += baseCost * std::pow(growth, owned + i - 1);
    // Rounding happens once, on the total. Base 10, growth 1.5, 2 owned and 2 bought give 22.5 +
    // 33.75 = 56.25, so 56 with both factors at 1; rounding each unit would give 55.
    return std::floor(sum * eventFactor * discount);
}

// `level` is the level held before buying: base 100, factor 2 and 3 levels from 0 cost 100 + 200 +
// 400 = 700.
double levelsPrice(double baseCost, double level, int n, double factor) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += baseCost * std::pow(factor, level + i - 1);
    return std::floor(sum);
}

double superUnitPrice(const bl::StructureRecord& r, double eventFactor, double discount) {
    // Equals unitsPrice for a single unit at the quantity now owned.
    return std::floor(r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned) * eventFactor * discount);
}

double goldFactor(Runtime& rt, const bl::StructureRecord& r, const GoldBonus& bonus) {
    const bl::StructureRecord* gold = bl::findGold(rt, r.name);
    if (!gold || gold->bought != 1) return 1;
    const bool allGold = r.tierNumber == bl::kSuperTier ? bl::hasAllGoldForTierSuperStruct(rt, r.tierNumber)
                                                        : bl::hasAllGoldForTier(rt, r.tierNumber);
    // The bonus grows with the units owned: 50 units at 0.01 each give a factor of 1.5.
    return 1 + r.quantityOwned * (allGold ? bonus.perUnitAllGold : bonus.perUnit);
}

double unitProduction(Runtime& rt, const bl::StructureRecord& r, const GoldBonus& bonus, SceneBoosts boosts) {
    const Globals& gl = rt.globals();
    double upgrade = 1;
    // A boost of 2 at level 3 multiplies by 8; level 0 or no record leaves 1.
    if (const structList::StructUpgradeRecord* u = structList::findForStructure(rt, r.name))
        upgrade = std::pow(u->upgradeBoostEachLevel, u->level);
    return r.baseCps * r.boostFactor * goldFactor(rt, r, bonus) * (boosts.fullMeasure ? gl.fullMeasureBoost : 1) *
           (boosts.showcase ? gl.showcaseBoost : 1) * upgrade * bl::getBoostForTier(rt, r.tierNumber);
}

double superPercent(Runtime& rt, const bl::StructureRecord& r) {
    // cpsPercent is a fraction: 0.02 with a gold factor of 1.5 and a tier boost of 2 shows as 6.
    return r.cpsPercent * goldFactor(rt, r, GoldBonus{}) * 100 * bl::getBoostForTierSuperStruct(rt, bl::kSuperTier);
}

std::string superPercentText(Runtime& rt, const bl::StructureRecord& r) {
    return numberformat::formatNumber(superPercent(rt, r), "Long");
}

std::string totalBoostText(double superStructBoost) {
    double p = (superStructBoost - 1) * 100;
    std::string figure;
    // A small but real boost is raised to 0.5: 1.002 would be 0.2. Exactly 1 still shows 0, and
    // 1.25 shows 25.
    if (p > 0 && p < 0.5) {
        figure = "0.5";
    } else if (p >= 1000) {
        figure = numberformat::formatNumber(p, "Long");
    } else {
        figure = numberformat::numberText(p);
    }
    return "Total Boost +" + figure + "%";
}

std::string boostTitle(double boost) { return numberformat::numberText(boost) + "x Boost"; }

}  // namespace dd::tieredprices
