// Seam until the menu hub is built: records the call and slides in a plain full screen titled
// with the module name, with the hub's close button (back to the field) and its Community
// tile, locked below 2,000 cookies per second as the hub's is.
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/seams.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "menus/upgradesscreennew.h"
#include "online/communityscreen.h"
#include "online/placeholderscreen.h"
#include "scene/game.h"

namespace dd::upgradesscreennew {

void create(Runtime& rt, const std::string& moduleName, screens::Side side) {
    seams::record(rt, "upgradesscreennew.new" + (moduleName.empty() ? "" : ":" + moduleName) +
                          (side == screens::Side::Left ? ":left" : ""));
    auto& s = online::newPlaceholderScreen(
        rt, {.moduleName = "upgradesscreennew", .side = side, .backButton = false});
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* group = s.group();

    // The Community tile, locked or not as the cookies per second stand now.
    const bool locked = game::getCookieCps(rt) < kCommunityCpsNeeded;
    pf::Group* tile = display::newGroup(rt, group);
    tile->name = "Community";
    tile->x = g.WIDTH / 2;
    tile->y = g.HEIGHT / 2;
    pf::Shape* face = e.newRoundedRect(tile, 0, 0, 90, 90, 12);
    face->setFillColor(locked ? pf::Color::rgb255(150, 150, 150) : pf::Color::rgb255(75, 164, 233));
    pf::Shape* band = e.newRect(tile, 0, 32, 90, 22);
    band->setFillColor(pf::Color::rgb255(0, 0, 0));
    const std::string need = numberformat::formatNumber(kCommunityCpsNeeded, "Long");
    display::newText(rt, tile,
                     display::TextOptions{.text = locked ? need + " CPS" : "COMMUNITY", .y = 32, .font = g.FONT,
                                          .fontSize = 13, .align = pf::TextAlign::Center, .color = g.bannerText});
    tile->addTouchListener([&rt, &s, tile, locked, need](const pf::TouchEvent& ev) {
        if (ev.phase != pf::Phase::Began) return true;
        if (locked) {
            shake::create(rt, {.duration = 0.2, .amount = 3, .group = tile});
            soundmanager::playSound(rt, "notenough");
            customalert::show(rt, "Keep Playing!",
                              "You'll unlock new features as you keep playing!\n\nYou need at least " + need +
                                  " Cookies per Second (CpS) to unlock this feature!");
            return true;
        }
        s.goTo("Community", [&rt] { communityscreen::create(rt); });
        return true;
    });

    pf::Image* close = display::newImageRect(rt, group, "GameButtons_no.png", g.menuCloseButtonSize,
                                             g.menuCloseButtonSize);
    close->name = "closeButton";
    close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    close->y = g.maxVisibleY - g.menuCloseButtonOffset;
    s.onPress(close, [&rt, &s] {
        if (!s.input()) return;
        soundmanager::playSound(rt, "click");
        s.animateOff(screens::Side::Right);
        game::returnToGameplayScreen(rt);
    });
    s.show();
}

}  // namespace dd::upgradesscreennew
