// The cookie sets: thirteen groups of eight desserts whose packs of level-ups the pack screen
// sells and whose desserts the set list sells one by one. A dessert may belong to two sets.
// Built on first use, reading PackOpen<set> then.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::cookieList {

// `cookieSetRecord`.
struct CookieSetRecord {
    std::string name;  // its key: "Classic", "Chocolatey" ...
    std::string displayName;
    std::vector<std::string> cookiesInSet;  // eight dessert keys of cookieTable
    double baseCost = 0;                    // cookies; the price of the set's first pack
    double costIncrement = 1;               // each further pack costs this much more
    double packsOpened = 0;                 // PackOpen<set>
};

using SetTable = std::map<std::string, CookieSetRecord, std::less<>>;

inline constexpr std::array<std::string_view, 13> kSetOrder = {
    "Classic", "Chocolatey", "Cosmic",  "Unusual", "Fruit",   "Fancy",  "Nutty",
    "Chunky",  "Community",  "Organic", "Animal",  "Element", "Frosted"};
// The level thresholds of each set's achievements, Set<set><n>.
inline constexpr std::array<int, 6> kSetLevelSteps = {10, 20, 40, 60, 80, 100};

struct SetState {
    explicit SetState(Runtime& rt);
    SetTable setTable;
};

[[nodiscard]] SetTable& setTable(Runtime& rt);
// The set of a key, or null.
[[nodiscard]] CookieSetRecord* findSet(Runtime& rt, std::string_view key);
// The set of a key; std::out_of_range for a key that names no set.
[[nodiscard]] CookieSetRecord& cookieSet(Runtime& rt, std::string_view key);

// The price of the next `quantity` packs: the next `quantity` single prices added up.
[[nodiscard]] double packPrice(const CookieSetRecord& set, int quantity);
// Records `quantity` more packs opened, in the record and PackOpen<set>.
void addPacksOpened(Runtime& rt, CookieSetRecord& set, int quantity);
// The lowest set level among the set's desserts.
[[nodiscard]] int lowestLevel(Runtime& rt, const CookieSetRecord& set);
// "Package_<set in lower case>.png".
[[nodiscard]] std::string packagePicture(std::string_view setKey);

}  // namespace dd::cookieList
