// The upgrade setters: every upgrade level becomes a multiplier, an interval, a chance or a
// power-up switch of the scene. A switch follows its upgrade at every run (off at level 1, on
// above), whatever the saved option says; the option is not saved by the setter.
#include "scene/setters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "catalogue/collectiblelist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "scene/field.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

// Amounts are added, so an empty list gives 0; the boosts built on this add their own base of 1.
double sumOf(Runtime& rt, std::initializer_list<std::string_view> upgrades) {
    double sum = 0;
    for (std::string_view u : upgrades) sum += amountOf(rt, u);
    return sum;
}

// Multiplies the amounts of stem1 to stem10, so "EpicCookieBoost" reads EpicCookieBoost1 up to
// EpicCookieBoost10. An amount of 1 changes nothing, while a single 0 would make the whole product
// 0.
double productOfNumbered(Runtime& rt, std::string_view stem) {
    double product = 1;
    for (int k = 1; k <= 10; ++k) product *= amountOf(rt, std::string(stem) + std::to_string(k));
    return product;
}

// The switch is a number, not a bool, because the option and power-up fields it fills are doubles.
double switchOf(Runtime& rt, std::string_view upgrade) { return bought(rt, upgrade) ? 1 : 0; }

// The amount, and the power-up's switch: off at level 1, on above.
void amountWithSwitch(Runtime& rt, std::string_view upgrade, double& amount, double& enabled) {
    amount = amountOf(rt, upgrade);
    enabled = switchOf(rt, upgrade);
}

// Chances that stay 0 until the upgrade is bought, though its first amount is not 0.
double amountOnceBought(Runtime& rt, std::string_view upgrade) { return bought(rt, upgrade) ? amountOf(rt, upgrade) : 0; }

// Cancels the old timer before its handle is overwritten; otherwise the old one would go on
// ticking beside the new one with nothing left to cancel it by. The countdown also starts afresh,
// so frequent calls keep pushing the next tick back.
void restart(Runtime& rt, pf::TimerHandle& timer, double ms, std::function<void()> tick) {
    pf::Engine& e = rt.engine();
    if (timer) e.cancelTimer(timer);
    timer = e.performWithDelay(ms, std::move(tick), 0);
}

}  // namespace

double amountOf(Runtime& rt, std::string_view upgrade) { return gameList::effectNow(gameList::upgrade(rt, upgrade)); }
// Level 1 is the starting level and counts as not bought; the first purchase shows as level 2.
bool bought(Runtime& rt, std::string_view upgrade) { return gameList::upgrade(rt, upgrade).level > 1; }

// Sets the interval between desserts and restarts all four spawn timers with it. Each timer calls
// makeCookie on its own, so an interval of 1000 ms means about four calls a second, not one.
void setSpawnTimer(Runtime& rt) {
    Field& f = state(rt).field;
    f.spawnInterval = amountOf(rt, "SpawnSpeed");
    // A burst can only speed spawning up: an upgrade interval of 800 with a burst of 200 gives
    // 200, but an upgrade already at 150 stays at 150. When a burst starts or ends, this setter
    // must run again for the timers to follow.
    if (f.spawnBurst.active) f.spawnInterval = std::min(f.spawnInterval, f.spawnBurst.interval);
    for (pf::TimerHandle* t : {&f.spawnTimer, &f.spawnTimer2, &f.spawnTimer3, &f.spawnTimer4})
        restart(rt, *t, f.spawnInterval, [&rt] { makeCookie(rt); });
    expectDessertSheets(rt);
}

void setMaxCookies(Runtime& rt) {
    Field& f = state(rt).field;
    f.maxDesserts = amountOf(rt, "MaxCookies");
    // The burst's cap can only raise the limit: 50 from the upgrade and 120 from the burst give
    // 120, while 150 from the upgrade stays 150.
    if (f.spawnBurst.active) f.maxDesserts = std::max(f.maxDesserts, f.spawnBurst.cap);
}

void setCookieValueBoost(Runtime& rt) {
    // The first upgrade of this family has no number in its name, so productOfNumbered does not
    // fit: the product starts from "ValueBoost" and continues with ValueBoost2 to ValueBoost10.
    double product = amountOf(rt, "ValueBoost");
    for (int k = 2; k <= 10; ++k) product *= amountOf(rt, "ValueBoost" + std::to_string(k));
    assignFinite(state(rt).income.cookieValueBoost, product, "the dessert value boost");
}

