// The SPECIAL list played as a player meets it: each row locked below its cookies per second as
// the list is built, the locked look and its answer, the tap-or-drag rule on VIEW, a row opening
// its screen as the list leaves to the left, the counts of the moment it is built, and the ways
// back to the hub. Each test reads the screen, the save and the stand-ins' records.
#include <gtest/gtest.h>

#include "catalogue/bakerylist.h"
#include "core/displayoverrides.h"
#include "rowlists.h"
#include "support/menuhub.h"

using namespace dd;
using namespace dd::menutest;

namespace {

const pf::Color kFullColour{1, 1, 1, 1};

// ---- locks --------------------------------------------------------------------------------------

TEST(SpecialListLocks, EachRowOpensAtExactlyItsFigureAndNotJustUnder) {
    struct Case {
        const char* row;
        double cpsNeeded;
        const char* subtitle;  // unlocked
        const char* lockedSubtitle;
        const char* picture;
    } cases[] = {
        {"Bakery", 40000, "Change the look of your bakery!", "Reach 40,000 CpS", "GameButtonsRound_bakery.png"},
        {"Cupcakes", 250000, "Start over with a huge boost!", "Reach 250,000 CpS", "GameButtonsRound_cupcakes.png"},
        {"DisposeCookies", 5000000, "Send cookies through!", "Reach 5,000,000 CpS", "GameButtonsRound_portal.png"},
    };
    for (const Case& c : cases) {
        for (const double cps : {c.cpsNeeded - 1, c.cpsNeeded}) {
            SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(cps));
            MenuWorld w;
            (void)openSpecial(w, cps);
            const bool locked = cps < c.cpsNeeded;
            EXPECT_EQ(textIn(w, c.row, "rowSubtitle"), locked ? c.lockedSubtitle : c.subtitle);
            EXPECT_EQ(imageIn(w, c.row, "rowBackground")->file(),
                      locked ? "Upgrade_itemtab3.png" : "Upgrade_itemtab1.png");
            pf::Image* picture = imageIn(w, c.row, "rowPicture");
            EXPECT_EQ(picture->file(), locked ? "GameButtonsRound_locked.png" : c.picture);
            EXPECT_EQ(picture->fill, locked ? pf::Color::rgb255(90, 90, 90) : kFullColour);
            const pf::Color view = locked ? pf::Color::rgb255(150, 150, 150) : kFullColour;
            EXPECT_EQ(viewOf(w, c.row)->fill, view);
            // The light-faced button wears the tint its white words need, greyed as its words are
            // while the row is locked.
            EXPECT_EQ(imageIn(w, c.row, "viewButton")->fill,
                      locked ? display::whiteWordsTintGreyed(view.r) : display::kWhiteWordsTint);
        }
    }
    // The Themes row needs nothing: open on a bakery with no income at all.
    MenuWorld w;
    (void)openSpecial(w, 0);
    EXPECT_EQ(textIn(w, "Themes", "rowSubtitle"), "Express yourself!");
    EXPECT_EQ(imageIn(w, "Themes", "rowPicture")->file(), "GameButtonsRound_themes.png");
}

TEST(SpecialListLocks, IncomeThatPassesAFigureWhileTheListIsShownOpensNothingUntilItIsBuiltAgain) {
    MenuWorld w;
    (void)openSpecial(w, 39999);
    w.setCps(1e9);
    w.advance(500);
    w.tap(viewOf(w, "Bakery"));
    EXPECT_EQ(w.lastAlertTitle(), "Still Locked");
    EXPECT_EQ(w.named("bakeryscreen"), nullptr);
}

TEST(SpecialListLocks, TheBakeryRowWearsItsNewBadgeLockedOrNotOnlyWhileBadgesAreShown) {
    for (const bool shown : {true, false}) {
        for (const double cps : {0.0, 1e7}) {
            SCOPED_TRACE(std::to_string(shown) + " " + std::to_string(cps));
            MenuWorld w;
            w.gl().showNewBadges = shown;
            (void)openSpecial(w, cps);
            EXPECT_EQ(MenuWorld::child(w.named("Bakery"), "newBadge") != nullptr, shown);
            for (const char* other : {"Cupcakes", "Themes", "DisposeCookies"})
                EXPECT_EQ(MenuWorld::child(w.named(other), "newBadge"), nullptr) << other;
        }
    }
}

