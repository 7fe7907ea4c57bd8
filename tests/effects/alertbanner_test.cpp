// The alert banner's drop, stay and rise, its waiting queue and dismissal by touch.
#include <gtest/gtest.h>

#include "core/alertbanner.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace ab = dd::alertbanner;

// Frames until the clock reads `ms` (frames are 1/60 s).
void advanceTo(TestGame& g, double ms) {
    while (g.engine().now() < ms - 1e-6) g.engine().advanceFrame();
}

// Takes the id, not the group: a removed banner is freed once the frame is over.
bool alive(TestGame& g, pf::ObjectId banner) { return g.engine().findById(banner) != nullptr; }

TEST(AlertBanner, DropsStaysAndRisesAwayInTwoSeconds) {
    TestGame g;
    dd::Runtime& rt = g.rt();
    pf::Group* banner = ab::create(rt, "Achievement Unlocked!", "Stone Oven x20");
    const pf::ObjectId bannerId = banner->id();
    EXPECT_TRUE(rt.globals().currentlyShowingBanner);
    EXPECT_EQ(banner->x, 160);
    EXPECT_EQ(banner->y, ab::hiddenY(rt));
    EXPECT_EQ(ab::hiddenY(rt), -80);
    EXPECT_EQ(ab::shownY(rt), 24);

    // Tab, title 6 above the centre, subtitle 10 below, the close mark never seen.
    ASSERT_EQ(banner->numChildren(), 4);
    auto* tab = static_cast<pf::Image*>(banner->child(0));
    auto* title = static_cast<pf::Text*>(banner->child(1));
    auto* subtitle = static_cast<pf::Text*>(banner->child(2));
    auto* close = static_cast<pf::Image*>(banner->child(3));
    EXPECT_EQ(tab->file(), "Upgrade_itemtabsmall.png");
    EXPECT_EQ(tab->width(), 204);
    EXPECT_EQ(tab->height(), 44);
    EXPECT_EQ(title->text(), "Achievement Unlocked!");
    EXPECT_EQ(title->style().fontSize, 16);
    EXPECT_EQ(title->y, -6);
    EXPECT_EQ(title->fill, rt.globals().priText);
    EXPECT_EQ(subtitle->text(), "Stone Oven x20");
    EXPECT_EQ(subtitle->style().fontSize, 13);
    EXPECT_EQ(subtitle->y, 10);
    EXPECT_EQ(subtitle->fill, rt.globals().secText);
    EXPECT_EQ(close->file(), "Close.png");
    EXPECT_EQ(close->x, 82);
    EXPECT_EQ(close->y, -7);
    EXPECT_EQ(close->alpha, 0);

    advanceTo(g, 500);
    EXPECT_EQ(banner->y, ab::shownY(rt));
    advanceTo(g, 1500);
    EXPECT_EQ(banner->y, ab::shownY(rt));
    advanceTo(g, 1900);
    EXPECT_LT(banner->y, ab::shownY(rt));  // rising (the in-back curve dips first)
    advanceTo(g, 2000 - 1000.0 / 60);
    EXPECT_TRUE(alive(g, bannerId));
    EXPECT_TRUE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 2000);
    EXPECT_FALSE(alive(g, bannerId));
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);
    EXPECT_EQ(g.engine().timers().count(), 0);
}

TEST(AlertBanner, TextsSitTwoUnitsHigherOnceTheOverridesAreInstalled) {
    TestGame g;
    dd::display::installOverrides(g.rt());
    pf::Group* banner = ab::create(g.rt(), "Title", "Subtitle");
    EXPECT_EQ(banner->child(1)->y, -8);
    EXPECT_EQ(banner->child(2)->y, 8);
}

