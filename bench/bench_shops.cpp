// The bottom-bar panels in a headless game that measures text with the real font: building and
// laying out a further panel (as `new` of each module does: the Structures panel with its 48
// rows, the Upgrades panel with its 33, the Desserts panel with its header and 80 rows), one
// frame of the game while a finger drags an open COMMON list (Structures, Desserts), and one
// frame of a held Structures buy button, which makes one purchase attempt with its redraw of the
// row and the total.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "app/app.h"
#include "benchkit.h"
#include "catalogue/buildinglist.h"
#include "platform/widgets/scroll_view.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "support/testgame.h"

namespace {

namespace bl = dd::buildingList;

pf::DisplayObject* child(const pf::DisplayObject* o, const char* name) {
    const auto* g = static_cast<const pf::Group*>(o);
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

using Button = pf::Group* dd::game::Construction::*;
using Slot = std::optional<dd::game::KeptPanel> dd::game::Panels::*;

// A started game with ten structures owned and a bottom-bar panel open on COMMON (by default
// the Structures panel).
struct OpenPanel {
    explicit OpenPanel(Button button = &dd::game::Construction::structuresButton,
                       Slot slot = &dd::game::Panels::actualbuildingscreen,
                       const char* listName = "commonstructuresscreen")
        : app(dd::bench::bootHeadless(dir)) {
        dd::Runtime& rt = app->rt();
        for (int i = 1; i <= 10; ++i) bl::setQuantityOwned(rt, "s" + std::to_string(i), 5);
        app->driver().wait(200);
        dd::game::reloadAllScreens(rt, "structure");
        panel = (dd::game::state(rt).display.panels.*slot)->group;
        const pf::Point at = pf::Driver::centre(*(dd::game::state(rt).construction.*button));
        app->driver().tap(at.x, at.y);
        app->driver().wait(400);
        list = static_cast<pf::ScrollView*>(child(child(panel, "panelBody"), listName));
    }
    dd::test::TempDir dir;
    std::unique_ptr<dd::app::App> app;
    pf::DisplayObject* panel = nullptr;
    pf::ScrollView* list = nullptr;
};

void buildPanels(benchmark::State& state, dd::game::KeptPanel (*create)(dd::Runtime&)) {
    OpenPanel g;
    dd::Runtime& rt = g.app->rt();
    for (auto _ : state) {
        dd::game::KeptPanel p = create(rt);
        state.PauseTiming();
        p.group->removeSelf();
        g.app->engine().advanceFrame();
        state.ResumeTiming();
    }
}

void BM_StructuresPanelBuild(benchmark::State& state) { buildPanels(state, &dd::buildingupgradesscreen::create); }
BENCHMARK(BM_StructuresPanelBuild)->Unit(benchmark::kMillisecond);
void BM_UpgradesPanelBuild(benchmark::State& state) { buildPanels(state, &dd::gameupgradesscreen::create); }
BENCHMARK(BM_UpgradesPanelBuild)->Unit(benchmark::kMillisecond);
void BM_DessertsPanelBuild(benchmark::State& state) { buildPanels(state, &dd::cookieupgradescreen::create); }
BENCHMARK(BM_DessertsPanelBuild)->Unit(benchmark::kMillisecond);

// A finger drags the open list up and down, a frame at a time.
void scrollFrames(benchmark::State& state, OpenPanel& g) { dd::bench::dragFrames(state, g.app->engine(), 160, 250); }

void BM_StructuresPanelScrollFrame(benchmark::State& state) {
    OpenPanel g;
    scrollFrames(state, g);
}
BENCHMARK(BM_StructuresPanelScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_DessertsPanelScrollFrame(benchmark::State& state) {
    OpenPanel g(&dd::game::Construction::dessertsButton, &dd::game::Panels::actualcookiescreen, "commoncookiesscreen");
    scrollFrames(state, g);
}
BENCHMARK(BM_DessertsPanelScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_StructuresHeldPurchaseFrame(benchmark::State& state) {
    OpenPanel g;
    dd::Runtime& rt = g.app->rt();
    pf::Engine& e = g.app->engine();
    const pf::Point buy = pf::Driver::centre(*child(g.list->content().child(0), "buyButton"));
    e.touch(pf::Phase::Began, buy.x, buy.y);
    g.app->driver().wait(700);  // the repeat runs: an attempt a frame
    for (auto _ : state) {
        state.PauseTiming();
        bl::setQuantityOwned(rt, "s1", 5);
        dd::game::modifyCookieCount(rt, 1e9);
        state.ResumeTiming();
        e.advanceFrame();
    }
    e.touch(pf::Phase::Ended, buy.x, buy.y);
}
BENCHMARK(BM_StructuresHeldPurchaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
