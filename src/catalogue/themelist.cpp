/*
 * Builds one record per game look from a constant table and answers which looks exist and how many
 * the player owns. The State constructor copies each row, picks icon and background files from the
 * key, and adds the saved purchase flag. find then serves the finished records, while playerThemes
 * lists the keys that count as collectable. The unlocked total goes past the records and reads the
 * saved flags again, so a purchase has to be saved before it shows there.
 */
#include "catalogue/themelist.h"

#include <cctype>

#include "core/globals.h"
#include "core/settings.h"

namespace dd::themeList {
namespace {

// Normal's sheet is the one that holds the chocolate-chip cookie, which start-up names.
constexpr int kRegularCookieSheet = -2;
// Negative markers are used because 0 is a real sheet number, as on the Thanksgiving row, and so
// cannot stand for "absent".
constexpr int kNoSheet = -1;
// Lies outside the 0 to 1 range of an opacity, so it cannot be mistaken for a real alpha, not even
// a fully transparent 0.
constexpr double kNoAlpha = -1;

// Plain constants for one look, with marker values where a property is missing. The constructor
// translates the markers, so they do not reach the finished record.
struct Row {
    // Lookup key, tail of the BoughtTheme save key and source of the file names. Renaming one
    // therefore loses saved purchases and can change which pictures are loaded, whereas
    // displayName is free to change.
    const char* key;
    const char* displayName;
    double cost;
    const char* cookieName;
    int sheet;         // kNoSheet: absent
    const char* hint;  // nullptr: absent
    Rgb bottom, top, starburst;
    double alpha;      // kNoAlpha: absent
    // `tile` becomes themeScreenColours and is given separately from `bottom`, since the two may
    // differ: Halloween uses the same orange for both, while InvisibleDark has 60, 60, 60 over a
    // bottom of 10, 10, 10.
    Rgb text, tile;
    const char* info;
};

// Prices are exact; 1.000000000001e33 and 1.2345678998765432e17 are meant as written.
const Row kRows[] = {
    // The 35 player themes.
    {"Normal", "Normal", 20000, "Cookie_chocolatechip", kRegularCookieSheet, "none",
     {32, 172, 213}, {116, 204, 229}, {255, 255, 255}, 0.6, {35, 71, 83}, {31, 172, 213},
     "The standard theme you know and love!"},
    {"Halloween", "Halloween", 500000000, "Cookie_ghost", 1, "This is Halloween, this is Halloween.",
     {255, 152, 9}, {255, 192, 105}, {255, 255, 255}, 0.6, {35, 71, 83}, {255, 152, 9},
     "This is Halloween, this is Halloween."},
    {"Thanksgiving", "Thanksgiving", 500000000, "Cookie_thanksgiving", 0, "Gobble gobble.",
     {248, 184, 98}, {251, 212, 159}, {255, 235, 217}, kNoAlpha, {35, 71, 83}, {249, 184, 98},
     "Gobble gobble."},
    {"Christmas1", "Christmas", 500000000, "Cookie_santa", 0, "Santa Claus is coming to town!",
     {47, 163, 23}, {127, 198, 115}, {220, 220, 220}, kNoAlpha, {35, 71, 83}, {47, 163, 24},
     "Santa Claus is coming to town!"},
    {"Easter", "Easter", 500000000, "Cookie_easter", 1, "Egg hunting.",
     {160, 115, 227}, {197, 170, 238}, {200, 255, 200}, 0.7, {255, 255, 255}, {164, 137, 229},
     "Have you found any easter eggs?"},
    {"Cat", "Cat", 50000000000, "Cookie_cat", 2, "Not a dog.",
     {150, 92, 165}, {191, 154, 200}, {255, 255, 255}, 0.4, {35, 71, 83}, {151, 92, 166},
     "A lovable cat to look at when you get bored."},
    {"Spring", "Spring", 50000000000, "Cookie_flower", 1, "April showers bring May flowers.",
     {185, 213, 73}, {212, 229, 145}, {255, 255, 255}, kNoAlpha, {35, 71, 83}, {194, 221, 80},
     "Feel fresh and clean with this breezy spring theme."},
    {"Ninja", "Ninja", 500000000, "Cookie_ninja", 1, "Shuriken.",
     {40, 40, 40}, {124, 124, 124}, {120, 120, 120}, kNoAlpha, {200, 200, 200}, {50, 50, 50},
     "Watch out! Cookie Ninjas might strike in the middle of the night!"},
    {"Clown", "Clown", 50000000000, "Cookie_clown", 2, "Supposed to be funny.",
     {32, 172, 213}, {116, 204, 229}, {255, 255, 255}, 0.6, {35, 71, 83}, {31, 172, 213},
     "The least scary clown you'll ever see!"},
    {"Blueprint", "Blueprint", 500000000, "Cookie_invisible", 1, "Technical drawing.",
     {183, 214, 252}, {211, 230, 253}, {255, 255, 255}, kNoAlpha, {35, 71, 83}, {183, 214, 252},
     "Pull out your pencils and lets draw a cookie!"},
    {"Valentine", "Valentine", 500000000, "Cookie_heart", 1, "Middle of February.",
     {254, 68, 138}, {255, 141, 184}, {255, 255, 255}, kNoAlpha, {255, 255, 255}, {254, 68, 138},
     "From us to you. Enjoy our homemade heart-shaped cookies!"},
    {"Invisible", "Invisible", 220, "Cookie_weird", 0, "You can't see me.",
     {190, 190, 190}, {255, 255, 255}, {255, 255, 255}, kNoAlpha, {35, 71, 83}, {255, 255, 255},
     "We're not sure why you'd want to use this theme - but we've got it!"},
    {"InvisibleDark", "Invisible Dark", 220000000, "Cookie_weird", 0, "This is advanced ________.",
     {10, 10, 10}, {50, 50, 50}, {70, 70, 70}, kNoAlpha, {150, 150, 150}, {60, 60, 60},
     "A dark version of the regular Invisible theme!"},
    {"Astronaut", "Astronaut", 50000000000, "Cookie_astronaut", 2, "One small step.",
     {210, 42, 42}, {220, 86, 86}, {255, 255, 255}, 0.35, {255, 255, 255}, {210, 42, 42},
     "Always pack lots of delicious cookies for the long journey ahead."},
    {"Birthday", "Birthday", 500000000, "Cookie_blackforest", 2, "When were you born?",
     {244, 136, 56}, {248, 182, 134}, {255, 255, 255}, 0.5, {255, 255, 255}, {244, 136, 56},
     "Enjoy some black forest cake!"},
    {"Knight", "Knight", 50000000000, "Cookie_knight", 1, "Shining armor.",
     {182, 28, 28}, {220, 60, 60}, {255, 160, 160}, kNoAlpha, {255, 255, 255}, {224, 45, 45},
     "Defend your cookie kingdom with fearsome knights!"},
    {"Pirate", "Pirate", 50000000000, "Cookie_pirate", 0, "Arrrrrrr.",
     {51, 50, 75}, {120, 120, 140}, {255, 255, 255}, 0.25, {255, 255, 255}, {51, 50, 75},
     "Did you know the skull and crossbones is called the Jolly Roger? Look how educational Dough Dynasty is!"},
    {"School", "School", 500000000, "Cookie_apple", 2, "Get an education.",
     {62, 160, 94}, {137, 197, 157}, {200, 255, 200}, kNoAlpha, {35, 71, 83}, {32, 160, 94},
     "Apples taste good, but cookies that are shaped like Apples taste even better!"},
    {"Egypt", "Ancient Egypt", 50000000000, "Cookie_pharaoh", 0, "Ancient egypt.",
     {223, 186, 125}, {236, 216, 176}, {255, 255, 255}, 0.7, {35, 71, 83}, {223, 186, 125},
     "Who knew cookies from Ancient Egypt were still safe to eat!"},
    {"Leprechaun", "Leprechaun", 500000000, "Cookie_leprechaun", 1, "No, this is _______.",
     {37, 115, 15}, {81, 209, 51}, {200, 255, 200}, kNoAlpha, {255, 255, 255}, {53, 164, 18},
     "Feeling lucky?"},
    {"Candy", "Candy", 50000000000, "Cookie_candy", 2, "Crush them or eat them.",
     {251, 86, 28}, {251, 131, 90}, {255, 255, 255}, 0.5, {255, 255, 255}, {251, 86, 28},
     "If you've played the original Dough Dynasty, you'll know all about these (including the time it took to "
     "get thousands of them)."},
    {"Alien", "Alien", 500000000, "Cookie_alien", 3, "Glowing eyes and a big head.",
     {98, 50, 252}, {159, 130, 252}, {255, 255, 255}, 0.7, {255, 255, 255}, {104, 80, 249},
     "If it's made of dough, we can eat it."},
    {"Phantom", "Phantom", 1e18, "Cookie_phantom", 1, "Of the opera.",
     {151, 212, 96}, {192, 228, 158}, {255, 255, 255}, kNoAlpha, {35, 71, 83}, {151, 212, 96},
     "These spooky spirits wander the cookieverse."},
    {"Stig", "Racecar Driver", 50000000000, "Cookie_stig", 0, "All we know is....",
     {55, 117, 207}, {103, 150, 218}, {255, 255, 255}, 0.5, {35, 71, 83}, {55, 117, 207},
     "Some say he spends all his winnings on cookies.\n\nAll we know is, he's called the Racecar Driver."},
    {"Witch", "Witch", 50000000000, "Cookie_witch", 0, "Of the west.",
     {252, 213, 81}, {252, 220, 110}, {255, 255, 255}, 0.7, {35, 71, 83}, {252, 213, 81},
     "She cooks up magical potions that can turn you into a cookie. Watch out!"},
    {"Superhero", "Superhero", 1e20, "Cookie_surperhero", 0, "It's a bird, it's a plane.",
     {7, 63, 140}, {104, 137, 185}, {190, 190, 190}, kNoAlpha, {255, 255, 255}, {7, 63, 140},
     "It's a bird, it's a plane, it's COOKIEMAN!"},
    {"Dinosaur", "Dinosaur", 9.99e23, "Cookie_dinosaur", 2, "The land before we could tell time.",
     {82, 150, 175}, {112, 210, 212}, {255, 255, 255}, 0.5, {255, 255, 255}, {82, 150, 175},
     "RAWRRRR!"},
    {"Monster", "Monster", 1.000000000001e33, "Cookie_monster", 1, "Drinks, wires and cats.",
     {107, 89, 200}, {165, 154, 222}, {255, 255, 255}, 0.5, {255, 255, 255}, {107, 89, 200},
     "Check your closet."},
    {"Doge", "Doge", 5e20, "Cookie_doge", 2, "Not a cat.",
     {220, 174, 90}, {234, 206, 153}, {255, 255, 255}, 0.7, {255, 255, 255}, {220, 174, 90},
     "Much cookies. Such amaze. Very taste."},
    // Our own explorer look; its hint leads to the secret bakery name HILLTUMBLE.
    {"Turny", "Turny (Hill Tumble)", 5e20, "Cookie_explorer", 1, "Tumble down the hill.",
     {131, 210, 250}, {172, 228, 252}, {255, 255, 255}, 0.7, {35, 71, 83}, {172, 228, 252},
     "Turny the explorer never walks down a hill when rolling is faster. Pack a cookie and tumble along!"},
    {"Silly", "Silly", 0, "Cookie_anti", 2, "??????",
     {85, 78, 70}, {119, 105, 92}, {255, 255, 255}, 0.3, {255, 255, 255}, {119, 105, 92},
     "Have fun with cookies flying all over the place!"},
    {"NyanCat", "Special Cat", 0, "Cookie_charmander", 2, "??????",
     {255, 210, 165}, {255, 228, 200}, {255, 255, 255}, 0.6, {35, 71, 83}, {255, 210, 165},
     "What an unusual looking cat."},
    {"Mystic", "Team Blue", 1.000000000001e33, "Cookie_mystic", 1, "GO blue.",
     {55, 117, 207}, {103, 150, 218}, {255, 255, 255}, 0.4, {255, 255, 255}, {90, 190, 251},
     "A blue bird."},
    {"Valor", "Team Red", 1.000000000001e33, "Cookie_valor", 0, "GO red.",
     {210, 42, 42}, {210, 110, 110}, {255, 255, 255}, 0.3, {255, 255, 255}, {220, 88, 73},
     "A red bird."},
    {"Instinct", "Team Yellow", 1.000000000001e33, "Cookie_instinct", 1, "GO yellow.",
     {243, 199, 71}, {247, 220, 125}, {255, 255, 255}, 0.7, {35, 71, 83}, {252, 213, 81},
     "A yellow bird."},
    // Looks that no list offers.
    {"TeleportSpace", "TeleportSpace", 2.22e29, "Cookie_monster", 1, nullptr,
     {0, 0, 0}, {20, 20, 20}, {255, 255, 255}, 0.2, {255, 255, 255}, {255, 255, 255},
     "Check your closet."},
    {"Shadow", "Shadow", 500000000, "Cookie_easter", 1, nullptr,
     {160, 115, 227}, {197, 170, 238}, {200, 255, 200}, 0.7, {255, 255, 255}, {164, 137, 229},
     "Have you found any easter eggs?"},
    {"Creeper", "Creeper", 50000000000, "Cookie_creeper", 1, nullptr,
     {105, 198, 60}, {136, 210, 100}, {255, 255, 255}, 0.7, {35, 71, 83}, {105, 198, 60},
     "SSSSSSssssSSSSSsssSSSssss\n\n\nBOOM!!!!"},
    {"DerpyCharmander", "Derpy Reptile", 1.2345678998765432e17, "Cookie_charmander", 2, nullptr,
     {213, 45, 0}, {227, 114, 83}, {255, 255, 255}, 0.45, {255, 255, 255}, {213, 45, 0},
     "Think you're rich?\n\nThink again after getting this theme."},
    {"Unicorn", "Unicorn", 500000, "Cookie_unicorn", kNoSheet, nullptr,
     {255, 255, 255}, {255, 255, 255}, {255, 235, 235}, kNoAlpha, {35, 71, 83}, {255, 255, 255},
     "It's so fluffy!"},
    {"BronzeCookie", "BronzeCookie", 500000, "Cookie_bronze", 2, nullptr,
     {205, 127, 50}, {218, 163, 107}, {255, 255, 255}, 0.5, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
    // The silver and platinum looks show each other's picture.
    {"SilverCookie", "SilverCookie", 500000, "Cookie_platinum", 0, nullptr,
     {124, 142, 166}, {175, 186, 199}, {255, 255, 255}, 0.5, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
    {"GoldCookie", "GoldCookie", 500000, "Cookie_gold", 1, nullptr,
     {238, 187, 5}, {238, 187, 5}, {249, 236, 50}, kNoAlpha, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
    {"DiamondCookie", "DiamondCookie", 500000, "Cookie_diamond", 1, nullptr,
     {106, 211, 199}, {161, 227, 219}, {255, 255, 255}, kNoAlpha, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
    {"PlatinumCookie", "PlatinumCookie", 500000, "Cookie_silver", 0, nullptr,
     {178, 190, 181}, {207, 205, 209}, {255, 255, 255}, kNoAlpha, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
    {"CrystalCookie", "CrystalCookie", 500000, "Cookie_crystal", 1, nullptr,
     {154, 109, 202}, {207, 153, 244}, {255, 255, 255}, 0.5, {0, 180, 0}, {255, 255, 255}, "Gobble gobble."},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The step through unsigned char is required: std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An exact, case-sensitive comparison from front to back; an empty list gives false. The keys are
// viewed and not copied, which works here because the callers pass string literals.
bool among(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

// Names the six metal and crystal looks that share one icon and one background. A new look of this
// family has to be added here, or the two file functions treat it as an ordinary key: the icon
// name is then built from the key and the background falls to the common picture.
bool isBoostLook(std::string_view key) {
    return among(key, {"BronzeCookie", "SilverCookie", "GoldCookie", "DiamondCookie", "PlatinumCookie",
                       "CrystalCookie"});
}

// The theme icons (no screen shows them) are shared by families of looks.
std::string iconFile(std::string_view key) {
    // The groups tested in this function do not overlap, so the order of the tests does not affect
    // the result. Keep it that way when adding a key, since the first match wins.
    if (among(key, {"Cat", "Clown", "Astronaut", "Pirate", "Candy", "Stig", "Witch", "Creeper"}))
        return "Themes_egypt.png";
    // Shadow borrows Easter's icon, in line with its row, which also repeats Easter's cookie,
    // colours and text.
    if (key == "Shadow") return "Themes_easter.png";
    if (among(key, {"Silly", "NyanCat", "Mystic", "Valor", "Instinct", "TeleportSpace", "DerpyCharmander"}))
        return "Themes_monster.png";
    if (isBoostLook(key)) return "Themes_thanksgiving.png";
    // Keys not named above get a file of their own: InvisibleDark becomes
    // Themes_invisibledark.png. A new look lands here by default and so needs a picture with that
    // lower-case name.
    return "Themes_" + lower(key) + ".png";
}

// Groups the keys differently from iconFile, so a look can have its own icon and a shared
// background. Easter, for example, has Themes_easter.png but takes the common background at the
// end.
std::string backgroundFile(std::string_view key) {
    if (key == "Normal") return "Backgrounds_normalnewnew.png";
    // These looks have a background of their own, named after the lower-case key: Christmas1 gives
    // Backgrounds_christmas1.png. Adding a key here requires a picture to match.
    if (among(key, {"Halloween", "Thanksgiving", "Christmas1", "Ninja", "Blueprint", "Unicorn"}))
        return "Backgrounds_" + lower(key) + ".png";
    if (isBoostLook(key)) return "Backgrounds_gold.png";
    // The default is one shared picture, the opposite of the icons, where an unlisted key gets its
    // own file. A new look therefore has a background without further work.
    return "Backgrounds_superheronew.png";
}

// A saved flag is set when it holds a number other than 0; any other value counts as unset.
std::optional<int> savedFlag(Runtime& rt, const std::string& key) {
    std::optional<double> v = settings::loadNumber(rt, key);
    // Unset is kept apart from a saved 0, so each caller can choose its own default: the
    // constructor gives Normal a 1, and the total counts a missing flag as 0.
    if (!v) return std::nullopt;
    return *v != 0 ? 1 : 0;
}

}  // namespace

// Reads both the saved purchase flags and the global cookie sheet, so settings and start-up values
// have to be in place before this runs. The records are not refreshed from either one afterwards.
State::State(Runtime& rt) {
    for (const Row& row : kRows) {
        ThemeRecord r;
        r.name = row.key;
        r.displayName = row.displayName;
        r.cost = row.cost;
        r.imgName = iconFile(row.key);
        r.cookieName = row.cookieName;
        // Three cases: Normal's marker is replaced by the global sheet, Unicorn's marker leaves
        // the field at its default, and other rows copy their number, 0 included. The regular
        // marker has to be tested first, because -2 also differs from kNoSheet and would otherwise
        // be copied as a sheet number.
        if (row.sheet == kRegularCookieSheet) r.cookieSheetNumber = rt.globals().regularCookieSheet;
        else if (row.sheet != kNoSheet) r.cookieSheetNumber = row.sheet;
        r.backgroundImage = backgroundFile(row.key);
        r.info = row.info;
        // A null hint leaves the field as it was. Normal's "none" is ordinary text, not a marker,
        // so it is copied like the other hints.
        if (row.hint) r.hint = row.hint;
        r.backgroundColoursBottom = row.bottom;
        r.backgroundColoursTop = row.top;
        r.starburstColours = row.starburst;
        // Comparing doubles for equality works here because the marker is copied unchanged and -1
        // has an exact representation. Rows without an alpha keep the record's default.
        if (row.alpha != kNoAlpha) r.starburstAlpha = row.alpha;
        r.textColours = row.text;
        r.themeScreenColours = row.tile;
        // A saved flag wins over the default, so a stored 0 leaves even Normal unbought. With
        // nothing saved, Normal starts at 1 and the other looks at 0.
        r.bought = savedFlag(rt, "BoughtTheme" + r.name).value_or(r.name == "Normal" ? 1 : 0);
        // The Doge look is the top reward of the Friend Points strip, past the five friend structures.
        if (r.name == "Doge") r.friendCount = 20;
        // r.name can be read in the same call as the move: std::move alone moves nothing, and the
        // table's pair builds its key before the record is taken over. r must not be used after
        // this line.
        themeTable.emplace(r.name, std::move(r));
    }
}

ThemeTable& themeTable(Runtime& rt) { return rt.get<State>().themeTable; }

// Looks up by key and not by display name: "Christmas1" and "Stig" are found, while "Christmas"
// and "Racecar Driver" give null. The result points at the stored record, so a change made through
// it changes the table.
ThemeRecord* find(Runtime& rt, std::string_view name) {
    auto& table = themeTable(rt);
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// The 35 collectable keys, in the order of the first 35 rows. The list is separate from the table,
// so a new player theme needs an entry in both: one missing here is not counted, and one without a
// row is counted although find returns null for it. The list is built on the first call and the
// reference stays valid afterwards.
const std::vector<std::string>& playerThemes() {
    static const std::vector<std::string> keys = {
        "Normal",   "Halloween", "Thanksgiving", "Christmas1", "Easter",     "Cat",       "Spring",
        "Ninja",    "Clown",     "Blueprint",    "Valentine",  "Invisible",  "InvisibleDark", "Astronaut",
        "Birthday", "Knight",    "Pirate",       "School",     "Egypt",      "Leprechaun", "Candy",
        "Alien",    "Phantom",   "Stig",         "Witch",      "Superhero",  "Dinosaur",  "Monster",
        "Doge",     "Turny",     "Silly",        "NyanCat",    "Mystic",     "Valor",     "Instinct"};
    return keys;
}

// Counts from the saved flags and not from the records' `bought` field, so setting that field
// alone does not move the total. Looks outside playerThemes are left out even when their flag is
// saved.
Totals getTotalUnlockedThemes(Runtime& rt) {
    Totals t;
    for (const std::string& key : playerThemes()) {
        // savedFlag has already reduced the value to 0 or 1, so adding it counts one theme at
        // most, even if a larger number was saved. A missing flag adds 0, for Normal too, so a
        // save without theme flags gives 0 of 35.
        t.unlocked += savedFlag(rt, "BoughtTheme" + key).value_or(0);
        ++t.total;
    }
    return t;
}

}  // namespace dd::themeList
