// Start-up to the first frame, headless: the whole start-up sequence (save store, catalogues,
// sound, blockers, the scene) into a fresh documents folder, then one frame; and on until the
// load screen goes (`finishedLoading`), once the scene has built its three panels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "core/globals.h"
#include "support/testgame.h"

namespace {

// A headless run on a fixed clock and seed, saving into `documents`.
dd::app::Options headless(const std::filesystem::path& documents) {
    dd::app::Options o;
    o.headless = true;
    o.documents = documents;
    o.clock = 1798372800;
    o.seed = 1;
    return o;
}

// Start-up into a fresh documents folder, to the first frame or on until the load screen goes
// (the scene's three panels built, the Desserts panel ending the load screen). The counter
// gives the game time after the first frame on the virtual clock.
void startFresh(benchmark::State& state, bool untilLoaded) {
    double gameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<dd::test::TempDir>();
        const dd::app::Options o = headless(dir->path() / "Documents");
        state.ResumeTiming();
        {
            dd::app::App app(o);
            app.boot();  // start-up, then the first frame
            const double start = app.engine().now();
            while (untilLoaded && !app.rt().globals().finishedLoading && app.engine().frameCount() < 600)
                app.engine().advanceFrame();
            gameMs = app.engine().now() - start;
            benchmark::DoNotOptimize(app.engine().frameCount());
            state.PauseTiming();
        }
        dir.reset();
        state.ResumeTiming();
    }
    if (untilLoaded) state.counters["gameMsAfterFirstFrame"] = gameMs;
}

void BM_StartupToFirstFrame(benchmark::State& state) { startFresh(state, false); }
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
void BM_StartupToFinishedLoading(benchmark::State& state) { startFresh(state, true); }
BENCHMARK(BM_StartupToFinishedLoading)->Unit(benchmark::kMillisecond);

// A later start: a save file with progress already there.
void BM_StartupWithASave(benchmark::State& state) {
    dd::test::TempDir dir;
    dd::app::Options o = headless(dir.path() / "Documents");
    o.seconds = 1;
    { dd::app::App first(o); first.run(); }  // writes the save
    o.seconds.reset();
    for (auto _ : state) {
        dd::app::App app(o);
        app.boot();
        benchmark::DoNotOptimize(app.engine().frameCount());
    }
}
BENCHMARK(BM_StartupWithASave)->Unit(benchmark::kMillisecond);

}  // namespace
