// The desktop build with online play switched on and no service address: it serves the
// multiplayer service itself, so a scripted headless run founds a team through the dialogs,
// and the team is still there at the next start.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "online/multiplayerclient.h"
#include "support/waits.h"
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

// A port nothing listens on just now, as the system hands one out.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

TEST(EmbeddedService, ASecondGamePointedAtTheFirstOnesPortSharesItsPlayersAndTeams) {
    dd::test::TempDir dir;
    const int port = freePort();
    ASSERT_GT(port, 0);
    Options first = onlineRun(dir.path());
    first.settings["multiplayerServicePort"] = std::to_string(port);
    App host(first);
    ASSERT_NE(host.multiplayerService(), nullptr);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(host.multiplayerService()->base(), base);
    EXPECT_EQ(host.services().config->get("multiplayerDomain"), base);
    const long long team = host.multiplayerService()->addTeam("Shared Ovens", 4242);

    // The second game, in a folder of its own, serves nothing and asks the first.
    dd::test::TestGame guest(dd::test::TestGameOptions{.documents = dir.path() / "Second", .realHttp = true});
    guest.config().set("multiplayerEnabled", "1");
    guest.config().set("multiplayerDomain", base);
    guest.rt().globals().multiplayerEnabled = true;
    guest.rt().globals().multiplayerDomain = base;
    std::optional<std::optional<dd::multiplayerManager::TeamAccessReply>> joined;
    auto runUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + dd::test::kReplyWait;
        while (!done() && std::chrono::steady_clock::now() < end) {
            guest.engine().advanceFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    dd::multiplayerManager::registerPlayer(guest.rt());
    const auto uid = [&] { return dd::settings::loadString(guest.rt(), "ServerPlayerID", ""); };
    ASSERT_TRUE(runUntil([&] { return !uid().empty(); }));
    EXPECT_TRUE(host.multiplayerService()->player(uid()));
    dd::multiplayerManager::joinTeam(guest.rt(), "Shared Ovens", 4242, [&](const auto& r) { joined = r; });
    ASSERT_TRUE(runUntil([&] { return joined.has_value(); }));
    ASSERT_TRUE(*joined);
    EXPECT_EQ((*joined)->result, "success");
    EXPECT_EQ(host.multiplayerService()->team("Shared Ovens")->members, std::vector<std::string>{uid()});
    EXPECT_EQ((*joined)->teamId, team);

    // A port already taken leaves the next game without a service of its own, and it says so.
    Options again = onlineRun(dir.path() / "Third");
    again.settings["multiplayerServicePort"] = std::to_string(port);
    testing::internal::CaptureStderr();
    App refused(again);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused.multiplayerService(), nullptr);
    EXPECT_NE(said.find("port " + std::to_string(port) + " is taken"), std::string::npos) << said;
}

}  // namespace