void setEpicCookieValueBoost(Runtime& rt) {
    assignFinite(state(rt).income.epicCookieValueBoost, productOfNumbered(rt, "EpicCookieBoost"),
                 "the epic dessert value boost");
}

void setEpicStructureValueBoost(Runtime& rt) {
    assignFinite(state(rt).income.epicStructureValueBoost, productOfNumbered(rt, "EpicStructureBoost"),
                 "the epic structure boost");
}

void setCookiePercentBoost(Runtime& rt) { state(rt).income.cookiePercentBoost = amountOf(rt, "CookiePercentBoost"); }

// Desserts stay 64 x 64 whatever the size upgrade says.
void setCookieSize(Runtime&) {}

void setProductionBoost(Runtime& rt) { state(rt).income.productionBoost = amountOf(rt, "ProductionBoost"); }

// Rebuilds the auto-collector from its upgrades. Both timers are stopped first, and only a first
// time other than 0 starts one again, so an amount of 0 means no automatic collecting.
void setAutoCollector(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    p.autoCollectTime = amountOf(rt, "AutoCollector");
    p.autoCollectTime2 = amountOf(rt, "AutoCollector2");
    pf::Engine& e = rt.engine();
    if (p.autoCollectTimer) e.cancelTimer(p.autoCollectTimer);
    if (p.autoCollectTimer2) e.cancelTimer(p.autoCollectTimer2);
    // Clearing the handles matters when no timer is started below: a cancelled handle left here
    // would still look like a running timer to the check above.
    p.autoCollectTimer = {};
    p.autoCollectTimer2 = {};
    // The second collector's time is kept, but no timer runs from it.
    if (p.autoCollectTime != 0) restart(rt, p.autoCollectTimer, p.autoCollectTime, [&rt] { autoCollectTick(rt); });
    p.superAutoCollector = true;
    // The switch follows the first collector's upgrade alone; the level of "AutoCollector2" plays
    // no part in it.
    s.options.isAutoCollectEnabled = switchOf(rt, "AutoCollector");
}

void setCookieRarity(Runtime& rt) { state(rt).field.minimumCookieSpawn = amountOf(rt, "CookieVariety"); }

// The finger magnet's strength is fixed; its upgrade has no effect.
void setFingerMagnetStrength(Runtime& rt) { state(rt).field.fingerMagnetStrength = 0.2; }

void setFingerMagnetRadius(Runtime& rt) { state(rt).field.fingerMagnetRadius = amountOf(rt, "EpicFingerMagnetRadius"); }

void setSpatulaAmount(Runtime& rt) {
    GameState& s = state(rt);
    s.powerUps.spatulaChance = amountOf(rt, "SpatulaSlap");
    // A third of the chance, rounded up: a chance of 10 gives 4 and a chance of 9 gives 3, so any
    // chance above 0 gives at least 1.
    s.powerUps.spatulaAmount = std::ceil(s.powerUps.spatulaChance / 3);
    s.options.spatulaEnabled = switchOf(rt, "SpatulaSlap");
}

void setInnerSpawn(Runtime& rt) { state(rt).field.innerSpawn = amountOf(rt, "InnerSpawn"); }

void setFingerParticleFadeTime(Runtime& rt) {
    state(rt).field.fingerParticleFadeTime = amountOf(rt, "FingerTrailLength");
}

void setScreenWipe(Runtime& rt) {
    GameState& s = state(rt);
    // The scene uses half of the upgrade's amount: 3000 becomes 1500.
    s.powerUps.screenWipeTime = amountOf(rt, "ScreenWipe") / 2;
    s.powerUps.screenWipeHorizontal = true;
    s.powerUps.speedyScreenWipe = true;
    s.options.isScreenWipeEnabled = switchOf(rt, "ScreenWipe");
}

void setHammer(Runtime& rt) {
    GameState& s = state(rt);
    amountWithSwitch(rt, "Hammer", s.powerUps.hammerTime, s.options.hammerEnabled);
    s.powerUps.hammerPremium = 1;
}

