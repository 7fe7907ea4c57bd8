// The tool-keyed showcase records: the bronze tools under their own names, numbered items for
// the silver and gold tiers, plain ingredients, and the live catalogue's other items.
#include "catalogue/toolshowcaselist.h"

#include <algorithm>
#include <cmath>

#include "core/customalert.h"
#include "core/scenehooks.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"

namespace dd::toolShowcaseList {
namespace {

// One row of the bronze table. The row's position also matters: the State constructor derives
// boost, needed level and cost from it, so moving a row reprices the tool.
struct Tool {
    const char* key;
    const char* displayName;
    const char* imgName;
    double size;
    // An empty value reaches the record as absent, which is distinct from an explicit 0 such as
    // the Timer's x.
    std::optional<double> x, y, rotation;
};

// In the order of the live bronze tiers (Bronze1 .. Bronze16), whose values they share.
const Tool kTools[16] = {
    {"RollingPin", "Rolling Pin", "Showcase_rollingpin", 60, 5, 7, 10},
    {"IcingGun", "Icing Gun", "Showcase_icinggun", 56, {}, {}, {}},
    {"Whisk", "Whisk", "Showcase_electricwhisk", 60, -5, 5, 5},
    {"Timer", "Cooking Timer", "Showcase_timer", 53, 0, 2, {}},
    {"MilkshakeMachine", "Milkshake Maker", "Showcase_milkshake", 58, 2, -3, {}},
    {"Apron", "Apron", "Showcase_apron", 60, {}, {}, {}},
    {"OvenMitt", "Oven Mitts", "Showcase_ovenmitt", 60, {}, {}, {}},
    {"FoodScale", "Food Scale", "Showcase_scale", 57, {}, {}, {}},
    {"MixingBowl", "Mixing Bowls", "Showcase_mixingbowl", 57, {}, {}, {}},
    {"Mixer", "Mixer", "Showcase_mixer", 60, {}, {}, {}},
    {"Spatula", "Spatula", "Showcase_spatula", 54, {}, {}, {}},
    {"ChefHat", "Chef Hat", "Showcase_hat", 54, -3, 3, {}},
    {"CupcakeLiner", "Cupcake Liners", "Showcase_cupcakeliner", 56, {}, {}, {}},
    {"PastryStand", "Pastry Stand", "Showcase_pastrystand", 60, {}, {}, {}},
    {"Blender", "Blender", "Showcase_blender", 60, {}, {}, {}},
    {"MeasuringSpoons", "Measuring Spoons", "Showcase_measuringspoons", 60, {}, {}, {}},
};

// The same sixteen keys as kTools in another order, used to start allItems. Each must match a
// kTools key exactly, because the totals look records up by this string.
constexpr const char* kCountedTools[16] = {
    "Spatula", "ChefHat", "IcingGun", "Timer", "FoodScale", "MeasuringSpoons", "Whisk", "OvenMitt",
    "RollingPin", "PastryStand", "MixingBowl", "MilkshakeMachine", "Apron", "Mixer", "CupcakeLiner", "Blender",
};

// Rounds to the nearest tenth, so that sums of binary fractions such as 2.6 + 0.2 * i don't carry
// a tiny error into the boosts.
double oneDecimal(double v) { return std::round(v * 10) / 10; }

}  // namespace

// Builds the records first, each merged with its saved state, then the list of counted keys. The
// save is read only here; later unlocks have to change the record as well as the save.
State::State(Runtime& rt) {
    auto add = [&](ShowcaseItem item) {
        // A star level outside 0 .. 3 or not whole is clamped into that range.
        const double level = settings::loadNumber(rt, "ShowcaseLevel" + item.name, 0);
        // The fraction is dropped before the clamp: 2.7 gives 2, -1 gives 0 and 7 gives 3.
        item.level = static_cast<int>(std::clamp(std::floor(level), 0.0, 3.0));
        // Without a default the load may come back empty. That counts as locked, as does a saved
        // number other than 1.
        auto unlocked = settings::loadNumber(rt, "UnlockedShowcase" + item.name);
        item.hasUnlocked = unlocked && *unlocked == 1 ? 1 : 0;
        // The key is a copy of its own, so the record still holds its name after both are moved
        // into the map. emplace would keep the first record if a key came twice.
        std::string key = item.name;
        showcaseTable.emplace(std::move(key), std::move(item));
    };
    // Bronze runs from boost 1.1, level 1 and cost 2000 for RollingPin to 2.6, level 16 and 32000
    // for MeasuringSpoons.
    for (int n = 1; n <= 16; ++n) {
        const Tool& t = kTools[n - 1];
        add({.name = t.key, .displayName = t.displayName, .imgName = t.imgName, .imgW = t.size, .imgH = t.size,
             .xOffset = t.x, .yOffset = t.y, .rotationOffset = t.rotation,
             .boostAmount = oneDecimal(1 + 0.1 * n), .levelNeeded = n, .buyType = "rainbow", .cost = 2000.0 * n});
    }
    // Normal17 to Normal32 are silver, with boosts 2.8 to 5.8; Normal33 to Normal48 are gold, with
    // 6.1 to 10.6. i restarts at 1 for gold while the cost keeps climbing, from 34000 to 96000
    // over both tiers. levelNeeded stays absent.
    for (int n = 1; n <= 32; ++n) {
        const bool silver = n <= 16;
        const int i = silver ? n : n - 16;
        add({.name = "Normal" + std::to_string(16 + n), .displayName = "Normal" + std::to_string(16 + n),
             .imgName = "Showcase_measuringspoons",
             .boostAmount = silver ? oneDecimal(2.6 + 0.2 * i) : oneDecimal(5.8 + 0.3 * i),
             .buyType = "rainbow", .cost = 2000.0 * (16 + n)});
    }
    // The integer division groups the gifts in fours: 1 to 4 give 1.1, 5 to 8 give 1.2, 9 to 12
    // give 1.3 and 13 to 16 give 1.4.
    for (int n = 1; n <= 16; ++n) {
        const std::string key = "Gift" + std::to_string(n);
        add({.name = key, .displayName = key, .imgName = "Showcase_blender",
             .boostAmount = oneDecimal(1.1 + 0.1 * ((n - 1) / 4)), .levelNeeded = 15, .buyType = "dailygift"});
    }
    auto addPlain = [&](const char* prefix, int count, double boost, const char* buyType) {
        for (int n = 1; n <= count; ++n) {
            const std::string key = prefix + std::to_string(n);
            add({.name = key, .displayName = key, .imgName = "Showcase_blender", .boostAmount = boost,
                 .levelNeeded = 15, .buyType = buyType});
        }
    };
    addPlain("Secret", 8, 1.1, "secret");
    addPlain("SpecialDay", 12, 1.25, "specialday");
    addPlain("Legendary", 8, 5, "legendary");

    // SpecialDay and Legendary items have records but are left out here, so unlocking one changes
    // neither the totals nor the boost sum.
    for (const char* key : kCountedTools) allItems.emplace_back(key);
    for (int n = 17; n <= 48; ++n) allItems.push_back("Normal" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) allItems.push_back("Secret" + std::to_string(n));
    for (int n = 1; n <= 16; ++n) allItems.push_back("Gift" + std::to_string(n));
}

const std::vector<std::string>& allItems(Runtime& rt) { return rt.get<State>().allItems; }

ShowcaseTable& showcaseTable(Runtime& rt) { return rt.get<State>().showcaseTable; }

// Takes the record by reference, so pass the one in showcaseTable; a copy would be saved as
// unlocked while the table still says locked.
void showFirstTimeDiscovery(Runtime& rt, ShowcaseItem& item) {
    customalertimage::show(rt, "New Showcase Item!", "Go to Main Menu > Showcase to see it!",
                           {.sheet = "showcase", .frame = item.imgName, .width = item.imgW, .height = item.imgH});
    soundmanager::playSound(rt, "secretfound");
    // The popup now covers whatever the finger was pressing.
    rt.engine().setFocus(nullptr);
    // The record and the save are both updated before income is recomputed, so the recalculation
    // can't read the old state.
    item.hasUnlocked = 1;
    settings::saveVar(rt, "UnlockedShowcase" + item.name, 1);
    scenehooks::recalculateCps(rt);
}

std::pair<int, int> getTotalItems(Runtime& rt) {
    auto& s = rt.get<State>();
    int unlocked = 0;
    // Walks the counted keys, not the table. A key with no record would still raise the total but
    // never the unlocked count.
    for (const auto& key : s.allItems) {
        auto it = s.showcaseTable.find(key);
        if (it != s.showcaseTable.end() && it->second.hasUnlocked == 1) ++unlocked;
    }
    return {unlocked, static_cast<int>(s.allItems.size())};
}

double getShowcaseBoost(Runtime& rt) {
    auto& s = rt.get<State>();
    double boost = 1;
    for (const auto& key : s.allItems) {
        auto it = s.showcaseTable.find(key);
        // Boosts add up instead of multiplying: items of 1.1 and 2.8 give 1 + 0.1 + 1.8 = 2.9, not
        // 3.08. With nothing unlocked the result is 1.
        if (it != s.showcaseTable.end() && it->second.hasUnlocked == 1) boost += it->second.boostAmount - 1;
    }
    return boost;
}

}  // namespace dd::toolShowcaseList
