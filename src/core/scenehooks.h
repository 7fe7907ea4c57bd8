// What the floors below the scene tell it. The catalogues and the core modules do not include the
// scene: where a change of theirs needs income recomputed, a HUD figure redrawn, or the field
// stopped or given back, they call these, and the scene's own operations of the same names answer.
// The top of the game connects them when the game is put together, before start-up runs; in a
// game without a scene they do nothing.
#pragma once

#include <functional>

#include "core/runtime.h"

namespace dd::scenehooks {

struct Hooks {
    std::function<void(Runtime&)> recalculateCps;             // income from every factor as it stands
    std::function<void(Runtime&)> recalculateCookieGodBoost;  // the video multiplier, checked again
    std::function<void(Runtime&)> saveCurrentCookies;         // the balance written to the save
    std::function<void(Runtime&)> reloadHardCurrencyText;     // the HUD's Rainbow Cookie figure
    std::function<void(Runtime&)> updatePiggyBankText;        // the HUD's piggy-bank figure
    std::function<void(Runtime&)> stopGameLoop;               // the field stops (a save import)
    std::function<void(Runtime&)> returnToGameplayScreen;     // a screen closed back to the field
};

void connect(Runtime& rt, Hooks hooks);

void recalculateCps(Runtime& rt);
void recalculateCookieGodBoost(Runtime& rt);
void saveCurrentCookies(Runtime& rt);
void reloadHardCurrencyText(Runtime& rt);
void updatePiggyBankText(Runtime& rt);
void stopGameLoop(Runtime& rt);
void returnToGameplayScreen(Runtime& rt);

}  // namespace dd::scenehooks
