// League tiers and their look-ups; the gift calendar's prize arrays.
#include <gtest/gtest.h>

#include <limits>

#include "catalogue/dailygiftlist.h"
#include "catalogue/leaguetiers.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// Looks at the tiers two ways: the order string by position, counted from 0 so that index 9 holds
// "l10", and the table by key. The rows are a sample taken from both ends and the middle; keys
// left out of it are covered only by the threshold loop at the end.
TEST(LeagueTiers, TableRowsAndOrder) {
    test::TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(leaguetiers::getTotalLeagues(rt), 29);
    const auto& order = leaguetiers::getTierOrderString(rt);
    ASSERT_EQ(order.size(), 29u);
    EXPECT_EQ(order.front(), "l1");
    EXPECT_EQ(order[9], "l10");
    EXPECT_EQ(order.back(), "l29");

    const auto& t = leaguetiers::getTiersTable(rt);
    struct Row {
        const char* key;
        int num;
        const char *displayName, *imgName;
        double minAmount, hardReward;
    };
    const Row rows[] = {
        {"l1", 1, "No League", "League_none.png", 0, 0},
        {"l2", 2, "Unemployed Baker III", "League_unemployed.png", 1000, 100},
        {"l4", 4, "Unemployed Baker I", "League_unemployed.png", 26000, 350},
        {"l13", 13, "Prep Baker I", "League_prep.png", 5000000, 9000},
        {"l20", 20, "Senior Baker III", "League_senior.png", 24000000, 30000},
        {"l28", 28, "Grand Baker I", "League_grand.png", 65000000, 120000},
        {"l29", 29, "Master Baker", "League_master.png", 80000000, 250000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // at() throws on a missing key, so a tier lost from the table fails the test here instead
        // of being compared as an empty row.
        const auto& tier = t.at(r.key);
        EXPECT_EQ(tier.name, r.key);
        EXPECT_EQ(tier.num, r.num);
        EXPECT_EQ(tier.displayName, r.displayName);
        EXPECT_EQ(tier.imgName, r.imgName);
        EXPECT_EQ(tier.minAmount, r.minAmount);
        EXPECT_EQ(tier.hardReward, r.hardReward);
    }
    // Thresholds must rise strictly along the order, or a count could not pick out a single tier.
    // Comparing each neighbour pair is enough to prove it for the whole list, including rows not
    // sampled above.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(t.at(order[i - 1]).minAmount, t.at(order[i]).minAmount) << order[i];
}

// A threshold belongs to the tier it opens: 1000 is already l2 and 999 is still l1. Counts are not
// rounded, so 25999.5 stays in l3 although l4 starts at 26000. Out-of-range input is clamped: -5
// gives the first tier and infinity the last, and the last tier is its own next tier.
TEST(LeagueTiers, TierAndNextTierForCounts) {
    test::TestGame g;
    auto& rt = g.rt();
    struct Case {
        double n;
        const char *tier, *next;
    };
    const Case cases[] = {
        {0, "l1", "l2"},           {999, "l1", "l2"},          {1000, "l2", "l3"},
        {25000, "l3", "l4"},       {25999.5, "l3", "l4"},      {26000, "l4", "l5"},
        {79999999, "l28", "l29"},  {80000000, "l29", "l29"},   {1e12, "l29", "l29"},
        {-5, "l1", "l2"},          {std::numeric_limits<double>::infinity(), "l29", "l29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(leaguetiers::getTierForCollectedCount(rt, c.n), c.tier);
        EXPECT_EQ(leaguetiers::getNextTier(rt, c.n), c.next);
    }
}

TEST(DailyGifts, ThreeArraysOfTwentyFiveRows) {
    test::TestGame g;
    const auto& tables = dailyGiftList::getTables(g.rt());
    EXPECT_EQ(&tables, &dailyGiftList::getTables(g.rt()));  // the same arrays every call
    const double base[3] = {50, 100, 200};
    for (int a = 0; a < 3; ++a) {
        ASSERT_EQ(tables[a].size(), 25u);
        // Days count from 1, so 0 and 26 lie just outside the 25 rows and give null rather than a
        // neighbouring prize.
        EXPECT_EQ(dailyGiftList::prizeFor(tables[a], 0), nullptr);
        EXPECT_EQ(dailyGiftList::prizeFor(tables[a], 26), nullptr);
        for (int d = 1; d <= 25; ++d) {
            const auto* p = dailyGiftList::prizeFor(tables[a], d);
            ASSERT_NE(p, nullptr);
            // The prize grows linearly with the day: the third array pays 200 * 25 = 5000 on its
            // last day.
            EXPECT_EQ(p->value, base[a] * d);
            EXPECT_EQ(p->category, "rainbowcookie");
            EXPECT_EQ(p->cookieItemName, "GiftRainbow");
            EXPECT_EQ(p->imgW, 64);
            EXPECT_EQ(p->imgH, 64);
            // Only the first array has fallbacks, on days 5 and 10, and both optional fields must
            // be set or empty together. The fallback amounts match the main prize, for example 50
            // * 5 = 250.
            const bool hasFallback = a == 0 && (d == 5 || d == 10);
            EXPECT_EQ(p->altCategory.has_value(), hasFallback) << a << " " << d;
            EXPECT_EQ(p->altValue.has_value(), hasFallback) << a << " " << d;
        }
    }
    EXPECT_EQ(dailyGiftList::prizeFor(tables[0], 1)->value, 50);
    EXPECT_EQ(dailyGiftList::prizeFor(tables[2], 25)->value, 5000);
    EXPECT_EQ(*dailyGiftList::prizeFor(tables[0], 5)->altCategory, "rainbowcookie");
    EXPECT_EQ(*dailyGiftList::prizeFor(tables[0], 5)->altValue, 250);
    EXPECT_EQ(*dailyGiftList::prizeFor(tables[0], 10)->altValue, 500);
}

}  // namespace
