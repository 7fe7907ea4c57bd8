/*
 * Rewards each secret a single time, with its saved number as the guard, and turns a device shake
 * into one of those finds. Starting to listen registers an accelerometer callback that hands every
 * sample to the handler, which passes shakes on to the common finder. The listener's id is kept in
 * the scene's construction state, where 0 means not listening, so a repeated start adds no second
 * listener and a repeated stop removes nothing.
 */
#include "scene/secrets.h"

#include <string>

#include "catalogue/showcaselist.h"
#include "core/customalert.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/standins/accelerometer.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::secrets {

bool findSecret(Runtime& rt, int n) {
    if (n < 1 || n > 5) return false;
    const std::string key = "SecretFound" + std::to_string(n);
    if (settings::loadNumber(rt, key, 0) != 0) return false;
    soundmanager::playSound(rt, "secretfound");
    settings::saveVar(rt, key, 1);
    const char* message = n == 5 ? "You've found a secret! Visit the SECRETS page in the PROFILE menu to see what it does!"
                                 : "You've found a secret! See all secrets by going to Main Menu > Profile > Secrets";
    customalertimage::show(rt, "Secret Found!", message,
                           {.frame = "GameButtonsRound_secrets", .width = 60, .height = 60});
    // Secret 5 has no showcase item to unlock, but it still reaches the income step below.
    if (n <= 4) {
        const std::string item = "Secret" + std::to_string(n);
        if (showcaseList::ShowcaseItem* record = showcaseList::find(rt, item)) record->hasUnlocked = 1;
        settings::saveVar(rt, "UnlockedShowcase" + item, 1);
    }
    game::recalculateCps(rt);
    return true;
}

void onAccelerate(Runtime& rt, const pf::AccelerometerSample& sample) {
    // Later shakes end at the saved key inside findSecret, so the listener need not be removed
    // after the first.
    if (sample.isShake) findSecret(rt, 4);
}

void startShakeListening(Runtime& rt) {
    pf::Accelerometer* a = rt.services().accelerometer;
    int& listener = game::state(rt).construction.shakeListener;
    if (!a || listener) return;
    listener = a->addListener([&rt](const pf::AccelerometerSample& s) { onAccelerate(rt, s); });
}

void stopShakeListening(Runtime& rt) {
    pf::Accelerometer* a = rt.services().accelerometer;
    int& listener = game::state(rt).construction.shakeListener;
    if (a && listener) a->removeListener(listener);
    listener = 0;
}

bool listeningForShakes(Runtime& rt) { return game::state(rt).construction.shakeListener != 0; }

}  // namespace dd::secrets
