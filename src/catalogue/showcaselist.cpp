/*
 * Turns constant tables of tools, ingredients and special items into one table of records, then
 * answers lookups, counts and the earnings boost from it. The State constructor fills in each
 * record, merges its saved star level and unlock flag, and lists in allItems the names that count.
 * Totals and the boost walk that list and fetch records through find, so an item left off it can
 * be unlocked without changing either. showFirstTimeDiscovery announces an item, sets and saves
 * its flag, and asks for the income to be recomputed last.
 */
#include "catalogue/showcaselist.h"

#include <algorithm>
#include <cmath>

#include "core/customalert.h"
#include "core/scenehooks.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"

namespace dd::showcaseList {
namespace {

// One row serves three items, the bronze, silver and gold copy of a tool, which share picture,
// size and offsets and differ in boost. An empty offset is handed on as empty, which stays
// distinct from an offset of 0.
struct Tool {
    const char* name;
    const char* imgName;
    double size;
    std::optional<double> x, y, rotation;
    double bronze, silver, gold;  // boostAmount per tier, as printed (one decimal)
};

constexpr auto none = std::nullopt;

const Tool kTools[16] = {
    {"Rolling Pin", "Showcase_rollingpin", 60, 5, 7, 10, 1.1, 2.8, 6.1},
    {"Icing Gun", "Showcase_icinggun", 56, none, none, none, 1.2, 3.0, 6.4},
    {"Whisk", "Showcase_electricwhisk", 60, -5, 5, 5, 1.3, 3.2, 6.7},
    {"Cooking Timer", "Showcase_timer", 53, 0, 2, none, 1.4, 3.4, 7.0},
    {"Milkshake Maker", "Showcase_milkshake", 58, 2, -3, none, 1.5, 3.6, 7.3},
    {"Apron", "Showcase_apron", 60, none, none, none, 1.6, 3.8, 7.6},
    {"Oven Mitts", "Showcase_ovenmitt", 60, none, none, none, 1.7, 4.0, 7.9},
    {"Food Scale", "Showcase_scale", 57, none, none, none, 1.8, 4.2, 8.2},
    {"Mixing Bowls", "Showcase_mixingbowl", 57, none, none, none, 1.9, 4.4, 8.5},
    {"Mixer", "Showcase_mixer", 60, none, none, none, 2.0, 4.6, 8.8},
    {"Spatula", "Showcase_spatula", 54, none, none, none, 2.1, 4.8, 9.1},
    {"Chef Hat", "Showcase_hat", 54, -3, 3, none, 2.2, 5.0, 9.4},
    {"Cupcake Liners", "Showcase_cupcakeliner", 56, none, none, none, 2.3, 5.2, 9.7},
    {"Pastry Stand", "Showcase_pastrystand", 60, none, none, none, 2.4, 5.4, 10.0},
    {"Blender", "Showcase_blender", 60, none, none, none, 2.5, 5.6, 10.3},
    {"Measuring Spoons", "Showcase_measuringspoons", 60, none, none, none, 2.6, 5.8, 10.6},
};

struct Ingredient {
    const char* displayName;
    const char* imgName;
    double size;
    std::optional<double> x, y;
};

const Ingredient kIngredients[16] = {
    {"Salt", "Showcase_salt", 58, none, none},
    {"Eggs", "Showcase_eggs", 60, none, none},
    {"Oil", "Showcase_oil", 56, 2, none},
    {"Peanut Butter", "Showcase_peanutbutter", 59, none, -2},
    {"Sugar", "Showcase_sugar", 58, none, 2},
    {"Baking Soda", "Showcase_bakingsoda", 58, none, none},
    {"Cinnamon", "Showcase_cinnamon", 60, none, none},
    {"Icing", "Showcase_icing", 60, none, none},
    {"Oatmeal", "Showcase_oatmeal", 60, none, -1},
    {"Sprikles", "Showcase_sprinkles", 60, none, -2},
    {"Flour", "Showcase_flour", 57, -2, -2},
    {"Chocolate Chips", "Showcase_chocolatechips", 56, none, 1},
    {"Brown Sugar", "Showcase_brownsugar", 56, none, -3},
    {"Nuts", "Showcase_nuts", 57, none, -3},
    {"Butter", "Showcase_butter", 60, 4, none},
    {"Vanilla Extract", "Showcase_vanillaextract", 60, 3, -3},
};

constexpr double kGiftBoost[4] = {1.1, 1.2, 1.3, 1.4};  // Gift1..4, 5..8, 9..12, 13..16
constexpr double kOtherCost = 200;
constexpr int kOtherLevelNeeded = 15;
constexpr int kMaxStarLevel = 3;

State& state(Runtime& rt) { return rt.get<State>(); }

// Needs item.name to be set, since both save keys are built from it. A saved level is floored and
// then held to 0..3, so 2.7 loads as 2 and 7 loads as 3.
void loadProgress(Runtime& rt, ShowcaseItem& item) {
    double level = settings::loadNumber(rt, "ShowcaseLevel" + item.name, 0);
    item.level = static_cast<int>(std::clamp(std::floor(level), 0.0, double(kMaxStarLevel)));
    // A non-zero number of whatever size becomes 1, because the counting and boost loops compare
    // the flag with exactly 1.
    item.hasUnlocked = settings::loadNumber(rt, "UnlockedShowcase" + item.name, 0) != 0 ? 1 : 0;
}

}  // namespace

State::State(Runtime& rt) {
    auto add = [&](ShowcaseItem item, bool counts) {
        loadProgress(rt, item);
        if (counts) allItems.push_back(item.name);
        // The key is copied out before the item is moved, since a moved-from name could be empty
        // by the time the table takes its key.
        std::string key = item.name;
        showcaseTable.emplace(std::move(key), std::move(item));
    };

    // The three tool tiers: a tool's price is 2000 times its place 1..48 in allItems.
    const char* tiers[3] = {"Bronze", "Silver", "Gold"};
    for (int tier = 0; tier < 3; ++tier) {
        for (int n = 1; n <= 16; ++n) {
            const Tool& t = kTools[n - 1];
            ShowcaseItem item;
            item.name = std::string(tiers[tier]) + std::to_string(n);
            item.displayName = std::string(tiers[tier]) + " " + t.name;
            item.imgName = t.imgName;
            item.imgW = item.imgH = t.size;
            item.xOffset = t.x;
            item.yOffset = t.y;
            item.rotationOffset = t.rotation;
            item.boostAmount = tier == 0 ? t.bronze : tier == 1 ? t.silver : t.gold;
            // Bronze tools ask for levels 1 to 16 by their place; silver and gold leave
            // levelNeeded empty, so a reader must test it before use.
            if (tier == 0) item.levelNeeded = n;
            item.buyType = "rainbow";
            // Silver3 has tier 1 and n 3, so it costs 2000 x (16 + 3) = 38000; Gold16 comes to
            // 96000.
            item.cost = 2000.0 * (16 * tier + n);
            add(std::move(item), true);
        }
    }
    for (int n = 1; n <= 16; ++n) {
        const Ingredient& g = kIngredients[n - 1];
        ShowcaseItem item;
        item.name = "Gift" + std::to_string(n);
        item.displayName = g.displayName;
        item.imgName = g.imgName;
        item.imgW = item.imgH = g.size;
        item.xOffset = g.x;
        item.yOffset = g.y;
        // Integer division groups the gifts by four: n = 4 gives index 0 and 1.1, n = 5 gives
        // index 1 and 1.2, n = 16 gives index 3 and 1.4.
        item.boostAmount = kGiftBoost[(n - 1) / 4];
        item.levelNeeded = kOtherLevelNeeded;
        item.buyType = "dailygift";
        item.cost = kOtherCost;
        add(std::move(item), true);
    }

    // Items outside allItems: they can be unlocked and saved, but add nothing.
    struct Group {
        const char* prefix;
        int count;
        double boost;
        const char* buyType;
    };
    const Group others[] = {{"Secret", 8, 1.1, "secret"},
                            {"SpecialDay", 12, 1.25, "specialday"},
                            {"Legendary", 8, 5, "legendary"}};
    for (const Group& grp : others) {
        for (int n = 1; n <= grp.count; ++n) {
            ShowcaseItem item;
            item.name = grp.prefix + std::to_string(n);
            item.displayName = item.name;
            item.imgName = "Showcase_blender";
            item.boostAmount = grp.boost;
            item.levelNeeded = kOtherLevelNeeded;
            item.buyType = grp.buyType;
            item.cost = kOtherCost;
            add(std::move(item), false);
        }
    }
}

ShowcaseTable& showcaseTable(Runtime& rt) { return state(rt).showcaseTable; }
const std::vector<std::string>& allItems(Runtime& rt) { return state(rt).allItems; }

// Returns a pointer into the table, not a copy, so a change made through it is what later counts
// see. Map entries keep their address when others are added; an unknown name gives null.
ShowcaseItem* find(Runtime& rt, std::string_view name) {
    auto& table = state(rt).showcaseTable;
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

void showDiscoveryPopup(Runtime& rt, const ShowcaseItem& item) {
    customalertimage::show(rt, "New Showcase Item!", "Go to Main Menu > Showcase to see it!",
                           {.sheet = "showcase", .frame = item.imgName, .width = item.imgW, .height = item.imgH});
}

void showFirstTimeDiscovery(Runtime& rt, ShowcaseItem& item) {
    showDiscoveryPopup(rt, item);
    soundmanager::playSound(rt, "secretfound");
    // The popup now covers whatever the finger was pressing.
    rt.engine().setFocus(nullptr);
    // The flag is set before the recomputation, so a boost taken from showcaseBoostOf at that
    // point includes the new item.
    item.hasUnlocked = 1;
    settings::saveVar(rt, "UnlockedShowcase" + item.name, 1);
    scenehooks::recalculateCps(rt);
}

Totals getTotalItems(Runtime& rt) {
    Totals t;
    for (const std::string& key : state(rt).allItems) {
        // The pointer is used without a null test because the constructor puts each name of
        // allItems in the table too; erasing such an entry would break this loop and the boost
        // loop.
        if (find(rt, key)->hasUnlocked == 1) ++t.unlocked;
        ++t.total;
    }
    return t;
}

const std::vector<double>& unlockAmounts() {
    // Each restart asks a few prestiges more than the last.
    static const std::vector<double> amounts = {10,   25,   50,   100,  200,  350,  500,  750,
                                                1000, 1500, 2000, 3000, 4000, 5000, 7500, 10000};
    return amounts;
}

double showcaseBoostOf(Runtime& rt) {
    double boost = 1;
    for (const std::string& key : state(rt).allItems) {
        const ShowcaseItem* item = find(rt, key);
        // Boosts add up instead of multiplying: unlocked items of 1.1 and 1.2 give 1 + 0.1 + 0.2 =
        // 1.3, not 1.32. With nothing unlocked the result stays 1.
        if (item->hasUnlocked == 1) boost += item->boostAmount - 1;
    }
    return boost;
}

}  // namespace dd::showcaseList
