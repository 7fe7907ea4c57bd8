// The cookie balance as the scene changes it, cookies per second, and the video boost's
// multiplier. A figure that comes out non-finite is never applied: the balance, the save and the
// income keep their last finite values.
#include "scene/income.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "catalogue/boostmanager.h"
#include "catalogue/rankmanager.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "platform/display.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

// A change of a balance applies only when the amount and the balance it makes are finite.
bool finiteChange(double balance, double amount, const char* what) {
    // The sum is tested as well as the amount because two finite doubles can overflow together:
    // 1e308 added to 1e308 gives infinity. A NaN amount fails the first test.
    if (std::isfinite(amount) && std::isfinite(balance + amount)) return true;
    std::fprintf(stderr, "game: %s change of %g refused; the balance stays %.17g\n", what, amount, balance);
    return false;
}

// The cookie changers below both end here. The displayed figure is read back after the change
// instead of having the amount added to it, so it follows what currencymanager reports. A refused
// amount leaves both the balance and the figure alone.
void modifyCookies(Runtime& rt, double amount) {
    // From the stored balance, which may be below 0 and reads as 0.
    const double stored = settings::loadNumber(rt, "PlayerCurrency", 0);
    if (!finiteChange(stored, amount, "cookie")) return;
    currencymanager::modifyCurrencyAvailable(rt, amount);
    state(rt).loop.displayedCookies = currencymanager::getCurrencyAvailable(rt);
}

}  // namespace

// Returns whether the slot was written. Most callers ignore the result because keeping the last
// finite value is enough; checkVideoBoost needs it to skip the steps that follow a new boost.
bool assignFinite(double& slot, double value, const char* what) {
    if (std::isfinite(value)) {
        slot = value;
        return true;
    }
    std::fprintf(stderr, "game: %s came out non-finite; it stays %.17g\n", what, slot);
    return false;
}

// ---- balances --------------------------------------------------------------------------------

double getCookieCount(Runtime& rt) {
    (void)state(rt);
    return currencymanager::getCurrencyAvailable(rt);
}
void modifyCookieCount(Runtime& rt, double amount) { modifyCookies(rt, amount); }
void modifyCookieCountQuick(Runtime& rt, double amount) { modifyCookies(rt, amount); }

double getDarkCookieCount(Runtime& rt) {
    (void)state(rt);
    return currencymanager::getCurrencyAvailableDark(rt);
}
void modifyCookieCountDark(Runtime& rt, double amount) {
    (void)state(rt);
    // Same rule as for cookies, on a separate stored balance, with no displayed figure to bring up
    // to date.
    const double stored = settings::loadNumber(rt, "PlayerCurrencyDark", 0);
    if (!finiteChange(stored, amount, "dark cookie")) return;
    currencymanager::modifyCurrencyAvailableDark(rt, amount);
}

// ---- income ----------------------------------------------------------------------------------

void takeIncomeRecords(Runtime& rt, Income& income) {
    // The lists hold pointers to the live records, not copies, so a changed quantity is seen by
    // the next recalculation without another call here, and the records must stay where they are
    // in memory. Each list is cleared first, so calling again rebuilds it rather than counting
    // structures twice. Walking backwards fixes the order of the additions; floating-point sums
    // can differ in the last bit by order, and the later rounding up can turn that into a whole
    // cookie.
    income.structuresLastFirst.clear();
    const auto& names = buildingList::externalBuildingTable(rt);
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        income.structuresLastFirst.push_back(&buildingList::record(rt, *it));
    income.namedStructures.clear();
    for (const buildingList::StructureRecord* r : buildingList::namedStructures(rt))
        income.namedStructures.push_back(
            {r, buildingList::findGold(rt, r->name), structList::findForStructure(rt, r->name)});
    // The upgrade pointer stays null here: superStructBoostNow reads the structure and its gold
    // but no upgrade.
    income.superStructures.clear();
    for (const std::string& key : buildingList::superStructTable(rt))
        income.superStructures.push_back({&buildingList::record(rt, key), buildingList::findGold(rt, key), nullptr});
    income.bakeryStructures.clear();
    for (const std::string& key : buildingList::bakeryStructTable(rt))
        income.bakeryStructures.push_back(&buildingList::record(rt, key));
    // Names without a record are dropped here, which lets recalculateCps dereference the entries
    // unchecked.
    income.showcaseLastFirst.clear();
    const auto& items = showcaseList::allItems(rt);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (const auto* item = showcaseList::find(rt, *it)) income.showcaseLastFirst.push_back(item);
    income.unstableEnergy = &gameList::upgrade(rt, "UnstableEnergy");
}

