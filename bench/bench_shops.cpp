// The Structures panel in a headless game that measures text with the real font: building and
// laying out a further panel with its 48 rows (as `new` of the module does), one frame of the
// game while a finger drags the open COMMON list, and one frame of a held buy button, which makes
// one purchase attempt with its redraw of the row and the total.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "catalogue/buildinglist.h"
#include "platform/widgets/scroll_view.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "shops/buildingupgradesscreen.h"
#include "support/testgame.h"

namespace {

namespace bl = dd::buildingList;

pf::DisplayObject* child(const pf::DisplayObject* o, const char* name) {
    const auto* g = static_cast<const pf::Group*>(o);
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

// A started game with ten structures owned and the Structures panel open on COMMON.
struct OpenPanel {
    OpenPanel() {
        dd::app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = 1798372800;
        o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
        app = std::make_unique<dd::app::App>(o);
        app->boot();
        dd::Runtime& rt = app->rt();
        for (int i = 1; i <= 10; ++i) bl::setQuantityOwned(rt, "s" + std::to_string(i), 5);
        app->driver().wait(200);
        dd::game::reloadAllScreens(rt, "structure");
        panel = dd::game::state(rt).display.panels.actualbuildingscreen->group;
        app->driver().tap(pf::Driver::centre(*dd::game::state(rt).construction.structuresButton).x,
                          pf::Driver::centre(*dd::game::state(rt).construction.structuresButton).y);
        app->driver().wait(400);
        list = static_cast<pf::ScrollView*>(child(child(panel, "panelBody"), "commonstructuresscreen"));
    }
    dd::test::TempDir dir;
    std::unique_ptr<dd::app::App> app;
    pf::DisplayObject* panel = nullptr;
    pf::ScrollView* list = nullptr;
};

void BM_StructuresPanelBuild(benchmark::State& state) {
    OpenPanel g;
    dd::Runtime& rt = g.app->rt();
    for (auto _ : state) {
        dd::game::KeptPanel p = dd::buildingupgradesscreen::create(rt);
        state.PauseTiming();
        p.group->removeSelf();
        g.app->engine().advanceFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StructuresPanelBuild)->Unit(benchmark::kMillisecond);

void BM_StructuresPanelScrollFrame(benchmark::State& state) {
    OpenPanel g;
    pf::Engine& e = g.app->engine();
    const double x = 160, top = 250;
    e.touch(pf::Phase::Began, x, top);
    e.touch(pf::Phase::Moved, x, top - 20);  // past the slop: the list follows the finger
    double y = top - 20, step = -4;
    for (auto _ : state) {
        y += step;
        if (y < top - 200 || y > top - 20) step = -step;
        e.touch(pf::Phase::Moved, x, y);
        e.advanceFrame();
    }
    e.touch(pf::Phase::Ended, x, y);
}
BENCHMARK(BM_StructuresPanelScrollFrame)->Unit(benchmark::kMicrosecond);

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
