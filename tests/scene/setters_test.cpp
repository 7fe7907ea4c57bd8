// The upgrade setters whose rule does more than copy an amount, at level 1 and above it, the
// timers they restart, and a second run that changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "platform/display.h"
#include "scenegame.h"

namespace {

using namespace dd;
using scenetest::SceneGame;

// One row of the table test: the saved level of one upgrade and the state expected after the
// setters have run. `read` picks the fields to compare, and `expected` lists their values in the
// same order.
struct Rule {
    const char* upgrade;
    int level;
    std::function<std::vector<double>(game::GameState&)> read;
    std::vector<double> expected;
};

TEST(Setters, RulesAtLevelOneAndAbove) {
    using S = game::GameState;
    // The readers pair an amount with its on/off flag because the amount alone doesn't tell
    // whether the upgrade is active. A hammer at level 1 already has a time of 26, for instance,
    // and only the flag of 0 shows that it is off.
    auto spatula = [](S& s) {
        return std::vector<double>{s.powerUps.spatulaChance, s.powerUps.spatulaAmount, s.options.spatulaEnabled};
    };
    auto wipe = [](S& s) { return std::vector<double>{s.powerUps.screenWipeTime, s.options.isScreenWipeEnabled}; };
    auto hammer = [](S& s) { return std::vector<double>{s.powerUps.hammerTime, s.options.hammerEnabled}; };
    // The hand's own alpha is read as well as the flag, so the test also notices a hand that is
    // enabled but still transparent. This dereferences `crazyHand`, which must exist by the time
    // the setters have run.
    auto hand = [](S& s) {
        return std::vector<double>{s.powerUps.crazyHandSpeed, s.options.crazyHandEnabled, s.powerUps.crazyHand->alpha};
    };
    auto shock = [](S& s) { return std::vector<double>{s.powerUps.shockBombDuration, s.powerUps.shockBombEnabled}; };
    auto vacuum = [](S& s) {
        return std::vector<double>{s.powerUps.infinityVacuumDuration, s.powerUps.infinityVacuumEnabled};
    };
    auto laser = [](S& s) { return std::vector<double>{s.powerUps.bouncyLaserCount, s.powerUps.bouncyLaserEnabled}; };
    auto spikey = [](S& s) { return std::vector<double>{s.powerUps.spikeyDoughTime, s.powerUps.spikeyDoughEnabled}; };
    auto radio = [](S& s) {
        return std::vector<double>{s.powerUps.radioactiveDoughTime, s.powerUps.radioactiveDoughEnabled};
    };
    auto firework = [](S& s) { return std::vector<double>{s.field.fireworkChance}; };
    auto unstable = [](S& s) { return std::vector<double>{s.field.unstableCookieChance}; };
    auto autoCollect = [](S& s) {
        return std::vector<double>{s.powerUps.autoCollectTime, s.options.isAutoCollectEnabled};
    };
    auto sheet = [](S& s) { return std::vector<double>{s.rewards.cookieSheetPercent}; };
    auto crit = [](S& s) { return std::vector<double>{s.field.critCollectChance, s.field.critBonus}; };

    // Where an upgrade has rows for levels 1 and 2, the pair marks the step from off to on. Higher
    // levels pin the shape of the rule. The spatula's chance grows by 0.25 for each level above
    // the first, so level 13 gives 12 * 0.25 = 3, and its amount goes from 1 to 2 at level 14. The
    // wipe time drops from 16.5 to 10 over 52 levels, an average of 0.125 a level.
    const std::vector<Rule> rules = {
        {"SpatulaSlap", 1, spatula, {0, 0, 0}},
        {"SpatulaSlap", 2, spatula, {0.25, 1, 1}},  // a chance below 1 in 1,500 never slaps
        {"SpatulaSlap", 13, spatula, {3, 1, 1}},
        {"SpatulaSlap", 14, spatula, {3.25, 2, 1}},
        {"ScreenWipe", 1, wipe, {16.5, 0}},
        {"ScreenWipe", 53, wipe, {10, 1}},  // an amount of 20 s wipes every 10 s
        {"Hammer", 1, hammer, {26, 0}},
        {"Hammer", 2, hammer, {25.75, 1}},
        {"CrazyHand", 1, hand, {1500, 0, 0}},
        {"CrazyHand", 2, hand, {1480, 1, 1}},
        {"AutoCollector", 1, autoCollect, {1500, 0}},
        {"AutoCollector", 3, autoCollect, {1480, 1}},
        {"CommonShockBomb", 1, shock, {5, 0}},
        {"CommonShockBomb", 2, shock, {5.25, 1}},
        {"CommonInfinityVacuum", 1, vacuum, {3, 0}},
        {"CommonInfinityVacuum", 2, vacuum, {3.1, 1}},
        {"CommonLaserBounces", 1, laser, {5, 0}},
        {"CommonLaserBounces", 2, laser, {6, 1}},
        {"CommonSpikeyDough", 1, spikey, {4000, 0}},
        {"CommonSpikeyDough", 2, spikey, {4025, 1}},
        {"CommonRadioactiveDough", 1, radio, {6000, 0}},
        {"CommonRadioactiveDough", 2, radio, {6100, 1}},
        {"CommonFireworkChance", 1, firework, {0}},
        {"CommonFireworkChance", 2, firework, {2}},
        {"CommonUnstableCookies", 1, unstable, {0}},
        {"CommonUnstableCookies", 2, unstable, {12}},
        {"CookieSheet", 1, sheet, {1}},
        {"CookieSheet", 3, sheet, {3}},
        {"CritChance", 1, crit, {5000, 100}},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.upgrade) + " level " + std::to_string(r.level));
        // Each row gets a new game with the level saved before the module loads, so nothing set
        // for one upgrade can leak into the next row.
        SceneGame g({{gameList::levelKey(r.upgrade), r.level}});
        game::setAllGameUpgrades(g.rt());
        const std::vector<double> got = r.read(g.state());
        // A fatal check, since the loop below indexes `expected` by the size of `got`. A row with
        // too few expected values would otherwise read past the end.
        ASSERT_EQ(got.size(), r.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], r.expected[i]) << "value " << i;
    }
}

