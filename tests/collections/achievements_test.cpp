// The achievements grid, the compact panel beside the Profile popup and the achievement card,
// played from the field: opened as their callers open them, icons tapped and dragged, the back
// button and the back key, the save read back.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/achievementlist.h"
#include "collections/achievementinfo.h"
#include "collections/achievementsscreen.h"
#include "collections/customalertachievements.h"
#include "collectionsworld.h"
#include "core/blockers.h"
#include "core/settings.h"
#include "menus/customalertsettings.h"
#include "menus/extrasscreen.h"
#include "menus/mainmenuscreen.h"

namespace dd {
namespace {

using collectionstest::World;

// Counts from zero, while the icons' names count from one: "achievement1" shows record 0.
const achievementList::AchievementRecord& record(World& w, std::size_t k) { return achievementList::list(w.rt())[k]; }

// Opens the grid or the compact panel the way their callers do and waits until it has settled, so
// that tests can tap straight away.
class GridWorld : public World {
public:
    using World::World;
    // The 200 ms cover the slide in, during which input is blocked. A test about the slide itself
    // has to create the screen directly.
    screens::FullScreen& openGrid(screens::Side side = screens::Side::Right) {
        screens::FullScreen& s = achievementsscreen::create(rt(), side);
        advance(200);
        return s;
    }
    // The compact panel beside the Profile popup, which stands aside beside the Menu, settled.
    screens::MenuPanel& openPanel() {
        // The order matters, as each piece is handed the slider it stands beside: the menu first,
        // moved half off, then the profile beside it, and only when that has settled the panel
        // beside the profile.
        screens::HalfSlider& menu = mainmenuscreen::openFromField(rt());
        menu.animateHalfOff();
        customalertsettings::Profile& p = customalertsettings::create(rt(), &menu);
        advance(400);
        profile = &p;
        p.slider().animateHalfOff();
        screens::MenuPanel& panel = customalertachievements::create(rt(), &p.slider());
        advance(300);
        return panel;
    }
    // Null until openPanel has run. It is kept so that a test can ask whether the profile is
    // standing aside.
    customalertsettings::Profile* profile = nullptr;
};

TEST(AchievementsGrid, AFreshSaveShowsNothingFoundAndTheFirstIconsPopup) {
    GridWorld w;
    (void)w.openGrid();
    EXPECT_EQ(w.textOf("achievementsTotal"), "Total: 0/432");
    EXPECT_EQ(w.textOf("heading_structure"), "Structures (0/432)");
    // The catalogue's 432 entries are all structures, so the other headings count 0 of 0. Only the
    // part from the bracket on is compared, which leaves their wording open.
    for (const char* c : {"cookie", "disposal", "bakerylevel", "theme", "oven"})
        EXPECT_EQ(w.textOf(std::string("heading_") + c).substr(w.textOf(std::string("heading_") + c).find('(')), "(0/0)") << c;
    EXPECT_EQ(w.textOf("heading_disposal"), "Mystic Portal (0/0)");
    // 432 locked icons, six to a row, 51 points apart; 72 rows.
    for (int k = 1; k <= 432; ++k) {
        pf::Image* icon = w.image("achievement" + std::to_string(k));
        ASSERT_NE(icon, nullptr) << k;
        // Fatal, so that a wrong picture stops the test at the first icon instead of being
        // reported up to 432 times.
        ASSERT_EQ(icon->file(), "GameUpgrades_locked.png") << k;
        ASSERT_EQ(icon->width(), 50);
    }
    EXPECT_DOUBLE_EQ(w.named("achievement2")->x - w.named("achievement1")->x, 51);
    // Icon 7 stands directly under icon 1, which fixes the row length at six.
    EXPECT_DOUBLE_EQ(w.named("achievement7")->y - w.named("achievement1")->y, 51);
    EXPECT_DOUBLE_EQ(w.named("achievement7")->x, w.named("achievement1")->x);
    // The last icon is in row (432 - 1) / 6 = 71, counted from zero, so it stands 71 * 51 = 3621
    // points below the first.
    EXPECT_DOUBLE_EQ(w.named("achievement432")->y - w.named("achievement1")->y, 71 * 51);
    // The empty headings stand a row's gap apart, with one row more before "Themes".
    const double step = w.named("heading_disposal")->y - w.named("heading_cookie")->y;
    EXPECT_DOUBLE_EQ(w.named("heading_bakerylevel")->y - w.named("heading_disposal")->y, step);
    EXPECT_DOUBLE_EQ(w.named("heading_theme")->y - w.named("heading_bakerylevel")->y, step + 51);
    EXPECT_DOUBLE_EQ(w.named("heading_oven")->y - w.named("heading_theme")->y, step);
    // The exact gap between empty headings is left open. It only has to be at least one row of 51
    // points.
    EXPECT_GE(step, 51);
    w.shotOf("achievements_grid");

    const int clicks = w.played("click");
    w.tapNamed("achievement1");
    w.advance(320);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_EQ(w.popupTitle(), "Cookie Press x20");
    // Ties the literal title above to the catalogue: without a text of its own for the
    // undiscovered state, a locked icon still shows its real name in the grid.
    EXPECT_EQ(w.popupTitle(), record(w, 0).displayName);
    EXPECT_EQ(w.popupMessage(), "Get 20 of this Structure.");
    EXPECT_EQ(w.popupPictureFile(), "GameUpgrades_locked.png");
    EXPECT_EQ(w.popupPicture()->width(), 70);
    w.shotOf("achievements_grid_popup");
}

TEST(AchievementsGrid, OneFlagLightsTheFirstIconInTheGridAndThePanel) {
    GridWorld w;
    // The save holds one flag for each achievement, under "ACH" and the record's name. It is set
    // before the screen is created, because the icons and totals are checked as first built.
    settings::saveVar(w.rt(), "ACH" + record(w, 0).name, 1);
    (void)w.openGrid();
    EXPECT_EQ(w.textOf("achievementsTotal"), "Total: 1/432");
    EXPECT_EQ(w.textOf("heading_structure"), "Structures (1/432)");
    EXPECT_EQ(w.image("achievement1")->file(), record(w, 0).imgName);
    EXPECT_EQ(w.image("achievement2")->file(), "GameUpgrades_locked.png");
    w.tapNamed("achievement1");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "Cookie Press x20");
    EXPECT_EQ(w.popupPictureFile(), record(w, 0).imgName);
    // The popup has to be closed first, so that the back button under it can be reached.
    w.tapText("Close");
    w.advance(300);

