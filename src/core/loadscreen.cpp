/*
 * Keeps the start-up picture and its timer in a State fetched from the Runtime, so finish can undo
 * what show began.
 */
#include "core/loadscreen.h"

#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::loadscreen {
namespace {

struct State {
    pf::Image* image = nullptr;
    pf::TimerHandle timer;
};

}  // namespace

void show(Runtime& rt) {
    auto& s = rt.get<State>();
    pf::Engine& e = rt.engine();
    s.image = e.newImage(nullptr, "LoadingScreen.png", 380, 570);
    s.image->name = "loadScreen";
    s.image->x = e.contentWidth() / 2;
    s.image->y = e.contentHeight() / 2;
    // Objects added later could cover the picture, so each tick raises it again; the count 0
    // repeats until finish cancels.
    s.timer = e.performWithDelay(1, [&s] {
        if (s.image && !s.image->removed()) s.image->toFront();
    }, 0);
}

void finish(Runtime& rt) {
    auto& s = rt.get<State>();
    rt.engine().cancelTimer(s.timer);
    s.timer = {};
    // An image already removed elsewhere is not removed twice.
    if (s.image && !s.image->removed()) s.image->removeSelf();
    s.image = nullptr;
    rt.globals().finishedLoading = true;
}

pf::Image* picture(Runtime& rt) { return rt.get<State>().image; }

}  // namespace dd::loadscreen
