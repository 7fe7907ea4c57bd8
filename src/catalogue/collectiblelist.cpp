// The collectible catalogues: literal records whose found flags are read once from the save.
#include "catalogue/collectiblelist.h"

#include <array>
#include <cctype>

#include "core/settings.h"

namespace dd {
namespace {

constexpr std::string_view kInfo = "A small treasure that found its way into the bakery.";

// Works byte by byte, so "BeachBall" becomes "beachball". The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which a plain char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A flag counts as found only when the save holds exactly the number 1.
int readFoundFlag(Runtime& rt, const std::string& key) {
    // A missing entry and a stored 0 or 2 both give 0, so a record starts with 0 or 1 and
    // countFound can compare with 1 exactly.
    auto v = settings::loadNumber(rt, key);
    return v && *v == 1 ? 1 : 0;
}

// Looks each key up at call time and keeps no running total, so a flag changed through
// collectibleTable() counts from the next call on. Walking the list backwards has no effect on the
// sum, and a key without a record is skipped.
int countFound(const std::vector<std::string>& order, const collectibleList::CollectibleTable& table) {
    int n = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto rec = table.find(*it);
        if (rec != table.end() && rec->second.found == 1) ++n;
    }
    return n;
}

}  // namespace
}  // namespace dd

namespace dd::collectibleList {
namespace {

// The keys double as save-key stems and as the base of picture names, so respelling one detaches
// the player's saved flag. The array size is fixed: an entry removed without lowering 80 leaves an
// empty key at the end, and one too many does not compile. Keys must be unique, because a repeated
// key would be counted twice by countFound while the table holds it once.
constexpr std::array<std::string_view, 80> kCommonOrder = {
    "Airplane", "AlienGreen", "AlienPurple", "Bananas", "BeachBall", "Beehive", "BlueGuy", "Bomb",
    "Burger", "Cake", "Camera", "Cardboard", "Cherry", "Chocolate", "ElectricCoil", "Fish",
    "Heart", "Icecube", "Fan", "FlipFlop", "Grapes", "Icecream", "Kite", "Lemon",
    "Lawnmower", "Level", "LightBulb", "Lock", "MegaEnemy", "Moon", "Ninja", "Octopus",
    "OtherPerson", "Phone", "Pig", "Shield", "Popsicle", "Sailboat", "Pizza", "Pufferfish",
    "Pirannah", "Sun", "Thermostat", "Sunflower", "Target", "Television", "Tennisball", "TrafficLight",
    "Umbrella", "Ufo", "Watermelon", "Windmill", "Seahorse", "WaterMine", "Turtle", "Anchor",
    "TreasureChest", "OxygenTank", "Stingray", "Sandcastle", "ClamPearl", "Submarine", "Shark", "SeaUrchin",
    "Crab", "Jellyfish", "Whirlpool", "Whale", "LifePreserver", "BlueFish", "ChocCake", "Glasses3D",
    "Payphone", "Sock", "Compressor", "Scissors", "Cloud", "Money", "Key", "Sword",
};

struct Named {
    std::string_view key, value;
};

// Holds only the keys whose shown name differs from the key; "Bananas" is not listed and shows as
// it stands. Wording can be changed here freely, since the save uses the key: "Pirannah" is shown
// as "Piranha" but still saved under "FoundPirannah".
constexpr std::array<Named, 25> kDisplayNames = {{
    {"AlienGreen", "Green Alien"}, {"AlienPurple", "Purple Alien"}, {"BeachBall", "Beach Ball"},
    {"BlueGuy", "Blue Guy"}, {"Cardboard", "Cardboard Box"}, {"ElectricCoil", "Electric Coil"},
    {"Icecube", "Ice Cube Dude"}, {"FlipFlop", "Flip Flop"}, {"LightBulb", "Light Bulb"},
    {"MegaEnemy", "Mega Enemy"}, {"OtherPerson", "Other"}, {"Popsicle", "Frozen Treat"},
    {"Pirannah", "Piranha"}, {"Tennisball", "Tennis Ball"}, {"TrafficLight", "Traffic Light"},
    {"Ufo", "UFO"}, {"WaterMine", "Water Mine"}, {"TreasureChest", "Treasure Chest"},
    {"OxygenTank", "Oxygen Tank"}, {"ClamPearl", "Clam"}, {"SeaUrchin", "Sea Urchin"},
    {"LifePreserver", "Life Preserver"}, {"BlueFish", "Blue Fish"}, {"ChocCake", "Chocolate Cake"},
    {"Glasses3D", "3D Glasses"},
}};

// Exceptions to the picture rule in the State constructor. "Television" would otherwise ask for
// Collectible_television.png, while its picture is Collectible_tv.png.
constexpr std::array<Named, 4> kPictures = {{
    {"Icecream", "Collectibles/Collectible_icecreamchocolate.png"},
    {"Sunflower", "Collectibles/Collectible_sunflowers.png"},
    {"Television", "Collectibles/Collectible_tv.png"},
    {"Glasses3D", "Collectibles/Collectible_3dglasses.png"},
}};

// Which source title each common collectible comes from; the groups are fixed, the keys ours.
constexpr std::array<std::string_view, 20> kFromWater = {
    "Octopus", "Sailboat", "Pufferfish", "Pirannah", "Seahorse", "WaterMine", "Turtle",
    "Anchor", "TreasureChest", "OxygenTank", "Stingray", "Sandcastle", "ClamPearl", "Submarine",
    "Shark", "SeaUrchin", "Crab", "Jellyfish", "Whirlpool", "Whale",
};
// The three groups share no key, so the order in which sourceOf tests them does not change the
// result. Keep it so when moving a key from one group to another.
constexpr std::array<std::string_view, 19> kFromSummer = {
    "Airplane", "BeachBall", "Beehive", "Cake", "Chocolate", "Fan", "FlipFlop", "Grapes",
    "Icecream", "Kite", "Lemon", "Lawnmower", "Popsicle", "Sun", "Thermostat", "Sunflower",
    "Tennisball", "Umbrella", "Watermelon",
};
constexpr std::array<std::string_view, 9> kFromRegular2 = {
    "LifePreserver", "BlueFish", "ChocCake", "Glasses3D", "Payphone", "Sock", "Compressor",
    "Scissors", "Money",
};

// N is deduced from the argument, which lets one function serve groups of 20, 19 and 9 keys. The
// scan is linear, which is enough for the few passes made while the records are built.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view key) {
    for (auto k : list)
        if (k == key) return true;
    return false;
}

// Returns a view and copies nothing, so the fallback must outlive the use of the result. The
// callers wrap the result in a std::string at once.
template <std::size_t N>
std::string_view lookup(const std::array<Named, N>& list, std::string_view key, std::string_view fallback) {
    for (const auto& n : list)
        if (n.key == key) return n.value;
    return fallback;
}

// A key in none of the groups belongs to "Regular", as "Bomb" does. A key misspelt in a group
// therefore raises no error; its collectible just shows the "Regular" source. The returned text
// must match a row key in getSourceTable.
std::string_view sourceOf(std::string_view key) {
    if (contains(kFromWater, key)) return "Water";
    if (contains(kFromSummer, key)) return "Summer";
    if (contains(kFromRegular2, key)) return "Regular2";
    return "Regular";
}

std::string link(std::string_view slug, std::string_view store) {
    return "https://games.doughdynasty.example/" + std::string(slug) + "/" + std::string(store);
}

// The icon file follows from the key, so "Regular2" needs Source_regular2.png. The three store
// addresses differ only in their last part.
CollectibleSource source(std::string_view key, std::string_view title, std::string_view slug) {
    return CollectibleSource{
        .key = std::string(key),
        .title = std::string(title),
        .icon = "Collectibles/Source_" + lower(key) + ".png",
        .iosLink = link(slug, "ios"),
        .androidLink = link(slug, "android"),
        .kindleLink = link(slug, "kindle"),
    };
}

}  // namespace

