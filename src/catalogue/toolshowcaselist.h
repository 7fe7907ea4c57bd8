// An earlier form of the showcase catalogue, keyed by the tools' own names ("RollingPin")
// and with numbered items in place of the silver and gold tiers. It has the live catalogue's
// shape and operations; nothing in the game loads it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/runtime.h"

namespace dd::toolShowcaseList {

struct ShowcaseItem {
    std::string name;  // key, suffix of `UnlockedShowcase<name>` and `ShowcaseLevel<name>`
    std::string displayName;
    std::string imgName;  // frame of the showcase sheet
    double imgW = 60, imgH = 60;
    std::optional<double> xOffset, yOffset, rotationOffset;
    double boostAmount = 1;
    std::optional<int> levelNeeded;
    int level = 0;        // star level from the save
    int hasUnlocked = 0;  // 0 or 1 from the save
    std::string buyType;  // "rainbow", "dailygift", "secret", "specialday", "legendary"
    double cost = 200;
};

using ShowcaseTable = std::map<std::string, ShowcaseItem, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    std::vector<std::string> allItems;  // the 72 keys that count
    ShowcaseTable showcaseTable;        // 92 records
};

const std::vector<std::string>& allItems(Runtime& rt);
ShowcaseTable& showcaseTable(Runtime& rt);

// Unlocks and announces an item (picture popup, sound), saves it and recomputes income.
void showFirstTimeDiscovery(Runtime& rt, ShowcaseItem& item);
// How many counted items are unlocked, and how many are counted (72).
std::pair<int, int> getTotalItems(Runtime& rt);
// 1 plus (boostAmount - 1) over the unlocked counted items, as the scene sums it.
double getShowcaseBoost(Runtime& rt);

}  // namespace dd::toolShowcaseList
