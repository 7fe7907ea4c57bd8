// Every state of the screen table, opened in a started headless game that draws each frame
// offscreen at the window's size, as the window would: the open call, the first frame after it
// (update and drawing) and the worst frame of the first 1.5 s. A state with steps is measured
// again after its steps: their first frame and the worst of the next 1.5 s. Each state is one
// benchmark (time: the open call and the first frame, the frame a player waits for); at the end
// the ten slowest states are listed, slowest first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "benchkit.h"
#include "app/screentable.h"
#include "core/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct StateTimes {
    std::string label;
    double openMs = 0, firstFrameMs = 0, worstFrameMs = 0;
    double slowest() const { return std::max(openMs + firstFrameMs, worstFrameMs); }
};
std::vector<StateTimes> gTimes;

// One frame as the window runs it: the update, then the drawing.
double timedFrame(dd::app::App& game) {
    const auto begun = Clock::now();
    game.engine().advanceFrame();
    game.backend().renderFrame(game.engine());
    return msSince(begun);
}

// The first frame and the worst one of the next `ms`.
void frames(dd::app::App& game, double ms, double& first, double& worst) {
    first = timedFrame(game);
    worst = first;
    const double until = game.engine().now() + ms;
    while (game.engine().now() < until - 1e-6) worst = std::max(worst, timedFrame(game));
}

void openState(benchmark::State& state, const dd::screentable::Entry* entry, const dd::screentable::View* view,
               StateTimes* times) {
    for (auto _ : state) {
        dd::test::TempDir dir;
        auto game = dd::bench::bootHeadless(dir);
        // A player opens screens once the load screen has gone: start-up and its pictures are
        // drawn first, then a few frames of the bakery at rest.
        for (int i = 0; i < 600 && !game->rt().globals().finishedLoading; ++i) timedFrame(*game);
        for (int i = 0; i < 6; ++i) timedFrame(*game);
        const auto begun = Clock::now();
        const bool opened = entry->open(game->rt(), view->arg);
        times->openMs = msSince(begun);
        if (!opened) {
            state.SkipWithError("the screen did not open");
            return;
        }
        frames(*game, 1500, times->firstFrameMs, times->worstFrameMs);
        if (view->steps) {
            view->steps(game->driver());
            double first = 0, worst = 0;
            frames(*game, 1500, first, worst);
            times->worstFrameMs = std::max({times->worstFrameMs, first, worst});
        }
        state.SetIterationTime((times->openMs + times->firstFrameMs) / 1000.0);
    }
    state.counters["openMs"] = times->openMs;
    state.counters["firstFrameMs"] = times->firstFrameMs;
    state.counters["worstFrameMs"] = times->worstFrameMs;
}

void registerStates() {
    std::size_t count = 0;
    for (const auto& e : dd::screentable::entries()) count += e.views.size();
    gTimes.reserve(count);  // the benchmarks keep pointers into it
    for (const auto& e : dd::screentable::entries())
        for (const auto& v : e.views) {
            std::string label = e.name + (v.arg.empty() ? "" : ":" + v.arg.substr(0, 30)) +
                                (v.state.empty() ? "" : " [" + v.state + "]");
            gTimes.push_back(StateTimes{.label = label});
            StateTimes* times = &gTimes.back();
            benchmark::RegisterBenchmark(("BM_Screen/" + label).c_str(),
                                         [&e, &v, times](benchmark::State& s) { openState(s, &e, &v, times); })
                ->Iterations(1)
                ->Repetitions(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
}

void printSlowest() {
    std::vector<const StateTimes*> measured;
    for (const auto& t : gTimes)
        if (t.firstFrameMs > 0) measured.push_back(&t);
    std::sort(measured.begin(), measured.end(),
              [](const StateTimes* a, const StateTimes* b) { return a->slowest() > b->slowest(); });
    if (measured.empty()) return;
    std::printf("\nThe ten slowest screen states (ms): open call + first frame, and the worst frame of 1.5 s\n");
    std::printf("%-58s %8s %8s %8s\n", "state", "open", "first", "worst");
    for (std::size_t i = 0; i < measured.size() && i < 10; ++i)
        std::printf("%-58s %8.2f %8.2f %8.2f\n", measured[i]->label.c_str(), measured[i]->openMs,
                    measured[i]->firstFrameMs, measured[i]->worstFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
    registerStates();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSlowest();
    return 0;
}
