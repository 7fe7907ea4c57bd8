// Cookies per second of saved games: structures and their milestones, upgrade levels, Cupcakes,
// showcase items, the shadow secret, the active bakery and a video boost on the game's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/collectiblelist.h"
#include "catalogue/showcaselist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/income.h"
#include "scenegame.h"

namespace {

using namespace dd;
using scenetest::SceneGame;
using scenetest::SaveKeys;

// One row of the income table: the saved keys a game starts from and the income they must give.
// Keys left out stay unset, so each row shows the effect of the few it names.
struct SavedGame {
    const char* what;
    SaveKeys save;
    // The expected figure after rounding up, hence a whole number that can be compared exactly: a
    // Bronze item makes 9 x 1.1 = 9.9, which reads 10.
    double cps;
};

// The factors multiply the sum over the structures, and rounding up comes last. Two structures
// give 9 x 1 + 2 x 12 = 33. Cupcakes add their percentages before multiplying: 200 at 1% make 9 x
// (1 + 2) = 27, and at 2% make 9 x (1 + 4) = 45. Unstable energy level 2 is x1.2, so 10 units give
// 10 x 2 x 1.2 = 24. Out-of-range or non-numeric bakeries fall back to the first, while a level
// above the ladder is held at its top.
TEST(Income, CookiesPerSecondOfSavedGames) {
    // s1 bakes 1 a second, s2 12; 9 units of s1 stay under the first milestone.
    const std::vector<SavedGame> rows = {
        {"nothing owned", {}, 0},
        {"9 units, no milestone", {{"Owneds1", 9}}, 9},
        {"10 units, x2", {{"Owneds1", 10}}, 20},
        {"25 units, x2 x3", {{"Owneds1", 25}}, 150},
        {"two structures", {{"Owneds1", 9}, {"Owneds2", 2}}, 33},
        {"CpS Boost level 2 rounds up", {{"Owneds1", 9}, {"GameLevelProductionBoost", 2}}, 10},
        {"CpS Boost level 2 on 20", {{"Owneds1", 10}, {"GameLevelProductionBoost", 2}}, 21},
        {"200 Cupcakes at 1% each", {{"Owneds1", 9}, {"PlayerCurrencyPrestige", 200}}, 27},
        {"200 Cupcakes at 2% each", {{"Owneds1", 9}, {"PlayerCurrencyPrestige", 200}, {"GameLevelEpicCupcakeBoost", 5}}, 45},
        {"a Bronze showcase item", {{"Owneds1", 9}, {"UnlockedShowcaseBronze1", 1}}, 10},
        {"a Legendary item adds nothing", {{"Owneds1", 9}, {"UnlockedShowcaseLegendary1", 1}}, 9},
        {"a secret item adds nothing", {{"Owneds1", 9}, {"UnlockedShowcaseSecret1", 1}}, 9},
        {"the shadow secret", {{"Owneds1", 9}, {"ShadowActive", 1}}, 18},
        {"the shadow switch at 2 is off", {{"Owneds1", 9}, {"ShadowActive", 2}}, 9},
        {"the second bakery", {{"Owneds1", 9}, {"CurrentActiveBakery", 2}}, 45},
        {"the last bakery", {{"Owneds1", 9}, {"CurrentActiveBakery", 12}}, 720000000},
        {"a bakery past the last reads the first", {{"Owneds1", 9}, {"CurrentActiveBakery", 13}}, 9},
        {"bakery 0 reads the first", {{"Owneds1", 9}, {"CurrentActiveBakery", 0}}, 9},
        {"a bakery that is not a number", {{"Owneds1", 9}, {"CurrentActiveBakery", "Pirate"}}, 9},
        {"unstable energy level 2", {{"Owneds1", 10}, {"GameLevelUnstableEnergy", 2}}, 24},
        {"unstable energy switched off", {{"Owneds1", 10}, {"GameLevelUnstableEnergy", 2}, {"UnstableEnergyEnabled", 0}}, 20},
        {"epic structure boost 1 level 2", {{"Owneds1", 10}, {"GameLevelEpicStructureBoost1", 2}}, 22},
        {"a dedicated player", {{"Owneds1", 9}, {"GameLevelGoodDedicatedPlayer", 11}, {"StatDailyGiftOpen", 21}}, 10},
        {"a level past the ladder is its top", {{"Owneds1", 10}, {"GameLevelProductionBoost", 999}}, 79},
    };
    for (const SavedGame& row : rows) {
        SCOPED_TRACE(row.what);
        // A new game for each row, so that no level, boost or cached income carries over from the
        // row before.
        SceneGame g(row.save);
        EXPECT_EQ(g.cps(), row.cps);
    }
}

// Milestones stack by multiplication, so 1000 units take the product of all 22 boosts, not just
// the highest one.
TEST(Income, AThousandOwnedTakesEveryMilestone) {
    SceneGame g({{"Owneds1", 1000}});
    double product = 1;
    for (double boost : {2, 3, 5, 8, 12, 17, 23, 30, 38, 47, 57, 68, 80, 93, 107, 122, 138, 155, 173, 192, 212, 233})
        product *= boost;
    // The product is far beyond the whole numbers a double holds exactly, so the order of
    // multiplication can change the last bits. This comparison allows for that where EXPECT_EQ
    // would not.
    EXPECT_DOUBLE_EQ(g.cps(), std::ceil(1000 * product));
}

TEST(Income, CollectiblesFoundRaiseIncomeFromLoad) {
    std::string common, special;
    {
        // The collectible names come from a running game's tables, yet they are needed to build
        // the save of the game under test. A throwaway game supplies them and is gone before the
        // real one starts; the strings outside the block keep the copies.
        test::TestGame probe;
        common = collectibleList::getConversionTable(probe.rt()).front();
        special = collectibleListSpecial::getConversionTable(probe.rt()).front();
    }
    SceneGame g({{"Owneds1", 9}, {"Found" + common, 1}, {"FoundSpecial" + special, 1}});
    EXPECT_EQ(g.cps(), 11);  // 9 x (1 + 0.02 + 0.1) = 10.08
}

TEST(Income, ShowcaseBoostIsSetByTheRecalculation) {
    SceneGame g({{"UnlockedShowcaseBronze1", 1}, {"UnlockedShowcaseGold16", 1}, {"UnlockedShowcaseLegendary1", 1}});
    // Overwrites whatever loading left here, so the value checked below can only come from the
    // recalculation in cps().
    g.rt().globals().showcaseBoost = 1;
    g.cps();
    // Showcase shares add up rather than multiply: 0.1 for the Bronze item and 9.6 for the Gold
    // one over a base of 1, with nothing from the Legendary.
    EXPECT_DOUBLE_EQ(g.rt().globals().showcaseBoost, 1 + 0.1 + 9.6);
    EXPECT_EQ(g.rt().globals().fullMeasureBoost, 1);
}

TEST(Income, EveryShowcaseItemUnlockedGives189) {
    SceneGame g;
    // Unlocks the items in the live catalogue instead of through save keys; the next cps() has to
    // pick the flags up.
    for (const std::string& name : showcaseList::allItems(g.rt())) showcaseList::find(g.rt(), name)->hasUnlocked = 1;
    g.cps();
    // Summing many decimal shares gathers rounding error, so the total is checked within a
    // tolerance.
    EXPECT_NEAR(g.rt().globals().showcaseBoost, 189, 1e-9);
}

TEST(Income, AVideoBoostMultipliesWhileItRunsOnTheGameClock) {
    SceneGame g({{"Owneds1", 9}, {"GameLevelEpicVideoAdBoost", 3}});
    auto& rt = g.rt();
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    // The boost is stored as its absolute end in epoch seconds, taken from the game's own clock so
    // that the jumps below move towards it.
    settings::saveVar(rt, "BoostExpireTime", now + 60);
    EXPECT_EQ(g.cps(), 9);  // applied only by the boost check

    // The check reports whether a boost is running and also applies it: the golden boost, the
    // global copy and the income all change without a call to cps(). Level 3 makes the boost x5,
    // so 9 becomes 45.
    EXPECT_TRUE(game::checkVideoBoost(rt));
    EXPECT_EQ(game::getGoldenBoost(rt), 5);
    EXPECT_EQ(rt.globals().videoBoost, 5);
    EXPECT_EQ(game::getCookieCps(rt), 45);
    EXPECT_EQ(game::getCookieCpsRaw(rt), 9);

    // One second is left after this jump, so the boost must still hold. The end itself is
    // exclusive: at exactly 60 seconds it is over.
    g.game().clock().jump(59);
    EXPECT_TRUE(game::checkVideoBoost(rt));
    EXPECT_EQ(game::getCookieCps(rt), 45);
    g.game().clock().jump(1);  // the clock reaches the end
    EXPECT_FALSE(game::checkVideoBoost(rt));
    EXPECT_EQ(game::getGoldenBoost(rt), 1);
    EXPECT_EQ(rt.globals().videoBoost, 1);
    EXPECT_EQ(game::getCookieCps(rt), 9);
}

TEST(Income, TheEventValueScalesTheVideoBoostAndARecheckAppliesIt) {
    SceneGame g({{"Owneds1", 9}});
    auto& rt = g.rt();
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    settings::saveVar(rt, "BoostExpireTime", now + 600);
    game::checkVideoBoost(rt);
    EXPECT_EQ(game::getCookieCps(rt), 27);

    rt.globals().eventCookieGodBoostValue = 2;
    // The event value multiplies the unlevelled x3 boost: 3 x 2 = 6 gives 9 x 6 = 54, and later 3
    // x 0.5 = 1.5.
    game::recalculateCookieGodBoost(rt);
    EXPECT_EQ(game::getGoldenBoost(rt), 6);
    EXPECT_EQ(game::getCookieCps(rt), 54);

    // An event that makes the boost smaller than 2 still ends with it.
    rt.globals().eventCookieGodBoostValue = 0.5;
    game::recalculateCookieGodBoost(rt);
    EXPECT_EQ(game::getGoldenBoost(rt), 1.5);
    g.game().clock().jump(600);
    game::checkVideoBoost(rt);
    EXPECT_EQ(game::getGoldenBoost(rt), 1);
    EXPECT_EQ(game::getCookieCps(rt), 9);
}

TEST(Income, ARecheckAfterTheBoostEndedDropsTheBoostedIncome) {
    SceneGame g({{"Owneds1", 9}});
    auto& rt = g.rt();
    settings::saveVar(rt, "BoostExpireTime", static_cast<double>(rt.services().clock->epochSeconds()) + 10);
    game::checkVideoBoost(rt);
    EXPECT_EQ(game::getCookieCps(rt), 27);
    g.game().clock().jump(20);
    // The boost check is deliberately not called after the jump: the recheck must compare the end
    // time with the clock itself, or the income would stay at 27.
    game::recalculateCookieGodBoost(rt);
    EXPECT_EQ(game::getCookieCps(rt), 9);
}

TEST(Income, RawIncomeLeavesOutTheVideoAndUnstableMultipliers) {
    struct Row {
        double cps, golden, unstable, raw;
    };
    // The raw figure divides by both multipliers and does not round up: 100 / 3 gives 33, 100 /
    // 1.2 gives 83, and 240 / (5 x 1.2) gives 40.
    for (const Row& row : std::vector<Row>{{100, 3, 1, 33}, {100, 1, 1, 100}, {100, 1, 1.2, 83}, {240, 5, 1.2, 40}}) {
        SceneGame g;
        // The three values are written straight into the state, so cps() must not run before the
        // check, as its recalculation would replace the income.
        auto& in = g.state().income;
        in.cookieCps = row.cps;
        in.goldenBoost = row.golden;
        in.unstableEnergyBoost = row.unstable;
        EXPECT_EQ(game::getCookieCpsRaw(g.rt()), row.raw) << row.cps << " " << row.golden << " " << row.unstable;
    }
}

TEST(Income, TheLabelShowsTheFigureOnceItExists) {
    SceneGame g({{"Owneds1", 9}});
    g.cps();  // no label yet: nothing to write
    auto* label = g.game().engine().newText(nullptr, "");
    g.state().display.cpsLabel = label;
    g.cps();
    EXPECT_EQ(label->text(), "9/sec");
    buildingList::setQuantityOwned(g.rt(), "s1", 0);
    g.cps();
    EXPECT_EQ(label->text(), "0/sec");
    buildingList::setQuantityOwned(g.rt(), "s10", 1000);
    g.cps();
    // This income is too large to spell out here, so the label is compared with the formatter's
    // own output for the current figure.
    EXPECT_EQ(label->text(), numberformat::formatNumber(game::getCookieCps(g.rt())) + "/sec");
}

TEST(Income, LaterFeaturesMultiplyInAfterTheFixedFactors) {
    SceneGame g({{"Owneds1", 9}});
    game::setIncomeFactor(g.rt(), "sets", [](Runtime&) { return 2.0; });
    EXPECT_EQ(g.cps(), 18);
    // Registering a name again replaces its factor. Were both kept, the result would be 9 x 2 x 3
    // x 1.5 = 81.
    game::setIncomeFactor(g.rt(), "sets", [](Runtime&) { return 3.0; });
    game::setIncomeFactor(g.rt(), "levels", [](Runtime&) { return 1.5; });
    EXPECT_EQ(g.cps(), 41);  // 9 x 3 x 1.5 = 40.5
}

TEST(Income, ANonFiniteIncomeKeepsTheLastFigureAndSaysSoOnce) {
    SceneGame g({{"Owneds1", 9}});
    EXPECT_EQ(g.cps(), 9);
    game::setIncomeFactor(g.rt(), "broken", [](Runtime&) { return std::numeric_limits<double>::infinity(); });
    // Capture starts after the good calculation, so the single line counted below belongs to the
    // failing one.
    testing::internal::CaptureStderr();
    EXPECT_EQ(g.cps(), 9);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cookies per second"), std::string::npos) << said;
}

// Ordinary structures do not feed the dark income: 9 units of s1 leave it at 0 even after its own
// recalculation.
TEST(Income, DarkCookiesPerSecondStayZeroUntilTieredStructuresBake) {
    SceneGame g({{"Owneds1", 9}});
    game::recalculateDarkCps(g.rt());
    EXPECT_EQ(game::getDarkCookieCps(g.rt()), 0);
}

}  // namespace
