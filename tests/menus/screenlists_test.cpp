// The scroll lists of the full screens from several folders, as they stand once a screen has
// settled: the same width, centred, under the top bar, never reaching past the visible area, and
// where the back button shares the lower corner, ending before it; a taller screen gives the
// list its extra height.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "collections/journalscreen.h"
#include "core/globals.h"
#include "menus/extrasscreen.h"
#include "menuworld.h"
#include "online/communityscreen.h"
#include "online/leaguetiersscreen.h"
#include "online/topteams.h"
#include "platform/widgets/scroll_view.h"

using namespace dd;
using menutest::MenuWorld;

namespace {

struct Placed {
    double left = 0, top = 0, width = 0, height = 0;
    double backTop = 0;  // the back button's upper edge
};

using Open = std::function<void(Runtime&)>;

Placed openAndMeasure(MenuWorld& w, const Open& open, const char* screen, const char* list) {
    Placed p;
    open(w.rt());
    w.advance(600);
    auto* view = dynamic_cast<pf::ScrollView*>(w.named(list));
    EXPECT_NE(view, nullptr) << list;
    pf::DisplayObject* back = w.named("backButton");
    EXPECT_NE(back, nullptr) << screen;
    if (!view || !back) return p;
    const pf::Point origin = view->contentToLocal(0, 0);
    p.left = -origin.x;
    p.top = -origin.y;
    p.width = view->viewWidth();
    p.height = view->viewHeight();
    p.backTop = back->contentBounds().yMin;
    return p;
}

}  // namespace

TEST(ScreenLists, StandCentredUnderTheTopBarAndEndBeforeTheBackButtonOrTheBottom) {
    struct Case {
        const char* screen;
        Open open;
        const char* list;
        bool aboveBack;  // the list stops where the back button begins
    } cases[] = {
        {"extras", [](Runtime& rt) { (void)extrasscreen::create(rt); }, "extrasList", true},
        {"community", [](Runtime& rt) { (void)communityscreen::create(rt); }, "communityList", true},
        {"journal", [](Runtime& rt) { (void)journalscreen::create(rt); }, "journalList", true},
        {"league tiers", [](Runtime& rt) { (void)leaguetiersscreen::create(rt); }, "tiersList", false},
        {"top teams", [](Runtime& rt) { (void)topteams::create(rt); }, "topTeamsList", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::map<int, double> heights;
        for (int windowH : {480, 568}) {
            SCOPED_TRACE(windowH);
            MenuWorld w({.windowW = 320, .windowH = windowH});
            const Globals& g = w.gl();
            const Placed p = openAndMeasure(w, c.open, c.screen, c.list);
            EXPECT_EQ(p.width, 316);
            EXPECT_NEAR(p.left + p.width / 2, g.WIDTH / 2, 1e-9) << "centred on the screen";
            EXPECT_NEAR(p.top, g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset, 1e-9);
            EXPECT_LE(p.top + p.height, g.maxVisibleY + 1e-9) << "nothing scrolls out of sight inside the list";
            if (c.aboveBack) EXPECT_LE(p.top + p.height, p.backTop + 1e-9) << "no row passes under the back button";
            heights[windowH] = p.height;
        }
        EXPECT_GT(heights[568], heights[480]) << "the taller screen's list is taller";
        EXPECT_LE(heights[568] - heights[480], 568 - 480 + 1e-9);
    }
}
