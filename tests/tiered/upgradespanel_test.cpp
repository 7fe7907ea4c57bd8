// The six-tab upgrades panel played as a player would: the tab buttons and their pops, each tab's
// refresh in its order, the close strip, the four operations before and after closing, the back
// key, and every tab through the layout audit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screentable.h"
#include "core/globals.h"
#include "scene/game.h"
#include "support/layoutaudit.h"
#include "tableaudit.h"
#include "tieredworld.h"
#include "tiered/upgradesscreen.h"

namespace {

using namespace dd;
using tieredtest::TieredWorld;
using upgradesscreen::Panel;

// The panel with every content's two operations replaced by ones that log what they are asked.
struct Logged {
    // Borrowed from the reference create() returned, so it is good only while the TieredWorld that
    // built the panel lives.
    Panel* panel;
    std::vector<std::string> calls;
};

// Hands the panel back with its real operations still in place. The logging ones keep a pointer to
// the calls vector, so logContents() has to run on the caller's own Logged, at the address it will
// keep, and not in here on a local about to be returned.
Logged openLogged(TieredWorld& w) {
    Panel& p = upgradesscreen::create(w.rt());
    w.advance(300);
    return Logged{&p, {}};
}

// Puts plain loggers into all six contents and so also drops any wrapper a test has laid over
// them, which is how the tab test gets back to a clean start between cases. Entries read
// "struct.reloadData". The Logged must stay where it is while the panel can still call them.
void logContents(Logged& l) {
    // contents() gives a read-only view. The cast lets the functions be swapped in the panel's own
    // array, so that taps and the force operations run the loggers; a copy of the array would
    // leave the panel calling the real ones.
    auto& contents = const_cast<std::array<upgradesscreen::Content, 6>&>(l.panel->contents());
    for (upgradesscreen::Content& c : contents) {
        const std::string kind = c.kind;
        std::vector<std::string>* calls = &l.calls;
        c.reloadData = [calls, kind] { calls->push_back(kind + ".reloadData"); };
        c.reloadBackgroundImageData = [calls, kind] { calls->push_back(kind + ".reloadBackgroundImageData"); };
    }
}

// The names come in row order. Comparing the result with a one-element list checks two things at
// once: that the tab is on and that no other button stayed on with it.
std::vector<std::string> onButtons(const Panel& p) {
    std::vector<std::string> on;
    for (const upgradesscreen::TabButton* b : p.buttons())
        if (b->isOn()) on.push_back(b->name());
    return on;
}

TEST(SixTabPanel, BuildsSixContentsWithTheFirstShownAndTheTabRowInPlace) {
    TieredWorld w;
    Panel& p = upgradesscreen::create(w.rt());
    const Globals& gl = w.rt().globals();
    // Contents and buttons are held in different orders, so one index means different tabs:
    // contents()[1] is "game" while buttons()[1] is "struct". Code that pairs them has to go by
    // name.
    const std::vector<std::string> buildOrder = {"building", "game", "cookies", "struct", "theme", "candy"};
    const std::vector<std::string> rowOrder = {"building", "struct", "cookies", "game", "theme", "candy"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p.contents()[i].kind, buildOrder[i]);
        EXPECT_EQ(p.contents()[i].group->parent(), p.group()) << buildOrder[i];
        EXPECT_EQ(p.contents()[i].group->alpha, buildOrder[i] == "building" ? 1 : 0) << buildOrder[i];
        const upgradesscreen::TabButton& b = *p.buttons()[i];
        EXPECT_EQ(b.name(), rowOrder[i]);
        // Steps of 53 from 133 left of the middle put the six buttons at -133, -80, -27, 26, 79
        // and 132 from the centre.
        EXPECT_DOUBLE_EQ(b.group()->x, gl.WIDTH / 2 - 133 + 53.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(b.group()->y, gl.minVisibleY + 95);
        EXPECT_DOUBLE_EQ(b.group()->xScale, 0.9);
        EXPECT_TRUE(b.canPress());
    }
    EXPECT_EQ(onButtons(p), std::vector<std::string>{"building"});
    EXPECT_EQ(p.button("struct")->icon()->fill, (pf::Color{0.47f, 0.47f, 0.47f, 1}));
    EXPECT_EQ(p.button("building")->icon()->fill, (pf::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(p.dimLayer()->alpha, 0.45);
    EXPECT_EQ(p.group()->alpha, 1);
    // The theme content is the Themes screen its own module built.
    const pf::Group* theme = static_cast<const pf::Group*>(p.content("theme")->group);
    ASSERT_GT(theme->numChildren(), 0);
    EXPECT_EQ(theme->child(0)->name, "themeupgradesscreen");
}

TEST(SixTabPanel, EachTabShowsItsContentRefreshedInItsOrder) {
    struct Case {
        const char* tab;
        std::vector<std::string> calls;
        // Whether reloadData runs while the content's alpha is still other than 1. It has no
        // effect for "theme", whose tab makes no call at all.
        bool refreshedBeforeShown;
    };
    // "building" comes first although it is already the shown tab: tapping the lit tab still
    // clicks and refreshes, and finds its content shown.
    const std::vector<Case> cases = {
        {"building", {"building.reloadData"}, false},
        {"struct", {"struct.reloadData", "struct.reloadBackgroundImageData"}, false},
        {"cookies", {"cookies.reloadData"}, true},
        {"game", {"game.reloadData"}, true},
        {"theme", {}, false},
        {"candy", {"candy.reloadData"}, false},
    };
    TieredWorld w;
    Logged l = openLogged(w);
    logContents(l);
    auto& contents = const_cast<std::array<upgradesscreen::Content, 6>&>(l.panel->contents());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        l.calls.clear();
        // What alpha the content had when it was refreshed tells the order.
        for (upgradesscreen::Content& k : contents)
            if (k.kind == c.tab) {
                // A copy of the plain logger, taken before the member is replaced; a wrapper that
                // called k.reloadData itself would call itself without end. Only reloadData is
                // wrapped, so the background entry of "struct" never carries a suffix.
                auto inner = k.reloadData;
                pf::DisplayObject* g = k.group;
                k.reloadData = [inner, g, &l] {
                    inner();
                    l.calls.back() += g->alpha == 1 ? "@shown" : "@hidden";
                };
            }
        const int clicks = w.played("click");
        w.tap(l.panel->button(c.tab)->group());
        EXPECT_EQ(w.played("click") - clicks, 1);
        std::vector<std::string> expected = c.calls;
        // The suffix goes on the first call alone: "struct" expects "struct.reloadData@shown" and
        // then a bare "struct.reloadBackgroundImageData", "cookies" expects
        // "cookies.reloadData@hidden".
        if (!expected.empty()) expected[0] += c.refreshedBeforeShown ? "@hidden" : "@shown";
        EXPECT_EQ(l.calls, expected);
        EXPECT_EQ(onButtons(*l.panel), std::vector<std::string>{c.tab});
        for (const upgradesscreen::Content& k : l.panel->contents())
            EXPECT_EQ(k.group->alpha, k.kind == c.tab ? 1 : 0) << k.kind;
        w.advance(200);
        // Restore the plain log for the next case.
        logContents(l);
    }
}

TEST(SixTabPanel, EachButtonIsGatedByItsOwnPop) {
    TieredWorld w;
    Logged l = openLogged(w);
    logContents(l);
    Panel& p = *l.panel;
    w.tap(p.button("candy")->group());
    EXPECT_FALSE(p.button("candy")->canPress());
    l.calls.clear();
    // The test moves no clock of its own between the tap and this second touch, so the button is
    // still in its pop. The centre is asked for again at each step because the pop changes the
    // button's scale.
    w.driver().press(pf::Driver::centre(*p.button("candy")->group()).x, pf::Driver::centre(*p.button("candy")->group()).y);
    w.driver().release(pf::Driver::centre(*p.button("candy")->group()).x, pf::Driver::centre(*p.button("candy")->group()).y);
    EXPECT_TRUE(l.calls.empty());  // a second touch during the pop does nothing
    w.tap(p.button("game")->group());  // another button acts at once
    EXPECT_EQ(l.calls, std::vector<std::string>{"game.reloadData"});
    EXPECT_EQ(onButtons(p), std::vector<std::string>{"game"});
    w.advance(150);
    EXPECT_TRUE(p.button("candy")->canPress());
    EXPECT_DOUBLE_EQ(p.button("candy")->group()->xScale, 0.9);  // the pop ends where it began
}

TEST(SixTabPanel, TheFourOperationsBeforeAndAfterClosing) {
    TieredWorld w;
    Logged l = openLogged(w);
    logContents(l);
    Panel& p = *l.panel;

    // Goes through the contents in build order and includes "theme", though a tap on the theme tab
    // refreshes nothing.
    p.forceReloadEverything();
    EXPECT_EQ(l.calls, (std::vector<std::string>{"building.reloadData", "game.reloadData", "cookies.reloadData",
                                                 "struct.reloadData", "theme.reloadData", "candy.reloadData"}));
    l.calls.clear();
    p.forceReloadStructures();
    EXPECT_EQ(l.calls, std::vector<std::string>{"building.reloadData"});
    l.calls.clear();
    // Follows the order of the button row, not the build order, and leaves "candy" out, so five
    // calls are expected instead of six.
    p.forceReloadPriceBackgrounds();
    EXPECT_EQ(l.calls, (std::vector<std::string>{"building.reloadBackgroundImageData", "struct.reloadBackgroundImageData",
                                                 "cookies.reloadBackgroundImageData", "game.reloadBackgroundImageData",
                                                 "theme.reloadBackgroundImageData"}));
    EXPECT_EQ(p.checkBuildingAlpha(), 1);
    w.tap(p.button("struct")->group());
    EXPECT_EQ(p.checkBuildingAlpha(), 0);
    w.tap(p.button("building")->group());
    w.advance(200);

    // Closing: a touch-down anywhere in the top 68 points, also over a content.
    game::getCookiesGroup(w.rt())->alpha = 0;
    // Both groups are hidden by hand so that the alpha of 1 read after closing can only come from
    // the closing itself.
    game::getFallingGroup(w.rt())->alpha = 0;
    const int clicks = w.played("click");
    // 60 below the visible top is inside the 68-point strip and above the tab row, whose buttons
    // sit at 95.
    w.driver().press(40, w.rt().globals().minVisibleY + 60);
    w.driver().release(40, w.rt().globals().minVisibleY + 60);
    EXPECT_EQ(w.played("click") - clicks, 1);
    w.advance(250);
    EXPECT_EQ(p.group()->alpha, 0);
    EXPECT_EQ(game::getCookiesGroup(w.rt())->alpha, 1);
    EXPECT_EQ(game::getFallingGroup(w.rt())->alpha, 1);
    EXPECT_EQ(p.content("building")->group->alpha, 1);  // the shown tab stays selected

    l.calls.clear();
    // A closed panel ignores this call, while forceReloadStructures() below still reaches the
    // building content. The two operations must not share one check for being open.
    p.forceReloadPriceBackgrounds();
    EXPECT_TRUE(l.calls.empty());
    // Reads 0 although the building content's own alpha is still 1, so the answer depends on the
    // panel being open as well as on the tab.
    EXPECT_EQ(p.checkBuildingAlpha(), 0);
    p.forceReloadStructures();
    EXPECT_EQ(l.calls, std::vector<std::string>{"building.reloadData"});

    // Closing again replays the sound and the fades.
    game::getCookiesGroup(w.rt())->alpha = 0;
    // close() does not stop at an already closed panel. The count of 2 below is measured from
    // before the first closing, one click for each.
    p.close();
    w.advance(250);
    EXPECT_EQ(w.played("click") - clicks, 2);
    EXPECT_EQ(game::getCookiesGroup(w.rt())->alpha, 1);
}

TEST(SixTabPanel, TheRealContentsRefreshWithoutFaultAndTheBackKeyChangesNothing) {
    TieredWorld w(nlohmann::json{{"PlayerCurrency", 1e6}, {"OwnedCookiePress", 2}});
    Panel& p = upgradesscreen::create(w.rt());
    w.advance(300);
    p.forceReloadEverything();
    p.forceReloadPriceBackgrounds();
    // "building" is last because it is the tab shown on opening; in this order every tap changes
    // the tab.
    for (const char* tab : {"struct", "cookies", "game", "theme", "candy", "building"}) {
        w.tap(p.button(tab)->group());
        w.advance(150);
    }
    const int clicks = w.played("click");
    // The key is reported as handled both here and after closing, yet plays no click and leaves
    // the panel's objects registered with the engine.
    EXPECT_TRUE(w.driver().key("back"));
    w.advance(300);
    EXPECT_EQ(w.played("click"), clicks);
    EXPECT_TRUE(w.driver().findByName("upgradesscreennew").empty()) << "the back key opens no menu hub";
    EXPECT_NE(w.rt().engine().findById(p.content("candy")->group->id()), nullptr);
    p.close();
    w.advance(300);
    EXPECT_TRUE(w.driver().key("back"));
    EXPECT_EQ(w.played("click"), clicks + 1);
}

TEST(SixTabPanel, EveryTabPassesTheLayoutAudit) {
    const settings::Value save = {{"DummyEntry", "1"}, {"PlayCount", 5}, {"PlayerCurrency", 123456789},
                                  {"OwnedCookiePress", 12}, {"OwnedBaker", 7}};
    for (const char* tab : {"", "struct", "cookies", "game", "theme", "candy"}) {
        // The tab follows the screen name after a colon, as in "upgradesscreen:struct", and the
        // picture is named upgradesscreen_struct. Without a tab there is no colon and the picture
        // is filed under "building".
        tieredtest::auditTableView(std::string("upgradesscreen") + (*tab ? ":" : "") + tab, save,
                                   std::string("upgradesscreen_") + (*tab ? tab : "building"));
    }
}

}  // namespace
