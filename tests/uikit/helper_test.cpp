// The UI kit: buttons and their feedback, currency texts that stay centred on their content,
// the loading panel, sparkles, the piggy-bank banner, and the small utilities.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/standins/device.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// Base for the tests below that need a running game. Members are built in the order they stand, so
// the game must come first: the driver and rt both refer into it and are destroyed before it. The
// tests change state through rt and helper, then use the driver for touches, frames and searches
// by name or text.
struct Kit : ::testing::Test {
    test::TestGame game;
    pf::Driver driver{game.engine()};
    Runtime& rt = game.rt();
    static pf::Point centre(const pf::DisplayObject* o) { return pf::Driver::centre(*o); }
    int countByName(const std::string& name) { return static_cast<int>(driver.findByName(name).size()); }
};

// Ticks run at 60 a second, and the unit names the leading field. 90 * 60 ticks are 90 seconds, so
// "minute" gives 01:30. 90.5 * 60 = 5430 ticks leave 30 seconds and 30 ticks once the whole minute
// is dropped, so "second" gives 30:30. An unknown unit yields nullopt, not an empty text.
TEST(KitUtilities, FormatTimeForEachUnit) {
    struct Case {
        double ticks;
        const char* unit;
        std::optional<std::string> text;
    } cases[] = {
        {90 * 60, "minute", "01:30"},
        {90.5 * 60, "second", "30:30"},
        {61 * 60 * 60, "hour", "01:01:00"},
        {61.0 * 60 * 60 * 60, "hour", "01:00:00"},  // hours wrap at 60
        {59 * 60 + 59, "second", "59:59"},
        {0, "minute", "00:00"},
        {3600 * 60, "minute", "00:00"},  // an hour of minutes wraps
        {90 * 60, "day", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(helper::formatTime(c.ticks, c.unit), c.text) << c.ticks << " " << c.unit;
    // 125 seconds are 2 minutes and 5 seconds, and both fields are padded to two digits.
    EXPECT_EQ(helper::formatTime(125 * 60), "02:05");  // "minute" by default
}

TEST(KitUtilities, DistanceAndBoxOverlap) {
    // A 3-4-5 triangle keeps the result whole, so an exact comparison is possible. A missing
    // coordinate on either point gives 0 instead of a distance.
    EXPECT_EQ(helper::getDistanceBetweenPoints(0, 0, 3, 4), 5);
    EXPECT_EQ(helper::getDistanceBetweenPoints(0, std::nullopt, 3, 4), 0);
    EXPECT_EQ(helper::getDistanceBetweenPoints(10, 10, std::nullopt, 4), 0);

    pf::Engine e;
    pf::Shape* a = e.newRect(nullptr, 10, 10, 20, 20);   // 0..20
    pf::Shape* edge = e.newRect(nullptr, 30, 10, 20, 20);  // 20..40: shares an edge
    pf::Shape* inside = e.newRect(nullptr, 10, 10, 4, 4);
    // Positions are centres, so a width of 1 at x 41 covers 40.5 to 41.5, well past the 20 where
    // the first box ends.
    pf::Shape* apart = e.newRect(nullptr, 41, 10, 1, 20);
    // Shares the whole x range of the first box and covers y 35 to 55, so only the vertical check
    // can tell the two apart.
    pf::Shape* below = e.newRect(nullptr, 10, 45, 20, 20);
    EXPECT_TRUE(helper::hitTestObjects(*a, *edge));
    EXPECT_TRUE(helper::hitTestObjects(*edge, *a));
    EXPECT_TRUE(helper::hitTestObjects(*a, *inside));
    EXPECT_TRUE(helper::hitTestObjects(*inside, *a));
    EXPECT_FALSE(helper::hitTestObjects(*a, *apart));
    EXPECT_FALSE(helper::hitTestObjects(*a, *below));
}

// The button holds both pictures from the start, normal as child 0 and pressed as child 1, and
// swaps their visibility. The listener records each phase and the target so the test can see what
// a caller of makeBasicButton is told.
TEST_F(Kit, BasicButtonShowsItsPressedPictureAndCountsOnlyReleasesOverIt) {
    std::vector<pf::Phase> heard;
    pf::DisplayObject* target = nullptr;
    pf::Group* b = helper::makeBasicButton(rt, nullptr, "GenericButton", 70, 36, [&](const pf::TouchEvent& e) {
        heard.push_back(e.phase);
        target = e.target;
    });
    b->x = 100;
    b->y = 100;
    auto* up = static_cast<pf::Image*>(b->child(0));
    auto* down = static_cast<pf::Image*>(b->child(1));
    EXPECT_EQ(up->file(), "GenericButton.png");
    EXPECT_EQ(down->file(), "GenericButtondown.png");
    EXPECT_NEAR(centre(b).x, 100, 1e-9);

    driver.press(100, 100);
    EXPECT_TRUE(down->isVisible);
    EXPECT_FALSE(up->isVisible);
    driver.move(200, 200);
    EXPECT_FALSE(down->isVisible);  // slid off
    driver.release(200, 200);
    // Letting go outside the button reaches the listener as Cancelled, not Ended, so a caller that
    // acts on Ended alone ignores a press that slid off.
    EXPECT_EQ(heard, (std::vector<pf::Phase>{pf::Phase::Began, pf::Phase::Moved, pf::Phase::Cancelled}));
    // The listener is given the button's group as target, not the picture that lay under the
    // finger.
    EXPECT_EQ(target, b);

    heard.clear();
    // Off centre on purpose: 10 and 5 points away still lies inside the 70 by 36 button around
    // (100, 100).
    driver.tap(110, 105);
    EXPECT_EQ(heard, (std::vector<pf::Phase>{pf::Phase::Began, pf::Phase::Ended}));
    EXPECT_TRUE(up->isVisible);
}

TEST_F(Kit, TheBannerButtonVibratesOpensThePiggyBankAndClicks) {
    // Each pass builds its own game, so the impacts and the click count start from nothing and the
    // first pass cannot leak into the second.
    for (bool taptic : {true, false}) {
        SCOPED_TRACE(taptic);
        test::TestGame g;
        pf::Driver d{g.engine()};
        g.rt().globals().TAPTIC = taptic;
        auto& banner = helper::makeTipJarFullBanner(g.rt());
        banner.group()->x = 160;
        banner.group()->y = 100;
        // Read after the group is placed, since the centre is in screen coordinates and moves with
        // the group.
        pf::Point c = pf::Driver::centre(*banner.button());
        d.press(c.x, c.y);
        d.release(c.x, c.y);
        ASSERT_NE(g.services().haptics, nullptr);
        using H = pf::HapticStyle;
        // Comparing whole vectors fixes the order as well as the number of impacts. With TAPTIC
        // off none may be recorded, yet the screen still opens and the click still plays.
        const std::vector<H> expected = taptic ? std::vector<H>{H::Light, H::Medium} : std::vector<H>{};
        EXPECT_EQ(g.services().haptics->impacts(), expected);
        EXPECT_NE(d.firstByName("tipjarscreen"), nullptr);
        EXPECT_EQ(g.timesPlayed("click"), 1);
    }
}

// Kind "none" hides the icon through its alpha but leaves it in the layout. A newly made text
// starts at the icon's centre; setText moves it to 2 past the icon's right edge. With a 16 point
// icon that is 8 + 2 = 10 points right of the centre, even when the words stay the same.
TEST_F(Kit, SmallCurrencyTextWithoutIconStartsAtTheIconCentreUntilSetText) {
    auto& t = helper::makeCurrencyTextSmall(rt, nullptr, "none", "", "Cookie Club");
    t.group()->x = 100;
    t.group()->y = 50;
    EXPECT_EQ(t.icon()->alpha, 0);
    EXPECT_NEAR(t.value()->contentBounds().xMin, centre(t.icon()).x, 1e-9);
    t.setText("", "Cookie Club");
    EXPECT_NEAR(t.value()->contentBounds().xMin, t.icon()->contentBounds().xMax + 2, 1e-9);
    EXPECT_NEAR(t.icon()->contentBounds().width(), 16, 1e-9);
    EXPECT_EQ(t.value()->style().fontSize, 11);
}

TEST_F(Kit, CurrencyTextReCentresOnSetTextAndKeepsItsTint) {
    auto& t = helper::makeCurrencyText(rt, nullptr, "rainbow", "Cost: ", "1,000");
    t.group()->x = 160;
    t.group()->y = 200;
    EXPECT_EQ(t.icon()->file(), "Cookie_goldchip.png");
    // The line runs prefix, icon, value with gaps of 2, and the whole line is centred on the
    // group's x. Checking it before and after setText shows that the parts are laid out again, not
    // merely given new words.
    auto check = [&] {
        pf::Bounds b = t.group()->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 160, 1e-9);
        EXPECT_NEAR(t.prefix()->contentBounds().xMax, t.icon()->contentBounds().xMin - 2, 1e-9);
        EXPECT_NEAR(t.value()->contentBounds().xMin, t.icon()->contentBounds().xMax + 2, 1e-9);
    };
    check();
    const double iconBefore = centre(t.icon()).x;
    // The same float goes to setTextColor and into the expected colours, so rounding cannot upset
    // the exact comparison of fills.
    const float red = static_cast<float>(rt.globals().cantAffordRedText);
    t.setTextColor(red, 0, 0);
    t.setText("Cost: ", "1,000,000,000");
    check();
    EXPECT_LT(centre(t.icon()).x, iconBefore);  // the longer value pushed the whole line left
    EXPECT_EQ(t.prefix()->fill, (pf::Color{red, 0, 0, 1}));
    EXPECT_EQ(t.value()->fill, (pf::Color{red, 0, 0, 1}));
    // Texts sit on the icon's centre, lowered by fontOffset.
    EXPECT_NEAR(centre(t.value()).y, centre(t.icon()).y + rt.globals().fontOffset, 1e-9);
}

TEST_F(Kit, IconKindsAndTheOtherForms) {
    // An unknown kind such as "silver" falls back to the chocolate chip at full alpha, while
    // "none" uses that same picture at alpha 0.
    struct Case {
        const char* kind;
        const char* file;
        double alpha;
    } cases[] = {{"normal", "Cookie_chocolatechip.png", 1}, {"dark", "Cookie_darkchip.png", 1},
                 {"cupcake", "Cookie_cupcakesmall.png", 1}, {"none", "Cookie_chocolatechip.png", 0},
                 {"silver", "Cookie_chocolatechip.png", 1}};
    for (const Case& c : cases) {
        auto& t = helper::makeCurrencyText(rt, nullptr, c.kind, "", "5");
        EXPECT_EQ(t.icon()->file(), c.file) << c.kind;
        EXPECT_EQ(t.icon()->alpha, c.alpha) << c.kind;
    }

    auto& large = helper::makeCurrencyTextLarge(rt, nullptr, "normal", "GET ", "5");
    // Tinted first so that redo has something to undo: it swaps icon and value and also returns
    // the fill to white, unlike setText on the ordinary currency text, which keeps the tint.
    large.setTextColor(1, 0, 0);
    large.redo("dark", "GET ", "6");
    EXPECT_EQ(large.icon()->file(), "Cookie_darkchip.png");
    EXPECT_EQ(large.value()->text(), "6");
    EXPECT_EQ(large.value()->fill, (pf::Color{1, 1, 1, 1}));  // white again
    EXPECT_EQ(large.value()->style().fontSize, 20);

    // Here "none" does not hide the icon, in contrast to the currency text above.
    auto& master = helper::makeMasterCurrencyText(rt, nullptr, "none", "12 left");
    EXPECT_EQ(master.icon()->alpha, 1);
    master.setTextColor(1, 0, 0);
    master.setText("11 left");
    EXPECT_EQ(master.value()->text(), "11 left");
    EXPECT_EQ(master.value()->fill, rt.globals().secText);  // the tint is lost
    EXPECT_NEAR(master.value()->contentBounds().xMin, master.icon()->contentBounds().xMax + 2, 1e-9);

    auto& two = helper::make2ToneCurrencyText(rt, nullptr, "Owned:", "12", 14);
    two.group()->x = 160;
    // Both halves get longer, so the gap of 2 and the centring on x 160 hold only if setText
    // measures the two texts again.
    two.setText("Owned by you:", "1,200");
    EXPECT_NEAR(two.right()->contentBounds().xMin, two.left()->contentBounds().xMax + 2, 1e-9);
    pf::Bounds b = two.group()->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 160, 1e-9);
    EXPECT_EQ(two.right()->fill, rt.globals().secTextCurrency);
}

