// The play field's state: how desserts spawn (timers, cap, variety, margins), the desserts on
// the field and what a collect reads of each, the touch records the automatic collectors send,
// the finger's helpers, the scene's own particle bursts, and what the per-frame loop counts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/events.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/tweens.h"
#include "platform/types.h"
#include "core/runtime.h"

namespace dd::cookieList {
struct CookieRecord;
}

namespace dd::game {

// A dessert on the field: its picture in cookiesGroup (named by its catalogue key) and what a
// collect reads of it. Live from its spawn until its first collect (listening, counted); then
// dying until the loop's next pass removes it.
struct FieldDessert {
    pf::ObjectId id = 0;
    cookieList::CookieRecord* record = nullptr;  // its catalogue entry (catalogue records never move)
    double value = 0;                            // one collect's base value, special kinds included
    bool isDying = false;
    bool shouldBeAlive = true;
    bool isFirework = false;
    bool isBlurred = false;  // unstable (or drawn so by the secret)
    bool isCrit = false;
    bool isClockwork = false;
    bool isClockworkPremium = false;
    int listener = 0;       // the collect handler's token while it listens; 0 once collected
    pf::TweenHandle trans;  // the slide of the "Silly" theme
};

// The touch record an automatic collector sends straight to one dessert. The dessert's collect
// handler takes it as a finger touch except where `customName` (the collector) says otherwise.
struct FakeTouchEvent {
    pf::Phase phase = pf::Phase::Began;
    std::string_view name = "touch";
    pf::ObjectId target = 0;      // the dessert
    std::string_view customName;  // empty: the player's finger
    int shouldShowSpatula = 0;    // the spatula's: 1 draws its mark
};

// One of the scene's own particle bursts (sizes in points, lives in frames).
struct ParticleBurst {
    std::string imgName;
    double imgW = 50, imgH = 50, imgW2 = 30, imgH2 = 30;
    double x = 0, y = 0;
    int particleCount = 1;
    double particleDelay = 0;  // ms between particles; 0 starts them all at once
    int particleLife1 = 20, particleLife2 = 60;
    double gravity = 0.2;
    bool putInGroup = false;  // in effectsGroup; otherwise above everything
};

struct FieldParticle {
    pf::ObjectId object = 0;
    double xMove = 0, yMove = 0;
    double randomRotation = 0;
    double gravity = 0;
    double currentLifeSpan = 0, lifeSpan = 0;
};

// The last point of a finger on the screen; no x while no finger is down.
struct FingerPoint {
    std::optional<double> xPos;
    double yPos = 0;
};

// A short storm of spawns: faster timers and a higher cap for 180 frame units. Nothing in the
// game starts one (startSpawnBurst is there for tests).
struct SpawnBurst {
    bool active = false;
    double counter = 0;
    double length = 180;  // frame units
    double interval = 15;  // the spawn timers' interval at most, in ms
    double cap = 60;       // the spawn cap at least
};

struct Field {
    // Spawning.
    pf::TimerHandle spawnTimer, spawnTimer2, spawnTimer3, spawnTimer4;
    double spawnInterval = 0;  // ms of each spawn timer, the `SpawnSpeed` amount
    double maxDesserts = 0;
    double cookieSize = 64;
    double minimumCookieSpawn = 1;
    double edgeOffsetBottom = 0;  // the band at the bottom where no dessert spawns
    double innerSpawn = 0;
    SpawnBurst spawnBurst;

    // The desserts on the field: their ids in spawn order, and what each one is.
    std::vector<pf::ObjectId> fieldDesserts;
    std::unordered_map<pf::ObjectId, FieldDessert> desserts;
    double fieldDessertCount = 0;  // +1 a spawn, -1 a collect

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
    FingerPoint fingerPoint;
    double lastTrailX = 0, lastTrailY = 0;  // where the trail last drew (the first touch compares with 0, 0)

    // The scene's own particle bursts.
    std::vector<FieldParticle> fieldParticles;
    ParticleBurst critExplosionTable{.imgName = "Particle-crit2.png", .imgW = 20, .imgH = 20, .imgW2 = 10,
                                     .imgH2 = 10, .particleCount = 10, .particleLife1 = 25, .particleLife2 = 50,
                                     .gravity = 0, .putInGroup = true};

