// The figures both portal screens show and charge: the sink's level, counter and price of U
// units sent Q at a time, its thirty achievements and the quantity it reads, and the dimension
// batches and their prices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/settings.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
#include "shops/changebuyspeedquick.h"
#include "support/testgame.h"

using namespace dd;
namespace sink = dd::disposecookiesscreen;
namespace dims = dd::customalertmysticportal;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PortalFigures, TheSinksLevelCounterAndPriceOfUUnitsSentQAtATime) {
    struct Row {
        double units, quantity;
        double level, left, price;
        const char* title;
    } rows[] = {
        {0, 1, 1, 1000, 1, "Mystic Portal (level 1)"},
        {999, 1, 1, 1, 1, "Mystic Portal (level 1)"},
        {1000, 1, 2, 1000, 2, "Mystic Portal (level 2)"},
        // A send that crosses a level is priced wholly at the level where it starts.
        {950, 100, 1, 50, 100, "Mystic Portal (level 1)"},
        {1050, 100, 2, 950, 200, "Mystic Portal (level 2)"},
        {2000, 10, 3, 1000, 40, "Mystic Portal (level 3)"},
        {299000, 1, 300, 1000, std::ldexp(1.0, 299), "Mystic Portal (level 300)"},
        {1023999, 1, 1024, 1, std::ldexp(1.0, 1023), "Mystic Portal (level 1024)"},
        // Past the largest double the price is infinite.
        {1024000, 1, 1025, 1000, kInf, "Mystic Portal (level 1025)"},
        {1023000, 100, 1024, 1000, kInf, "Mystic Portal (level 1024)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.units);
        EXPECT_EQ(sink::levelOf(r.units), r.level);
        EXPECT_EQ(sink::unitsToNextLevel(r.units), r.left);
        EXPECT_EQ(sink::sendPrice(r.units, r.quantity), r.price);
        EXPECT_EQ(sink::titleText(r.units), r.title);
    }
}

TEST(PortalFigures, EachPortalAchievementIsDueFromItsLevel) {
    struct Row {
        double units;
        int lastDue;
    } rows[] = {{0, 0},        {8999, 0},       {9000, 10},     {18999, 10},   {19000, 20},
                {100000, 100}, {298999, 290},   {299000, 300},  {1e9, 300},    {1e300, 300}};
    for (const Row& r : rows) EXPECT_EQ(sink::lastAchievementDue(r.units), r.lastDue) << r.units;
}

TEST(PortalFigures, EachDimensionNeedsSixtyBatchesPerNumberEachTwiceTheLast) {
    EXPECT_EQ(dims::sendPrice(0), 1);
    EXPECT_EQ(dims::sendPrice(1), 2);
    EXPECT_EQ(dims::sendPrice(59), std::ldexp(1.0, 59));
    EXPECT_EQ(dims::sendPrice(1023), std::ldexp(1.0, 1023));
    EXPECT_EQ(dims::sendPrice(1024), kInf);
    // The cookies to open each dimension's portal from no batch: 2^N - 1.
    struct Row {
        double dimension, sends, cookies;
    } rows[] = {{1, 60, 1152921504606846975.0}, {2, 120, 1.329e36}, {3, 180, 1.532e54}, {4, 240, 1.767e72},
                {5, 300, 2.037e90},             {6, 360, 2.349e108}, {7, 420, 2.708e126}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dimension);
        EXPECT_EQ(dims::sendsNeeded(r.dimension), r.sends);
        double total = 0;
        for (double s = 0; s < r.sends; ++s) total += dims::sendPrice(s);
        EXPECT_NEAR(total / r.cookies, 1, 5e-4);
    }
}

TEST(CookieSink, ReadsItsQuantityOnlyFromTheToggleCycle) {
    test::TestGame g;
    Runtime& rt = g.rt();
    EXPECT_EQ(sink::readQuantity(rt), 1);
    auto& toggle = changebuyspeedquick::create(rt, nullptr, sink::kQuantityKey);
    for (double expected : {10.0, 100.0, 1.0}) {
        toggle.didTap();
        EXPECT_EQ(sink::readQuantity(rt), expected);
    }
    // A value no toggle stores (an edited save): the sink sends one unit at a time rather than
    // 7, a negative amount or none.
    for (const nlohmann::json& odd : {nlohmann::json(7), nlohmann::json(-100), nlohmann::json(0),
                                      nlohmann::json("10")}) {
        settings::saveVar(rt, sink::kQuantityKey, odd);
        EXPECT_EQ(sink::readQuantity(rt), 1) << odd;
    }
}

}  // namespace
