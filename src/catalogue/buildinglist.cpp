// The structure catalogue: names, pictures, ladders, saved counts and milestone boosts, and the
// tiered structures with their tiers.
#include "catalogue/buildinglist.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/globals.h"
#include "core/settings.h"

namespace dd::buildingList {
namespace {

// Builds one table of structure records from the literal rows below and the saved values, then
// answers lookups, prices and milestone multipliers from it. The State constructor works in a
// fixed order: records first, then the key lists and the pointers to records, then the milestone
// tables, and last the tiers' links to those tables. Tiers hold pointers and not copies, so a
// count or gold purchase set on a record shows at once in the tier results. The two setters change
// the record and the save together, which keeps them in step.
struct Literal {
    const char* displayName;
    const char* imgName;
};

// In shop order: s1 is the first row.
constexpr Literal kStructures[kStructureCount] = {
    {"Cookie Press", "Struct_cookiepress"},
    {"Stone Oven", "Struct_stoneoven"},
    {"Stand", "Struct_stand"},
    {"Farm", "Struct_farm"},
    {"Robot", "Struct_robot"},
    {"Well", "Struct_well"},
    {"Tree", "Struct_tree"},
    {"Warehouse", "Struct_warehouse"},
    {"Delivered Cookies", "Struct_box"},
    {"Vending Machine", "Struct_vending"},
    {"Surprise Eggs", "Struct_easter"},
    {"Train", "Struct_train"},
    {"Cookie Puncher", "Struct_cookiepuncher"},
    {"Mine", "Struct_mine"},
    {"Dispenser", "Struct_dispenser"},
    {"Remote Production", "Struct_button"},
    {"Compression Tank", "Struct_compression"},
    {"Steam Puncher", "Struct_steampunk"},
    {"Storm", "Struct_storm"},
    {"Lucky Win", "Struct_slots"},
    {"Supply Drop", "Struct_plane"},
    {"Fossilization", "Struct_fossil"},
    {"Underwater Extraction", "Struct_submarine"},
    {"Cookie Rig", "Struct_rig"},
    {"Truck", "Struct_truck"},
    {"Volcano", "Struct_volcano"},
    {"Future Factory", "Struct_futurefactory"},
    {"Cargo Ship", "Struct_ship"},
    {"Compressor", "Struct_compressor"},
    {"Temple", "Struct_temple"},
    {"Lab", "Struct_lab"},
    {"Powerplant", "Struct_powerplant"},
    {"Recycled", "Struct_recycle"},
    {"Bank", "Struct_bank"},
    {"Oxygenator", "Struct_oxygen"},
    {"Assembler", "Struct_assembly"},
    {"Classified Factory", "Struct_classified"},
    {"Hypno", "Struct_hypno"},
    {"Cloner", "Struct_cloner"},
    {"Moon Factory", "Struct_moonbase"},
    {"Magic Wand", "Struct_magicwand"},
    {"Tornado", "Struct_tornado"},
    {"Imaginary", "Struct_unicorn"},
    {"4D Printer", "Struct_4dprinter"},
    {"Rocket", "Struct_rocket"},
    {"Summoner", "Struct_summoner"},
    {"Portal", "Struct_nether"},
    {"Growth Ray", "Struct_shrinkray"},
};

// Each row reached multiplies the result further, so the boosts build on each other: owning 50
// gives 2 x 3 x 5 = 30, not 5.
constexpr Milestone kCommonMilestones[] = {
    {10, 2},    {25, 3},    {50, 5},    {100, 8},   {150, 12},  {200, 17},  {250, 23},  {300, 30},
    {350, 38},  {400, 47},  {450, 57},  {500, 68},  {550, 80},  {600, 93},  {650, 107}, {700, 122},
    {750, 138}, {800, 155}, {850, 173}, {900, 192}, {950, 212}, {1000, 233},
};
// The five doublings also multiply together, so 25 owned gives 32.
constexpr Milestone kEpicMilestones[] = {{5, 2}, {10, 2}, {15, 2}, {20, 2}, {25, 2}};

std::string ownedKey(std::string_view key) { return "Owned" + std::string(key); }

// ---- the tiered structures ----------------------------------------------------------------------

struct NamedLiteral {
    // The key names the record in the table and is also the stem of its save keys and of its gold
    // version's key, so renaming one cuts it off from its saved count.
    const char* key;
    const char* displayName;
    const char* imgName;
    const char* info;
    // Null means the record gets no letter. Rows that leave these two out take the null defaults.
    const char* secretLetter = nullptr;      // on the named record
    const char* goldSecretLetter = nullptr;  // on its gold version
};

// Tiers 1 to 9, five each, in list order: each is offered once the one before it is owned.
constexpr NamedLiteral kTiered[] = {
    {"CookiePress", "Cookie Press", "Struct_cookiepress", "Presses fresh dough flat and stamps out a cookie with every push.", "D"},
    {"Baker", "Baker", "Struct_stoneoven", "A cheerful baker who never lets the oven go cold."},
    {"Dispenser", "Dispenser", "Struct_dispenser", "Turn the crank and warm cookies tumble out."},
    {"Well", "Cookie Well", "Struct_well", "Drop the bucket down and haul up a load of cookies."},
    {"Stand", "Cookie Stand", "Struct_stand", "A little stand on the corner that bakes while it sells."},

    {"Tree", "Cookie Tree", "Struct_tree", "Its branches bend under the weight of ripe cookies.", nullptr, "O"},
    {"Generator", "Generator", "Struct_powerplant", "Turns spare crumbs into power, and power into cookies.", nullptr, "G"},
    {"Train", "Cookie Train", "Struct_train", "Carriages full of cookies steam in from the hills."},
    {"Farm", "Cookie Farm", "Struct_farm", "Rows and rows of cookie crops, harvested twice a day."},
    {"Robot", "Robot", "Struct_robot", "It never sleeps, never snacks and never burns a batch."},

    {"Waterfall", "Waterfall", "Struct_submarine", "Cookies ride the rapids down to the bakery below."},
    {"Temple", "Temple", "Struct_temple", "Ancient ovens hidden deep inside still bake to this day."},
    {"Volcano", "Volcano", "Struct_volcano", "Molten chocolate bakes every cookie in a flash."},
    {"Mine", "Cookie Mine", "Struct_mine", "Miners dig out seams of cookies buried long ago."},
    {"Storm", "Cookie Storm", "Struct_storm", "Clouds that rain warm cookies over the whole town."},

    {"Bank", "Bank", "Struct_bank", "Every cookie deposited earns a cookie in interest."},
    {"Cloner", "Cloner", "Struct_cloner", "One cookie goes in, two identical cookies come out."},
    {"Lottery", "Lottery", "Struct_slots", "Every ticket wins, and every prize is cookies."},
    {"Vortex", "Vortex", "Struct_compression", "A swirling pull that gathers cookies from far away."},
    {"DarkMatter", "Dark Matter", "Struct_hypno", "Nobody can see it, yet the cookies keep coming."},

    {"Friend1", "Smuggler", "Struct_ship", "Sneaks in cookies from bakeries across the sea."},
    {"Friend2", "Telescope", "Struct_moonbase", "Spots cookies on distant planets and beams them home."},
    {"Friend3", "Laboratory", "Struct_lab", "Bubbling flasks that brew a brand new batch every hour."},
    {"Friend4", "Tornado", "Struct_tornado", "Spins through the fields and drops cookies at the door."},
    {"Friend5", "Oxygenator", "Struct_oxygen", "Fresh air makes fluffier cookies, and lots of them."},

    {"GrowthRay", "Growth Ray", "Struct_shrinkray", "One zap turns a crumb into a cookie the size of a table."},
    {"Splitter", "Splitter", "Struct_compressor", "Splits every cookie into two whole cookies. Somehow."},
    {"Teleporter", "Teleporter", "Struct_button", "Cookies baked far away arrive here in an instant."},
    {"Printer", "4D Printer", "Struct_4dprinter", "Prints cookies in four dimensions, crunch included."},
    {"MagicFactory", "Magic Factory", "Struct_futurefactory", "A factory run by spells instead of machines."},

    {"ParticleAccel", "Accelerator", "Struct_classified", "Smashes sugar atoms together at the speed of light."},
    {"Unicorn", "Unicorn", "Struct_unicorn", "Leaves a trail of rainbow cookies wherever it trots.", "U"},
    {"Nanotech", "Nanotech", "Struct_assembly", "Tiny machines that build cookies one crumb at a time."},
    {"MagicHat", "Magic Hat", "Struct_magicwand", "Tap the hat twice and pull out a tray of cookies."},
    {"RoyalBaker", "Royal Baker", "Struct_cookiepuncher", "Bakes for the crown, and the crown shares the spoils."},

    {"PoliceBox", "Time Box", "Struct_box", "Bigger on the inside, and the inside is full of cookies."},
    {"Disruptor", "Disruptor", "Struct_recycle", "Folds time so that every batch is baked twice."},
    {"GrowthCannon", "Growth Cannon", "Struct_rocket", "Fires giant cookies across the whole kingdom."},
    {"Portal", "Portal", "Struct_nether", "A doorway to a world made entirely of cookies."},
    {"Digitizer", "Digitizer", "Struct_vending", "Turns cookies into data and data back into cookies."},

    {"Sun", "Cookie Sun", "Struct_easter", "A second sun that bakes everything it shines on.", "H"},
    {"Steampunk", "Steam Works", "Struct_steampunk", "Brass pipes, hissing valves and a steady stream of cookies."},
    {"Nuclear", "Nuclear Oven", "Struct_rig", "Splits flour atoms for an endless supply of heat."},
    {"MagicBox", "Magic Box", "Struct_warehouse", "Whatever goes inside comes out as cookies."},
    {"Summoner", "Summoner", "Struct_summoner", "Calls forth cookies from the space between worlds."},
};
// Nine tiers of five. The constructor derives the tier from a row's index, so a row inserted in
// the middle would push the later ones into other places, prices and tiers.
constexpr int kTieredCount = 45;
// Stops the build when rows are added or removed without changing the count.
static_assert(std::size(kTiered) == kTieredCount);

// The four named structures outside the tiers, each with its place on the price ladder of the 45.
struct FurtherLiteral {
    NamedLiteral text;
    // A fraction sets a price between two tiered rows: 19.5 lies between the structures at index
    // 19 and 20. Place 0 costs the same as the first tiered structure.
    double ladderPlace;
};
constexpr FurtherLiteral kFurther[] = {
    {{"CookieCutter", "Cookie Cutter", "Struct_cookiepuncher", "Cuts perfect shapes out of a sheet of dough."}, 0},
    {{"TimeMachine", "Time Warper", "Struct_fossil", "Brings back cookies from bakeries of long ago."}, 19.5},
    {{"AlienLab", "Alien Lab", "Struct_lab", "Visitors from afar share their strange and tasty recipes."}, 36.5},
    {{"MagicBean", "Magic Beans", "Struct_tree", "Plant one bean and a cookie stalk grows overnight."}, 44.5},
};

// The ladder of the named structures by their place: the first costs 20 and bakes 1 a second;
// each place costs 6.5 times the one before and bakes 5 times as much.
constexpr double kNamedFirstCost = 20, kNamedCostStep = 6.5, kNamedCpsStep = 5;
// Growth per unit owned, separate from the ladder step between structures: the first costs 20, and
// its second unit 23.
constexpr double kNamedCostAddedEachTime = 1.15;
// Place 0 gives 20, place 1 gives 130 and place 2 gives 845. The power form accepts the fractional
// places of the further structures.
double namedCost(double place) { return kNamedFirstCost * std::pow(kNamedCostStep, place); }
// Place 0 gives 1 and place 2 gives 25. Price grows faster than output, so later structures cost
// more for each cookie a second.
double namedCps(double place) { return std::pow(kNamedCpsStep, place); }

// The timed boost of a named structure: half an hour, stronger and dearer in the later tiers.
constexpr double kBoostSeconds = 1800;
// Tiers up to 3 get 2, tiers 4 to 6 get 3 and higher ones 4. Structures outside the tiers go
// through the same test.
double boostMultFor(int tier) { return tier <= 3 ? 2 : tier <= 6 ? 3 : 4; }
// Tier 3 costs 30. The lower bound of 1 keeps the price at 10 or more for a tier number below 1.
double boostCostFor(int tier) { return 10.0 * std::max(tier, 1); }

// Friend Points that unlock Friend1 .. Friend5.
constexpr double kFriendCounts[] = {2, 3, 5, 8, 12};

struct SuperLiteral {
    const char* key;
    const char* displayName;
    const char* imgName;
    const char* info;
    double baseCost;    // Rainbow Cookies
    double cpsPercent;  // 0.01 is one percent
};
// The row order sets both the list order and the price of the gold version, which is worked out
// from the index.
constexpr SuperLiteral kSupers[] = {
    {"SuperGrandma", "Super Grandma", "Struct_stoneoven", "A grandma in a cape who bakes faster than the eye can see.", 10, 0.01},
    {"SuperRV", "Super RV", "Struct_truck", "A bakery on wheels that tours every town in the land.", 25, 0.02},
    {"SuperFactory", "Super Factory", "Struct_futurefactory", "A factory so big it has its own weather.", 50, 0.03},
    {"SuperHovercraft", "Super Hovercraft", "Struct_submarine", "Skims over land and sea delivering cookies.", 100, 0.05},
    {"SuperAirdrop", "Super Airdrop", "Struct_plane", "Cookies by parachute, anywhere in the world.", 200, 0.08},
    {"SuperShip", "Super Ship", "Struct_ship", "A cargo ship with an oven in every cabin.", 400, 0.1},
    {"SuperRocket", "Super Rocket", "Struct_rocket", "Launches fresh batches into orbit and back again.", 800, 0.15},
    {"SuperSatellite", "Super Satellite", "Struct_moonbase", "Finds the best recipes in the world from high above.", 1500, 0.2},
    {"SuperUfo", "Super UFO", "Struct_nether", "Nobody knows where it comes from, but it brings cookies.", 3000, 0.3},
    {"SuperTransport", "Super Transport", "Struct_train", "Moves cookies between worlds in the blink of an eye.", 6000, 0.5},
};
// Applied for each unit owned: the first super structure costs 10, then 11, then 12.1.
constexpr double kSuperCostAddedEachTime = 1.1;

struct BakeryLiteral {
    const char* bakery;  // a key of the bakery catalogue
    const char* displayName;
    const char* imgName;
};
// One per bakery theme, in the bakery screen's order.
constexpr BakeryLiteral kBakeries[] = {
    {"Normal", "Dark Oven", "Struct_stoneoven"},          {"Pirate", "Black Pearl Galley", "Struct_ship"},
    {"Egypt", "Tomb Oven", "Struct_temple"},              {"IceAge", "Frozen Cave", "Struct_well"},
    {"Superhero", "Shadow Lair", "Struct_rocket"},        {"Future", "Void Reactor", "Struct_futurefactory"},
    {"Jurassic", "Tar Pit Kiln", "Struct_fossil"},        {"Western", "Midnight Saloon", "Struct_train"},
    {"Tropical", "Moonlit Hut", "Struct_tree"},           {"Medieval", "Dungeon Hearth", "Struct_warehouse"},
    {"Magic", "Dark Cauldron", "Struct_magicwand"},       {"Abandoned", "Haunted Mill", "Struct_recycle"},
    {"StPatrick", "Shadow Pot", "Struct_slots"},          {"CanadaDay", "Night Cabin", "Struct_farm"},
    {"USDay", "Dark Diner", "Struct_vending"},            {"Halloween", "Crypt Oven", "Struct_hypno"},
    {"Thanksgiving", "Harvest Moon Barn", "Struct_farm"}, {"Christmas", "Coal Workshop", "Struct_box"},
    {"NewYears", "Midnight Clock", "Struct_easter"},      {"Spring", "Nightshade Garden", "Struct_oxygen"},
    {"Summer", "Eclipse Stand", "Struct_stand"},
};
// The first costs a trillion cookies and bakes one dark cookie a second; each next one costs five
// times as much and bakes half as much again (rounded).
constexpr double kBakeryFirstCost = 1e12, kBakeryCostStep = 5, kBakeryDarkStep = 1.5;
// Growth for each unit of the same bakery structure, while the factor 5 above separates one
// bakery's structure from the next.
constexpr double kBakeryCostAddedEachTime = 1.2;

// Rainbow Cookies for a gold version.
double goldCostFor(int tier) { return 20.0 + 20.0 * std::max(tier, 0); }
// The index counts from 0, so the first gold version costs 300 and the tenth 1200.
double superGoldCostFor(int index) { return 300.0 + 100.0 * index; }

constexpr double kPictureSize = 45;  // the structure sheet's frame size

// Milestones: owning `needed` of each structure of the tier multiplies them all by `boost`.
const std::vector<Milestone> kTierMilestoneList = {{10, 2}, {25, 2}, {50, 3}, {100, 3}, {200, 4}, {300, 5}, {500, 10}};
// These multiply up like the other tables: ten of each super structure give 1.5 x 1.5 x 2 = 4.5.
const std::vector<Milestone> kSuperTierMilestoneList = {{1, 1.5}, {5, 1.5}, {10, 2}, {25, 2}, {50, 2.5}, {75, 3}, {100, 4}};

// A saved count: absent, of the wrong type or below 0 reads 0.
double savedCount(Runtime& rt, std::string_view key) {
    // With 0.0 as the first argument, std::max also returns 0 for a NaN, because a comparison with
    // NaN is false.
    return std::max(0.0, settings::loadNumber(rt, ownedKey(key), 0));
}

// Puts a record in the table and returns the stored one. The key is copied into the record before
// it is moved away. Callers keep the address of the result, so the table must not move its records
// when later ones are added.
StructureRecord& add(BuildingTable& table, std::string key, StructureRecord r) {
    r.name = key;
    return table.emplace(std::move(key), std::move(r)).first->second;
}

// Builds the record of a named structure, including its saved count and any boost left over from
// the save. The place sets price and output, while the tier sets the boost's price and strength,
// so the two can be chosen apart.
StructureRecord namedRecord(Runtime& rt, const NamedLiteral& lit, int tier, double place) {
    StructureRecord r;
    r.kind = Kind::Named;
    r.displayName = lit.displayName;
    r.imgName = lit.imgName;
    r.info = lit.info;
    r.imgW = r.imgH = kPictureSize;
    r.baseCost = namedCost(place);
    r.baseCps = namedCps(place);
    r.costAddedEachTime = kNamedCostAddedEachTime;
    r.quantityOwned = savedCount(rt, lit.key);
    r.tierNumber = tier;
    if (lit.secretLetter) r.secretLetter = lit.secretLetter;
    r.boostCost = boostCostFor(tier);
    r.boostMult = boostMultFor(tier);
    r.boostTimeStart = kBoostSeconds;
    // A boost still running when the game closed goes on; a saved time longer than the boost is
    // cut to its length.
    const double left = settings::loadNumber(rt, "StructBoost" + std::string(lit.key), 0);
    // The same limit of one frame unit at which a running boost ends, so a leftover fraction does
    // not start it again.
    if (left >= 1) {
        // The limit is 1800 x 60 = 108000 frame units, so a saved 200000 becomes 108000.
        r.boostTime = std::min(left, r.boostTimeStart * 60);
        // The factor is not saved, so it is worked out again from the multiplier and the present
        // weekendPromoBoost.
        r.boostFactor = r.boostMult * rt.globals().weekendPromoBoost;
    }
    return r;
}

// Builds the gold version from the finished base record, which supplies the name, picture, size
// and tier. The base must therefore be filled in before this is called.
StructureRecord goldRecord(Runtime& rt, const StructureRecord& base, std::string_view goldKey, double cost,
                           const char* secretLetter) {
    StructureRecord r;
    r.kind = Kind::Gold;
    r.displayName = "Golden " + base.displayName;
    r.imgName = base.imgName;
    r.imgW = base.imgW;
    r.imgH = base.imgH;
    r.tierNumber = base.tierNumber;
    r.cost = cost;
    // Exactly 1 counts as bought. Any other saved number reads as not bought, which keeps the
    // field at 0 or 1.
    r.bought = settings::loadNumber(rt, "Bought" + std::string(goldKey), 0) == 1 ? 1 : 0;
    if (secretLetter) r.secretLetter = secretLetter;
    const std::string& n = base.displayName;
    // Super structures raise a boost where the others bake more, so their texts differ. Each kind
    // has a second text for when the whole tier is golden.
    if (base.kind == Kind::Super) {
        r.info = "Each " + n + " you own raises the boost of every " + n + " by 10%.";
        r.infoTierBoost = "Each " + n + " you own raises the boost of every " + n +
                          " by 100%, now that every Super Structure is golden.";
    } else {
        r.info = "Each " + n + " you own makes every " + n + " bake 10% more.";
        // A structure outside the tiers has no set to complete, so its second text repeats the
        // first.
        r.infoTierBoost = base.tierNumber == kNoTier
                              ? r.info
                              : "Each " + n + " you own makes every " + n + " bake 100% more, now that every Tier " +
                                    std::to_string(base.tierNumber) + " Structure is golden.";
    }
    return r;
}

}  // namespace

State::State(Runtime& rt) {
    // Shop keys are made first, since the loops below use this list both for the order and to find
    // the records.
    externalBuildingTable.reserve(kStructureCount);
    for (int i = 1; i <= kStructureCount; ++i) externalBuildingTable.push_back("s" + std::to_string(i));

    // This pass creates the records, and the next two look them up again to fill in prices and
    // saved counts.
    for (int i = 0; i < kStructureCount; ++i) {
        StructureRecord r;
        r.displayName = kStructures[i].displayName;
        r.imgName = kStructures[i].imgName;
        buildingTable.emplace(externalBuildingTable[i], std::move(r));
    }

    // The ladders are running products whose factor moves by repeated addition; the worked
    // prices (s48 near 9.2094e72) depend on doing it exactly this way in doubles.
    double cost = 250, costFactor = 7;
    // Worked start: s1 has cost 250 and output 1, s2 has 1750 and 12, s3 has 14525 and 142.2.
    double cps = 1, cpsFactor = 12;
    for (int i = 0; i < kStructureCount; ++i) {
        StructureRecord& r = buildingTable.find(externalBuildingTable[i])->second;
        // The first row keeps the starting values. Each later row multiplies first and then
        // changes the factor, so s2 uses 7 and s3 uses 8.3.
        if (i > 0) {
            cost *= costFactor;
            costFactor += 1.3;
            cps *= cpsFactor;
            cpsFactor -= 0.15;
            // The output factor shrinks by 0.15 a row and would fall below 6 in the last rows, so
            // it is held there and output keeps growing sixfold.
            if (cpsFactor < 6) cpsFactor = 6;
        }
        r.baseCost = cost;
        r.baseCps = cps;
    }

    for (const std::string& key : externalBuildingTable) {
        StructureRecord& r = buildingTable.find(key)->second;
        r.name = key;
        // A missing count reads 0, so a new game starts with no structures owned.
        r.quantityOwned = savedCount(rt, key);
        r.costAddedEachTime = kCostAddedEachTime;
    }

    // The named structures and their gold versions.
    for (int i = 0; i < kTieredCount; ++i) {
        const NamedLiteral& lit = kTiered[i];
        // Whole-number division groups the rows by five: index 4 is still tier 1, index 5 begins
        // tier 2 and index 44 is tier 9.
        const int tier = i / 5 + 1;
        // The index is also the ladder place, so prices run on across tier borders. The reference
        // must stay valid while the gold version is added below.
        StructureRecord& r = add(buildingTable, lit.key, namedRecord(rt, lit, tier, i));
        // The remainder gives the position within the tier, so the friend structures need 2, 3, 5,
        // 8 and 12 in turn.
        if (tier == kFriendTier) r.friendCount = kFriendCounts[i % 5];
        tieredStructureTable.push_back(lit.key);
        const std::string gold = goldKeyOf(lit.key);
        Tier& t = tiers[tier];
        t.structures.push_back(&r);
        // Structure and gold version are added side by side, so both lists of a tier have the same
        // order. Gold prices rise from 40 in tier 1 to 200 in tier 9.
        t.golds.push_back(&add(buildingTable, gold, goldRecord(rt, r, gold, goldCostFor(tier), lit.goldSecretLetter)));
    }
    for (const FurtherLiteral& f : kFurther) {
        // These records join no tier, so they neither hold back a tier's lowest count nor count
        // towards its gold set.
        StructureRecord& r = add(buildingTable, f.text.key, namedRecord(rt, f.text, kNoTier, f.ladderPlace));
        furtherStructureTable.push_back(f.text.key);
        const std::string gold = goldKeyOf(f.text.key);
        add(buildingTable, gold, goldRecord(rt, r, gold, goldCostFor(kNoTier), nullptr));
    }
    // The tiered structures come first and the further ones after them. The boost code walks this
    // list backwards, so its order decides which boosts are handled first.
    for (const std::vector<std::string>* list : {&tieredStructureTable, &furtherStructureTable})
        for (const std::string& key : *list) namedStructures.push_back(&buildingTable.find(key)->second);
    // Indices 20 to 24 are the fifth group of five, Friend1 to Friend5. Moving those rows in the
    // literal table would break this.
    for (int i = 0; i < 5; ++i) externalFriendStructTable.push_back(tieredStructureTable[20 + i]);

    // The super structures.
    for (int i = 0; i < static_cast<int>(std::size(kSupers)); ++i) {
        const SuperLiteral& lit = kSupers[i];
        StructureRecord r;
        r.kind = Kind::Super;
        r.displayName = lit.displayName;
        r.imgName = lit.imgName;
        r.info = lit.info;
        r.imgW = r.imgH = kPictureSize;
        r.baseCost = lit.baseCost;
        r.costAddedEachTime = kSuperCostAddedEachTime;
        r.quantityOwned = savedCount(rt, lit.key);
        r.tierNumber = kSuperTier;
        // Super structures carry a percentage and are given no baseCps here: 0.01 stands for one
        // percent.
        r.cpsPercent = lit.cpsPercent;
        StructureRecord& placed = add(buildingTable, lit.key, std::move(r));
        superStructTable.push_back(lit.key);
        const std::string gold = goldKeyOf(lit.key);
        Tier& t = tiers[kSuperTier];
        // The super structures form one tier of their own, which lets the ordinary tier functions
        // serve them as well.
        t.structures.push_back(&placed);
        t.golds.push_back(&add(buildingTable, gold, goldRecord(rt, placed, gold, superGoldCostFor(i), nullptr)));
    }

    // The bakery structures.
    for (int i = 0; i < static_cast<int>(std::size(kBakeries)); ++i) {
        const BakeryLiteral& lit = kBakeries[i];
        // The prefix keeps these keys apart from other structures, and bakeryOf takes it off again
        // to get back the bakery's key.
        const std::string key = "StructBakery" + std::string(lit.bakery);
        StructureRecord r;
        r.kind = Kind::Bakery;
        r.displayName = lit.displayName;
        r.imgName = lit.imgName;
        r.imgW = r.imgH = kPictureSize;
        // Index 0 costs 1e12, index 1 costs 5e12 and index 2 costs 2.5e13.
        r.baseCost = kBakeryFirstCost * std::pow(kBakeryCostStep, i);
        r.costAddedEachTime = kBakeryCostAddedEachTime;
        r.quantityOwned = savedCount(rt, key);
        // Rounding gives 1, 2, 2, 3, 5, 8 for the first six, so the second and third bake the
        // same.
        r.darkCpS = std::round(std::pow(kBakeryDarkStep, i));
        add(buildingTable, key, std::move(r));
        bakeryStructTable.push_back(key);
    }

    // The milestone tables: every tier of named structures the same, and tier 99 as tier 5.
    for (int tier = 1; tier <= 9; ++tier) buildingTierTable[tier] = kTierMilestoneList;
    buildingTierTable[kFriendTierAlias] = kTierMilestoneList;
    superStructTierTable = kSuperTierMilestoneList;
    // The tiers store addresses of tables inside this State, so those tables must stay in place as
    // long as the tiers are used.
    for (auto& [tier, t] : tiers)
        t.milestones = tier == kSuperTier ? &superStructTierTable : &buildingTierTable.at(tier);
    // A copy is taken, so both tier numbers keep their own lists. The pointers in them lead to the
    // same records, so counts and gold purchases agree under either number.
    Tier friends = tiers.at(kFriendTier);
    friends.milestones = &buildingTierTable.at(kFriendTierAlias);
    tiers[kFriendTierAlias] = std::move(friends);
}

const std::vector<std::string>& externalBuildingTable(Runtime& rt) {
    return rt.get<State>().externalBuildingTable;
}

BuildingTable& buildingTable(Runtime& rt) { return rt.get<State>().buildingTable; }

// Gives null for an unknown key, for callers that treat a missing structure as a normal case. The
// pointer allows changes to the record, but writing through it does not save anything.
StructureRecord* find(Runtime& rt, std::string_view key) {
    auto& table = rt.get<State>().buildingTable;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

StructureRecord& record(Runtime& rt, std::string_view key) {
    StructureRecord* r = find(rt, key);
    // Here an unknown key is an error, so it throws and callers can use the reference without a
    // check.
    if (!r) throw std::out_of_range("no structure named " + std::string(key));
    return *r;
}

std::span<const Milestone> commonMilestones() { return kCommonMilestones; }
std::span<const Milestone> epicMilestones() { return kEpicMilestones; }

MilestoneBoost boostFor(std::span<const Milestone> table, double quantityOwned) {
    // Walked from the last row down, so the next milestone left standing is the smallest unreached.
    MilestoneBoost out;
    // With 30 owned and the common table, the rows from 1000 down to 50 are unreached and leave 50
    // as the next milestone. Then 25 and 10 multiply to 6. This needs a table sorted by rising
    // count; an empty one leaves the result at its defaults.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (quantityOwned >= it->needed) {
            out.multiplier *= it->boost;
            // The first row reached in this direction is the largest, so the later, smaller ones
            // do not replace it.
            if (it->needed > out.lastMilestone) out.lastMilestone = it->needed;
        } else {
            // Overwritten at each unreached row. Once the last milestone is reached, this never
            // runs and the default stays.
            out.nextMilestone = it->needed;
        }
    }
    return out;
}

