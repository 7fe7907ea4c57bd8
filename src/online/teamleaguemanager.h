// The team leagues of the old team list: a member's season giving places it in one of our six
// tiers, from "Crumb League" up to "Golden Crust League".
#pragma once

#include <map>
#include <string>

#include "core/runtime.h"

namespace dd::teamleaguemanager {

struct Tier {
    std::string id;  // "t1" .. "t6"
    std::string displayName;
    std::string imgName;
    double minAmount = 0;  // season cookies given to reach it (reached at equality)
};

const std::map<std::string, Tier>& getLeagueTiers();
// The tier id for a season amount; "t1" for anything below the second tier (or not a number).
std::string getCurrentTier(double amount);

}  // namespace dd::teamleaguemanager
