// What the benchmarks of a started game share: a headless game booted on a fixed clock with its
// servers at a closed port, and a finger that drags a list up and down, a frame at a time.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "support/testgame.h"

namespace dd::bench {

// A headless game, booted, with its documents in `dir` and its clock at 2026-12-27 12:00 UTC; its
// servers point at a closed port, so no request is ever answered.
inline std::unique_ptr<app::App> bootHeadless(const test::TempDir& dir) {
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
    auto game = std::make_unique<app::App>(o);
    game->boot();
    return game;
}

// A finger goes down at (x, top) and moves past the slop, so the list under it follows; each
// round it moves 4 points and one frame runs, turning between 20 and 200 points above `top`.
// It lifts after the last round.
inline void dragFrames(benchmark::State& state, pf::Engine& e, double x, double top) {
    e.touch(pf::Phase::Began, x, top);
    e.touch(pf::Phase::Moved, x, top - 20);
    double y = top - 20, step = -4;
    for (auto _ : state) {
        y += step;
        if (y < top - 200 || y > top - 20) step = -step;
        e.touch(pf::Phase::Moved, x, y);
        e.advanceFrame();
    }
    e.touch(pf::Phase::Ended, x, y);
}

}  // namespace dd::bench
