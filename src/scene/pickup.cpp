// What a collect shows: the flash forward, the floating number from the pool of 100, the
// critical's tint, burst, shake and red flash, the Doge words, the collect count, and the league
// step of a finger collect with its "Rank Up!" reward.
#include <array>
#include <cmath>
#include <string>

#include "catalogue/cookielist.h"
#include "catalogue/leaguetiers.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/progressbar.h"
#include "core/shake.h"
#include "core/utilities.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/season.h"

namespace dd::game {
namespace {

using fieldutil::roll;

constexpr std::array<const char*, 25> kDogeSayings{
    "many cookies",    "such awesome", "very tasty",      "much sugar",      "wow",
    "such good game",  "many structures", "so cool",      "much popular",    "very collecting",
    "many variety",    "much fun",     "wow amaze",       "much doge",       "such cookie",
    "much bake",       "much taste",   "much flavour",    "such food",       "such taste",
    "much chocolate",  "such treat",   "much ruin diet",  "wow very biscuit", "such munch"};
constexpr std::array<pf::Color, 6> kDogeColours{pf::Color::rgb255(255, 0, 0),   pf::Color::rgb255(0, 255, 0),
                                                pf::Color::rgb255(255, 0, 255), pf::Color::rgb255(0, 200, 255),
                                                pf::Color::rgb255(255, 100, 0), pf::Color::rgb255(0, 0, 255)};

constexpr pf::Color kCritRed = pf::Color::rgb255(205, 55, 22);
constexpr pf::Color kCritTop = pf::Color::rgb255(246, 79, 44);
constexpr pf::Color kBoostGreen{0, 0.75f, 0, 1};

// The free pool entry of lowest position (alpha 0), or null when all are in use.
helper::CurrencyText* freeNumber(GameState& s) {
    for (helper::CurrencyText* t : s.construction.cookieNumberTexts)
        if (t && t->group() && !t->group()->removed() && t->group()->alpha == 0) return t;
    return nullptr;
}

void hideLater(Runtime& rt, pf::ObjectId id, double ms) {
    rt.engine().performWithDelay(ms, pf::TimerService::Callback{[&rt, id](const pf::TimerEvent&) {
        if (pf::DisplayObject* o = fieldutil::live(rt, id)) o->alpha = 0;
    }});
}

// The number floats on the dessert and fades; a busy pool shows none. No text is made here.
void showNumber(Runtime& rt, const pf::DisplayObject& dessert, const FieldDessert& d, double value) {
    GameState& s = state(rt);
    if (s.options.showCookieNumbers != 1 || fieldutil::themeIs(s, "Doge")) return;
    helper::CurrencyText* number = freeNumber(s);
    if (!number) return;
    pf::Group* g = number->group();
    number->value()->setText(numberformat::formatNumber(value, "Short"));
    g->x = dessert.x;
    g->y = dessert.y - (d.isCrit ? 20 : 0);
    g->alpha = 1;
    const pf::Color colour = d.isCrit                    ? kCritRed
                             : s.income.goldenBoost != 1 ? kBoostGreen
                                                         : s.construction.themeTextColour;
    number->setTextColor(colour.r, colour.g, colour.b);
    const pf::ObjectId id = g->id();
    if (s.options.animationsActive == 1 && fieldutil::fieldShown(s)) {
        // A plain value transition: it allocates nothing, as the pool is meant to.
        pf::Engine& e = rt.engine();
        e.tweens().value(e.now(), 1, 0,
                         [&rt, id](double alpha) {
                             if (pf::DisplayObject* o = fieldutil::live(rt, id)) o->alpha = alpha;
                         },
                         pf::TweenDef{.time = 300, .delay = d.isCrit ? 600.0 : 150.0, .easing = pf::Easing::InCirc});
    } else {
        hideLater(rt, id, 300);
    }
}

void flashCritical(Runtime& rt, pf::DisplayObject& dessert) {
    GameState& s = state(rt);
    ParticleBurst burst = s.field.critExplosionTable;
    burst.x = dessert.x;
    burst.y = dessert.y;
    showParticleExplosion(rt, burst);
    if (s.display.sceneGroup) shake::create(rt, {.duration = 0.2, .amount = 2, .group = s.display.sceneGroup});
    if (pf::DisplayObject* bg = s.display.bgImage)
        bg->setGradient(pf::Gradient{.from = kCritTop, .to = kCritRed, .vertical = true});
    if (pf::Image* burstPicture = s.construction.starburst) burstPicture->setFillColor(pf::Color{1, 1, 1, 0.7f});
    rt.engine().performWithDelay(200, pf::TimerService::Callback{[&rt](const pf::TimerEvent&) { revertBgAfterCrit(rt); }});
}

// The hidden league bar of the HUD, brought up to date with the season's count.
void refreshLeagueBar(Runtime& rt) {
    GameState& s = state(rt);
    const Season& season = s.season;
    if (!season.currentLeagueEntry) return;
    const double from = season.currentLeagueEntry->minAmount, to = season.leagueNextTierNeeded;
    const double progress = to > from ? (season.currentSeasonCollects - from) / (to - from) * 100 : 100;
    if (progressbar::ProgressBar* bar = s.construction.leagueProgress) bar->setProgress(progress);
    if (auto* text = dynamic_cast<pf::Text*>(s.display.topProgressBarTextOverlay))
        text->setText(numberformat::formatNumber(std::max(0.0, to - season.currentSeasonCollects), "Long"));
}

// Every finger collect counts once for the league season; passing the next tier's minimum pays
// that tier's Rainbow Cookies once.
void seasonStep(Runtime& rt) {
    GameState& s = state(rt);
    Season& season = s.season;
    season.currentSeasonCollects += 1;
    if (season.currentSeasonCollects <= season.leagueNextTierNeeded) return;
    const leaguetiers::LeagueTier* before = season.currentLeagueEntry;
    reloadLeagueInfo(rt);
    const leaguetiers::LeagueTier* tier = season.currentLeagueEntry;
    // At the top tier the next minimum is the tier's own: the count stays past it with no tier
    // left to reach, and nothing more is paid.
    if (!tier || tier == before) return;
    currencymanager::modifyCurrencyAvailableHard(rt, tier->hardReward);
    reloadHardCurrencyText(rt);
    pf::Image* badge = display::newImageRect(rt, nullptr, tier->imgName, 70, 70);
    badge->name = "popupPicture";
    (void)customalertimage::create(rt, "Rank Up!",
                                   "You've reached " + tier->displayName + " and get a " +
                                       numberformat::formatNumber(tier->hardReward) + " Magic Cookie bonus!",
                                   badge);
    refreshLeagueBar(rt);
}

}  // namespace

void showCookiePickup(Runtime& rt, FieldDessert& d, double value, bool countedForSheet, bool byFinger) {
    (void)countedForSheet;  // the sheet took its count in the collect
    GameState& s = state(rt);
    Field& f = s.field;
    pf::DisplayObject* dessert = fieldutil::live(rt, d.id);
    if (!dessert) return;

    // Flash forward: the field fills up to 101, past the cap.
    if (s.options.flashForwardEnabled == 1 && roll(rt, 1, 1000) <= f.flashForwardChance)
        for (double n = f.fieldDessertCount; n <= 100; ++n) makeCookie(rt, true);
    // The worth rises from it.
    showNumber(rt, *dessert, d, value);
    // A critical one turns red.
    if (d.isCrit) dessert->setFillColor(0.8f, 0, 0);
    // The Doge theme says a word.
    if (fieldutil::themeIs(s, "Doge")) doDogeWord(rt);
    // A firework goes off where it was.
    if (d.isFirework) doFirework(rt, dessert->x, dessert->y);
    // A critical one flashes.
    if (d.isCrit) flashCritical(rt, *dessert);
    // It counts towards its mastery, times the enchanted boost.
    if (d.record) d.record->collectCount += 1 * s.income.enchantedCookieBoost;
    // The loop removes it on its next pass.
    d.isDying = true;
    d.shouldBeAlive = false;

    if (byFinger) seasonStep(rt);
}

void doDogeWord(Runtime& rt) {
    GameState& s = state(rt);
    pf::Group* layer = s.construction.numbersGroup;
    if (!layer || roll(rt, 1, 15) != 2) return;
    const pf::Engine& e = rt.engine();
    const char* word = kDogeSayings[static_cast<size_t>(roll(rt, 1, kDogeSayings.size()) - 1)];
    const pf::Color colour = kDogeColours[static_cast<size_t>(roll(rt, 1, kDogeColours.size()) - 1)];
    const double x = roll(rt, e.minVisibleX() + 50, e.maxVisibleX() - 50);
    const double y = roll(rt, e.minVisibleY() + 80, e.maxVisibleY() - 100);
    pf::Text* text = display::newText(rt, layer, word, x, y, 24, rt.globals().FONT);
    text->name = "dogeWord";
    text->setFillColor(colour);
    text->xScale = text->yScale = 0.2;
    text->rotation = roll(rt, -200, -160);
    const double settle = roll(rt, -20, 20);
    const pf::ObjectId id = text->id();
    rt.engine().transitionTo(text, pf::TweenDef{.time = 200,
                                                .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1},
                                                       {pf::Prop::Rotation, settle}}});
    rt.engine().transitionTo(text, pf::TweenDef{.time = 200, .delay = 1000,
                                                .to = {{pf::Prop::XScale, 0.01}, {pf::Prop::YScale, 0.01},
                                                       {pf::Prop::Rotation, 180}},
                                                .onComplete = [&rt, id] { removeIt(rt, id); }});
}

void revertBgAfterCrit(Runtime& rt) { reloadTheme(rt); }

void showPop(Runtime& rt, pf::DisplayObject* object, std::function<void()> onComplete, double amount, double time) {
    if (!object || object->removed() || object->alpha == 0) return;
    dd::showPop(rt, object, {.onComplete = std::move(onComplete), .amount = amount, .time = time});
}

}  // namespace dd::game
