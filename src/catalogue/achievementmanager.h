// The achievement manager `achievementmanager`: unlock flags kept in the save store under
// ACH<name>, the counts of achievements in all and found (overall or per category), look-ups,
// the unlock and the reset. Flags are read from the save store on every call, never cached, so
// an unlock is seen by the next count at once. The milk thresholds, the leaderboard and the
// screens all go by getTotalFound.
#pragma once

#include <optional>
#include <string_view>

#include "catalogue/achievementlist.h"
#include "core/runtime.h"

namespace dd::achievementmanager {

struct State {
    // Whether an unlock is announced with a sound and the banner. Nothing in the game turns it
    // on: unlocking saves the flag and shows nothing.
    bool announceUnlocks = false;
};

// Records of that category (432 for "structure", 0 for any other); all 432 without one.
[[nodiscard]] int getTotalAmount(Runtime& rt, std::optional<std::string_view> category = std::nullopt);
// Records whose ACH<name> reads 1, within the category when one is given. A name shared by two
// records counts once per record.
[[nodiscard]] int getTotalFound(Runtime& rt, std::optional<std::string_view> category = std::nullopt);
// The stored value of ACH<name> for any name, listed or not; 0 when absent or not a number.
[[nodiscard]] double checkAchievement(Runtime& rt, std::string_view name);
// The first record in list order with that name, or null.
[[nodiscard]] const achievementList::AchievementRecord* getAchievementInfo(Runtime& rt, std::string_view name);
// The unlock's sound and banner.
void announce(Runtime& rt, const achievementList::AchievementRecord& record);
// Saves ACH<name> = 1 for any name, listed or not.
void unlockAchievement(Runtime& rt, std::string_view name);
// Saves ACH<name> = 0 for every listed record outside the "oven" category; other names keep theirs.
void resetAllAchievements(Runtime& rt);

}  // namespace dd::achievementmanager
