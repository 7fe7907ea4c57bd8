// Income is recomputed after every purchase and whenever a boost starts or ends. Measured with
// every catalogue full: all 48 structures at 1,000 owned, every showcase item unlocked, every
// upgrade at its top level and Cupcakes held; with and without the CpS label on screen; and
// with every tiered structure owned too (named, super and bakery at 1,000, every gold version
// bought, every structure upgrade at its top level, every named structure's timed boost running).
#include <benchmark/benchmark.h>

#include <variant>

#include "catalogue/boostmanager.h"
#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "catalogue/showcaselist.h"
#include "catalogue/structlist.h"
#include "core/currencymanager.h"
#include "platform/engine.h"
#include "scene/balance.h"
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

void fillEveryTieredRecord(dd::Runtime& rt) {
    namespace bl = dd::buildingList;
    for (auto& [key, r] : bl::buildingTable(rt)) {
        if (r.kind == bl::Kind::Gold) bl::setBought(rt, key);
        else if (r.kind != bl::Kind::Shop) bl::setQuantityOwned(rt, key, 1000);
    }
    for (auto& [key, u] : dd::structList::structTable(rt)) u.level = u.maxLevel;
    for (const bl::StructureRecord* r : bl::namedStructures(rt)) dd::boostmanager::startStructBoost(rt, r->name);
}

void BM_RecalculateCpsEveryTieredRecordOwned(benchmark::State& state) {
    dd::test::TestGame g;
    fillEverything(g.rt());
    fillEveryTieredRecord(g.rt());
    for (auto _ : state) {
        dd::game::recalculateCps(g.rt());
        benchmark::DoNotOptimize(dd::game::getCookieCps(g.rt()));
    }
    state.counters["cps"] = dd::game::getCookieCps(g.rt());
    state.counters["superStructBoost"] = dd::game::getSuperStructBoost(g.rt());
}
BENCHMARK(BM_RecalculateCpsEveryTieredRecordOwned)->Unit(benchmark::kMicrosecond);

}  // namespace