// The caller picks the common or the epic table. The record's kind is not checked, but an unknown
// key throws.
MilestoneBoost getBoostForCommonStructure(Runtime& rt, std::string_view key) {
    return boostFor(commonMilestones(), record(rt, key).quantityOwned);
}

MilestoneBoost getBoostForEpicStructure(Runtime& rt, std::string_view key) {
    return boostFor(epicMilestones(), record(rt, key).quantityOwned);
}

double nextUnitCost(const StructureRecord& r) {
    // The exponent is the count owned before buying: a base of 20 with growth 1.15 and two owned
    // gives 26.45.
    return r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned);
}

double costOfUnits(const StructureRecord& r, int quantity) {
    double sum = 0;
    for (int k = 0; k < quantity; ++k) sum += r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned + k);
    return sum;
}

void setQuantityOwned(Runtime& rt, std::string_view key, double quantity) {
    // The lookup comes first, so an unknown key throws before anything is saved. The quantity is
    // stored as given, without limits, though a negative one would read as 0 at the next load.
    StructureRecord& r = record(rt, key);
    r.quantityOwned = quantity;
    settings::saveVar(rt, ownedKey(key), quantity);
}

// ---- the tiered structures ---------------------------------------------------------------------

const std::vector<std::string>& tieredStructureTable(Runtime& rt) { return rt.get<State>().tieredStructureTable; }
// Like its neighbours, this returns a reference into the State and not a copy, so it is cheap to
// call.
const std::vector<std::string>& furtherStructureTable(Runtime& rt) { return rt.get<State>().furtherStructureTable; }
const std::vector<std::string>& superStructTable(Runtime& rt) { return rt.get<State>().superStructTable; }
const std::vector<std::string>& bakeryStructTable(Runtime& rt) { return rt.get<State>().bakeryStructTable; }
const std::vector<std::string>& externalFriendStructTable(Runtime& rt) {
    return rt.get<State>().externalFriendStructTable;
}
// The list is read-only but its records are not: the boost countdown changes their time and factor
// through these pointers.
const std::vector<StructureRecord*>& namedStructures(Runtime& rt) { return rt.get<State>().namedStructures; }

