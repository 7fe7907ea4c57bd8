// Offscreen pictures of the menu hub (locked on a new bakery, open with the piggy-bank banner,
// with online play on), of the bakery-name dialog raised above the keyboard, and of the SPECIAL
// and Extras lists (locked and open, unrated and rated), written into
// the build tree (build/screenshots/) for a reviewer. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "rowlists.h"
#include "core/tipjarmanager.h"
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

// The lists as their tiles open them, with the NEW badges of a player past the first plays.
struct ListShot {
    const char* name;
    nlohmann::json save;
    double cps;
    bool special;
};

void PrintTo(const ListShot& s, std::ostream* os) { *os << s.name; }

class ListShots : public Shots, public ::testing::WithParamInterface<ListShot> {};

TEST_P(ListShots, TheSpecialAndExtrasLists) {
    const ListShot& p = GetParam();
    start({.save = p.save});
    w->gl().showNewBadges = true;
    if (p.special) (void)openSpecial(*w, p.cps);
    else (void)openExtras(*w);
    shoot(p.name);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListShots,
    ::testing::Values(ListShot{"special_locked", nlohmann::json::object(), 0, true},
                      ListShot{"special_unlocked", nlohmann::json::object(), 5e6, true},
                      ListShot{"extras_unrated", nlohmann::json::object(), 0, false},
                      ListShot{"extras_rated",
                               {{"RateCount", 1}, {"RatedVersion1.0", 1}, {"SecretFound1", 1}, {"SecretFound3", 1}},
                               0, false}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
