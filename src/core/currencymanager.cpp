// The currency manager. Every balance and total is a save key holding a number; an absent or
// unreadable key counts as 0. A gain of 1 or more raises the lifetime totals too.
#include "core/currencymanager.h"

#include <array>
#include <cmath>

#include "core/globals.h"
#include "core/settings.h"
#include "core/upperhooks.h"

namespace dd::currencymanager {
namespace {

// Rows are found by the numeric value of `Kind`, so they must stay in the enum's order: Cookies is
// row 0 and Cps row 9. A kind inserted in one place and not the other would make every later kind
// use its neighbour's save keys. The keys are written out because they can't all be built from the
// suffix: Cps is stored under `PlayerCurrencyKey`, and the cookies' lifetime key is the master
// total.
constexpr std::array<KindInfo, 10> kKinds{{
    {"", "PlayerCurrency", "MasterLifetimeCurrency", true},
    {"Hard", "PlayerCurrencyHard", "LifetimeCurrencyHard", false},
    {"Prestige", "PlayerCurrencyPrestige", "LifetimeCurrencyPrestige", false},
    {"Dark", "PlayerCurrencyDark", "LifetimeCurrencyDark", true},
    {"Milkshake", "PlayerCurrencyMilkshake", "LifetimeCurrencyMilkshake", false},
    {"BoostTokens", "PlayerCurrencyBoostTokens", "LifetimeCurrencyBoostTokens", false},
    {"Golden", "PlayerCurrencyGolden", "LifetimeCurrencyGolden", false},
    {"Candy", "PlayerCurrencyCandy", "LifetimeCurrencyCandy", false},
    {"VIP", "PlayerCurrencyVIP", "LifetimeCurrencyVIP", false},
    {"Cps", "PlayerCurrencyKey", "LifetimeCurrencyKey", false},
}};

// Cookies gained since the last reset of this key. Despite the name it is not the Cupcake balance,
// which is `PlayerCurrencyPrestige`.
constexpr std::string_view kCurrentPrestige = "CurrentPrestigeCurrency";
constexpr std::string_view kCurrentBakery = "PlayerCurrencyBakery";
// The same key as the lifetime key in the Cookies row, so both routes reach one stored number.
constexpr std::string_view kMasterLifetime = "MasterLifetimeCurrency";
constexpr std::string_view kThisGameDark = "LifetimeCurrencyThisGameDark";
constexpr std::string_view kPrestigeSpent = "PlayerCurrencyPrestigeSpent";

// Returns the stored figure as it is, negative values included; only getCurrencyAvailable turns a
// negative into 0.
double read(Runtime& rt, std::string_view key) { return settings::loadNumber(rt, key, 0); }

// A non-finite amount would make the stored figure unsavable; it changes nothing instead of
// wiping the balance.
void add(Runtime& rt, std::string_view key, double amount) {
    if (!std::isfinite(amount)) return;
    settings::saveVar(rt, key, read(rt, key) + amount);
}

// Overwrites without reading first. A NaN or infinite value leaves the old figure in place.
void write(Runtime& rt, std::string_view key, double value) {
    if (!std::isfinite(value)) return;
    settings::saveVar(rt, key, value);
}

}  // namespace

// The value is used as an index unchecked, so `kind` must be one of the enumerators. The reference
// points into a constant table and stays valid for the whole run.
const KindInfo& info(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// The floor at 0 applies to the returned value only and the save is not corrected. A stored -5
// reads as 0 for Dark but as -5 for Hard.
double getCurrencyAvailable(Runtime& rt, Kind kind) {
    const KindInfo& k = info(kind);
    const double v = read(rt, k.balanceKey);
    return (k.negativeReadsAsZero && v < 0) ? 0 : v;
}

// A gain of 250 cookies raises four keys by 250: the balance, the prestige and bakery running
// totals and the master total. A change of -30 touches the balance alone, so spending never lowers
// a lifetime figure.
void modifyCurrencyAvailable(Runtime& rt, Kind kind, double amount) {
    // NaN has to be stopped before the comparison with 1 below, which is false for NaN and would
    // let it through to the lifetime branch.
    if (!std::isfinite(amount)) return;
    const KindInfo& k = info(kind);
    // From the stored balance, not the one read as 0: a stored -5 and a gain of 10 give 5.
    add(rt, k.balanceKey, amount);
    // The test looks at this one amount and keeps no remainder: ten gains of 0.5 raise the balance
    // by 5 and the lifetime totals by nothing.
    if (amount < 1) return;
    switch (kind) {
        // Cookies don't add to `k.lifetimeKey` as the other kinds do. It is the same key as the
        // master total, so adding to both would count each gain twice.
        case Kind::Cookies:
            add(rt, kCurrentPrestige, amount);
            add(rt, kCurrentBakery, amount);
            add(rt, kMasterLifetime, amount);
            break;
        case Kind::Dark:
            add(rt, k.lifetimeKey, amount);
            add(rt, kThisGameDark, amount);
            break;
        default: add(rt, k.lifetimeKey, amount); break;
    }
}

void setCurrencyAvailable(Runtime& rt, Kind kind, double value) { write(rt, info(kind).balanceKey, value); }

double getLifetimeCurrency(Runtime& rt, Kind kind) { return read(rt, info(kind).lifetimeKey); }

// Has no threshold of 1 and changes a single key. For Dark the this-game total stays as it was,
// and for Cookies so do the prestige and bakery running totals.
void modifyLifetimeCurrency(Runtime& rt, Kind kind, double amount) { add(rt, info(kind).lifetimeKey, amount); }

double getCurrencyAvailable(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Cookies); }
void modifyCurrencyAvailable(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Cookies, amount); }
void setCurrencyAvailable(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Cookies, value); }
double getLifetimeCurrency(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Cookies); }
void modifyLifetimeCurrency(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Cookies, amount); }

