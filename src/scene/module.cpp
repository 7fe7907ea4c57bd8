// The scene module as a whole: what it does when it loads, and its small operations (ads, kept
// panels, field groups, the game network, bakery levels).
#include <cmath>

#include "catalogue/achievementmanager.h"
#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/collectiblelist.h"
#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "catalogue/leaguetiers.h"
#include "catalogue/masterylist.h"
#include "catalogue/milklist.h"
#include "catalogue/rankmanager.h"
#include "catalogue/showcaselist.h"
#include "catalogue/structlist.h"
#include "core/admanager.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

// The picture exists from load on but stays invisible until something raises its alpha. Its
// position is left to the caller.
pf::Image* hiddenPicture(Runtime& rt, const char* file, double w, double h, const char* name) {
    pf::Image* p = display::newImageRect(rt, nullptr, file, w, h);
    p->name = name;
    p->alpha = 0;
    return p;
}

pf::Group* namedGroup(Runtime& rt, const char* name) {
    pf::Group* g = display::newGroup(rt, nullptr);
    g->name = name;
    return g;
}

// Step 1 of the load: the objects the field keeps from the start.
void makeFieldObjects(Runtime& rt, GameState& s) {
    SceneDisplay& d = s.display;
    PowerUps& p = s.powerUps;
    const Globals& g = rt.globals();
    d.bottomButtonsGroup = namedGroup(rt, "bottomButtonsGroup");
    d.beamGroup = namedGroup(rt, "beamGroup");
    d.backgroundCirclesGroup = namedGroup(rt, "backgroundCirclesGroup");
    d.spikeyDough1 = hiddenPicture(rt, "SpikeyDough.png", 85, 85, "spikeyDough1");
    d.spikeyDough2 = hiddenPicture(rt, "SpikeyDough.png", 85, 85, "spikeyDough2");
    d.spikeyDough3 = hiddenPicture(rt, "SpikeyDough.png", 85, 85, "spikeyDough3");
    d.radioactiveDough = hiddenPicture(rt, "RadioactiveDough.png", 45, 39, "radioactiveDough");
    p.crazyHand = hiddenPicture(rt, "CrazyHand.png", 48, 60, "crazyHand");
    // Of the pictures made here only this one is given a position, the middle of the WIDTH x
    // HEIGHT area.
    p.crazyHand->x = g.WIDTH / 2;
    p.crazyHand->y = g.HEIGHT / 2;
    p.shockBomb = hiddenPicture(rt, "Gameplay_shockbomb.png", 50, 50, "shockBomb");
    p.infinityVacuum = hiddenPicture(rt, "Gameplay_infinityvacuum.png", 60, 60, "infinityVacuum");
    p.bottleOfAir = hiddenPicture(rt, "BottleOfAir.png", 50, 50, "bottleOfAir");
    d.cookiesGroup = namedGroup(rt, "cookiesGroup");
    d.fallingGroup = namedGroup(rt, "fallingGroup");
    d.starGlowGroup = namedGroup(rt, "starGlowGroup");
}

// The catalogues and managers the scene reads, opened in the order the scene needs them.
void openCatalogues(Runtime& rt) {
    (void)gameList::gameTable(rt);
    (void)cookieList::cookieTable(rt);
    (void)buildingList::buildingTable(rt);
    (void)structList::structTable(rt);
    (void)collectibleList::getConversionTable(rt);
    (void)collectibleListSpecial::getConversionTable(rt);
    (void)bakeryList::bakeryTable(rt);
    (void)rankmanager::getCurrentLevel(rt);
    (void)milkList::milkTable(rt);
    (void)achievementmanager::getTotalFound(rt);
    (void)leaguetiers::getTiersTable(rt);
    (void)showcaseList::showcaseTable(rt);
    (void)masteryList::rankTable(rt);
}

