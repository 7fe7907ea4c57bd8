/*
 * Registering stores a builder that fills the view it is given with one centred picture and starts
 * the timer that leaves for the game.
 */
#include "core/loadingscreen.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::loadingscreen {

pf::Group* create(Runtime& rt, pf::Group& view) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();
    pf::Image* picture = display::newImageRect(rt, &view, "LoadingScreen.png", 380, 570);
    picture->x = g.WIDTH / 2;
    picture->y = g.HEIGHT / 2;
    // The callback runs after create returns, so it holds the engine's address, which must still
    // be valid then.
    pf::Engine* e = &engine;
    engine.performWithDelay(kSwitchAfterMs, [e] { e->gotoScene("game"); });
    return &view;
}

void registerScene(Runtime& rt) {
    Runtime* r = &rt;
    rt.engine().registerScene(kSceneName, [r](pf::Group& view) { create(*r, view); });
}

}  // namespace dd::loadingscreen
