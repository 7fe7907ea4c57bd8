// The field's rewards beside the plain collect: the cookie sheet that fills with counted
// collects and pays a share of what went into it, the falling Rainbow Cookies, and the drifting
// milkshakes, mystery collectibles and background falling desserts (which nothing starts; they
// are built so the game can switch them on).
#include <cmath>
#include <string>

#include "catalogue/collectiblelist.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/haptics.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/progressbar.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/powerup_util.h"
#include "scene/fieldrewards.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/secrets.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

using fieldutil::addToStat;
using fieldutil::dimClear;
using fieldutil::roll;

// Unchecked downcast: the display field must hold a pf::Text or null. A null passes through as
// null, so callers test the result.
pf::Text* sheetText(GameState& s) { return static_cast<pf::Text*>(s.display.cookieSheetText); }

// A floating text that waits, then fades out while rising, and is removed.
void fadeUpAndRemove(Runtime& rt, pf::DisplayObject* o, double delay, double time, double rise, pf::Easing easing) {
    // The target height is taken from o->y at the time of the call, so callers place the object
    // first. The completion handler keeps the id rather than the pointer, because the object may
    // already be gone when the fade ends.
    const pf::ObjectId id = o->id();
    rt.engine().transitionTo(o, pf::TweenDef{.time = time, .delay = delay, .easing = easing,
                                             .to = {{pf::Prop::Alpha, 0}, {pf::Prop::Y, o->y - rise}},
                                             .onComplete = [&rt, id] { removeIt(rt, id); }});
}

// Where the sheet's pictures come back after a payout: one roll decides plain or blazing.
void returnSheet(Runtime& rt) {
    // Second half of the payout animation, run when slideSheetOut's tween completes. The pictures
    // jump to 100 left of the visible edge and glide to the middle, so the sheet seems to travel
    // round the screen.
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const double duration = 3 * g.menuTransitionTime;
    const double from = e.minVisibleX() - 100;
    // The chance is in thousandths: 20 means 2 % of sheets, and 0 cannot be met because the roll
    // starts at 1. The result is kept nowhere but in the two pictures' alphas.
    const bool blazing = roll(rt, 1, 1000) <= s.rewards.blazingSheetChance;
    if (d.cookieSheet) {
        d.cookieSheet->x = from;
        d.cookieSheet->alpha = blazing ? 0 : 1;
        e.transitionTo(d.cookieSheet, pf::TweenDef{.time = duration, .easing = pf::Easing::OutBack,
                                                   .to = {{pf::Prop::X, g.WIDTH / 2}, {pf::Prop::YScale, 1}}});
    }
    if (d.cookieSheetBlazing) {
        d.cookieSheetBlazing->x = from;
        // This alpha doubles as the blazing flag: doCookieSheet multiplies the payout when it is
        // exactly 1, so a partial fade here would also change what the sheet pays.
        d.cookieSheetBlazing->alpha = blazing ? 1 : 0;
        e.transitionTo(d.cookieSheetBlazing, pf::TweenDef{.time = duration, .easing = pf::Easing::OutBack,
                                                          .to = {{pf::Prop::X, g.WIDTH / 2}}});
    }
    if (d.cookieSheetText) {
        d.cookieSheetText->x = from;
        e.transitionTo(d.cookieSheetText, pf::TweenDef{.time = duration, .easing = pf::Easing::OutBack,
                                                       .to = {{pf::Prop::X, g.WIDTH / 2}}});
    }
    // The bar does not travel with the pictures. slideSheetOut hides it at once, and it pops back
    // at 0.7 when the glide should be over. The scene is read again in the callback, since the bar
    // may have changed by then.
    e.performWithDelay(duration, [&rt] {
        SceneDisplay& sd = state(rt).display;
        if (!sd.cookieSheetBar) return;
        sd.cookieSheetBar->alpha = 0.7;
        game::showPop(rt, sd.cookieSheetBar, {}, 0.1);
    });
}