// Runs once, from the first call of state(). The steps depend on their order: field objects first,
// then saved options, then catalogues, then the records taken from them, and last the setters that
// compute from all of these. Several steps call state() themselves and get this same, partly
// filled object back, so a step may rely only on what earlier ones have set.
void load(Runtime& rt, GameState& s) {
    Globals& g = rt.globals();
    makeFieldObjects(rt, s);
    // Reset ahead of the setters below, so that a value one of them writes to these globals is not
    // overwritten again.
    g.cupcakeBoostForEach = 0;
    g.cupcakeBoostEarnRate = 0;
    g.videoBoost = 1;
    g.weekendPromoBoost = 1;
    readSeason(rt, s.season);

    readOptions(rt, s.options);
    setRemovedAds(rt);

    openCatalogues(rt);
    // The active bakery and the income records are taken before any setter runs, because
    // recalculateCps walks those records and a setter may lead to it.
    takeActiveBakery(rt);
    takeIncomeRecords(rt, s.income);
    keepBakeryCollectsInSave(rt);

    setDedicatedPlayerBoost(rt);
    setEnchantedCookieBoost(rt);
    checkShadowStatus(rt);
    // Run in the order the list gives, which matters wherever one setter reads what an earlier one
    // wrote.
    for (Setter run : loadSetters()) run(rt);
}

}  // namespace

// The way into the scene's state: the first caller, whoever it is, triggers the whole load, and
// later calls just return the object.
GameState& state(Runtime& rt) {
    GameState& s = rt.get<GameState>();
    if (!s.loaded) {
        // Set before load() and not after it: setRemovedAds, for one, calls state() during the
        // load, and with the flag still false that would start the load again without end.
        s.loaded = true;
        load(rt, s);
    }
    return s;
}

void initModule(Runtime& rt) { (void)state(rt); }

// ---- ads and the spawn band ------------------------------------------------------------------

void setRemovedAds(Runtime& rt) {
    // The bottom edge offset has three values: 135 with ads, 80 once `ShouldShowAds` is saved as
    // 0, and 30 in screenshot mode. The screenshot test comes last, so its 30 wins over both
    // others. A save without the key counts as showing ads.
    GameState& s = state(rt);
    s.shouldShowAds = settings::loadNumber(rt, "ShouldShowAds", 1);
    s.field.edgeOffsetBottom = 135;
    if (s.shouldShowAds == 0) {
        admanager::hideAds(rt);
        s.field.edgeOffsetBottom = 80;
    }
    if (rt.globals().screenshotMode) s.field.edgeOffsetBottom = 30;
}

// The flag is handed on, not tested here, so with ads removed admanager still gets the call, with
// 0.
void showAds(Runtime& rt) { admanager::showAds(rt, static_cast<int>(state(rt).shouldShowAds)); }

// Does nothing on KINDLE, unlike setRemovedAds, which hides the ads on every platform.
void hideAds(Runtime& rt) {
    if (!rt.globals().KINDLE) admanager::hideAds(rt);
}

// ---- the field and the kept panels -----------------------------------------------------------

pf::Group* getCookiesGroup(Runtime& rt) { return state(rt).display.cookiesGroup; }
pf::Group* getFallingGroup(Runtime& rt) { return state(rt).display.fallingGroup; }

// The scene takes over the panels, and a second call replaces the ones kept before. Until the
// first call the slots are empty, which reloadAllScreens allows for.
void keepPanels(Runtime& rt, KeptPanel structures, KeptPanel upgrades, KeptPanel desserts) {
    Panels& p = state(rt).display.panels;
    p.actualbuildingscreen = std::move(structures);
    p.actualupgradescreen = std::move(upgrades);
    p.actualcookiescreen = std::move(desserts);
}

void reloadAllScreens(Runtime& rt, std::optional<std::string_view> kind) {
    Panels& p = state(rt).display.panels;
    // Skips a panel not yet kept, and one kept without a reload function.
    auto reload = [](std::optional<KeptPanel>& panel) {
        if (panel && panel->reloadData) panel->reloadData();
    };
    // No kind means all three. A kind that matches none of the names below, the empty string
    // included, reloads nothing.
    if (!kind) {
        reload(p.actualbuildingscreen);
        reload(p.actualupgradescreen);
        reload(p.actualcookiescreen);
    } else if (*kind == "cookie") {
        reload(p.actualcookiescreen);
    } else if (*kind == "structure") {
        reload(p.actualbuildingscreen);
    } else if (*kind == "upgrade") {
        reload(p.actualupgradescreen);
    }
}

