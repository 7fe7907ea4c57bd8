// The named structure-upgrade records and their price ladder.
#include "catalogue/structlist.h"

#include <algorithm>
#include <cmath>

#include "core/settings.h"

namespace dd::structList {
namespace {

// Stage names, first stage first.
const std::vector<std::string> kPressNames = {"Large Press", "Stainless Steel", "Fast Press", "Diamond Press", "Ultra Press", "Ginormous Press", "Stacked Press", "Automatic Press", "Sharper Press"};
// The lists hold eight to ten names while a record runs to level 80, so a level cannot serve
// directly as an index into them.
const std::vector<std::string> kBakerNames = {"Taller Hats", "Wooden Spoons", "Early Shifts", "Apprentice Bakers", "Double Aprons", "Secret Recipes", "Master Bakers", "Bakers Union", "Grand Bakers"};
const std::vector<std::string> kDispenserNames = {"Wider Chute", "Faster Crank", "Cookie Counter", "Non-Stick Coating", "Double Dispense", "Golden Lever", "Turbo Dispenser", "Smart Dispenser", "Endless Dispenser"};
const std::vector<std::string> kWellNames = {"Deeper Well", "Sturdier Bucket", "Longer Rope", "Stone Rim", "Cookie Spring", "Twin Buckets", "Wishing Coins", "Bottomless Well", "Enchanted Well"};
const std::vector<std::string> kStandNames = {"Bigger Counter", "Striped Awning", "Price Signs", "Cookie Jars", "Friendly Seller", "Second Window", "Corner Stand", "Festival Stand", "Cookie Kiosk"};
const std::vector<std::string> kTreeNames = {"Richer Soil", "More Sunshine", "Longer Branches", "Cookie Blossoms", "Sweet Sap", "Taller Trunk", "Orchard Rows", "Ancient Roots", "Cookie Forest"};
const std::vector<std::string> kGeneratorNames = {"Copper Coils", "Bigger Battery", "Faster Turbine", "Heat Sinks", "Double Voltage", "Cookie Current", "Power Grid", "Overcharged Core", "Infinite Generator"};
const std::vector<std::string> kTrainNames = {"Extra Carriage", "Smoother Rails", "Faster Engine", "Cookie Cargo", "Express Route", "Night Train", "Double Decker", "Bullet Train", "Cookie Railway"};
const std::vector<std::string> kFarmNames = {"Bigger Fields", "Better Seeds", "Faster Tractor", "Cookie Crops", "Red Barn", "Scarecrows", "Sprinklers", "Harvest Machine", "Cookie Ranch"};
const std::vector<std::string> kRobotNames = {"Oiled Gears", "Stronger Arms", "Faster Chips", "Cookie Sensors", "Solar Panels", "Robot Helpers", "Learning Circuits", "Titanium Frame", "Robot Army"};
const std::vector<std::string> kWaterfallNames = {"Wider River", "Higher Cliffs", "Faster Current", "Cookie Mist", "Rainbow Spray", "Water Wheel", "Twin Falls", "Endless Rapids", "Grand Cascade"};
const std::vector<std::string> kTempleNames = {"Golden Idols", "Taller Columns", "Sacred Recipes", "Cookie Altar", "Temple Guards", "Hidden Chambers", "Ancient Scrolls", "Sun Shrine", "Lost Temple"};
const std::vector<std::string> kVolcanoNames = {"Hotter Magma", "Wider Crater", "Lava Ovens", "Cookie Eruptions", "Ash Clouds", "Molten Chocolate", "Fire Vents", "Super Volcano", "Cookie Inferno"};
const std::vector<std::string> kMineNames = {"Sharper Pickaxes", "Deeper Tunnels", "Mine Carts", "Brighter Lamps", "Cookie Veins", "Drill Machines", "Gem Crusher", "Diamond Drills", "Cookie Core"};
const std::vector<std::string> kStormNames = {"Darker Clouds", "Stronger Winds", "Cookie Rain", "Thunder Ovens", "Lightning Bakes", "Hail of Crumbs", "Cyclone Mixer", "Eye of the Storm", "Perfect Storm"};
const std::vector<std::string> kBankNames = {"Bigger Vault", "Cookie Interest", "Extra Tellers", "Golden Safes", "Cookie Loans", "Night Deposits", "Branch Offices", "Cookie Bonds", "Central Bank"};
const std::vector<std::string> kClonerNames = {"Sharper Scans", "Faster Copies", "Cookie Samples", "Twin Chambers", "Perfect Replicas", "Mass Cloning", "Clone Lab", "Clone Army", "Flawless Clones"};
const std::vector<std::string> kLotteryNames = {"More Tickets", "Lucky Numbers", "Scratch Cards", "Bigger Jackpot", "Golden Tickets", "Daily Draws", "Cookie Prizes", "Lucky Streak", "Grand Prize"};
const std::vector<std::string> kVortexNames = {"Faster Spin", "Wider Swirl", "Cookie Pull", "Gravity Well", "Twin Vortex", "Spiral Arms", "Cosmic Whirl", "Endless Vortex", "Vortex Core"};
const std::vector<std::string> kDarkmatterNames = {"Denser Matter", "Shadow Ovens", "Dark Dough", "Silent Cookies", "Void Mixers", "Invisible Crumbs", "Heavy Batches", "Black Flour", "Dark Universe"};
// Goes with the key Friend1Upgrades. The friend structures have numbered keys, while the Smuggler
// wording sits in the row's infoName and in this list, so a search by that word will not find the
// record.
const std::vector<std::string> kSmugglerNames = {"Hidden Pockets", "Faster Boats", "Secret Routes", "Cookie Crates", "Night Runs", "Disguises", "Smuggler Maps", "Underground Tunnels", "Master Smuggler"};
const std::vector<std::string> kTelescopeNames = {"Bigger Lens", "Sharper Focus", "Star Charts", "Cookie Constellations", "Tall Tower", "Night Vision", "Twin Mirrors", "Deep Space Lens", "Cookie Galaxy"};
// Used by Friend3Upgrades. AlienLabUpgrades has a list of its own further down, equal in the first
// six names and different in the last three.
const std::vector<std::string> kLabNames = {"More Beakers", "Bigger Flasks", "Precise Measurements", "Stronger Chemicals", "More Bubbles and Smoke", "Hotter Flames", "Lab Assistant", "Automated Testing", "Fancy Lab Coat"};
const std::vector<std::string> kTornadoNames = {"Faster Winds", "Bigger Funnel", "Cookie Pickup", "Storm Chasers", "Twin Twisters", "Dust Devils", "Spinning Ovens", "Mega Tornado", "Cookie Cyclone"};
const std::vector<std::string> kOxygenNames = {"Cleaner Air", "Bigger Tanks", "Faster Pumps", "Fresh Breeze", "Cookie Bubbles", "Pure Oxygen", "Air Filters", "Deep Breath", "Oxygen Ocean"};
const std::vector<std::string> kGrowthrayNames = {"Brighter Beam", "Wider Lens", "Cookie Enlarger", "Power Boost", "Double Beam", "Giant Crumbs", "Mega Ray", "Colossal Cookies", "Infinite Growth"};
const std::vector<std::string> kSplitterNames = {"Sharper Blades", "Faster Splits", "Cookie Halves", "Double Split", "Precision Cuts", "Atomic Splitter", "Split Chamber", "Endless Halves", "Perfect Split"};
const std::vector<std::string> kTeleporterNames = {"Stronger Signal", "Faster Beams", "Cookie Portals", "Twin Pads", "Safe Landings", "Long Range", "Instant Delivery", "Quantum Jump", "Cookie Anywhere"};
const std::vector<std::string> kPrinterNames = {"Better Ink", "Faster Heads", "Cookie Models", "Bigger Tray", "Extra Dimension", "Precise Layers", "Rainbow Ink", "Time Printing", "Printer Galaxy"};
// Sixteen rows point here, from MagicFactoryUpgrades to SummonerUpgrades, so editing one name
// changes the stage text of sixteen structures.
const std::vector<std::string> kMagicNames = {"Magical Delicious Cookies", "Rainbow Power", "Full Automation", "Self Sustaining", "Cloud Management", "Clean Energy", "Magic Machinery", "Glowing Cookies", "Never Expiring Cookies"};
// Ten names, where the other lists have nine or, for the beans, eight; code that walks a list has
// to take its length from the vector.
const std::vector<std::string> kTimeNames = {"Lightspeed", "Super Warp", "Ultra Warp", "Hyper Warp", "Time Travel", "OUTATIME", "Prehistoric Cookies V1", "Prehistoric Cookies V2", "Prehistoric Cookies V3", "Prehistoric Cookies V4"};
const std::vector<std::string> kAlienlabNames = {"More Beakers", "Bigger Flasks", "Precise Measurements", "Stronger Chemicals", "More Bubbles and Smoke", "Hotter Flames", "Lab Assistant V1", "Lab Assistant V2", "Lab Assistant V3"};
const std::vector<std::string> kBeanNames = {"More Beans", "Even More Beans", "Dig Depper", "Pile of Beans", "Mountain of Beans", "Digging Machine", "Fast Growing Beans", "Automated Planting"};

// One constant line per structure. The names are held by address, so several rows can share a
// list, and the constructor copies that list into each record.
struct Row {
    const char* key;
    // Neither the seed nor the multiplier is kept in the record; just their product survives as
    // baseCost. CookiePressUpgrades gives 300 x 5 = 1500.
    double seed;
    double multiplier;
    const char* mainImg;
    const char* infoName;
    const char* infoNameSingular;
    const std::vector<std::string>* names;
};

// Seed times multiplier is the first level's price. The last three rows climb by 1.8.
const Row kRows[] = {
    {"CookiePressUpgrades", 300, 5, "Structs_cookiepresswhite", "Cookie Press'", "Cookie Press", &kPressNames},
    {"BakerUpgrades", 2000, 5, "Structs_bakerwhite", "Bakers", "Baker", &kBakerNames},
    {"DispenserUpgrades", 30000, 5, "Structs_dispenserwhite", "Dispensers", "Dispenser", &kDispenserNames},
    {"WellUpgrades", 240000, 5, "Structs_wellwhite", "Wells", "Well", &kWellNames},
    {"StandUpgrades", 2400000, 5, "Structs_cookiestandwhite", "Stands", "Stand", &kStandNames},
    {"TreeUpgrades", 17800000, 6, "Structs_treewhite", "Trees", "Tree", &kTreeNames},
    {"GeneratorUpgrades", 180500000, 6, "Structs_generatorwhite", "Generators", "Generator", &kGeneratorNames},
    {"TrainUpgrades", 1400000000, 6, "Structs_trainwhite", "Trains", "Train", &kTrainNames},
    {"FarmUpgrades", 9100000000, 6, "Structs_farmwhite", "Farms", "Farm", &kFarmNames},
    {"RobotUpgrades", 57100000000, 6, "Structs_robotwhite", "Robots", "Robot", &kRobotNames},
    {"WaterfallUpgrades", 340100000000, 7, "Structs_waterfallwhite", "Waterfalls", "Waterfall", &kWaterfallNames},
    {"TempleUpgrades", 2800100000000, 7, "Structs_templewhite", "Temples", "Temple", &kTempleNames},
    {"VolcanoUpgrades", 30800100000000, 7, "Structs_volcanowhite", "Volcanoes", "Volcano", &kVolcanoNames},
    {"MineUpgrades", 560800100000000, 7, "Structs_minewhite", "Mines", "Mine", &kMineNames},
    {"StormUpgrades", 8300000000000000, 7, "Structs_stormwhite", "Storms", "Storm", &kStormNames},
    {"BankUpgrades", 9.43e16, 8, "Structs_bankwhite", "Banks", "Bank", &kBankNames},
    {"ClonerUpgrades", 1.7e18, 8, "Structs_clonerwhite", "Cloners", "Cloner", &kClonerNames},
    {"LotteryUpgrades", 6.07e19, 8, "Structs_lotterywhite", "Lotteries", "Lottery", &kLotteryNames},
    {"VortexUpgrades", 2.1e21, 8, "Structs_vortexwhite", "Vortexes", "Vortex", &kVortexNames},
    {"DarkMatterUpgrades", 8.2e22, 8, "Structs_darkmatterwhite", "Dark Matters", "Dark Matter", &kDarkmatterNames},
    {"Friend1Upgrades", 8e24, 9, "Structs_smugglerwhite", "Smugglers", "Smuggler", &kSmugglerNames},
    {"Friend2Upgrades", 1.2e26, 9, "Structs_telescopewhite", "Telescopes", "Telescope", &kTelescopeNames},
    {"Friend3Upgrades", 2.1e27, 9, "Structs_testwhite", "Laboratories", "Laboratory", &kLabNames},
    {"Friend4Upgrades", 1.88e28, 9, "Structs_tornadowhite", "Tornadoes", "Tornado", &kTornadoNames},
    {"Friend5Upgrades", 2.7e29, 9, "Structs_oxygenwhite", "Oxygenators", "Oxygenator", &kOxygenNames},
    {"GrowthRayUpgrades", 5e30, 10, "Structs_growthwhite", "Growth Rays", "Growth Ray", &kGrowthrayNames},
    {"SplitterUpgrades", 9.9e31, 10, "Structs_splitterwhite", "Splitters", "Splitter", &kSplitterNames},
    {"TeleporterUpgrades", 1.7e33, 10, "Structs_teleportwhite", "Teleporters", "Teleporter", &kTeleporterNames},
    {"PrinterUpgrades", 3.3e34, 10, "Structs_dimensionprinterwhite", "4D Printers", "4D Printer", &kPrinterNames},
    {"MagicFactoryUpgrades", 5.9e35, 10, "Structs_magicfactorywhite", "Magic Factories", "Magic Factory", &kMagicNames},
    {"ParticleAccelUpgrades", 1.4e38, 11, "Structs_particleswhite", "Accelerators", "Accelerator", &kMagicNames},
    {"UnicornUpgrades", 2.3e39, 11, "Structs_unicornwhite", "Unicorns", "Unicorn", &kMagicNames},
    {"NanotechUpgrades", 4.2e40, 11, "Structs_nanotechwhite", "Nanotechs", "Nanotech", &kMagicNames},
    {"MagicHatUpgrades", 7.1e41, 11, "Structs_magichatwhite", "Magic Hats", "Magic Hat", &kMagicNames},
    {"RoyalBakerUpgrades", 1.3e43, 11, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"PoliceBoxUpgrades", 3.1e44, 12, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"DisruptorUpgrades", 5.9e45, 12, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"GrowthCannonUpgrades", 1.2e47, 12, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"PortalUpgrades", 2.6e48, 12, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"DigitizerUpgrades", 5e49, 12, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"SunUpgrades", 2.8e51, 13, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"SteampunkUpgrades", 1.7e53, 13, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"NuclearUpgrades", 9e54, 13, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"MagicBoxUpgrades", 5.1e56, 13, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"SummonerUpgrades", 3.677e58, 13, "Structs_royalbakerwhite", "Royal Bakers", "Royal Baker", &kMagicNames},
    {"TimeMachineUpgrades", 150000000, 3600, "Structs_timemachinewhite", "Time Warpers", "Time Warper", &kTimeNames},
    {"AlienLabUpgrades", 5200000000, 3600, "Structs_alienlabwhite", "Alien Labs", "Alien Lab", &kAlienlabNames},
    {"MagicBeanUpgrades", 16000000000000, 3600, "Structs_magicbeanswhite", "Magic Beans", "Magic Beans", &kBeanNames},
};

// Picks the three keys whose price grows by 1.8 a level instead of 1.6. The gap widens fast: after
// ten levels the price is about 357 times the first one at 1.8, against about 110 times at 1.6.
// The match is on the full key, so renaming a row without changing this test would drop it to the
// slower climb.
bool climbsFaster(std::string_view key) {
    return key == "TimeMachineUpgrades" || key == "AlienLabUpgrades" || key == "MagicBeanUpgrades";
}

}  // namespace

// The round brackets matter for the sheets: they ask for 80 zeros, where braces would make a
// two-element list of 80 and 0. Both vectors are sized before the records are built because the
// records store pointers to them. Those pointers are also why State cannot be copied: a copy's
// records would still point into the first object.
State::State(Runtime& rt) : badgeColours(80), badgeSheets(80, 0) {
    static constexpr const char* kColours[8] = {"sapphire", "pink", "gold", "diamond", "red", "violet", "green", "orange"};
    // Integer division gives each colour a run of ten entries: 0 to 9 are sapphire, 10 to 19 pink,
    // 37 falls in diamond and 79 is orange. Valid indexes end at 79 while a record's level can
    // reach 80, so the top level is not itself an index here.
    for (int i = 0; i < 80; ++i) badgeColours[i] = kColours[i / 10];

    // Saved levels are read during this loop, so the settings have to be available before the
    // state is built. From then on the record's level is what prices and production use; a change
    // to the saved key alone does not reach it.
    for (const Row& row : kRows) {
        std::string key = row.key;
        StructUpgradeRecord r;
        r.name = key;
        // Cuts the last eight characters without looking at them: CookiePressUpgrades has 19 and
        // leaves the 11 of CookiePress. A new row's key must therefore end in "Upgrades", or the
        // stored structure name is wrong and findForStructure cannot reach the record by its
        // structure.
        r.regularStructName = key.substr(0, key.size() - std::string_view("Upgrades").size());
        // This is a copy, so a change to one record's names leaves the other records that came
        // from the same list as they were.
        r.displayNames = *row.names;
        // A saved level outside 0 .. 80 or not whole is brought into that range.
        const double saved = settings::loadNumber(rt, "Level" + key, 0);
        // Flooring comes first, then the clamp: 12.9 loads as 12, -3 as 0 and 95 as 80. The upper
        // bound is the record's own maxLevel, so raising that default also lets higher saved
        // levels through, and the 80-entry badge vectors would have to grow with it.
        r.level = static_cast<int>(std::clamp(std::floor(saved), 0.0, double(r.maxLevel)));
        r.mainImg = row.mainImg;
        // The address of a State member, valid for as long as this State lives. A record copied
        // out of the table keeps the same pointer and must not outlive it.
        r.imgNames = &badgeColours;
        r.baseCost = row.seed * row.multiplier;
        // The factor is fixed here once and stored, so later price calculations read it from the
        // record and do not test the key again.
        r.costAddedEachLevel = climbsFaster(key) ? 1.8 : 1.6;
        r.sheetNumbers = &badgeSheets;
        r.infoName = row.infoName;
        r.infoNameSingular = row.infoNameSingular;
        // The key can be moved because r.name already holds its own copy. emplace keeps the first
        // entry for a key, so a second row with the same key would be dropped without notice. The
        // map sorts by key, so walking it starts at AlienLabUpgrades and does not follow the price
        // order of the rows.
        structTable.emplace(std::move(key), std::move(r));
    }
}

// Hands out the live table: a level changed through this reference counts in the next price and
// production answer, with no further step.
StructTable& structTable(Runtime& rt) { return rt.get<State>().structTable; }

// Takes the bare structure name and adds the suffix itself. "Baker" finds BakerUpgrades, but
// passing "BakerUpgrades" would look for BakerUpgradesUpgrades and give null.
StructUpgradeRecord* findForStructure(Runtime& rt, std::string_view structure) {
    auto& table = structTable(rt);
    auto it = table.find(std::string(structure) + "Upgrades");
    // The pointer leads to the stored record and stays good while the entry remains in the map,
    // even when other entries are added.
    return it == table.end() ? nullptr : &it->second;
}

// Works from the record alone and changes nothing, so paying, raising the level and saving it are
// left to the caller. An empty result means there is no further level; it is not a price of 0 and
// has to be tested before comparing it with a balance.
std::optional<double> nextLevelPrice(const StructUpgradeRecord& record) {
    if (record.level >= record.maxLevel) return std::nullopt;
    // The exponent is the number of levels already bought, so level 0 pays baseCost itself. For
    // the press, level 4 gives 1500 x 1.6^4 = 9830.4, floored to 9830. Flooring happens on the
    // final figure and not at each step, so fractions do not pile up from level to level. Above
    // about 9e15 a double has no fraction left and the floor changes nothing.
    return std::floor(record.baseCost * std::pow(record.costAddedEachLevel, record.level));
}

double productionFactor(Runtime& rt, std::string_view structure) {
    const auto* r = findForStructure(rt, structure);
    // The boosts compound: level 2 gives 1.27 x 1.27 = 1.6129, and level 80 about 2.0e8. Level 0
    // gives 1, the same as a structure without a record, so a caller can multiply by the result
    // without telling the two cases apart.
    return r ? std::pow(r->upgradeBoostEachLevel, r->level) : 1.0;
}

}  // namespace dd::structList