// The counting rectangle is added before the panel and so lies under it. It would count a tap
// anywhere on the screen that the panel let through.
TEST_F(Kit, LoadingPanelCoversTheScreenSwallowsTouchesAndTurnsItsCookie) {
    int beneath = 0;
    game.engine().newRect(nullptr, 160, 240, 320, 480)->addTouchListener([&](const pf::TouchEvent&) {
        ++beneath;
        return true;
    });
    auto& p = helper::makeLoadingGroup(rt);
    EXPECT_NEAR(centre(p.group()).x, 160, 1e-9);
    EXPECT_NEAR(centre(p.group()).y, 240, 1e-9);
    // 350 points centred on 160 reach from -15 to 335, which covers the 320 point screen with 15
    // to spare on either side.
    EXPECT_NEAR(p.group()->contentBounds().width(), 350, 1e-9);
    EXPECT_NEAR(centre(driver.firstByText("LOADING")).y - centre(p.cookie()).y, 55, 1e-9);
    EXPECT_NEAR(centre(p.cookie()).y, 238, 1e-9);
    driver.tap(5, 5);
    EXPECT_EQ(beneath, 0);

    p.startLoading();
    EXPECT_EQ(p.cookie()->rotation, 0);
    driver.frames(3);
    // Three frames at 2 degrees each. Stopping leaves the cookie at this angle and does not set it
    // back to 0.
    EXPECT_EQ(p.cookie()->rotation, 6);
    p.stopLoading();
    driver.frames(3);
    EXPECT_EQ(p.cookie()->rotation, 6);
    // Removing it without stopping is safe too.
    p.startLoading();
    p.group()->removeSelf();
    // These frames run after the panel was removed while its cookie was still turning.
    driver.frames(2);
}

