/*
 * Chooses and draws the picture for an achievement and hands it to a popup on request. The caller
 * passes the found state in, so a view can ask once and use the answer for both icon and popup, or
 * force either picture.
 */
#include "collections/achievementart.h"

#include "catalogue/achievementmanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"

namespace dd::achievementart {

bool found(Runtime& rt, const achievementList::AchievementRecord& record) {
    return achievementmanager::checkAchievement(rt, record.name) != 0;
}

pf::Image* newPicture(Runtime& rt, pf::Group* parent, const achievementList::AchievementRecord& record,
                      bool isFound, double size) {
    if (isFound) return display::newImageRect(rt, parent, record.imgName, size, size);
    // The sheet's own frame wins should a later sheet carry one; ours draws it as a file.
    if (std::optional<int> frame = spritemanager::getGameUpgradesSheetImage(rt, kLockedPicture))
        return spritemanager::newFrameImage(rt, parent, spritemanager::getGameUpgradesSheet(rt), frame, size, size);
    return display::newImageRect(rt, parent, std::string(kLockedPicture) + ".png", size, size);
}

void showPopup(Runtime& rt, const achievementList::AchievementRecord& record, bool isFound, const std::string& title,
               const std::string& message) {
    soundmanager::playSound(rt, "click");
    // Made without a parent group, since it is handed to the popup just below.
    pf::Image* picture = newPicture(rt, nullptr, record, isFound, 70);
    picture->name = "popupPicture";
    (void)customalertimage::create(rt, title, message, picture);
}

}  // namespace dd::achievementart
