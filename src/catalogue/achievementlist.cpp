// Generates the achievement records from the structure catalogue, once per game.
#include "catalogue/achievementlist.h"

#include <algorithm>
#include <map>
#include <utility>

#include "catalogue/buildinglist.h"

namespace dd::achievementList {

// Fills list and flagKeys side by side, so one index k serves both, then folds the keys into
// sortedFlags.
State::State(Runtime& rt) {
    auto& structures = buildingList::buildingTable(rt);
    list.reserve(kAchievementCount);
    flagKeys.reserve(kAchievementCount);
    for (const std::string& key : buildingList::externalBuildingTable(rt)) {
        // The key must be in buildingTable, as the found entry is read without a test for the end.
        const buildingList::StructureRecord& s = structures.find(key)->second;
        for (std::size_t j = 0; j < kCounts.size(); ++j) {
            AchievementRecord r;
            r.name = s.name + std::to_string(kCounts[j]);
            r.displayName = s.displayName + " x" + std::string(kCountTexts[j]);
            r.displayInfo = "Get " + std::string(kCountTexts[j]) + " of this Structure.";
            r.imgName = std::string(kPicture);
            r.category = std::string(kStructureCategory);
            flagKeys.push_back(flagKey(r.name));
            list.push_back(std::move(r));
        }
    }

    // The map sorts by key, then category, and getTotalFound relies on that order because it only
    // moves forward through the save table. Names shared within a category fold into one slot:
    // "s1250" made twice gives records = 2.
    std::map<std::pair<std::string, std::string>, int> uses;
    for (std::size_t k = 0; k < list.size(); ++k) ++uses[{flagKeys[k], list[k].category}];
    for (const auto& [keyAndCategory, n] : uses)
        sortedFlags.push_back(FlagSlot{keyAndCategory.first, keyAndCategory.second, n});
}

const std::vector<AchievementRecord>& list(Runtime& rt) { return rt.get<State>().list; }

std::string flagKey(std::string_view name) { return "ACH" + std::string(name); }

}  // namespace dd::achievementList
