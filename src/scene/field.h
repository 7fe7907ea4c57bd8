// The play field's state: how desserts spawn (timers, cap, variety, margins), the special kinds
// a spawn may take, the finger's helpers, and the counters the loop keeps of income and collects.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/types.h"
#include "core/runtime.h"

namespace dd::game {

struct Field {
    // Spawning.
    pf::TimerHandle spawnTimer, spawnTimer2, spawnTimer3, spawnTimer4;
    double spawnInterval = 0;  // ms of each spawn timer, the `SpawnSpeed` amount
    double maxDesserts = 0;
    double cookieSize = 64;
    double minimumCookieSpawn = 1;
    double edgeOffsetBottom = 0;  // the band at the bottom where no dessert spawns
    double innerSpawn = 0;
    std::vector<pf::ObjectId> fieldDesserts;  // in spawn order
    double fieldDessertCount = 0;

    // Special kinds of a spawn and of a collect.
    bool premiumClockwork = false;  // the x50 clockwork form
    double clockworkAmount = 0;
    double critCollectChance = 0;
    double critBonus = 0;
    double fireworkChance = 0;
    double unstableCookieChance = 0;
    double unstableCookieBoost = 10;
    double flashForwardChance = 0;
    double secretUnstableActive = 0;
    bool allBananas = false;

    // The finger's helpers.
    double fingerMagnetStrength = 0;
    double fingerMagnetRadius = 0;
    double fingerParticleFadeTime = 0;

    // The dessert image sheets (engine sheet ids; 0 until loaded).
    int structuresSheet = 0;
    int cookieSheet0 = 0, cookieSheet1 = 0, cookieSheet2 = 0, cookieSheet3 = 0;
};

// What the per-frame loop and its one-second tick count.
struct Loop {
    double forceSaveCounter = 0;
    double rawManualInLastSecond = 0;
    double collectedThisSecond = 0;
    double unsavedCookies = 0;
    std::deque<double> timeWarpRollingAverage;  // the last 30 one-second samples, oldest first
    double displayedCookies = 0;                // the figure the HUD shows
    double updateCookieTextCounter = 1;
    double updateCookieTextDelay = 3;
};

// The cookie sheet, the Rainbow Cookie drops and the milkshakes.
struct Rewards {
    double cookieSheetAmount = 0;  // the countdown to the next sheet
    double cookieSheetValue = 0;
    double cookieSheetPercent = 0;
    double blazingSheetChance = 0;
    double blazingSheetMultiplier = 50;
    pf::TimerHandle cookieSheetSecretTimer;
    double rainbowFallChance = 0;
    std::vector<double> fallValues = {1, 5, 10, 50};
    pf::TimerHandle milkshakeTimer;
    double milkshakeTimeValue = 0;
    double milkshakeSpawnTime = 0;
};

// The field's hooks that the scene's construction and its timers call; their work comes with
// the play field, the loop and the power-ups (game_seam.cpp until then).
// Sets up the field's machinery while the scene is built: dessert spawning and collecting, the
// particles, the cookie sheet, the drops, collectibles and milkshakes, and the power-ups.
void setUpField(Runtime& rt);
// The per-frame listener the scene registers when it is built (until stopGameLoop).
void gameLoop(Runtime& rt, const pf::FrameEvent& frame);
// The touch listener on the whole screen (the finger trail and the magnet); it hears the
// touches no button or popup took. True when it took the touch.
bool fieldTouch(Runtime& rt, const pf::TouchEvent& touch);
// A spawn timer's tick: one new dessert on the field.
void makeCookie(Runtime& rt);
// The auto collector's tick: a tap on one random dessert while the collector is on.
void autoCollectTick(Runtime& rt);

}  // namespace dd::game
