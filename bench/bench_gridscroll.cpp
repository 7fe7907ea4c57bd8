// A finger drags a large grid up and down in a started headless game: the collectibles screen
// with every collectible found (96 cells) and a cookie set's grid. The step is one moved touch
// (what the grid does with it); the frame is the step and the game's frame after it.
// Target: a step under 50 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchkit.h"
#include "app/screentable.h"

namespace {

struct OpenGrid {
    explicit OpenGrid(const char* screen) : app(dd::bench::bootHeadless(dir)) {
        app->driver().wait(200);
        ok = dd::screentable::open(app->rt(), screen);
        app->driver().wait(1000);
    }
    dd::test::TempDir dir;
    std::unique_ptr<dd::app::App> app;
    bool ok = false;
};

// Moved touches only, between 20 and 200 points above `top`, after the finger went down at
// (x, top) and past the slop.
void dragSteps(benchmark::State& state, pf::Engine& e, double x, double top) {
    e.touch(pf::Phase::Began, x, top);
    e.touch(pf::Phase::Moved, x, top - 20);
    e.advanceFrame();
    double y = top - 20, step = -4;
    for (auto _ : state) {
        y += step;
        if (y < top - 200 || y > top - 20) step = -step;
        e.touch(pf::Phase::Moved, x, y);
    }
    e.touch(pf::Phase::Ended, x, y);
}

// The finger goes down on a cell (x, top) of the screen's grid.
void scroll(benchmark::State& state, const char* screen, double x, double top, bool withFrames) {
    OpenGrid g(screen);
    if (!g.ok) {
        state.SkipWithError("the screen did not open");
        return;
    }
    if (withFrames)
        dd::bench::dragFrames(state, g.app->engine(), x, top);
    else
        dragSteps(state, g.app->engine(), x, top);
}

void BM_CollectiblesGridScrollStep(benchmark::State& state) { scroll(state, "collectiblesscreen:all", 127, 430, false); }
BENCHMARK(BM_CollectiblesGridScrollStep)->Unit(benchmark::kMicrosecond);
void BM_CollectiblesGridScrollFrame(benchmark::State& state) { scroll(state, "collectiblesscreen:all", 127, 430, true); }
BENCHMARK(BM_CollectiblesGridScrollFrame)->Unit(benchmark::kMicrosecond);
void BM_CookieSetGridScrollStep(benchmark::State& state) { scroll(state, "cookiesetgrid:Frosted", 126, 265, false); }
BENCHMARK(BM_CookieSetGridScrollStep)->Unit(benchmark::kMicrosecond);
void BM_CookieSetGridScrollFrame(benchmark::State& state) { scroll(state, "cookiesetgrid:Frosted", 126, 265, true); }
BENCHMARK(BM_CookieSetGridScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