    // The dessert image sheets (engine sheet ids; 0 until loaded).
    int structuresSheet = 0;
    int cookieSheet0 = 0, cookieSheet1 = 0, cookieSheet2 = 0, cookieSheet3 = 0;
};

// A milkshake or mystery collectible drifting across the field on its wave.
struct DriftingObject {
    pf::ObjectId id = 0;
    double originalY = 0;
    double rotationSpeed = 0;  // degrees a frame; the sign flips past 40 and -40
    bool shouldBeAlive = true;
    std::string entry;  // a collectible's catalogue key
};

// What the per-frame loop and its one-second tick count.
struct Loop {
    double previousFrameTime = -1;  // none before the first frame
    double frameUnits = 1;
    double payoutCounter = 1;
    double paidThisSecond = 0;
    double tickTime = 0;
    double fallCounter = 1;
    double forceSaveCounter = 0;
    double rawManualInLastSecond = 0;
    double collectedThisSecond = 0;
    double unsavedCookies = 0;
    std::vector<double> timeWarpRollingAverage;  // the last 30 one-second samples, oldest first
    double displayedCookies = 0;                 // the figure the HUD shows
    double updateCookieTextCounter = 1;
    double updateCookieTextDelay = 3;
    std::vector<DriftingObject> driftingObjects;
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
    pf::TimerHandle collectibleTimer;  // nothing arms it
    double fallingDesserts = 0;        // background desserts falling now
};

// ---- the field (field_spawn.cpp, field_collect.cpp, field_particles.cpp, pickup.cpp, trail.cpp) --
// Sets up the field's machinery while the scene is built.
void setUpField(Runtime& rt);
// Spawns one dessert while fewer than the cap are on the field, or always when forced.
void makeCookie(Runtime& rt, bool force = false);
// Has the sheets every bought dessert is drawn from read ahead: the first dessert from a sheet
// then pops in without its frame waiting for the sheet to be decoded. Run as the spawn timers
// start and before each spawn (a dessert bought since may be drawn from another sheet).
void expectDessertSheets(Runtime& rt);
// The collect handler of every dessert, for a finger touch ("began" or "moved" collect).
void moveFinger(Runtime& rt, FieldDessert& dessert, const pf::TouchEvent& touch);
// Hands a collector's record to its target's collect handler; a dessert already collected (or
// gone) ignores it.
void sendFakeTouch(Runtime& rt, const FakeTouchEvent& record);
// Everything a collect shows, and the collect count.
void showCookiePickup(Runtime& rt, FieldDessert& dessert, double value, bool countedForSheet, bool byFinger);
// The hand mark of an auto-collector tap (kind 1 or 2) and the spatula's mark (shown when 1).
void showFakeTap(Runtime& rt, double x, double y, int kind);
void showSpatulaTap(Runtime& rt, double x, double y, int show);
// The "Doge" theme's word, one collect in fifteen.
void doDogeWord(Runtime& rt);
// Puts the current theme back after a critical's flash.
void revertBgAfterCrit(Runtime& rt);
// Removes the object if it still exists; a completion callback.
void removeIt(Runtime& rt, pf::ObjectId object);
// A scale pop of an object that exists and is not fully transparent (amount 0.2, 50 ms each way).
void showPop(Runtime& rt, pf::DisplayObject* object, std::function<void()> onComplete = {}, double amount = 0.2,
             double time = 50);
// The scene's own bursts, stepped once a frame by moveAllParticles.
void showParticleExplosion(Runtime& rt, const ParticleBurst& burst);
void moveAllParticles(Runtime& rt);
// One second's income sample (kept only while the field is fully visible).
void updateTimeWarpRollingAverage(Runtime& rt, double sample);
// Kept for callers; it does nothing.
void doSuckAllCookies(Runtime& rt);
// Starts a spawn burst (nothing in the game does).
void startSpawnBurst(Runtime& rt);
// The touch listener on the whole screen (the finger point, the trail); it hears the touches no
// button or popup took and takes none.
bool fieldTouch(Runtime& rt, const pf::TouchEvent& touch);
// The finger magnet's pull on one dessert for one frame.
void applyFingerMagnet(Runtime& rt, pf::DisplayObject& dessert, double frameUnits);
// The auto collector's tick: a "fakeclicker" touch on one random dessert while it is on.
void autoCollectTick(Runtime& rt);

// ---- the per-frame loop (gameloop.cpp) ------------------------------------------------------
// The per-frame listener the scene registers when it is built (until stopGameLoop).
void gameLoop(Runtime& rt, const pf::FrameEvent& frame);
// The back-key listener the scene keeps without registering: it would report every key handled.
bool keyListener(Runtime& rt, const pf::KeyEvent& key);

// ---- what the power-ups, the cookie sheet and the drops fill in (powerups.cpp, fieldrewards.cpp) --
// The rest of the field's set-up: the cookie sheet, the drops, milkshakes and the power-ups.
void setUpPowerUps(Runtime& rt);
// The cookie sheet's step for a collect that counts for it, with the collect's final value.
void countCollectForCookieSheet(Runtime& rt, double value);
// The spatula's splat, which a lucky finger collect starts.
void doSpatulaCollect(Runtime& rt);
// A firework dessert's rockets, at its place.
void doFirework(Runtime& rt, double x, double y);
// The once-a-second roll for a falling Rainbow Cookie.
void maybeDropRainbowCookie(Runtime& rt);
// The power-ups the loop's counters start, and the crazy hand it moves every frame.
void doScreenWipe(Runtime& rt);
void doScreenHammer(Runtime& rt);
void doShockBomb(Runtime& rt);
void doInfinityVacuum(Runtime& rt);
void doBouncyLaser(Runtime& rt);
void doSpikeyDough(Runtime& rt);
void doDisco(Runtime& rt);
void doRadioactiveDough(Runtime& rt);
void doUnstableEnergy(Runtime& rt);
void doCrazyHand(Runtime& rt);

}  // namespace dd::game
