// The resets: the bakery upgrade restarts the run in the active bakery, prestige turns the
// cookies of the run into Cupcakes first, a new dimension also moves the Mystic Portal up and
// gives a Legendary showcase item, and the showcase restart wipes nearly everything before a
// prestige. Each runs to its end: callers have usually charged the player already, so a step
// that fails is reported on its own and the rest still runs.
#include "scene/resets.h"

#include <array>
#include <string>

#include "catalogue/achievementmanager.h"
#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "catalogue/milklist.h"
#include "catalogue/showcaselist.h"
#include "catalogue/themelist.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/income.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

constexpr std::string_view kDessertSets[] = {"Chocolatey", "Cosmic", "Unusual", "Classic", "Fruit",
                                             "Fancy",      "Nutty",  "Chunky",  "Community", "Organic",
                                             "Animal",     "Element", "Frosted"};

constexpr std::string_view kSuperStructures[] = {"SuperGrandma",   "SuperRV",   "SuperFactory",   "SuperHovercraft",
                                                 "SuperAirdrop",   "SuperShip", "SuperRocket",    "SuperSatellite",
                                                 "SuperUfo",       "SuperTransport"};

constexpr std::string_view kGoldStructures[] = {
    "CookiePress", "Baker",        "Dispenser",  "Well",        "Stand",         "Tree",       "Generator",
    "Train",       "Farm",         "Robot",      "Waterfall",   "Temple",        "Volcano",    "Mine",
    "Storm",       "Bank",         "Cloner",     "Lottery",     "Vortex",        "DarkMatter", "Friend1",
    "Friend2",     "Friend3",      "Friend4",    "Friend5",     "GrowthRay",     "Splitter",   "Teleporter",
    "Printer",     "MagicFactory", "ParticleAccel", "Unicorn",  "Nanotech",      "MagicHat",   "RoyalBaker",
    "PoliceBox",   "Disruptor",    "GrowthCannon", "Portal",    "Digitizer",     "Sun",        "Steampunk",
    "Nuclear",     "MagicBox",     "Summoner"};

constexpr std::string_view kPrestigeCounts[] = {"PrestigeCurrencyFound", "PrestigeInStorms", "PrestigeCurrencyFused",
                                                "PrestigeCurrencyLeague", "PrestigeCurrencyTeamGifts"};

void addOne(Runtime& rt, const std::string& key) {
    settings::saveVar(rt, key, settings::loadNumber(rt, key, 0) + 1);
}

// A step that reaches into other parts of the game (panels, popups, the HUD): when it fails,
// the error listener hears of it and the reset goes on.
void outside(Runtime& rt, const char* what, const std::function<void()>& fn) { rt.engine().guard(what, fn); }

void upgradesToLevelOne(Runtime& rt, std::span<const std::string_view> keys) {
    for (std::string_view k : keys) settings::saveVar(rt, gameList::levelKey(k), 1);
    for (std::string_view k : keys)
        if (gameList::UpgradeRecord* r = gameList::findUpgrade(rt, k)) r->level = 1;
}

void zeroKeys(Runtime& rt, std::span<const std::string_view> keys) {
    for (std::string_view k : keys) settings::saveVar(rt, std::string(k), 0);
}

