// The second bakery-level curve: levels from collects, the kept bakery, its smaller reward,
// the rotation's total level and the bakery score.
#include <gtest/gtest.h>

#include "catalogue/bakerylevel2.h"
#include "core/settings.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

using namespace dd;

TEST(BakeryLevel2, LevelsFromCollectCounts) {
    struct Case {
        double collects;
        int level;
    };
    // The bounds fit a first step of 100 collects and steps that grow by a factor of 1.2: 100 +
    // 120 + 144 + 172.8 = 536.8, so 536 is still level 4 and 537 is level 5. Pairs such as 99 and
    // 100 sit on both sides of a bound.
    const Case cases[] = {
        {0, 1},          {99, 1},          {100, 2},          {219, 2},           {220, 3},
        {536, 4},        {537, 5},         {744, 5},          {745, 6},           {2079, 9},
        {2080, 10},      {15473, 19},      {15474, 20},       {611904, 39},       {611905, 40},
        {23477630, 59},  {23477631, 60},   {900094692, 79},   {900094693, 80},    {34507488884, 99},
        {34507488885, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collects);
        test::TestGame g;
        settings::saveVar(g.rt(), "BakeryCollectPirate", c.collects);
        EXPECT_EQ(vipmanager::getLevelForBakery(g.rt(), "Pirate"), c.level);
        // Asking for a level keeps nothing.
        EXPECT_EQ(vipmanager::getCurrentLevel(g.rt()), 1);
    }
}

TEST(BakeryLevel2, KeptBakeryAndItsReward) {
    test::TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(vipmanager::getCurrentLevel(rt), 1);
    EXPECT_EQ(vipmanager::getLevelReward(rt), 2);
    // No bakery has been kept yet, so both totals test false; after a recalculation, level 1
    // reports 0 and 100 instead.
    EXPECT_FALSE(vipmanager::getTotalForNextLevel(rt));
    EXPECT_FALSE(vipmanager::getTotalForPreviousLevel(rt));

    // 250 lies between 220 and 364, hence level 3. Normal's 50 stays below 100, so the level tells
    // which of the two bakeries was used.
    settings::saveVar(rt, "BakeryCollectEgypt", 250);
    settings::saveVar(rt, "BakeryCollectNormal", 50);
    vipmanager::redoLevelCalculations(rt, "Egypt");
    EXPECT_EQ(vipmanager::getCurrentLevel(rt), 3);
    EXPECT_EQ(vipmanager::getTotalForPreviousLevel(rt), 220);
    EXPECT_EQ(vipmanager::getTotalForNextLevel(rt), 364);
    EXPECT_EQ(vipmanager::getLevelReward(rt), 4);

    // Without a name: the saved current bakery, else the first one.
    settings::saveVar(rt, "CurrentBakery", "Egypt");
    vipmanager::redoLevelCalculations(rt);
    EXPECT_EQ(vipmanager::getCurrentLevel(rt), 3);
    settings::saveVar(rt, "CurrentBakery", nullptr);
    vipmanager::redoLevelCalculations(rt);
    EXPECT_EQ(vipmanager::getCurrentLevel(rt), 1);
    EXPECT_EQ(vipmanager::getTotalForPreviousLevel(rt), 0);
    EXPECT_EQ(vipmanager::getTotalForNextLevel(rt), 100);
    EXPECT_EQ(vipmanager::getLevelReward(rt), 2);

    // A name outside the catalogue counts as the first bakery.
    EXPECT_EQ(vipmanager::getLevelForBakery(rt, "Atlantis"), 1);
    vipmanager::redoLevelCalculations(rt, "Egypt");
    // Egypt goes first so that the unknown name has a level 3 to replace. The state then holds
    // Normal, not the name it was given.
    vipmanager::redoLevelCalculations(rt, "Atlantis");
    EXPECT_EQ(vipmanager::getCurrentLevel(rt), 1);
    EXPECT_EQ(rt.get<vipmanager::State>().currentBakery, "Normal");
}

TEST(BakeryLevel2, RewardIsAFifthOfTheFirstCurves) {
    struct Case {
        int level;
        long long reward;
    };
    // Each expected reward is the level plus one, times a factor: 1 for levels 1 and 19, 2 for 20
    // and 39, 3 for 40, 4 for 60, 5 for 80 and 99, 6 for 100. So level 19 gives 20 * 1 = 20 and
    // level 20 jumps to 21 * 2 = 42.
    for (const auto& c : {Case{1, 2}, Case{19, 20}, Case{20, 42}, Case{39, 80}, Case{40, 123}, Case{60, 244},
                          Case{80, 405}, Case{99, 500}, Case{100, 606}})
        EXPECT_EQ(vipmanager::levelReward(c.level), c.reward) << c.level;
}

TEST(BakeryLevel2, TotalLevelOfBoughtRotationBakeries) {
    test::TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(vipmanager::getTotalBakeryLevel(rt), 0);
    settings::saveVar(rt, "BakeryNormalDate", "January 01, 2027");
    // A bought bakery with no collects is at level 1, so it adds 1; the N/A date below marks one
    // that isn't bought.
    EXPECT_EQ(vipmanager::getTotalBakeryLevel(rt), 1);
    settings::saveVar(rt, "BakeryPirateDate", "N/A");
    settings::saveVar(rt, "BakeryStPatrickDate", "March 17, 2027");  // limited-time: not counted
    EXPECT_EQ(vipmanager::getTotalBakeryLevel(rt), 1);
}

TEST(BakeryLevel2, ScoreCountsTheDigitsOfAllCookiesEarned) {
    test::TestGame g;
    auto& rt = g.rt();
    // Zero still has one digit, so a fresh game scores 1.
    EXPECT_EQ(vipmanager::getBakeryScore(rt), 1);
    settings::saveVar(rt, "MasterLifetimeCurrency", 1234567);
    game::state(rt).loop.unsavedCookies = 5;
    // 1,234,567 has seven digits, and the 5 unsaved cookies don't change that. Asking for the
    // score also empties the unsaved count, so it isn't a plain read.
    EXPECT_EQ(vipmanager::getBakeryScore(rt), 7);
    EXPECT_EQ(game::state(rt).loop.unsavedCookies, 0);
}

}  // namespace
