/*
 * Keeps the Hooks set in the Runtime and forwards every public call to its matching member through
 * tell(), which takes a member pointer and skips a member that is empty.
 */
#include "core/scenehooks.h"

#include <utility>

namespace dd::scenehooks {
namespace {

void tell(Runtime& rt, std::function<void(Runtime&)> Hooks::*hook) {
    if (const std::function<void(Runtime&)>& fn = rt.get<Hooks>().*hook) fn(rt);
}

}  // namespace

// Replaces the whole set, so a member left empty in `hooks` loses what an earlier call gave it.
void connect(Runtime& rt, Hooks hooks) { rt.get<Hooks>() = std::move(hooks); }

void recalculateCps(Runtime& rt) { tell(rt, &Hooks::recalculateCps); }
void recalculateCookieGodBoost(Runtime& rt) { tell(rt, &Hooks::recalculateCookieGodBoost); }
void saveCurrentCookies(Runtime& rt) { tell(rt, &Hooks::saveCurrentCookies); }
void reloadHardCurrencyText(Runtime& rt) { tell(rt, &Hooks::reloadHardCurrencyText); }
void updatePiggyBankText(Runtime& rt) { tell(rt, &Hooks::updatePiggyBankText); }
void stopGameLoop(Runtime& rt) { tell(rt, &Hooks::stopGameLoop); }
void returnToGameplayScreen(Runtime& rt) { tell(rt, &Hooks::returnToGameplayScreen); }

}  // namespace dd::scenehooks