// The arguments make an area of 100 by 40, a rate of 3 stars a second and a speed of 1.5 that
// shortens each star's course. Times in the test are therefore divided by 1.5, while the wait for
// the first star is not.
TEST_F(Kit, SparklesComeAtTheirRateAndEachGoesAfterItsCourse) {
    auto& s = helper::showStarSparkle(rt, nullptr, 100, 40, 3, 1.5);
    s.group()->x = 160;
    s.group()->y = 240;
    game.advance(300);
    EXPECT_EQ(countByName("sparkleStar"), 0);
    game.advance(40);  // 1000 / 3 ms
    ASSERT_EQ(countByName("sparkleStar"), 1);
    const double bornAt = game.engine().now();
    pf::DisplayObject* star = driver.firstByName("sparkleStar");
    EXPECT_LT(star->alpha, 0.1);  // starts at 0, fading in since this frame
    EXPECT_GE(star->xScale, 0.5);
    EXPECT_LE(star->xScale, 0.7);
    // Half the width and half the height of the area, because a star's position is relative to the
    // area's centre.
    EXPECT_LE(std::abs(star->x), 50);
    EXPECT_LE(std::abs(star->y), 20);
    // Stops only the making of new stars. The one already born must still run its course, which
    // the rest of the test follows.
    s.stopSparkles();
    // The area, not the stars, places the group.
    EXPECT_NEAR(centre(s.group()->child(0)).x, 160, 1e-9);
    EXPECT_NEAR(centre(s.group()->child(0)).y, 240, 1e-9);
    // The fade-in takes 1000 ms at speed 1, so about 667 ms here, plus 20 to be past its end.
    game.advance(1000 / 1.5 + 20);
    EXPECT_NEAR(star->alpha, 1, 1e-9);
    // The full course is 2101 / 1.5, about 1401 ms. Subtracting the time already spent since
    // bornAt makes this land 60 ms before the end, and the next 80 ms step lands 20 ms after it.
    game.advance((1200 + 901) / 1.5 - 60 - (game.engine().now() - bornAt));
    EXPECT_EQ(countByName("sparkleStar"), 1);
    game.advance(80);
    EXPECT_EQ(countByName("sparkleStar"), 0);
    game.advance(2000);
    EXPECT_EQ(countByName("sparkleStar"), 0);  // stopped: no new ones
}

