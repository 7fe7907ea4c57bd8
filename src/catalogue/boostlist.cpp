// The boost cookie records.
#include "catalogue/boostlist.h"

namespace dd::boostList {

// Fills a table with the boost cookie records, each stored under its own name, and hands out read
// access to it. Both functions fetch the State from the runtime, so callers share one table. The
// pointers and references they return point into that table, so they depend on the State staying
// alive.
State::State() {
    auto add = [this](BoostRecord r) {
        // The key is copied out first because the next line moves the record, and its name with
        // it, into the table.
        std::string key = r.name;
        table.emplace(std::move(key), std::move(r));
    };
    add({.name = "BronzeCookie", .displayName = "Bronze Cookie", .cost = 20, .boostAmount = 2,
         .boostDuration = 10, .fusionValue = 1, .fusionCost = 2,
         .infoText = "Gives you a 2x boost for 10 seconds."});
    add({.name = "SilverCookie", .displayName = "Silver Cookie", .cost = 40, .boostAmount = 5,
         .boostDuration = 10, .fusionValue = 1.2, .fusionCost = 2.5,
         .infoText = "Gives you a 5x boost for 10 seconds."});
    add({.name = "GoldCookie", .displayName = "Gold Cookie", .cost = 80, .boostAmount = 12,
         .boostDuration = 10, .fusionValue = 1.45, .fusionCost = 3,
         .infoText = "Gives you a 12x boost for 10 seconds."});
    add({.name = "DiamondCookie", .displayName = "Diamond Cookie", .cost = 160, .boostAmount = 28,
         .boostDuration = 10, .fusionValue = 1.75, .fusionCost = 3.5,
         .infoText = "Gives you a 28x boost for 10 seconds."});
    add({.name = "PlatinumCookie", .displayName = "Platinum Cookie", .cost = 320, .boostAmount = 64,
         .boostDuration = 10, .fusionValue = 2.1, .fusionCost = 4,
         .infoText = "Gives you a 64x boost for 10 seconds."});
    add({.name = "CrystalCookie", .displayName = "Crystal Cookie", .cost = 640, .boostAmount = 140,
         .boostDuration = 10, .fusionValue = 2.5, .fusionCost = 4.5,
         .infoText = "Gives you a 140x boost for 10 seconds."});
}

const BoostTable& getTable(Runtime& rt) { return rt.get<State>().table; }

const BoostRecord* find(Runtime& rt, std::string_view kind) {
    // The table compares keys transparently, so a string_view is looked up without building a
    // string.
    const auto& t = getTable(rt);
    auto it = t.find(kind);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace dd::boostList
