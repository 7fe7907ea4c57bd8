// Offscreen pictures of the menu hub (locked on a new bakery, open with the piggy-bank banner,
// with online play on), of the bakery-name dialog raised above the keyboard, and of the SPECIAL
// and Extras lists (locked and open, unrated and rated), written into the build tree
// (build/screenshots/) for a reviewer. Each picture is held to the layout audit, and each test
// checks what its picture is for. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "rowlists.h"
#include "core/tipjarmanager.h"
#include "menus/upgradesscreennew.h"
#include "platform/nativeui/text_field.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
#include "support/shotaudit.h"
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
    std::unique_ptr<test::StageSince> since;  // what the test puts up, after start-up's stage
    void start(WorldOptions o = {}) {
        o.beforeStart = [this](test::TestGame& g) { backend.attach(g.engine()); };
        w = std::make_unique<MenuWorld>(std::move(o));
        since = std::make_unique<test::StageSince>(w->game().engine());
    }
    ~Shots() override {
        if (w) backend.detach(w->game().engine());
    }
    void shoot(const std::string& name) {
        auto path = test::shotDir() / ("menus_" + name + ".png");
        ASSERT_TRUE(backend.screenshot(w->game().engine(), path)) << path;
        test::expectSoundLayout(w->game().engine(), backend, name, *since);
    }
    // The tiles the hub shows locked, in the grid's order.
    static std::vector<std::string> lockedTiles(const upgradesscreennew::Hub& hub) {
        std::vector<std::string> out;
        for (const upgradesscreennew::Tile& t : upgradesscreennew::kTiles)
            if (hub.locked(t.name)) out.push_back(t.name);
        return out;
    }
};

TEST_F(Shots, TheHubLockedOnANewBakery) {
    start();
    upgradesscreennew::Hub& hub = w->openHub(0);
    shoot("hub_locked");
    // Every tile but Structures waits for cookies per second; no banner while the jar is empty.
    EXPECT_EQ(lockedTiles(hub), (std::vector<std::string>{"Profile", "Showcase", "Community", "Special", "Premium",
                                                          "Upgrades", "Events", "Cookies"}));
    EXPECT_EQ(hub.banner(), nullptr);
    EXPECT_EQ(hub.bakeryLabel()->text(), upgradesscreennew::kUnnamedBakery);
}

TEST_F(Shots, TheHubOpenWithThePiggyBankBanner) {
    start({.save = {{"BakeryName", "Crumbs & Co"}}});
    settings::saveVar(w->rt(), "TipJarValue", tipjarmanager::getMaxHoldingAmount(w->rt()));
    upgradesscreennew::Hub& hub = w->openHub(1e7);
    shoot("hub_unlocked_banner");
    EXPECT_TRUE(lockedTiles(hub).empty());
    EXPECT_NE(hub.banner(), nullptr);
    EXPECT_EQ(hub.bakeryLabel()->text(), "Crumbs & Co");
}

TEST_F(Shots, TheHubWithOnlinePlayOnATallScreen) {
    start({.save = {{"TeamName", "Sprinkle Squad"}}, .windowW = 320, .windowH = 568});
    w->gl().multiplayerEnabled = true;
    upgradesscreennew::Hub& hub = w->openHub(2500);
    shoot("hub_online");
    // The team line shows under the bakery name, and the taller screen holds the whole grid.
    EXPECT_TRUE(hub.teamLabel()->effectivelyVisible());
    EXPECT_NE(hub.teamLabel()->text().find("Sprinkle Squad"), std::string::npos) << hub.teamLabel()->text();
    EXPECT_LT(hub.teamLabel()->y, hub.tile("Profile")->y);
    EXPECT_EQ(lockedTiles(hub), (std::vector<std::string>{"Showcase", "Special"}));
}

TEST_F(Shots, TheBakeryNameDialogRaised) {
    start();
    upgradesscreennew::Hub& hub = w->openHub(0);
    w->press(hub.bakeryLabel());
    w->advance(350);
    pf::DisplayObject* dialog = w->named("teamDialogPanel");
    ASSERT_NE(dialog, nullptr);
    const double atRest = dialog->y;
    w->ui().type("Sprinkle Bakery");
    w->advance(150);
    shoot("changebakeryname_raised");
    // Typing gives the field the keyboard, and the dialog rises above it with the name in it.
    EXPECT_LT(dialog->y, atRest);
    auto* field = dynamic_cast<pf::TextField*>(w->named("teamDialogField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Sprinkle Bakery");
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
    // The SPECIAL list locks its rows below their cookies per second, and opens them all far along.
    int locks = 0;
    w->game().engine().stage().forEach([&](pf::DisplayObject& o) {
        auto* img = dynamic_cast<pf::Image*>(&o);
        locks += img && img->effectivelyVisible() && img->file() == "GameButtonsRound_locked.png";
    });
    if (p.special) EXPECT_EQ(locks > 0, p.cps == 0) << locks;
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