TEST_F(Kit, BannerShowsTheAmountWigglesOnceAndTurnsItsStarbursts) {
    // Saved before the banner is made, so that the amount is there to be shown as "1,234" with its
    // thousands separator.
    settings::saveVar(rt, "TipJarValue", 1234);
    auto& banner = helper::makeTipJarFullBanner(rt);
    banner.group()->alpha = 0;  // wiggles even while hidden
    EXPECT_TRUE(banner.hasWiggleEnabled);
    EXPECT_EQ(banner.amount()->prefix()->text(), "GET ");
    EXPECT_EQ(banner.amount()->value()->text(), "1,234");
    EXPECT_EQ(banner.amount()->value()->fill, pf::Color::rgb255(255, 229, 141));
    EXPECT_NE(driver.firstByText("Your Piggy Bank is FULL!"), nullptr);
    EXPECT_NE(driver.firstByText("OPEN IT!"), nullptr);
    // Still at rest at 240 ms and already turned and enlarged at 300 ms, so the wiggle begins
    // between the two. At 1300 ms rotation and scale are back at their resting values.
    game.advance(240);
    EXPECT_EQ(banner.group()->rotation, 0);
    game.advance(60);
    EXPECT_GT(banner.group()->rotation, 0);
    EXPECT_GT(banner.group()->xScale, 1);
    game.advance(1000);
    EXPECT_EQ(banner.group()->rotation, 0);
    EXPECT_EQ(banner.group()->xScale, 1);

    auto bursts = driver.findByName("bannerStarburst");
    ASSERT_EQ(bursts.size(), 2u);
    banner.startAnimations();
    driver.frames(4);
    // One degree a frame, both bursts in the same direction. After stopAnimations two more frames
    // must leave them at 4.
    EXPECT_EQ(bursts[0]->rotation, 4);
    EXPECT_EQ(bursts[1]->rotation, 4);
    banner.stopAnimations();
    driver.frames(2);
    EXPECT_EQ(bursts[0]->rotation, 4);
    EXPECT_FALSE(banner.sparkles()->sparkling());

    auto& still = helper::makeTipJarFullBanner(rt);
    // Called before the wiggle has begun, so it must cancel the waiting start. 600 ms is well past
    // the point where the first banner was already turning.
    still.stopWiggle();
    game.advance(600);
    EXPECT_EQ(still.group()->rotation, 0);
}

