// The numbers the tiered structure screens show and charge: prices of several units or levels
// bought in one tap, each summed term by term and floored once, where its screen floors it; a
// named structure's production per unit with its gold, upgrade and milestone factors; a super
// structure's percentage; and the Super Structures header's "Total Boost" figure.
#pragma once

#include <string>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"

namespace dd::tieredprices {

// The price factor of the game upgrade "Structure Sale" at its current level (1 at level 1,
// 0.005 less a level). The screens read it once, when they are built.
[[nodiscard]] double structureDiscount(Runtime& rt);

// How many units or levels one tap on BUY or UPGRADE makes: the saved `StructureBuySpeed`, read
// as a whole number from 1 to 100 (1 when unset or not a number), so no hostile save turns a
// price into a billion-term sum.
[[nodiscard]] int structureBuyQuantity(Runtime& rt);

// n units bought at once with `owned` already owned:
// floor((sum for i = 1..n of baseCost x growth^(owned + i - 1)) x eventFactor x discount).
[[nodiscard]] double unitsPrice(double baseCost, double growth, double owned, int n, double eventFactor,
                                double discount);
// n levels bought at once from `level`: floor(sum for i = 1..n of baseCost x factor^(level + i - 1)).
// n of 0 costs 0.
[[nodiscard]] double levelsPrice(double baseCost, double level, int n, double factor);
// The next unit of a super structure in Rainbow Cookies:
// floor(baseCost x growth^owned x eventFactor x discount).
[[nodiscard]] double superUnitPrice(const buildingList::StructureRecord& r, double eventFactor, double discount);

// How much a gold version raises a structure's output for each unit owned, and how much once
// every structure of its tier has its gold version. Each screen has its own pair.
struct GoldBonus {
    double perUnit = 0.1;
    double perUnitAllGold = 1;
};
// The gold factor G of a structure: 1 without its gold version, 1 + owned x perUnit with it,
// 1 + owned x perUnitAllGold once its whole tier is golden.
[[nodiscard]] double goldFactor(Runtime& rt, const buildingList::StructureRecord& r, const GoldBonus& bonus);
// Cookies per second of one unit of a named structure as the building screens show it:
// baseCps x boostFactor x G x fullMeasureBoost x showcaseBoost x U x T, U being its upgrade's
// boost to the power of its level and T its tier's milestone boost.
// The scene's multipliers a screen counts in it (some building screens leave them out).
struct SceneBoosts {
    bool fullMeasure = true;
    bool showcase = true;
};
[[nodiscard]] double unitProduction(Runtime& rt, const buildingList::StructureRecord& r, const GoldBonus& bonus,
                                    SceneBoosts boosts = {});

// A super structure's share of the normal structures' production, in percent, as its row shows
// it before rounding: cpsPercent (times the gold factor) x 100 x the super tier's boost.
[[nodiscard]] double superPercent(Runtime& rt, const buildingList::StructureRecord& r);
// The figure the row shows: superPercent written in the long style (a whole number).
[[nodiscard]] std::string superPercentText(Runtime& rt, const buildingList::StructureRecord& r);

// "Total Boost +<P>%" for a super-structure multiplier m: P = (m - 1) x 100; a P above 0 and
// below 0.5 reads 0.5, from 1000 on it is grouped, below that the plain number.
[[nodiscard]] std::string totalBoostText(double superStructBoost);

// "<boost>x Boost", the title of a milestone's popup ("1.5x Boost").
[[nodiscard]] std::string boostTitle(double boost);

}  // namespace dd::tieredprices