// Fills two containers from one pass: the map sorts by key, so `order` is what preserves the
// catalogue sequence. The save is read here for each key, and later changes to the save do not
// reach these records.
State::State(Runtime& rt) {
    order.reserve(kCommonOrder.size());
    for (auto key : kCommonOrder) {
        std::string k(key);
        order.push_back(k);
        CollectibleRecord r{
            .name = k,
            .displayName = std::string(lookup(kDisplayNames, key, key)),
            .imgName = std::string(lookup(kPictures, key, "")),
            .info = std::string(kInfo),
            .found = readFoundFlag(rt, "Found" + k),
            .gameName = std::string(sourceOf(key)),
        };
        // An empty name means that kPictures had no entry, so the file name is built from the key:
        // "BeachBall" gives Collectible_beachball.png.
        if (r.imgName.empty()) r.imgName = "Collectibles/Collectible_" + lower(key) + ".png";
        collectibleTable.emplace(k, std::move(r));
    }
}

const std::vector<std::string>& getConversionTable(Runtime& rt) { return rt.get<State>().order; }

// The reference is writable, but setting `found` through it changes memory only; the save entry
// "Found" plus the key has to be written separately to last beyond this run.
CollectibleTable& collectibleTable(Runtime& rt) { return rt.get<State>().collectibleTable; }