void setClockworkAmount(Runtime& rt) {
    Field& f = state(rt).field;
    f.clockworkAmount = amountOf(rt, "Clockwork");
    f.premiumClockwork = true;
}

// The amount is a percentage and is stored as a fraction, so 5 becomes 0.05.
void setCookieSheetPercent(Runtime& rt) { state(rt).rewards.cookieSheetPercent = amountOf(rt, "CookieSheet") / 100; }

// This delay is fixed and reads no upgrade, so a run simply puts the same value back.
void setUnstableEnergyDelay(Runtime& rt) { state(rt).powerUps.unstableEnergyDelay = 1800; }

// Only the chance grows with the upgrade; the bonus is the same at every level.
void setCriticalCollect(Runtime& rt) {
    Field& f = state(rt).field;
    f.critCollectChance = amountOf(rt, "CritChance");
    f.critBonus = 100;
}

// Kept for its record; the full-measure factor of income stays 1.
void setFullMeasurePercentBoost(Runtime& rt) {
    state(rt).income.fullMeasurePercentBoost = amountOf(rt, "FullMeasure") / 100;
}

void setPremiumLevelUp(Runtime& rt) { state(rt).income.levelUpFactor = 2; }

void setManualCollectValue(Runtime& rt) {
    // The four bakery upgrades add to each other instead of multiplying: amounts of 0.5, 1, 0 and
    // 0 give 2.5. The leading 1 keeps the value neutral while all four are 0.
    state(rt).income.manualCollectValue =
        1 + sumOf(rt, {"GoodBakeryBoost", "GreatBakeryBoost", "AmazingBakeryBoost", "IncredibleBakeryBoost"});
}

void setCrazyHandSpeed(Runtime& rt) {
    GameState& s = state(rt);
    amountWithSwitch(rt, "CrazyHand", s.powerUps.crazyHandSpeed, s.options.crazyHandEnabled);
    // The 0 or 1 of the switch doubles as the alpha, so the hand disappears when its upgrade is at
    // level 1. The pointer is checked because the setter can run while there is no hand object.
    if (s.powerUps.crazyHand) s.powerUps.crazyHand->alpha = s.options.crazyHandEnabled;
}

void setBakeryBoost(Runtime& rt) {
    Income& in = state(rt).income;
    // Both the bakery entry and its total boost may be absent; either case falls back to 1, which
    // leaves a product unchanged.
    in.bakeryBoost = in.bakeryEntry && in.bakeryEntry->totalBoost ? *in.bakeryEntry->totalBoost : 1;
}

void setMilkshakeUpgrades(Runtime& rt) {
    Rewards& r = state(rt).rewards;
    r.milkshakeTimeValue = amountOf(rt, "EpicMilkshakeValue");
    r.milkshakeSpawnTime = amountOf(rt, "EpicMilkshakeSpawn");
}

void setShockBomb(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    amountWithSwitch(rt, "CommonShockBomb", p.shockBombDuration, p.shockBombEnabled);
}

void setHyperSwiper(Runtime& rt) { state(rt).powerUps.hyperSwiperBoost = amountOf(rt, "CommonHyperSwiper"); }

void setInfinityVacuum(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    amountWithSwitch(rt, "CommonInfinityVacuum", p.infinityVacuumDuration, p.infinityVacuumEnabled);
}

void setFireworkChance(Runtime& rt) {
    // At level 1 the chance is forced to 0 whatever the ladder's first amount says, so fireworks
    // need a purchase.
    state(rt).field.fireworkChance = amountOnceBought(rt, "CommonFireworkChance");
}

void setLaserBounces(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    amountWithSwitch(rt, "CommonLaserBounces", p.bouncyLaserCount, p.bouncyLaserEnabled);
}

void setSpikeyDoughTime(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    amountWithSwitch(rt, "CommonSpikeyDough", p.spikeyDoughTime, p.spikeyDoughEnabled);
}

// Two separate upgrades meet here: the common one sets how strong the disco is, the epic one how
// long it lasts. Neither touches a switch.
void setDiscoMultiplierAndTime(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    p.discoMultiplier = amountOf(rt, "CommonDiscoBoost");
    p.discoTime = amountOf(rt, "EpicDiscoTime");
}

