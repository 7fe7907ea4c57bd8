// The loading overlay, the loading scene and the game tracker, which nothing in the game opens.
#include <gtest/gtest.h>

#include "core/fakeloading.h"
#include "core/gametracker.h"
#include "core/loadingscreen.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;

// Checks three small modules through their public calls on a fresh test game. The tracker keeps
// lives, score and time in the runtime, and its reset touches only some of them. The overlay turns
// its picture on engine frames between start and stop and blocks touches to what lies below. The
// loading scene shows one picture and then hands over to the scene named "game", which must be
// registered by then.
TEST(GameTracker, CountersAndTheScoreFloor) {
    TestGame g;
    dd::Runtime& rt = g.rt();
    namespace gt = dd::gametracker;
    EXPECT_EQ(gt::getLives(rt), 0);
    EXPECT_EQ(gt::getScore(rt), 0);
    gt::updateScore(rt, 5);
    // 5 - 10 would be -5; the score is held at 0, so the next 7 starts from zero and not from a
    // debt.
    gt::updateScore(rt, -10);
    EXPECT_EQ(gt::getScore(rt), 0);
    gt::updateScore(rt, 7);
    gt::updateLives(rt, -1);
    gt::updateTime(rt, 12.5);
    // Reset sets lives to 4 whatever they were, clears the score and leaves the time at 12.5.
    gt::resetData(rt);
    EXPECT_EQ(gt::getLives(rt), 4);
    EXPECT_EQ(gt::getScore(rt), 0);
    EXPECT_EQ(gt::getTime(rt), 12.5);
}

TEST(FakeLoading, TurnsTwoDegreesAFrameUntilStoppedAndStays) {
    TestGame g;
    int below = 0;
    pf::Shape* field = g.engine().newRect(nullptr, 160, 240, 320, 480);
    // Lies under the overlay and counts each touch that gets through to it.
    field->addTouchListener([&](const pf::TouchEvent&) { ++below; return true; });
    dd::fakeloading::Overlay& overlay = dd::fakeloading::create(g.rt());
    pf::Image* picture = overlay.picture();
    EXPECT_EQ(picture->x, 160);
    EXPECT_EQ(picture->y, 200);
    EXPECT_EQ(picture->width(), 70);
    EXPECT_EQ(picture->rotation, 0);
    // The cast relies on the text being the third child of the overlay's group.
    auto* text = static_cast<pf::Text*>(overlay.group()->child(2));
    EXPECT_EQ(text->text(), "LOADING");
    EXPECT_EQ(text->style().fontSize, 28);
    // The picture's lower edge is at 200 + 35 = 235, and the gap of 10 gives 245.
    EXPECT_DOUBLE_EQ(text->contentBounds().yMin, 245);  // 10 below the picture

    g.engine().advanceFrame();
    EXPECT_EQ(picture->rotation, 2);
    // With the first frame this makes 60 frames at 2 degrees each, hence 120.
    for (int i = 0; i < 59; ++i) g.engine().advanceFrame();
    EXPECT_EQ(picture->rotation, 120);

    g.engine().touch(pf::Phase::Began, 160, 400);
    EXPECT_EQ(below, 0);  // swallowed

    overlay.stopLoading();
    g.advance(1000);
    EXPECT_EQ(picture->rotation, 120);
    EXPECT_NE(g.engine().findById(overlay.group()->id()), nullptr);  // the owner removes it

    // Starting again carries on from the angle reached, so one frame gives 122 and not 2.
    overlay.startLoading();
    g.engine().advanceFrame();
    EXPECT_EQ(picture->rotation, 122);
    // Removed while still turning: the frames that follow must not raise an error over the missing
    // picture.
    overlay.group()->removeSelf();
    g.advance(100);
    EXPECT_EQ(g.engine().unhandledErrors(), 0);
}

TEST(LoadingScreen, ShowsItsPictureThenSwitchesToTheGame) {
    TestGame g;
    int gameBuilt = 0;
    g.engine().registerScene("game", [&](pf::Group&) { ++gameBuilt; });
    dd::loadingscreen::registerScene(g.rt());
    ASSERT_TRUE(g.engine().gotoScene("loadingscreen"));
    pf::Group* view = g.engine().sceneView();
    ASSERT_EQ(view->numChildren(), 1);
    auto* picture = static_cast<pf::Image*>(view->child(0));
    EXPECT_EQ(picture->file(), "LoadingScreen.png");
    EXPECT_EQ(picture->width(), 380);
    EXPECT_EQ(picture->height(), 570);
    EXPECT_EQ(picture->x, 160);
    EXPECT_EQ(picture->y, 240);
    // Entering the loading scene must not build the game at once; the switch waits for the next
    // frame.
    EXPECT_EQ(gameBuilt, 0);
    g.engine().advanceFrame();  // 16.7 ms: past the 10 ms delay
    EXPECT_EQ(gameBuilt, 1);
    EXPECT_EQ(g.engine().currentScene(), "game");
}

}  // namespace
