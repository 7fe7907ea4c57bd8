// The structure catalogue `buildingList`: the 48 structures the player buys with cookies and that
// bake every second, with their price and production ladders, and the ownership milestones that
// multiply a structure's production. Built once per game on first use, when each record takes its
// count from `Owned<structure>`; afterwards the records are the truth and whoever changes a count
// saves it (setQuantityOwned does both).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::buildingList {

inline constexpr int kStructureCount = 48;
// Every structure's price rises by this factor for each unit already owned.
inline constexpr double kCostAddedEachTime = 1.3;

// `structureRecord`.
struct StructureRecord {
    std::string name;  // its key, "s1" .. "s48"
    std::string displayName;
    std::string imgName;  // frame of the structure sheet
    double baseCost = 0;  // price of the first unit
    double baseCps = 0;   // cookies per second of one unit before any multiplier
    double costAddedEachTime = kCostAddedEachTime;
    double quantityOwned = 0;  // from Owned<name>; taken as saved
};

// One row of a milestone table: owning `needed` units multiplies production by `boost`.
struct Milestone {
    double needed;
    double boost;
};

// What a milestone table gives for a count owned.
struct MilestoneBoost {
    double multiplier = 1;                // product of the boosts of every reached row
    double lastMilestone = 0;             // largest `needed` reached, 0 when none
    std::optional<double> nextMilestone;  // smallest `needed` not reached; none when all are
};

// Keys compare exactly; records never move once built, so callers may keep references.
using BuildingTable = std::map<std::string, StructureRecord, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    std::vector<std::string> externalBuildingTable;  // "s1" .. "s48": shop rows, ladders, achievements
    BuildingTable buildingTable;
};

[[nodiscard]] const std::vector<std::string>& externalBuildingTable(Runtime& rt);
[[nodiscard]] BuildingTable& buildingTable(Runtime& rt);
// The record of a key, or null for a key that is not a structure.
[[nodiscard]] StructureRecord* find(Runtime& rt, std::string_view key);
// The record of a key; std::out_of_range for any other key (the caller's handler ends there).
[[nodiscard]] StructureRecord& record(Runtime& rt, std::string_view key);

// The two milestone tables, in their order.
[[nodiscard]] std::span<const Milestone> commonMilestones();
[[nodiscard]] std::span<const Milestone> epicMilestones();
[[nodiscard]] MilestoneBoost boostFor(std::span<const Milestone> table, double quantityOwned);

// The production multiplier of a structure and its milestone progress (22 common rows).
[[nodiscard]] MilestoneBoost getBoostForCommonStructure(Runtime& rt, std::string_view key);
// The same over the five epic rows (needed 5 .. 25, boost 2 each).
[[nodiscard]] MilestoneBoost getBoostForEpicStructure(Runtime& rt, std::string_view key);

// Price of the next unit with the record's current count: baseCost x 1.3^owned.
[[nodiscard]] double nextUnitCost(const StructureRecord& r);
// Price of `quantity` units bought at once from the current count, before the panel's event and
// sale multipliers and its rounding.
[[nodiscard]] double costOfUnits(const StructureRecord& r, int quantity);

// The one way writers change a count: the record in memory and Owned<key> in the save store.
void setQuantityOwned(Runtime& rt, std::string_view key, double quantity);

}  // namespace dd::buildingList
