// The common upgrades, paid in cookies: the 33 records of the COMMON upgrades tab in its order,
// then ValueBoost10 and AutoCollector2, which no screen sells.
#include "catalogue/gamelist_build.h"

#include <string>

namespace dd::gameList::build {
namespace {

// Columns: key, {startCost, eachLevelFactor}, {startAmount, eachLevelIncrement, totalLevels},
// prefix, {shown start, shown step}, suffix, displayName, imgName, info.
const ChainRow kCommonRows[] = {
    {"SpawnSpeed", {200, 1.6}, {210, -2, 100}, "-", {0, 2}, " ms",
     "Fast Desserts", "GameUpgrades_fast", "Decrease the dessert spawn time by -2 ms"},
    {"MaxCookies", {200, 1.6}, {20, 1, 81}, "+", {0, 1}, "",
     "Overflowing Desserts", "GameUpgrades_max", "Increase the max amount of on-screen desserts by +1"},
    {"AutoCollector", {4000, 3}, {1500, -10, 149}, "-", {0, 10}, " ms",
     "Helping Hand", "GameUpgrades_autocollector", "Decrease collection time by -10 ms"},
    {"ValueBoost", {5000, 2}, {1, 0.2, 51}, "+", {0, 20}, "%",
     "Higher Prices", "GameUpgrades_value", "Increase the value of all desserts by +20%"},
    {"CritChance", {100000, 4}, {5000, -50, 81}, "+", {0, 1}, "%",
     "Critical Collect", "GameUpgrades_smallcritical", "Increase chances of getting a critical by +1%"},
    {"Hammer", {500000, 6.8}, {26, -0.25, 30}, "-", {0, 0.25}, " sec",
     "Hammer", "GameUpgrades_hammer", "Decrease the time between hammers by -0.25 sec"},
    {"CookieVariety", {1000000, 9}, {1, 1, 70}, "+", {0, 1}, "",
     "Dessert Variety", "GameUpgrades_variety", "Better desserts will spawn"},
    {"InnerSpawn", {20000000, 5.5}, {0, 0.5, 50}, "+", {0, 1}, "px",
     "Dessert Congestion", "GameUpgrades_innerspawn", "Desserts spawn +1px closer towards the middle of the screen"},
    {"ScreenWipe", {1e11, 3}, {33, -0.25, 88}, "-", {0, 0.25}, " sec",
     "Screen Wipe", "GameUpgrades_screenwipe", "Decrease the time between wipes by -0.25 sec"},
    {"ValueBoost2", {5e12, 2}, {1, 0.4, 51}, "+", {0, 40}, "%",
     "Enriched Flour", "GameUpgrades_flour", "Increase the value of all desserts by +40%"},
    {"SpatulaSlap", {123456789101112.0, 4}, {0, 0.25, 100}, "+", {0, 0.25}, "%",
     "Spatula Splat", "GameUpgrades_spatula", "Increase the chance of getting a splat by +0.25%"},
    {"CommonUnstableCookies", {5e15, 12}, {10, 2, 60}, "+", {0, 0.2}, "%",
     "Unstable Desserts", "GameUpgrades_invincible", "Increase the chance for unstable desserts (2x value) by +0.2%"},
    {"CommonSpikeyDough", {8.5e16, 7.2}, {4000, 25, 80}, "+", {0, 25}, " ms",
     "Spiked Dough", "GameUpgrades_spikedough", "Spikey dough stays for +25 ms"},
    {"CommonLuckySpin", {7.77e17, 77}, {10, 2, 21}, "+", {0, 0.2}, "%",
     "Feeling Lucky", "GameUpgrades_bonuswheel", "Increase the chance of Showcase Items in Gifts by +0.2%"},
    {"CookieSheet", {2e18, 6}, {100, 100, 80}, "", {100, 100}, "%",
     "Baking Sheet", "GameUpgrades_cookiesheet", "Increase the sheet bonus by +100%"},
    {"CommonRadioactiveDough", {7.77e20, 9}, {6000, 100, 40}, "", {0, 0.1}, " sec",
     "Radioactive Dough", "GameUpgrades_toxicgoo", "Radioactive Dough stays for +0.1 sec"},
    {"CommonOvenDuration", {1e21, 11}, {60, 15, 41}, "", {60, 15}, " mins",
     "Oven Away Time", "GameUpgrades_oventime", "Increase your max away time by +15 mins"},
    {"ValueBoost3", {5e21, 2}, {1, 0.8, 51}, "+", {0, 80}, "%",
     "Sweet Tooth", "GameUpgrades_sugar", "Increase the value of all desserts by +80%"},
    {"CommonHyperSwiper", {5e22, 11.9}, {1, 0.02, 60}, "+", {0, 2}, "%",
     "Hyper Swiper", "GameUpgrades_fingertrail", "Baking Sheet fills up +2% faster"},
    {"CommonBlazingCookieSheet", {3.5e23, 15}, {0, 1, 41}, "+", {0, 0.1}, "%",
     "Blazing Sheet Boost", "GameUpgrades_blazingcookiesheet",
     "Increase the chance of blazing sheet (50x value) by +0.1%"},
    {"CommonFireworkChance", {2.2e26, 11}, {1, 1, 40}, "+", {0, 0.01}, "%",
     "Firework Frenzy", "GameUpgrades_fireworks", "Increased chance for desserts to explode by +0.01%"},
    {"CommonInfinityVacuum", {1.2e28, 14}, {3, 0.1, 40}, "+", {0, 0.1}, " sec",
     "Infinity Vacuum", "GameUpgrades_rainbowball", "Infinity Vacuum stays for +0.1 sec"},
    {"CommonShockBomb", {7.5e28, 9}, {5, 0.25, 60}, "+", {0, 0.25}, " sec",
     "Shock Bomb", "GameUpgrades_shockbomb", "Shock Bomb stays for +0.25 sec"},
    {"ValueBoost4", {5e30, 2}, {1, 1.6, 51}, "+", {0, 160}, "%",
     "Full Measurements", "GameUpgrades_measure", "Increase the value of all desserts by +160%"},
    {"CrazyHand", {1e32, 7}, {1500, -20, 66}, "+", {0, 1.3}, "%",
     "Crazy Hand", "GameUpgrades_hand", "Moves around +1.3% faster"},
    {"CommonLaserBounces", {9.5e33, 12}, {5, 1, 20}, "", {5, 1}, " bounces",
     "Bouncy Lasers", "GameUpgrades_laserbounce", "Laser bounces +1 more time"},
    {"CommonDiscoBoost", {9.87e37, 40}, {5, 1, 30}, "", {5, 1}, "x boost",
     "Disco Boost", "GameUpgrades_disco", "Increase the multiplier during disco by +1x"},
    {"ValueBoost5", {5e39, 2}, {1, 3.2, 51}, "+", {0, 320}, "%",
     "Clockwork Shifts", "GameUpgrades_clockwork", "Increase the value of all desserts by +320%"},
    {"ValueBoost6", {5e48, 2}, {1, 6.4, 51}, "+", {0, 640}, "%",
     "Whipped Butter", "GameUpgrades_butter", "Increase the value of all desserts by +640%"},
    {"ValueBoost7", {5e57, 2}, {1, 12.8, 51}, "+", {0, 1280}, "%",
     "Secret Formula", "GameUpgrades_potion", "Increase the value of all desserts by +1,280%"},
    {"ValueBoost8", {5e66, 2}, {1, 25.6, 51}, "+", {0, 2560}, "%",
     "Brown Sugar", "GameUpgrades_brownsugar", "Increase the value of all desserts by +2,560%"},
    {"ValueBoost9", {5e75, 2}, {1, 51.2, 51}, "+", {0, 5120}, "%",
     "Fresh Eggs", "GameUpgrades_eggs", "Increase the value of all desserts by +5,120%"},
    {"BottleOfAir", {10, 50}, {0, 0, 100}, "", {0, 0}, "",
     "Bottle of Air", "GameUpgrades_bottleair",
     "The richest collectors can stare at this beautiful bottle for eternity"},
    {"ValueBoost10", {5e84, 2}, {1, 102.4, 51}, "+", {0, 10240}, "%",
     "Secret Formula", "GameUpgrades_potion", "Increase the value of all desserts by +10,240%"},
    {"AutoCollector2", {4000, 3}, {1500, -10, 149}, "+", {0, 0.67}, "%",
     "Helping Hand the Second", "GameUpgrades_autocollector", "Collects +0.67% more often"},
};

// Text r shows the first r - 1 letters and hides every later letter behind "?"; spaces stay.
std::vector<std::string> revealTable(const std::string& text, int count) {
    std::vector<std::string> out;
    for (int r = 1; r <= count; ++r) {
        // Each pass needs a fresh copy, because the loop below overwrites hidden characters and
        // the next text must reveal one of them again.
        std::string s = text;
        // Counts the characters left readable in this text alone, so it restarts at zero for every
        // r.
        int shown = 0;
        // The loop works on single bytes and replaces them in place, so each text keeps the length
        // of the original. The text has to be plain ASCII: a character stored in several bytes
        // would turn into several question marks or be cut in half.
        for (char& c : s) {
            // Spaces are skipped before the count, so they never use up a reveal step and word
            // lengths stay visible. Punctuation is not skipped and counts like a letter.
            if (c == ' ') continue;
            if (shown < r - 1)
                ++shown;
            else
                c = '?';
        }
        // Moving is fine here, as s is not read again before the next pass builds a new one.
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

// The table must not hold any of these keys yet, since addChain throws on a duplicate. The rows go
// in first because the lines after the loop look records up with at, which throws when the key is
// missing.
void addCommonUpgrades(GameTable& t) {
    // For ValueBoost2 at level 3 the row yields the effect 1 + 0.4 + 0.4 = 1.8, the price 5e12 x 2
    // = 1e13 and the shown text "+80%". Effect and shown number are separate ladders, so changing
    // a step in one calls for a matching change in the other and in the info text. Row order does
    // not survive in the table, which sorts by key; the tab order comes from commonTabOrder.
    for (const auto& row : kCommonRows) addChain(t, row);
    // ChainRow has no field for reqVip, so it is set after the chain has run; the remaining rows
    // keep the default 0.
    std::get<UpgradeRecord>(t.at("CommonBlazingCookieSheet")).reqVip = 1;
    std::get<UpgradeRecord>(t.at("CommonLuckySpin")).reqVip = 1;
    auto& bottle = std::get<UpgradeRecord>(t.at("BottleOfAir"));
    // The 21 texts reveal 0 to 20 letters. The last one reads "The richest collectors" followed by
    // hidden words, as 3 + 7 + 10 makes 20, so the table never shows the full sentence; info
    // itself stays unchanged. The ladder has 100 levels, so a level cannot serve as an index into
    // this table without a cap.
    bottle.infoTextTable = revealTable(bottle.info, 21);
}

}  // namespace dd::gameList::build