// First half of the payout animation, and purely visual: the counters restart without waiting for
// it, so collects made while the sheet is moving already count towards the next one.
void slideSheetOut(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    pf::Engine& e = rt.engine();
    const double duration = 3 * rt.globals().menuTransitionTime;
    const double to = e.maxVisibleX() + 100;
    if (d.cookieSheetBar) d.cookieSheetBar->alpha = 0;
    // The lambda captures locals by reference, which is fine because it is called just below. The
    // completion handler outlives this function and therefore captures rt alone.
    auto out = [&](pf::DisplayObject* o, bool squash) {
        if (!o) return;
        pf::TweenDef def{.time = duration, .easing = pf::Easing::InBack, .to = {{pf::Prop::X, to}},
                         .onComplete = [&rt] { returnSheet(rt); }};
        // The plain picture is flattened to a quarter of its height on the way out; returnSheet's
        // tween brings YScale back to 1.
        if (squash) def.to.push_back({pf::Prop::YScale, 0.25});
        e.transitionTo(o, std::move(def));
    };
    out(d.cookieSheet, true);
    out(d.cookieSheetBlazing, false);
    out(d.cookieSheetText, false);
}

// Shows the amount 35 above the sheet for a second, then lets it rise 30 and fade. The money is
// credited before this runs, so a missing layer or sheet costs the player the text and nothing
// else.
void showSheetPayout(Runtime& rt, double payout) {
    GameState& s = state(rt);
    pf::Group* layer = s.construction.dropsGroup;
    if (!layer || !s.display.cookieSheet) return;
    helper::CurrencyText& t =
        helper::makeCurrencyText(rt, layer, "normal", "+", numberformat::formatNumber(payout, "Short"));
    const pf::Color c = s.construction.themeTextColour;
    t.setTextColor(c.r, c.g, c.b);
    pf::Group* g = t.group();
    g->name = "cookieSheetPayout";
    g->x = rt.globals().WIDTH / 2;
    g->y = s.display.cookieSheet->y - 35;
    game::showPop(rt, g);
    fadeUpAndRemove(rt, g, 1000, 800, 30, pf::Easing::InBack);
}

}  // namespace

// ---- the cookie sheet ------------------------------------------------------------------------

void countCollectForCookieSheet(Runtime& rt, double value) {
    GameState& s = state(rt);
    Rewards& r = s.rewards;
    // A share of 0 switches the sheet off: nothing is counted or stored, so a share gained later
    // starts without credit for earlier collects.
    if (r.cookieSheetPercent == 0) return;
    // The amount counts down to the payout. With a boost of 2, each collect takes 2 off and the
    // sheet fills in half as many collects.
    r.cookieSheetAmount -= 1 * s.powerUps.hyperSwiperBoost;
    r.cookieSheetValue += value;
    // Turns what is left into percent filled: with 750 left, (1000 - 750) / 1000 * 100 = 25. The
    // 1000 has to match the amount a sheet starts from.
    if (progressbar::ProgressBar* bar = s.construction.cookieSheetProgress)
        bar->setProgress((1000 - r.cookieSheetAmount) / 1000 * 100);
    pf::Text* text = sheetText(s);
    pf::Engine& e = rt.engine();
    if (r.cookieSheetAmount <= 0) {
        doCookieSheet(rt);
    } else if (text && text->text() == "200") {
        // The label still shows the figure from before this collect, as it is rewritten at the
        // end. With a boost of 1, the timer therefore starts on the collect that takes 200 to 199,
        // and the next counted collect cancels it. The secret needs 30 seconds without one.
        if (r.cookieSheetSecretTimer) e.cancelTimer(r.cookieSheetSecretTimer);
        r.cookieSheetSecretTimer = e.performWithDelay(30000, [&rt] {
            // The handle is cleared first, so a later collect does not try to cancel a timer that
            // has already fired.
            state(rt).rewards.cookieSheetSecretTimer = {};
            getCookieSheetSecret(rt);
        });
    } else if (r.cookieSheetSecretTimer) {
        e.cancelTimer(r.cookieSheetSecretTimer);
        r.cookieSheetSecretTimer = {};
    }
    // Written after a possible payout, so a sheet that has just paid shows its restarted amount
    // instead of 0 or less.
    if (text) text->setText(numberformat::formatNumber(r.cookieSheetAmount, "Short"));
}

void doCookieSheet(Runtime& rt) {
    // Order matters here: the payout is worked out from the stored value and the blazing picture
    // before the value is cleared and the sheet is sent off to roll its next look.
    GameState& s = state(rt);
    Rewards& r = s.rewards;
    addToStat(rt, "StatTotalCookieSheets", 1);
    // Rounded up before the blazing multiplier: 1,234 stored at a share of 0.05 gives 61.7, so 62,
    // and a multiplier of 50 makes that 3,100.
    double payout = std::ceil(r.cookieSheetValue * r.cookieSheetPercent);
    if (s.display.cookieSheetBlazing && s.display.cookieSheetBlazing->alpha == 1) payout *= r.blazingSheetMultiplier;
    addToStat(rt, "StatEarnedFromCookieSheet", payout);
    currencymanager::modifyCurrencyAvailable(rt, payout);
    // Counts the payout as income of the current second, so the next one-second tick includes it
    // in the per-second label and the time warp average.
    s.loop.collectedThisSecond += payout;
    slideSheetOut(rt);
    showSheetPayout(rt, payout);
    r.cookieSheetValue = 0;
    setCookieSheetAmount(rt);
    soundmanager::playSound(rt, "woosh");
}

