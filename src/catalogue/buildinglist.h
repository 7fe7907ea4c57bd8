// The structure catalogue `buildingList`: the 48 structures the player buys with cookies and that
// bake every second, with their price and production ladders, and the ownership milestones that
// multiply a structure's production. Beside them stand the tiered structures of the structure
// screens: 49 named structures (45 of them in nine tiers of five), a gold version of each named
// and super structure, ten super structures bought with Rainbow Cookies, and 21 bakery structures
// that bake dark cookies, with the milestone tables of the tiers and the six tier questions.
//
// Built once per game on first use, when each record takes its count from `Owned<structure>`
// (and a gold version its flag from `Bought<structure>Gold`, a named structure its running timed
// boost from `StructBoost<structure>`); afterwards the records are the truth and whoever changes
// one saves it (setQuantityOwned and setBought do both).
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

// The tier numbers beside 1 to 9: the friend structures are tier 5 to the building screens and
// tier 99 to the Friend Structures screen; the super structures are tier 101. The four named
// structures outside the tiers carry tier 0.
inline constexpr int kFriendTier = 5;
inline constexpr int kFriendTierAlias = 99;
inline constexpr int kSuperTier = 101;
inline constexpr int kNoTier = 0;

// Which part of the catalogue a record belongs to.
enum class Kind { Shop, Named, Super, Gold, Bakery };

// `structureRecord`: the shop's 48 fill the first block only; the tiered structures also carry
// the fields of their kind (the others keep their defaults).
struct StructureRecord {
    std::string name;  // its key ("s1" .. "s48", "CookiePress", "SuperUfoGold" ...), the stem of its save keys
    std::string displayName;
    std::string imgName;  // frame of the structure sheet
    double baseCost = 0;  // price of the first unit (Rainbow Cookies for super structures)
    double baseCps = 0;   // cookies per second of one unit before any multiplier
    double costAddedEachTime = kCostAddedEachTime;
    double quantityOwned = 0;  // from Owned<name>; the shop's taken as saved, the others 0 or more

    Kind kind = Kind::Shop;
    std::string info;           // named, super, gold
    std::string infoTierBoost;  // gold: shown instead of info once the whole tier is golden
    double imgW = 0, imgH = 0;
    int tierNumber = kNoTier;   // named 1 .. 9 (friends 5, the four outside the tiers 0), super 101
    std::optional<std::string> secretLetter;  // named, gold; absent on most
    // The timed boost of a named structure: Rainbow Cookie price, production multiplier, length in
    // seconds, time left in frame units (1/60 s, 0 while none runs) and the multiplier in force.
    double boostCost = 0, boostMult = 1, boostTimeStart = 0, boostTime = 0;
    double boostFactor = 1;
    std::optional<double> friendCount;  // Friend1 .. Friend5: Friend Points that unlock it
    double cpsPercent = 0;  // super: share of the named structures' production one unit adds
    double darkCpS = 0;     // bakery: dark cookies per second of one unit
    double cost = 0;        // gold: price in Rainbow Cookies
    double bought = 0;      // gold: 1 once bought (Bought<base>Gold), else 0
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

// One tier: its structures in list order, their gold versions and its milestone list.
struct Tier {
    std::vector<StructureRecord*> structures;
    std::vector<const StructureRecord*> golds;
    const std::vector<Milestone>* milestones = nullptr;
};

struct State {
    explicit State(Runtime& rt);
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    std::vector<std::string> externalBuildingTable;  // "s1" .. "s48": shop rows, ladders, achievements
    BuildingTable buildingTable;

    std::vector<std::string> tieredStructureTable;      // the 45 named structures of tiers 1 .. 9, in order
    std::vector<std::string> furtherStructureTable;     // CookieCutter, TimeMachine, AlienLab, MagicBean
    std::vector<std::string> superStructTable;          // the ten, in their screen's order
    std::vector<std::string> bakeryStructTable;         // StructBakeryNormal .. StructBakerySummer
    std::vector<std::string> externalFriendStructTable;  // Friend1 .. Friend5
    std::map<int, std::vector<Milestone>> buildingTierTable;  // tiers 1 .. 9 and 99, seven entries each
    std::vector<Milestone> superStructTierTable;              // tier 101, seven entries
    std::map<int, Tier> tiers;  // 1 .. 9, 99 (the friends again) and 101
    std::vector<StructureRecord*> namedStructures;  // the 45 and then the four, in that order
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

// ---- the tiered structures ---------------------------------------------------------------------
[[nodiscard]] const std::vector<std::string>& tieredStructureTable(Runtime& rt);
[[nodiscard]] const std::vector<std::string>& furtherStructureTable(Runtime& rt);
[[nodiscard]] const std::vector<std::string>& superStructTable(Runtime& rt);
[[nodiscard]] const std::vector<std::string>& bakeryStructTable(Runtime& rt);
[[nodiscard]] const std::vector<std::string>& externalFriendStructTable(Runtime& rt);
// Every named structure record: the 45 in tier order, then the four outside the tiers.
[[nodiscard]] const std::vector<StructureRecord*>& namedStructures(Runtime& rt);
// The milestone list of a tier (1 .. 9, 99, 101); empty for any other number.
[[nodiscard]] std::span<const Milestone> buildingTierTable(Runtime& rt, int tier);
[[nodiscard]] std::span<const Milestone> superStructTierTable(Runtime& rt);

// The six tier questions. Each answers for the structures of the tier it is given (1 .. 9,
// 99 the same as 5, 101 the super structures), whichever of the two names is asked; a tier
// that holds no structure answers 0, 1 and false.
// The smallest count owned among the tier's structures (0 while any is not owned).
[[nodiscard]] double getTierQuantity(Runtime& rt, int tier);
[[nodiscard]] double getTierQuantitySuperStruct(Runtime& rt, int tier);
// The product of the boosts of every milestone the tier quantity has reached; 1 with none.
[[nodiscard]] double getBoostForTier(Runtime& rt, int tier);
[[nodiscard]] double getBoostForTierSuperStruct(Runtime& rt, int tier);
// Whether every structure of the tier has its gold version bought.
[[nodiscard]] bool hasAllGoldForTier(Runtime& rt, int tier);
[[nodiscard]] bool hasAllGoldForTierSuperStruct(Runtime& rt, int tier);

// "<structure>Gold", and back: a gold key less its last four characters is its base ("" for a
// key that does not end in "Gold").
[[nodiscard]] std::string goldKeyOf(std::string_view structure);
[[nodiscard]] std::string_view baseOfGold(std::string_view goldKey);
// The bakery a bakery structure stands for: the text after "StructBakery" ("" for other keys).
[[nodiscard]] std::string_view bakeryOf(std::string_view bakeryStructure);
// The gold version of a structure, or null when it has none.
[[nodiscard]] StructureRecord* findGold(Runtime& rt, std::string_view structure);

// Marks a gold version bought (or, for a restart, not): `bought` 1 or 0 in memory and
// Bought<key> the same in the save store.
void setBought(Runtime& rt, std::string_view goldKey, bool bought = true);

}  // namespace dd::buildingList