std::span<const Milestone> buildingTierTable(Runtime& rt, int tier) {
    const auto& tables = rt.get<State>().buildingTierTable;
    auto it = tables.find(tier);
    // Holds tiers 1 to 9 and the friend alias. The super tier's table is kept apart, so it is
    // picked on the next line.
    if (it != tables.end()) return it->second;
    // An unknown tier gives an empty span, for which boostFor returns its default result.
    return tier == kSuperTier ? superStructTierTable(rt) : std::span<const Milestone>{};
}

std::span<const Milestone> superStructTierTable(Runtime& rt) { return rt.get<State>().superStructTierTable; }

namespace {

// The shared lookup of the tier functions. It gives null for an unknown number, and each of them
// turns that into its own neutral answer.
const Tier* findTier(Runtime& rt, int tier) {
    const auto& tiers = rt.get<State>().tiers;
    auto it = tiers.find(tier);
    return it == tiers.end() ? nullptr : &it->second;
}

}  // namespace

double getTierQuantity(Runtime& rt, int tier) {
    const Tier* t = findTier(rt, tier);
    if (!t || t->structures.empty()) return 0;
    // The lowest count decides, because a milestone needs that many of each structure: counts of
    // 12, 10, 30, 10 and 9 give 9. Starting from the first record needs a list that is not empty,
    // hence the check above.
    double least = t->structures.front()->quantityOwned;
    for (const StructureRecord* r : t->structures) least = std::min(least, r->quantityOwned);
    return least;
}
// The super tier sits in the same map, so the ordinary function gives the right answer for its
// number. The other two variants forward in the same way.
double getTierQuantitySuperStruct(Runtime& rt, int tier) { return getTierQuantity(rt, tier); }

