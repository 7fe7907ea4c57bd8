// The currency manager: the one way every module reads and changes the player's balances and
// lifetime totals. It keeps nothing of its own; every figure is a number in the save store.
#pragma once

#include <string_view>

#include "core/runtime.h"

namespace dd::currencymanager {

enum class Kind { Cookies, Hard, Prestige, Dark, Milkshake, BoostTokens, Golden, Candy, VIP, Cps };

struct KindInfo {
    std::string_view suffix;       // of the named operations ("" for cookies)
    std::string_view balanceKey;
    std::string_view lifetimeKey;  // cookies: `MasterLifetimeCurrency`, their all-time total
    bool negativeReadsAsZero;
};
const KindInfo& info(Kind kind);

// The balance (absent 0; cookies and Dark Cookies read a negative balance as 0).
double getCurrencyAvailable(Runtime& rt, Kind kind);
// Adds `amount` (negative to spend) to the stored balance. A gain of 1 or more also raises the
// kind's lifetime totals; smaller and negative amounts change only the balance.
void modifyCurrencyAvailable(Runtime& rt, Kind kind, double amount);
// Overwrites the balance; lifetime totals unchanged.
void setCurrencyAvailable(Runtime& rt, Kind kind, double value);
double getLifetimeCurrency(Runtime& rt, Kind kind);
// Adds `amount`, whatever its sign, to the lifetime total.
void modifyLifetimeCurrency(Runtime& rt, Kind kind, double amount);

// ---- the named operations of each kind ----------------------------------------------------
// Cookies, the soft currency. Their lifetime total is `MasterLifetimeCurrency`: the two
// operations without a suffix read and add to it.
double getCurrencyAvailable(Runtime& rt);
void modifyCurrencyAvailable(Runtime& rt, double amount);
void setCurrencyAvailable(Runtime& rt, double value);
double getLifetimeCurrency(Runtime& rt);
void modifyLifetimeCurrency(Runtime& rt, double amount);

// Rainbow Cookies, the hard currency ("Magic Cookies" in some texts).
double getCurrencyAvailableHard(Runtime& rt);
void modifyCurrencyAvailableHard(Runtime& rt, double amount);
void setCurrencyAvailableHard(Runtime& rt, double value);
double getLifetimeCurrencyHard(Runtime& rt);
void modifyLifetimeCurrencyHard(Runtime& rt, double amount);
// Cupcakes, the prestige currency.
double getCurrencyAvailablePrestige(Runtime& rt);
void modifyCurrencyAvailablePrestige(Runtime& rt, double amount);
void setCurrencyAvailablePrestige(Runtime& rt, double value);
double getLifetimeCurrencyPrestige(Runtime& rt);
void modifyLifetimeCurrencyPrestige(Runtime& rt, double amount);
// Dark Cookies (a negative balance reads as 0).
double getCurrencyAvailableDark(Runtime& rt);
void modifyCurrencyAvailableDark(Runtime& rt, double amount);
void setCurrencyAvailableDark(Runtime& rt, double value);
double getLifetimeCurrencyDark(Runtime& rt);
void modifyLifetimeCurrencyDark(Runtime& rt, double amount);
// Milkshakes.
double getCurrencyAvailableMilkshake(Runtime& rt);
void modifyCurrencyAvailableMilkshake(Runtime& rt, double amount);
void setCurrencyAvailableMilkshake(Runtime& rt, double value);
double getLifetimeCurrencyMilkshake(Runtime& rt);
void modifyLifetimeCurrencyMilkshake(Runtime& rt, double amount);
// Boost Tokens.
double getCurrencyAvailableBoostTokens(Runtime& rt);
void modifyCurrencyAvailableBoostTokens(Runtime& rt, double amount);
void setCurrencyAvailableBoostTokens(Runtime& rt, double value);
double getLifetimeCurrencyBoostTokens(Runtime& rt);
void modifyLifetimeCurrencyBoostTokens(Runtime& rt, double amount);
// Golden Cookies, an old premium currency.
double getCurrencyAvailableGolden(Runtime& rt);
void modifyCurrencyAvailableGolden(Runtime& rt, double amount);
void setCurrencyAvailableGolden(Runtime& rt, double value);
double getLifetimeCurrencyGolden(Runtime& rt);
void modifyLifetimeCurrencyGolden(Runtime& rt, double amount);
// Candies.
double getCurrencyAvailableCandy(Runtime& rt);
void modifyCurrencyAvailableCandy(Runtime& rt, double amount);
void setCurrencyAvailableCandy(Runtime& rt, double value);
double getLifetimeCurrencyCandy(Runtime& rt);
void modifyLifetimeCurrencyCandy(Runtime& rt, double amount);
// the club currency.
double getCurrencyAvailableVIP(Runtime& rt);
void modifyCurrencyAvailableVIP(Runtime& rt, double amount);
void setCurrencyAvailableVIP(Runtime& rt, double value);
double getLifetimeCurrencyVIP(Runtime& rt);
void modifyLifetimeCurrencyVIP(Runtime& rt, double amount);
// a currency that no module uses.
double getCurrencyAvailableCps(Runtime& rt);
void modifyCurrencyAvailableCps(Runtime& rt, double amount);
void setCurrencyAvailableCps(Runtime& rt, double value);
double getLifetimeCurrencyCps(Runtime& rt);
void modifyLifetimeCurrencyCps(Runtime& rt, double amount);

// ---- cookie running totals ---------------------------------------------------------------
double getMasterLifetimeCurrency(Runtime& rt);
void modifyMasterLifetimeCurrency(Runtime& rt, double amount);
double getCurrentPrestigeCurrency(Runtime& rt);
void modifyCurrentPrestigeCurrency(Runtime& rt, double amount);
void resetCurrentPrestigeCurrency(Runtime& rt);
double getCurrentBakeryCurrency(Runtime& rt);
void modifyCurrentBakeryCurrency(Runtime& rt, double amount);
void resetCurrentBakeryCurrency(Runtime& rt);

// ---- Dark Cookies of this game (a second total that can be overwritten) -------------------
double getLifetimeCurrencyThisGameDark(Runtime& rt);
void modifyLifetimeCurrencyThisGameDark(Runtime& rt, double amount);
void setLifetimeCurrencyThisGameDark(Runtime& rt, double value);

// ---- Cupcakes spent ----------------------------------------------------------------------
// Takes `amount` from the Cupcake balance (no lower bound) and adds it to the spent total.
void spendCurrencyPrestige(Runtime& rt, double amount);
double getSpentCurrencyPrestige(Runtime& rt);
void resetSpentCurrencyPrestige(Runtime& rt);

// ---- derived figures ---------------------------------------------------------------------
// floor(ln(all cookies ever earned)); 0 while nothing was earned.
double calculateBakeryPoints(Runtime& rt);
// floor(cookies of this bakery ^ 0.18 x the `EpicMoreCustomers` amount).
double calculateCurrentCustomers(Runtime& rt);
// The Cupcakes a prestige would give now, at the scene's `cupcakeBoostEarnRate`.
double calculateCurrentCupcakesCanEarn(Runtime& rt);
// The Cupcakes the player would hold after restarting now: those held plus those a prestige
// would give.
double calculateTotalPossibleChips(Runtime& rt);

}  // namespace dd::currencymanager
