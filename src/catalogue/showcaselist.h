// The showcase catalogue (`showcaseList`): baking tools and ingredients that, once unlocked,
// raise all earnings. 92 items in seven groups; only the 64 of `allItems` (three tiers of
// tools and the gift ingredients) count toward the boost, the item count and the shelf.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::showcaseList {

struct ShowcaseItem {
    std::string name;         // key; the <name> of UnlockedShowcase<name> and ShowcaseLevel<name>
    std::string displayName;
    std::string imgName;      // frame (no extension) of the showcase sheet
    double imgW = 60, imgH = 60;
    std::optional<double> xOffset, yOffset, rotationOffset;
    double boostAmount = 1;   // adds boostAmount - 1 to the showcase boost once unlocked
    std::optional<int> levelNeeded;
    int level = 0;            // star level 0..3
    int hasUnlocked = 0;      // 0 or 1
    std::string buyType;      // "rainbow", "dailygift", "secret", "specialday", "legendary"
    double cost = 200;        // Rainbow Cookies for "rainbow" items
};

using ShowcaseTable = std::map<std::string, ShowcaseItem, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    ShowcaseTable showcaseTable;
    std::vector<std::string> allItems;
};

ShowcaseTable& showcaseTable(Runtime& rt);
// Bronze1..16, Silver1..16, Gold1..16, Gift1..16, in that order.
const std::vector<std::string>& allItems(Runtime& rt);
ShowcaseItem* find(Runtime& rt, std::string_view name);

// Unlocks and announces an item: picture popup, the "secretfound" sound, the touch focus
// released, the save key written, income recomputed. Callers pass a locked item.
void showFirstTimeDiscovery(Runtime& rt, ShowcaseItem& item);
// The announcement's picture popup alone.
void showDiscoveryPopup(Runtime& rt, const ShowcaseItem& item);

struct Totals {
    int unlocked = 0;
    int total = 0;
};
Totals getTotalItems(Runtime& rt);

// Cupcakes the player must hold for each showcase restart: entry k (from 0) is the price of
// the next restart while the restart counter ShowcaseLevel is k. Sixteen restarts in all.
const std::vector<double>& unlockAmounts();

// 1 plus (boostAmount - 1) over the unlocked items of allItems: what the income formula
// takes as the showcase boost.
double showcaseBoostOf(Runtime& rt);

}  // namespace dd::showcaseList