// The percent per Cupcake is the EPIC upgrade's, plus what the Cupcakes screen's own boost
// (`CupcakeBoost`, 1% at level 1 and a tenth more a level) has added above its first level.
TEST(Setters, TheCupcakeMultiplierUsesThePercentageSetBeforeIt) {
    // `ownLevel` comes last and defaults to 1, so rows of four values leave the Cupcakes screen's
    // boost at its first level, where it adds nothing.
    struct Row {
        double cupcakes;
        int level;
        double perCupcake, multiplier;
        int ownLevel = 1;
    };
    // The multiplier is 1 + cupcakes * perCupcake / 100. In the fifth row, epic level 5 gives 2%
    // and own level 3 adds two tenths, making 2.2%, so 200 Cupcakes give 1 + 4.4 = 5.4. In the
    // last row, 4.5% plus twenty tenths is 6.5%, and 100 Cupcakes give 7.5.
    for (const Row& row : std::vector<Row>{{0, 1, 1, 1},
                                           {200, 1, 1, 3},
                                           {200, 5, 2, 5},
                                           {1, 15, 4.5, 1.045},
                                           {200, 5, 2.2, 5.4, 3},
                                           {100, 15, 6.5, 7.5, 21}}) {
        SceneGame g({{"PlayerCurrencyPrestige", row.cupcakes},
                     {"GameLevelEpicCupcakeBoost", row.level},
                     {"GameLevelCupcakeBoost", row.ownLevel}});
        // Already so after the module loads, and again after every run of the setters.
        EXPECT_DOUBLE_EQ(g.rt().globals().cupcakeBoostForEach, row.perCupcake);
        // This fails if the multiplier is worked out before the percentage is updated: with 200
        // Cupcakes at epic level 5, a leftover 1% would give 3 instead of 5.
        EXPECT_DOUBLE_EQ(g.state().income.prestigeBoost, row.multiplier);
        game::setAllGameUpgrades(g.rt());
        EXPECT_DOUBLE_EQ(g.rt().globals().cupcakeBoostForEach, row.perCupcake);
        EXPECT_DOUBLE_EQ(g.state().income.prestigeBoost, row.multiplier);
    }
}