void getCookieSheetSecret(Runtime& rt) { (void)secrets::findSecret(rt, 3); }

// ---- Rainbow Cookie drops --------------------------------------------------------------------

void maybeDropRainbowCookie(Runtime& rt) {
    GameState& s = state(rt);
    // Called from the one-second tick, so the chance is in thousandths per second: 5 means about
    // one drop in 200 seconds while the dim is clear.
    if (roll(rt, 1, 1000) > s.rewards.rainbowFallChance || !dimClear(rt)) return;
    pf::Group* layer = s.construction.dropsGroup;
    if (!layer) return;
    const int sizeRoll = roll(rt, 1, 100);
    // Out of 100 rolls, 1-59 give size 0, 60-89 size 1, 90-99 size 2 and 100 alone size 3. The
    // size indexes both kScales and fallValues, so both need four entries.
    const int size = sizeRoll == 100 ? 3 : sizeRoll >= 90 ? 2 : sizeRoll >= 60 ? 1 : 0;
    static constexpr double kScales[] = {0.75, 0.9, 1.1, 1.4};
    pf::Engine& e = rt.engine();
    pf::Image* cookie = display::newImageRect(rt, layer, "Cookie_largegoldchip.png", 80, 80);
    cookie->name = "fallingRainbow";
    cookie->xScale = cookie->yScale = kScales[size];
    cookie->x = roll(rt, e.minVisibleX() + 40, e.maxVisibleX() - 40);
    cookie->y = e.minVisibleY() - 50;
    cookie->rotation = roll(rt, -360, 360);
    // The worth travels on the cookie itself, where tapFallingRainbow reads it. The doubling is
    // done here, so the stored figure is exactly what a catch pays.
    cookie->setValue("value", s.rewards.fallValues[static_cast<std::size_t>(size)] * 2);
    const pf::ObjectId id = cookie->id();
    const double turn = cookie->rotation + roll(rt, -360, 360);
    cookie->setValue("trans", 1);
    (void)e.transitionTo(cookie, pf::TweenDef{.time = 2000, .easing = pf::Easing::InSine,
                                              .to = {{pf::Prop::Y, e.maxVisibleY() + 50}, {pf::Prop::Rotation, turn}},
                                              .onComplete = [&rt, id] { removeIt(rt, id); }});
    cookie->addTouchListener([&rt, id](const pf::TouchEvent& t) { return tapFallingRainbow(rt, id, t); });
}

// Moved counts as well as Began, so one swipe can report the same cookie several times. The stored
// value is the guard: it is read, set to 0, and a cookie with 0 is ignored.
bool tapFallingRainbow(Runtime& rt, pf::ObjectId id, const pf::TouchEvent& touch) {
    if (touch.phase != pf::Phase::Began && touch.phase != pf::Phase::Moved) return true;
    pf::DisplayObject* cookie = fieldutil::live(rt, id);
    if (!cookie || cookie->value("value") == 0) return true;
    GameState& s = state(rt);
    Globals& g = rt.globals();
    const double value = cookie->value("value");
    cookie->setValue("value", 0);  // a second touch in the same frame pays nothing
    if (g.TAPTIC) haptics::vibrate(rt, g.tapticStrength);
    rt.engine().cancelTransitions(cookie);
    soundmanager::playSound(rt, "crit");
    if (pf::Group* layer = s.construction.dropsGroup) {
        pf::Text* plus = display::newText(rt, layer, "+" + numberformat::formatNumber(value, "Short"), cookie->x,
                                          cookie->y, 32, g.FONT);
        plus->name = "rainbowCaught";
        plus->setFillColor(g.priText);
        fadeUpAndRemove(rt, plus, 150, 800, 20, pf::Easing::InQuad);
    }
    helper::showParticleExplosion(rt, "rainbow", cookie->x, cookie->y);
    currencymanager::modifyCurrencyAvailableHard(rt, value);
    reloadHardCurrencyText(rt);
    addToStat(rt, "StatRainbowFromStorms", value);
    // Removed last, because the text and the particles above still read the cookie's position.
    cookie->removeSelf();
    return true;
}

