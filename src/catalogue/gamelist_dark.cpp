// The dark upgrades of the Mystic Portal: 25 sold for dark cookies in the order of their
// place on the portal's upgrade screen (which is also their offset into the portal price
// ladder), and four with no prices. Each has 20 levels of literal amounts (L - 1) x step.
#include "catalogue/gamelist_build.h"

namespace dd::gameList::build {
namespace {

// Fills the game table with the dark upgrades from one constant list. addDarkUpgrades walks that
// list from top to bottom; for each row it has addRecord create the entry, then writes the unlock
// level and a 20-level amount ladder into the reference it got back. A row with a positive offset
// also gets its costs from buildPortalCosts, while offset 0 leaves them empty. A new upgrade
// therefore needs only a new row, but its step, offset and description have to agree with each
// other.
struct DarkRow {
    int offset;  // 0 on the four records without prices
    std::string_view key;
    // Rises by 10 from row to row. On the priced rows it equals ten times the offset (offset 7
    // unlocks at 70), and the four unpriced rows carry on from 260 to 290.
    int unlockLevel;
    long long stepThousandths;  // the step per level, in thousandths
    // May differ from the key: GoodRainbowStorm is shown as "Good Storm Boost". Records are added
    // under the key, so rewording this text doesn't affect look-ups.
    std::string_view displayName;
    // Not unique. Upgrades of one family share an image, as the four loot bag rows do.
    std::string_view imgName;
    // The percentage in the text is typed by hand and has to match stepThousandths: 10 reads as
    // 1%, 1 as 0.1% and 16 as 1.6%. Change both together.
    std::string_view info;
};

// The offsets of the priced rows run from 1 to 25 without gaps or repeats. Each one picks the
// row's place on the portal price ladder, so renumbering a row changes what it costs and not just
// where it is listed.
const DarkRow kDarkRows[] = {
    {1, "GoodLootBags", 10, 10, "Good Loot Bags", "GameUpgrades_lootbag",
     "Each Loot Bag and Special Loot Bag has 1% more loot inside."},
    {2, "GoodDailyGifts", 20, 10, "Good Daily Gifts", "GameUpgrades_dailygift",
     "Each Daily Gift has 1% more rewards inside."},
    {3, "GreatLootBags", 30, 20, "Great Loot Bags", "GameUpgrades_lootbag",
     "Each Loot Bag and Special Loot Bag has 2% more loot inside."},
    {4, "GreatDailyGifts", 40, 20, "Great Daily Gifts", "GameUpgrades_dailygift",
     "Each Daily Gift has 2% more rewards inside."},
    {5, "MoreCupcakes", 50, 1, "More Cupcakes", "GameUpgrades_cupcakes", "Cupcakes are 0.1% easier to earn."},
    {6, "AmazingLootBags", 60, 40, "Amazing Loot Bags", "GameUpgrades_lootbag",
     "Each Loot Bag and Special Loot Bag has 4% more loot inside."},
    {7, "AmazingDailyGifts", 70, 40, "Amazing Daily Gifts", "GameUpgrades_dailygift",
     "Each Daily Gift has 4% more rewards inside."},
    {8, "IncredibleLootBags", 80, 70, "Incredible Loot Bags", "GameUpgrades_lootbag",
     "Each Loot Bag and Special Loot Bag has 7% more loot inside."},
    {9, "IncredibleDailyGifts", 90, 70, "Incredible Daily Gifts", "GameUpgrades_dailygift",
     "Each Daily Gift has 7% more rewards inside."},
    {10, "ExtraCupcakes", 100, 2, "Extra Cupcakes", "GameUpgrades_cupcakes", "Cupcakes are 0.2% easier to earn."},
    {11, "GoodBakeryBoost", 110, 50, "Good Bakery Boost", "GameUpgrades_boosted",
     "Bakery Themes level up 5% faster."},
    {12, "GoodDedicatedPlayer", 120, 1, "Good Dedicated Player", "GameUpgrades_loyalty",
     "Get a bigger boost the more you play.\n\nUpgrades increase the boost by 0.1%."},
    {13, "GreatBakeryBoost", 130, 100, "Great Bakery Boost", "GameUpgrades_boosted",
     "Bakery Themes level up 10% faster."},
    {14, "GreatDedicatedPlayer", 140, 2, "Great Dedicated Player", "GameUpgrades_loyalty",
     "Get a bigger boost the more you play.\n\nUpgrades increase the boost by 0.2%."},
    {15, "EvenMoreCupcakes", 150, 3, "Even More Cupcakes", "GameUpgrades_cupcakes",
     "Cupcakes are 0.3% easier to earn."},
    {16, "AmazingBakeryBoost", 160, 150, "Amazing Bakery Boost", "GameUpgrades_boosted",
     "Bakery Themes level up 15% faster."},
    {17, "AmazingDedicatedPlayer", 170, 3, "Amazing Dedicated Player", "GameUpgrades_loyalty",
     "Get a bigger boost the more you play.\n\nUpgrades increase the boost by 0.3%."},
    {18, "IncredibleBakeryBoost", 180, 200, "Incredible Bakery Boost", "GameUpgrades_boosted",
     "Bakery Themes level up 20% faster."},
    {19, "IncredibleDedicatedPlayer", 190, 4, "Incredible Dedicated Player", "GameUpgrades_loyalty",
     "Get a bigger boost the more you play.\n\nUpgrades increase the boost by 0.4%."},
    {20, "MostCupcakes", 200, 4, "The Most Cupcakes", "GameUpgrades_cupcakes", "Cupcakes are 0.4% easier to earn."},
    {21, "GoodRainbowStorm", 210, 2, "Good Storm Boost", "GameUpgrades_rainbowstorm",
     "Rainbow Cookies that fall during the storm have a chance of being worth double (x2).\n\n"
     "Upgrades increase the chance by 0.2%."},
    {22, "GoodEnchantedCookies", 220, 2, "Good Enchanted Cookies", "GameUpgrades_enchanted",
     "Cookies reach Master ranks 0.2% faster."},
    {23, "GreatRainbowStorm", 230, 4, "Great Storm Boost", "GameUpgrades_rainbowstorm",
     "Rainbow Cookies that fall during the storm have a chance of being worth double (x2).\n\n"
     "Upgrades increase the chance by 0.4%."},
    {24, "GreatEnchantedCookies", 240, 4, "Great Enchanted Cookies", "GameUpgrades_enchanted",
     "Cookies reach Master ranks 0.4% faster."},
    {25, "EvenMoreThanMostCupcakes", 250, 5, "Even More than the Most Cupcakes", "GameUpgrades_cupcakes",
     "Cupcakes are 0.5% easier to earn."},
    {0, "AmazingRainbowStorm", 260, 8, "Amazing Storm Boost", "GameUpgrades_rainbowstorm",
     "Rainbow Cookies that fall during the storm have a chance of being worth double (x2).\n\n"
     "Upgrades increase the chance by 0.8%."},
    {0, "AmazingEnchantedCookies", 270, 8, "Amazing Enchanted Cookies", "GameUpgrades_enchanted",
     "Cookies reach Master ranks 0.8% faster."},
    {0, "IncredibleRainbowStorm", 280, 16, "Incredible Storm Boost", "GameUpgrades_rainbowstorm",
     "Rainbow Cookies that fall during the storm have a chance of being worth double (x2).\n\n"
     "Upgrades increase the chance by 1.6%."},
    {0, "IncredibleEnchantedCookies", 290, 16, "Incredible Enchanted Cookies", "GameUpgrades_enchanted",
     "Cookies reach Master ranks 1.6% faster."},
};

}  // namespace

// Adds to the table it is given and relies on nothing already being in it. The amounts are set for
// priced and unpriced rows alike; only the costs depend on the offset.
void addDarkUpgrades(GameTable& t) {
    for (const auto& row : kDarkRows) {
        // Has to stay a reference. The lines below finish the record through it, and with a copy
        // the unlock level, amounts and costs would be lost at the end of the pass.
        UpgradeRecord& r = addRecord(t, row.key, row.displayName, row.imgName, row.info);
        r.unlockLevel = row.unlockLevel;
        // Whole thousandths go in and are divided by 1000, which keeps fractions such as 0.001 out
        // of the table above. GoodBakeryBoost with step 50 gives 0 at level 1, 0.05 at level 2 and
        // 19 x 0.05 = 0.95 at level 20.
        r.amounts = decimalLadder(20, 0, row.stepThousandths, 1000);
        // Without an offset the costs stay empty: the record has no price and no row.
        if (row.offset > 0) buildPortalCosts(r, row.offset);
    }
}

}  // namespace dd::gameList::build
