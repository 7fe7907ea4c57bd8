// The per-frame loop of the field. It measures each frame in frame units (1/60 s, never less
// than one) and, in a fixed order: steps the particles and the snow, counts the timed power-ups
// towards their starts, counts the HUD figure up, runs the one-second tick, pays the passive
// income in half-second portions, drifts the milkshakes, walks the desserts (magnet, the
// sweeping power-ups' touches, removal of collected ones) and flies the firework rockets.
// Timed steps count frame units inside this one listener, so they hold in real time at any
// frame rate and a stall fires each of them once.
#include <algorithm>
#include <cmath>

#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/snow.h"
#include "core/tipjarmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/income.h"
#include "scene/season.h"

namespace dd::game {
namespace {

constexpr double kFrameUnitMs = 16.67;
constexpr double kPayoutAt = 30;
constexpr double kTickMs = 1000;
constexpr double kTicksPerSave = 60;

// A power-up's counter: grows by the frame's units while the power-up is on; on reaching its
// delay it starts the power-up and restarts at 1.
bool countUp(double& counter, double delay, bool enabled, double units) {
    if (!enabled) return false;
    counter += units;
    if (counter < delay) return false;
    counter = 1;
    return true;
}

void powerUpCounters(Runtime& rt, double units) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    const Options& o = s.options;
    if (countUp(p.screenWipeCounter, p.screenWipeTime * 60, o.isScreenWipeEnabled == 1, units)) doScreenWipe(rt);
    if (countUp(p.hammerCounter, p.hammerTime * 60, o.hammerEnabled == 1, units)) {
        doScreenHammer(rt);
        rt.engine().performWithDelay(800, pf::TimerService::Callback{[&rt](const pf::TimerEvent&) { doScreenHammer(rt); }});
    }
    if (countUp(p.shockBombCounter, p.shockBombDelay, p.shockBombEnabled == 1, units)) {
        if (p.shockBomb) p.shockBomb->rotation = 0;
        doShockBomb(rt);
    }
    if (countUp(p.infinityVacuumCounter, p.infinityVacuumDelay, p.infinityVacuumEnabled == 1, units)) {
        if (p.infinityVacuum) p.infinityVacuum->rotation = 0;
        doInfinityVacuum(rt);
    }
    if (countUp(p.bouncyLaserCounter, p.bouncyLaserDelay, p.bouncyLaserEnabled == 1, units)) doBouncyLaser(rt);
    if (countUp(p.spikeyDoughCounter, p.spikeyDoughDelay, p.spikeyDoughEnabled == 1, units)) doSpikeyDough(rt);
    if (countUp(p.discoCounter, p.discoDelay, p.discoEnabled == 1, units)) doDisco(rt);
    if (countUp(p.radioactiveDoughCounter, p.radioactiveDoughDelay, p.radioactiveDoughEnabled == 1, units))
        doRadioactiveDough(rt);
    // While shown, the vacuum turns by frames and the radioactive dough waves by its x.
    if (p.infinityVacuum && p.infinityVacuum->alpha == 1) p.infinityVacuum->rotation += 12;
    if (pf::DisplayObject* dough = s.display.radioactiveDough; dough && dough->alpha == 1) {
        dough->y = p.radioactiveDoughBaseY + std::sin(dough->x / 15) * 100;
        dough->rotation += 1 * units;
    }
}

void moveScreenWipe(Runtime& rt, double units) {
    PowerUps& p = state(rt).powerUps;
    if (!p.screenWipeActive) return;
    const pf::Engine& e = rt.engine();
    if (pf::Image* bar = p.screenWipeBar) {
        bar->y += p.screenWipeSpeed * units;
        if (bar->y >= e.maxVisibleY() + bar->height() + 10) p.screenWipeSpeed = 0;
    }
    if (pf::Image* bar = p.screenWipeBarHorizontal; bar && p.screenWipeHorizontal) {
        bar->x += p.screenWipeSpeedHorizontal * units;
        if (bar->x >= e.maxVisibleX() + bar->height() + 800) p.screenWipeSpeedHorizontal = 0;
    }
}

void unstableEnergyCounter(Runtime& rt, double units) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    const bool levelled = s.income.unstableEnergy && s.income.unstableEnergy->level != 1;
    if (s.options.unstableEnergyEnabled != 1 || !levelled) return;
    p.unstableEnergyCounter += units;
    if (p.unstableEnergyCounter < p.unstableEnergyDelay) return;
    p.unstableEnergyCounter = 1;
    doUnstableEnergy(rt);
}

