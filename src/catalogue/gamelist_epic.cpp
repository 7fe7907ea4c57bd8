// The epic upgrades, paid in Rainbow Cookies: the 13 of the Upgrades panel's EPIC tab in its
// order, three that no screen sells, and the ten dessert and ten structure boosts.
#include "catalogue/gamelist_build.h"

#include <string>

namespace dd::gameList::build {
namespace {

// Columns as in the common upgrades.
const ChainRow kEpicRows[] = {
    {"EpicVideoAdDuration", {200, 1.15}, {60, 5, 37}, "", {60, 5}, " mins",
     "Video Boost Time", "GameUpgrades_videoboost", "Increases the max time of the video boost by +5 mins"},
    {"EpicVideoAdBoost", {5000, 3}, {3, 1, 5}, "", {3, 1}, "x boost",
     "Video Ad Boost", "GameUpgrades_videoboost", "Add +1x to the video boost multiplier"},
    {"EpicFingerMagnetRadius", {50, 1.6}, {30, 6, 15}, "", {30, 6}, " px",
     "Magnetic Attraction", "GameUpgrades_range", "Increase the radius of attraction to your finger by +6px"},
    {"EpicStructureSale", {600, 1.21}, {1, -0.01, 26}, "-", {0, 1}, "%",
     "Structure Sale", "GameUpgrades_structuresale", "Decrease the cost of common structures by -1%"},
    {"EpicUpgradeSale", {600, 1.21}, {1, -0.01, 26}, "-", {0, 1}, "%",
     "Upgrade Sale", "GameUpgrades_upgradesale", "Decrease the cost of common upgrades by -1%"},
    {"EpicCookieSale", {600, 1.21}, {1, -0.01, 26}, "-", {0, 1}, "%",
     "Dessert Sale", "GameUpgrades_dessertsale", "Decrease the cost of common desserts by -1%"},
    {"EpicCriticalBang", {250, 1.2}, {10, 0.5, 30}, "+", {0, 5}, "%",
     "Critical Bang", "GameUpgrades_bigcritical", "Increase the value of a critical collect by +5%"},
    {"EpicCupcakeBoost", {1000, 1.43}, {1, 0.25, 15}, "+", {0, 0.25}, "%",
     "Cupcake Boost", "GameUpgrades_cupcakes", "The boost of each cupcake is increased by +0.25%"},
    {"EpicCupcakeEarning", {100, 1.15}, {1, 0.01, 50}, "+", {0, 1}, "%",
     "Cupcake Sale", "GameUpgrades_cupcakes", "Cupcakes are +1% easier to earn"},
    {"EpicOvenEfficiency", {1000, 1.7}, {10, 10, 10}, "", {10, 10}, "% efficient",
     "Efficient Ovens", "GameUpgrades_oventime", "Increase the efficiency of ovens by +10%"},
    {"EpicDiscoTime", {400, 1.2}, {8, 0.2, 30}, "", {8, 0.2}, " sec",
     "Disco Time", "GameUpgrades_disco", "Disco lasts for +0.2 sec"},
    {"EpicFlashForward", {350, 1.2}, {1, 1, 30}, "", {0.1, 0.1}, "%",
     "Flash Forward", "GameUpgrades_flashforward", "Increase the chance for screen to fill with desserts by +0.1%"},
    {"EpicRainbowFallChance", {350, 1.2}, {50, 5, 31}, "", {5, 0.5}, "%",
     "Magic Fall Chance", "GameUpgrades_rainbowstorm", "Increase the chance for Magic Cookies to fall by +0.5%"},
    {"EpicMilkshakeValue", {350, 1.2}, {30, 3, 20}, "+", {0, 10}, "%",
     "Milkshake Value", "GameUpgrades_hammer", "Milkshakes give +10% more cookies"},
    {"EpicMilkshakeSpawn", {350, 1.2}, {300, -5, 59}, "-", {0, 5}, " secs",
     "Milkshake Spawn", "GameUpgrades_hammer", "Decrease Milkshake spawn time by -5 secs"},
    {"EpicMoreCustomers", {350, 1.2}, {1, 0.01, 51}, "+", {0, 1}, "%",
     "Customer Acquisition", "GameUpgrades_hammer", "Increase bakery customers by +1%"},
};

// The wording and image of one boost. It has no number of its own: the position in the arrays
// below decides which k, and so which price and step, the text goes with.
struct BoostText {
    std::string_view displayName;
    std::string_view imgName;
};

// Entry k - 1 belongs to boost k, so "Fresher Dough" is boost 1 with +10% a step and "Secret
// Recipe" is boost 10 with +100%. Reordering the entries moves names to other prices. The fixed
// size rejects an eleventh entry, but with fewer than ten the rest would silently be blank.
const BoostText kCookieBoosts[10] = {
    {"Fresher Dough", "GameUpgrades_freshdough"},       {"Thicker Frosting", "GameUpgrades_thickfrosting"},
    {"Flash Baking", "GameUpgrades_flashbaking"},       {"Increased Calories", "GameUpgrades_calories"},
    {"Freshness Guarantee", "GameUpgrades_freshness"},  {"Extra Toppings", "GameUpgrades_extratoppings"},
    {"Bigger Portions", "GameUpgrades_biggerportions"}, {"Imported Ingredients", "GameUpgrades_ingredients"},
    {"Higher Profits", "GameUpgrades_higherprofit"},    {"Secret Recipe", "GameUpgrades_recipe"},
};

// Indexed the same way as the dessert boosts: "Carbon Components" is the third entry, so it
// becomes EpicStructureBoost3 with +30% a step.
const BoostText kStructureBoosts[10] = {
    {"Reinforced Plastics", "GameUpgrades_plastic"},  {"High Strength Steel", "GameUpgrades_steel"},
    {"Carbon Components", "GameUpgrades_carbonfibre"}, {"Molecular Bonding", "GameUpgrades_molecular"},
    {"Industrial Polymers", "GameUpgrades_polymer"},  {"Energy Efficient", "GameUpgrades_energyefficient"},
    {"Optimized Timing", "GameUpgrades_timing"},      {"Atomic Precision", "GameUpgrades_atomic"},
    {"Permanent Adhesives", "GameUpgrades_glue"},     {"Extended Warranties", "GameUpgrades_warranty"},
};

// Boost k: five levels to buy from 500k Rainbow Cookies, each step adding 0.1k to the factor.
void addBoost(GameTable& t, const std::string& key, int k, const BoostText& text, const std::string& info) {
    // Six amounts, because level 1 is the unbought state. For k = 3 the factor runs 1, 1.3, 1.6,
    // 1.9, 2.2, 2.5 while the shown value runs from +0% to +150% in steps of 30, so both ladders
    // say the same thing. The division has to be by 10.0: with a whole 10 the step would be 0 for
    // k = 1 to 9.
    const ChainRow row{key, {500.0 * k, 2}, {1, k / 10.0, 6}, "+", {0, 10.0 * k}, "%",
                       text.displayName, text.imgName, info};
    // The row is used up within this call, so the key and info strings the caller built as
    // temporaries outlive it.
    addChain(t, row);
}

}  // namespace

// Everything goes through addChain: first the hand-written rows, then the twenty boosts, whose
// rows are computed because they differ only by k and their texts.
void addEpicUpgrades(GameTable& t) {
    // In these rows the real amounts and the shown ones are separate ladders that must be kept in
    // step. EpicCriticalBang goes from 10 to 24.5 in steps of 0.5 and shows +0% to +145% in steps
    // of 5, since 0.5 is 5% of the starting 10.
    for (const auto& row : kEpicRows) addChain(t, row);
    // Counts from 1 because k is a multiplier as well as the key's suffix; starting at 0 would
    // give a boost with no price and no effect.
    for (int k = 1; k <= 10; ++k) {
        // The same 10 x k that addBoost uses as its display step, so the description and the shown
        // ladder agree.
        const std::string percent = std::to_string(10 * k);
        addBoost(t, "EpicCookieBoost" + std::to_string(k), k, kCookieBoosts[k - 1],
                 "Increase the value of common desserts by +" + percent + "%");
        // Shares k, and with it prices and steps, with the dessert boost above. Only the key, the
        // texts and the image differ.
        addBoost(t, "EpicStructureBoost" + std::to_string(k), k, kStructureBoosts[k - 1],
                 "Increase the production of common structures by +" + percent + "%");
    }
}

}  // namespace dd::gameList::build