// ---- milkshakes, mystery collectibles and the background rain ---------------------------------

namespace {

// Creates a picture just outside the left edge together with its record in driftingObjects. No
// tween moves it: driftObjects in the frame loop carries it right, waves it 60 up and down around
// originalY, and drops picture and record past the right edge.
pf::Image* makeDrifter(Runtime& rt, pf::Group* layer, const char* file, double w, double h, double rotationSpeed,
                       std::string entry) {
    const Globals& g = rt.globals();
    pf::Image* o = display::newImageRect(rt, layer, file, w, h);
    o->x = rt.engine().minVisibleX() - 50;
    o->y = g.HEIGHT / 2 - 25;
    state(rt).loop.driftingObjects.push_back(
        {.id = o->id(), .originalY = o->y, .rotationSpeed = rotationSpeed, .entry = std::move(entry)});
    return o;
}

// Returns a pointer into a vector, valid until a drifter is added or removed; don't keep it across
// calls that may do either. Null when the record has already been dropped.
DriftingObject* drifter(Runtime& rt, pf::ObjectId id) {
    for (DriftingObject& d : state(rt).loop.driftingObjects)
        if (d.id == id) return &d;
    return nullptr;
}

bool tapMilkshake(Runtime& rt, pf::ObjectId id, const pf::TouchEvent& touch) {
    if (touch.phase != pf::Phase::Began && touch.phase != pf::Phase::Moved) return true;
    DriftingObject* d = drifter(rt, id);
    pf::DisplayObject* o = fieldutil::live(rt, id);
    if (!d || !o || !d->shouldBeAlive) return true;
    GameState& s = state(rt);
    soundmanager::playSound(rt, "levelup");
    if (s.options.animationsActive == 1) helper::showParticleExplosion(rt, "milkshakesmall", o->x, o->y);
    // Marks the milkshake as taken instead of removing it: a further touch stops at the check
    // above, and driftObjects removes picture and record on its next pass.
    d->shouldBeAlive = false;
    // Average income per second times a number of seconds: 200 a second with a time value of 600
    // pays 120,000.
    const double amount = getTimeWarpRollingAverage(rt) * s.rewards.milkshakeTimeValue;
    if (pf::Group* layer = s.construction.numbersGroup) {
        helper::CurrencyText& t = helper::makeCurrencyText(rt, layer, "normal", "", numberformat::formatNumber(amount));
        const pf::Color c = s.construction.themeTextColour;
        t.setTextColor(c.r, c.g, c.b);
        t.group()->name = "milkshakePayout";
        t.group()->x = o->x;
        t.group()->y = o->y;
        fadeUpAndRemove(rt, t.group(), 600, 400, 20, pf::Easing::InCirc);
    }
    modifyCookieCount(rt, amount);
    addToStat(rt, "StatMilkshakesCollected", 1);
    return true;
}

}  // namespace

// Each milkshake arms the timer for the next, so a single call keeps them coming. The empty entry
// marks a drifter that stands for no collectible.
void makeMilkshake(Runtime& rt) {
    GameState& s = state(rt);
    pf::Image* o = makeDrifter(rt, s.construction.effectsGroup, "Collectible_milkshake.png", 82, 120, 0, {});
    o->name = "milkshake";
    const pf::ObjectId id = o->id();
    o->addTouchListener([&rt, id](const pf::TouchEvent& t) { return tapMilkshake(rt, id, t); });
    setMilkshakeTimer(rt);
}

void setMilkshakeTimer(Runtime& rt) {
    Rewards& r = state(rt).rewards;
    pf::Engine& e = rt.engine();
    // Dropping the pending timer first keeps one chain of milkshakes running, however often this
    // is called.
    if (r.milkshakeTimer) e.cancelTimer(r.milkshakeTimer);
    // Spawn time is in seconds and the delay in milliseconds: 60 gives a wait between 60,000 and
    // 90,000.
    const double ms = roll(rt, r.milkshakeSpawnTime * 1000, (r.milkshakeSpawnTime + 30) * 1000);
    r.milkshakeTimer = e.performWithDelay(ms, [&rt] {
        // The handle is emptied before makeMilkshake, which comes back to setMilkshakeTimer and
        // would otherwise cancel the timer that is just firing.
        state(rt).rewards.milkshakeTimer = {};
        makeMilkshake(rt);
    });
}