TEST(AlertBanner, SecondBannerWaitsForItsOwnTickAfterTheFirstHasGone) {
    TestGame g;
    dd::Runtime& rt = g.rt();
    pf::Group* first = ab::create(rt, "One", "a");
    const pf::ObjectId firstId = first->id();
    pf::Group* second = ab::create(rt, "Two", "b");
    const pf::ObjectId secondId = second->id();
    for (int frame = 1; frame < 150; ++frame) {
        g.engine().advanceFrame();
        ASSERT_EQ(second->y, ab::hiddenY(rt)) << "frame " << frame;
    }
    EXPECT_FALSE(alive(g, firstId));                       // gone at 2000 ms
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);  // and nothing shows until 2500
    g.engine().advanceFrame();                          // 2500 ms: its fifth tick
    EXPECT_TRUE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 3000);
    EXPECT_EQ(second->y, ab::shownY(rt));
    advanceTo(g, 4500);
    EXPECT_FALSE(alive(g, secondId));
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);
}

TEST(AlertBanner, WaitingBannersShowInTheOrderOfTheirTicks) {
    TestGame g;
    dd::Runtime& rt = g.rt();
    ab::create(rt, "One", "a");
    advanceTo(g, 300);
    pf::Group* late = ab::create(rt, "Late", "ticks at 800, 1300 ... 2300");
    const pf::ObjectId lateId = late->id();
    advanceTo(g, 1900);
    pf::Group* later = ab::create(rt, "Later", "ticks at 2400, 2900 ...");
    advanceTo(g, 2300 - 1000.0 / 60);
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 2300);
    EXPECT_TRUE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 2800);
    EXPECT_EQ(late->y, ab::shownY(rt));
    EXPECT_EQ(later->y, ab::hiddenY(rt));
    advanceTo(g, 4300);  // the late one has gone
    EXPECT_FALSE(alive(g, lateId));
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 4400);
    EXPECT_TRUE(rt.globals().currentlyShowingBanner);
    advanceTo(g, 4900);
    EXPECT_EQ(later->y, ab::shownY(rt));
}

TEST(AlertBanner, TapDuringTheDropRisesAtOnce) {
    TestGame g;
    dd::Runtime& rt = g.rt();
    int below = 0;
    pf::Shape* field = g.engine().newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent&) { ++below; return true; });
    pf::Group* banner = ab::create(rt, "Reached Rank 2", "For Sugar Cookie");
    const pf::ObjectId bannerId = banner->id();
    advanceTo(g, 200);
    const pf::Bounds tab = banner->child(0)->contentBounds();
    const double x = (tab.xMin + tab.xMax) / 2, y = (tab.yMin + tab.yMax) / 2;
    ASSERT_GT(y, 0);  // already on screen
    g.engine().touch(pf::Phase::Moved, x, y);
    EXPECT_EQ(below, 0);  // the tab consumes every touch, only a touch-down dismisses
    EXPECT_EQ(g.timesPlayed("click"), 0);
    g.engine().touch(pf::Phase::Began, x, y);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(g.timesPlayed("click"), 1);
    // Dismissed: the tab listens no more, so the release falls through.
    g.engine().touch(pf::Phase::Ended, x, y);
    EXPECT_EQ(below, 1);

    const double at = banner->y;
    advanceTo(g, 600);
    EXPECT_LT(banner->y, at);  // on its way up
    g.engine().touch(pf::Phase::Began, x, banner->y);
    EXPECT_EQ(g.timesPlayed("click"), 1);
    advanceTo(g, 700 - 1000.0 / 60);
    EXPECT_TRUE(alive(g, bannerId));
    advanceTo(g, 700);
    EXPECT_FALSE(alive(g, bannerId));
    EXPECT_FALSE(rt.globals().currentlyShowingBanner);
    EXPECT_EQ(g.engine().timers().count(), 0);  // its 1500 ms timer will never fire

    // The next banner shows at once and lives its own full span.
    pf::Group* next = ab::create(rt, "Next", "x");
    const pf::ObjectId nextId = next->id();
    advanceTo(g, 700 + 1500);
    EXPECT_EQ(next->y, ab::shownY(rt));
    advanceTo(g, 700 + 2000);
    EXPECT_FALSE(alive(g, nextId));
}

}  // namespace
