// getTotalFound runs on every recomputation of income: it reads all 432 achievement flags from
// the save table. Measured over a table of a long-played save (about 3,000 keys).
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

void fillSave(dd::Runtime& rt) {
    for (int i = 0; i < 2500; ++i) dd::settings::saveVar(rt, "StatFiller" + std::to_string(i), i);
    const auto& list = dd::achievementList::list(rt);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (k % 2 == 0) dd::settings::saveVar(rt, "ACH" + list[k].name, 1);
}

void BM_GetTotalFound(benchmark::State& state) {
    dd::test::TestGame g;
    fillSave(g.rt());
    int found = 0;
    for (auto _ : state) {
        found = dd::achievementmanager::getTotalFound(g.rt());
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_GetTotalFound)->Unit(benchmark::kMicrosecond);

void BM_GetTotalFoundStructureCategory(benchmark::State& state) {
    dd::test::TestGame g;
    fillSave(g.rt());
    for (auto _ : state) benchmark::DoNotOptimize(dd::achievementmanager::getTotalFound(g.rt(), "structure"));
}
BENCHMARK(BM_GetTotalFoundStructureCategory)->Unit(benchmark::kMicrosecond);

}  // namespace
