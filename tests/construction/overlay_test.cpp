// The overlay protocol as the player meets it: a bottom-bar button dims the field and opens its
// panel, the panel's close gives the field back; the Menu does the same; the other controls
// open their popups over the field and leave it as it is.
#include <functional>
#include <string>

#include "app/app.h"
#include "catalogue/cookielist.h"
#include "core/customalert.h"
#include "core/seams.h"
#include "onscreen.h"
#include "platform/display.h"
#include "platform/standins/device.h"

namespace {

using namespace dd;
using onscreen::Field;

// Buttons vibrate where the phone can (TAPTIC is on for iOS only).
test::TestGameOptions phone() { return {.platform = "ios"}; }

pf::DisplayObject* child(pf::DisplayObject* group, const std::string& name) {
    if (!group || group->kind() != pf::Kind::Group) return nullptr;
    auto* g = static_cast<pf::Group*>(group);
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

int hapticsOf(Field& f) { return static_cast<int>(f.game().services().haptics->impacts().size()); }

TEST(OverlayProtocol, APanelTakesTheFieldOverAndItsCloseGivesItBack) {
    Field f({}, phone());
    game::GameState& s = f.state();
    s.season.currentSeasonCollects = 42;
    cookieList::record(f.rt(), "ChocolateChip").collectCount = 17;
    const double spawnsBefore = s.field.fieldDessertCount;

    f.tap(f.controls().upgradesButton);
    EXPECT_EQ(hapticsOf(f), 1);
    EXPECT_EQ(f.game().timesPlayed("click"), 1);
    EXPECT_FALSE(f.display().canPressButtons);
    EXPECT_EQ(settings::loadNumber(f.rt(), "CurrentSeasonCollects", -1), 42);
    EXPECT_EQ(settings::loadNumber(f.rt(), "SeasonEndTime", -1), s.season.seasonEndTime);
    EXPECT_EQ(settings::loadNumber(f.rt(), "CollectedChocolateChip", -1), 17);
    f.advance(400);
    EXPECT_NEAR(f.dim()->alpha, 0.45, 1e-9);
    EXPECT_EQ(f.display().bottomButtonsGroup->alpha, 0);
    pf::DisplayObject* panel = f.display().panels.actualupgradescreen->group;
    EXPECT_EQ(panel->alpha, 1);
    EXPECT_EQ(panel->xScale, 1);
    // Spawning goes on under the dim.
    f.advance(3000);
    EXPECT_GT(s.field.fieldDessertCount, spawnsBefore);

    f.tap(child(panel, "close"));
    f.advance(250);  // the panel shrinks away, then hands the field back
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_TRUE(f.display().canPressButtons);
    f.advance(200);
    EXPECT_EQ(f.dim()->alpha, 0);
    EXPECT_EQ(f.display().bottomButtonsGroup->alpha, 1);
    EXPECT_EQ(f.display().cookiesGroup->alpha, 1);
}

TEST(OverlayProtocol, AnOpeningWhileTheDimStillFadesNeitherDimsNorSavesButItsCloseReturnsAsEver) {
    Field f;
    game::GameState& s = f.state();
    s.season.currentSeasonCollects = 5;
    f.tap(f.controls().structuresButton);
    f.advance(400);
    pf::DisplayObject* structures = f.display().panels.actualbuildingscreen->group;
    f.tap(child(structures, "close"));
    f.advance(260);
    ASSERT_GT(f.dim()->alpha, 0);  // fading out from 0.45
    ASSERT_LT(f.dim()->alpha, 0.45);

    // The fading dim still swallows a finger on the bar...
    s.season.currentSeasonCollects = 99;
    f.tap(f.controls().upgradesButton);
    EXPECT_EQ(f.game().timesPlayed("click"), 2);  // the two taps on the Structures panel only
    // ...but a screen that opens a panel meanwhile gets it at once.
    ASSERT_TRUE(game::showKeptPanel(f.rt(), "upgrade"));
    f.advance(400);
    pf::DisplayObject* upgrades = f.display().panels.actualupgradescreen->group;
    EXPECT_EQ(upgrades->alpha, 1);
    EXPECT_EQ(f.dim()->alpha, 0);                                            // not dimmed again
    EXPECT_EQ(settings::loadNumber(f.rt(), "CurrentSeasonCollects", -1), 5);  // nor saved
    EXPECT_TRUE(f.display().canPressButtons);

    // Its close still runs the whole return: the dim jumps to 0.45 and fades out.
    f.tap(child(upgrades, "close"));
    f.advance(260);
    EXPECT_GT(f.dim()->alpha, 0);
    f.advance(200);
    EXPECT_EQ(f.dim()->alpha, 0);
    EXPECT_FALSE(game::showKeptPanel(f.rt(), "dessert"));  // not a kind the scene keeps
}

TEST(OverlayProtocol, TheMenuTakesTheFieldAndItsCloseGivesItBack) {
    Field f;
    f.tap(f.controls().menuButton);
    ASSERT_NE(f.driver().firstByName("mainmenuscreen"), nullptr);
    EXPECT_FALSE(f.display().canPressButtons);
    f.advance(300);
    EXPECT_NEAR(f.dim()->alpha, 0.45, 1e-9);
    f.tap(f.driver().firstByName("menuClose"));
    f.advance(400);  // it shrinks away over 250 ms, then the dim fades over 125 ms
    EXPECT_EQ(f.driver().firstByName("mainmenuscreen"), nullptr);
    EXPECT_EQ(f.dim()->alpha, 0);
    EXPECT_TRUE(f.display().canPressButtons);
}

TEST(OverlayProtocol, ControlsFadedOutTakeNoPressAndAnOutsidePressOnlyVibrates) {
    Field f({}, phone());
    game::animateButtonsOff(f.rt());
    f.advance(100);
    f.tap(f.controls().structuresButton);
    EXPECT_EQ(f.dim()->alpha, 0);
    EXPECT_EQ(hapticsOf(f), 0);

    game::animateButtonsOn(f.rt());
    f.advance(100);
    game::externalPressUpgradeButton(f.rt(), "eventsscreen");
    f.advance(400);
    EXPECT_EQ(hapticsOf(f), 1);
    EXPECT_EQ(f.dim()->alpha, 0);
    EXPECT_EQ(f.display().panels.actualupgradescreen->group->alpha, 0);
    EXPECT_EQ(f.game().timesPlayed("click"), 0);
}

TEST(FieldControls, TheOtherControlsOpenTheirPopupsOverTheFieldAndLeaveItAsItIs) {
    struct Case {
        const char* what;
        std::function<pf::DisplayObject*(Field&)> control;
        const char* popup;  // the module name its popup's group carries
        int haptics;
        bool hidesItself;
        std::vector<const char*> closeBy;  // the taps that close the popup again
    } cases[] = {
        {"gift", [](Field& f) { return f.controls().giftButton; }, "customalertdailygift", 1, true,
         {"gift1", "collectButton"}},
        {"boost", [](Field& f) { return f.controls().boostButton; }, "boostscreen", 1, false, {"closeButton"}},
        {"piggy bank", [](Field& f) { return f.display().btnPremium; }, "tipjarscreen", 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f({}, phone());
        f.controls().giftButton->alpha = 1;  // as the gift check shows it when a gift is due
        pf::DisplayObject* control = c.control(f);
        f.tap(control);
        pf::DisplayObject* popup = f.driver().firstByName(c.popup);
        ASSERT_NE(popup, nullptr);
        const pf::ObjectId popupId = popup->id();
        EXPECT_EQ(hapticsOf(f), c.haptics);
        EXPECT_EQ(f.game().timesPlayed("click"), 1);
        EXPECT_EQ(control->alpha == 0, c.hidesItself);
        EXPECT_EQ(f.dim()->alpha, 0);
        EXPECT_TRUE(f.display().canPressButtons);
        f.advance(400);
        if (c.closeBy.empty()) {
            f.tapText("Close");  // the stand-in's Close only closes it
        }
        for (const char* name : c.closeBy) {
            f.tap(f.driver().firstByName(name));
            f.advance(700);
        }
        f.advance(400);
        EXPECT_EQ(f.game().engine().findById(popupId), nullptr);  // removed and released
    }
    // The royal gift opens its popup with the record the royal-gift poll attached, without a haptic.
    Field f({}, phone());
    game::attachRoyalGift(f.rt(), {{"UniqueName", "Spring26"}, {"category", "rainbowcookie"}, {"value", 500}});
    EXPECT_EQ(f.controls().royalGiftButton->alpha, 1);
    f.tap(f.controls().royalGiftButton);
    EXPECT_EQ(settings::loadNumber(f.rt(), "GotRoyalGiftSpring26", 0), 1);
    EXPECT_EQ(settings::loadNumber(f.rt(), "StatRoyalGiftOpen", 0), 1);
    EXPECT_EQ(f.controls().royalGiftButton->alpha, 0);
    EXPECT_EQ(hapticsOf(f), 0);
    EXPECT_EQ(f.game().timesPlayed("click"), 1);
    EXPECT_NE(f.driver().firstByName("royalgiftactual"), nullptr);
    EXPECT_EQ(f.dim()->alpha, 0);
}

}  // namespace

namespace {

// Opened by name at start, before the scene has built its panels, a panel still comes with the
// field left behind it, and its close gives the field back.
TEST(FieldScreensByName, ABottomBarPanelOpenedAtStartClosesToTheField) {
    test::TempDir dir;
    app::Options o = onscreen::headlessRun(dir);
    o.open = "buildingupgradesscreen";
    app::App a(o);
    a.boot();
    a.driver().wait(500);
    pf::DisplayObject* panel = nullptr;
    for (pf::DisplayObject* p : a.driver().findByName("buildingupgradesscreen"))
        if (p->alpha == 1) panel = p;
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(blockers::dimRect(a.rt())->alpha, 0.45, 1e-9);
    EXPECT_FALSE(game::state(a.rt()).display.canPressButtons);
    const pf::Point c = pf::Driver::centre(*child(panel, "close"));
    a.driver().tap(c.x, c.y);
    a.driver().wait(500);
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(blockers::dimRect(a.rt())->alpha, 0);
    EXPECT_TRUE(game::state(a.rt()).display.canPressButtons);
}

}  // namespace