TEST_F(Kit, PremiumButtonWithoutBurstsShowsNoSparkles) {
    auto& plain = helper::makeGotoPremiumButton(rt, nullptr, {.useBurst = 0});
    // The search goes by name and is not limited to one button, so this must be checked before the
    // second button, which has bursts, is made.
    EXPECT_EQ(countByName("premiumStarburst"), 0);
    EXPECT_FALSE(plain.sparkles()->sparkling());
    auto& burst = helper::makeGotoPremiumButton(rt);
    auto bursts = driver.findByName("premiumStarburst");
    ASSERT_EQ(bursts.size(), 2u);
    burst.startAnimations();
    driver.frames(5);
    // Five frames at 0.2 degrees each, the two bursts turning in opposite directions.
    EXPECT_NEAR(bursts[0]->rotation, 1, 1e-9);
    EXPECT_NEAR(bursts[1]->rotation, -1, 1e-9);
    game.advance(1100);
    EXPECT_EQ(countByName("sparkleStar"), 1);  // one a second, from the bursting one only
    burst.stopAnimations();
}

TEST_F(Kit, ArrowCirclePointsWhereItIsTold) {
    // The circle is child 0 and the arrow child 1; only the arrow is turned. An unknown direction
    // leaves it at 0, the same as "up".
    struct Case {
        const char* direction;
        double rotation;
    } cases[] = {{"right", 90}, {"down", 180}, {"left", -90}, {"up", 0}, {"sideways", 0}};
    for (const Case& c : cases) {
        pf::Group* g = helper::makeArrowCircle(rt, nullptr, "blue", c.direction);
        EXPECT_EQ(static_cast<pf::Image*>(g->child(0))->file(), "bubble_blue.png");
        EXPECT_EQ(g->child(1)->rotation, c.rotation) << c.direction;
    }
}

// The squash is deepest at 50 ms, narrower by 0.2 and taller by 0.2, and is undone by 110 ms, when
// the callback has run once.
TEST_F(Kit, PopStretchSquashesAndComesBack) {
    pf::Shape* o = game.engine().newRect(nullptr, 0, 0, 10, 10);
    int done = 0;
    helper::showPopStretch(rt, o, [&] { ++done; });
    game.advance(50);
    EXPECT_NEAR(o->xScale, 0.8, 1e-9);
    EXPECT_NEAR(o->yScale, 1.2, 1e-9);
    game.advance(60);
    EXPECT_NEAR(o->xScale, 1, 1e-9);
    EXPECT_NEAR(o->yScale, 1, 1e-9);
    EXPECT_EQ(done, 1);

    pf::Shape* gone = game.engine().newRect(nullptr, 0, 0, 10, 10);
    helper::showPopStretch(rt, gone, [&] { ++done; }, 0.5);
    game.advance(20);
    // Removed 20 ms in, before the stretch could finish. Its callback must then not run, so done
    // stays at the 1 left by the first shape.
    gone->removeSelf();
    game.advance(200);
    EXPECT_EQ(done, 1);
}

}  // namespace
