/*
 * Carries the saved secret settings into the scene's fill effect, edge glow and field, with the
 * default fill effect as the link: what the sepia step stores there is what a later refresh puts
 * on the whole scene.
 */
#include "scene/secrets_look.h"

#include "core/displayoverrides.h"
#include "core/outerglow.h"
#include "core/settings.h"
#include "platform/display.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {

void setAllSecrets(Runtime& rt) {
    GameState& s = state(rt);
    if (pf::Group* root = s.display.sceneGroup) display::setFilterToAll(*root, display::defaultFillEffect(rt));
    s.field.secretUnstableActive = settings::loadNumber(rt, "SecretUnstableActive", 0);
}

void applySepiaSecret(Runtime& rt) {
    SceneDisplay& d = state(rt).display;
    d.sepiaActive = settings::loadNumber(rt, "SepiaActive", 0);
    // Only exactly 1 turns the look on; other values leave the filter, the default and the glow
    // untouched.
    if (d.sepiaActive != 1) return;
    if (d.sceneGroup) display::setFilterToAll(*d.sceneGroup, kSepiaEffect);
    display::setDefaultFillEffect(rt, kSepiaEffect);
    d.glow = outerglow::showOuterGlow(rt);
}

}  // namespace dd::game
