// What the three achievement views share: whether a record is found, the picture it shows (its
// own, or the locked picture while not found) and the popup a tapped icon opens.
#pragma once

#include <string>

#include "catalogue/achievementlist.h"
#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::achievementart {

// The locked picture: the game-upgrade sheet's frame of this name when the sheet has one, else
// the picture file of the same name.
inline constexpr const char* kLockedPicture = "GameUpgrades_locked";

[[nodiscard]] bool found(Runtime& rt, const achievementList::AchievementRecord& record);

// The record's own picture when found, the locked picture otherwise, at size x size.
pf::Image* newPicture(Runtime& rt, pf::Group* parent, const achievementList::AchievementRecord& record,
                      bool isFound, double size);

// The picture popup of a tapped icon: "click", the picture at 70 x 70 and the title and message
// given.
void showPopup(Runtime& rt, const achievementList::AchievementRecord& record, bool isFound, const std::string& title,
               const std::string& message);

}  // namespace dd::achievementart
