// The time-warp overlay as it plays: its timeline of shakes, cracks, burst and close, the
// per-frame step that speeds everything up, the amounts it shows (and nothing about dark
// cookies when there are none), and a screen that no touch gets through from start to end.
#include <gtest/gtest.h>

#include "boostworld.h"
#include "core/helper.h"
#include "core/shakenew.h"
#include "platform/display.h"
#include "scene/timewarpanimation.h"

namespace {

using namespace dd;
using boosttest::BoostWorld;
using timewarpanimation::TimeWarpOverlay;

struct Overlay {
    explicit Overlay(double cookies = 1000, double dark = 0, std::function<void()> done = {}) {
        started = w.engine().now();
        overlay = &timewarpanimation::create(w.rt(), cookies, dark, std::move(done));
        group = overlay->group();
        groupId = group->id();
    }
    // Runs the game until `ms` after the overlay was made.
    void at(double ms) { w.advance(started + ms - w.engine().now()); }
    int named(const std::string& name, const std::string& file = {}) {
        int n = 0;
        for (pf::DisplayObject* o : w.driver().findByName(name))
            if (file.empty() || static_cast<pf::Image*>(o)->file() == file) ++n;
        return n;
    }
    BoostWorld w;
    double started = 0;
    TimeWarpOverlay* overlay = nullptr;
    pf::Group* group = nullptr;
    pf::ObjectId groupId{};
    // Closed, removed and released: the group pointer is dangling from here on.
    bool gone() { return w.engine().findById(groupId) == nullptr; }
};

TEST(TimeWarpOverlay, TheCracksTheBurstAndTheCloseComeOnTheTimeline) {
    int closed = 0;
    bool removedWhenCalled = false;
    Overlay o(1000, 0, [&] {
        ++closed;
        removedWhenCalled = true;
    });
    TimeWarpOverlay& t = *o.overlay;
    EXPECT_EQ(o.w.played("timewarpcharge"), 1);
    // Each moment checked a frame and a little before and after it is due.
    const std::pair<double, int> cracks[] = {{1470, 0}, {1530, 1}, {2170, 1}, {2230, 2},
                                             {2970, 2}, {3030, 3}, {3770, 3}, {3830, 4}};
    for (auto [ms, count] : cracks) {
        o.at(ms);
        EXPECT_EQ(t.cracks(), count) << ms;
    }
    EXPECT_EQ(o.w.played("timewarpexplode"), 4);
    o.at(5170);
    EXPECT_FALSE(t.burstDone());
    o.at(5230);
    EXPECT_TRUE(t.burstDone());
    EXPECT_EQ(o.w.played("burstexplosion"), 1);
    EXPECT_EQ(o.w.played("royalgift"), 1);
    o.at(9170);
    EXPECT_EQ(o.group->alpha, 1);
    o.at(9350);  // fading out
    EXPECT_LT(o.group->alpha, 1);
    EXPECT_FALSE(o.group->removed());
    EXPECT_EQ(closed, 0);
    o.at(9500);
    EXPECT_TRUE(o.gone());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(removedWhenCalled);
    o.at(20000);
    EXPECT_EQ(closed, 1);
}

TEST(TimeWarpOverlay, TheFirstWispCookieAndWooshComeOnFrame19AndEachNextOneAFrameSooner) {
    Overlay o;
    TimeWarpOverlay& t = *o.overlay;
    // Frames on which a wisp starts: 19, then 18, 17 ... frames apart, at last every frame.
    std::vector<int> wispFrames, wooshFrames;
    for (int f = 19, gap = 18; f <= 250; f += gap, gap = std::max(1, gap - 1)) wispFrames.push_back(f);
    for (int f = 19, gap = 18; f <= 250; f += gap, gap = std::max(4, gap - 1)) wooshFrames.push_back(f);
    std::vector<int> seenWisps, seenCookies, seenWooshes;
    while (t.frames() < 250) {
        const int wisps = t.wispsStarted(), cookies = t.cookiesStarted(), wooshes = t.wooshesPlayed();
        o.w.driver().frames(1);
        if (t.wispsStarted() > wisps) seenWisps.push_back(t.frames());
        if (t.cookiesStarted() > cookies) seenCookies.push_back(t.frames());
        if (t.wooshesPlayed() > wooshes) seenWooshes.push_back(t.frames());
    }
    EXPECT_EQ(seenWisps, wispFrames);
    EXPECT_EQ(seenCookies, wispFrames);
    EXPECT_EQ(seenWooshes, wooshFrames);
    EXPECT_EQ(o.w.played("screenwoosh"), static_cast<int>(wooshFrames.size()));
}

TEST(TimeWarpOverlay, HandsAndStarburstsSpeedUpEveryFrameAndTheShakeGrowsEveryStep) {
    Overlay o;
    TimeWarpOverlay& t = *o.overlay;
    auto& shake = o.w.rt().get<shakenew::State>();
    EXPECT_TRUE(shake.running);
    EXPECT_DOUBLE_EQ(shake.amount, 0.1);
    o.w.driver().frames(10);
    // s grows by 0.02 a frame from 0.05: the hands turned 2 s and 6 s each frame.
    const double sum = 10 * 0.05 + 0.02 * 45;
    EXPECT_NEAR(t.handSpeed(), 0.25, 1e-9);
    EXPECT_NEAR(t.slowHand()->rotation, 2 * sum, 1e-9);
    EXPECT_NEAR(t.fastHand()->rotation, 6 * sum, 1e-9);
    EXPECT_NEAR(t.innerStarburst()->rotation, 10 * 0.2 + 0.02 * 45, 1e-9);
    EXPECT_NEAR(t.outerStarburst()->rotation, -(10 * 0.1 + 0.02 * 45), 1e-9);
    EXPECT_DOUBLE_EQ(t.innerStarburst()->xScale, 1.5);
    EXPECT_DOUBLE_EQ(t.outerStarburst()->xScale, 1.7);
    for (auto [ms, amount] : {std::pair{210.0, 0.4}, {410.0, 0.7}, {1010.0, 1.6}}) {
        o.at(ms);
        EXPECT_NEAR(shake.amount, amount, 1e-9) << ms;
    }
    o.at(5210);  // the burst ends the shaking and puts the clock back
    EXPECT_FALSE(shake.running);
    EXPECT_EQ(t.clockGroup()->x, 160);
    EXPECT_EQ(t.clockGroup()->y, 240);
    o.at(5800);
    EXPECT_FALSE(shake.running);
}

TEST(TimeWarpOverlay, TheBurstHidesTheBuildUpSpraysCookiesAndShowsTheAmounts) {
    for (double dark : {0.0, 4321.0}) {
        SCOPED_TRACE(dark);
        Overlay o(1234567, dark);
        TimeWarpOverlay& t = *o.overlay;
        o.at(5100);
        EXPECT_FALSE(t.heading()->effectivelyVisible());
        // Flying dark cookies only when there are dark cookies to show.
        EXPECT_EQ(o.named("streak", "Cookie_darkchip.png") > 0, dark != 0);
        o.at(5210);
        EXPECT_EQ(o.named("flash"), 1);
        for (pf::DisplayObject* gone : std::initializer_list<pf::DisplayObject*>{t.clockGroup(), t.innerStarburst(),
                                                                                t.outerStarburst(), t.streakLayer()})
            EXPECT_EQ(gone->alpha, 0);
        EXPECT_EQ(o.named("burstParticle", "Cookie_chocolatechip.png"), 50);
        EXPECT_EQ(o.named("burstParticle", "Cookie_darkchip.png"), dark == 0 ? 0 : 10);
        EXPECT_TRUE(t.heading()->effectivelyVisible());
        EXPECT_EQ(t.heading()->text(), "You got");
        EXPECT_EQ(t.cookieAmount()->text(), "1,234,567");
        if (dark == 0) {
            EXPECT_EQ(t.darkAmount(), nullptr);
            EXPECT_EQ(t.darkPicture(), nullptr);
            EXPECT_EQ(o.named("darkAmount"), 0);
        } else {
            ASSERT_NE(t.darkAmount(), nullptr);
            EXPECT_EQ(t.darkAmount()->text(), "4,321");
        }
        // No new streaks start once the burst is over.
        const int wisps = t.wispsStarted();
        o.at(6000);
        EXPECT_EQ(t.wispsStarted(), wisps);
        o.at(6600);
        EXPECT_EQ(o.named("flash"), 0);  // held 100 ms, faded over a second, removed
        // Every burst particle has lived out its 40 to 80 frames, long before the close.
        EXPECT_TRUE(t.particles().empty());
        EXPECT_EQ(o.named("burstParticle"), 0);
    }
}

TEST(TimeWarpOverlay, EachAmountIsInTheLongStyleWithItsPicture20PointsLeftOfItsLeftEdge) {
    for (double amount : {1.0, 1234567.0, 999999999999999.0, 1e20}) {
        SCOPED_TRACE(amount);
        Overlay o(amount, amount);
        TimeWarpOverlay& t = *o.overlay;
        EXPECT_EQ(t.cookieAmount()->text(), helper::formatNumber(amount, "Long"));
        for (auto [text, picture] : {std::pair{t.cookieAmount(), t.cookiePicture()}, {t.darkAmount(), t.darkPicture()}}) {
            EXPECT_NEAR(picture->x, text->contentBounds().xMin - 20, 1e-9);
            EXPECT_EQ(picture->width(), 30);
        }
    }
    EXPECT_EQ(helper::formatNumber(999999999999999.0, "Long"), "999,999,999,999,999");
}

TEST(TimeWarpOverlay, NoTouchGetsThroughFromItsFirstFrameToItsLast) {
    BoostWorld w;
    pf::Engine& e = w.engine();
    int beneath = 0;
    pf::Shape* field = e.newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent& t) { return beneath += t.phase == pf::Phase::Began, true; });
    const double start = e.now();
    const pf::ObjectId group = timewarpanimation::create(w.rt(), 10, 0).group()->id();  // no closing callback
    for (double ms : {20.0, 200.0, 3000.0, 5300.0, 9250.0, 9400.0}) {
        w.advance(start + ms - e.now());
        w.driver().tap(160, 240);
        w.driver().tap(20, 460);
    }
    EXPECT_EQ(beneath, 0);
    w.advance(200);
    EXPECT_EQ(e.findById(group), nullptr);
    w.driver().tap(160, 240);
    EXPECT_EQ(beneath, 1);
}

}  // namespace
