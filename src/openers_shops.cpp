// The game's openers of the shops/ screens.
#include "openers_kit.h"

#include <memory>

#include "platform/engine.h"
#include "prestige/shopscreen.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "shops/shoppanel.h"
#include "shops/storepremium.h"
#include "shops/storescreen.h"
#include "shops/storetimewarppopup.h"
#include "shops/tipjarscreen.h"

namespace dd::screentable {

namespace {

// A bottom-bar panel as its button opens it: the field is left and the scene's kept panel pops
// in, so the bottom bar reopens this one panel and the other screens' refreshes reach it. Asked
// for while the scene is up but its panels are still to come (they follow it by 50 ms: an
// opening at start), the kept panel pops in the frame it is built. Only with no scene at all is
// a further panel made for the opener, which closes to the field the same way.
Opener bottomBarOpener(std::string name, std::string kind, game::KeptPanel (*create)(Runtime&)) {
    return Opener{.name = std::move(name),
                  .open = [kind = std::move(kind), create](Runtime& rt, const screens::Opening& how) {
                      if (!usual(how)) return false;
                      if (game::showKeptPanel(rt, kind)) return true;
                      if (game::state(rt).display.sceneGroup) {
                          auto waiting = std::make_shared<pf::ListenerId>();
                          *waiting = rt.engine().addFrameListener([&rt, kind, waiting](const pf::FrameEvent&) {
                              if (game::showKeptPanel(rt, kind)) rt.engine().removeFrameListener(*waiting);
                          });
                          return true;
                      }
                      game::KeptPanel panel = create(rt);
                      game::leaveFromGameplayScreen(rt);
                      panel.animateOn();
                      return true;
                  }};
}

// A panel opened with its EPIC tab chosen: the kept panel when there is one.
Opener epicTabOpener(std::string name, std::string kind, game::KeptPanel (*create)(Runtime&),
                     std::optional<game::KeptPanel> game::Panels::*kept) {
    return Opener{.name = std::move(name),
                  .open = [kind = std::move(kind), create, kept](Runtime& rt, const screens::Opening& how) {
                      if (!usual(how)) return false;
                      const std::optional<game::KeptPanel>& held = game::state(rt).display.panels.*kept;
                      const game::KeptPanel panel = held ? *held : create(rt);
                      if (shops::ShopPanel* p = shops::ShopPanel::of(rt, panel.group)) p->chooseTab(shops::Tab::Epic);
                      if (held) return game::showKeptPanel(rt, kind);
                      game::leaveFromGameplayScreen(rt);
                      panel.animateOn();
                      return true;
                  }};
}

}  // namespace

void addShopsOpeners(std::vector<Opener>& t) {
    t.push_back(bottomBarOpener("buildingupgradesscreen", "structure", &buildingupgradesscreen::create));
    t.push_back(bottomBarOpener("gameupgradesscreen", "upgrade", &gameupgradesscreen::create));
    t.push_back(bottomBarOpener("cookieupgradescreen", "cookie", &cookieupgradescreen::create));
    t.push_back(epicTabOpener("epicstructuresscreen", "structure", &buildingupgradesscreen::create,
                              &game::Panels::actualbuildingscreen));
    t.push_back(epicTabOpener("epicupgradesscreen", "upgrade", &gameupgradesscreen::create,
                              &game::Panels::actualupgradescreen));
    t.push_back(
        epicTabOpener("epiccookiesscreen", "cookie", &cookieupgradescreen::create, &game::Panels::actualcookiescreen));
    // The Piggy Bank screen; the caller may hear when it has closed.
    t.push_back(Opener{.name = "tipjarscreen", .open = [](Runtime& rt, const screens::Opening& how) {
                           if (how.side != screens::Side::Right || !how.arg.empty() || how.beside ||
                               !how.record.is_null())
                               return false;
                           (void)tipjarscreen::open(rt, how.onClose);
                           return true;
                       }});
    t.push_back(sidedOpener("storescreen", [](Runtime& rt, screens::Side side) { storescreen::create(rt, side); }));
    // "none": in place with its tab strip.
    t.push_back(Opener{.name = "storepremium", .open = [](Runtime& rt, const screens::Opening& how) {
                           if (how.side != screens::Side::Right || (!how.arg.empty() && how.arg != "none") ||
                               how.beside || !how.record.is_null() || how.onClose)
                               return false;
                           (void)storepremium::create(rt, how.arg);
                           return true;
                       }});
    // The time-warp offer under the caller's title (none: its own), which the caller hears once a
    // warp has been bought and shown.
    t.push_back(Opener{.name = "storetimewarppopup", .open = [](Runtime& rt, const screens::Opening& how) {
                           if (how.side != screens::Side::Right || how.beside || !how.record.is_null()) return false;
                           storetimewarppopup::create(rt, how.arg, how.onClose);
                           return true;
                       }});
    t.push_back(plainOpener("shopscreen", [](Runtime& rt) { (void)shopscreen::create(rt); }));
}

}  // namespace dd::screentable