// The showcase restart's wipe, before its prestige.
void wipeForShowcaseRestart(Runtime& rt) {
    Resets& r = rt.get<Resets>();
    GameState& s = state(rt);
    currencymanager::modifyLifetimeCurrencyDark(rt, r.unsavedDarkCookies);
    r.unsavedDarkCookies = 0;
    currencymanager::modifyLifetimeCurrency(rt, s.loop.unsavedCookies);
    s.loop.unsavedCookies = 0;
    currencymanager::setCurrencyAvailableMilkshake(rt, 0);
    for (const std::string& milk : milkList::milkOrder(rt)) milkList::setLevel(rt, milk, 1);
    zeroKeys(rt, kPrestigeCounts);
    currencymanager::setCurrencyAvailablePrestige(rt, 0);

    const auto& rotation = bakeryList::rotationCycle(rt);
    for (auto it = rotation.rbegin(); it != rotation.rend(); ++it) {
        buildingList::setQuantityOwned(rt, "StructBakery" + *it, 0);
        settings::saveVar(rt, "BakeryCollect" + *it, 0);
        if (bakeryList::BakeryRecord* b = bakeryList::find(rt, *it)) b->manualFinger = 0;
    }
    settings::saveVar(rt, "CurrentBakery", "Normal");
    outside(rt, "the bakery level", [&] { remakeLevelForNewBakery(rt, "Normal"); });
    // The Mystic Portal's totals: the cookie sink's and the dimension sends.
    settings::saveVar(rt, "TotalDisposed", 0);
    settings::saveVar(rt, "DimensionSends", 0);
    for (std::string_view set : kDessertSets) settings::saveVar(rt, "PackOpen" + std::string(set), 0);
    // Through the structure catalogue, so its records (and income) drop with their keys.
    for (std::string_view name : kSuperStructures) {
        buildingList::setQuantityOwned(rt, name, 0);
        buildingList::setBought(rt, buildingList::goldKeyOf(name), false);
    }
    for (std::string_view name : kGoldStructures) buildingList::setBought(rt, buildingList::goldKeyOf(name), false);
    upgradesToLevelOne(rt, gameList::darkScreenOrder());
    achievementmanager::resetAllAchievements(rt);

    for (const std::string& theme : themeList::playerThemes()) {
        if (theme == "Normal") continue;
        settings::saveVar(rt, "BoughtTheme" + theme, 0);
        if (themeList::ThemeRecord* t = themeList::find(rt, theme)) t->bought = 0;
    }
    settings::saveVar(rt, "CurrentTheme", "Normal");
    outside(rt, "the theme", [&] { reloadTheme(rt); });

    const std::string_view cupcakeBoost[] = {"CupcakeBoost"};
    upgradesToLevelOne(rt, cupcakeBoost);
    for (int n = 1; n <= 7; ++n) settings::saveVar(rt, "SecretFound" + std::to_string(n), 0);
    zeroKeys(rt, kPrestigeCounts);
    outside(rt, "the analytics event", [&] { analytics::logEvent(rt, "Did_Prestige_Secondary"); });
}

}  // namespace

// ---- the field ---------------------------------------------------------------------------------

void emptyField(Runtime& rt) {
    GameState& s = state(rt);
    Field& f = s.field;
    pf::Engine& e = rt.engine();
    for (pf::TimerHandle* t : {&f.spawnTimer, &f.spawnTimer2, &f.spawnTimer3, &f.spawnTimer4}) {
        if (*t) e.cancelTimer(*t);
        *t = {};
    }
    if (pf::Group* desserts = s.display.cookiesGroup)
        for (int i = desserts->numChildren() - 1; i >= 0; --i) desserts->child(i)->removeSelf();
    f.fieldDesserts.clear();
    f.fieldDessertCount = 0;
    // A hook may add another; those added now run from the next emptying on.
    auto hooks = rt.get<Resets>().fieldEmptiedHooks;
    for (const auto& hook : hooks) outside(rt, "a clean-up of the field", [&] { hook(rt); });
}

void addFieldEmptiedHook(Runtime& rt, std::function<void(Runtime&)> hook) {
    rt.get<Resets>().fieldEmptiedHooks.push_back(std::move(hook));
}