namespace {

// What the gold bonus of a structure is: 1 + owned x step, the step tenfold once its whole tier
// is golden.
double goldBonus(const NamedStructureIncome& s, bool wholeTierGolden) {
    // With 10 owned and the gold bought, the bonus is 1 + 10 x 0.1 = 2, or 1 + 10 x 1 = 11 once
    // the whole tier is golden. A structure with no gold record, or whose gold is not bought,
    // keeps a neutral 1.
    if (!s.gold || s.gold->bought != 1) return 1;
    return 1 + s.structure->quantityOwned * (wholeTierGolden ? 1.0 : 0.1);
}

// The answers of one tier, asked once per recalculation.
struct TierAnswers {
    double boost = 1;
    bool allGold = false;
};

}  // namespace

double namedStructuresCps(Runtime& rt, const Income& in) {
    // Tiers 0 (outside every tier) to 9, asked once each.
    std::array<TierAnswers, 10> tiers{};
    // Starting at 1 leaves slot 0 at its defaults, so a structure outside the tiers gets a boost
    // of 1 and the small gold step.
    for (int t = 1; t < static_cast<int>(tiers.size()); ++t)
        tiers[t] = {buildingList::getBoostForTier(rt, t), buildingList::hasAllGoldForTier(rt, t)};
    double cps = 0;
    for (const NamedStructureIncome& s : in.namedStructures) {
        const buildingList::StructureRecord& r = *s.structure;
        // Besides saving work, this keeps an infinite factor from being multiplied by 0, which
        // would give NaN and spoil the whole sum.
        if (r.quantityOwned == 0) continue;
        const int t = r.tierNumber;
        // A tier number beyond the array is asked for directly instead of being used as an index.
        const TierAnswers tier = t >= 0 && t < static_cast<int>(tiers.size())
                                     ? tiers[t]
                                     : TierAnswers{buildingList::getBoostForTier(rt, t),
                                                   buildingList::hasAllGoldForTier(rt, t)};
        // The boost compounds by level: 2 per level at level 3 gives 8, and level 0 gives 1.
        const double upgrade = s.upgrade ? std::pow(s.upgrade->upgradeBoostEachLevel, s.upgrade->level) : 1;
        cps += r.quantityOwned * r.baseCps * r.boostFactor * goldBonus(s, tier.allGold) * upgrade * tier.boost;
    }
    return cps;
}

double superStructBoostNow(Runtime& rt, const Income& in) {
    const double tierBoost = buildingList::getBoostForTierSuperStruct(rt, buildingList::kSuperTier);
    const bool allGold = buildingList::hasAllGoldForTierSuperStruct(rt, buildingList::kSuperTier);
    double boost = 1;
    // Shares add up around 1 rather than compounding: 5 owned at 0.02 each, with no gold and a
    // tier boost of 1, add 0.1 and make 1.1.
    for (const NamedStructureIncome& s : in.superStructures)
        boost += s.structure->quantityOwned * s.structure->cpsPercent * goldBonus(s, allGold) * tierBoost;
    return boost;
}

