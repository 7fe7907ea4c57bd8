// The Medals screen and the Journal, opened from the field as any caller opens them: the save's
// flags and the bakery points read back off the screen, taps on medals, the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/medallist.h"
#include "catalogue/newstickerlist.h"
#include "collections/journalscreen.h"
#include "collections/medalsscreen.h"
#include "collectionsworld.h"
#include "core/blockers.h"
#include "core/settings.h"

namespace dd {
namespace {

using collectionstest::World;

// Compares the whole colour exactly, alpha included. The constants are cast to float first so that
// they match the stored channels bit for bit. The object must exist.
bool darkened(pf::DisplayObject* o) {
    return o->fill == pf::Color{static_cast<float>(medalsscreen::kDarkened), static_cast<float>(medalsscreen::kDarkened),
                                static_cast<float>(medalsscreen::kDarkened), 1};
}

// Nine places share eight medals, so the count reads out of 8 while the loop covers 9, and place 9
// repeats the picture of place 1.
TEST(MedalsScreen, AFreshSaveDarkensAllNinePlacesAndTheNinthIsTheFirstsMedal) {
    World w;
    (void)medalsscreen::create(w.rt());
    w.advance(200);
    EXPECT_EQ(w.textOf("medalsTitle"), "Medals");
    EXPECT_EQ(w.textOf("medalsCount"), "Unlocked (0/8)");
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(darkened(w.named("medal" + std::to_string(i)))) << i;
    EXPECT_EQ(w.image("medal1")->file(), "Milk_normal.png");
    EXPECT_EQ(w.image("medal3")->file(), "Milk_chocolate.png");
    EXPECT_EQ(w.image("medal9")->file(), "Milk_normal.png");
    // The grid has three columns, 85 points apart, and rows 100 points apart. Medal 4 therefore
    // starts the second row and medal 5 sits in the middle column at x 160.
    EXPECT_DOUBLE_EQ(w.named("medal2")->x - w.named("medal1")->x, 85);
    EXPECT_DOUBLE_EQ(w.named("medal4")->y - w.named("medal1")->y, 100);
    EXPECT_DOUBLE_EQ(w.named("medal5")->x, 160);
    w.shotOf("medals_none");

    // Both places must lead to the same popup, picture and text included.
    for (int place : {1, 9}) {
        const int clicks = w.played("click");
        w.tapNamed("medal" + std::to_string(place));
        EXPECT_EQ(w.played("click"), clicks + 1);
        w.advance(320);
        EXPECT_EQ(w.popupTitle(), "Locked");
        EXPECT_EQ(w.popupMessage(), "Reach a lifetime total of 10 Vigtillion cookies.");
        EXPECT_EQ(w.popupPictureFile(), "Milk_normal.png");
        EXPECT_EQ(w.popupPicture()->width(), 90);
        EXPECT_TRUE(darkened(w.popupPicture()));
        w.tapText("Close");
        // Lets the closed popup go away before the next medal is tapped.
        w.advance(300);
    }
}

TEST(MedalsScreen, AnEarnedMedalLightsBothLifetimePlacesAndCounts) {
    World w({{"MedalLifetime", 1}});
    (void)medalsscreen::create(w.rt());
    w.advance(200);
    EXPECT_EQ(w.textOf("medalsCount"), "Unlocked (1/8)");
    // One saved flag lights places 1 and 9 together and leaves the other seven dark, yet it adds
    // only one to the count.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(darkened(w.named("medal" + std::to_string(i))), i != 1 && i != 9) << i;
    w.shotOf("medals_lifetime");
    w.tapNamed("medal9");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "Lifetime Achiever");
    EXPECT_FALSE(darkened(w.popupPicture()));
}

TEST(MedalsScreen, TheInfoButtonTellsWhatMedalsAre) {
    World w;
    (void)medalsscreen::create(w.rt());
    w.advance(200);
    w.tapNamed("medalsInfo");
    w.advance(320);
    EXPECT_EQ(w.popupTitle(), "Medals");
    EXPECT_EQ(w.popupMessage(), "Medals give you ultimate bragging rights among friends!\n\nTap a medal to see how to get it.");
}

// Runs once with the close button and once with the back key, as both must take the same way out.
TEST(MedalsScreen, SlidesUpWithoutBlockingAndClosesToTheExtrasListFromTheRight) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "close button");
        World w;
        medalsscreen::Medals& m = medalsscreen::create(w.rt());
        // Kept so that the position can still be read while the screen slides away. It must not be
        // used once the screen has been removed.
        pf::Group* group = m.group();
        EXPECT_GT(group->y, 300) << "it starts below the screen";
        w.advance(50);
        EXPECT_FALSE(blockers::isActive(w.rt()));
        EXPECT_GT(group->y, 0);
        // The close button answers while the screen still slides.
        const int clicks = w.played("click");
        if (key)
            w.driver().key("back");
        else
            w.pressNamed("closeButton");
        EXPECT_EQ(w.played("click"), clicks + 1);
        pf::DisplayObject* extras = w.named("extrasscreen");
        ASSERT_NE(extras, nullptr);
        EXPECT_GT(extras->x, 0) << "in from the right";
        w.advance(60);
        // 60 ms after closing the screen is still on its way, and 200 ms later it must be gone
        // from the tree.
        EXPECT_GT(group->y, 50) << "it slides down again";
        w.advance(200);
        EXPECT_EQ(w.named("medalsscreen"), nullptr);
        // Its back-key listener went with it: the key is now the Extras list's.
        w.driver().key("back");
        w.advance(300);
        EXPECT_EQ(w.named("extrasscreen"), nullptr);
        EXPECT_EQ(w.named("medalsscreen"), nullptr);
    }
}