TEST(SpecialListLocks, ALockedViewNamesItsFigurePlaysNotEnoughAndShakesTheRowOpeningNothing) {
    MenuWorld w;
    (void)openSpecial(w, 249999);
    pf::DisplayObject* row = w.named("Cupcakes");
    const double x = row->x;
    const int clicks = w.played("click");
    w.tap(viewOf(w, "Cupcakes"));
    EXPECT_EQ(w.lastAlertTitle(), "Still Locked");
    EXPECT_EQ(w.alerts().back().message,
              "Your Cookies per Second (CpS) needs to be at least 250,000 to unlock this.");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.played("click"), clicks);
    w.advance(20);
    EXPECT_NE(row->x, x) << "the row shakes";
    w.advance(400);
    EXPECT_EQ(row->x, x) << "and comes to rest where it was";
    EXPECT_EQ(w.named("prestigescreen"), nullptr);
    EXPECT_EQ(w.events("Show_Screen"), 0);
}

// ---- tap or drag -----------------------------------------------------------------------------------

TEST(SpecialListTouch, MovesOfMoreThanTenPointsOpenNothingAndReleasesTenPointsAwayDoNothing) {
    struct Case {
        const char* row;
        double cps;
        double dx, dy;
    } cases[] = {
        {"Themes", 0, 0, -11},        // up: the list scrolls
        {"Themes", 0, 11, 0},         // sideways: handed to the list
        {"Cupcakes", 0, 0, 11},       // a locked row: no popup either
        {"Cupcakes", 0, -11, 0},
        {"Themes", 0, 10, 0},         // exactly 10 away: held, but the release does nothing
        {"Themes", 0, 6, -8},         // 10 in a straight line
        {"Cupcakes", 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        MenuWorld w;
        screens::FullScreen& s = openSpecial(w, c.cps);
        const int clicks = w.played("click");
        drag(w, viewOf(w, c.row), c.dx, c.dy);
        w.advance(300);
        EXPECT_EQ(w.played("click"), clicks);
        EXPECT_EQ(w.played("notenough"), 0);
        EXPECT_TRUE(w.alerts().empty());
        EXPECT_TRUE(s.input()) << "the list stays";
        EXPECT_EQ(w.named("themeupgradesscreen"), nullptr);
    }
}

TEST(SpecialListTouch, ADragThatStartsOnViewScrollsTheListAlongWithTheFinger) {
    for (const double dx : {0.0, 30.0}) {
        SCOPED_TRACE(dx);
        MenuWorld w;
        (void)openSpecial(w, 0);
        const pf::Point c = pf::Driver::centre(*viewOf(w, "DisposeCookies"));
        w.driver().press(c.x, c.y);
        w.advance(20);
        w.driver().move(c.x + dx, c.y - (dx > 0 ? 4 : 12));  // past the rule sideways, or upwards
        w.advance(20);
        w.driver().move(c.x + dx, c.y - 14);
        w.advance(20);
        // Handed over sideways, the list follows from where it took the finger; up, from the start.
        EXPECT_NEAR(scrolled(w, "secondarystructList"), dx > 0 ? -10 : -14, 0.01);
        w.driver().release(c.x + dx, c.y - 14);
        w.advance(500);
        EXPECT_EQ(w.named("disposecookiesscreen"), nullptr);
        EXPECT_TRUE(w.alerts().empty());
    }
}

TEST(SpecialListTouch, ViewIgnoresTapsAndTheBackKeyWhileTheListSlidesIn) {
    MenuWorld w;
    w.setCps(1e7);
    screens::FullScreen& s = secondarystructscreen::create(w.rt());
    w.advance(20);
    const int hubs = test::menuHubsBuilt(w.rt());
    w.tap(viewOf(w, "Themes"));
    EXPECT_TRUE(w.driver().key("back"));
    EXPECT_EQ(w.named("themeupgradesscreen"), nullptr);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs);
    w.advance(200);
    EXPECT_TRUE(s.input());
}

