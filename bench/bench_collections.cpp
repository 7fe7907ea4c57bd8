// The record screens in a headless game that measures text with the real font: building and
// laying out the achievements grid (432 icons under six headings) and the compact panel beside
// the Profile popup, one frame of the game while a finger drags the grid, and building the
// collectibles screen with its 96 cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "benchkit.h"
#include "collections/achievementsscreen.h"
#include "collections/collectiblesscreen.h"
#include "collections/customalertachievements.h"
#include "menus/customalertsettings.h"
#include "menus/mainmenuscreen.h"
#include "support/testgame.h"

namespace {

struct Started {
    Started() : app(dd::bench::bootHeadless(dir)) { app->driver().wait(200); }
    dd::Runtime& rt() { return app->rt(); }
    dd::test::TempDir dir;
    std::unique_ptr<dd::app::App> app;
};

// Builds with `build` each round; the group is removed (and a frame run) outside the timing.
template <class Build>
void buildEachRound(benchmark::State& state, Started& g, Build build) {
    for (auto _ : state) {
        pf::Group* group = build();
        state.PauseTiming();
        group->removeSelf();
        g.app->engine().advanceFrame();
        state.ResumeTiming();
    }
}

void BM_AchievementsGridBuild(benchmark::State& state) {
    Started g;
    buildEachRound(state, g, [&g] { return dd::achievementsscreen::create(g.rt()).group(); });
}
BENCHMARK(BM_AchievementsGridBuild)->Unit(benchmark::kMillisecond);

void BM_AchievementsPanelBuild(benchmark::State& state) {
    Started g;
    dd::screens::HalfSlider& menu = dd::mainmenuscreen::openFromField(g.rt());
    menu.animateHalfOff();
    dd::customalertsettings::Profile& profile = dd::customalertsettings::create(g.rt(), &menu);
    g.app->driver().wait(400);
    profile.slider().animateHalfOff();
    g.app->driver().wait(300);
    buildEachRound(state, g, [&] { return dd::customalertachievements::create(g.rt(), &profile.slider()).group(); });
}
BENCHMARK(BM_AchievementsPanelBuild)->Unit(benchmark::kMillisecond);

// A finger drags the grid up and down, a frame at a time.
void BM_AchievementsGridScrollFrame(benchmark::State& state) {
    Started g;
    (void)dd::achievementsscreen::create(g.rt());
    g.app->driver().wait(300);
    dd::bench::dragFrames(state, g.app->engine(), 160, 300);
}
BENCHMARK(BM_AchievementsGridScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_CollectiblesScreenBuild(benchmark::State& state) {
    Started g;
    buildEachRound(state, g, [&g] { return dd::collectiblesscreen::create(g.rt()).group(); });
}
BENCHMARK(BM_CollectiblesScreenBuild)->Unit(benchmark::kMillisecond);

}  // namespace
