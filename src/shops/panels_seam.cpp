/*
 * Gives the scene a KeptPanel for the Upgrades and Desserts panels out of a plain overlay panel:
 * opening and closing move that panel, while the reload and disco calls only leave a record. Both
 * create functions pass their module name to placeholderPanel, and the Desserts one ends the load
 * screen once its panel exists.
 */
#include "shops/panels_seam.h"

#include "core/loadscreen.h"
#include "core/placeholders.h"
#include "core/seams.h"
#include "platform/display.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"

namespace dd::shops {

game::KeptPanel placeholderPanel(Runtime& rt, const std::string& moduleName) {
    seams::record(rt, moduleName + ".new");
    screens::OverlayPanel& panel = placeholders::overlayPanel(rt, moduleName);
    screens::OverlayPanel* p = &panel;
    // Makes one recording callback per operation. The callbacks outlive this call, so the full
    // name is copied into each, while rt is held by reference and must outlive the panel.
    auto record = [&rt, moduleName](const char* operation) {
        return [&rt, what = moduleName + "." + operation] { seams::record(rt, what); };
    };
    return game::KeptPanel{.group = panel.group(),
                           .animateOn = [p] { p->animateOn(); },
                           .animateOff = [p] { p->animateOff(); },
                           .reloadData = record("reloadData"),
                           .startDisco = record("startDisco"),
                           .stopDisco = record("stopDisco")};
}

}  // namespace dd::shops

namespace dd::gameupgradesscreen {
game::KeptPanel create(Runtime& rt) { return shops::placeholderPanel(rt, "gameupgradesscreen"); }
}  // namespace dd::gameupgradesscreen

namespace dd::cookieupgradescreen {
// Building the Desserts panel is what ends the load screen.
game::KeptPanel create(Runtime& rt) {
    game::KeptPanel panel = shops::placeholderPanel(rt, "cookieupgradescreen");
    loadscreen::finish(rt);
    return panel;
}
}  // namespace dd::cookieupgradescreen
