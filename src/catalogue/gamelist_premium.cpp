// The fourteen one-time premium perks, in the order of the premium list, and the video entry
// that offers a random boost for watching a video. Every player owns every perk.
#include "catalogue/gamelist_build.h"

#include <stdexcept>

namespace dd::gameList::build {
namespace {

// Puts the one-time premium perks and one video offer into the same game table as the levelled
// upgrades. Each constant row is copied into a PremiumRecord and handed to addPremium, which
// stores it under its own name and throws if that name is taken. These records carry only texts,
// an image and a packSize, with no price or amount ladder. The figures in the descriptions are
// plain text here, so changing one doesn't change how the game behaves.
struct PremiumRow {
    // Becomes the record's name and also its key in the table, so it has to be unique among
    // everything the table holds, not just among the perks.
    std::string_view key;
    std::string_view displayName;
    // May be shared with other upgrades: PremiumClockwork uses the same image as the Clockwork
    // record.
    std::string_view imgName;
    std::string_view info;
};

// The views point at string literals, which live as long as the program, and each row is copied
// into owned strings before it is stored.
const PremiumRow kPremiumRows[] = {
    {"PremiumFastCookies", "Quick Bake", "GameUpgrades_fast",
     "Fresh desserts pop out of the oven and onto the screen faster than ever!"},
    {"PremiumMoreStorms", "Powered Up Storms", "GameUpgrades_morestorms",
     "Rainbow Storms will happen every 4 minutes instead of 8 and you're 2x more likely to get Cupcake Storms!"},
    {"PremiumClockwork", "Golden Gears", "GameUpgrades_clockwork",
     "Clockwork desserts have a chance to be worth 50x their normal value instead of 10x!"},
    {"PremiumHammer", "Double Hammer", "GameUpgrades_premiumhammer",
     "The Hammer strikes twice, and every dessert it collects counts towards your Cookie Sheet!"},
    {"PremiumDeepDiscount", "Deep Discount", "GameUpgrades_deepdiscount",
     "Super Structures are cheaper to buy, so your bakery grows even faster!"},
    {"PremiumSuperAutoCollector", "Super Auto Collector", "GameUpgrades_superautocollector",
     "Cookies collected by the Auto Collector will count towards your Cookie Sheet!"},
    {"PremiumCriticalCollect", "Mega Critical", "GameUpgrades_bigcritical",
     "Critical desserts are worth 100x their normal value instead of 25x!"},
    {"PremiumDoubleGifts", "Generous Gifts", "GameUpgrades_generousgifts",
     "Get double the reward when you open a Daily Gift and open all 3 gifts without needing to watch videos!"},
    {"PremiumEpicRange", "Epic Range", "GameUpgrades_range",
     "Your finger pulls in desserts from even further across the screen!"},
    {"PremiumCookieSheet", "Blazing Sheet", "GameUpgrades_blazingcookiesheet",
     "Your Cookie Sheet comes out of the oven blazing hot!"},
    {"PremiumFeelingLucky", "Lucky Loot", "GameUpgrades_luckyloot",
     "Get twice the loot from every Loot Bag, and you don't need to watch videos!"},
    {"PremiumScreenWipe", "Super Screen Wipe", "GameUpgrades_screenwipe",
     "Screen Wipes happen twice as often, sweep sideways too, and count towards your Cookie Sheet!"},
    {"PremiumLevelUp", "Level Master", "GameUpgrades_levelmaster", "Your Bakery Themes will level up twice as fast!"},
    {"PremiumStableEnergy", "Stable Energy", "GameUpgrades_stableenergy",
     "Makes Unstable Energy a little bit more stable. You'll lose a Structure every 30 seconds instead of 10!"},
};

// Takes the key from the record itself, so the two can't drift apart. The table gets its own copy
// of p, and the caller's record can be a temporary.
void addPremium(GameTable& t, const PremiumRecord& p) {
    // emplace doesn't overwrite: for a key already present it keeps the old record and returns
    // false in second. Without the check a repeated key would silently lose the later entry.
    // Records added before the throw stay in the table.
    if (!t.emplace(p.name, p).second) throw std::logic_error("premium key declared twice: " + p.name);
}

}  // namespace

void addPremiumUpgrades(GameTable& t) {
    for (const auto& row : kPremiumRows) {
        // Designated initialisers have to follow the order in which the members are declared, or
        // this won't compile. The std::string conversions are spelled out because a string_view
        // doesn't convert to a string implicitly.
        addPremium(t, PremiumRecord{.name = std::string(row.key),
                                    .displayName = std::string(row.displayName),
                                    .info = std::string(row.info),
                                    .imgName = std::string(row.imgName),
                                    .packSize = {}});
    }
    // Built by hand because it is the one record here with a packSize; the perks above leave
    // theirs empty.
    addPremium(t, PremiumRecord{.name = "GoldenCookiesSpotreel",
                                .displayName = "Free Random Boost!",
                                .info = "Watch a short video and get a random Boost!",
                                .imgName = "GameUpgrades_gcspotreel",
                                .packSize = "spotreel"});
}

}  // namespace dd::gameList::build
