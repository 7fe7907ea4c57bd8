// Seam of the events hub until it is built: records the call and shows a plain full screen
// titled with the module's name, whose back button leaves for the menu hub as the hub's does.
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/seams.h"
#include "daily/eventsscreen.h"

namespace dd::eventsscreen {

void create(Runtime& rt, const std::string& side) {
    seams::record(rt, "eventsscreen.new:" + side);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "eventsscreen", .side = screens::parseSide(side),
             .onBack = [&rt] { seams::record(rt, "upgradesscreennew.new:left"); }});
    s.group()->name = "eventsscreen";
    Globals& gl = rt.globals();
    pf::Image* panel = display::newImageRect(rt, s.group(), "Upgrade_background.png", 320, 376);
    panel->x = gl.WIDTH / 2;
    panel->y = gl.HEIGHT / 2;
    panel->xScale = 0.95;
    display::newText(rt, s.group(), display::TextOptions{.text = "eventsscreen", .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2,
                                                          .font = gl.FONT, .fontSize = 22,
                                                          .align = pf::TextAlign::Center, .color = gl.priText})
        ->name = "placeholderTitle";
    s.backButton()->toFront();
    s.show();
}

}  // namespace dd::eventsscreen
