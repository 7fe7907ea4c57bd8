// One frame of engine update over a busy tree, and a hit test over it. Also counts heap
// allocations per frame, which should be none once the frame loop is in its steady state.
#include <benchmark/benchmark.h>

#include "allocationcount.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace {

struct BusyWorld {
    pf::Engine engine;
    std::vector<pf::DisplayObject*> objects;
    // listenEvery: one object in this many listens for touches (1 = all of them).
    explicit BusyWorld(int listenEvery = 1) {
        // 2,000 objects in 40 groups of 50, 500 endless moves, 200 repeating timers.
        for (int g = 0; g < 40; ++g) {
            pf::Group* group = engine.newGroup();
            group->x = (g % 8) * 40;
            group->y = (g / 8) * 90;
            for (int i = 0; i < 49; ++i) {
                pf::Shape* r = engine.newRect(group, i % 7 * 5, i / 7 * 10, 8, 8);
                if ((g * 49 + i) % listenEvery == 0) r->addTouchListener([](const pf::TouchEvent&) { return false; });
                objects.push_back(r);
            }
            objects.push_back(group);
        }
        for (int i = 0; i < 500; ++i) startMove(objects[static_cast<size_t>(i * 3)], i);
        for (int i = 0; i < 200; ++i) engine.performWithDelay(10 + i, [] {}, 0);
    }
    void startMove(pf::DisplayObject* o, int i) {
        engine.transitionTo(o, pf::TweenDef{.time = 1e12, .easing = pf::Easing::InOutQuad,
                                            .to = {{pf::Prop::X, 300.0 + i}, {pf::Prop::Alpha, 0.5}}});
    }
};

void BM_FrameUpdate(benchmark::State& state) {
    BusyWorld w;
    for (int i = 0; i < 120; ++i) w.engine.advanceFrame();  // reach the steady state
    long before = allocationCount.load();
    long frames = 0;
    for (auto _ : state) {
        w.engine.advanceFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocationCount.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

// Arg: one object in N listens. A screen has a few hundred listeners at most (buttons, rows,
// desserts); the all-listening tree is the worst case.
void BM_HitTest(benchmark::State& state) {
    BusyWorld w(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        auto hits = w.engine.hitTest(x, 200);
        benchmark::DoNotOptimize(hits.data());
        x = x > 300 ? 0 : x + 7;
    }
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