void refreshSceneForNewDimension(Runtime& rt) {
    SceneDisplay& d = state(rt).display;
    makeCookieNumbersPool(rt);
    if (!d.sceneGroup || !d.masterTxtSoftCurrency) return;
    const Globals& g = rt.globals();
    pf::Image* icon = display::newImageRect(rt, d.sceneGroup, g.mainCookieImage, 17, 17);
    icon->name = "masterTxtSoftCurrencyIcon";
    icon->y = d.masterTxtSoftCurrency->y + (g.ANDROID ? 0 : 2);
    if (d.masterTxtSoftCurrencyIcon) {
        icon->x = d.masterTxtSoftCurrencyIcon->x;
        d.masterTxtSoftCurrencyIcon->removeSelf();
    }
    d.masterTxtSoftCurrencyIcon = icon;
}

std::span<const std::string_view> dessertSetNames() { return kDessertSets; }
std::span<const std::string_view> superStructureNames() { return kSuperStructures; }
std::span<const std::string_view> goldStructureNames() { return kGoldStructures; }
std::span<const std::string_view> prestigeCountKeys() { return kPrestigeCounts; }

// ---- the four resets ---------------------------------------------------------------------------

void doBakeryUpgrade(Runtime& rt) {
    GameState& s = state(rt);
    addOne(rt, "StatBakeryUpgrades");
    takeActiveBakery(rt);

    const auto& structures = buildingList::externalBuildingTable(rt);
    for (auto it = structures.rbegin(); it != structures.rend(); ++it) buildingList::setQuantityOwned(rt, *it, 0);
    const auto& desserts = cookieList::masterCookieOrder(rt);
    for (auto it = desserts.rbegin(); it != desserts.rend(); ++it) cookieList::setBought(rt, *it, false);
    cookieList::setBought(rt, "ChocolateChip", true);
    upgradesToLevelOne(rt, gameList::commonResetKeys());

    // The sheet's label and bar keep their old figures until the next collect that counts.
    setCookieSheetAmount(rt);
    s.rewards.cookieSheetValue = 0;
    emptyField(rt);
    currencymanager::resetCurrentBakeryCurrency(rt);
    currencymanager::setCurrencyAvailable(rt, 0);
    s.loop.displayedCookies = 0;

    recalculateCps(rt);
    setAllGameUpgrades(rt);
    for (std::string_view panel : {"upgrade", "structure", "cookie"})
        outside(rt, "a panel's reload", [&] { reloadAllScreens(rt, panel); });
}

void doPrestige(Runtime& rt) {
    (void)state(rt);
    addOne(rt, "StatTotalPrestiges");
    settings::saveVar(rt, "CurrentActiveBakery", 1);
    // Worked out before the run's total is cleared.
    currencymanager::modifyCurrencyAvailablePrestige(rt, currencymanager::calculateCurrentCupcakesCanEarn(rt));
    currencymanager::resetCurrentPrestigeCurrency(rt);
    doBakeryUpgrade(rt);
}

void doNewDimension(Runtime& rt) {
    (void)state(rt);
    addOne(rt, "StatTotalDimensions");
    settings::saveVar(rt, "TotalDisposed", 0);
    settings::saveVar(rt, "DimensionSends", 0);
    const double dimension = currentDimension(rt) + 1;
    settings::saveVar(rt, "CurrentDimension", dimension);

    // Past the last Legendary item there is nothing to discover; the rest of the reset runs.
    const std::string legendary = "Legendary" + gameList::shortNumberText(dimension - 1);
    showcaseList::ShowcaseItem* item = showcaseList::find(rt, legendary);
    if (item && item->hasUnlocked != 1)
        outside(rt, "the Legendary item", [&] { showcaseList::showFirstTimeDiscovery(rt, *item); });
    outside(rt, "the scene's new dimension", [&] { refreshSceneForNewDimension(rt); });

    settings::saveVar(rt, "CurrentActiveBakery", 1);
    currencymanager::setCurrencyAvailablePrestige(rt, 0);
    currencymanager::resetCurrentPrestigeCurrency(rt);
    doBakeryUpgrade(rt);
}

void doSecondaryPrestige(Runtime& rt) {
    (void)state(rt);
    wipeForShowcaseRestart(rt);
    doPrestige(rt);
}

}  // namespace dd::game
