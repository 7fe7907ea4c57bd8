// The dimensions panel beside the Menu popup: a tap sends one batch at twice the last one's
// price, the portal charges grey and turns active when the dimension's batches are through, and
// "Use Portal" asks twice before the new dimension.
#include <gtest/gtest.h>

#include <cmath>

#include "core/customalert.h"
#include "core/globals.h"
#include "portalworld.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

std::string text(const pf::Text* t) { return t ? t->text() : "<none>"; }

std::vector<std::string> textsIn(pf::DisplayObject* o) {
    std::vector<std::string> out;
    static_cast<pf::Group*>(o)->forEach([&](pf::DisplayObject& d) {
        if (d.kind() == pf::Kind::Text) out.push_back(static_cast<pf::Text&>(d).text());
    });
    return out;
}

// The keys a new dimension changes.
nlohmann::json dimensionKeys(PortalWorld& w) {
    nlohmann::json out;
    for (const char* key : {"CurrentDimension", "StatTotalDimensions", "TotalDisposed", "DimensionSends",
                            "UnlockedShowcaseLegendary1", "PlayerCurrencyPrestige", "PlayerCurrency"})
        out[key] = settings::loadVar(w.rt(), key);
    return out;
}

TEST(DimensionsPanel, TheSixtyBatchesOfTheFirstDimensionEachCostTwiceTheOneBefore) {
    PortalWorld w;
    dims::DimensionsPanel& p = w.openPanel();
    EXPECT_EQ(p.look(), dims::Look::Charging);
    EXPECT_TRUE(p.portal().grey());
    EXPECT_FALSE(p.particlesRunning());
    EXPECT_EQ(text(p.counter()), "60");
    EXPECT_FALSE(p.useButton()->isVisible);
    w.advance(500);
    EXPECT_EQ(p.portal().innerSwirl()->rotation, 0);  // a charging portal stands still

    for (int s = 0; s < 60; ++s) {
        SCOPED_TRACE(s);
        // Exactly the price in the jar is enough, and a finger held down sends one batch only.
        game::modifyCookieCount(w.rt(), std::ldexp(1.0, s));
        w.press(kOnPanel);
        if (s == 0) {
            // The batch flies in, lands 400 ms later and shows the price of the next one; the
            // finger, still down, sends nothing more.
            ASSERT_EQ(w.driver().findByName("flyingCookie").size(), 1u);
            w.frames(27);
            EXPECT_EQ(w.driver().findByName("flyingCookie").size(), 0u);
            auto prices = w.driver().findByName("floatingPrice");
            ASSERT_EQ(prices.size(), 1u);
            EXPECT_EQ(textsIn(prices[0]), (std::vector<std::string>{"-", "2"}));
        }
        w.frames(1);
        w.release(kOnPanel);
        w.frames(1);
        ASSERT_EQ(w.cookies(), 0);
        ASSERT_EQ(p.sends(), s + 1);
        ASSERT_EQ(w.number("DimensionSends"), s + 1);
        if (s < 59) {
            ASSERT_EQ(text(p.counter()), std::to_string(59 - s));
        }
    }
    EXPECT_EQ(w.game().timesPlayed("getcookie"), 60);
    EXPECT_EQ(p.look(), dims::Look::Active);
    EXPECT_FALSE(p.counter()->effectivelyVisible());
    EXPECT_TRUE(p.useButton()->isVisible);
    EXPECT_FALSE(p.portal().grey());
    EXPECT_TRUE(p.particlesRunning());
    w.advance(500);
    EXPECT_GT(p.portal().innerSwirl()->rotation, 0);
    EXPECT_LT(p.portal().outerSwirl()->rotation, 0);
    EXPECT_FALSE(w.driver().findByName("portalParticle").empty());

    // Through: taps now send nothing.
    game::modifyCookieCount(w.rt(), 1e30);
    w.tap(kOnPanel);
    EXPECT_EQ(p.sends(), 60);
    EXPECT_EQ(w.cookies(), 1e30);
}

