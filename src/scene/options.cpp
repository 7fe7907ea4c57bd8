// The scene's options: their keys and defaults, and the getter and toggle of each.
#include "scene/options.h"

#include <array>

#include "core/globals.h"
#include "core/settings.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

// Ties each option flag to its save key and default in one table, and reads or flips the flags
// through member pointers into Options. A getter returns the flag held in memory by
// state(rt).options. A toggle flips that same flag, finds its row by comparing member pointers and
// writes the new value under the row's key. readOptions runs the other way, from the save store
// into a struct. The defaults repeat the initialisers in Options, so a changed default has to be
// changed in both places.
constexpr std::array<OptionRow, 20> kOptions{{
    {"AnimationsActive", 1, &Options::animationsActive},
    {"FingerParticles", 1, &Options::fingerParticlesEnabled},
    {"FallingCookies", 0, &Options::fallingCookiesEnabled},
    {"ShouldUseLargeCookies", 1, &Options::shouldUseLargeCookies},
    {"ShouldUseFingerTrailLength", 1, &Options::shouldUseFingerTrailLength},
    {"ShowCookieNumbers", 1, &Options::showCookieNumbers},
    {"IncludeCookieCpS", 0, &Options::includeCookieCpS},
    {"FingerMagnetEnabled", 1, &Options::fingerMagnetEnabled},
    {"DinoBoostEnabled", 1, &Options::dinoBoostEnabled},
    {"UnstableEnergyEnabled", 1, &Options::unstableEnergyEnabled},
    {"HammerEnabled", 1, &Options::hammerEnabled},
    {"CrazyHandEnabled", 1, &Options::crazyHandEnabled},
    {"ConfirmActive", 0, &Options::confirmActive},
    {"TranslucentMenus", 0, &Options::translucentMenus},
    {"AutoCollectEnabled", 1, &Options::isAutoCollectEnabled},
    {"ScreenWipeEnabled", 1, &Options::isScreenWipeEnabled},
    {"ClockworkEnabled", 1, &Options::isClockworkEnabled},
    {"SpatulaSlapEnabled", 1, &Options::spatulaEnabled},
    {"RainbowChipsEnabled", 1, &Options::isRainbowChipsEnabled},
    {"FlashForwardEnabled", 1, &Options::flashForwardEnabled},
}};

// Linear search by member pointer, which costs at most twenty comparisons and runs once per
// toggle. A field added to Options needs a row here too, because the fallback would save its value
// under the AnimationsActive key.
const OptionRow& row(double Options::*field) {
    for (const OptionRow& r : kOptions)
        if (r.field == field) return r;
    return kOptions[0];  // every field has its row
}

// Reads memory and never the save store, so a flag overwritten by an upgrade setter is returned as
// overwritten, not as saved.
double get(Runtime& rt, double Options::*field) { return state(rt).options.*field; }

// 1 becomes 0 and anything else 1, saved at once.
double toggle(Runtime& rt, double Options::*field) {
    // A reference, so the flip below lands in the shared state itself. It starts from the value in
    // memory: with 1 saved but 0 in memory, a toggle gives 1 and saves 1 again.
    double& flag = state(rt).options.*field;
    flag = flag == 1 ? 0 : 1;
    settings::saveVar(rt, row(field).key, flag);
    return flag;
}

}  // namespace

// The span views a table of static lifetime, so a caller may keep it.
std::span<const OptionRow> optionRows() { return kOptions; }

// Fills the struct it is given, which need not be the one in state(rt). Each row's field is
// overwritten, whatever it held before. Globals::menuAlpha is not derived here from the
// translucent flag.
void readOptions(Runtime& rt, Options& options) {
    for (const OptionRow& r : kOptions) options.*r.field = settings::loadNumber(rt, r.key, r.defaultValue);
}

