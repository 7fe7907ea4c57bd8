// The three bottom-bar panels in scripted headless runs of the desktop build: the field's button
// opens each, a tap buys, the dump shows the row, and the save the run leaves holds the purchase
// when the game starts again.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "catalogue/gamelist.h"
#include "core/settings.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"
#include "scene/construction.h"
#include "scene/game_state.h"
#include "shopworld.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// Both starts of a test call this with the same directory, so the second finds the save the first
// left under Documents. The clock value is fixed, so neither start depends on the real time, and
// the loopback server addresses keep requests on this machine.
app::Options run(const test::TempDir& dir) {
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
    return o;
}

// Builds a script line from a command and a point, so a point of 160, 400 with "tap" gives "tap
// 160 400".
std::string line(const char* command, pf::Point p) {
    std::ostringstream s;
    s << command << " " << p.x << " " << p.y;
    return s.str();
}

// Buys one structure by script and checks it in the dump, then in a second start on the same save.
TEST(StructuresHarness, AScriptedRunBuysThroughTheStructuresButtonAndTheSaveKeepsIt) {
    test::TempDir dir;
    const auto dumpPath = dir.path() / "panel.json";
    {
        // The inner block destroys this app before the second one opens the same directory.
        // Pointers into its scene must not outlive the block.
        app::App a(run(dir));
        a.boot();
        std::string error;
        ASSERT_TRUE(a.runScriptLine("wait 200", error)) << error;
        // 300 pays for the first structure at 250 and leaves 50, too little for a second at 325.
        game::modifyCookieCount(a.rt(), 300);
        const pf::Point button = pf::Driver::centre(*game::state(a.rt()).construction.structuresButton);
        ASSERT_TRUE(a.runScriptLine(line("tap", button), error)) << error;
        // Touches are blocked while the panel pops in, so the run waits before it taps a row.
        ASSERT_TRUE(a.runScriptLine("wait 400", error)) << error;
        pf::DisplayObject* panel = game::state(a.rt()).display.panels.actualbuildingscreen->group;
        auto* list = static_cast<pf::ScrollView*>(shoptest::child(shoptest::child(panel, "panelBody"),
                                                                   "commonstructuresscreen"));
        // Taken only after the wait, because the body scales as it opens and the button's centre
        // moves with it.
        const pf::Point buy = pf::Driver::centre(*shoptest::child(list->content().child(0), "buyButton"));
        ASSERT_TRUE(a.runScriptLine(line("tap", buy), error)) << error;
        ASSERT_TRUE(a.runScriptLine("wait 100", error)) << error;
        // The dump comes before closing or quitting, while the panel still shows the bought row.
        ASSERT_TRUE(a.runScriptLine("dump " + dumpPath.string(), error)) << error;
        ASSERT_TRUE(a.runScriptLine("quit", error)) << error;
    }
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dumpPath));
    bool owned = false, nextRow = false;
    for (const auto& o : dump["objects"]) {
        // Objects without a text give an empty string here and match neither comparison.
        const std::string text = o.value("text", "");
        owned = owned || text == "Production: +1/sec\nYou have: 1";
        nextRow = nextRow || text == "Stone Oven";
    }
    EXPECT_TRUE(owned);
    EXPECT_TRUE(nextRow);

    // The next start reads the purchase back.
    app::App again(run(dir));
    again.boot();
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(settings::loadNumber(again.rt(), "Owneds1", -1), 1);
    EXPECT_EQ(settings::loadNumber(again.rt(), "StatTotalStructsBought", -1), 1);
    EXPECT_EQ(game::getCookieCount(again.rt()), 50);
}

// Fast Desserts from the Upgrades button, then a dessert from the Cookies button, in one run.
TEST(UpgradesAndDessertsHarness, AScriptedRunBuysALevelAndADessertThroughTheButtonsAndTheSaveKeepsThem) {
    test::TempDir dir;
    const auto dumpPath = dir.path() / "panels.json";
    {
        app::App a(run(dir));
        a.boot();
        std::string error;
        // A failed ASSERT_TRUE returns from the lambda alone, so the test carries on with its next
        // line.
        auto script = [&](const std::string& l) { ASSERT_TRUE(a.runScriptLine(l, error)) << l << ": " << error; };
        script("wait 200");
        // Exactly the price of both purchases together, which is why the second start expects 0.
        game::modifyCookieCount(a.rt(), 450);
        const game::Construction& c = game::state(a.rt()).construction;
        const game::Panels& panels = game::state(a.rt()).display.panels;
        // Finds a row's buy button by panel, list name and child index. Call it only once the
        // panel has opened, since it reads the button's position at that moment.
        auto buyOf = [](pf::DisplayObject* panel, const char* list, int row) {
            auto* view = static_cast<pf::ScrollView*>(shoptest::child(shoptest::child(panel, "panelBody"), list));
            return pf::Driver::centre(*shoptest::child(view->content().child(row), "buyButton"));
        };
        script(line("tap", pf::Driver::centre(*c.upgradesButton)));
        script("wait 400");
        script(line("tap", buyOf(panels.actualupgradescreen->group, "commonupgradesscreen", 0)));
        script("wait 100");
        script(line("tap", pf::Driver::centre(*shoptest::child(panels.actualupgradescreen->group, "close"))));
        // Longer than the other waits: the panel has to shrink away and the dim behind it fade out
        // before the field's next button can take a tap.
        script("wait 700");
        script(line("tap", pf::Driver::centre(*c.dessertsButton)));
        script("wait 400");
        // Child 2 of this list is the dessert saved under Boughtd2.
        script(line("tap", buyOf(panels.actualcookiescreen->group, "commoncookiesscreen", 2)));
        script("wait 100");
        script("dump " + dumpPath.string());
        script("quit");
    }
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dumpPath));
    std::set<std::string> texts;
    for (const auto& o : dump["objects"]) texts.insert(o.value("text", ""));
    EXPECT_TRUE(texts.count("1/17"));  // the donuts' badge: Pink Sparkle is one
    EXPECT_TRUE(texts.count("Pink Sparkle"));

    app::App again(run(dir));
    again.boot();
    EXPECT_EQ(settings::loadNumber(again.rt(), "GameLevelSpawnSpeed", -1), 2);
    EXPECT_EQ(settings::loadNumber(again.rt(), "StatTotalCommonUpgrades", -1), 1);
    EXPECT_EQ(settings::loadNumber(again.rt(), "Boughtd2", -1), 1);
    EXPECT_EQ(settings::loadNumber(again.rt(), "StatTotalCookiesBought", -1), 1);
    EXPECT_EQ(game::getCookieCount(again.rt()), 0);
    // Reads the level from the catalogue, showing that the start applied the saved value and did
    // not just keep it on disk.
    EXPECT_EQ(gameList::upgrade(again.rt(), "SpawnSpeed").level, 2);
}

}  // namespace