TEST(DimensionsPanel, UsePortalAsksTwiceAndEachNoChangesNothing) {
    PortalWorld w({{"DimensionSends", 60}, {"TotalDisposed", 4321}, {"PlayerCurrencyPrestige", 50},
                   {"PlayerCurrency", 1000}});
    dims::DimensionsPanel& p = w.openPanel();
    // Opened with the batches through: active at once.
    EXPECT_EQ(p.look(), dims::Look::Active);
    ASSERT_TRUE(p.useButton()->isVisible);
    const nlohmann::json before = dimensionKeys(w);

    w.tap(p.useButton());
    w.advance(300);
    ASSERT_NE(w.driver().firstByText("Use Portal?"), nullptr);
    w.answer("no");
    EXPECT_EQ(dimensionKeys(w), before);
    w.tap(p.useButton());
    w.advance(300);
    w.answer("yes");
    ASSERT_NE(w.driver().firstByText("Are You Sure?"), nullptr);
    w.answer("no");
    EXPECT_EQ(dimensionKeys(w), before);
    EXPECT_TRUE(w.menu()->isAside());

    w.tap(p.useButton());
    w.advance(300);
    w.answer("yes");
    // A save made at once, while the panel still slides out, keeps the new dimension's 0.
    w.tap(w.driver().findByName("yes").back());
    ASSERT_TRUE(settings::forceSave(w.rt()));
    EXPECT_EQ(w.number("DimensionSends", -1), 0);
    w.advance(300);
    // The panel is gone, the Menu popup back in its place, and the player in dimension 2.
    EXPECT_TRUE(w.driver().findByName(dims::kModuleName).empty());
    EXPECT_FALSE(w.menu()->isAside());
    EXPECT_EQ(w.number("CurrentDimension"), 2);
    EXPECT_EQ(w.number("StatTotalDimensions"), 1);
    EXPECT_EQ(w.number("TotalDisposed", -1), 0);
    EXPECT_EQ(w.number("DimensionSends", -1), 0);
    EXPECT_EQ(w.number("UnlockedShowcaseLegendary1"), 1);
    EXPECT_EQ(w.number("PlayerCurrencyPrestige", -1), 0);
    EXPECT_EQ(w.cookies(), 0);
    EXPECT_NE(w.driver().firstByText("New Showcase Item!"), nullptr);

    // The next dimension's panel charges for 120 batches.
    dims::DimensionsPanel& next = w.openPanel();
    EXPECT_EQ(next.look(), dims::Look::Charging);
    EXPECT_EQ(text(next.counter()), "120");
}

TEST(DimensionsPanel, FromTheLastDimensionOnEverythingIsDiscoveredAndTapsSendNothing) {
    for (double dimension : {8.0, 9.0}) {
        SCOPED_TRACE(dimension);
        PortalWorld w({{"CurrentDimension", dimension}, {"PlayerCurrency", 1000}});
        dims::DimensionsPanel& p = w.openPanel();
        EXPECT_EQ(p.look(), dims::Look::AllDiscovered);
        EXPECT_TRUE(p.allDiscoveredText()->isVisible);
        EXPECT_EQ(w.driver().firstByText("All Dimensions Discovered"), p.allDiscoveredText());
        EXPECT_FALSE(p.useButton()->isVisible);
        EXPECT_FALSE(p.counter()->effectivelyVisible());
        EXPECT_TRUE(p.particlesRunning());
        EXPECT_FALSE(p.portal().grey());
        w.tap(kOnPanel);
        w.tap(kOnPanel);
        EXPECT_EQ(w.cookies(), 1000);
        EXPECT_EQ(p.sends(), 0);
        EXPECT_EQ(w.driver().findByName("flyingCookie").size(), 0u);
    }
}

TEST(DimensionsPanel, AShortTapShowsTheFloatFromTheSecondAfterOpening) {
    PortalWorld w;
    dims::DimensionsPanel& p = w.openPanel();
    const std::int64_t opened = w.epochSecond();
    w.tap(kOnPanel);
    EXPECT_EQ(w.watchFloats(50).count, 0);
    // On into the next clock second: one float, however often the player taps in it.
    while (w.epochSecond() == opened) w.frames(1);
    w.tap(kOnPanel);
    w.tap(kOnPanel);
    EXPECT_EQ(w.watchFloats(50).count, 1);
    EXPECT_EQ(p.sends(), 0);
}

TEST(DimensionsPanel, TheSinksUnitsLeaveTheBatchesAndTheirPriceAlone) {
    PortalWorld w({{"TotalDisposed", 5000}, {"PlayerCurrency", 1}});
    dims::DimensionsPanel& p = w.openPanel();
    EXPECT_EQ(p.look(), dims::Look::Charging);
    EXPECT_EQ(text(p.counter()), "60");
    EXPECT_EQ(p.price(), 1);
    w.tap(kOnPanel);
    EXPECT_EQ(p.sends(), 1);
    EXPECT_EQ(w.number("DimensionSends"), 1);
    EXPECT_EQ(w.number("TotalDisposed"), 5000);
}

TEST(DimensionsPanel, TheCloseButtonActsOnReleaseAndTheBackKeyIsARelease) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        PortalWorld w({{"PlayerCurrency", 3}});
        dims::DimensionsPanel& p = w.openPanel();
        w.tap(kOnPanel);
        w.tap(kOnPanel);
        EXPECT_EQ(p.sends(), 2);
        const int clicks = w.game().timesPlayed("click");
        if (byKey) {
            EXPECT_TRUE(w.driver().key("back"));
        } else {
            const pf::Point c = pf::Driver::centre(*p.panel().backButton());
            w.press(c);
            w.frames(10);
            EXPECT_TRUE(w.menu()->isAside());
            EXPECT_EQ(w.game().timesPlayed("click"), clicks);
            w.release(c);
        }
        EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
        w.advance(300);
        EXPECT_TRUE(w.driver().findByName(dims::kModuleName).empty());
        EXPECT_FALSE(w.menu()->isAside());
        EXPECT_EQ(w.number("DimensionSends"), 2);
        // Its key listener went with it: the key is no longer taken.
        EXPECT_FALSE(w.driver().key("back"));
    }
}

}  // namespace
