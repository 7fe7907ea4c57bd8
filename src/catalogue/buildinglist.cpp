// The structure catalogue: names, pictures, ladders, saved counts and milestone boosts.
#include "catalogue/buildinglist.h"

#include <cmath>
#include <stdexcept>

#include "core/settings.h"

namespace dd::buildingList {
namespace {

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

constexpr Milestone kCommonMilestones[] = {
    {10, 2},    {25, 3},    {50, 5},    {100, 8},   {150, 12},  {200, 17},  {250, 23},  {300, 30},
    {350, 38},  {400, 47},  {450, 57},  {500, 68},  {550, 80},  {600, 93},  {650, 107}, {700, 122},
    {750, 138}, {800, 155}, {850, 173}, {900, 192}, {950, 212}, {1000, 233},
};
constexpr Milestone kEpicMilestones[] = {{5, 2}, {10, 2}, {15, 2}, {20, 2}, {25, 2}};

std::string ownedKey(std::string_view key) { return "Owned" + std::string(key); }

}  // namespace

State::State(Runtime& rt) {
    externalBuildingTable.reserve(kStructureCount);
    for (int i = 1; i <= kStructureCount; ++i) externalBuildingTable.push_back("s" + std::to_string(i));

    for (int i = 0; i < kStructureCount; ++i) {
        StructureRecord r;
        r.displayName = kStructures[i].displayName;
        r.imgName = kStructures[i].imgName;
        buildingTable.emplace(externalBuildingTable[i], std::move(r));
    }

    // The ladders are running products whose factor moves by repeated addition; the worked
    // prices (s48 near 9.2094e72) depend on doing it exactly this way in doubles.
    double cost = 250, costFactor = 7;
    double cps = 1, cpsFactor = 12;
    for (int i = 0; i < kStructureCount; ++i) {
        StructureRecord& r = buildingTable.find(externalBuildingTable[i])->second;
        if (i > 0) {
            cost *= costFactor;
            costFactor += 1.3;
            cps *= cpsFactor;
            cpsFactor -= 0.15;
            if (cpsFactor < 6) cpsFactor = 6;
        }
        r.baseCost = cost;
        r.baseCps = cps;
    }

    for (const std::string& key : externalBuildingTable) {
        StructureRecord& r = buildingTable.find(key)->second;
        r.name = key;
        r.quantityOwned = settings::loadNumber(rt, ownedKey(key), 0);
        r.costAddedEachTime = kCostAddedEachTime;
    }
}

const std::vector<std::string>& externalBuildingTable(Runtime& rt) {
    return rt.get<State>().externalBuildingTable;
}

BuildingTable& buildingTable(Runtime& rt) { return rt.get<State>().buildingTable; }

StructureRecord* find(Runtime& rt, std::string_view key) {
    auto& table = rt.get<State>().buildingTable;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

StructureRecord& record(Runtime& rt, std::string_view key) {
    StructureRecord* r = find(rt, key);
    if (!r) throw std::out_of_range("no structure named " + std::string(key));
    return *r;
}

std::span<const Milestone> commonMilestones() { return kCommonMilestones; }
std::span<const Milestone> epicMilestones() { return kEpicMilestones; }

MilestoneBoost boostFor(std::span<const Milestone> table, double quantityOwned) {
    // Walked from the last row down, so the next milestone left standing is the smallest unreached.
    MilestoneBoost out;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (quantityOwned >= it->needed) {
            out.multiplier *= it->boost;
            if (it->needed > out.lastMilestone) out.lastMilestone = it->needed;
        } else {
            out.nextMilestone = it->needed;
        }
    }
    return out;
}

MilestoneBoost getBoostForCommonStructure(Runtime& rt, std::string_view key) {
    return boostFor(commonMilestones(), record(rt, key).quantityOwned);
}

MilestoneBoost getBoostForEpicStructure(Runtime& rt, std::string_view key) {
    return boostFor(epicMilestones(), record(rt, key).quantityOwned);
}

double nextUnitCost(const StructureRecord& r) {
    return r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned);
}

double costOfUnits(const StructureRecord& r, int quantity) {
    double sum = 0;
    for (int k = 0; k < quantity; ++k) sum += r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned + k);
    return sum;
}

void setQuantityOwned(Runtime& rt, std::string_view key, double quantity) {
    StructureRecord& r = record(rt, key);
    r.quantityOwned = quantity;
    settings::saveVar(rt, ownedKey(key), quantity);
}

}  // namespace dd::buildingList