// Needs the lists from takeIncomeRecords. The partial boosts are stored first because the product
// reads them back from the income and the globals; where one is refused as non-finite, its last
// value takes part instead. Whoever changes a factor has to call this for cookieCps to follow.
void recalculateCps(Runtime& rt) {
    GameState& s = state(rt);
    Income& in = s.income;
    Globals& g = rt.globals();
    const auto milestones = buildingList::commonMilestones();

    // These structures take their multiplier from the common milestones by quantity owned, while
    // the named ones use their own boostFactor, gold, upgrade and tier.
    double base = 0;
    for (const auto* r : in.structuresLastFirst)
        base += r->quantityOwned * r->baseCps * buildingList::boostFor(milestones, r->quantityOwned).multiplier;
    base += namedStructuresCps(rt, in);
    assignFinite(in.superStructBoost, superStructBoostNow(rt, in), "the super-structure boost");

    // Only the part above 1 is added, so unlocked items of 1.1 and 1.25 give 1.35, not the product
    // 1.375.
    double showcase = 1;
    for (const auto* item : in.showcaseLastFirst)
        if (item->hasUnlocked == 1) showcase += item->boostAmount - 1;
    assignFinite(g.showcaseBoost, showcase, "the showcase boost");

    // No milk raises income, whatever the weekday event's milk multiplier says.
    in.milkBoost = 1;
    g.fullMeasureBoost = in.fullMeasureBoost;
    in.unstableEnergyBoost =
        s.options.unstableEnergyEnabled == 1 && in.unstableEnergy ? gameList::effectNow(*in.unstableEnergy) : 1;

    assignFinite(in.bakeryMilestoneBoost, bakeryList::getTotalBoost(rt), "the bakery milestone boost");

    double cps = base * in.dedicatedPlayerBoost * in.productionBoost * in.prestigeBoost * g.showcaseBoost *
                 in.epicStructureValueBoost * in.fullMeasureBoost * in.milkBoost * in.goldenBoost *
                 in.collectibleBoost * in.superStructBoost * in.shadowBoost * in.bakeryBoost *
                 in.unstableEnergyBoost * in.discoBoost * in.bakeryMilestoneBoost;
    // A factor runs in the middle of the recalculation, so it must not call recalculateCps, which
    // would recurse, nor register a new factor, which could invalidate this loop.
    for (const ExtraIncomeFactor& f : in.extraFactors) cps *= f.value(rt);
    // Rounding up means that any positive income is at least 1 per second: 0.2 becomes 1.
    assignFinite(in.cookieCps, std::ceil(cps), "cookies per second");

    // Reads cookieCps, so it has to follow the assignment above.
    setCookieFallInterval(rt);
    if (s.display.cpsLabel) s.display.cpsLabel->setText(numberformat::formatNumber(in.cookieCps) + "/sec");
    // The bakery structures bake by the showcase boost just set.
    recalculateDarkCps(rt);
}

// Registers a callback that copies the collect counts into the save just before it is written. A
// count of 0 is not written, so it leaves any stored value as it is.
void keepBakeryCollectsInSave(Runtime& rt) {
    settings::addBeforeSave(rt, [](Runtime& r) {
        for (const auto& [name, b] : bakeryList::bakeryTable(r))
            if (b.manualFinger > 0) settings::saveVar(r, "BakeryCollect" + name, b.manualFinger);
    });
}

// The level is read before the step is added so that the last line can notice a change; collects
// within one level skip the full recalculation. An unknown saved bakery name falls back to
// "Normal", and without that record nothing is counted.
void countBakeryCollect(Runtime& rt) {
    const Income& in = state(rt).income;
    bakeryList::BakeryRecord* b = bakeryList::find(rt, settings::loadString(rt, "CurrentBakery", "Normal"));
    if (!b) b = bakeryList::find(rt, "Normal");
    if (!b) return;
    const int before = rankmanager::getLevelForBakery(rt, b->name);
    const double step = in.levelUpFactor * in.manualCollectValue;
    if (std::isfinite(step)) b->manualFinger += step;
    if (rankmanager::getLevelForBakery(rt, b->name) != before) recalculateCps(rt);
}

// The name is the key: registering it again replaces the function, so the same factor is not
// multiplied in twice. The income changes at the next recalculateCps, not here.
void setIncomeFactor(Runtime& rt, std::string name, std::function<double(Runtime&)> factor) {
    auto& factors = state(rt).income.extraFactors;
    for (ExtraIncomeFactor& f : factors) {
        if (f.name == name) {
            f.value = std::move(factor);
            return;
        }
    }
    factors.push_back({std::move(name), std::move(factor)});
}

double getCookieCps(Runtime& rt) { return state(rt).income.cookieCps; }

// Divides the golden and unstable-energy boosts back out of the rounded income. At a golden boost
// of 2, an income of 10.2 is stored as 21, and 21 / 2 is floored to 10. A boost of 0 is skipped to
// avoid dividing by it.
double getCookieCpsRaw(Runtime& rt) {
    const Income& in = state(rt).income;
    double cps = in.cookieCps;
    if (in.goldenBoost != 1 && in.goldenBoost != 0) cps = std::floor(cps / in.goldenBoost);
    if (in.unstableEnergyBoost != 1 && in.unstableEnergyBoost != 0) cps = std::floor(cps / in.unstableEnergyBoost);
    return cps;
}

double getDarkCookieCps(Runtime& rt) { return state(rt).income.darkCookieCps; }

// Takes the showcase boost from the globals, so a call on its own uses the value of the last
// recalculateCps. Unlike cookies, the result is not rounded.
void recalculateDarkCps(Runtime& rt) {
    Income& in = state(rt).income;
    double dark = 0;
    for (const buildingList::StructureRecord* r : in.bakeryStructures) dark += r->quantityOwned * r->darkCpS;
    assignFinite(in.darkCookieCps, dark * rt.globals().showcaseBoost, "dark cookies per second");
}

