/*
 * Puts up a simple panel screen titled with a module name. showTabTarget records the opening and
 * then hands over to show() with a back action that leads to the menu hub; show() builds the
 * screen, adds the panel and title, and displays it last.
 */
#include "tiered/placeholder.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "platform/display.h"
#include "scene/balance.h"
#include "tiered/listscreen.h"

namespace dd::tieredplaceholder {

screens::FullScreen& show(Runtime& rt, PlaceholderDef def) {
    const std::string name = def.moduleName;
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = name, .side = def.side, .onBack = std::move(def.onBack)});
    Globals& gl = rt.globals();
    pf::Image* panel = display::newImageRect(rt, s.group(), "Upgrade_background.png", 320, 376);
    panel->x = gl.WIDTH / 2;
    panel->y = gl.HEIGHT / 2;
    // Only the width is scaled, so the panel is drawn 304 wide and stays 376 high.
    panel->xScale = 0.95;
    pf::Text* title = display::newText(rt, s.group(),
                                       display::TextOptions{.text = name, .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2,
                                                            .font = gl.FONT, .fontSize = 22,
                                                            .align = pf::TextAlign::Center, .color = gl.priText});
    title->name = "placeholderTitle";
    display::shrinkToFit(title, 260);
    // The panel and title were added after the back button and would otherwise cover it.
    s.backButton()->toFront();
    s.show();
    return s;
}

void showTabTarget(Runtime& rt, const std::string& moduleName) {
    seams::record(rt, moduleName + ".new");
    // No side is given, so the default None applies and the screen stands in place at once.
    show(rt, {.moduleName = moduleName, .onBack = [&rt] {
                  tieredlist::backToMenuHub(rt);
                  game::scrollDarkBannerToSpot(rt, 1, 200);
              }});
}

}  // namespace dd::tieredplaceholder
