/*
 * Draws a boost kind from its look in the theme catalogue, trying a sheet frame first and a single
 * picture file second.
 */
#include "scene/boostpicture.h"

#include <optional>
#include <string>

#include "catalogue/themelist.h"
#include "core/spritemanager.h"
#include "core/displayoverrides.h"

namespace dd::boostpicture {

pf::Image* create(Runtime& rt, pf::Group* parent, std::string_view kind, double w, double h) {
    namespace sm = spritemanager;
    const themeList::ThemeRecord* look = themeList::find(rt, kind);
    // Sheet 0 serves both an unknown kind, which is drawn as the gold chip, and a look without a
    // sheet number.
    const int sheet = look ? look->cookieSheetNumber.value_or(0) : 0;
    const std::string frame = look ? look->cookieName : "Cookie_goldchip";
    const sm::InfoSheet* info = sm::getInfoSheet(rt, sheet);
    // Empty when either the sheet's info or the frame is missing.
    if (const std::optional<int> n = info ? info->getFrameIndex(frame) : std::nullopt)
        return sm::newFrameImage(rt, parent, sm::getCookieSheet(rt, sheet), n, w, h);
    return display::newImageRect(rt, parent, frame + ".png", w, h);
}

}  // namespace dd::boostpicture
