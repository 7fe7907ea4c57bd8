// Night mode's cover and timer. The timer stays recorded once it has fired, so no new one
// starts before something stops it: the cover comes down once per quiet spell.
#include "scene/nightmode.h"

#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

bool fieldFullyShown(Runtime& rt) {
    const pf::Group* desserts = state(rt).display.cookiesGroup;
    return desserts && desserts->alpha == 1;
}

}  // namespace

void makeNightCover(Runtime& rt) {
    SceneDisplay& d = state(rt).display;
    if (!d.sceneGroup || d.blackRect) return;
    pf::Engine& e = rt.engine();
    pf::Shape* cover = e.newRect(d.sceneGroup, (e.minVisibleX() + e.maxVisibleX()) / 2,
                                 (e.minVisibleY() + e.maxVisibleY()) / 2, e.maxVisibleX() - e.minVisibleX() + 40,
                                 e.maxVisibleY() - e.minVisibleY() + 40);
    cover->name = "blackRect";
    cover->setFillColor(pf::Color{0, 0, 0, 1});
    cover->alpha = 0;
    // Shown, it swallows every touch; the one that begins on it lifts it.
    cover->addTouchListener([&rt, cover](const pf::TouchEvent& t) {
        if (t.phase == pf::Phase::Began && cover->alpha > 0) {
            cover->alpha = 0;
            stopBlackRectTimer(rt);
        }
        return true;
    });
    d.blackRect = cover;
}

void startBlackRectTimer(Runtime& rt) {
    SceneDisplay& d = state(rt).display;
    if (settings::loadNumber(rt, "NightModeEnabled", 0) != 1 || d.blackRectTimer) return;
    d.blackRectTimer = rt.engine().performWithDelay(kNightCoverDelayMs, [&rt] {
        if (pf::DisplayObject* cover = state(rt).display.blackRect; cover && fieldFullyShown(rt)) cover->alpha = 1;
    });
}

void stopBlackRectTimer(Runtime& rt) {
    SceneDisplay& d = state(rt).display;
    if (d.blackRectTimer) rt.engine().cancelTimer(d.blackRectTimer);
    d.blackRectTimer = {};
}

}  // namespace dd::game