// The rotation speed of 1 makes it rock: driftObjects reverses the turn once it passes 40 degrees
// either way. The entry is the key tapCollectible looks up in the collectible table.
void makeCollectible(Runtime& rt, std::string entry) {
    pf::Image* o = makeDrifter(rt, nullptr, "Cookie_mystery.png", 70, 70, 1, std::move(entry));
    o->name = "mysteryCollectible";
    setCollectibleTimer(rt);
}

void setCollectibleTimer(Runtime& rt) {
    Rewards& r = state(rt).rewards;
    if (r.collectibleTimer) rt.engine().cancelTimer(r.collectibleTimer);
    r.collectibleTimer = {};
}

bool tapCollectible(Runtime& rt, pf::ObjectId id, const pf::TouchEvent& touch) {
    if (touch.phase != pf::Phase::Began) return true;
    DriftingObject* d = drifter(rt, id);
    pf::DisplayObject* o = fieldutil::live(rt, id);
    if (!d || !o) return true;
    rt.engine().cancelTransitions(o);
    auto& table = collectibleList::collectibleTable(rt);
    // An entry that is not in the table is skipped without stopping the tap; the boost, income and
    // message below still run.
    if (auto it = table.find(d->entry); it != table.end()) {
        // Set both in the table, for the running game, and in the settings under "Found" plus the
        // entry's name. The boost and then the income are refreshed after this.
        it->second.found = 1;
        settings::saveVar(rt, "Found" + it->second.name, 1);
    }
    setCollectibleBoost(rt);
    recalculateCps(rt);
    GameState& s = state(rt);
    if (pf::Group* layer = s.construction.numbersGroup) {
        pf::Text* found = display::newText(rt, layer, "Collectible Found!", o->x, o->y, 24, rt.globals().FONT);
        found->name = "collectibleFound";
        found->setFillColor(pf::Color::rgb255(0, 200, 0));
        fadeUpAndRemove(rt, found, 0, 700, 20, pf::Easing::InQuad);
    }
    soundmanager::playSound(rt, "click");
    // Without its listeners the same collectible cannot be claimed twice.
    o->clearTouchListeners();
    return true;
}

void showCookieFalling(Runtime& rt) {
    GameState& s = state(rt);
    pf::Group* layer = s.display.fallingGroup;
    Rewards& r = s.rewards;
    // At most 100 desserts fall at once. A hidden layer also stops new ones.
    if (s.options.fallingCookiesEnabled != 1 || !layer || layer->alpha == 0 || r.fallingDesserts >= 100) return;
    pf::Engine& e = rt.engine();
    const double side = 320.0 / 7;
    pf::Image* o = display::newImageRect(rt, layer, s.construction.themeCookieName + ".png", side, side);
    o->name = "fallingDessert";
    o->x = roll(rt, e.minVisibleX(), e.maxVisibleX());
    o->alpha = fieldutil::invisibleTheme(s) ? 0 : 0.7;
    o->setFillColor(pf::Color::rgb255(220, 220, 220));
    r.fallingDesserts += 1;
    const pf::ObjectId id = o->id();
    // The one place that lowers the count raised above. Code that cancels the fall or removes a
    // dessert another way must lower it too, or the limit of 100 slowly fills up.
    auto done = [&rt, id] {
        state(rt).rewards.fallingDesserts -= 1;
        removeIt(rt, id);
    };
    const double time = roll(rt, 1500, 3000);
    // In this theme the dessert rises: it starts below the bottom edge and fades out towards the
    // top, without turning.
    if (fieldutil::themeIs(s, "Superhero")) {
        o->y = e.maxVisibleY() + side / 2 + 10;
        (void)e.transitionTo(o, pf::TweenDef{.time = time, .easing = pf::Easing::InQuad,
                                             .to = {{pf::Prop::Y, e.minVisibleY() + 80}, {pf::Prop::Alpha, 0}},
                                             .onComplete = done});
        return;
    }
    o->y = e.minVisibleY() - side / 2 - 10;
    // The tween's rotation is an absolute angle, not an amount to add, so the spin goes either
    // way: from 300 to 200 turns back, from 20 to 200 turns forward.
    o->rotation = roll(rt, 1, 360);
    (void)e.transitionTo(o, pf::TweenDef{.time = time, .easing = pf::Easing::InQuad,
                                         .to = {{pf::Prop::Y, e.maxVisibleY() - 20},
                                                {pf::Prop::Alpha, 0},
                                                {pf::Prop::Rotation, static_cast<double>(roll(rt, 180, 360))}},
                                         .onComplete = done});
}

}  // namespace dd::game
