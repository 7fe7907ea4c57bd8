// The player's stock of boost cookies (`Boost<kind>`) and the timed boosts of single
// structures (`StructBoost<structure>`).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::boostmanager {

// What a timed structure boost needs: its length and its production multiplier. The live
// structure records carry neither, so the caller that starts a boost supplies them.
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
    std::map<std::string, RunningStructBoost, StructureOrder> structBoosts;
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
// Starts the timed boost of one structure ("s1" .. "s48"); ignored for other keys or a
// length or multiplier that is not a positive finite number.
void startStructBoost(Runtime& rt, std::string_view structure, StructBoostDef def);
// Advances every running structure boost by dt frame units.
void doStructBoost(Runtime& rt, double dt);
// Writes the time left of every running structure boost.
void saveStructBoosts(Runtime& rt);
// The structure's current boost multiplier, 1 when none runs.
double getStructBoostFactor(Runtime& rt, std::string_view structure);

}  // namespace dd::boostmanager
