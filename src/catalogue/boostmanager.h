// The player's stock of boost cookies (`Boost<kind>`) and the timed boosts of single
// structures (`StructBoost<structure>`): the named structures of the tiered screens carry their
// boost on their own records (length, multiplier, time left, factor); the shop's "s1" .. "s48"
// have no boost fields, so the caller that starts one of theirs supplies them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::boostmanager {

// What a timed boost of a shop structure needs: its length and its production multiplier.
struct StructBoostDef {
    double boostTimeStart = 0;  // seconds
    double boostMult = 1;
};

struct RunningStructBoost {
    double boostTime = 0;    // frame units (1/60 s) left
    double boostMult = 1;
    double boostFactor = 1;  // the structure's current multiplier
};

// Orders structure keys "s1" .. "s48" by their number, so walks follow the display order.
struct StructureOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct State {
    // Keeps the time left of every running boost in the save before each forced save and export,
    // so a boost goes on where it stood when the game closed.
    explicit State(Runtime& rt);
    std::map<std::string, RunningStructBoost, StructureOrder> structBoosts;  // the shop's
};

// The stock of a boost cookie kind; 0 when unset or not a boost cookie.
double getBoostAvailable(Runtime& rt, std::string_view kind);
// stock = stock + n (n may be negative; the stock is not clamped, callers check first).
// Names that are not boost cookies and non-finite amounts are ignored.
void modifyBoostAvailable(Runtime& rt, std::string_view kind, double n);
// Takes the given counts from the stock only when every kind has enough; false (and nothing
// taken) otherwise.
[[nodiscard]] bool trySpendBoosts(Runtime& rt, const std::map<std::string, int, std::less<>>& counts);

// `StructBoost<structure>`, 0 when unset.
double isStructBoostActive(Runtime& rt, std::string_view structure);
// Starts the timed boost of a named structure from its record's fields: `StructBoost<structure>`
// and `boostTime` = boostTimeStart x 60, `boostFactor` = boostMult x weekendPromoBoost. Ignored
// for a key that is not a named structure.
void startStructBoost(Runtime& rt, std::string_view structure);
// Starts the timed boost of one shop structure ("s1" .. "s48"); ignored for other keys or a
// length or multiplier that is not a positive finite number.
void startStructBoost(Runtime& rt, std::string_view structure, StructBoostDef def);
// Advances every running structure boost, the shop's from "s48" down and then the named ones
// from the last, by dt frame units. A boost whose time falls below 1 ends: time 0,
// `StructBoost<structure>` 0, factor 1, and income is recomputed.
void doStructBoost(Runtime& rt, double dt);
// Writes the time left of every running structure boost.
void saveStructBoosts(Runtime& rt);
// The structure's current boost multiplier, 1 when none runs.
double getStructBoostFactor(Runtime& rt, std::string_view structure);

}  // namespace dd::boostmanager
