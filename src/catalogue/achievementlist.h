// The achievement catalogue `achievementList`: 432 goals of owning a number of units of one
// structure, nine counts per structure, generated from the structure catalogue when first used.
// Names are the structure key joined to the count, so some names are shared by two records
// (s1 with 250 and s12 with 50 both give "s1250"); saved flags are keyed by those names, so the
// names stay as they are.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::achievementList {

// The counts of the nine achievements of every structure, in order, and how they are shown.
inline constexpr std::array<int, 9> kCounts = {20, 50, 100, 250, 500, 750, 1000, 1250, 1500};
inline constexpr std::array<std::string_view, 9> kCountTexts = {"20",  "50",    "100",   "250",  "500",
                                                                "750", "1,000", "1,250", "1,500"};
inline constexpr int kAchievementCount = 48 * 9;
inline constexpr std::string_view kStructureCategory = "structure";
inline constexpr std::string_view kPicture = "GameUpgrades_achievement.png";

// `achievementRecord`.
struct AchievementRecord {
    std::string name;         // structure key + count in plain digits: "s120", "s71000"
    std::string displayName;  // "Cookie Press x20", "Stone Oven x1,250"
    std::string displayInfo;  // "Get 1,500 of this Structure."
    std::string imgName;      // a picture file of its own
    std::string category;     // "structure"
    // Shown by the grid in place of the name and info while not found; empty: none.
    std::string displayNameUndiscovered;
    std::string infoUndiscovered;
};

// One flag key with the number of records of one category that share it.
struct FlagSlot {
    std::string key;  // "ACH" + name
    std::string category;
    int records = 0;
};

struct State {
    explicit State(Runtime& rt);
    std::vector<AchievementRecord> list;
    std::vector<std::string> flagKeys;  // flagKeys[k] is "ACH" + list[k].name
    // The distinct flag keys in the save table's key order, so that counting can walk the table
    // once instead of searching it 432 times.
    std::vector<FlagSlot> sortedFlags;
};

// The 432 records in order: record k (from 0) belongs to structure k / 9 and count k % 9.
[[nodiscard]] const std::vector<AchievementRecord>& list(Runtime& rt);
// The save key of an achievement's flag.
[[nodiscard]] std::string flagKey(std::string_view name);

}  // namespace dd::achievementList