void spawnBurstStep(Runtime& rt, double units) {
    SpawnBurst& b = state(rt).field.spawnBurst;
    if (!b.active) return;
    b.counter += units;
    if (b.counter < b.length) return;
    b.active = false;
    b.counter = 0;
    setSpawnTimer(rt);
    setMaxCookies(rt);
}

// The HUD figure closes a tenth of the gap every few frame units; it never counts down (buyers
// snap it with modifyCookieCount).
void countHudUp(Runtime& rt, double units) {
    Loop& l = state(rt).loop;
    l.updateCookieTextCounter += units;
    if (l.updateCookieTextCounter < l.updateCookieTextDelay) return;
    l.updateCookieTextCounter = 1;
    const double balance = getCookieCount(rt);
    if (l.displayedCookies > balance) return;
    l.displayedCookies = std::min(balance, l.displayedCookies + std::ceil((balance - l.displayedCookies) / 10));
    writeCookieFigure(rt);
}

void oneSecondTick(Runtime& rt, double frameTime) {
    GameState& s = state(rt);
    Loop& l = s.loop;
    // From this frame on: ticks drift later by up to a frame each time.
    l.paidThisSecond = 0;
    l.tickTime = frameTime;
    // The boost's time left, a chance of a rainbow dessert, the end of a season.
    showBoostTimeLeft(rt);
    maybeDropRainbowCookie(rt);
    checkSeasonEnd(rt);
    // Night mode waits for a second without a finger collect on a fully shown field.
    if (l.rawManualInLastSecond == 0 && fieldutil::fieldFullyShown(s)) startBlackRectTimer(rt);
    else stopBlackRectTimer(rt);
    l.rawManualInLastSecond = 0;
    // The second's income, collects included.
    const double income = getCookieCps(rt) + l.collectedThisSecond;
    updateTimeWarpRollingAverage(rt, income);
    if (pf::Text* label = s.display.cpsLabel) {
        std::string text = numberformat::formatNumber(income, "Short");
        text += "/sec";
        label->setText(std::move(text));
    }
    l.collectedThisSecond = 0;
    payDarkCookiesForOneSecond(rt);
    // Every 60 ticks the save file is written, unless a save import is under way.
    l.forceSaveCounter += 1;
    if (l.forceSaveCounter >= kTicksPerSave) {
        l.forceSaveCounter = 0;
        if (!rt.globals().importingSave) {
            saveCurrentCookies(rt);
            settings::forceSave(rt);
        }
    }
}

// Half the cookies per second every 30 units (from 1, so every 29), never more than the cookies
// per second between two ticks.
void passivePayout(Runtime& rt, double units) {
    Loop& l = state(rt).loop;
    l.payoutCounter += units;
    if (l.payoutCounter < kPayoutAt) return;
    l.payoutCounter = 1;
    const double cps = getCookieCps(rt);
    double portion = cps / 2;
    if (l.paidThisSecond + portion > cps) portion = cps - l.paidThisSecond;
    if (l.paidThisSecond < cps) {
        currencymanager::modifyCurrencyAvailable(rt, portion);
        l.paidThisSecond += portion;
    }
}

