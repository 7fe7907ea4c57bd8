// The desktop build with online play switched on and no service address: it serves the
// multiplayer service itself, so a scripted headless run founds a team through the dialogs,
// and the team is still there at the next start.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using dd::app::App;
using dd::app::Options;

Options onlineRun(const std::filesystem::path& dir) {
    Options o;
    o.headless = true;
    o.documents = dir / "Documents";
    o.clock = 1798372800;
    o.settings["multiplayerEnabled"] = "1";
    return o;
}

// A save that holds enough Rainbow Cookies for a team, as a phone that played a while would.
void saveRainbowCookies(const std::filesystem::path& documents, double n) {
    dd::test::TestGame before(dd::test::TestGameOptions{.documents = documents});
    dd::currencymanager::setCurrencyAvailableHard(before.rt(), n);
    ASSERT_TRUE(dd::settings::forceSave(before.rt()));
}

TEST(EmbeddedService, AScriptedRunFoundsATeamThatTheNextStartStillKnows) {
    dd::test::TempDir dir;
    Options o = onlineRun(dir.path());
    saveRainbowCookies(o.documents, 6000);
    auto script = dir.path() / "found.txt";
    auto dumpFile = dir.path() / "after.json";
    {
        // Typing lifts the dialog: its Yes then stands at (210, 232).
        std::ofstream s(script);
        s << "wait 400\ntype Sprinkle Squad\nwait 200\ntap 210 232\nwait 400\ntap-text Yes\nwait 600\n"
          << "tap-text Close\nwait 400\ndump " << dumpFile.string() << "\nquit\n";
    }
    o.open = "changeteamname";
    o.script = script.string();
    {
        App app(o);
        ASSERT_NE(app.multiplayerService(), nullptr);
        EXPECT_EQ(app.services().config->get("multiplayerDomain"), app.multiplayerService()->base());
        EXPECT_EQ(app.run(), 0);
        auto team = app.multiplayerService()->team("Sprinkle Squad");
        ASSERT_TRUE(team);
        EXPECT_EQ(dd::settings::loadString(app.rt(), "TeamName", ""), "Sprinkle Squad");
        EXPECT_EQ(dd::settings::loadNumber(app.rt(), "CurrentTeamID", 0), team->id);
        EXPECT_EQ(dd::currencymanager::getCurrencyAvailableHard(app.rt()), 1000);
    }
    std::ifstream in(dumpFile);
    ASSERT_TRUE(in);
    const nlohmann::json dump = nlohmann::json::parse(in);
    bool line = false;
    for (const auto& obj : dump["objects"]) line |= obj.value("text", "") == "[Sprinkle Squad]";
    EXPECT_TRUE(line) << "the team line shows the team";

    // The next start serves the same records: the player and the team are known.
    Options again = onlineRun(dir.path());
    App next(again);
    next.boot();
    ASSERT_NE(next.multiplayerService(), nullptr);
    auto team = next.multiplayerService()->team("Sprinkle Squad");
    ASSERT_TRUE(team);
    EXPECT_EQ(team->members, std::vector<std::string>{dd::settings::loadString(next.rt(), "ServerPlayerID", "")});
}

TEST(EmbeddedService, ItServesOnlyWhenOnlinePlayIsOnWithoutAnAddress) {
    dd::test::TempDir dir;
    Options off = onlineRun(dir.path());
    off.settings.erase("multiplayerEnabled");
    EXPECT_EQ(App(off).multiplayerService(), nullptr);
    Options named = onlineRun(dir.path());
    named.settings["multiplayerDomain"] = "http://127.0.0.1:9";
    App app(named);
    EXPECT_EQ(app.multiplayerService(), nullptr);
    EXPECT_EQ(app.services().config->get("multiplayerDomain"), "http://127.0.0.1:9");
}

}  // namespace
