// Seam until the SPECIAL list is built: records the call and slides in a plain full screen titled
// with the module name. Like the list it reports its name to the hidden-word hunt, its back leads
// to the menu hub, and its one row, "Mystic Portal", opens the cookie sink from 5,000,000 cookies
// per second ("Still Locked" below that).
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "menus/secondarystructscreen.h"
#include "menus/upgradesscreennew.h"
#include "platform/engine.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/game.h"

namespace dd::secondarystructscreen {

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "secondarystructscreen.new:left" : "secondarystructscreen.new");
    auto& s = screens::FullScreen::create(
        rt, {.moduleName = "secondarystructscreen",
             .side = side,
             .onBack = [&rt] { upgradesscreennew::create(rt, screens::Side::Left); }});
    const Globals& g = rt.globals();
    display::newText(rt, s.group(),
                     display::TextOptions{.text = "secondarystructscreen", .x = g.WIDTH / 2,
                                          .y = g.contentTopOfScreenOffset, .font = g.FONT, .fontSize = 20,
                                          .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "placeholderTitle";

    const bool locked = game::getCookieCps(rt) < kMysticPortalCpsNeeded;
    pf::Shape* row = rt.engine().newRoundedRect(s.group(), g.WIDTH / 2, g.HEIGHT / 2, 260, 60, 10);
    row->name = "MysticPortal";
    row->setFillColor(locked ? pf::Color::rgb255(150, 150, 150) : pf::Color::rgb255(142, 93, 199));
    display::newText(rt, s.group(),
                     display::TextOptions{.text = locked ? "Still Locked" : "Mystic Portal", .x = row->x, .y = row->y,
                                          .font = g.FONT, .fontSize = 20, .align = pf::TextAlign::Center,
                                          .color = pf::Color{1, 1, 1, 1}})
        ->name = "MysticPortalLabel";
    if (!locked)
        s.onTap(row, [&rt, &s] { s.goTo("DisposeCookies", [&rt] { (void)disposecookiesscreen::create(rt); }); });
    s.show();
}

}  // namespace dd::secondarystructscreen