double getBoostForTier(Runtime& rt, int tier) {
    const Tier* t = findTier(rt, tier);
    // The neutral multiplier is 1, so an unknown tier leaves production unchanged.
    if (!t) return 1;
    // With at least 50 of each structure in an ordinary tier this gives 2 x 2 x 3 = 12.
    return boostFor(*t->milestones, getTierQuantity(rt, tier)).multiplier;
}
double getBoostForTierSuperStruct(Runtime& rt, int tier) { return getBoostForTier(rt, tier); }

bool hasAllGoldForTier(Runtime& rt, int tier) {
    const Tier* t = findTier(rt, tier);
    // The check for an empty list is needed because all_of is true for an empty range, which would
    // count as a full gold set.
    if (!t || t->golds.empty()) return false;
    return std::all_of(t->golds.begin(), t->golds.end(), [](const StructureRecord* g) { return g->bought == 1; });
}
bool hasAllGoldForTierSuperStruct(Runtime& rt, int tier) { return hasAllGoldForTier(rt, tier); }

// The constructor and findGold both build keys here, and baseOfGold undoes it, so the ending must
// be the same in both places.
std::string goldKeyOf(std::string_view structure) { return std::string(structure) + "Gold"; }

std::string_view baseOfGold(std::string_view goldKey) {
    constexpr std::string_view suffix = "Gold";
    // Something must stand before the ending, so "Gold" alone gives an empty view, as does a key
    // without the ending.
    if (goldKey.size() <= suffix.size() || !goldKey.ends_with(suffix)) return {};
    // The result is a view into the caller's text: "WellGold" gives "Well", valid only as long as
    // that text is.
    return goldKey.substr(0, goldKey.size() - suffix.size());
}

std::string_view bakeryOf(std::string_view bakeryStructure) {
    constexpr std::string_view prefix = "StructBakery";
    // A key without the prefix gives an empty view, and so does the bare prefix. Otherwise the
    // result points into the argument, as in baseOfGold.
    if (!bakeryStructure.starts_with(prefix)) return {};
    return bakeryStructure.substr(prefix.size());
}

StructureRecord* findGold(Runtime& rt, std::string_view structure) {
    StructureRecord* r = find(rt, goldKeyOf(structure));
    // The kind is checked as well as the key, so a record that merely has a matching name is not
    // taken for a gold version.
    return r && r->kind == Kind::Gold ? r : nullptr;
}

void setBought(Runtime& rt, std::string_view goldKey, bool bought) {
    StructureRecord& r = record(rt, goldKey);
    // Stops a purchase from being marked on an ordinary structure, before the record or the save
    // is changed.
    if (r.kind != Kind::Gold) throw std::out_of_range("not a gold version: " + std::string(goldKey));
    r.bought = bought ? 1 : 0;
    // Saved as 1 or 0, the form goldRecord reads back when the catalogue is built again.
    settings::saveVar(rt, "Bought" + std::string(goldKey), r.bought);
}

}  // namespace dd::buildingList
