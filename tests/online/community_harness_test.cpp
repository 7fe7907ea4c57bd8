// The desktop build with online play switched on plays the community hub from a script: opened
// by name, back to the menu hub, in again through the Community tile. Its own multiplayer
// service logs one check-in per visit, and the team gifts it answers reach the game.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "core/globals.h"
#include "core/settings.h"
#include "support/samplenews.h"
#include "support/testgame.h"

namespace {

using dd::app::App;
using dd::app::Options;

TEST(CommunityHarness, EachVisitOfAScriptedRunChecksInOnceWithTheEmbeddedService) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.settings["multiplayerEnabled"] = "1";
    {
        // A bakery past 2,000 cookies per second, so the menu hub's Community tile is open.
        dd::test::TestGame before(dd::test::TestGameOptions{.documents = o.documents});
        dd::settings::saveVar(before.rt(), "Owneds4", 2);
        ASSERT_TRUE(dd::settings::forceSave(before.rt()));
    }
    {
        // A first run registers the player with the service, which keeps its records.
        App first(o);
        first.boot();
        first.driver().wait(500);
        first.quit();
    }
    o.open = "communityscreen";
    const auto dumpFile = dir.path() / "after.json";
    const auto script = dir.path() / "visits.txt";
    // The back button stands 23 points in from the lower right corner.
    std::ofstream(script) << "wait 600\ntap 297 457\nwait 400\ntap-text COMMUNITY\nwait 600\n"
                          << "dump " << dumpFile.string() << "\n";

    App app(o);
    ASSERT_NE(app.multiplayerService(), nullptr);
    app.boot();
    dd::test::answerSampleNews(app);  // a second launch shows the news item first
    std::string error;
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;
    const std::string uid = dd::settings::loadString(app.rt(), "ServerPlayerID", "");
    ASSERT_FALSE(uid.empty());
    auto checkIns = [&] {
        int n = 0;
        for (const auto& l : app.multiplayerService()->log()) n += l.path == "/CheckIn";
        return n;
    };
    EXPECT_EQ(checkIns(), 2);

    // Gifts the service now holds for the player arrive with the next visit.
    app.multiplayerService()->setTeamGifts(uid, 4);
    std::ofstream(script) << "tap 297 457\nwait 400\ntap-text COMMUNITY\nwait 600\nquit\n";
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;
    EXPECT_EQ(checkIns(), 3);
    EXPECT_EQ(app.rt().globals().teamGifts, 4);

    std::ifstream in(dumpFile);
    ASSERT_TRUE(in);
    std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("\"Multiplayer\""), std::string::npos);
    EXPECT_NE(dump.find("\"Early Access Club\""), std::string::npos);
}

}  // namespace
