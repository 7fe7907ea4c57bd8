// The power-ups' state: the switches the upgrade setters turn on, the intervals and lengths they
// set, and the counters of the loop-driven ones (frame units; each restarts at 1 when it fires).
#pragma once

#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/tweens.h"

namespace dd::game {

// A firework rocket flying out of a collected firework dessert.
struct FireworkRocket {
    pf::ObjectId id = 0;
    double xSpeed = 0, ySpeed = 0;  // points a frame unit
    double checkCounter = 1, checkDelay = 12;
    double lifeCounter = 0, life = 120;
};

struct PowerUps {
    // Screen wipe.
    double screenWipeTime = 0;  // seconds between wipes
    double screenWipeCounter = 0;
    bool screenWipeHorizontal = false;
    double screenWipeCurrent = 1;
    bool speedyScreenWipe = false;
    bool screenWipeActive = false;  // from the first wipe on
    // The two bars, made at the first wipe: one sweeps down (anchored at its bottom edge), the
    // other across; their speeds are points a frame unit, 0 once past the visible area.
    pf::Image* screenWipeBar = nullptr;
    pf::Image* screenWipeBarHorizontal = nullptr;
    double screenWipeSpeed = 0, screenWipeSpeedHorizontal = 0;
    // Hammer.
    double hammerTime = 0;
    double hammerCounter = 0;
    double hammerPremium = 0;
    // Auto collector.
    double autoCollectTime = 0;  // ms between its taps
    pf::TimerHandle autoCollectTimer;
    double autoCollectTime2 = 0;
    pf::TimerHandle autoCollectTimer2;
    bool superAutoCollector = false;
    // Crazy hand.
    pf::Image* crazyHand = nullptr;
    double crazyHandSpeed = 0;  // ms per move
    pf::TweenHandle crazyHandMove;  // the move under way, if any
    // Spatula.
    double spatulaAmount = 0;  // desserts per splat
    double spatulaChance = 0;  // per 1,500 finger collects
    // Shock bomb.
    double shockBombDelay = 1320, shockBombCounter = 1, shockBombRadius = 50, shockBombDuration = 0;
    double shockBombEnabled = 1;
    pf::Image* shockBomb = nullptr;
    pf::TimerHandle shockwaveTimer;
    // Infinity vacuum.
    double infinityVacuumDelay = 4200, infinityVacuumCounter = 1, infinityVacuumRadius = 150;
    double infinityVacuumDuration = 0, infinityVacuumEnabled = 1;
    pf::Image* infinityVacuum = nullptr;
    pf::TimerHandle vacuumParticleTimer;
    // Bottle of air (nothing switches it on).
    double bottleOfAirDelay = 180, bottleOfAirCounter = 1, bottleOfAirEnabled = 0;
    pf::Image* bottleOfAir = nullptr;
    // Bouncy laser.
    double bouncyLaserDelay = 2280, bouncyLaserCounter = 0, bouncyLaserCount = 0, bouncyLaserEnabled = 1;
    double laserX = 0, laserY = 0;  // where the next beam starts
    int laserSide = 1;              // 1 top, 2 right, 3 bottom, 4 left: where the last beam ended
    // Spikey dough.
    double spikeyDoughDelay = 2760, spikeyDoughCounter = 0, spikeyDoughTime = 0, spikeyDoughEnabled = 1;
    // Disco.
    double discoDelay = 5940, discoCounter = 1, discoTime = 0, discoMultiplier = 1, discoEnabled = 1;
    pf::TimerHandle discoEnd;
    // Radioactive dough.
    double radioactiveDoughDelay = 3300, radioactiveDoughCounter = 1, radioactiveDoughTime = 0;
    double radioactiveDoughEnabled = 1;
    double radioactiveDoughBaseY = 0;  // the middle of its wave
    // Unstable energy.
    double unstableEnergyDelay = 600, unstableEnergyCounter = 0;
    // Hyper swiper: cookie-sheet steps per counted collect.
    double hyperSwiperBoost = 0;
};

}  // namespace dd::game
