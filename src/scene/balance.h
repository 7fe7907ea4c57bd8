// The cookie balance and income of the gameplay scene `game`, as the features use them: the
// balances, cookies per second and its factors, the upgrade setters that change income, and the
// HUD figures a purchase or a reward redraws. The rest of the module (construction, the field,
// options, power-ups) is in game.h, which only the scene and its tests need.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"

namespace dd::game {

// ---- cookies and income ---------------------------------------------------------------------
double getCookieCount(Runtime& rt);
// Adds a signed amount to the cookie balance; the HUD figure jumps to the new balance.
void modifyCookieCount(Runtime& rt, double amount);
// The same, for callers that send many small amounts in a row.
void modifyCookieCountQuick(Runtime& rt, double amount);
double getDarkCookieCount(Runtime& rt);
void modifyCookieCountDark(Runtime& rt, double amount);

double getCookieCps(Runtime& rt);
// Cookies per second without the video and unstable-energy multipliers.
double getCookieCpsRaw(Runtime& rt);
// Recomputes cookies per second from the structures and every factor as they stand.
void recalculateCps(Runtime& rt);
// Adds (or, under the same name, replaces) a factor multiplied into income after the fixed
// ones, for features that raise all income.
void setIncomeFactor(Runtime& rt, std::string name, std::function<double(Runtime&)> factor);
// Dark cookies per second as last computed.
double getDarkCookieCps(Runtime& rt);
// Dark cookies come from the bakery structures: owned x darkCpS x showcaseBoost, summed.
// recalculateCps runs it too.
void recalculateDarkCps(Runtime& rt);
double getTimeWarpRollingAverage(Runtime& rt);
void saveCurrentCookies(Runtime& rt);

double getMilkBoost(Runtime& rt);
// The super-structure multiplier as last computed by recalculateCps.
double getSuperStructBoost(Runtime& rt);
double getGoldenBoost(Runtime& rt);
double getCookieValueBoosts(Runtime& rt);
double getStructureValueBoosts(Runtime& rt);

// ---- upgrade setters that change income ---------------------------------------------------------
// Runs the 42 upgrade setters in order, then recalculateCps.
void setAllGameUpgrades(Runtime& rt);
void setPrestigeBoost(Runtime& rt);

// ---- the HUD's figures ---------------------------------------------------------------------------
// The HUD's Rainbow Cookie figure ("Long" style).
void reloadHardCurrencyText(Runtime& rt);
// What callers of the older banner expect: the Rainbow Cookie figure; the HUD has no Cupcake or
// dark-cookie figure, so those two draw the figures it has; both figures are always in view.
void reloadDarkBannerHardCurrency(Runtime& rt);
void reloadDarkBannerPrestigeCurrency(Runtime& rt);
void reloadDarkBannerDarkCurrency(Runtime& rt);
void scrollDarkBannerToSpot(Runtime& rt, int spot, std::optional<double> ms = std::nullopt);
// The piggy-bank figure (or "OPEN IT!" at the cap), with a burst and a pop of its button.
void updatePiggyBankText(Runtime& rt);

}  // namespace dd::game
