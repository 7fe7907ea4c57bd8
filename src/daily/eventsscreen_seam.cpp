// Seam of the events hub until it is built: records each opening and shows a plain full screen
// titled with its module name. Like the hub it reports itself to the hidden-word hunt, and its
// back leads where the hub's does (the menu hub, itself still to come, so the field shows).
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "daily/eventsscreen.h"

namespace dd::eventsscreen {

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    seams::record(rt, std::string("eventsscreen.new:") + (side == screens::Side::Left ? "left" : "right"));
    const Globals& g = rt.globals();
    auto& s = screens::FullScreen::create(rt, {.moduleName = "eventsscreen",
                                               .side = side,
                                               .onBack = [&rt] { seams::record(rt, "upgradesscreennew.new:left"); }});
    pf::Shape* bg = rt.engine().newRect(s.group(), g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX,
                                        g.maxVisibleY - g.minVisibleY);
    bg->name = "placeholderBackground";
    bg->setFillColor(pf::Color::rgb255(236, 236, 236));
    bg->toBack();  // behind the back button
    pf::Text* title = display::newText(rt, s.group(), "eventsscreen", g.WIDTH / 2, g.minVisibleY + 40, 22, g.FONT);
    title->setFillColor(g.priText);
    s.show();
    return s;
}

}  // namespace dd::eventsscreen
