// The Menu popup as the player meets it from the field: where the box and the piggy-bank banner
// stand, the pop-in that takes no taps, entries that open their panel beside the box and slide it
// aside until the panel closes, two levels deep, and the close that gives the field back.
#include <gtest/gtest.h>

#include "app/screentable.h"
#include "core/blockers.h"
#include "core/tipjarmanager.h"
#include "menus/mainmenuscreen.h"
#include "menus/popupworld.h"
#include "platform/display.h"

using namespace dd;
using popuptest::PopupWorld;

namespace {

const double kCentreX = 160;

TEST(MenuPopup, BoxAndBannerStandAsTheJarStoodWhenTheMenuOpened) {
    struct Case {
        const char* name;
        double fill;  // of the capacity
        double boxY;
        double bannerAlpha;
    } cases[] = {{"below_cap", 0.5, 250, 0}, {"at_cap", 1, 205, 1}};
    for (const Case& c : cases) {
        PopupWorld w;
        settings::saveVar(w.rt(), "TipJarValue", tipjarmanager::getMaxHoldingAmount(w.rt()) * c.fill);
        w.openMenu();
        EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->y, c.boxY) << c.name;
        pf::DisplayObject* banner = w.named("tipJarFullBanner");
        ASSERT_NE(banner, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(banner->alpha, c.bannerAlpha) << c.name;
        EXPECT_DOUBLE_EQ(banner->y, 380) << c.name;
        w.shot(std::string("menu_") + c.name);
        // A hidden banner takes no touch: its OPEN IT! spot reaches the field's dim layer.
        ASSERT_EQ(w.named("tipjarscreen"), nullptr);
        w.driver().tap(kCentreX, 380 + 20);
        EXPECT_EQ(w.named("tipjarscreen") != nullptr, c.bannerAlpha == 1) << c.name;
        // Emptying the jar now changes nothing: the banner was decided as the Menu was built.
        settings::saveVar(w.rt(), "TipJarValue", 0);
        w.advance(500);
        EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->y, c.boxY) << c.name;
    }
}

TEST(MenuPopup, TapsDuringThePopInOpenNothing) {
    PopupWorld w;
    w.tap(w.controls().menuButton);
    w.advance(100);
    w.tapNamed("entryProfile");
    w.advance(400);
    EXPECT_EQ(w.named("customalertsettings"), nullptr);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, kCentreX);
    w.tapNamed("entryProfile");
    w.advance(150);
    EXPECT_NE(w.named("customalertsettings"), nullptr);
}

TEST(MenuPopup, ProfileSlidesInAsTheMenuSlidesAsideAndTheMenuAnswersOnlyAfterItCloses) {
    PopupWorld w;
    w.openMenu();
    w.tapNamed("entryProfile");
    w.advance(60);
    const double midway = w.named("mainmenuscreen")->x;
    EXPECT_LT(midway, kCentreX);
    EXPECT_GT(midway, -125);
    EXPECT_GT(w.contentX("profileBox"), kCentreX);
    w.advance(80);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, -125);  // its right edge 15 points in
    EXPECT_NEAR(w.contentX("profileBox"), kCentreX, 1e-6);
    w.shot("menu_aside_beside_profile");

    // The Menu's close button lies under the Profile's; a release on it does nothing meanwhile.
    pf::DisplayObject* menuClose = w.named("menuClose");
    ASSERT_NE(menuClose, nullptr);
    const pf::Point c = pf::Driver::centre(*menuClose);
    for (pf::Phase phase : {pf::Phase::Began, pf::Phase::Ended}) {
        pf::TouchEvent t;
        t.phase = phase;
        t.x = t.xStart = c.x;
        t.y = t.yStart = c.y;
        menuClose->dispatchTouch(t);
    }
    w.advance(400);
    EXPECT_NE(w.named("mainmenuscreen"), nullptr);

    w.tapNamed("backButton");  // the Profile's close
    w.advance(60);
    EXPECT_LT(w.named("mainmenuscreen")->x, kCentreX);
    w.advance(80);
    EXPECT_EQ(w.named("customalertsettings"), nullptr);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, kCentreX);
    w.tapNamed("entryProfile");  // it answers again
    w.advance(150);
    EXPECT_NE(w.named("customalertsettings"), nullptr);
}