void setUnstableCookieChance(Runtime& rt) {
    state(rt).field.unstableCookieChance = amountOnceBought(rt, "CommonUnstableCookies");
}

// Unlike the firework and unstable chances, this one takes the ladder's amount even at level 1.
void setFlashForwardChance(Runtime& rt) { state(rt).field.flashForwardChance = amountOf(rt, "EpicFlashForward"); }

void setRadioactiveDoughTime(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    amountWithSwitch(rt, "CommonRadioactiveDough", p.radioactiveDoughTime, p.radioactiveDoughEnabled);
}

// The EPIC upgrade's percent per Cupcake, plus what the Cupcakes screen's own boost has added
// above its first level.
void setCupcakeBoost(Runtime& rt) {
    const gameList::UpgradeRecord& own = gameList::upgrade(rt, "CupcakeBoost");
    // Only the growth above amounts[1] counts. If the own ladder stands at 3 and began at 1, it
    // adds 2, and with 5 from the epic upgrade each Cupcake gives 7 percent. A record without
    // amounts adds 0, which also avoids reading an entry that is not there.
    const double added = own.amounts.empty() ? 0 : gameList::effectNow(own) - own.amounts[1];
    assignFinite(rt.globals().cupcakeBoostForEach, amountOf(rt, "EpicCupcakeBoost") + added, "the boost per Cupcake");
}

void setCupcakeEarnBoost(Runtime& rt) { rt.globals().cupcakeBoostEarnRate = amountOf(rt, "EpicCupcakeEarning"); }

void setRainbowFallChance(Runtime& rt) { state(rt).rewards.rainbowFallChance = amountOf(rt, "EpicRainbowFallChance"); }

// The storm has no value of its own here; a call refreshes the rainbow fall chance instead.
void setRainbowStormTime(Runtime& rt) { setRainbowFallChance(rt); }

void setPrestigeBoost(Runtime& rt) {
    const double cupcakes = currencymanager::getCurrencyAvailablePrestige(rt);
    // The per-Cupcake figure is a percentage: 200 Cupcakes at 2 percent each give 1 + 200 * 2 /
    // 100 = 5. It is read from the globals, so setCupcakeBoost must run before this setter for a
    // new level to count.
    assignFinite(state(rt).income.prestigeBoost, 1 + cupcakes * rt.globals().cupcakeBoostForEach / 100,
                 "the Cupcake boost");
}

void setBlazingSheetChance(Runtime& rt) {
    // Test mode replaces the upgrade's amount with a fixed chance, whatever the level.
    state(rt).rewards.blazingSheetChance = rt.globals().TESTING ? 1000 : amountOf(rt, "CommonBlazingCookieSheet");
}

// ---- outside setAllGameUpgrades ----------------------------------------------------------------

void setDedicatedPlayerBoost(Runtime& rt) {
    const double sum = sumOf(rt, {"GoodDedicatedPlayer", "GreatDedicatedPlayer", "AmazingDedicatedPlayer",
                                  "IncredibleDedicatedPlayer"});
    const double giftsOpened = settings::loadNumber(rt, "StatDailyGiftOpen", 0);
    // The upgrades' sum is reached in full at 21 opened gifts and keeps growing after that: a sum
    // of 0.5 gives 1.5 at 21 gifts and 2 at 42. With no gifts opened the boost is 1.
    assignFinite(state(rt).income.dedicatedPlayerBoost, 1 + sum * giftsOpened / 21, "the dedicated-player boost");
}

void setEnchantedCookieBoost(Runtime& rt) {
    state(rt).income.enchantedCookieBoost =
        1 + sumOf(rt, {"GoodEnchantedCookies", "GreatEnchantedCookies", "AmazingEnchantedCookies",
                       "IncredibleEnchantedCookies"});
}

void setCollectibleBoost(Runtime& rt) {
    // Each ordinary find adds 2 percent and each special one 10 percent, all on the same base: 10
    // ordinary and 3 special give 1 + 0.2 + 0.3 = 1.5.
    state(rt).income.collectibleBoost = 1 + collectibleList::getHowManyFound(rt) * 0.02 +
                                        collectibleListSpecial::getHowManyFound(rt) * 0.1;
}