// The flags are doubles and count as on when equal to 1. The floating numbers test this one
// directly: at 1 they fade out, otherwise they are hidden after 300 ms.
double getAnimationsEnabled(Runtime& rt) { return get(rt, &Options::animationsActive); }
void toggleAnimations(Runtime& rt) { toggle(rt, &Options::animationsActive); }
double getFingerParticlesEnabled(Runtime& rt) { return get(rt, &Options::fingerParticlesEnabled); }
void toggleFingerParticles(Runtime& rt) { toggle(rt, &Options::fingerParticlesEnabled); }
double getFallingCookiesEnabled(Runtime& rt) { return get(rt, &Options::fallingCookiesEnabled); }
void toggleFallingCookies(Runtime& rt) { toggle(rt, &Options::fallingCookiesEnabled); }
double getLargeCookiesEnabled(Runtime& rt) { return get(rt, &Options::shouldUseLargeCookies); }
void toggleLargeCookies(Runtime& rt) { toggle(rt, &Options::shouldUseLargeCookies); }
double getFingerTrailLengthEnabled(Runtime& rt) { return get(rt, &Options::shouldUseFingerTrailLength); }
void toggleFingerTrailLength(Runtime& rt) { toggle(rt, &Options::shouldUseFingerTrailLength); }
// showNumber reads the same field and shows no floating number unless it is 1.
double getCookieNumbersShown(Runtime& rt) { return get(rt, &Options::showCookieNumbers); }
void toggleCookieNumbers(Runtime& rt) { toggle(rt, &Options::showCookieNumbers); }
double getCookieCpSShown(Runtime& rt) { return get(rt, &Options::includeCookieCpS); }
void toggleCookieCpS(Runtime& rt) { toggle(rt, &Options::includeCookieCpS); }
double getFingerMagnetEnabled(Runtime& rt) { return get(rt, &Options::fingerMagnetEnabled); }
void toggleFingerMagnet(Runtime& rt) { toggle(rt, &Options::fingerMagnetEnabled); }
double getDinoBoostEnabled(Runtime& rt) { return get(rt, &Options::dinoBoostEnabled); }
void toggleDinoBoost(Runtime& rt) { toggle(rt, &Options::dinoBoostEnabled); }
double getUnstableEnergyEnabled(Runtime& rt) { return get(rt, &Options::unstableEnergyEnabled); }
void toggleUnstableEnergy(Runtime& rt) { toggle(rt, &Options::unstableEnergyEnabled); }
double getHammerEnabled(Runtime& rt) { return get(rt, &Options::hammerEnabled); }
void toggleHammer(Runtime& rt) { toggle(rt, &Options::hammerEnabled); }
double getCrazyHandEnabled(Runtime& rt) { return get(rt, &Options::crazyHandEnabled); }
void toggleCrazyHand(Runtime& rt) { toggle(rt, &Options::crazyHandEnabled); }
double getConfirmEnabled(Runtime& rt) { return get(rt, &Options::confirmActive); }
void toggleConfirm(Runtime& rt) { toggle(rt, &Options::confirmActive); }
double getTranslucentEnabled(Runtime& rt) { return get(rt, &Options::translucentMenus); }
// The one toggle with a second effect: the menus' alpha has to follow the flag, so it uses the new
// value that toggle returns.
void toggleTranslucentMenus(Runtime& rt) {
    Globals& g = rt.globals();
    // Flag 1 takes the configured translucent amount and flag 0 makes the menus fully opaque
    // again, with alpha 1.
    g.menuAlpha = toggle(rt, &Options::translucentMenus) == 1 ? g.translucentAmount : 1;
}
double getAutoCollectEnabled(Runtime& rt) { return get(rt, &Options::isAutoCollectEnabled); }
void toggleAutoCollect(Runtime& rt) { toggle(rt, &Options::isAutoCollectEnabled); }
double getScreenWipeEnabled(Runtime& rt) { return get(rt, &Options::isScreenWipeEnabled); }
void toggleScreenWipe(Runtime& rt) { toggle(rt, &Options::isScreenWipeEnabled); }
double getClockworkEnabled(Runtime& rt) { return get(rt, &Options::isClockworkEnabled); }
void toggleClockwork(Runtime& rt) { toggle(rt, &Options::isClockworkEnabled); }
double getSpatulaSlapEnabled(Runtime& rt) { return get(rt, &Options::spatulaEnabled); }
void toggleSpatulaSlap(Runtime& rt) { toggle(rt, &Options::spatulaEnabled); }
double getRainbowChipsEnabled(Runtime& rt) { return get(rt, &Options::isRainbowChipsEnabled); }
void toggleRainbowChipsEnabled(Runtime& rt) { toggle(rt, &Options::isRainbowChipsEnabled); }
// A collect checks this field for 1 before it rolls its chance to fill the field, so a toggle
// takes effect from the next collect.
double getFlashForwardEnabled(Runtime& rt) { return get(rt, &Options::flashForwardEnabled); }
void toggleFlashForward(Runtime& rt) { toggle(rt, &Options::flashForwardEnabled); }

}  // namespace dd::game