TEST(MenuPopup, StatsStacksOneLevelDeeperAndEachCloseBringsBackItsParent) {
    PopupWorld w;
    w.openProfile();
    w.tapNamed("buttonSTATS");
    w.advance(150);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, -125);
    EXPECT_NEAR(w.contentX("profileBox"), -125, 1e-6);
    EXPECT_DOUBLE_EQ(w.named("customalertstats")->x, kCentreX);
    // The Profile's close stays in its corner, under the Stats panel's.
    EXPECT_NEAR(w.contentX("backButton"), 297, 1e-6);

    w.tapNamed("backButton");  // the Stats panel's, on top
    w.advance(150);
    EXPECT_EQ(w.named("customalertstats"), nullptr);
    EXPECT_NEAR(w.contentX("profileBox"), kCentreX, 1e-6);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, -125);  // the Menu stays aside throughout
    w.tapNamed("backButton");
    w.advance(150);
    EXPECT_EQ(w.named("customalertsettings"), nullptr);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, kCentreX);
}

TEST(MenuPopup, AnEntryNamedToNewIsPressedOnceThePopInEnds) {
    PopupWorld w;
    game::leaveFromGameplayScreen(w.rt());
    (void)mainmenuscreen::open(w.rt(), "Prestige");
    w.advance(250);
    EXPECT_EQ(w.named("customalertprestige"), nullptr);
    w.advance(60);
    EXPECT_NE(w.named("customalertprestige"), nullptr);
    w.advance(150);
    EXPECT_EQ(w.textOf("prestigeLabel"), "PRESTIGE and get +0 CUPCAKES");
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, -125);
    // The panel closes by the protocol: the Menu comes back.
    w.tapNamed("backButton");
    w.advance(150);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, kCentreX);

    PopupWorld other;
    (void)mainmenuscreen::open(other.rt(), "Settings");
    other.advance(600);
    EXPECT_DOUBLE_EQ(other.named("mainmenuscreen")->x, kCentreX);
    EXPECT_EQ(other.named("backButton"), nullptr);
    EXPECT_FALSE(screentable::open(other.rt(), "mainmenuscreen:Settings"));
}

TEST(MenuPopup, EachEntryOpensItsPanelBesideTheMenu) {
    struct Case {
        const char* entry;
        const char* panel;
    } cases[] = {{"entryMore", "customalertmoregames"},
                 {"entryShowcase", "showcasescreen"},
                 {"entryPrestige", "customalertprestige"}};
    for (const Case& c : cases) {
        PopupWorld w;
        w.openMenu();
        w.tapNamed(c.entry);
        w.advance(150);
        EXPECT_NE(w.named(c.panel), nullptr) << c.entry;
        EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, -125) << c.entry;
        EXPECT_EQ(w.game().timesPlayed("click"), 2) << c.entry;  // the Menu button's and the entry's
    }
}

TEST(MenuPopup, ClosingRemovesItAfter250MsAndOnlyThenGivesTheFieldBack) {
    PopupWorld w({}, popuptest::on("ios"));
    w.openMenu();
    const int before = w.vibrations();
    pf::DisplayObject* close = w.named("menuClose");
    const pf::Point c = pf::Driver::centre(*close);
    w.driver().press(c.x, c.y);
    EXPECT_EQ(w.vibrations(), before + 1);
    w.driver().release(c.x, c.y);
    EXPECT_EQ(w.vibrations(), before + 2);
    w.advance(230);
    EXPECT_NE(w.named("mainmenuscreen"), nullptr);
    EXPECT_NEAR(w.dim()->alpha, 0.45, 1e-9);
    EXPECT_FALSE(w.display().canPressButtons);
    w.advance(40);
    EXPECT_EQ(w.named("mainmenuscreen"), nullptr);
    EXPECT_EQ(w.named("menuClose"), nullptr);
    EXPECT_TRUE(w.display().canPressButtons);
    EXPECT_GT(w.dim()->alpha, 0);
    w.advance(130);
    EXPECT_EQ(w.dim()->alpha, 0);
    EXPECT_FALSE(blockers::isActive(w.rt()));
}

TEST(MenuPopup, EveryMenuScreenOpensByNameWithItsParentsBeneathIt) {
    struct Case {
        const char* name;
        std::vector<const char*> shows;
    } cases[] = {
        {"mainmenuscreen", {"mainmenuscreen"}},
        {"mainmenuscreen:Profile", {"mainmenuscreen", "customalertsettings"}},
        {"customalertsettings", {"mainmenuscreen", "customalertsettings"}},
        {"customalertstats", {"mainmenuscreen", "customalertsettings", "customalertstats"}},
        {"customalertsecrets:2", {"mainmenuscreen", "customalertsettings", "customalertsecrets"}},
    };
    for (const Case& c : cases) {
        PopupWorld w;
        ASSERT_TRUE(screentable::open(w.rt(), c.name)) << c.name;
        w.advance(600);
        for (const char* n : c.shows) EXPECT_NE(w.named(n), nullptr) << c.name << ": " << n;
        EXPECT_EQ(w.dim()->alpha, 0.45) << c.name;
    }
    PopupWorld w;
    EXPECT_FALSE(screentable::open(w.rt(), "customalertsecrets:5"));
}

}  // namespace