double getCurrencyAvailableHard(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Hard); }
void modifyCurrencyAvailableHard(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Hard, amount); }
void setCurrencyAvailableHard(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Hard, value); }
double getLifetimeCurrencyHard(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Hard); }
void modifyLifetimeCurrencyHard(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Hard, amount); }

double getCurrencyAvailablePrestige(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Prestige); }
// A negative amount here lowers the Cupcakes without recording them as spent;
// spendCurrencyPrestige does both.
void modifyCurrencyAvailablePrestige(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Prestige, amount); }
void setCurrencyAvailablePrestige(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Prestige, value); }
double getLifetimeCurrencyPrestige(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Prestige); }
void modifyLifetimeCurrencyPrestige(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Prestige, amount); }

double getCurrencyAvailableDark(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Dark); }
void modifyCurrencyAvailableDark(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Dark, amount); }
void setCurrencyAvailableDark(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Dark, value); }
double getLifetimeCurrencyDark(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Dark); }
void modifyLifetimeCurrencyDark(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Dark, amount); }

double getCurrencyAvailableMilkshake(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Milkshake); }
void modifyCurrencyAvailableMilkshake(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Milkshake, amount); }
void setCurrencyAvailableMilkshake(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Milkshake, value); }
double getLifetimeCurrencyMilkshake(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Milkshake); }
void modifyLifetimeCurrencyMilkshake(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Milkshake, amount); }

double getCurrencyAvailableBoostTokens(Runtime& rt) { return getCurrencyAvailable(rt, Kind::BoostTokens); }
void modifyCurrencyAvailableBoostTokens(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::BoostTokens, amount); }
void setCurrencyAvailableBoostTokens(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::BoostTokens, value); }
double getLifetimeCurrencyBoostTokens(Runtime& rt) { return getLifetimeCurrency(rt, Kind::BoostTokens); }
void modifyLifetimeCurrencyBoostTokens(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::BoostTokens, amount); }

double getCurrencyAvailableGolden(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Golden); }
void modifyCurrencyAvailableGolden(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Golden, amount); }
void setCurrencyAvailableGolden(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Golden, value); }
double getLifetimeCurrencyGolden(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Golden); }
void modifyLifetimeCurrencyGolden(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Golden, amount); }

double getCurrencyAvailableCandy(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Candy); }
void modifyCurrencyAvailableCandy(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Candy, amount); }
void setCurrencyAvailableCandy(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Candy, value); }
double getLifetimeCurrencyCandy(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Candy); }
void modifyLifetimeCurrencyCandy(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Candy, amount); }

double getCurrencyAvailableVIP(Runtime& rt) { return getCurrencyAvailable(rt, Kind::VIP); }
void modifyCurrencyAvailableVIP(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::VIP, amount); }
void setCurrencyAvailableVIP(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::VIP, value); }
double getLifetimeCurrencyVIP(Runtime& rt) { return getLifetimeCurrency(rt, Kind::VIP); }
void modifyLifetimeCurrencyVIP(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::VIP, amount); }

double getCurrencyAvailableCps(Runtime& rt) { return getCurrencyAvailable(rt, Kind::Cps); }
void modifyCurrencyAvailableCps(Runtime& rt, double amount) { modifyCurrencyAvailable(rt, Kind::Cps, amount); }
void setCurrencyAvailableCps(Runtime& rt, double value) { setCurrencyAvailable(rt, Kind::Cps, value); }
double getLifetimeCurrencyCps(Runtime& rt) { return getLifetimeCurrency(rt, Kind::Cps); }
void modifyLifetimeCurrencyCps(Runtime& rt, double amount) { modifyLifetimeCurrency(rt, Kind::Cps, amount); }