    // The panel, built afresh, reads the same flag.
    w.tapNamed("backButton");
    w.advance(300);
    (void)w.openPanel();
    EXPECT_EQ(w.textOf("achievementsTotal"), "Total: 1/432");
    EXPECT_EQ(w.textOf("heading_structure"), "Structures (1/432)");
    EXPECT_EQ(w.image("achievement1")->file(), record(w, 0).imgName);
    // The panel shows the same picture at 30 points, where the grid uses 50.
    EXPECT_EQ(w.image("achievement1")->width(), 30);
    w.tapNamed("achievement1");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "Cookie Press x20");
}

// A touch that begins on an icon must pass to the list once it moves, or the grid, which is
// covered with icons, could hardly be scrolled.
TEST(AchievementsGrid, ADragFromAnIconScrollsAndOpensNothing) {
    GridWorld w;
    (void)w.openGrid();
    const int clicks = w.played("click");
    w.drag(w.named("achievement13"), 0, -60);
    w.advance(500);
    // Scrolling towards the end counts as negative. The bound is half of the 60 points dragged,
    // which leaves room for the distance used up before the list takes over the touch.
    EXPECT_LT(w.scrolled("achievementsList"), -30);
    EXPECT_EQ(w.popupPicture(), nullptr);
    // Sideways too: the icon lets go and nothing opens.
    w.drag(w.named("achievement20"), 40, 0);
    w.advance(300);
    EXPECT_EQ(w.popupPicture(), nullptr);
    // Neither drag made a click, so the icon did not treat the touch as a tap even for a moment.
    EXPECT_EQ(w.played("click"), clicks);
}

