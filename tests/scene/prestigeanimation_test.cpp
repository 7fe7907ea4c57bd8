// The Cupcake reward overlay: shown at once with the amount as given, its starburst turning for
// as long as it shows, every touch but the close button's held back, and nothing left running
// once it is closed.
#include <gtest/gtest.h>

#include "core/displayoverrides.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "scene/prestigeanimation.h"
#include "support/testgame.h"

namespace {

using namespace dd;

struct Overlay : ::testing::Test {
    test::TestGame game;
    Runtime& rt = game.rt();
    pf::Engine& e = game.engine();
    pf::Driver driver{e};
    // Something of the field beneath, counting the touches that begin on it.
    int fieldTouches = 0;
    Overlay() {
        pf::Shape* field = e.newRect(nullptr, 160, 240, 320, 480);
        field->addTouchListener([this](const pf::TouchEvent& t) { return fieldTouches += t.phase == pf::Phase::Began, true; });
    }
};

TEST_F(Overlay, ShowsAtOnceWithTheAmountAsGiven) {
    const int tweens = e.tweens().count();
    auto& o = prestigeanimation::create(rt, "12,345");
    for (const char* words : {"CONGRATULATIONS!", "YOU NOW HAVE", "12,345", "RAINBOW CHIPS!"})
        EXPECT_NE(driver.firstByText(words), nullptr) << words;
    EXPECT_EQ(o.group()->alpha, 1);
    EXPECT_EQ(o.amountText()->style().fontSize, 48);
    EXPECT_EQ(e.tweens().count(), tweens + 1);  // the turn, and no opening move
}

TEST_F(Overlay, TheStarburstTurnsWithoutEnd) {
    auto& o = prestigeanimation::create(rt, "1");
    game.advance(25000);
    EXPECT_NEAR(o.starburst()->rotation, 180, 1);
    game.advance(50000);  // one turn ended and the next began from where it stood
    EXPECT_NEAR(o.starburst()->rotation, 540, 1);
    game.advance(200000);
    EXPECT_NEAR(o.starburst()->rotation, 1980, 1);
    EXPECT_TRUE(o.turning());
}

TEST_F(Overlay, OnlyTheCloseButtonAnswersAndClosingLeavesNothingRunning) {
    const int tweens = e.tweens().count(), timers = e.timers().count();
    auto& o = prestigeanimation::create(rt, "1");
    const pf::ObjectId group = o.group()->id();
    for (auto [x, y] : {std::pair{10.0, 470.0}, {160.0, 240.0}, {300.0, 400.0}, {20.0, 20.0}}) driver.tap(x, y);
    EXPECT_EQ(fieldTouches, 0);
    EXPECT_NE(e.findById(group), nullptr);
    EXPECT_EQ(game.timesPlayed("click"), 0);

    const pf::Point c = pf::Driver::centre(*o.closeButton());
    driver.press(c.x, c.y);  // on touch-down, with no fade
    EXPECT_EQ(e.findById(group), nullptr);
    EXPECT_EQ(game.timesPlayed("click"), 1);
    EXPECT_EQ(e.tweens().count(), tweens);
    EXPECT_EQ(e.timers().count(), timers);
    driver.release(c.x, c.y);
    game.advance(60000);
    driver.tap(160, 240);
    EXPECT_EQ(fieldTouches, 1);
}

// A long amount is set smaller rather than run off the card.
TEST_F(Overlay, ALongAmountShrinksToTheCard) {
    auto& o = prestigeanimation::create(rt, "987,654,321,012,345");
    EXPECT_LT(o.amountText()->style().fontSize, 48);
    EXPECT_LE(o.amountText()->width(), 270);
}

}  // namespace