// ---- rows and their screens ------------------------------------------------------------------------

TEST(SpecialListRows, EachOpenRowOpensItsScreenFromTheRightAsTheListLeavesLeft) {
    struct Case {
        const char* row;
        const char* screen;  // the group the target builds
    } cases[] = {
        {"Bakery", "bakeryscreen"},
        {"Cupcakes", "prestigescreen"},
        {"Themes", "themeupgradesscreen"},
        {"DisposeCookies", "disposecookiesscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MenuWorld w;
        screens::FullScreen& s = openSpecial(w, 5e6);
        pf::Group* list = s.group();
        const int clicks = w.played("click");
        w.tap(viewOf(w, c.row));
        EXPECT_EQ(w.played("click"), clicks + 1);
        ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
        EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), c.row);
        w.advance(40);
        EXPECT_LT(list->x, 0) << "the list leaves to the left";
        pf::DisplayObject* target = w.named(c.screen);
        ASSERT_NE(target, nullptr);
        EXPECT_GT(target->x, 0) << "the screen comes in from the right";
        w.advance(300);
        EXPECT_EQ(w.named("secondarystructscreen"), nullptr);
    }
}

TEST(SpecialListRows, CountsAreThoseOfTheMomentTheListIsBuilt) {
    MenuWorld w;
    bakeryList::find(w.rt(), "Pirate")->boughtDate = "May 01, 2026";
    bakeryList::find(w.rt(), "Egypt")->boughtDate = "May 02, 2026";
    (void)openSpecial(w, 0);
    EXPECT_EQ(textIn(w, "Bakery", "rowTitle"), "Bakery Themes (2/12)");
    EXPECT_EQ(textIn(w, "Themes", "rowTitle"), "Themes (1/35)");  // Normal, kept at every start

    // A theme unlocked meanwhile shows once the themes screen's back builds the list again.
    w.tap(viewOf(w, "Themes"));
    w.advance(300);
    settings::saveVar(w.rt(), "BoughtThemeHalloween", 1);
    settings::saveVar(w.rt(), "BoughtThemeCat", 1);
    w.press(w.named("backButton"));
    w.advance(300);
    EXPECT_EQ(textIn(w, "Themes", "rowTitle"), "Themes (3/35)");
}

// ---- ways back ------------------------------------------------------------------------------------

TEST(SpecialListBack, TheBackButtonAndTheBackKeyBringTheHubInFromTheLeftAsTheListLeavesRight) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        MenuWorld w;
        screens::FullScreen& s = openSpecial(w, 0);
        pf::Group* list = s.group();
        const int hubs = test::menuHubsBuilt(w.rt());
        const int clicks = w.played("click");
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(s.backButton());
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
        w.advance(40);
        EXPECT_GT(list->x, 0) << "the list leaves to the right";
        w.advance(300);
        EXPECT_EQ(w.named("secondarystructscreen"), nullptr);
        EXPECT_EQ(w.hubsOnScreen(), 1);
    }
}

TEST(SpecialListBack, ComingBackFromARowsScreenTheListIsBuiltAgainAndEntersFromTheLeft) {
    MenuWorld w;
    bakeryList::find(w.rt(), "Normal")->boughtDate = "May 01, 2026";  // the bakery screen opens on it
    (void)openSpecial(w, 1e6);
    w.tap(viewOf(w, "Bakery"));
    w.advance(300);
    ASSERT_NE(w.named("bakeryscreen"), nullptr);
    w.press(w.named("backButton"));
    pf::DisplayObject* list = w.named("secondarystructscreen");
    ASSERT_NE(list, nullptr);
    EXPECT_LT(list->x, 0) << "it comes in from the left";
    w.advance(300);
    EXPECT_EQ(list->x, 0);
    EXPECT_EQ(list->alpha, w.gl().menuAlpha);
}

}  // namespace
