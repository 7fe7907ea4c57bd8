// Seam until the Boost Fusion screen is built: records "fusionscreen.new" and shows a plain
// full screen titled with the module's name, whose back opens, through the screen table, the
// screen named in `goingToFusionFrom` (or only leaves, for a name the table does not know).
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/seams.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "prestige/fusionscreen.h"
#include "screentable.h"

namespace dd::fusionscreen {

void create(Runtime& rt) {
    seams::record(rt, "fusionscreen.new");
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "fusionscreen", .onBack = [&rt] { (void)screentable::open(rt, rt.globals().goingToFusionFrom); }});
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    pf::Shape* bg = e.newRect(s.group(), e.contentWidth() / 2, e.contentHeight() / 2,
                              e.maxVisibleX() - e.minVisibleX() + 20, e.maxVisibleY() - e.minVisibleY() + 20);
    bg->name = "background";
    bg->setFillColor(pf::Color::rgb255(250, 232, 205));
    bg->addTouchListener([](const pf::TouchEvent&) { return true; });
    display::newText(rt, s.group(), {.text = "fusionscreen", .x = g.WIDTH / 2, .y = g.HEIGHT / 2, .font = g.FONT,
                                     .fontSize = 24, .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "placeholderTitle";
    s.backButton()->toFront();
    s.show();
}

}  // namespace dd::fusionscreen
