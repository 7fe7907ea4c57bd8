/*
 * Pins down how a bakery's collect count becomes a level, and what hangs on that level. levelCurve
 * is the core: from a count, a first step and a growth factor it gives the level and the
 * thresholds on either side. getLevelForBakery applies the curve to a bakery's record, while
 * redoLevelCalculations keeps the result for one bakery as the current state. The getters for
 * current level, reward and totals answer from that state, so a recomputation has to come first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/bakerylist.h"
#include "catalogue/rankmanager.h"
#include "core/settings.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace rankmanager = dd::rankmanager;
namespace settings = dd::settings;

TEST(BakeryLevels, CurveThresholdsAsPrinted) {
    struct Row {
        int level;
        double threshold;   // the collect count at which the level is reached
        double firstWhole;  // the first whole count at that level
    };
    const std::vector<Row> rows = {
        {2, 100, 100},
        {3, 220, 220},
        {4, 364, 364},
        {5, 536.8, 537},
        {6, 744.16, 745},
        {10, 2079.890176, 2080},
        {20, 15473.99997, 15474},
        {25, 39248.42, 39249},
        {50, 3791349.23, 3791350},
        {75, 361727570.55, 361727571},
        {100, 34507488884.17, 34507488885},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const rankmanager::CurvePoint at = rankmanager::levelCurve(row.firstWhole, 100, 1.2);
        EXPECT_EQ(at.level, row.level);
        EXPECT_NEAR(at.previousThreshold, row.threshold, row.threshold * 1e-9 + 0.01);
        // One count fewer must still give the level below, which fixes the boundary from both
        // sides.
        EXPECT_EQ(rankmanager::levelCurve(row.firstWhole - 1, 100, 1.2).level, row.level - 1);
        // The closed form of the recurrence.
        EXPECT_NEAR(at.previousThreshold, 500 * (std::pow(1.2, row.level - 1) - 1), row.threshold * 1e-12);
    }
}

TEST(BakeryLevels, EdgeCountsAndNoUpperBound) {
    struct Row {
        double count;
        int level;
    };
    for (const Row& row : std::vector<Row>{{0, 1}, {99, 1}, {100, 2}, {219, 2}, {220, 3}, {536, 4}, {537, 5}}) {
        EXPECT_EQ(rankmanager::levelCurve(row.count, 100, 1.2).level, row.level) << row.count;
    }
    // By the closed form 1e300 lands near level 3755, so neither a level cap nor a short fixed
    // table could stand in for the curve.
    EXPECT_GT(rankmanager::levelCurve(1e300, 100, 1.2).level, 3000);
    EXPECT_EQ(rankmanager::levelCurve(0, 100, 1.2).nextThreshold, 100);
}

TEST(BakeryLevels, LevelOfABakeryComesFromItsSavedCollectCount) {
    TestGame g;
    settings::saveVar(g.rt(), "BakeryCollectPirate", 537);
    EXPECT_EQ(rankmanager::getLevelForBakery(g.rt(), "Pirate"), 5);
    EXPECT_EQ(rankmanager::getLevelForBakery(g.rt(), "Normal"), 1);  // never played
    EXPECT_EQ(rankmanager::getLevelForBakery(g.rt(), "Summer"), 1);
    // The level follows the record as it is now.
    dd::bakeryList::find(g.rt(), "Summer")->manualFinger = 220;
    EXPECT_EQ(rankmanager::getLevelForBakery(g.rt(), "Summer"), 3);
}

TEST(BakeryLevels, StateBeforeAndAfterARecomputation) {
    TestGame g;
    EXPECT_EQ(rankmanager::getCurrentLevel(g.rt()), 1);
    EXPECT_EQ(rankmanager::getLevelReward(g.rt()), 10);
    // Both totals are empty optionals until a recomputation has run.
    EXPECT_FALSE(rankmanager::getTotalForNextLevel(g.rt()));
    EXPECT_FALSE(rankmanager::getTotalForPreviousLevel(g.rt()));

    settings::saveVar(g.rt(), "BakeryCollectEgypt", 250);
    rankmanager::redoLevelCalculations(g.rt(), "Egypt");
    EXPECT_EQ(rankmanager::getCurrentLevel(g.rt()), 3);
    EXPECT_EQ(rankmanager::getTotalForPreviousLevel(g.rt()), 220);
    EXPECT_NEAR(*rankmanager::getTotalForNextLevel(g.rt()), 364, 1e-9);
    EXPECT_EQ(rankmanager::getLevelReward(g.rt()), 20);
    EXPECT_EQ(g.rt().get<rankmanager::State>().rewardCounter, 4);
}

TEST(BakeryLevels, RecomputationDefaultsToTheSavedCurrentBakery) {
    TestGame g;
    settings::saveVar(g.rt(), "BakeryCollectNormal", 100);
    settings::saveVar(g.rt(), "BakeryCollectWestern", 364);
    // No CurrentBakery is saved yet, so Normal is used, and its 100 is just enough for level 2.
    rankmanager::redoLevelCalculations(g.rt());
    EXPECT_EQ(g.rt().get<rankmanager::State>().currentBakery, "Normal");
    EXPECT_EQ(rankmanager::getCurrentLevel(g.rt()), 2);
    settings::saveVar(g.rt(), "CurrentBakery", "Western");
    rankmanager::redoLevelCalculations(g.rt());
    EXPECT_EQ(rankmanager::getCurrentLevel(g.rt()), 4);
    settings::saveVar(g.rt(), "CurrentBakery", "Gone");  // not a bakery: Normal
    rankmanager::redoLevelCalculations(g.rt());
    EXPECT_EQ(g.rt().get<rankmanager::State>().currentBakery, "Normal");
}

TEST(BakeryLevels, LevelRewardRates) {
    struct Row {
        int level;
        long long reward;
    };
    // The reward is a rate times level + 1, and the rate goes up by 5 at levels 20, 40, 60, 80 and
    // 100: 5 * 20 = 100 at level 19, 10 * 21 = 210 at level 20, 30 * 101 = 3030 at level 100.
    for (const Row& row : std::vector<Row>{{1, 10}, {19, 100}, {20, 210}, {39, 400}, {40, 615}, {60, 1220},
                                           {80, 2025}, {99, 2500}, {100, 3030}, {150, 4530}}) {
        EXPECT_EQ(rankmanager::levelReward(row.level), row.reward) << row.level;
    }
}

TEST(BakeryLevels, TotalLevelSumsBoughtRotationBakeriesBySaveKey) {
    TestGame g;
    settings::saveVar(g.rt(), "BakeryCollectPirate", 220);
    settings::saveVar(g.rt(), "BakeryCollectChristmas", 537);
    // Collect counts alone add nothing; a bakery counts once it has a purchase date.
    EXPECT_EQ(rankmanager::getTotalBakeryLevel(g.rt()), 0);
    settings::saveVar(g.rt(), "BakeryNormalDate", "January 01, 2026");
    EXPECT_EQ(rankmanager::getTotalBakeryLevel(g.rt()), 1);
    settings::saveVar(g.rt(), "BakeryPirateDate", "February 02, 2026");
    settings::saveVar(g.rt(), "BakeryEgyptDate", "N/A");
    settings::saveVar(g.rt(), "BakeryChristmasDate", "December 24, 2026");  // not in the rotation
    // Normal adds 1 and Pirate, at 220, adds 3. Egypt's N/A reads as not bought, and Christmas
    // would have added 5.
    EXPECT_EQ(rankmanager::getTotalBakeryLevel(g.rt()), 1 + 3);
}

TEST(BakeryLevels, BakeryScoreCountsTheDigitsOfTheAllTimeCookieTotal) {
    struct Row {
        double total;
        int digits;
    };
    // 999999.6 is rounded before its digits are counted, giving 1000000 and so 7. A total of 0
    // still scores 1.
    for (const Row& row : std::vector<Row>{{0, 1}, {9, 1}, {1234567, 7}, {999999.6, 7}, {1e15, 16}, {1e100, 101}}) {
        TestGame g;
        if (row.total != 0) settings::saveVar(g.rt(), "MasterLifetimeCurrency", row.total);
        dd::game::state(g.rt()).loop.unsavedCookies = 5;
        // With 9 saved and 5 pending the score is still 1, though 14 would have two digits, so the
        // pending cookies are not in the figure counted. The call leaves them at 0.
        EXPECT_EQ(rankmanager::getBakeryScore(g.rt()), row.digits) << row.total;
        EXPECT_EQ(dd::game::state(g.rt()).loop.unsavedCookies, 0);
    }
}

}  // namespace
