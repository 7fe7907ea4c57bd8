// What the portal screens leave in the save file: a save made while a finger is still down
// keeps the count with the cookies already paid for it, and the built game played from a
// script (a hold is a swipe that starts and ends at one point) reopens at the level it left.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "portalworld.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

// The save as a fresh game finds it in the folder.
class Relaunch {
public:
    explicit Relaunch(const std::filesystem::path& documents) : game_(test::TestGameOptions{.documents = documents}) {
        settings::init(game_.rt());
    }
    double number(const std::string& key) { return settings::loadNumber(game_.rt(), key, -1); }
    std::string text(const std::string& key) { return settings::loadString(game_.rt(), key, ""); }

private:
    test::TestGame game_;
};

TEST(PortalSaves, ASuspendWithAFingerDownKeepsTheCountWithItsPayment) {
    struct Case {
        const char* screen;
        const char* key;
        pf::Point finger;
        double sends;  // after a finger held 30 frames, at one cookie each
    } cases[] = {{"the sink", "TotalDisposed", kOnSink, 30}, {"the dimensions panel", "DimensionSends", kOnPanel, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        test::TempDir dir;
        PortalWorld w({{"PlayerCurrency", 1000}}, {.documents = dir.path()});
        if (c.key == std::string("TotalDisposed")) (void)w.openSink();
        else (void)w.openPanel();
        w.press(c.finger);
        w.frames(30);
        w.engine().systemEvent({pf::SystemEventType::ApplicationSuspend});

        Relaunch next(dir.path());
        EXPECT_EQ(next.number(c.key), c.sends);
        EXPECT_EQ(next.number("PlayerCurrency"), 1000 - c.sends);
    }
}

// The built game, headless, opened on the sink with a script; what it saved.
struct ScriptedRun {
    ScriptedRun(const std::filesystem::path& dir, const std::vector<std::string>& lines,
                std::string open = "disposecookiesscreen") {
        std::ofstream script(dir / "script.txt");
        for (const auto& l : lines) script << l << "\n";
        script.close();
        app::Options o;
        o.headless = true;
        o.documents = dir / "Documents";
        o.clock = 1798372800;
        o.open = std::move(open);
        o.script = (dir / "script.txt").string();
        app::App app(o);
        code = app.run();
    }
    int code = -1;
};

TEST(PortalSaves, AScriptedHoldSendsTheBackKeyLeavesAndTheSinkReopensAtTheSameLevel) {
    test::TempDir dir;
    const auto documents = dir.path() / "Documents";
    std::filesystem::create_directories(documents);
    {
        PortalWorld seed({{"TotalDisposed", 950}, {"MysticPortalSpeed", 100}, {"PlayerCurrency", 300}},
                         {.documents = documents});
    }
    const auto dump = dir.path() / "reopened.json";
    // 100 cookies for the send that crosses into level 2, then 200 for one at its price.
    ScriptedRun first(dir.path(),
                      {"wait 400", "swipe 160 110 160 110 500", "wait 300", "key back", "wait 400", "quit"});
    ASSERT_EQ(first.code, 0);
    {
        Relaunch saved(documents);
        EXPECT_EQ(saved.number("TotalDisposed"), 1150);
        EXPECT_EQ(saved.number("PlayerCurrency"), 0);
        EXPECT_EQ(saved.number("MysticPortalSpeed"), 100);
    }
    ScriptedRun second(dir.path(), {"wait 400", "dump " + dump.string(), "quit"});
    ASSERT_EQ(second.code, 0);
    std::ifstream in(dump);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("\"Mystic Portal (level 2)\""), std::string::npos);
    EXPECT_NE(shown.find("\"850\""), std::string::npos);
    EXPECT_NE(shown.find("\"x100\""), std::string::npos);
}

// The Teleporter in the built game: a tap on "Teleport" turns the field to space while the card
// stays, and the theme is what the game saves as it quits.
TEST(TeleporterRun, AScriptedTapOnTeleportShowsTheCardStillOpenAndSavesTheSpaceTheme) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Documents");
    const auto dump = dir.path() / "teleported.json";
    ScriptedRun run(dir.path(), {"wait 400", "tap 160 385", "wait 200", "dump " + dump.string(), "quit"},
                    "teleportscreen");
    ASSERT_EQ(run.code, 0);
    std::ifstream in(dump);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("\"Blueprint Pieces: 0/0\""), std::string::npos);
    EXPECT_NE(shown.find("\"teleportButton\""), std::string::npos);
    Relaunch saved(dir.path() / "Documents");
    EXPECT_EQ(saved.text("CurrentTheme"), "TeleportSpace");
}

}  // namespace