int getHowManyFound(Runtime& rt) {
    auto& s = rt.get<State>();
    return countFound(s.order, s.collectibleTable);
}

// "Regular" must stay the first row, because getSource falls back to the front of the table.
const std::vector<CollectibleSource>& getSourceTable() {
    // Constant content shared by every game in the process, never changed.
    static const std::vector<CollectibleSource> table = {
        source("Regular", "Sprinkle Scouts", "sprinkle-scouts"),
        source("Regular2", "Sprinkle Scouts: Second Batch", "sprinkle-scouts-second-batch"),
        source("Summer", "Lemonade Beach Days", "lemonade-beach-days"),
        source("Water", "Deep Sea Dunkers", "deep-sea-dunkers"),
        source("Christmas", "Frosted Chimney Run", "frosted-chimney-run"),
        source("Space", "Orbiting Oven", "orbiting-oven"),
        source("DLW", "Dough Launcher Wars", "dough-launcher-wars"),
    };
    return table;
}

// The result refers into the static table, so it stays valid for the rest of the process and can
// be kept by callers.
const CollectibleSource& getSource(std::string_view gameName) {
    const auto& table = getSourceTable();
    for (const auto& row : table)
        if (row.key == gameName) return row;
    return table.front();
}

}  // namespace dd::collectibleList

namespace dd::collectibleListSpecial {
namespace {

struct Special {
    std::string_view key, displayName;
};

// "Beehive" is also a common key. The two stay apart because the special flag is saved as
// "FoundSpecialBeehive" and the common one as "FoundBeehive", and because the special picture name
// carries the dlw prefix.
constexpr std::array<Special, 16> kSpecials = {{
    {"Snowballs", "Snowballs"}, {"Fireworks", "Fireworks"}, {"PixelGun", "Pixel Gun"},
    {"Bubbles", "Bubbles"}, {"MagicWand", "Magic Wand"}, {"ToyTank", "Toy Tank"},
    {"BaseballBat", "Baseball Bat"}, {"DartGun", "Dart Gun"}, {"NinjaStars", "Ninja Stars"},
    {"Dragon", "Dragon"}, {"Blaster", "Blaster"}, {"SpikeCannon", "Spike Cannon"},
    {"Beehive", "Beehive"}, {"Boomerang", "Boomerang"}, {"ToxicGoo", "Toxic Goo"},
    {"Pancakes", "Pancakes"},
}};

}  // namespace

// This State is a different type from the one in collectibleList, so the runtime keeps both side
// by side. Each picture name is derived from its key without exceptions, and "DLW" must match a
// key in getSourceTable or the card would show the "Regular" source.
State::State(Runtime& rt) {
    for (const auto& s : kSpecials) {
        std::string k(s.key);
        order.push_back(k);
        collectibleTable.emplace(k, CollectibleRecord{
                                        .name = k,
                                        .displayName = std::string(s.displayName),
                                        .imgName = "Collectibles/Collectible_dlw" + lower(s.key) + ".png",
                                        .info = std::string(kInfo),
                                        .found = readFoundFlag(rt, "FoundSpecial" + k),
                                        .gameName = "DLW",
                                    });
    }
}

const std::vector<std::string>& getConversionTable(Runtime& rt) { return rt.get<State>().order; }

CollectibleTable& collectibleTable(Runtime& rt) { return rt.get<State>().collectibleTable; }

int getHowManyFound(Runtime& rt) {
    auto& s = rt.get<State>();
    return countFound(s.order, s.collectibleTable);
}

// Taken from the list's length, so a progress display built on it follows any entry added to
// kSpecials.
int getHowManyTotal(Runtime& rt) { return static_cast<int>(rt.get<State>().order.size()); }

}  // namespace dd::collectibleListSpecial