TEST(Setters, ThePrestigeBoostFollowsTheCupcakesOnlyWhenItRunsAgain) {
    // 100 Cupcakes at 1% each double the income, so the nine owned make 9 * 2 = 18.
    SceneGame g({{"Owneds1", 9}, {"PlayerCurrencyPrestige", 100}});
    EXPECT_EQ(g.cps(), 18);
    // `cps()` recalculates the income but reuses the stored `prestigeBoost`, so new Cupcakes don't
    // count until `setPrestigeBoost` runs. The boost then becomes 1 + 300 / 100 = 4, and the
    // income 9 * 4 = 36.
    currencymanager::setCurrencyAvailablePrestige(g.rt(), 300);
    EXPECT_EQ(g.cps(), 18);
    game::setPrestigeBoost(g.rt());
    EXPECT_EQ(g.cps(), 36);
}

TEST(Setters, TheSettersOutsideTheRunReadTheirKeys) {
    SceneGame g({{"ShadowActive", 1}, {"StatDailyGiftOpen", 42}, {"GameLevelGoodDedicatedPlayer", 11},
                 {"GameLevelGoodEnchantedCookies", 3}});
    // A reference, not a copy, so the checks after the later setter calls see the new values.
    auto& in = g.state().income;
    EXPECT_EQ(in.shadowActive, 1);
    EXPECT_EQ(in.shadowBoost, 2);
    EXPECT_DOUBLE_EQ(in.dedicatedPlayerBoost, 1 + 0.01 * 42 / 21);
    EXPECT_GT(in.enchantedCookieBoost, 1);
    EXPECT_EQ(g.state().rewards.cookieSheetAmount, 1000);

    // Only the saved values change here. The boosts derived from them keep their old values until
    // their own setters read the keys again.
    settings::saveVar(g.rt(), "ShadowActive", 0);
    settings::saveVar(g.rt(), "StatDailyGiftOpen", 0);
    game::setAllGameUpgrades(g.rt());  // not part of the run: both stay
    EXPECT_EQ(in.shadowBoost, 2);
    EXPECT_DOUBLE_EQ(in.dedicatedPlayerBoost, 1.02);
    game::checkShadowStatus(g.rt());
    game::setDedicatedPlayerBoost(g.rt());
    EXPECT_EQ(in.shadowBoost, 1);
    EXPECT_EQ(in.dedicatedPlayerBoost, 1);
}

// The run before `TESTING` is switched on shows that the chance starts at 0, so the 1000 can only
// come from the flag.
TEST(Setters, TheBlazingSheetAlwaysBlazesWhileTesting) {
    SceneGame g;
    game::setAllGameUpgrades(g.rt());
    EXPECT_EQ(g.state().rewards.blazingSheetChance, 0);
    g.rt().globals().TESTING = true;
    game::setAllGameUpgrades(g.rt());
    EXPECT_EQ(g.state().rewards.blazingSheetChance, 1000);
}

TEST(Setters, EachRunRestartsTheFourSpawnTimersFromTheStartOfTheirInterval) {
    SceneGame g;  // SpawnSpeed level 1: every 210 ms
    auto spawns = [&] { return g.state().field.fieldDessertCount; };
    game::setAllGameUpgrades(g.rt());
    g.game().advance(200);
    EXPECT_EQ(spawns(), 0);
    // Restarting at 200 ms drops the almost finished interval. Without the restart, the timers
    // would have fired at 210 ms, and the next check would already find desserts.
    game::setAllGameUpgrades(g.rt());
    g.game().advance(200);
    EXPECT_EQ(spawns(), 0);
    g.game().advance(20);
    // 220 ms after the restart, each of the four timers has fired once. At 430 ms they have passed
    // their second tick, at 420 ms, which makes 8. Timers left over from an earlier run would push
    // the count higher.
    EXPECT_EQ(spawns(), 4);
    g.game().advance(210);
    EXPECT_EQ(spawns(), 8);
}

TEST(Setters, TheAutoCollectorTicksAtLevelOneButTapsOnlyOnceBought) {
    SceneGame g;
    // Each tap collects one dessert (the first dessert spawns at level 1 of the variety).
    auto taps = [&] { return cookieList::record(g.rt(), "ChocolateChip").collectCount; };
    game::setAllGameUpgrades(g.rt());
    // The timer runs even at level 1. Its 1500 ms interval passes twice in the next 3100 ms, so
    // the zero taps show that the ticks do nothing yet, not that none came.
    EXPECT_TRUE(g.state().powerUps.autoCollectTimer);
    g.game().advance(3100);
    EXPECT_EQ(taps(), 0);

    gameList::setLevel(g.rt(), gameList::upgrade(g.rt(), "AutoCollector"), 2);  // 1490 ms
    game::setAllGameUpgrades(g.rt());
    g.game().advance(3000);
    // Ticks at 1490 and 2980 ms fall within the 3000 ms. An old timer still running beside the new
    // one would add taps of its own.
    EXPECT_EQ(taps(), 2);
    // The second collector's time is read, but nothing runs from it.
    EXPECT_FALSE(g.state().powerUps.autoCollectTimer2);
}

