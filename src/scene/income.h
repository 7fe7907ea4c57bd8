// Income of the gameplay scene: the factors that cookies per second multiply, the figure itself,
// and the value multipliers of a collected dessert. The setters (setters.cpp) fill the factors
// from the upgrade levels; recalculateCps multiplies them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "catalogue/showcaselist.h"
#include "catalogue/structlist.h"
#include "core/runtime.h"

namespace dd::game {

// A factor that a later feature adds to the income formula; it is multiplied in after the
// fixed ones, in the order the factors were added.
struct ExtraIncomeFactor {
    std::string name;
    std::function<double(Runtime&)> value;
};

// A named structure as the income formula reads it: the record, its gold version and its
// levelled upgrade (null when it has none).
struct NamedStructureIncome {
    const buildingList::StructureRecord* structure = nullptr;
    const buildingList::StructureRecord* gold = nullptr;
    const structList::StructUpgradeRecord* upgrade = nullptr;
};

struct Income {
    double cookieCps = 0;  // whole cookies per second, as last computed
    double darkCookieCps = 0;

    // The factors, in the order recalculateCps multiplies them.
    double dedicatedPlayerBoost = 1;
    double productionBoost = 1;
    double prestigeBoost = 1;
    // (the showcase factor is the global showcaseBoost)
    double epicStructureValueBoost = 0;
    double fullMeasureBoost = 1;
    double milkBoost = 1;
    double goldenBoost = 1;  // the video multiplier; 1 while no video boost runs
    double collectibleBoost = 1;
    double superStructBoost = 1;
    double shadowBoost = 1;
    double bakeryBoost = 1;
    double unstableEnergyBoost = 0;
    double discoBoost = 1;
    std::vector<ExtraIncomeFactor> extraFactors;

    // What a collect is worth beside them.
    double cookieValueBoost = 0;
    double epicCookieValueBoost = 0;
    double cookiePercentBoost = 1;
    double enchantedCookieBoost = 1;  // the step of a dessert's collect count per collect
    double manualCollectValue = 0;    // x levelUpFactor: what a finger collect adds to the chosen bakery's collects
    // The milestone boost of every rotation bakery's level (getTotalBoost), as last computed:
    // it multiplies income and every collect.
    double bakeryMilestoneBoost = 1;
    double fullMeasurePercentBoost = 0;  // kept; nothing reads it
    double levelUpFactor = 1;            // the other factor of that step

    double shadowActive = 0;
    bakeryList::BakeryRecord* bakeryEntry = nullptr;  // the active rotation bakery

    // Interval of the decorative falling desserts (frame units), kept after each recalculation;
    // 0 while nothing is baked (never reached).
    double cookieFallInterval = 0;

    // The records the formula walks, taken once at load (records never move): the structures
    // from "s48" down to "s1" and the showcase items of allItems from the last to the first.
    std::vector<const buildingList::StructureRecord*> structuresLastFirst;
    // The tiered structures: the named ones, the super structures with their gold versions, and
    // the bakery structures, each in catalogue order.
    std::vector<NamedStructureIncome> namedStructures;
    std::vector<NamedStructureIncome> superStructures;  // (no upgrade)
    std::vector<const buildingList::StructureRecord*> bakeryStructures;
    std::vector<const showcaseList::ShowcaseItem*> showcaseLastFirst;
    const gameList::UpgradeRecord* unstableEnergy = nullptr;
};

// Takes the records recalculateCps walks.
void takeIncomeRecords(Runtime& rt, Income& income);
// Writes the collect count of every bakery collected in before each forced save and export.
void keepBakeryCollectsInSave(Runtime& rt);
// A finger collect: the chosen bakery (`CurrentBakery`) gains levelUpFactor x manualCollectValue
// collects; income is recomputed when that takes it to a new level.
void countBakeryCollect(Runtime& rt);

// Cookies per second of the named structures before the scene's multipliers: for each, the
// count owned x baseCps x its timed boost x G x U x T, where G is its gold bonus (1 + owned x 0.1
// with the gold version, 1 + owned x 1 once its whole tier is golden), U its upgrade's boost per
// level raised to the level, and T its tier's milestone boost.
[[nodiscard]] double namedStructuresCps(Runtime& rt, const Income& income);
// The super-structure multiplier: 1 plus, for each super structure, the count owned x its
// percentage (x (1 + owned x 0.1) with its gold version, x (1 + owned x 1) once every super
// structure is golden) x the super tier's milestone boost.
[[nodiscard]] double superStructBoostNow(Runtime& rt, const Income& income);

// ---- what the per-frame loop and its one-second tick run for income ------------------------------
// Each frame, with the frame's units (1/60 s): the timed structure boosts count down, and one
// that ends lowers income at once.
void advanceIncomeFrame(Runtime& rt, double frameUnits);
// Each second: the dark cookies per second (getDarkCookieCps) join the dark-cookie balance.
void payDarkCookiesForOneSecond(Runtime& rt);
// The boost check of the video boost (once a second, and from recalculateCookieGodBoost):
// applies or drops the multiplier as `BoostExpireTime` says and recomputes income when it does.
// Returns whether a video boost runs.
bool checkVideoBoost(Runtime& rt);
// The active bakery's rotation index from `CurrentActiveBakery`: 1 .. 12, anything else reads 1.
[[nodiscard]] int activeBakeryIndex(Runtime& rt);
// `CurrentDimension`, 1 when absent or below 1.
[[nodiscard]] double currentDimension(Runtime& rt);
// Takes the active bakery record from `CurrentActiveBakery` (at load and by the bakery upgrade).
void takeActiveBakery(Runtime& rt);

// Applies a computed value only when it is finite; otherwise logs one line naming it and keeps
// the slot's last value. Returns whether it was applied.
bool assignFinite(double& slot, double value, const char* what);

}  // namespace dd::game