TEST(AchievementsGrid, UndiscoveredTextsStandInWhileNotFound) {
    GridWorld w;
    // Changes the running game's own catalogue, and does so before the grid is opened and the icon
    // tapped. With no flag saved for entry 0, both replacement texts take the place of the name
    // and the info.
    auto& list = w.rt().get<achievementList::State>().list;
    list[0].displayNameUndiscovered = "???";
    list[0].infoUndiscovered = "Keep building.";
    (void)w.openGrid();
    w.tapNamed("achievement1");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "???");
    EXPECT_EQ(w.popupMessage(), "Keep building.");
}

TEST(AchievementsGrid, BackButtonAndBackKeyLeadToTheExtrasListFromTheLeftButNotWhileSlidingIn) {
    // Each way back gets a game of its own, since the first run ends on another screen.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        GridWorld w;
        // Created directly because openGrid would wait past the slide. At 40 ms the screen is
        // still moving, and neither the button nor the key may lead anywhere yet.
        screens::FullScreen& s = achievementsscreen::create(w.rt());
        w.advance(40);
        EXPECT_TRUE(blockers::isActive(w.rt())) << "input is blocked while it slides in";
        if (key)
            w.driver().key("back");
        else
            w.pressNamed("backButton");
        EXPECT_EQ(w.named("extrasscreen"), nullptr);
        w.advance(200);
        EXPECT_TRUE(s.input());
        const int clicks = w.played("click");
        if (key)
            w.driver().key("back");
        else
            w.pressNamed("backButton");
        EXPECT_EQ(w.played("click"), clicks + 1);
        pf::DisplayObject* extras = w.named("extrasscreen");
        ASSERT_NE(extras, nullptr);
        // Read before any time passes: the list starts to the left of the screen, at a negative x,
        // and slides in from there.
        EXPECT_LT(extras->x, 0) << "in from the left";
        w.advance(300);
        EXPECT_EQ(w.named("achievementsscreen"), nullptr);
    }
}

TEST(AchievementsGrid, TheExtrasListsRowOpensIt) {
    GridWorld w;
    (void)extrasscreen::create(w.rt());
    w.advance(200);
    w.tapNamed("AchievementsView");
    // Time for the list to leave and the grid to arrive. The row replaces the list and does not
    // open the grid on top of it.
    w.advance(300);
    EXPECT_NE(w.named("achievementsscreen"), nullptr);
    EXPECT_EQ(w.named("extrasscreen"), nullptr);
    EXPECT_NE(w.named("achievement1"), nullptr);
}

// The panel hides the name of an achievement not yet found behind "Locked", where the grid shows
// the name. The message still tells how to earn it.
TEST(AchievementsPanel, ShowsLockedAsTheTitleOfOneNotFound) {
    GridWorld w;
    (void)w.openPanel();
    EXPECT_EQ(w.textOf("panelTitle"), "Achievements");
    EXPECT_EQ(w.textOf("achievementsTotal"), "Total: 0/432");
    EXPECT_DOUBLE_EQ(w.named("achievement2")->x - w.named("achievement1")->x, 32);
    // Icon 9 stands under icon 1, so the panel has eight to a row, 32 points apart.
    EXPECT_DOUBLE_EQ(w.named("achievement9")->y - w.named("achievement1")->y, 32);
    EXPECT_DOUBLE_EQ(w.named("achievement9")->x, w.named("achievement1")->x);
    EXPECT_EQ(w.image("achievement1")->file(), "GameUpgrades_locked.png");
    w.shotOf("achievements_panel");
    w.tapNamed("achievement1");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "Locked");
    EXPECT_EQ(w.popupMessage(), "Get 20 of this Structure.");
    EXPECT_EQ(w.popupPictureFile(), "GameUpgrades_locked.png");
}

