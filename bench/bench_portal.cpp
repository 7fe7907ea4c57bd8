// The cookie sink sends once a frame while a finger is held, so one send must stay cheap: the
// price, the quick payment, the achievement check and the flying cookie. Measured in a started
// game with the sink open and a finger down, from level 101 on (the check unlocks each further
// "Dispose<k>" as its level comes), with the flying cookies of the last 24 sends (400 ms of
// them) in the air.
#include <benchmark/benchmark.h>

#include <string>

#include "core/main.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/balance.h"
#include "support/testgame.h"

namespace {

void BM_SinkSend(benchmark::State& state) {
    dd::test::TestGame g;
    dd::settings::saveVar(g.rt(), "TotalDisposed", 100000);
    dd::settings::forceSave(g.rt());
    dd::runMain(g.rt());
    g.advance(100);
    dd::disposecookiesscreen::CookieSink& sink = dd::disposecookiesscreen::create(g.rt());
    g.advance(300);
    // The finger stays down; the timer is stopped so that only the measured sends run.
    sink.stopStuff();
    g.engine().touch(pf::Phase::Began, 160, 110);
    int inFlight = 0;
    for (auto _ : state) {
        if (dd::game::getCookieCount(g.rt()) < 1e300) dd::game::modifyCookieCount(g.rt(), 1e300);
        sink.sendTick();
        if (++inFlight == 24) {
            state.PauseTiming();
            g.advance(400);  // those cookies land and make way for the next ones
            inFlight = 0;
            state.ResumeTiming();
        }
    }
    const double sent = sink.units() - 100000;
    if (sent != static_cast<double>(state.iterations()))
        state.SkipWithError(("some ticks sent nothing: " + std::to_string(sent) + " sends").c_str());
    state.counters["level"] = dd::disposecookiesscreen::levelOf(sink.units());
}
BENCHMARK(BM_SinkSend)->Unit(benchmark::kMicrosecond);

}  // namespace
