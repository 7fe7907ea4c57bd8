// The dark upgrades and milk screens are built whenever a tab switches between them, and the
// dark screen re-evaluates the look of its 25 rows every 500 ms. Measured on a save far along
// (rows locked, short, affordable and at the top; milks locked and open): building each screen,
// and one look refresh of the 25 dark rows, with texts measured in the game's own font. Taking a
// screen down again is left out of the time.
#include <benchmark/benchmark.h>

#include "core/currencymanager.h"
#include "core/main.h"
#include "platform/engine.h"
#include "platform/sdl/fonts.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "prestige/upgradetabbar.h"
#include "support/testgame.h"

namespace {

struct FarAlong {
    dd::test::TestGame game;
    pf::sdl::TtfTextMeasurer measurer{DD_DEFAULT_FONT};
    FarAlong() {
        game.engine().setTextMeasurer(&measurer);
        dd::runMain(game.rt());
        game.advance(100);
        dd::upgradetabbar::seedFarAlongSample(game.rt());
    }
};

// Builds a screen each iteration; taking it down again stays out of the time.
template <class Screen>
void buildEachTime(benchmark::State& state, Screen& (*create)(dd::Runtime&)) {
    FarAlong f;
    for (auto _ : state) {
        Screen& s = create(f.game.rt());
        benchmark::DoNotOptimize(&s);
        state.PauseTiming();
        s.animateOff(dd::screens::Side::None);
        f.game.engine().advanceFrame();
        state.ResumeTiming();
    }
}

dd::disposecookiesupgradesscreen::Screen& buildDark(dd::Runtime& rt) {
    return dd::disposecookiesupgradesscreen::create(rt);
}

void BM_BuildDarkUpgradesScreen(benchmark::State& state) { buildEachTime(state, &buildDark); }
BENCHMARK(BM_BuildDarkUpgradesScreen)->Unit(benchmark::kMillisecond);

void BM_BuildMilkScreen(benchmark::State& state) { buildEachTime(state, &dd::fridgescreen::create); }
BENCHMARK(BM_BuildMilkScreen)->Unit(benchmark::kMillisecond);

void BM_DarkRowsLookRefresh(benchmark::State& state) {
    FarAlong f;
    auto& s = dd::disposecookiesupgradesscreen::create(f.game.rt());
    // The balance swings across the open rows' prices, so their looks change every time.
    bool rich = false;
    for (auto _ : state) {
        state.PauseTiming();
        rich = !rich;
        dd::currencymanager::setCurrencyAvailableDark(f.game.rt(), rich ? 1e12 : 0);
        state.ResumeTiming();
        s.reloadBackgroundImageData();
    }
    state.counters["rows"] = static_cast<double>(s.rows().size());
}
BENCHMARK(BM_DarkRowsLookRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