// The Journal on a bakery of `points` bakery points.
World journalAt(double points) {
    // Saves e to the power points + 0.5, for example exp(13.5), about 729,416, for 13 points. The
    // extra half keeps the logarithm well clear of a whole number, so rounding cannot tip it to a
    // neighbouring point. Zero points is saved as plain 0.
    return World({{"MasterLifetimeCurrency", points == 0 ? 0 : std::exp(points + 0.5)}});
}

// Counts upwards from row 1 and stops at the first missing number, so it relies on rows being
// named without gaps.
int journalRows(World& w) {
    int n = 0;
    while (w.named("journalRow" + std::to_string(n + 1))) ++n;
    return n;
}

std::string rowText(World& w, int row, const char* part) {
    auto* t = dynamic_cast<pf::Text*>(World::child(w.named("journalRow" + std::to_string(row)), part));
    return t ? t->text() : std::string("<none>");
}

// The expected rows match story keys at the odd numbers up to 149: 13 points give 1, 3, 5, 7, 9,
// 11 and 13, which is 7 rows, while 2 points add nothing to 1. At 200 points the list still ends
// at key 149 with 75 rows.
TEST(Journal, ShowsOneRowForEachStoryKeyUpToTheBakeryPoints) {
    struct Case {
        double points;
        int rows;
        int lastKey;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {13, 7, 13}, {149, 75, 149}, {200, 75, 149}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        World w = journalAt(c.points);
        (void)journalscreen::create(w.rt());
        w.advance(200);
        ASSERT_EQ(journalRows(w), c.rows);
        // Without rows there is nothing further to read.
        if (c.rows == 0) continue;
        const auto& table = newstickerList::getNewsTable(w.rt());
        EXPECT_EQ(rowText(w, 1, "storyLine"), table.at(1).tickerText);
        EXPECT_EQ(rowText(w, 1, "storyNumber"), "#1");
        EXPECT_EQ(rowText(w, c.rows, "storyLine"), table.at(c.lastKey).tickerText);
        // The number shown is the row's place, not its key: key 13 appears as "#7".
        EXPECT_EQ(rowText(w, c.rows, "storyNumber"), "#" + std::to_string(c.rows));
        if (c.rows > 1) {
            EXPECT_DOUBLE_EQ(w.named("journalRow2")->y - w.named("journalRow1")->y, 75);
        }
        EXPECT_DOUBLE_EQ(w.named("journalRow1")->y, 48);
        if (c.points == 13) w.shotOf("journal_13");
    }
}

TEST(Journal, RowsStayAsBuiltWhilePointsRiseAndBackLeadsToExtrasFromTheLeft) {
    World w = journalAt(13);
    screens::FullScreen& s = journalscreen::create(w.rt());
    w.advance(40);
    EXPECT_TRUE(blockers::isActive(w.rt())) << "input is blocked while it slides in";
    w.advance(200);
    // Lifts the save to 60 points while the Journal is open. The 7 rows built for 13 points must
    // stay, even after two more seconds.
    settings::saveVar(w.rt(), "MasterLifetimeCurrency", std::exp(60));
    w.advance(2000);
    EXPECT_EQ(journalRows(w), 7);
    EXPECT_TRUE(s.input());
    w.driver().key("back");
    pf::DisplayObject* extras = w.named("extrasscreen");
    ASSERT_NE(extras, nullptr);
    // A negative x means that the Extras list comes in from the left, opposite to the way it
    // follows the Medals screen.
    EXPECT_LT(extras->x, 0);
    w.advance(300);
    EXPECT_EQ(w.named("journalscreen"), nullptr);
}

}  // namespace
}  // namespace dd
