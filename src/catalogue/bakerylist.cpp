/*
 * Builds the bakery records once, from two constant tables plus each bakery's saved date and
 * collect count, and answers look-ups, carousel steps and boost sums from that one State. Rotation
 * bakeries are reached by index 1 to 12, through rotationCycle to a name and from there to the
 * record. Limited-time ones are in the table but not in the rotation, so the totals and sale flags
 * pass them by. Levels come from rankmanager and become milestone boosts here. The on-sale file
 * arrives later through downloadBakeryJSON, which keeps the last good copy and may apply it with
 * setBakeryVisibility.
 */
#include "catalogue/bakerylist.h"

#include "catalogue/rankmanager.h"
#include "core/settings.h"

namespace dd::bakeryList {
namespace {

// A row's place in kRotation becomes its rotation index, so inserting one shifts the index of
// those after it. The table must hold exactly kRotationSize rows: a missing one would be
// zero-filled, and its null name cannot become a std::string.
struct RotationRow {
    const char* name;
    const char* displayName;
    const char* imgName;
    double imgW, imgH;
    std::optional<double> yOffset;
    double cost, customersNeeded, totalBoost;
    const char* displayValue;
};

// Prices are exact: several sit a hair above the round figure on purpose.
const RotationRow kRotation[kRotationSize] = {
    {"Normal", "Classic", "bakery-orvane.png", 100, 100, std::nullopt, 0, 0, 1, "10"},
    {"Pirate", "Pirate", "bakery-pirate.png", 100, 100, -10, 1e12, 1000, 5, "50"},
    {"Egypt", "Ancient Egypt", "bakery-egyptian.png", 164, 164, std::nullopt, 1e18, 5000, 25, "250"},
    {"IceAge", "Ice Age", "bakery-iceage.png", 164, 164, std::nullopt, 1.0000000001e24, 20000, 150, "1500"},
    {"Superhero", "Hero", "bakery-superhero.png", 150, 150, std::nullopt, 1.0000000001e27, 80000, 800, "8000"},
    {"Future", "Future", "bakery-futuristic.png", 164, 164, -5, 1e30, 200000, 5000, "50000"},
    {"Jurassic", "Jurassic", "bakery-jurassic.png", 156, 137, std::nullopt, 1.00000001e33, 500000, 25000, "250000"},
    {"Western", "Wild West", "bakery-western.png", 150, 150, std::nullopt, 1e36, 1000000, 100000, "1000000"},
    {"Tropical", "Tropical", "bakery-beach.png", 156, 156, std::nullopt, 1.0000000000001e39, 2000000, 500000,
     "5000000"},
    {"Medieval", "Medieval", "bakery-medieval.png", 164, 164, std::nullopt, 1e42, 5000000, 3000000, "30000000"},
    {"Magic", "Magic", "bakery-magic.png", 164, 164, std::nullopt, 1.001e51, 10000000, 16000000, "160000000"},
    {"Abandoned", "Abandoned", "bakery-abandoned.png", 156, 156, std::nullopt, 1.001e63, 25000000, 80000000,
     "800000000"},
};

struct LimitedRow {
    const char* name;
    const char* displayName;
    const char* imgName;
    double size;
    std::optional<double> yOffset;
};

const LimitedRow kLimited[] = {
    {"StPatrick", "St. Patrick", "bakery-stpatrick.png", 170, std::nullopt},
    {"CanadaDay", "Canada", "bakery-canadaday.png", 148, -5},
    {"USDay", "4th of July", "bakery-independenceday.png", 148, -5},
    {"Halloween", "Haunted", "bakery-halloween.png", 159, -10},
    {"Thanksgiving", "Thanksgiving", "bakery-thanksgiving.png", 156, -10},
    {"Christmas", "Christmas", "bakery-christmas.png", 156, -10},
    {"NewYears", "New Years 2016", "bakery-newyears.png", 156, -10},
    {"Spring", "Spring", "bakery-spring.png", 148, -5},
    {"Summer", "Summer", "bakery-summer.png", 156, -5},
};

constexpr double kLimitedCost = 200000;

State& state(Runtime& rt) { return rt.get<State>(); }

// The saved progress of one bakery, read once when the catalogue is built.
void loadProgress(Runtime& rt, BakeryRecord& r) {
    // An empty saved date is turned into "N/A" too, so the tests for a bought bakery need to
    // compare with that one text only.
    std::string date = settings::loadString(rt, "Bakery" + r.name + "Date", "N/A");
    r.boughtDate = date.empty() ? "N/A" : date;
    r.manualFinger = settings::loadNumber(rt, "BakeryCollect" + r.name, 0);
}

}  // namespace

State::State(Runtime& rt) : requests(rt) {
    int index = 1;
    for (const RotationRow& row : kRotation) {
        BakeryRecord r;
        r.name = row.name;
        r.displayName = row.displayName;
        r.displayValue = row.displayValue;
        r.imgName = row.imgName;
        r.imgW = row.imgW;
        r.imgH = row.imgH;
        r.buyType = "normal";
        r.cost = row.cost;
        r.customersNeeded = row.customersNeeded;
        r.totalBoost = row.totalBoost;
        r.yOffset = row.yOffset;
        r.isNew = r.name == "Abandoned";
        loadProgress(rt, r);
        rotationCycle.push_back(r.name);
        // The index counts from 1 while rotationCycle counts from 0: Pirate sits at
        // rotationCycle[1] and maps to 2.
        rotationCycleOpposite[r.name] = index++;
        bakeryTable.emplace(r.name, std::move(r));
    }
    // These lines must follow the loop. Before it, operator[] would create a blank record under
    // the name, and the later emplace would leave that one in place.
    bakeryTable["Normal"].displayInfo =
        "Where it all started. The timeless look inspired by the orignal bakery from 1933.";
    bakeryTable["Pirate"].displayInfo =
        "Created by pirates lost out at sea. It's filled with loot everywhere you look.";

    for (const LimitedRow& row : kLimited) {
        BakeryRecord r;
        r.name = row.name;
        r.displayName = row.displayName;
        r.imgName = row.imgName;
        r.imgW = r.imgH = row.size;
        r.buyType = "rainbow";
        r.cost = kLimitedCost;
        r.limitedTime = true;
        r.yOffset = row.yOffset;
        loadProgress(rt, r);
        bakeryTable.emplace(r.name, std::move(r));
    }
}

std::map<std::string, BakeryRecord, std::less<>>& bakeryTable(Runtime& rt) { return state(rt).bakeryTable; }

BakeryRecord* find(Runtime& rt, std::string_view name) {
    auto& table = state(rt).bakeryTable;
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

const std::vector<std::string>& rotationCycle(Runtime& rt) { return state(rt).rotationCycle; }

int rotationCycleOpposite(Runtime& rt, std::string_view name) {
    auto& map = state(rt).rotationCycleOpposite;
    auto it = map.find(name);
    return it == map.end() ? 0 : it->second;
}

BakeryRecord* rotationBakery(Runtime& rt, int index) {
    if (index < 1 || index > kRotationSize) return nullptr;
    return find(rt, state(rt).rotationCycle[index - 1]);
}

// An index outside 1 to 12 is taken as 1, so a step forward from 0 starts its search at 2. A
// direction of 0 counts as forward.
int stepRotation(Runtime& rt, int index, int direction) {
    const int step = direction < 0 ? -1 : 1;
    int i = (index < 1 || index > kRotationSize) ? 1 : index;
    // Normal is never hidden, so at most one lap is needed.
    for (int tries = 0; tries < kRotationSize; ++tries) {
        // Shifts to a base of 0, steps, wraps and shifts back; adding kRotationSize keeps the left
        // side of % from going negative. From 12 forward: (11 + 1 + 12) % 12 + 1 = 1. From 1 back:
        // (0 - 1 + 12) % 12 + 1 = 12.
        i = (i - 1 + step + kRotationSize) % kRotationSize + 1;
        const BakeryRecord* r = rotationBakery(rt, i);
        if (!(r->isHidden && r->boughtDate == "N/A")) return i;
    }
    return index;
}

// The milestones add up rather than replace each other: level 60 gives 1 + 0.1 + 0.2 + 0.4 = 1.7,
// and 2.4 for a limited-time bakery, whose additions double while the base of 1 does not.
double milestoneBoost(int level, bool limitedTime) {
    const double f = limitedTime ? 2 : 1;
    double boost = 1;
    if (level >= 10) boost += 0.1 * f;
    if (level >= 25) boost += 0.2 * f;
    if (level >= 50) boost += 0.4 * f;
    if (level >= 75) boost += 0.8 * f;
    if (level >= 100) boost += 1.6 * f;
    return boost;
}

double getSingleBakeryBoost(Runtime& rt, std::string_view name) {
    const BakeryRecord* r = find(rt, name);
    if (!r) return 1;
    return milestoneBoost(rankmanager::getLevelForBakery(rt, name), r->limitedTime);
}

// The bakeries' additions share a single base of 1 and are not multiplied together: two bakeries
// at level 10 and the rest below it give 1.2, not 1.1 x 1.1. The thresholds and shares repeat
// those of milestoneBoost, so change both together.
double getTotalBoost(Runtime& rt) {
    // One running sum from the last rotation bakery to the first, as the milestone test of
    // each bakery adds its share.
    double total = 1;
    const auto& cycle = state(rt).rotationCycle;
    for (int i = kRotationSize - 1; i >= 0; --i) {
        const BakeryRecord* r = find(rt, cycle[i]);
        const int level = rankmanager::getLevelForBakery(rt, cycle[i]);
        const double f = r->limitedTime ? 2 : 1;
        if (level >= 10) total += 0.1 * f;
        if (level >= 25) total += 0.2 * f;
        if (level >= 50) total += 0.4 * f;
        if (level >= 75) total += 0.8 * f;
        if (level >= 100) total += 1.6 * f;
    }
    return total;
}

BoughtCount getTotalBakeriesBought(Runtime& rt) {
    BoughtCount count;
    for (const std::string& name : state(rt).rotationCycle)
        if (find(rt, name)->boughtDate != "N/A") ++count.bought;
    return count;
}

// Does nothing until a sale file is held. A rotation bakery that the file does not name keeps the
// onSale it had.
void setBakeryVisibility(Runtime& rt) {
    State& s = state(rt);
    if (!s.bakerySaleTable) return;
    const nlohmann::json& sale = *s.bakerySaleTable;
    for (int i = kRotationSize - 1; i >= 0; --i) {
        auto it = sale.find(s.rotationCycle[i]);
        if (it == sale.end()) continue;
        // Only the value true puts a bakery on sale; any other value takes it off.
        find(rt, s.rotationCycle[i])->onSale = it->is_boolean() && it->get<bool>();
    }
}

// The pointer leads to the held copy, whose contents the next good download replaces, so keep no
// references to its elements across a download.
const nlohmann::json* bakerySaleTable(Runtime& rt) {
    auto& t = state(rt).bakerySaleTable;
    return t ? &*t : nullptr;
}

void downloadBakeryJSON(Runtime& rt, std::function<void(bool)> callback) {
    State& s = state(rt);
    const std::string url = bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt), "BakeryInfo5000.json");
    // The reply handler holds rt by reference. That works because requests is part of State: once
    // State is gone, Requests drops the reply before this body runs.
    auto done = [&rt, callback](const pf::HttpResponse& reply) {
        std::optional<nlohmann::json> file = bakeryserver::decodeObject(reply);
        if (!file) {
            // The last good file and the flags it set stay as they were.
            if (callback) callback(false);
            return;
        }
        // "Normal" false is the server's switch that the file is meant to be applied.
        auto normal = file->find("Normal");
        // Worked out before the move below, since normal points into the file that is moved from.
        // A missing or non-boolean "Normal" leaves the flags alone, though the file is still kept.
        const bool apply = normal != file->end() && normal->is_boolean() && !normal->get<bool>();
        state(rt).bakerySaleTable = std::move(*file);
        if (callback) callback(true);
        if (apply) setBakeryVisibility(rt);
    };
    // When get returns false the handler is never called, so the failure is reported here instead;
    // the callback hears once on either path.
    if (!s.requests.get(url, bakeryserver::timeoutSeconds(rt), std::move(done)) && callback) callback(false);
}

}  // namespace dd::bakeryList
