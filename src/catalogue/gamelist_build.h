// Inside the upgrade catalogue: the ladder builders and the pieces of data that fill
// `gameTable` (common, epic, dark, other levelled records, premium). Only gamelist*.cpp use it.
#pragma once

#include <string_view>

#include "catalogue/gamelist.h"

namespace dd::gameList::build {

// `costParameters`: price of the first purchase and the ratio between successive prices.
struct CostParams {
    double startCost;
    double eachLevelFactor;
};
// `amountParameters`: effect at level 1, added per level, number of levels.
struct AmountParams {
    double startAmount;
    double eachLevelIncrement;
    int totalLevels;
};
// `prettyParameters`: shown number at level 1 and added per level.
struct PrettyParams {
    double startAmount;
    double eachLevelIncrement;
};

// One record of the builder chain with its texts.
struct ChainRow {
    std::string_view key;
    CostParams cost;
    AmountParams amount;
    std::string_view prefix;
    PrettyParams pretty;
    std::string_view suffix;
    std::string_view displayName;
    std::string_view imgName;
    std::string_view info;
};

// The builders. Each touches only the record it is given.
// Repeated addition in double precision, as the shown numbers must carry its rounding.
void buildAmounts(UpgradeRecord& r, const AmountParams& p);
void buildPrettyAmounts(UpgradeRecord& r, const PrettyParams& p);
// costs[1] = startCost (never paid), costs[L] = startCost x factor ^ (L - 2) for L = 2 .. amounts.
void buildCosts(UpgradeRecord& r, const CostParams& p);
// costs[1] = 0, costs[L] = portal price entry offset + L - 2 for L = 2 .. amounts.
void buildPortalCosts(UpgradeRecord& r, int offset);
// Entry p (1 to 70) of `portalPriceLadder`, an exact number.
[[nodiscard]] double portalPrice(int p);

// Literal decimals: entry L = (start + step x (L - 1)) / denominator, with whole numerators,
// so each entry is the double nearest the decimal (0.07 x 19 gives 1.33, not 1.3300000000000001).
[[nodiscard]] Ladder decimalLadder(int levels, long long start, long long step, long long denominator);

// Declares a record of the chain and runs the chain on it.
UpgradeRecord& addChain(GameTable& t, const ChainRow& row);
// Declares a levelled record with its texts and no ladders yet.
UpgradeRecord& addRecord(GameTable& t, std::string_view key, std::string_view displayName,
                         std::string_view imgName, std::string_view info);

void addCommonUpgrades(GameTable& t);
void addEpicUpgrades(GameTable& t);
void addDarkUpgrades(GameTable& t);
void addOtherUpgrades(GameTable& t);
void addPremiumUpgrades(GameTable& t);

}  // namespace dd::gameList::build