double getMasterLifetimeCurrency(Runtime& rt) { return read(rt, kMasterLifetime); }
void modifyMasterLifetimeCurrency(Runtime& rt, double amount) { add(rt, kMasterLifetime, amount); }
double getCurrentPrestigeCurrency(Runtime& rt) { return read(rt, kCurrentPrestige); }
void modifyCurrentPrestigeCurrency(Runtime& rt, double amount) { add(rt, kCurrentPrestige, amount); }
// Once this is 0, calculateCurrentCupcakesCanEarn gives 0 until enough cookies are gained again.
// The master total is kept.
void resetCurrentPrestigeCurrency(Runtime& rt) { write(rt, kCurrentPrestige, 0); }
double getCurrentBakeryCurrency(Runtime& rt) { return read(rt, kCurrentBakery); }
void modifyCurrentBakeryCurrency(Runtime& rt, double amount) { add(rt, kCurrentBakery, amount); }
void resetCurrentBakeryCurrency(Runtime& rt) { write(rt, kCurrentBakery, 0); }

double getLifetimeCurrencyThisGameDark(Runtime& rt) { return read(rt, kThisGameDark); }
void modifyLifetimeCurrencyThisGameDark(Runtime& rt, double amount) { add(rt, kThisGameDark, amount); }
void setLifetimeCurrencyThisGameDark(Runtime& rt, double value) { write(rt, kThisGameDark, value); }

// Spending 3 of 10 Cupcakes leaves 7 and raises the spent total by 3. Both changes go straight to
// `add`, so the lifetime Cupcake total is not involved whatever the sign of `amount`.
void spendCurrencyPrestige(Runtime& rt, double amount) {
    if (!std::isfinite(amount)) return;
    add(rt, info(Kind::Prestige).balanceKey, -amount);
    add(rt, kPrestigeSpent, amount);
}
double getSpentCurrencyPrestige(Runtime& rt) { return read(rt, kPrestigeSpent); }
void resetSpentCurrencyPrestige(Runtime& rt) { write(rt, kPrestigeSpent, 0); }

// With 1,000,000 cookies the logarithm is about 13.8, giving 13 points. Each further point needs
// about 2.72 times as many cookies.
double calculateBakeryPoints(Runtime& rt) {
    const double total = getMasterLifetimeCurrency(rt);
    // ln 0 is minus infinity and a negative total has no logarithm: both count as no points.
    if (!(total > 0)) return 0;
    return std::floor(std::log(total));
}

double calculateCurrentCustomers(Runtime& rt) {
    const double m = upperhooks::moreCustomersEffect(rt);
    const double v = std::floor(std::pow(getCurrentBakeryCurrency(rt), 0.18) * m);
    // A negative bakery total raised to 0.18 is NaN, which becomes 0 here. As an ordinary case,
    // 1,000,000 cookies give about 12.02, so 12 customers at a multiplier of 1.
    return std::isfinite(v) ? v : 0;
}

// Pays a growing reward per round for a growing cost. With 4,000,000,000 cookies the first round
// adds 1 and takes 3,000,000,000; the remaining 1,000,000,000 still passes the test, so the second
// adds 3.8 and takes more than is left. The total is 4.8, or 4 Cupcakes at a rate of 1. Exactly
// 500,000,000 cookies give none, as the test is strict.
double calculateCurrentCupcakesCanEarn(Runtime& rt) {
    double c = getCurrentPrestigeCurrency(rt);
    double total = 0, step = 1;
    int n = 1;
    // Each round asks six times as many cookies as the one before, so even the largest
    // double ends the loop within a few hundred rounds.
    while (c / 500000000 > 1) {
        // The reward is added before it is raised, so the rounds pay 1, 3.8, 6.6 and so on.
        total += step;
        // `n` starts at 1, so the first round already costs six times 500,000,000. The subtraction
        // may go below zero, which simply ends the loop.
        c -= 500000000 * std::pow(6.0, n);
        ++n;
        step += 2.8;
    }
    // The rate is applied before rounding down: 4.8 at a rate of 1.5 is 7.2 and gives 7, whereas
    // rounding first would give 6.
    const double v = std::floor(total * rt.globals().cupcakeBoostEarnRate);
    return std::isfinite(v) ? v : 0;
}

// Only reads, so it can be called for display without changing the save. A negative Cupcake
// balance is not floored at 0 and lowers the result.
double calculateTotalPossibleChips(Runtime& rt) {
    return getCurrencyAvailablePrestige(rt) + calculateCurrentCupcakesCanEarn(rt);
}

}  // namespace dd::currencymanager
