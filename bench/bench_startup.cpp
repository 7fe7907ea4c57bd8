// Start-up to the first frame, headless: the whole start-up sequence (save store, catalogues,
// sound, blockers, the scene) into a fresh documents folder, then one frame; and on until the
// load screen goes (`finishedLoading`), once the scene has built its three panels.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "core/globals.h"
#include "support/testgame.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<dd::test::TempDir>();
        dd::app::Options o;
        o.headless = true;
        o.documents = dir->path() / "Documents";
        o.clock = 1798372800;
        o.seed = 1;
        state.ResumeTiming();
        {
            dd::app::App app(o);
            app.boot();  // start-up, then the first frame
            benchmark::DoNotOptimize(app.engine().frameCount());
            state.PauseTiming();
        }
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// Start-up until the load screen goes: the first frame, then frames until the scene's three
// panels are built and the Desserts panel ends the load screen. The counter gives the game time
// that takes on the virtual clock.
void BM_StartupToFinishedLoading(benchmark::State& state) {
    double gameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<dd::test::TempDir>();
        dd::app::Options o;
        o.headless = true;
        o.documents = dir->path() / "Documents";
        o.clock = 1798372800;
        o.seed = 1;
        state.ResumeTiming();
        {
            dd::app::App app(o);
            app.boot();
            const double start = app.engine().now();
            while (!app.rt().globals().finishedLoading && app.engine().frameCount() < 600) app.engine().advanceFrame();
            gameMs = app.engine().now() - start;
            benchmark::DoNotOptimize(app.engine().frameCount());
            state.PauseTiming();
        }
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["gameMsAfterFirstFrame"] = gameMs;
}
BENCHMARK(BM_StartupToFinishedLoading)->Unit(benchmark::kMillisecond);

// A later start: a save file with progress already there.
void BM_StartupWithASave(benchmark::State& state) {
    dd::test::TempDir dir;
    dd::app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.seed = 1;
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
