// The 29 league tiers of the three-day seasons: the desserts collected in a season set a
// player's tier, and reaching a tier pays Rainbow Cookies. Static data.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/runtime.h"

namespace dd::leaguetiers {

struct LeagueTier {
    std::string name;  // "l1" .. "l29"
    int num = 0;       // 1 .. 29
    std::string displayName;
    std::string imgName;
    double minAmount = 0;   // season collects needed (reached at equality)
    double hardReward = 0;  // Rainbow Cookies
};

using TierTable = std::map<std::string, LeagueTier, std::less<>>;

struct State {
    State();
    TierTable tiers;
    std::vector<std::string> order;  // "l1" .. "l29"; every walk follows this
};

const TierTable& getTiersTable(Runtime& rt);
int getTotalLeagues(Runtime& rt);
// The tier keys in order, "l1" first and "l29" last (the tier list walks it).
const std::vector<std::string>& getTierOrderString(Runtime& rt);
// The key of the tier that a season collect count reaches.
std::string getTierForCollectedCount(Runtime& rt, double n);
// The key of the tier after that one; "l29" at the top.
std::string getNextTier(Runtime& rt, double n);

}  // namespace dd::leaguetiers
