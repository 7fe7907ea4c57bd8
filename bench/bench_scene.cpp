// Income is recomputed after every purchase and whenever a boost starts or ends. Measured with
// every catalogue full: all 48 structures at 1,000 owned, every showcase item unlocked, every
// upgrade at its top level and Cupcakes held; with and without the CpS label on screen.
#include <benchmark/benchmark.h>

#include <variant>

#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "catalogue/showcaselist.h"
#include "core/currencymanager.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

void fillEverything(dd::Runtime& rt) {
    for (const std::string& key : dd::buildingList::externalBuildingTable(rt))
        dd::buildingList::setQuantityOwned(rt, key, 1000);
    for (auto& [name, item] : dd::showcaseList::showcaseTable(rt)) item.hasUnlocked = 1;
    for (auto& [key, record] : dd::gameList::gameTable(rt))
        if (auto* r = std::get_if<dd::gameList::UpgradeRecord>(&record))
            dd::gameList::setLevel(rt, *r, dd::gameList::maxLevel(*r));
    dd::currencymanager::setCurrencyAvailablePrestige(rt, 1e9);
    dd::game::setAllGameUpgrades(rt);
}

void BM_RecalculateCpsEverythingFull(benchmark::State& state) {
    dd::test::TestGame g;
    fillEverything(g.rt());
    for (auto _ : state) {
        dd::game::recalculateCps(g.rt());
        benchmark::DoNotOptimize(dd::game::getCookieCps(g.rt()));
    }
    state.counters["cps"] = dd::game::getCookieCps(g.rt());
}
BENCHMARK(BM_RecalculateCpsEverythingFull)->Unit(benchmark::kMicrosecond);

void BM_RecalculateCpsEverythingFullWithLabel(benchmark::State& state) {
    dd::test::TestGame g;
    fillEverything(g.rt());
    dd::game::state(g.rt()).display.cpsLabel = g.engine().newText(nullptr, "0/sec");
    for (auto _ : state) dd::game::recalculateCps(g.rt());
}
BENCHMARK(BM_RecalculateCpsEverythingFullWithLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
