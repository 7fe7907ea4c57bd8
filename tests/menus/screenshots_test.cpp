// Offscreen pictures of the menu hub (locked on a new bakery, open with the piggy-bank banner,
// with online play on) and of the bakery-name dialog raised above the keyboard, written into
// the build tree (build/screenshots/) for a reviewer. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <memory>

#include "menuworld.h"
#include "shops/tipjarmanager.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
#define DD_MENU_SCREENSHOTS 1
#endif

using namespace dd;
using namespace dd::menutest;

namespace {

#ifdef DD_MENU_SCREENSHOTS

// The backend goes first and last: the game's engine must not outlive it.
struct Shots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = test::assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    std::unique_ptr<MenuWorld> w;
    void start(WorldOptions o = {}) {
        o.beforeStart = [this](test::TestGame& g) { backend.attach(g.engine()); };
        w = std::make_unique<MenuWorld>(std::move(o));
    }
    ~Shots() override {
        if (w) backend.detach(w->game().engine());
    }
    void shoot(const std::string& name) {
        auto path = test::shotDir() / ("menus_" + name + ".png");
        ASSERT_TRUE(backend.screenshot(w->game().engine(), path)) << path;
    }
};

TEST_F(Shots, TheHubLockedOnANewBakery) {
    start();
    (void)w->openHub(0);
    shoot("hub_locked");
}

TEST_F(Shots, TheHubOpenWithThePiggyBankBanner) {
    start({.save = {{"BakeryName", "Crumbs & Co"}}});
    settings::saveVar(w->rt(), "TipJarValue", tipjarmanager::getMaxHoldingAmount(w->rt()));
    (void)w->openHub(1e7);
    shoot("hub_unlocked_banner");
}

TEST_F(Shots, TheHubWithOnlinePlayOnATallScreen) {
    start({.save = {{"TeamName", "Sprinkle Squad"}}, .windowW = 320, .windowH = 568});
    w->gl().multiplayerEnabled = true;
    (void)w->openHub(2500);
    shoot("hub_online");
}

TEST_F(Shots, TheBakeryNameDialogRaised) {
    start();
    upgradesscreennew::Hub& hub = w->openHub(0);
    w->press(hub.bakeryLabel());
    w->advance(350);
    w->ui().type("Sprinkle Bakery");
    w->advance(150);
    shoot("changebakeryname_raised");
}

#endif

}  // namespace
