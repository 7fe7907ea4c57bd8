// The tiered building screen's two refreshes, in a headless game that measures text with the
// real font: the full reload of its 45 rows, nine tier headers and total label that follows
// every purchase (here with 100 units and levels a tap, so every price sums 100 terms, and one
// structure's count changing each time, as a purchase does), and the 500 ms refresh that
// recolours the rows (the balance swinging across every price each time, so every colour flips).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app.h"
#include "benchkit.h"
#include "catalogue/buildinglist.h"
#include "core/settings.h"
#include "scene/balance.h"
#include "support/testgame.h"
#include "tiered/buildingvariants.h"
#include "tiered/tieredbuildingscreen.h"

namespace {

namespace bl = dd::buildingList;

// A game with every named structure owned, the buy quantity at 100, and the building screen open.
struct OpenScreen {
    explicit OpenScreen(std::string_view variant = "") {
        app = dd::bench::bootHeadless(dir);
        dd::Runtime& rt = app->rt();
        for (const std::string& key : bl::tieredStructureTable(rt)) bl::setQuantityOwned(rt, key, 50);
        dd::settings::saveVar(rt, "StructureBuySpeed", 100);
        if (variant.empty()) {
            screen = &dd::tieredbuildingscreen::create(rt, "none");
        } else {
            dd::game::modifyCookieCount(rt, 1e300);
            variantScreen = &dd::tieredvariants::create(rt, variant, "none");
        }
        app->driver().wait(300);
    }
    dd::test::TempDir dir;
    std::unique_ptr<dd::app::App> app;
    dd::tieredbuildingscreen::Screen* screen = nullptr;
    dd::tieredvariants::Screen* variantScreen = nullptr;
};

void BM_BuildingScreenFullReload(benchmark::State& state) {
    OpenScreen g;
    dd::Runtime& rt = g.app->rt();
    double owned = 50;
    for (auto _ : state) {
        bl::setQuantityOwned(rt, "CookiePress", ++owned);
        g.screen->reloadAllData();
    }
}
BENCHMARK(BM_BuildingScreenFullReload)->Unit(benchmark::kMillisecond);

void BM_BuildingScreenRefresh(benchmark::State& state) {
    OpenScreen g;
    dd::Runtime& rt = g.app->rt();
    bool rich = false;
    for (auto _ : state) {
        dd::game::modifyCookieCount(rt, rich ? -1e300 : 1e300);
        rich = !rich;
        g.screen->reloadBackgroundImageData();
    }
}
BENCHMARK(BM_BuildingScreenRefresh)->Unit(benchmark::kMicrosecond);

// One BUY tap of 100 steps on the 35-row stepwise screen: each step pays one structure and
// reprices every row without redrawing; the texts are rebuilt once at the end.
void BM_VariantHundredStepBuy(benchmark::State& state) {
    OpenScreen g("tieredbuildingscreen48");
    dd::Runtime& rt = g.app->rt();
    dd::tieredvariants::Row& row = *g.variantScreen->row("CookiePress");
    for (auto _ : state) {
        state.PauseTiming();
        bl::setQuantityOwned(rt, "CookiePress", 50);
        state.ResumeTiming();
        g.variantScreen->buy(row);
    }
}
BENCHMARK(BM_VariantHundredStepBuy)->Unit(benchmark::kMillisecond);

}  // namespace
