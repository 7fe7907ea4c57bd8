// The milks: their literal table, saved levels and unlock rule.
#include "catalogue/milklist.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue/achievementmanager.h"
#include "core/settings.h"

namespace dd::milkList {
namespace {

// Supplies the fixed milk rows and combines them with the player's saved levels into one record
// per milk. The constructor copies each row, reads its saved level and keeps the row order in a
// separate list, because the map sorts by name. The look-ups by name go through `record`, so an
// unknown name throws instead of adding an entry. Boosts and costs are read from a record's
// ladders by its level, and `setLevel` changes the record and the save together so the two agree.
struct Literal {
    const char* name;
    const char* displayName;
    const char* imgName;
    double boostAmount;
    int totalAchNeededToUnlock;
    std::array<double, kMaxLevel> boosts;
    std::array<double, kMaxLevel> costs;
};

// Stored as listed; the figures follow the row's place k (1 .. 13): the bonus grows by 0.05 x k a
// level, and level L (2 .. 7) costs (k + 1) x (k + L - 2) Milkshakes.
constexpr Literal kMilks[] = {
    {"NormalMilk", "Plain Milk", "Milk_normal.png", 0.05, 20,
     {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35}, {0, 2, 4, 6, 8, 10, 12}},
    {"ChocolateMilk", "Chocolate Milk", "Milk_chocolate.png", 0.1, 40,
     {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, {0, 6, 9, 12, 15, 18, 21}},
    {"OrganicMilk", "Organic Milk", "Milk_organic.png", 0.2, 70,
     {0.2, 0.35, 0.5, 0.65, 0.8, 0.95, 1.1}, {0, 12, 16, 20, 24, 28, 32}},
    {"StrawberryMilk", "Strawberry Milk", "Milk_strawberry.png", 0.4, 110,
     {0.4, 0.6, 0.8, 1, 1.2, 1.4, 1.6}, {0, 20, 25, 30, 35, 40, 45}},
    {"BananaMilk", "Banana Milk", "Milk_banana.png", 0.5, 0,
     {0.8, 1.05, 1.3, 1.55, 1.8, 2.05, 2.3}, {0, 30, 36, 42, 48, 54, 60}},
    {"AlmondMilk", "Almond Milk", "Milk_almond.png", 0.8, 150,
     {1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3}, {0, 42, 49, 56, 63, 70, 77}},
    {"ButterMilk", "Butter Milk", "Milk_butter.png", 1, 200,
     {1.6, 1.95, 2.3, 2.65, 3, 3.35, 3.7}, {0, 56, 64, 72, 80, 88, 96}},
    {"CoconutMilk", "Coconut Milk", "Milk_coconut.png", 0.7, 250,
     {2, 2.4, 2.8, 3.2, 3.6, 4, 4.4}, {0, 72, 81, 90, 99, 108, 117}},
    {"MuscleMilk", "Protein Milk", "Milk_muscle.png", 0.7, 300,
     {2.4, 2.85, 3.3, 3.75, 4.2, 4.65, 5.1}, {0, 90, 100, 110, 120, 130, 140}},
    {"SoyMilk", "Soy Milk", "Milk_soy.png", 0.7, 350,
     {2.8, 3.3, 3.8, 4.3, 4.8, 5.3, 5.8}, {0, 110, 121, 132, 143, 154, 165}},
    {"RadioactiveMilk", "Radioactive Milk", "Milk_glowing.png", 0.7, 400,
     {3.2, 3.75, 4.3, 4.85, 5.4, 5.95, 6.5}, {0, 132, 144, 156, 168, 180, 192}},
    {"RiceMilk", "Rice Milk", "Milk_rice.png", 0.7, 450,
     {3.6, 4.2, 4.8, 5.4, 6, 6.6, 7.2}, {0, 156, 169, 182, 195, 208, 221}},
    {"GoatMilk", "Goat Milk", "Milk_goat.png", 0.7, 500,
     {4, 4.65, 5.3, 5.95, 6.6, 7.25, 7.9}, {0, 182, 196, 210, 224, 238, 252}},
};

std::string levelKey(std::string_view name) { return "Level" + std::string(name); }

// Clamps while the value is still a double, because converting a double beyond the range of int is
// undefined. A saved 3.9 becomes 3, 0 becomes 1 and 99 becomes 7.
int clampLevel(double level) {
    return static_cast<int>(std::clamp(std::floor(level), 1.0, static_cast<double>(kMaxLevel)));
}

}  // namespace

State::State(Runtime& rt) {
    for (const Literal& l : kMilks) {
        MilkRecord r;
        r.name = l.name;
        r.displayName = l.displayName;
        r.imgName = l.imgName;
        r.boostAmount = l.boostAmount;
        r.totalAchNeededToUnlock = l.totalAchNeededToUnlock;
        r.boosts = l.boosts;
        r.costs = l.costs;
        // A level outside 1 .. 7 would index past the ladders; an edited save cannot do that.
        r.level = clampLevel(settings::loadNumber(rt, levelKey(r.name), 1));
        // Must come before the emplace below, which moves the strings out of `r`.
        milkOrder.push_back(r.name);
        // Using `r.name` as key beside the moved `r` works because `std::move` is only a cast: the
        // pair builds its key first, then moves the record.
        milkTable.emplace(r.name, std::move(r));
    }
}

const std::vector<std::string>& milkOrder(Runtime& rt) { return rt.get<State>().milkOrder; }

MilkTable& milkTable(Runtime& rt) { return rt.get<State>().milkTable; }

MilkRecord& record(Runtime& rt, std::string_view name) {
    auto& table = rt.get<State>().milkTable;
    auto it = table.find(name);
    if (it == table.end()) throw std::out_of_range("no milk named " + std::string(name));
    return it->second;
}

// Clamps again because `milkTable` hands out records that can be changed, so a level may not have
// come through `setLevel`. Strawberry Milk at level 3 reads index 2, a bonus of 0.8.
double currentBoost(const MilkRecord& milk) {
    return milk.boosts[static_cast<std::size_t>(clampLevel(milk.level) - 1)];
}

double getMilkBoost(Runtime& rt, std::string_view name) { return currentBoost(record(rt, name)); }

std::optional<double> nextLevelCost(const MilkRecord& milk) {
    // Must precede the look-up: at level 7 the index would be 7, one past the end of the array.
    if (milk.level >= kMaxLevel) return std::nullopt;
    // The price of level L sits at L - 1, so the current level is itself the index of the next
    // price. Chocolate Milk at level 1 reads `costs[1]`, 6 Milkshakes.
    return milk.costs[static_cast<std::size_t>(clampLevel(milk.level))];
}

bool isUnlocked(Runtime& rt, const MilkRecord& milk, int achievementsFound) {
    // Has to be tested before the count: the secret milk's row asks for 0 achievements, which a
    // count of 0 would already meet. A missing save key reads as 0 and leaves it locked.
    if (milk.name == kSecretMilk) return settings::loadNumber(rt, kSecretMilkKey, 0) == 1;
    return achievementsFound >= milk.totalAchNeededToUnlock;
}

bool isUnlocked(Runtime& rt, std::string_view name) {
    const MilkRecord& milk = record(rt, name);
    // The 0 is a filler that the secret branch ignores; returning here avoids counting
    // achievements for nothing.
    if (milk.name == kSecretMilk) return isUnlocked(rt, milk, 0);
    return isUnlocked(rt, milk, achievementmanager::getTotalFound(rt));
}

// An unknown name throws before anything is written. Neither the unlock rule nor the Milkshake
// price is checked here; that is left to the caller.
void setLevel(Runtime& rt, std::string_view name, int level) {
    MilkRecord& milk = record(rt, name);
    milk.level = clampLevel(level);
    // Saves the clamped value, not the argument: a request for level 9 stores 7.
    settings::saveVar(rt, levelKey(name), milk.level);
}

}  // namespace dd::milkList
