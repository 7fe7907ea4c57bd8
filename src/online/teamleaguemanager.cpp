/*
 * Holds the fixed table of league tiers and picks the highest one that an amount reaches.
 */
#include "online/teamleaguemanager.h"

#include <cmath>

namespace dd::teamleaguemanager {

const std::map<std::string, Tier>& getLeagueTiers() {
    static const std::map<std::string, Tier> tiers = {
        {"t1", {"t1", "Crumb League", "League_none.png", 0}},
        {"t2", {"t2", "Dough League", "League_unemployed.png", 10'000}},
        {"t3", {"t3", "Batter League", "League_intern.png", 250'000}},
        {"t4", {"t4", "Glaze League", "League_junior.png", 5'000'000}},
        {"t5", {"t5", "Fondant League", "League_senior.png", 100'000'000}},
        {"t6", {"t6", "Golden Crust League", "League_grand.png", 2'000'000'000}},
    };
    return tiers;
}

std::string getCurrentTier(double amount) {
    std::string best = "t1";
    if (!std::isfinite(amount)) return best;
    // 300,000 passes t1, t2 and t3, so t3 wins. Comparing minimums with the best so far keeps the
    // result independent of the map's text order, in which a "t10" would come before "t2".
    for (const auto& [id, tier] : getLeagueTiers())
        if (amount >= tier.minAmount && tier.minAmount >= getLeagueTiers().at(best).minAmount) best = id;
    return best;
}

}  // namespace dd::teamleaguemanager
