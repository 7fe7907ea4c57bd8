// The play field under load: one frame of a full field (the most desserts the cap allows,
// every power-up idle, structures baking) and one finger collect, each with the heap
// allocations it makes, which should be none once the game runs in its steady state. The
// frames measured include passive payouts (every 29 frames), the HUD count-up (every other
// frame while the balance grows) and one-second ticks (every 60 frames).
#include <benchmark/benchmark.h>

#include <string>

#include "allocationcount.h"
#include "catalogue/gamelist.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "scene/field.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/powerupsrun.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// A started game whose field is full: the dessert cap at its top level, ten kinds of structure
// baking, every power-up at level 1 (idle), and a minute played before anything is measured.
// It runs without a sound device: the headless runs' stand-in device writes down every sound
// it is asked to play, which is the stand-in's cost and not the game's.
constexpr const char* kPowerUpUpgrades[] = {
    "AutoCollector",        "SpatulaSlap",       "ScreenWipe",         "Hammer",
    "CrazyHand",            "CommonShockBomb",   "CommonInfinityVacuum", "CommonLaserBounces",
    "CommonSpikeyDough",    "CommonRadioactiveDough", "CommonFireworkChance", "CommonDiscoBoost",
    "EpicDiscoTime",        "UnstableEnergy",    "CookieSheet",        "CommonHyperSwiper"};

class FullField {
public:
    // With every power-up at its top level instead of idle (their starts are then the caller's).
    explicit FullField(bool everyPowerUp = false) {
        Runtime& r = rt();
        game_.services().audio = nullptr;
        for (int i = 1; i <= 10; ++i) settings::saveVar(r, "Owneds" + std::to_string(i), 25);
        settings::forceSave(r);  // start-up reads the save from its file
        runMain(r);
        // The cap's top level, as its purchase sets it.
        gameList::UpgradeRecord& cap = gameList::upgrade(r, "MaxCookies");
        gameList::setLevel(r, cap, gameList::maxLevel(cap));
        if (everyPowerUp)
            for (const char* name : kPowerUpUpgrades) {
                gameList::UpgradeRecord& u = gameList::upgrade(r, name);
                gameList::setLevel(r, u, gameList::maxLevel(u));
            }
        game::setAllGameUpgrades(r);
        // The field's loop as the engine calls it, with what it alone allocates counted.
        game::stopGameLoop(r);
        r.engine().addFrameListener([this, &r](const pf::FrameEvent& e) {
            const long before = allocationCount.load();
            game::gameLoop(r, e);
            loopAllocations += allocationCount.load() - before;
        });
        game::GameState& s = game::state(r);
        while (s.field.fieldDessertCount < s.field.maxDesserts) game_.advance(1000);
        for (int i = 0; i < 3600; ++i) frame();
        loopAllocations = 0;
        // A lucky collect's spatula splat or flash forward is work of its own (a power-up, a
        // field's worth of spawns), not an ordinary collect's.
        s.powerUps.spatulaChance = 0;
        s.field.flashForwardChance = 0;
        s.rewards.rainbowFallChance = 0;  // nor is a falling Rainbow Cookie
    }

    Runtime& rt() { return game_.rt(); }
    game::GameState& state() { return game::state(rt()); }

    // One frame. The power-ups stay idle (none falls due) and the minute's save does not come
    // round: both are work of their own, not of a frame of the field.
    void frame() {
        game::GameState& s = state();
        s.powerUps.discoCounter = 1;
        s.loop.forceSaveCounter = 0;
        game_.engine().advanceFrame();
    }

    long loopAllocations = 0;

private:
    test::TestGame game_;
};

// Counters: allocs_per_frame, everything the engine's frame allocates (the field and every
// other module's timers and transitions); field_allocs_per_frame, the field's loop alone.
void BM_FullFieldFrame(benchmark::State& state) {
    FullField f;
    const long before = allocationCount.load();
    long frames = 0;
    for (auto _ : state) {
        f.frame();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocationCount.load() - before) / n;
    state.counters["field_allocs_per_frame"] = static_cast<double>(f.loopAllocations) / n;
    state.counters["desserts"] = static_cast<double>(f.state().field.fieldDesserts.size());
}
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMicrosecond);

// One finger collect of a dessert on the full field, as its touch listener makes it: its value,
// pay, count, floating number and league step. Between collects (not measured) half a second
// of frames removes the collected dessert, spawns the next and fades the number back into the
// pool, and the season's count goes back to 0: a rank-up, with its popup, is not an ordinary
// collect.
void BM_FingerCollect(benchmark::State& state) {
    FullField f;
    long allocations = 0, collects = 0;
    pf::TouchEvent touch;
    touch.phase = pf::Phase::Began;
    for (auto _ : state) {
        game::FieldDessert* target = nullptr;
        for (auto& [id, d] : f.state().field.desserts)
            if (d.listener != 0 && !d.isCrit && !d.isFirework) {
                target = &d;
                break;
            }
        if (!target) {
            state.SkipWithError("no dessert to collect");
            break;
        }
        const long before = allocationCount.load();
        game::moveFinger(f.rt(), *target, touch);
        allocations += allocationCount.load() - before;
        ++collects;
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) f.frame();
        f.state().season.currentSeasonCollects = 0;
        state.ResumeTiming();
    }
    state.counters["allocs_per_collect"] = static_cast<double>(allocations) / static_cast<double>(collects);
}
BENCHMARK(BM_FingerCollect)->Unit(benchmark::kMicrosecond);

// One frame of the full field with every power-up at its top level running at once: the
// bomb, the vacuum and its particles, the laser's beams, the three spikey doughs, the
// radioactive dough, a screen wipe, the crazy hand, the auto collector, a disco and a burst of
// fireworks, all started again (outside the timing) every ten seconds on a field filled up
// again; between those the power-ups clear the field faster than the spawn timers refill it.
void BM_EveryPowerUpFrame(benchmark::State& state) {
    FullField f(true);
    Runtime& r = f.rt();
    auto startAll = [&r] {
        game::Field& field = game::state(r).field;
        while (field.fieldDessertCount < field.maxDesserts) game::makeCookie(r, true);  // a full field again
        game::doShockBomb(r);
        game::doInfinityVacuum(r);
        game::doBouncyLaser(r);
        game::doSpikeyDough(r);
        game::doRadioactiveDough(r);
        game::doScreenWipe(r);
        game::doDisco(r);
        game::doFirework(r, r.globals().WIDTH / 2, r.globals().HEIGHT / 2);
    };
    startAll();
    long frames = 0;
    for (auto _ : state) {
        f.frame();
        if (++frames % 600 == 0) {
            state.PauseTiming();
            startAll();
            state.ResumeTiming();
        }
    }
    state.counters["desserts"] = static_cast<double>(f.state().field.fieldDesserts.size());
}
BENCHMARK(BM_EveryPowerUpFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
