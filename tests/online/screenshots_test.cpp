// Offscreen pictures of the team dialogs, lifted by the keyboard, and of each popup the
// lookup and the founding or join lead to, written into the build tree (build/screenshots/)
// for a reviewer. Each picture is held to the layout audit; the dialogs rise with the keyboard
// and show what was typed. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/currencymanager.h"
#include "onlinegame.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/nativeui/text_field.h"
#include "platform/sdl/backend.h"
#include "support/shotaudit.h"
#define DD_ONLINE_SCREENSHOTS 1
#endif

using namespace dd;
using namespace dd::onlinetest;

namespace {

#ifdef DD_ONLINE_SCREENSHOTS

std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

struct Backend {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
};

// The backend goes first and last: the game's engine must not outlive it.
struct Shots : ::testing::Test, Backend {
    OnlineGame g{true, [this](test::TestGame& game) { backend.attach(game.engine()); }};
    TeamPlayer player{g};
    test::StageSince since{g.game().engine()};  // what the test puts up, after start-up's stage
    ~Shots() override { backend.detach(g.game().engine()); }

    void shoot(const std::string& name) {
        auto path = shotDir() / ("online_" + name + ".png");
        ASSERT_TRUE(backend.screenshot(g.game().engine(), path)) << path;
        test::expectSoundLayout(g.game().engine(), backend, name, since);
    }
    // The dialog's panel, which the keyboard lifts, and where it stands.
    double dialogY() {
        pf::DisplayObject* panel = findIn(player.dialog(), "teamDialogPanel");
        return panel ? panel->y : -1;
    }
    // Types into the open dialog: the text shows in its field and the dialog has risen.
    void typeLifted(const std::string& text) {
        const double atRest = dialogY();
        player.type(text);
        g.game().advance(150);
        ASSERT_NE(player.field(), nullptr);
        EXPECT_EQ(player.field()->text(), text);
        EXPECT_LT(dialogY(), atRest);
    }
    void popupShot(const std::string& title, const std::string& name) {
        ASSERT_TRUE(player.shows(title)) << title;
        g.game().advance(400);
        shoot(name);
    }
};

TEST_F(Shots, TheTeamNameDialogAtRestAndLifted) {
    player.openFromLine();
    shoot("changeteamname");
    typeLifted("Sprinkle Squad");
    shoot("changeteamname_lifted");
    player.press("yes");
    popupShot("Create New Team?", "lookup_create");
    currencymanager::setCurrencyAvailableHard(g.rt(), 10);
    player.answer("Yes");
    g.game().advance(60);
    shoot("shortage");
    EXPECT_NE(player.driver.firstByText("Not enough rainbow cookies!"), nullptr);
}

TEST_F(Shots, ThePasscodeDialogAtRestAndLifted) {
    g.service().addTeam("Crumb Club", 123, 12);
    player.lookUp("Crumb Club");
    popupShot("Join Team?", "lookup_join");
    player.answer("Yes");
    g.game().advance(100);
    shoot("enterteampasscode");
    typeLifted("123");
    shoot("enterteampasscode_lifted");
    player.press("yes");
    popupShot("Success!", "join_success");
}

TEST_F(Shots, TheOtherPopups) {
    g.service().addTeam("Full House", 1, 50);
    g.service().addTeam("Crumb Club", 123, 12);
    settings::saveVar(g.rt(), "TeamName", "Crumb Club");
    player.lookUp("Full House");
    popupShot("Team Is Full", "lookup_full");
    player.answer("Close");
    player.lookUp("Crumb Club");
    popupShot("Alread Joined", "lookup_joined");
    player.answer("Close");
    g.service().setFault(Route::TeamSize, Fault::Html);
    player.lookUp("Crumb Club");
    popupShot("Unable To Connect", "lookup_noconnection");
    player.answer("Close");
    player.openFromLine();
    player.press("yes");
    popupShot("Invalid", "invalid");
}

#endif

}  // namespace