// Every value the setters write, to compare two runs.
std::vector<double> written(game::GameState& s, Globals& g) {
    const auto& in = s.income;
    const auto& f = s.field;
    const auto& p = s.powerUps;
    const auto& r = s.rewards;
    const auto& o = s.options;
    // The two runs are compared position by position, so the order here is free, but a value left
    // out of this list is not covered by the test.
    return {f.spawnInterval, f.maxDesserts, in.cookieValueBoost, in.epicCookieValueBoost, in.epicStructureValueBoost,
            in.cookiePercentBoost, in.productionBoost, p.autoCollectTime, p.autoCollectTime2, f.minimumCookieSpawn,
            f.fingerMagnetStrength, f.fingerMagnetRadius, p.spatulaChance, p.spatulaAmount, f.innerSpawn,
            f.fingerParticleFadeTime, p.screenWipeTime, p.hammerTime, p.hammerPremium, f.clockworkAmount,
            r.cookieSheetPercent, p.unstableEnergyDelay, f.critCollectChance, f.critBonus, in.fullMeasurePercentBoost,
            in.levelUpFactor, in.manualCollectValue, p.crazyHandSpeed, p.crazyHand->alpha, in.bakeryBoost,
            r.milkshakeTimeValue, r.milkshakeSpawnTime, p.shockBombDuration, p.shockBombEnabled, p.hyperSwiperBoost,
            p.infinityVacuumDuration, p.infinityVacuumEnabled, f.fireworkChance, p.bouncyLaserCount,
            p.bouncyLaserEnabled, p.spikeyDoughTime, p.spikeyDoughEnabled, p.discoMultiplier, p.discoTime,
            f.unstableCookieChance, f.flashForwardChance, p.radioactiveDoughTime, p.radioactiveDoughEnabled,
            g.cupcakeBoostForEach, g.cupcakeBoostEarnRate, r.rainbowFallChance, in.prestigeBoost, r.blazingSheetChance,
            o.isAutoCollectEnabled, o.spatulaEnabled, o.isScreenWipeEnabled, o.hammerEnabled, o.crazyHandEnabled,
            in.cookieCps, g.showcaseBoost, in.unstableEnergyBoost};
}

// Catches a setter that builds on its own last result, such as one that adds to or multiplies a
// stored boost, because its value would move on the second run.
TEST(Setters, ASecondRunChangesNothing) {
    // Saved levels above 1, Cupcakes and owned items move many of the values off their starting
    // point. At a boost of 1 or an amount of 0, repeated multiplying or adding could go unnoticed.
    SceneGame g({{"Owneds3", 40}, {"PlayerCurrencyPrestige", 77}, {"GameLevelValueBoost", 4},
                 {"GameLevelEpicCookieBoost3", 2}, {"GameLevelSpatulaSlap", 9}, {"GameLevelCrazyHand", 5},
                 {"GameLevelEpicCupcakeBoost", 7}, {"GameLevelEpicCupcakeEarning", 3}, {"CurrentActiveBakery", 4},
                 {"UnlockedShowcaseSilver2", 1}});
    game::setAllGameUpgrades(g.rt());
    const auto first = written(g.state(), g.rt().globals());
    game::setAllGameUpgrades(g.rt());
    EXPECT_EQ(written(g.state(), g.rt().globals()), first);
}

TEST(Setters, TheRainbowStormTimeReReadsTheDropChance) {
    SceneGame g;
    EXPECT_EQ(g.state().rewards.rainbowFallChance, 50);
    // The level must be set before the setter is called, as the setter reads it at that moment. No
    // full run of the setters is needed for the chance to go from 50 to 60.
    gameList::setLevel(g.rt(), gameList::upgrade(g.rt(), "EpicRainbowFallChance"), 3);
    game::setRainbowStormTime(g.rt());
    EXPECT_EQ(g.state().rewards.rainbowFallChance, 60);
}

}  // namespace