void advanceIncomeFrame(Runtime& rt, double frameUnits) { boostmanager::doStructBoost(rt, frameUnits); }

// Pays the per-second rate in full, so it has to be called once for each second that passes.
void payDarkCookiesForOneSecond(Runtime& rt) {
    const double dark = getDarkCookieCps(rt);
    if (dark > 0) modifyCookieCountDark(rt, dark);
}

double getTimeWarpRollingAverage(Runtime& rt) {
    const auto& samples = state(rt).loop.timeWarpRollingAverage;
    // An empty list would otherwise divide 0 by 0 and return NaN.
    if (samples.empty()) return 0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

// Clears the tally and writes nothing; modifyCookies hands each change to currencymanager as it
// happens.
void saveCurrentCookies(Runtime& rt) { state(rt).loop.unsavedCookies = 0; }

double getMilkBoost(Runtime& rt) { return state(rt).income.milkBoost; }
double getSuperStructBoost(Runtime& rt) { return state(rt).income.superStructBoost; }
double getGoldenBoost(Runtime& rt) { return state(rt).income.goldenBoost; }
// Neither factor is part of the product in recalculateCps, whereas the structure value boost below
// already is, so applying that one to cookieCps again would count it twice.
double getCookieValueBoosts(Runtime& rt) {
    const Income& in = state(rt).income;
    return in.cookieValueBoost * in.epicCookieValueBoost;
}
double getStructureValueBoosts(Runtime& rt) { return state(rt).income.epicStructureValueBoost; }

// ---- the video boost -------------------------------------------------------------------------

bool checkVideoBoost(Runtime& rt) {
    GameState& s = state(rt);
    Income& in = s.income;
    Globals& g = rt.globals();
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    const double expires = settings::loadNumber(rt, "BoostExpireTime", 0);
    // The comparison is strict, so the boost is over in the very second it expires, and a missing
    // expiry reads as 0, meaning no boost.
    if (now < expires) {
        // A multiplier of 1 stands for "not applied yet", so repeated calls during a boost do not
        // recalculate once it is set. An amount of 2 with an event value of 1.5 gives 3. It must
        // be stored before recalculateCps, which reads it.
        if (in.goldenBoost == 1) {
            if (assignFinite(in.goldenBoost, amountOf(rt, "EpicVideoAdBoost") * g.eventCookieGodBoostValue,
                             "the video boost")) {
                g.videoBoost = in.goldenBoost;
                recalculateCps(rt);
            }
        }
        s.display.cookieGodTimeLeft = expires - now;
        return true;
    }
    // Any multiplier left from a boost goes (an event may have made it smaller than 2).
    if (in.goldenBoost != 1) {
        in.goldenBoost = 1;
        g.videoBoost = 1;
        recalculateCps(rt);
    }
    s.display.cookieGodTimeLeft.reset();
    return false;
}

void recalculateCookieGodBoost(Runtime& rt) {
    GameState& s = state(rt);
    // Has to be read before the reset below. Setting the multiplier to 1 makes checkVideoBoost,
    // reached through showBoostTimeLeft, work it out afresh and recalculate while a boost runs.
    // With the boost over, checkVideoBoost finds 1 and does nothing, which leaves the
    // recalculation to this function.
    const bool wasBoosted = s.income.goldenBoost != 1;
    s.income.goldenBoost = 1;
    rt.globals().videoBoost = 1;
    // When the boost has ended meanwhile, the income it raised falls back now rather than never.
    if (!showBoostTimeLeft(rt) && wasBoosted) recalculateCps(rt);
}

// ---- the active bakery and dimension -----------------------------------------------------------

int activeBakeryIndex(Runtime& rt) {
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined. A saved 3.7 becomes 3, if the rotation is that long; a missing value, 0.5 or NaN
    // gives 1.
    const auto saved = settings::loadNumber(rt, "CurrentActiveBakery");
    if (!saved) return 1;
    const double index = std::floor(*saved);
    return index >= 1 && index <= bakeryList::kRotationSize ? static_cast<int>(index) : 1;
}

// Values below 1 are raised to 1, but a fraction above it is kept.
double currentDimension(Runtime& rt) {
    const double d = settings::loadNumber(rt, "CurrentDimension", 1);
    return d < 1 ? 1 : d;
}

// Stores the entry for the index saved at this moment, so it must be called again after
// CurrentActiveBakery changes.
void takeActiveBakery(Runtime& rt) {
    state(rt).income.bakeryEntry = bakeryList::rotationBakery(rt, activeBakeryIndex(rt));
}

}  // namespace dd::game
