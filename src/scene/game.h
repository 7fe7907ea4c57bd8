// The gameplay scene module `game`: what other modules call of it. Until the scene itself is
// built these are seams that record their calls (see core/seams.h) and keep the little state
// callers read back.
#pragma once

#include <optional>
#include <string>

#include "core/runtime.h"

namespace dd::game {

// The module's state: reads its saved options and builds the catalogues it uses.
void initModule(Runtime& rt);
// Builds the scene "game" into the scene manager's view.
void newScene(Runtime& rt, pf::Group& view);

void recalculateCps(Runtime& rt);
void setAllGameUpgrades(Runtime& rt);
void reloadHardCurrencyText(Runtime& rt);
void stopGameLoop(Runtime& rt);
void returnToGameplayScreen(Runtime& rt);
void recalculateCookieGodBoost(Runtime& rt);
void saveCurrentCookies(Runtime& rt);
// The offer of a newer cloud copy of the save; the scene registers it with the cloud copy when
// it is built, and uploads this save to the cloud every 60 s.
void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText);

// Balances that gifts change and the HUD figures that show them. `modifyCookieCount` adds the
// signed amount to the cookie balance (a gain of 1 or more raises the lifetime totals) and the
// HUD's count jumps to it; `modifyCookieCountDark` does the same for dark cookies.
void modifyCookieCount(Runtime& rt, double amount);
void modifyCookieCountDark(Runtime& rt, double amount);
void reloadDarkBannerHardCurrency(Runtime& rt);
void reloadDarkBannerDarkCurrency(Runtime& rt);

}  // namespace dd::game

// The Piggy Bank screen (shop panels), opened by the UI kit's full-piggy-bank banner, until
// it is built.
namespace dd::tipjarscreen {

// `new` of the Piggy Bank screen, with no close callback.
void open(Runtime& rt);

}  // namespace dd::tipjarscreen
