/*
 * Turns a fixed table of dessert groups into records that hold dessert keys, a first-pack price
 * and the number of packs opened so far. The records are built together from the dessert
 * catalogue, so their prices follow the dessert costs found there. A buyer's path is to look a set
 * up by key, price the packs from its record and then report them as opened, which raises the
 * count the next price starts from. Set levels are read from the catalogue at each request.
 */
#include "catalogue/cookiesets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "catalogue/cookielist.h"
#include "core/settings.h"

namespace dd::cookieList {
namespace {

struct Literal {
    const char* key;
    const char* displayName;
    std::array<int, 8> desserts;  // indexes into masterCookieOrder, 1 .. 80
};

// Themed by what the desserts are; the dearest of each set sets its first pack's price.
constexpr Literal kSets[] = {
    {"Classic", "Classic", {1, 4, 8, 19, 22, 24, 28, 31}},
    {"Chocolatey", "Chocolatey", {3, 6, 14, 16, 37, 47, 51, 67}},
    {"Cosmic", "Cosmic", {2, 12, 20, 33, 73, 74, 75, 76}},
    {"Unusual", "Unusual", {9, 15, 54, 58, 59, 61, 64, 70}},
    {"Fruit", "Fruity", {5, 10, 17, 30, 34, 40, 50, 71}},
    {"Fancy", "Fancy", {13, 18, 25, 26, 35, 46, 78, 80}},
    {"Nutty", "Nutty", {11, 23, 32, 52, 65, 68, 69, 77}},
    {"Chunky", "Chunky", {7, 21, 27, 42, 53, 57, 62, 72}},
    {"Community", "Community", {29, 36, 38, 39, 43, 44, 55, 63}},
    {"Organic", "Organic", {28, 41, 45, 48, 49, 56, 60, 66}},
    {"Animal", "Animal", {9, 11, 22, 24, 26, 34, 39, 79}},
    {"Element", "Elemental", {12, 20, 43, 48, 54, 62, 70, 80}},
    {"Frosted", "Frosted", {2, 16, 33, 48, 49, 57, 74, 79}},
};

// A set's first pack costs ten of its dearest dessert; each further pack 15 % more.
constexpr double kBaseCostFactor = 10;
constexpr double kCostIncrement = 1.15;

std::string packKey(std::string_view set) { return "PackOpen" + std::string(set); }

}  // namespace

SetState::SetState(Runtime& rt) {
    const std::vector<std::string>& order = masterCookieOrder(rt);
    for (const Literal& l : kSets) {
        CookieSetRecord r;
        r.name = l.key;
        r.displayName = l.displayName;
        double dearest = 0;
        for (int index : l.desserts) {
            r.cookiesInSet.push_back(order[static_cast<std::size_t>(index - 1)]);
            dearest = std::max(dearest, atIndex(rt, index).cost);
        }
        r.baseCost = dearest * kBaseCostFactor;
        r.costIncrement = kCostIncrement;
        const double opened = settings::loadNumber(rt, packKey(r.name), 0);
        // A saved count that is NaN, infinite or negative becomes 0 and a fraction is cut, 3.7 to
        // 3, so the exponent in packPrice starts from a whole number.
        r.packsOpened = std::isfinite(opened) && opened > 0 ? std::floor(opened) : 0;
        setTable.emplace(r.name, std::move(r));
    }
}

SetTable& setTable(Runtime& rt) { return rt.get<SetState>().setTable; }

CookieSetRecord* findSet(Runtime& rt, std::string_view key) {
    SetTable& t = setTable(rt);
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

CookieSetRecord& cookieSet(Runtime& rt, std::string_view key) {
    CookieSetRecord* r = findSet(rt, key);
    if (!r) throw std::out_of_range("no cookie set named " + std::string(key));
    return *r;
}

double packPrice(const CookieSetRecord& set, int quantity) {
    double price = 0;
    // With baseCost 1000, two packs opened and quantity 2, this adds 1000 * 1.15^2 = 1322.5 and
    // 1000 * 1.15^3 = 1520.875, giving 2843.375. A quantity of 0 or less costs 0.
    for (int i = 1; i <= quantity; ++i) price += set.baseCost * std::pow(set.costIncrement, set.packsOpened + i - 1);
    return price;
}

// Take the price before this call, because packPrice reads the count raised here.
void addPacksOpened(Runtime& rt, CookieSetRecord& set, int quantity) {
    set.packsOpened += quantity;
    settings::saveVar(rt, packKey(set.name), set.packsOpened);
}

int lowestLevel(Runtime& rt, const CookieSetRecord& set) {
    // The start value only has to exceed real levels; a set without desserts would return it
    // unchanged.
    int lowest = 999999;
    for (const std::string& key : set.cookiesInSet) lowest = std::min(lowest, record(rt, key).level);
    return lowest;
}

std::string packagePicture(std::string_view setKey) {
    std::string lower(setKey);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "Package_" + lower + ".png";
}

}  // namespace dd::cookieList
