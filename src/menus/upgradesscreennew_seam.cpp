// Seam of the menu hub until it is built: records the call and slides in a plain full screen
// titled with the module's name. As the hub does, it reports the empty name to the hidden-word
// hunt, shows a news ticker once it has slid in, stops the ticker when it leaves, and slides
// away for the screen a news item names; its close button returns to the field. Its Community
// tile is locked below 2,000 cookies per second, as the hub's is.
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/seams.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "daily/newsticker.h"
#include "menus/upgradesscreennew.h"
#include "online/communityscreen.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::upgradesscreennew {
namespace {

struct Placeholder : pf::Attachment {
    newsticker::Ticker* ticker = nullptr;
    pf::ListenerId waitForRest = 0;
    // Held weakly by the ticker's action, which the news popup may call after the hub is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The Community tile, locked or not as the cookies per second stand when the hub is built.
void addCommunityTile(Runtime& rt, screens::FullScreen& s, Placeholder& p) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const bool locked = game::getCookieCps(rt) < kCommunityCpsNeeded;
    pf::Group* tile = display::newGroup(rt, s.group());
    tile->name = "Community";
    tile->x = g.WIDTH / 2;
    tile->y = g.HEIGHT / 2 + 80;
    pf::Shape* face = e.newRoundedRect(tile, 0, 0, 90, 90, 12);
    face->setFillColor(locked ? pf::Color::rgb255(150, 150, 150) : pf::Color::rgb255(75, 164, 233));
    pf::Shape* band = e.newRect(tile, 0, 32, 90, 22);
    band->setFillColor(pf::Color::rgb255(0, 0, 0));
    const std::string need = numberformat::formatNumber(kCommunityCpsNeeded, "Long");
    display::newText(rt, tile,
                     display::TextOptions{.text = locked ? need + " CPS" : "COMMUNITY", .y = 32, .font = g.FONT,
                                          .fontSize = 13, .align = pf::TextAlign::Center, .color = g.bannerText});
    tile->addTouchListener([&rt, &s, &p, tile, locked, need](const pf::TouchEvent& ev) {
        if (ev.phase != pf::Phase::Began) return true;
        if (locked) {
            shake::create(rt, {.duration = 0.2, .amount = 3, .group = tile});
            soundmanager::playSound(rt, "notenough");
            customalert::show(rt, "Keep Playing!",
                              "You'll unlock new features as you keep playing!\n\nYou need at least " + need +
                                  " Cookies per Second (CpS) to unlock this feature!");
            return true;
        }
        if (!s.input() || !s.alive()) return true;
        if (p.ticker) p.ticker->stopScroll();
        s.goTo("Community", [&rt] { communityscreen::create(rt); });
        return true;
    });
}

}  // namespace

void create(Runtime& rt, screens::Side side) {
    seams::record(rt, side == screens::Side::Left ? "upgradesscreennew.new:left" : "upgradesscreennew.new:");
    auto hub = std::make_shared<Placeholder*>(nullptr);
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "", .side = side, .onBack = [&rt, hub] {
                                                                  if ((*hub)->ticker) (*hub)->ticker->stopScroll();
                                                                  game::returnToGameplayScreen(rt);
                                                              }});
    Placeholder& p = s.group()->attach(std::make_unique<Placeholder>());
    *hub = &p;
    s.group()->name = "upgradesscreennew";
    Globals& gl = rt.globals();
    pf::Shape* bg = rt.engine().newRect(s.group(), gl.WIDTH / 2, gl.HEIGHT / 2, gl.maxVisibleX - gl.minVisibleX,
                                        gl.maxVisibleY - gl.minVisibleY);
    bg->name = "menuBackground";
    bg->setFillColor(pf::Color::rgb255(253, 240, 222));
    bg->toBack();
    display::newText(rt, s.group(), display::TextOptions{.text = "upgradesscreennew", .x = gl.WIDTH / 2,
                                                          .y = gl.HEIGHT / 2, .font = gl.FONT, .fontSize = 22,
                                                          .align = pf::TextAlign::Center, .color = gl.priText})
        ->name = "placeholderTitle";
    addCommunityTile(rt, s, p);
    // The close button sits in the top corner, clear of the ticker.
    s.backButton()->y = gl.minVisibleY + gl.menuCloseButtonOffset;

    // Once the slide-in has ended: the ticker.
    p.waitForRest = s.addFrameListener([&rt, &s, &p](const pf::FrameEvent&) {
        if (!s.input() || p.ticker) return;
        std::weak_ptr<int> alive = p.alive;
        p.ticker = &newsticker::create(
            rt,
            [&s, &p, alive](const std::string& what) {
                if (what != "screen" || alive.expired() || !s.alive()) return;
                p.ticker->stopScroll();
                s.animateOff(screens::Side::Left);
            },
            s.group());
        p.ticker->startScroll();
        rt.engine().removeFrameListener(p.waitForRest);
    });
    s.show();
}

}  // namespace dd::upgradesscreennew
