// Seam until the Settings list is built: records the call and slides in a plain full screen
// titled with the module name, whose back leaves it as the list's own back would.
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "menus/extrasscreen.h"
#include "menus/settingsscreen.h"
#include "platform/display.h"

namespace dd::settingsscreen {

void open(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "settingsscreen.new:left" : "settingsscreen.new");
    auto& s = screens::FullScreen::create(rt, {.moduleName = "settingsscreen",
                                               .side = side,
                                               .onBack = [&rt] { extrasscreen::create(rt, screens::Side::Left); }});
    const Globals& g = rt.globals();
    pf::Text* title = display::newText(rt, s.group(),
                                       display::TextOptions{.text = "settingsscreen",
                                                            .x = g.WIDTH / 2,
                                                            .y = g.contentTopOfScreenOffset,
                                                            .font = g.FONT,
                                                            .fontSize = 20,
                                                            .align = pf::TextAlign::Center,
                                                            .color = g.priText});
    title->name = "placeholderTitle";
    s.show();
}

}  // namespace dd::settingsscreen