TEST(AchievementsPanel, TheBackKeyClosesItOnceAndBringsTheProfileBack) {
    GridWorld w;
    screens::MenuPanel& panel = w.openPanel();
    // Without a profile standing aside, the later check that it came back would prove nothing.
    ASSERT_TRUE(w.profile->slider().isAside());
    pf::Group* group = panel.group();
    const int clicks = w.played("click");
    w.driver().key("back");
    EXPECT_EQ(w.played("click"), clicks + 1);
    // The panel counts as gone as soon as the key is pressed, although its group leaves the scene
    // only during the 300 ms that follow.
    EXPECT_FALSE(panel.alive());
    w.advance(300);
    EXPECT_EQ(w.named("customalertachievements"), nullptr);
    EXPECT_FALSE(w.profile->slider().isAside());
    (void)group;
    // The listener went with the panel: a second back key is not the panel's.
    const int after = w.played("click");
    w.driver().key("back");
    w.advance(300);
    // One click is allowed, because the profile that has come back may answer the key itself.
    EXPECT_LE(w.played("click") - after, 1);
    EXPECT_EQ(w.named("customalertachievements"), nullptr);
}

TEST(AchievementsPanel, ItsBackButtonActsOnRelease) {
    GridWorld w;
    screens::MenuPanel& panel = w.openPanel();
    // Press and release are sent separately to show which of the two acts. The centre is taken
    // beforehand, so the release lands on the same point.
    const pf::Point c = pf::Driver::centre(*w.named("backButton"));
    w.driver().press(c.x, c.y);
    w.advance(100);
    EXPECT_TRUE(panel.alive()) << "nothing on touch-down";
    w.driver().release(c.x, c.y);
    EXPECT_FALSE(panel.alive());
    w.advance(300);
    EXPECT_FALSE(w.profile->slider().isAside());
}

// Each run pairs one found state with one way of closing, so two runs cover both states and both
// ways.
TEST(AchievementCard, GreyWhileNotFoundAndClosedByItsButtonOrTheDimLayerAfterThePop) {
    struct Case {
        int found;
        const char* closeWith;
    } cases[] = {{0, "closeButton"}, {1, "dimLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        World w;
        // Entries count from one, so 2 is the second record, "Cookie Press x50".
        achievementinfo::Card* card = achievementinfo::create(w.rt(), {.entryNum = 2, .found = c.found});
        ASSERT_NE(card, nullptr);
        EXPECT_DOUBLE_EQ(card->dim->alpha, 0);
        EXPECT_EQ(w.textOf("achievementName"), "Cookie Press x50");
        EXPECT_EQ(w.textOf("achievementInfo"), "Get 50 of this Structure.");
        // The card greys its own picture when the achievement is not found, where the grid swaps
        // in the locked picture.
        EXPECT_EQ(w.named("achievementPicture")->fillEffect, c.found ? "" : "filter.grayscale");
        EXPECT_EQ(w.image("achievementPicture")->width(), 60);
        // Touches before the pop ends count for nothing, and reach nothing beneath.
        w.driver().tap(10, 470);
        w.advance(30);
        EXPECT_FALSE(card->closing());
        // The early tap did not fall through the card to the field and open the menu there.
        EXPECT_EQ(w.named("mainmenuscreen"), nullptr);
        w.advance(50);
        // The dim layer has gone from 0 to 0.7 in the 80 ms since the card was created, and from
        // here on the card takes input.
        EXPECT_NEAR(card->dim->alpha, 0.7, 1e-9);
        EXPECT_TRUE(card->input());
        if (!c.found) w.shotOf("achievement_card_locked");
        const int clicks = w.played("click");
        if (std::string(c.closeWith) == "dimLayer")
            w.driver().tap(10, 470);
        else
            w.tapNamed("closeButton");
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_TRUE(card->closing());
        // Halfway the card is fading but still in the scene. After 130 ms in all it has been
        // removed.
        w.advance(50);
        EXPECT_LT(w.named("achievementinfo")->alpha, 1);
        w.advance(80);
        EXPECT_EQ(w.named("achievementinfo"), nullptr);
    }
}

// Valid positions run from 1 to 432. Outside them create returns null, so a caller has to check
// the result before using the card.
TEST(AchievementCard, APositionOutsideTheCatalogueOpensNothing) {
    World w;
    EXPECT_EQ(achievementinfo::create(w.rt(), {.entryNum = 0}), nullptr);
    EXPECT_EQ(achievementinfo::create(w.rt(), {.entryNum = 433}), nullptr);
    EXPECT_NE(achievementinfo::create(w.rt(), {.entryNum = 432}), nullptr);
}

}  // namespace
}  // namespace dd
