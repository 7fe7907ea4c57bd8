// The levelled upgrades of the older named structure model: one record per named structure
// ("CookiePressUpgrades"), 80 levels each, every level multiplying that structure's
// production by 1.27 for a price that grows by a fixed factor. Data only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::structList {

struct StructUpgradeRecord {
    std::string name;               // "<structure>Upgrades"
    std::string regularStructName;  // the name without "Upgrades"
    std::vector<std::string> displayNames;
    int level = 0;                  // levels bought, from `Level<name>`
    int maxLevel = 80;
    double upgradeBoostEachLevel = 1.27;
    std::string mainImg;            // frame of the structure-upgrade sheet
    int mainImgSheet = 0;
    const std::vector<std::string>* imgNames = nullptr;  // badge colour per level, shared
    double imgW = 50, imgH = 50;
    double baseCost = 0;            // price of the first level
    double costAddedEachLevel = 1.6;
    const std::vector<int>* sheetNumbers = nullptr;      // badge sheet per level, shared
    std::string infoName;
    std::string infoNameSingular;
    int bought = 0;                 // set by a selling screen; nothing reads it
};

using StructTable = std::map<std::string, StructUpgradeRecord, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    std::vector<std::string> badgeColours;  // 80 entries, shared by every record
    std::vector<int> badgeSheets;           // 80 zeros, shared by every record
    StructTable structTable;
};

StructTable& structTable(Runtime& rt);
// The upgrade of a named structure ("CookiePress"), or null when it has none.
StructUpgradeRecord* findForStructure(Runtime& rt, std::string_view structure);

// The whole-cookie price of the record's next level; nothing at the top level.
std::optional<double> nextLevelPrice(const StructUpgradeRecord& record);
// The production factor of a structure: 1.27 to the power of its upgrade level, 1 when the
// structure has no upgrade.
double productionFactor(Runtime& rt, std::string_view structure);

}  // namespace dd::structList