void checkShadowStatus(Runtime& rt) {
    Income& in = state(rt).income;
    in.shadowActive = settings::loadNumber(rt, "ShadowActive", 0);
    // Only a saved value of exactly 1 doubles; anything else gives the neutral 1.
    in.shadowBoost = in.shadowActive == 1 ? 2 : 1;
}

void setCookieSheetAmount(Runtime& rt) { state(rt).rewards.cookieSheetAmount = 1000; }

// ---- the orders ---------------------------------------------------------------------------------

namespace {

// Order matters where one setter reads what another wrote: setCupcakeBoost has to stay ahead of
// setPrestigeBoost. The size is written out, so it must change with the list; too large a size
// would leave null pointers at the end, and calling one would crash.
constexpr std::array<Setter, 42> kAllUpgrades{{
    &setSpawnTimer,          &setMaxCookies,
    &setCookieValueBoost,    &setEpicCookieValueBoost,
    &setEpicStructureValueBoost, &setCookiePercentBoost,
    &setCookieSize,          &setProductionBoost,
    &setAutoCollector,       &setCookieRarity,
    &setFingerMagnetStrength, &setFingerMagnetRadius,
    &setSpatulaAmount,       &setInnerSpawn,
    &setFingerParticleFadeTime, &setScreenWipe,
    &setHammer,              &setClockworkAmount,
    &setCookieSheetPercent,  &setUnstableEnergyDelay,
    &setCriticalCollect,     &setFullMeasurePercentBoost,
    &setPremiumLevelUp,      &setManualCollectValue,
    &setCrazyHandSpeed,      &setBakeryBoost,
    &setMilkshakeUpgrades,   &setShockBomb,
    &setHyperSwiper,         &setInfinityVacuum,
    &setFireworkChance,      &setLaserBounces,
    &setSpikeyDoughTime,     &setDiscoMultiplierAndTime,
    &setUnstableCookieChance, &setFlashForwardChance,
    &setRadioactiveDoughTime, &setCupcakeBoost,
    &setCupcakeEarnBoost,    &setRainbowFallChance,
    &setPrestigeBoost,       &setBlazingSheetChance,
}};

// At load the Cupcake multiplier comes after the per-Cupcake percentage it uses.
constexpr std::array<Setter, 35> kAtLoad{{
    &setProductionBoost,     &setCookieRarity,
    &setCollectibleBoost,    &setFingerMagnetStrength,
    &setFingerMagnetRadius,  &setSpatulaAmount,
    &setFingerParticleFadeTime, &setHammer,
    &setClockworkAmount,     &setCookieSheetAmount,
    &setCookieSheetPercent,  &setUnstableEnergyDelay,
    &setCriticalCollect,     &setFullMeasurePercentBoost,
    &setPremiumLevelUp,      &setManualCollectValue,
    &setCrazyHandSpeed,      &setBakeryBoost,
    &setMilkshakeUpgrades,   &setShockBomb,
    &setHyperSwiper,         &setInfinityVacuum,
    &setFireworkChance,      &setLaserBounces,
    &setSpikeyDoughTime,     &setDiscoMultiplierAndTime,
    &setUnstableCookieChance, &setFlashForwardChance,
    &setRadioactiveDoughTime, &setRainbowFallChance,
    &setCupcakeBoost,        &setCupcakeEarnBoost,
    &setPrestigeBoost,       &setEpicStructureValueBoost,
    &setBlazingSheetChance,
}};

}  // namespace

// The span looks into a constant array that lives as long as the program, so callers may keep it.
std::span<const Setter> allUpgradeSetters() { return kAllUpgrades; }
// Neither setSpawnTimer nor setAutoCollector is in this list, so running it starts none of their
// timers.
std::span<const Setter> loadSetters() { return kAtLoad; }

void setAllGameUpgrades(Runtime& rt) {
    (void)state(rt);
    // Setters assign their values afresh instead of adding to old ones, so the whole list can be
    // run again after any purchase. Each run also restarts the spawn and auto-collect timers.
    for (Setter run : kAllUpgrades) run(rt);
    // Income is recomputed once at the end, when every factor has its new value; doing it earlier
    // would mix new factors with old ones.
    recalculateCps(rt);
}

}  // namespace dd::game
