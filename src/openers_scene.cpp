// The game's openers of the scene/ screens.
#include "openers_kit.h"

#include "core/seams.h"
#include "scene/boostscreen.h"
#include "scene/boostscreenold.h"
#include "scene/construction.h"
#include "scene/customalertbakery.h"
#include "scene/customalertdailygift.h"
#include "scene/ovensscreen.h"

namespace dd::screentable {

void addSceneOpeners(std::vector<Opener>& t) {
    t.push_back(plainOpener("customalertbakery", [](Runtime& rt) { (void)customalertbakery::create(rt); }));
    t.push_back(plainOpener("boostscreen", [](Runtime& rt) { (void)boostscreen::create(rt); }));
    t.push_back(plainOpener("customalertdailygift", [](Runtime& rt) { (void)customalertdailygift::create(rt); }));
    // The older Boosts screen, which only its Boost Fusion's way back opens again: it leaves the
    // field first (using a boost or closing gives the field back). Each boost used is recorded as
    // "boostscreenold.used:KIND".
    t.push_back(plainOpener("boostscreenold", [](Runtime& rt) {
        game::leaveFromGameplayScreen(rt);
        (void)boostscreenold::create(
            rt, [&rt](const std::string& kind) { seams::record(rt, "boostscreenold.used:" + kind); });
    }));
    // The Rainbow oven panel over the field it leaves.
    t.push_back(plainOpener("ovensscreen", [](Runtime& rt) {
        game::leaveFromGameplayScreen(rt);
        (void)ovensscreen::create(rt);
    }));
}

}  // namespace dd::screentable
