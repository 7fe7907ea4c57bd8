// The power-ups: the automatic helpers bought as upgrades. Each one, when the loop's counter
// (or its own timer, or a lucky collect) starts it, shows its picture and touches desserts with
// a collector's record, so a power-up's collect pays and counts as the collect path says for
// that collector. The touches the shown pictures make every frame are the loop's; here are the
// starts, the pictures' moves and their own timers. The disco and unstable energy act on income.
#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/buildinglist.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/powerup_util.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/powerupsrun.h"
#include "scene/rainbow.h"
#include "scene/secrets.h"

namespace dd::game {
namespace {

using fieldutil::addToStat;
using fieldutil::dimClear;
using fieldutil::roll;

// The collector's name travels with the touch and tells the collect path whom to credit; a caller
// may pass dessert ids straight from the field's list.
void touch(Runtime& rt, pf::ObjectId dessert, std::string_view collector, int showSpatula = 0) {
    sendFakeTouch(rt, {.target = dessert, .customName = collector, .shouldShowSpatula = showSpatula});
}

// A random dessert of the field (1 to its length), or 0 when it is empty.
pf::ObjectId randomDessert(Runtime& rt) {
    const auto& desserts = state(rt).field.fieldDesserts;
    if (desserts.empty()) return 0;
    // roll gives 1 to the size, both included, so one is taken off for the index: with 5 desserts,
    // 1 to 5 becomes 0 to 4. The empty check above keeps the range from being 1 to 0.
    return desserts[static_cast<std::size_t>(roll(rt, 1, static_cast<double>(desserts.size())) - 1)];
}

// Every dessert whose box overlaps the object's gets a touch, through one record for them all.
void touchOverlapping(Runtime& rt, const pf::DisplayObject& by, std::string_view collector) {
    FakeTouchEvent record{.customName = collector};
    // The loop walks a copy, so a touch that changes the field's list cannot upset it.
    const std::vector<pf::ObjectId> targets = state(rt).field.fieldDesserts;
    for (pf::ObjectId id : targets) {
        pf::DisplayObject* d = fieldutil::live(rt, id);
        // An id from the copy may belong to a dessert that has gone since, so each is looked up
        // again before its box is tested.
        if (!d || !helper::hitTestObjects(*d, by)) continue;
        record.target = id;
        sendFakeTouch(rt, record);
    }
}

void quickShake(Runtime& rt, double seconds) { shakenew::create(rt, {.duration = seconds, .amount = 1}); }

// A random whole-number point inside the visible area, kept `mx` and `my` from its edges.
void placeInside(Runtime& rt, pf::DisplayObject& o, double mx, double my) {
    const pf::Engine& e = rt.engine();
    // With a visible width of 0 to 320 and mx 90, x falls between 90 and 230. The margins must
    // leave some room, so twice mx has to stay below the visible width.
    o.x = roll(rt, e.minVisibleX() + mx, e.maxVisibleX() - mx);
    o.y = roll(rt, e.minVisibleY() + my, e.maxVisibleY() - my);
}

// Clears the picture from view but keeps the object, so the next start can show it again. Null is
// accepted.
void hide(pf::DisplayObject* o) {
    if (o) o->alpha = 0;
}

// ---- screen wipe ---------------------------------------------------------------------------

void makeWipeBars(Runtime& rt, PowerUps& p) {
    // Makes both bars at once, even if just one direction is in use, so a caller needs to test one
    // pointer to know that both exist.
    Construction& c = state(rt).construction;
    const pf::Engine& e = rt.engine();
    const double contentW = rt.globals().WIDTH, contentH = rt.globals().HEIGHT;
    pf::Image* down = display::newImageRect(rt, c.effectsGroup, "ScreenWipe.png", contentW, 58);
    down->name = "screenWipeBar";
    down->blend = pf::Blend::Add;
    // With the anchor at the bottom edge, y is the bar's lower side, so at minVisibleY the whole
    // bar sits just above the screen.
    down->anchorY = 1;
    down->setFillColor(0.2f, 0.702f, 0.757f);
    down->x = contentW / 2;
    // If wipes can also go across, the first may not be this bar's, so it waits below the screen:
    // 58 tall with its bottom 80 past the edge, its top is still 22 outside.
    down->y = p.screenWipeHorizontal ? e.maxVisibleY() + 80 : e.minVisibleY();
    pf::Image* across = display::newImageRect(rt, c.effectsGroup, "ScreenWipe.png", contentH, 58);
    across->name = "screenWipeBarHorizontal";
    across->blend = pf::Blend::Add;
    across->rotation = -90;
    across->anchorX = 1;
    across->anchorY = 0.5;
    across->setFillColor(0.914f, 0.208f, 0.153f);
    // Turned, the bar is 58 wide and centred on x, so 29 to the left puts its right side exactly
    // on the screen's edge.
    across->x = e.minVisibleX() - 29;
    across->y = e.minVisibleY();  // turned, it hangs from its anchor down the whole height
    p.screenWipeBar = down;
    p.screenWipeBarHorizontal = across;
}

}  // namespace

// Puts one bar at its start, gives it a speed and marks the wipe active; the bar not chosen keeps
// its place.
void doScreenWipe(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    if (!dimClear(rt) || s.options.isScreenWipeEnabled != 1) return;
    bool across = false;
    if (p.screenWipeHorizontal) {
        // The sign of screenWipeCurrent picks the direction and flips on each run: at 1 this wipe
        // goes across and leaves -1, so the next goes down and leaves 1. The guards come earlier,
        // so a refused wipe does not use up a turn.
        across = p.screenWipeCurrent > 0;
        p.screenWipeCurrent = -p.screenWipeCurrent;
    }
    if (!p.screenWipeBar) makeWipeBars(rt, p);
    const pf::Engine& e = rt.engine();
    if (across) {
        // Resetting the place here also sends a bar that is still crossing back to its edge.
        p.screenWipeBarHorizontal->x = e.minVisibleX() - 29;
        p.screenWipeSpeedHorizontal = 2;
    } else {
        p.screenWipeBar->y = e.minVisibleY();
        p.screenWipeSpeed = 2;
    }
    p.screenWipeActive = true;
}

// ---- hammer --------------------------------------------------------------------------------

void doScreenHammer(Runtime& rt) {
    GameState& s = state(rt);
    if (s.options.hammerEnabled != 1 || !dimClear(rt)) return;
    // Counted after the guards, so a refused strike does not count, while one on an empty field
    // does.
    addToStat(rt, "StatTotalHammers", 1);
    shakenew::create(rt, {.duration = 999, .amount = 1, .autoSlowDown = true, .slowSpeed = 0.96});
    soundmanager::playSound(rt, "burstexplosion");
    pf::Engine& e = rt.engine();
    // One point serves as the hammer's pivot and the flash's centre.
    const double x = e.maxVisibleX() - 75, y = rt.globals().HEIGHT / 2;
    // Without the effects layer just the pictures are lost; the strike below still reaches the
    // desserts.
    if (pf::Group* layer = s.construction.effectsGroup) {
        pf::Image* hammer = display::newImageRect(rt, layer, "ScreenHammerPremium.png", 120, 120);
        hammer->name = "screenHammer";
        // The bottom anchor makes the hammer swing about its lower end, 135 degrees from 45 to
        // -90.
        hammer->anchorY = 1;
        hammer->rotation = 45;
        hammer->x = x;
        hammer->y = y;
        // The completion keeps the id rather than the pointer, so it does not depend on the
        // picture still existing.
        const pf::ObjectId hid = hammer->id();
        (void)e.transitionTo(hammer, pf::TweenDef{.time = 300, .easing = pf::Easing::InQuad,
                                                  .to = {{pf::Prop::Rotation, -90}},
                                                  .onComplete = [&rt, hid] { removeIt(rt, hid); }});
        // A radius of 10 scaled by 30 spreads the flash to 300 points.
        pf::Shape* ring = e.newCircle(layer, x, y, 10);
        ring->name = "hammerFlash";
        const pf::ObjectId rid = ring->id();
        (void)e.transitionTo(ring, pf::TweenDef{.time = 300,
                                                .to = {{pf::Prop::XScale, 30}, {pf::Prop::YScale, 30},
                                                       {pf::Prop::Alpha, 0}},
                                                .onComplete = [&rt, rid] { removeIt(rt, rid); }});
    }
    // One record for the strike, given each dessert in turn.
    FakeTouchEvent strike{.customName = "hammer"};
    // A copy again, as the strike sends touches while it walks the list. No overlap is tested: the
    // hammer reaches the whole field wherever its picture is.
    const std::vector<pf::ObjectId> targets = s.field.fieldDesserts;
    for (pf::ObjectId id : targets) {
        strike.target = id;
        sendFakeTouch(rt, strike);
    }
}

// ---- auto collector, spatula, crazy hand ----------------------------------------------------

void autoCollectTick2(Runtime& rt) {
    GameState& s = state(rt);
    if (!fieldutil::fieldShown(s)) return;
    // An empty field gives id 0, which reads as false, so no touch is sent.
    if (const pf::ObjectId id = randomDessert(rt)) touch(rt, id, "fakeclicker2");
}

void doSpatulaCollect(Runtime& rt) {
    GameState& s = state(rt);
    if (s.options.spatulaEnabled != 1 || !dimClear(rt)) return;
    soundmanager::playSound(rt, "spatula");
    // The amount is cut to a whole number, so 3.7 gives 3 touches. Each round draws from the list
    // as it is then, so a dessert already removed from it cannot be drawn again.
    for (int i = 0; i < static_cast<int>(s.powerUps.spatulaAmount); ++i)
        if (const pf::ObjectId id = randomDessert(rt)) touch(rt, id, "spatula", 1);
}

void doCrazyHand(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    pf::Image* hand = p.crazyHand;
    // crazyHandSpeed is the length of the move in ms, so a larger value is slower, and below 1 the
    // hand stays still. A set crazyHandMove means the last move is still running.
    if (s.options.crazyHandEnabled != 1 || p.crazyHandSpeed < 1 || !hand || p.crazyHandMove ||
        !fieldutil::fieldFullyShown(s))
        return;
    pf::Engine& e = rt.engine();
    const double x = roll(rt, e.minVisibleX() + 25, e.maxVisibleX() - s.field.innerSpawn);
    const double y = roll(rt, e.minVisibleY() + 100, e.maxVisibleY() - s.field.edgeOffsetBottom);
    const double turn = roll(rt, 1, 360);
    // The handle doubles as the busy mark and is cleared on completion. Code that cancels this
    // move without its completion running must clear the handle too, or the hand would not start
    // again.
    p.crazyHandMove = e.transitionTo(hand, pf::TweenDef{.time = p.crazyHandSpeed,
                                                        .to = {{pf::Prop::X, x}, {pf::Prop::Y, y},
                                                               {pf::Prop::Rotation, turn}},
                                                        .onComplete = [&rt] { state(rt).powerUps.crazyHandMove = {}; }});
}

// ---- shock bomb and infinity vacuum --------------------------------------------------------

void doShockBombShockwave(Runtime& rt, double x, double y) {
    GameState& s = state(rt);
    pf::Group* layer = s.construction.effectsGroup;
    if (layer) {
        pf::Shape* wave = rt.engine().newCircle(layer, x, y, 50);
        wave->name = "shockwave";
        wave->setFillColor(0.973f, 0.996f, 0.922f);
        // The radius of 50 starts at 0.1 and ends at 2, so the wave grows from 5 to 100 points.
        wave->xScale = wave->yScale = 0.1;
        // Puts the wave behind the layer's other effects.
        wave->toBack();
        const pf::ObjectId id = wave->id();
        (void)rt.engine().transitionTo(wave, pf::TweenDef{.time = 250,
                                                          .to = {{pf::Prop::XScale, 2}, {pf::Prop::YScale, 2},
                                                                 {pf::Prop::Alpha, 0}},
                                                          .onComplete = [&rt, id] { removeIt(rt, id); }});
    }
    if (pf::Image* bomb = s.powerUps.shockBomb) {
        // Full size is restored before each pop, so a pop cut short by the next wave does not
        // leave a wrong size to start from.
        bomb->xScale = bomb->yScale = 1;
        game::showPop(rt, bomb, {}, 0.3);
    }
}

void doShockBomb(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    pf::Image* bomb = p.shockBomb;
    if (!bomb || !dimClear(rt)) return;
    pf::Engine& e = rt.engine();
    // Tweens left from an earlier bomb would go on changing the values set below, so they are
    // stopped first.
    e.cancelTransitions(bomb);
    bomb->rotation = 0;
    bomb->alpha = 1;
    bomb->xScale = bomb->yScale = 1;
    game::showPop(rt, bomb);
    placeInside(rt, *bomb, 90, 120);
    // The duration is in seconds and the tween in ms: 4 s gives 4000 ms and a turn of 1200
    // degrees.
    const double seconds = p.shockBombDuration;
    (void)e.transitionTo(bomb, pf::TweenDef{.time = seconds * 1000, .easing = pf::Easing::InOutElastic,
                                            .to = {{pf::Prop::Rotation, 300 * seconds}}});
    // The repeating timer must be cancelled before its handle is overwritten, or nothing could
    // stop it any more.
    if (p.shockwaveTimer) e.cancelTimer(p.shockwaveTimer);
    p.shockwaveTimer = e.performWithDelay(
        300,
        [&rt] {
            pf::Image* b = state(rt).powerUps.shockBomb;
            // A wave starts from where the bomb is at that moment, and just while it is fully
            // visible.
            if (b && b->alpha == 1) doShockBombShockwave(rt, b->x, b->y);
        },
        0);
    // The wave timer repeats without end, so this one-shot has to stop it. A bomb of 4 s gives
    // about 13 waves, the last near 3.9 s.
    e.performWithDelay(seconds * 1000, [&rt] {
        PowerUps& pu = state(rt).powerUps;
        if (pu.shockwaveTimer) rt.engine().cancelTimer(pu.shockwaveTimer);
        pu.shockwaveTimer = {};
        hide(pu.shockBomb);
    });
}

void makeInfinityVacuumParticle(Runtime& rt) {
    GameState& s = state(rt);
    pf::Image* vacuum = s.powerUps.infinityVacuum;
    if (!vacuum || !s.display.cookiesGroup) return;
    pf::Image* bit = display::newImageRect(rt, s.display.cookiesGroup, "ParticleSnow.png", 10, 10);
    bit->name = "vacuumParticle";
    // Tenths from 0.5 to 2.0, so the 10-point picture measures 5 to 20. Dividing by 10.0 keeps the
    // fraction that whole-number division would drop.
    bit->xScale = bit->yScale = roll(rt, 5, 20) / 10.0;
    // Particles start anywhere in a square of 280 points around the vacuum and fly to its centre
    // as it was at their start.
    bit->x = roll(rt, vacuum->x - 140, vacuum->x + 140);
    bit->y = roll(rt, vacuum->y - 140, vacuum->y + 140);
    const pf::ObjectId id = bit->id();
    (void)rt.engine().transitionTo(bit, pf::TweenDef{.time = static_cast<double>(roll(rt, 50, 250)),
                                                     .to = {{pf::Prop::X, vacuum->x}, {pf::Prop::Y, vacuum->y},
                                                            {pf::Prop::Alpha, 0}},
                                                     .onComplete = [&rt, id] { removeIt(rt, id); }});
}

// Shows the vacuum at a random place and runs it like the shock bomb: a repeating timer makes the
// effects and a one-shot ends them.
void doInfinityVacuum(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    pf::Image* vacuum = p.infinityVacuum;
    if (!vacuum || !dimClear(rt)) return;
    pf::Engine& e = rt.engine();
    vacuum->alpha = 1;
    game::showPop(rt, vacuum);
    placeInside(rt, *vacuum, 90, 120);
    if (p.vacuumParticleTimer) e.cancelTimer(p.vacuumParticleTimer);
    // Every 25 ms means about 40 particles a second, each removing itself when its flight ends.
    p.vacuumParticleTimer = e.performWithDelay(25, [&rt] { makeInfinityVacuumParticle(rt); }, 0);
    e.performWithDelay(p.infinityVacuumDuration * 1000, [&rt] {
        PowerUps& pu = state(rt).powerUps;
        if (pu.vacuumParticleTimer) rt.engine().cancelTimer(pu.vacuumParticleTimer);
        pu.vacuumParticleTimer = {};
        // Particles already flying are left to finish after the vacuum has gone.
        hide(pu.infinityVacuum);
    });
}

// ---- bouncy laser --------------------------------------------------------------------------

namespace {

// Draws one stretch of the beam from the last point to a random point on another side, then keeps
// that point as the start of the next stretch.
void laserBounce(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    pf::Group* beams = s.display.beamGroup;
    if (!beams) return;
    pf::Engine& e = rt.engine();
    quickShake(rt, 0.1);
    // Drawn again until it differs from the last side, so the beam crosses the screen instead of
    // running along one edge.
    int side = roll(rt, 1, 4);
    while (side == p.laserSide) side = roll(rt, 1, 4);
    double x = 0, y = 0;
    // Sides go round from the top: 1 top, 2 right, 3 bottom, 4 left. One coordinate is fixed to
    // the edge and the other is random.
    switch (side) {
        case 1: x = roll(rt, e.minVisibleX(), e.maxVisibleX()); y = e.minVisibleY(); break;
        case 2: x = e.maxVisibleX(); y = roll(rt, e.minVisibleY(), e.maxVisibleY()); break;
        case 3: x = roll(rt, e.minVisibleX(), e.maxVisibleX()); y = e.maxVisibleY(); break;
        default: x = e.minVisibleX(); y = roll(rt, e.minVisibleY(), e.maxVisibleY()); break;
    }
    struct Stroke {
        double width;
        pf::Color colour;
        bool add;
    };
    // Widest first, because later lines are drawn over earlier ones and the thin white core has to
    // end up on top.
    static const std::array<Stroke, 3> kStrokes{{{6, {1, 0.196f, 0.157f, 0.392f}, true},
                                                 {4, {1, 0.314f, 0.157f, 0.706f}, false},
                                                 {2, {1, 1, 1, 1}, false}}};
    pf::Shape* widest = nullptr;
    for (const Stroke& k : kStrokes) {
        pf::Shape* line = e.newLine(beams, {{p.laserX, p.laserY}, {x, y}});
        line->name = "laserBeam";
        line->strokeWidth = k.width;
        line->setStrokeColor(k.colour);
        if (k.add) line->blend = pf::Blend::Add;
        if (!widest) widest = line;
    }
    // One pass with the widest stroke, so the three lines do not touch each dessert three times.
    // The test is on boxes, so a slanted beam also reaches desserts beside the line.
    if (fieldutil::fieldShown(s)) touchOverlapping(rt, *widest, "laser");
    p.laserX = x;
    p.laserY = y;
    p.laserSide = side;
}

}  // namespace

void doBouncyLaser(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    pf::Group* beams = s.display.beamGroup;
    if (!beams || !dimClear(rt)) return;
    pf::Engine& e = rt.engine();
    // The beam enters at the top centre; naming side 1 as the last side makes the first bounce
    // leave the top.
    p.laserX = rt.globals().WIDTH / 2;
    p.laserY = e.minVisibleY();
    p.laserSide = 1;
    // A fade still running from the last laser would dim the new beams, and its completion would
    // remove them.
    e.cancelTransitions(beams);
    beams->alpha = 1;
    const int bounces = static_cast<int>(p.bouncyLaserCount);
    // A repeat count of 0 means without end, so a laser with no bounces must not start the timer.
    if (bounces > 0) e.performWithDelay(125, [&rt] { laserBounce(rt); }, bounces);
    // The fade waits half a second after the last bounce: with 8 bounces that one falls at 1000
    // ms, the fade starts at 1500 and the beams go at 2000.
    e.performWithDelay(bounces * 125 + 500, [&rt] {
        pf::Group* g = state(rt).display.beamGroup;
        if (!g) return;
        (void)rt.engine().transitionTo(g, pf::TweenDef{.time = 500, .to = {{pf::Prop::Alpha, 0}}, .onComplete = [&rt] {
            // Taken from the end until none is left, since each removal shortens the list. The
            // group itself stays for the next laser.
            if (pf::Group* gg = state(rt).display.beamGroup)
                while (gg->numChildren() > 0) gg->child(gg->numChildren() - 1)->removeSelf();
        }});
    });
}

// ---- spikey and radioactive dough ----------------------------------------------------------

void doSpikeyDough(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    // The first ball stands for all three, so they must be set up together.
    if (!d.spikeyDough1 || !dimClear(rt)) return;
    pf::Engine& e = rt.engine();
    const double centre = rt.globals().WIDTH / 2;
    const double time = s.powerUps.spikeyDoughTime;
    pf::Image* balls[] = {d.spikeyDough1, d.spikeyDough2, d.spikeyDough3};
    for (int i = 0; i < 3; ++i) {
        pf::Image* ball = balls[i];
        e.cancelTransitions(ball);
        ball->rotation = 0;
        ball->alpha = 1;
        // Offsets of -90, 0 and 90 put the balls left of, on and right of the centre.
        ball->x = centre + (i - 1) * 90;
        ball->y = e.minVisibleY() - 90;
        (void)e.transitionTo(
            ball, pf::TweenDef{.time = time, .delay = i * 1000.0, .easing = pf::Easing::OutBounce,
                               .to = {{pf::Prop::Y, e.maxVisibleY() - 40}, {pf::Prop::Rotation, 720}},
                               .onComplete = [&rt, ball] {
                                   // Back to 0 so that the second tween to 720 turns the ball
                                   // again; from 720 it would slide off without rolling.
                                   ball->rotation = 0;
                                   (void)rt.engine().transitionTo(
                                       ball, pf::TweenDef{.time = 2000, .easing = pf::Easing::InQuad,
                                                          .to = {{pf::Prop::X, ball->x + 700}, {pf::Prop::Rotation, 720}},
                                                          .onComplete = [ball] { ball->alpha = 0; }});
                               }});
    }
    // An out-bounce curve first lands at 1 / 2.75 of its time, so dividing by 2.8 shakes the
    // screen close to each ball's first landing. A time of 2800 ms gives shakes at 1000, 2000 and
    // 3000 ms, following the balls' delays.
    for (int i = 0; i < 3; ++i)
        e.performWithDelay(time / 2.8 + i * 1000.0, [&rt] { quickShake(rt, 0.2); });
}

void doRadioactiveDough(Runtime& rt) {
    GameState& s = state(rt);
    pf::Image* dough = s.display.radioactiveDough;
    if (!dough || !dimClear(rt)) return;
    pf::Engine& e = rt.engine();
    e.cancelTransitions(dough);
    dough->rotation = 0;
    dough->x = e.minVisibleX() - 50;
    dough->y = rt.globals().HEIGHT / 2;
    // Keeps the resting height apart from y; the tween below moves x alone.
    s.powerUps.radioactiveDoughBaseY = dough->y;
    dough->alpha = 1;
    (void)e.transitionTo(dough, pf::TweenDef{.time = s.powerUps.radioactiveDoughTime,
                                             .to = {{pf::Prop::X, e.maxVisibleX() + 70}},
                                             .onComplete = [dough] { dough->alpha = 0; }});
}

// ---- fireworks -----------------------------------------------------------------------------

void doFirework(Runtime& rt, double x, double y) {
    GameState& s = state(rt);
    pf::Group* layer = s.construction.effectsGroup;
    if (!layer || !dimClear(rt)) return;
    // The order has to match the rotation of i * 45 degrees below: entry 2, {-9, 0}, flies left at
    // 90 degrees. Diagonals use 6.3 on both axes, about 9 divided by the root of 2, so all eight
    // fly at nearly the same speed.
    static constexpr std::array<std::array<double, 2>, 8> kSpeeds{
        {{0, 9}, {-6.3, 6.3}, {-9, 0}, {-6.3, -6.3}, {0, -9}, {6.3, -6.3}, {9, 0}, {6.3, 6.3}}};
    for (int i = 0; i < 8; ++i) {
        pf::Image* rocket =
            display::newImageRect(rt, layer, i % 2 == 0 ? "Firework_large.png" : "Firework_small.png", 13, 30);
        rocket->name = "fireworkRocket";
        rocket->x = x;
        rocket->y = y;
        rocket->rotation = i * 45.0;
        // No tween moves the rockets; each is entered in the table with its id and its speed on
        // both axes.
        s.display.fireworkTable.push_back({.id = rocket->id(),
                                           .xSpeed = kSpeeds[static_cast<std::size_t>(i)][0],
                                           .ySpeed = kSpeeds[static_cast<std::size_t>(i)][1],
                                           .checkCounter = static_cast<double>(roll(rt, 1, 12))});
    }
}

// ---- disco and unstable energy -------------------------------------------------------------

void doDisco(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    // Shakes are listened for during the disco while the fourth secret is unfound, or at any time
    // in testing.
    if (settings::loadNumber(rt, "SecretFound4", 0) == 0 || rt.globals().TESTING) secrets::startShakeListening(rt);
    if (auto* rainbow = s.construction.cookieCountRainbow) rainbow->startRainbow();
    // The boost is assigned, not multiplied, so a second disco does not stack on the first, and it
    // must be set before the income is worked out again.
    s.income.discoBoost = p.discoMultiplier;
    recalculateCps(rt);
    // discoTime is in seconds: 10 gives this effect a duration of 600, while the end timer below
    // takes 10000 ms.
    rainbowscreen::create(rt, {.duration = 60 * p.discoTime, .colorChangeTime = 250, .screenCoverAlpha = 0.12,
                               .outerGlowAlpha = 0.4});
    if (auto& panel = s.display.panels.actualbuildingscreen; panel && panel->startDisco) panel->startDisco();
    pf::Engine& e = rt.engine();
    // A disco started during another replaces its end, so the boost lasts the full time from the
    // latest start.
    if (p.discoEnd) e.cancelTimer(p.discoEnd);
    p.discoEnd = e.performWithDelay(p.discoTime * 1000, [&rt] { stopDiscoNow(rt); });
}

// Undoes what doDisco switched on, apart from the rainbow screen, which was given its own
// duration. The end timer arrives here too, so its handle is cleared first.
void stopDiscoNow(Runtime& rt) {
    GameState& s = state(rt);
    s.powerUps.discoEnd = {};
    if (auto* rainbow = s.construction.cookieCountRainbow) rainbow->stopRainbow();
    s.income.discoBoost = 1;
    recalculateCps(rt);
    secrets::stopShakeListening(rt);
    if (auto& panel = s.display.panels.actualbuildingscreen; panel && panel->stopDisco) panel->stopDisco();
}

void doUnstableEnergy(Runtime& rt) {
    GameState& s = state(rt);
    const auto& keys = buildingList::externalBuildingTable(rt);
    // This check must come before the random search below, which would not end if nothing were
    // owned.
    const bool anyOwned = std::any_of(keys.begin(), keys.end(), [&rt](const std::string& k) {
        return buildingList::record(rt, k).quantityOwned >= 1;
    });
    if (!anyOwned) {
        s.income.unstableEnergyBoost = 1;
        return;
    }
    addToStat(rt, "StatUELost", 1);
    buildingList::StructureRecord* lost = nullptr;
    // Draws kinds until one is owned, so every owned kind has the same chance: one building of a
    // kind is as likely to be hit as one of two hundred.
    while (!lost) {
        buildingList::StructureRecord& r =
            buildingList::record(rt, keys[static_cast<std::size_t>(roll(rt, 1, static_cast<double>(keys.size())) - 1)]);
        if (r.quantityOwned >= 1) lost = &r;
    }
    lost->quantityOwned -= 1;
    // Saved at once so the loss survives a restart, then the income is worked out from the lower
    // count.
    settings::saveVar(rt, "Owned" + lost->name, lost->quantityOwned);
    recalculateCps(rt);

    pf::Group* layer = s.construction.effectsGroup;
    const std::optional<int> sheet = spritemanager::getStructuresSheet(rt);
    const std::optional<int> frame = spritemanager::getStructuresSheetImage(rt, lost->imgName);
    // The sheet is used when both it and the frame are known; otherwise the picture is loaded by
    // its own file name.
    pf::Image* picture = sheet && frame ? display::newSheetImage(rt, layer, *sheet, *frame, 80, 80)
                                        : display::newImageRect(rt, layer, lost->imgName, 80, 80);
    picture->name = "unstableLoss";
    picture->x = rt.globals().WIDTH / 2;
    picture->y = rt.globals().HEIGHT / 2;
    picture->setFillColor(0.8f, 0, 0);
    game::showPop(rt, picture);
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = picture});
    soundmanager::playSound(rt, "buy");
    // After half a second, which leaves the pop time to show, the picture sinks 100 points and
    // fades within one more second.
    const pf::ObjectId id = picture->id();
    (void)rt.engine().transitionTo(picture, pf::TweenDef{.time = 1000, .delay = 500,
                                                         .to = {{pf::Prop::Y, picture->y + 100}, {pf::Prop::Alpha, 0}},
                                                         .onComplete = [&rt, id] { removeIt(rt, id); }});
}

// ---- what is built and never started -------------------------------------------------------

void doBottleOfAir(Runtime& rt) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    // All the guards come before the picture is shown, so a refused call leaves it as it was.
    if (p.bottleOfAirEnabled != 1 || !p.bottleOfAir || !dimClear(rt)) return;
    p.bottleOfAir->alpha = 1;
    touchOverlapping(rt, *p.bottleOfAir, "bottleofair");
}

void shrinkGameScreen(Runtime&) {}

// Gives the laser the same starting point and side that doBouncyLaser sets, so these fields hold
// usable values before the first laser.
void setUpPowerUps(Runtime& rt) {
    PowerUps& p = state(rt).powerUps;
    p.laserX = rt.globals().WIDTH / 2;
    p.laserY = rt.engine().minVisibleY();
    p.laserSide = 1;
}

}  // namespace dd::game