void showCookieSheet(Runtime& rt) {
    GameState& s = state(rt);
    // At 0 percent there is no progress to show, so whatever is hidden stays hidden.
    if (s.rewards.cookieSheetPercent == 0) return;
    const double time = rt.globals().fadeAnimationTime;
    // The cookieSheet picture is not in this list although hideCookieSheet fades it out, so this
    // call does not bring it back.
    for (pf::DisplayObject* o : {s.display.cookieSheetText, s.display.cookieSheetBar, s.display.cookieSheetBlazing})
        if (o) rt.engine().transitionTo(o, {.time = time, .to = {{pf::Prop::Alpha, 1}}});
}

// Fades whatever exists to alpha 0 without looking at the percentage. The objects are kept, so
// showCookieSheet can fade its three in again.
void hideCookieSheet(Runtime& rt) {
    GameState& s = state(rt);
    const double time = rt.globals().fadeAnimationTime;
    for (pf::DisplayObject* o : {s.display.cookieSheet, s.display.cookieSheetText, s.display.cookieSheetBar,
                                 s.display.cookieSheetBlazing})
        if (o) rt.engine().transitionTo(o, {.time = time, .to = {{pf::Prop::Alpha, 0}}});
}

// This and the next two only make sure the scene has loaded; no value comes back.
void getBuildingPageAlpha(Runtime& rt) { (void)state(rt); }
void adjustButtonPositions(Runtime& rt) { (void)state(rt); }
void forceReloadEverything(Runtime& rt) { (void)state(rt); }

// ---- the game network --------------------------------------------------------------------------

void pressLeaderboards(Runtime& rt) {
    GameState& s = state(rt);
    s.loop.unsavedCookies = 0;
    const double sheets = settings::loadNumber(rt, "StatTotalCookieSheets", 0);
    // One level per full 1000 disposed, starting at 1: 999 gives level 1, 1000 gives 2 and 2500
    // gives 3.
    const double portalLevel = std::floor(settings::loadNumber(rt, "TotalDisposed", 0) / 1000) + 1;
    // On KINDLE no score is submitted, but the leaderboards are still opened below.
    if (!rt.globals().KINDLE) {
        using gnmanager::Leaderboard;
        auto submit = [&rt](Leaderboard board, double value) {
            gnmanager::submitLeaderboardScore(rt, gnmanager::leaderboardId(rt, board), value);
        };
        // Scores go out before the leaderboards open, each read at the moment of the press.
        submit(Leaderboard::Cupcakes, currencymanager::getCurrencyAvailablePrestige(rt));
        submit(Leaderboard::Achievements, achievementmanager::getTotalFound(rt));
        submit(Leaderboard::CookieSheets, sheets);
        submit(Leaderboard::BakeryPoints, currencymanager::calculateBakeryPoints(rt));
        submit(Leaderboard::PortalLevel, portalLevel);
    }
    gnmanager::showLeaderboards(rt);
}

void pressAchievements(Runtime& rt) {
    (void)state(rt);
    gnmanager::showAchievements(rt);
}

// ---- bakery levels -------------------------------------------------------------------------------

void remakeLevelForNewBakery(Runtime& rt, std::optional<std::string_view> bakery) {
    (void)state(rt);
    // An absent bakery is passed on as it is; rankmanager decides what that means.
    rankmanager::redoLevelCalculations(rt, bakery);
}

// Writes the collect count held in the current bakery's record to the save under that bakery's own
// key, such as "BakeryCollectNormal".
void saveLevelForCurrentBakery(Runtime& rt) {
    (void)state(rt);
    const std::string saved = settings::loadString(rt, "CurrentBakery", "Normal");
    const bakeryList::BakeryRecord* record = bakeryList::find(rt, saved);
    // A saved name the catalogue doesn't know falls back to "Normal". The key below is built from
    // the record's name, not the saved one, so count and key belong to the same bakery. If
    // "Normal" is missing too, nothing is written.
    if (!record) record = bakeryList::find(rt, "Normal");
    if (record) settings::saveVar(rt, "BakeryCollect" + record->name, record->manualFinger);
}

}  // namespace dd::game