void driftObjects(Runtime& rt, double units) {
    auto& objects = state(rt).loop.driftingObjects;
    const double edge = rt.engine().maxVisibleX();
    for (std::size_t i = objects.size(); i-- > 0;) {
        DriftingObject& d = objects[i];
        pf::DisplayObject* o = fieldutil::live(rt, d.id);
        if (o) {
            o->y = d.originalY + std::sin(o->x / 15) * 60;
            o->x += 1 * units;
            o->rotation += d.rotationSpeed;
            if (o->rotation > 40 || o->rotation < -40) d.rotationSpeed = -d.rotationSpeed;
            if (o->x >= edge + o->width() + 10) d.shouldBeAlive = false;
        }
        if (!o || !d.shouldBeAlive) {
            if (o) o->removeSelf();
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool shown(const pf::DisplayObject* o) { return o && o->alpha == 1; }

double distance(const pf::DisplayObject& a, const pf::DisplayObject& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void touch(Runtime& rt, pf::ObjectId dessert, std::string_view collector) {
    sendFakeTouch(rt, {.target = dessert, .customName = collector});
}

// One dessert's step of the walk. False once it has been removed.
bool dessertStep(Runtime& rt, pf::DisplayObject& o, FieldDessert& d, double units) {
    GameState& s = state(rt);
    PowerUps& p = s.powerUps;
    SceneDisplay& sd = s.display;
    const pf::ObjectId id = d.id;
    // Clockwork desserts turn by frames.
    if (d.isClockwork) o.rotation += d.isClockworkPremium ? -1.5 : 0.75;
    // A living dessert is drawn to the finger magnet.
    if (!d.isDying) applyFingerMagnet(rt, o, units);
    // The shock bomb takes what lies within twice its radius.
    if (shown(p.shockBomb) && distance(o, *p.shockBomb) < 2 * p.shockBombRadius) touch(rt, id, "shockbomb");
    // The radioactive dough takes what it touches.
    if (shown(sd.radioactiveDough) && helper::hitTestObjects(o, *sd.radioactiveDough)) touch(rt, id, "spikeydough");
    // So do the three spiky dough balls, once the third is out.
    if (shown(sd.spikeyDough3)) {
        for (pf::DisplayObject* ball : {sd.spikeyDough1, sd.spikeyDough2, sd.spikeyDough3})
            if (ball && helper::hitTestObjects(o, *ball)) {
                touch(rt, id, "spikeydough");
                break;
            }
    }
    // The infinity vacuum pulls desserts in and takes those that reach it.
    if (shown(p.infinityVacuum)) {
        const double dx = p.infinityVacuum->x - o.x, dy = p.infinityVacuum->y - o.y;
        const double dist = std::hypot(dx, dy);
        if (dist > 25 && dist < p.infinityVacuumRadius) {
            const double step = o.height() / dist * 0.2 * units;
            o.x += dx * step;
            o.y += dy * step;
        } else if (dist <= 25) {
            touch(rt, id, "infinityvacuum");
        }
    }
    // The screen wipe takes what its bar, down or across, passes over.
    if (p.screenWipeActive) {
        const pf::Image* down = p.screenWipeBar;
        const pf::Image* across = p.screenWipeBarHorizontal;
        if (down && std::fabs(down->y - o.y) <= o.height() / 2) touch(rt, id, "screenwipe");
        else if (p.screenWipeHorizontal && across && std::fabs(across->x - o.x) <= o.width() / 2)
            touch(rt, id, "screenwipe");
    }
    // The crazy hand takes what it comes near.
    if (s.options.crazyHandEnabled == 1 && p.crazyHandSpeed >= 1 && p.crazyHand && distance(o, *p.crazyHand) < 50)
        touch(rt, id, "crazyhand");
    // The unstable ones flicker.
    if (d.isBlurred && !o.fillEffect.empty()) o.fillEffectIntensity = fieldutil::roll(rt, 1, 3) / 10.0;
    // Collected now or earlier: gone from the field.
    if (d.shouldBeAlive) return true;
    if (d.trans) rt.engine().cancelTransition(d.trans);
    o.removeSelf();
    return false;
}

void walkDesserts(Runtime& rt, double units) {
    GameState& s = state(rt);
    Field& f = s.field;
    if (!fieldutil::fieldShown(s)) return;
    // From the end over the entries there are now: desserts a collect spawns during the walk are
    // appended behind it and first seen next frame.
    for (std::size_t i = f.fieldDesserts.size(); i-- > 0;) {
        if (i >= f.fieldDesserts.size()) continue;  // the field was emptied meanwhile
        const pf::ObjectId id = f.fieldDesserts[i];
        pf::DisplayObject* o = fieldutil::live(rt, id);
        FieldDessert* d = fieldutil::findDessert(rt, id);
        const bool stays = o && d && dessertStep(rt, *o, *d, units);
        if (stays || i >= f.fieldDesserts.size() || f.fieldDesserts[i] != id) continue;
        f.fieldDesserts.erase(f.fieldDesserts.begin() + static_cast<std::ptrdiff_t>(i));
        f.desserts.erase(id);
    }
}

void flyRockets(Runtime& rt, double units) {
    GameState& s = state(rt);
    auto& rockets = s.display.fireworkTable;
    for (std::size_t i = rockets.size(); i-- > 0;) {
        if (i >= rockets.size()) continue;
        FireworkRocket& r = rockets[i];
        pf::DisplayObject* o = fieldutil::live(rt, r.id);
        if (!o) {
            rockets.erase(rockets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        o->x += r.xSpeed * units;
        o->y += r.ySpeed * units;
        r.checkCounter += units;
        if (r.checkCounter > r.checkDelay) {
            r.checkCounter = 1;
            if (fieldutil::fieldShown(s)) {
                const auto& desserts = s.field.fieldDesserts;
                for (std::size_t k = desserts.size(); k-- > 0;) {
                    if (k >= desserts.size()) continue;
                    pf::DisplayObject* d = fieldutil::live(rt, desserts[k]);
                    if (d && helper::hitTestObjects(*o, *d)) touch(rt, desserts[k], "firework");
                }
            }
        }
        // The touches may have started more rockets; this one is found again by its id.
        if (i >= rockets.size() || rockets[i].id != o->id()) continue;
        FireworkRocket& same = rockets[i];
        same.lifeCounter += units;
        if (same.lifeCounter > same.life) {
            o->removeSelf();
            rockets.erase(rockets.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

void gameLoop(Runtime& rt, const pf::FrameEvent& frame) {
    GameState& s = state(rt);
    Loop& l = s.loop;
    const double length = l.previousFrameTime < 0 ? 0 : frame.time - l.previousFrameTime;
    l.previousFrameTime = frame.time;
    const double units = std::max(length, kFrameUnitMs) / kFrameUnitMs;
    l.frameUnits = units;

    // The glows, particles, helpers and snow move.
    doStarGlow(rt);
    moveAllParticles(rt);
    helper::doGameLoop(rt, units);
    snow::everyFrame(rt, units);
    // The power-ups, the screen wipe, the unstable energy, the fall counter and a spawn burst step on.
    powerUpCounters(rt, units);
    moveScreenWipe(rt, units);
    unstableEnergyCounter(rt, units);
    l.fallCounter += units;
    if (l.fallCounter >= s.income.cookieFallInterval) l.fallCounter = 1;  // nothing falls (the option is off)
    spawnBurstStep(rt, units);
    // The starburst turns; the tip jar and the crazy hand move.
    if (s.construction.starburst) s.construction.starburst->rotation += 0.05 * units;
    tipjarmanager::frameLoop(rt, units);
    doCrazyHand(rt);
    // The HUD counts up, and the second's tick runs when it is due.
    countHudUp(rt, units);
    if (frame.time - l.tickTime > kTickMs) oneSecondTick(rt, frame.time);
    // The timed structure boosts count down first, so the payout is at the rate they leave.
    advanceIncomeFrame(rt, units);
    passivePayout(rt, units);
    // The drifting objects, walking desserts and rockets move.
    driftObjects(rt, units);
    walkDesserts(rt, units);
    flyRockets(rt, units);
}

bool keyListener(Runtime&, const pf::KeyEvent&) { return true; }

}  // namespace dd::game
