// What the tiered structures earn: cookies per second of saved games with named, gold,
// platinum, levelled, milestone, boosted and super structures; the dark cookies of the bakery
// structures paid each second; a timed boost counting down to its end; and a save of tiered keys
// that a second game reads and then earns from alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/boostmanager.h"
#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/settings.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "scene/income.h"
#include "scene/scenegame.h"
#include "tieredworld.h"

namespace {

using namespace dd;
using scenetest::SaveKeys;
using scenetest::SceneGame;
namespace bl = buildingList;

// The list comes in by value, so the caller's copy stays as it was and the gold keys land after
// whatever it already held. Calls nest: allGold(kTier1, eachOwned(kTier1, 25)) gives five Owned
// keys, then five Bought keys.
SaveKeys allGold(const std::vector<std::string>& keys, SaveKeys more = {}) {
    for (const std::string& k : keys) more.push_back({"Bought" + k + "Gold", 1});
    return more;
}

// Gives each structure the same count n, which lets a tier row be worked out as one count times
// the sum of the base rates.
SaveKeys eachOwned(const std::vector<std::string>& keys, double n, SaveKeys more = {}) {
    for (const std::string& k : keys) more.push_back({"Owned" + k, n});
    return more;
}

const std::vector<std::string> kTier1 = {"CookiePress", "Baker", "Dispenser", "Well", "Stand"};
const std::vector<std::string> kSupers = {"SuperGrandma", "SuperRV",   "SuperFactory", "SuperHovercraft",
                                          "SuperAirdrop", "SuperShip", "SuperRocket",  "SuperSatellite",
                                          "SuperUfo",     "SuperTransport"};

// cps may hold the exact product, since the test rounds it up before comparing. superStructBoost
// stays 1 for rows that own no super structure.
struct SavedGame {
    const char* what;
    SaveKeys save;
    double cps;
    double superStructBoost = 1;
};

// The rows work out by hand. Ten Bakers bake 50; gold at +10% a unit gives 50 * (1 + 10 * 0.1) =
// 100, and a whole tier in gold gives 50 * (1 + 10) = 550, the +100% standing in place of the
// +10%. Two upgrade levels give 50 * 1.27 * 1.27 = 80.6, rounded up to 81. Ten of each in a tier
// doubles it, and 25 of each doubles it twice.
TEST(TieredIncome, CookiesPerSecondOfSavedGames) {
    // The first five bake 1, 5, 25, 125 and 625 a second; Temple 5^11, Friend1 5^20.
    const std::vector<SavedGame> rows = {
        {"three named", {{"OwnedCookiePress", 3}}, 3},
        {"beside the shop's", {{"Owneds1", 9}, {"OwnedCookiePress", 3}}, 12},
        {"a gold version: +10% a unit", {{"OwnedBaker", 10}, {"BoughtBakerGold", 1}}, 100},
        {"a gold version not bought", {{"OwnedBaker", 10}, {"BoughtBakerGold", 0}}, 50},
        {"a platinum tier: +100% a unit", allGold(kTier1, {{"OwnedBaker", 10}}), 550},
        {"upgrade levels: 1.27 each", {{"OwnedBaker", 10}, {"LevelBakerUpgrades", 2}}, 81},
        {"a tier milestone", eachOwned(kTier1, 10), 2 * 10 * (1 + 5 + 25 + 125 + 625)},
        {"two milestones on a platinum tier", allGold(kTier1, eachOwned(kTier1, 25)),
         4 * 25 * 26 * (1 + 5 + 25 + 125 + 625)},
        {"a running timed boost", {{"OwnedTemple", 2}, {"StructBoostTemple", 600}}, 2 * 48828125 * 2},
        {"a friend structure", {{"OwnedFriend1", 1}}, 95367431640625},
        {"outside the tiers", {{"OwnedCookieCutter", 4}, {"BoughtCookieCutterGold", 1}}, 4 * 1.4},
        {"the scene's multipliers", {{"OwnedCookiePress", 20}, {"GameLevelProductionBoost", 2}}, 21},
        {"the showcase boost", {{"OwnedCookiePress", 9}, {"UnlockedShowcaseBronze1", 1}}, 10},
        {"a super structure", {{"OwnedCookiePress", 100}, {"OwnedSuperGrandma", 2}}, 102, 1.02},
        {"a super gold version", {{"OwnedCookiePress", 100}, {"OwnedSuperGrandma", 5}, {"BoughtSuperGrandmaGold", 1}},
         108, 1.075},
        {"every super gold version", allGold(kSupers, {{"OwnedCookiePress", 100}, {"OwnedSuperGrandma", 5}}), 130, 1.3},
        {"the super tier milestone", eachOwned(kSupers, 1, {{"OwnedCookiePress", 100}}), 316, 1 + 1.5 * 1.44},
        {"the super boost raises the shop's too", {{"Owneds1", 9}, {"OwnedSuperGrandma", 10}}, 10, 1.1},
    };
    // Each row starts a game of its own, so no count or boost carries over from the row before.
    for (const SavedGame& row : rows) {
        SCOPED_TRACE(row.what);
        SceneGame g(row.save);
        // Income is a whole number, rounded up: 4 * 1.4 = 5.6 is shown as 6. Rows that are already
        // whole pass through ceil unchanged.
        EXPECT_EQ(g.cps(), std::ceil(row.cps));
        // The super boost is a plain factor and is not rounded, hence the tolerance. Five
        // SuperGrandma at 1% each give 1.05, their gold version makes that 1.075, and all ten gold
        // versions make it 1.3.
        EXPECT_NEAR(game::getSuperStructBoost(g.rt()), row.superStructBoost, 1e-12);
    }
}

TEST(TieredIncome, EverythingOwnedAtHugeCountsStillBakesAFiniteAmount) {
    std::vector<std::string> every;
    // This first game only lends its tables for their keys; the game under test is built from the
    // finished save.
    SceneGame probe;
    // Gold versions are bought once, not counted, so they take a Bought key in the second pass
    // instead of an Owned one.
    for (const auto& [key, r] : bl::buildingTable(probe.rt()))
        if (r.kind != bl::Kind::Gold) every.push_back(key);
    SaveKeys save = eachOwned(every, 1e6);
    // The table's own key already ends in Gold, so unlike allGold nothing is appended here.
    for (const auto& [key, r] : bl::buildingTable(probe.rt()))
        if (r.kind == bl::Kind::Gold) save.push_back({"Bought" + key, 1});
    for (const auto& [key, r] : structList::structTable(probe.rt())) save.push_back({"Level" + key, 80});
    SceneGame g(save);
    // Both checks are needed: infinity would pass the lower bound, and a product that had
    // collapsed to a small number would pass the finite check.
    EXPECT_TRUE(std::isfinite(g.cps()));
    EXPECT_GT(g.cps(), 1e60);
    EXPECT_TRUE(std::isfinite(game::getDarkCookieCps(g.rt())));
}

// Three at 1 and two at 2 make 7 a second, and the showcase entry raises that by a tenth to 7.7.
TEST(TieredIncome, BakeryStructuresPayDarkCookiesEverySecond) {
    // The first three bake 1, 2 and 2 dark cookies a second, the fourth 3.
    SceneGame g({{"OwnedStructBakeryNormal", 3}, {"OwnedStructBakeryPirate", 2}, {"UnlockedShowcaseBronze1", 1}});
    auto& rt = g.rt();
    g.cps();  // income is recomputed, and dark cookies with it
    EXPECT_DOUBLE_EQ(game::getDarkCookieCps(rt), 7 * 1.1);
    // Each payment adds to the saved balance, which therefore reads 7.7, 15.4 and 23.1 in turn.
    for (int second = 1; second <= 3; ++second) {
        game::payDarkCookiesForOneSecond(rt);
        EXPECT_DOUBLE_EQ(settings::loadNumber(rt, "PlayerCurrencyDark", 0), second * 7 * 1.1);
    }
    EXPECT_DOUBLE_EQ(currencymanager::getLifetimeCurrencyDark(rt), 3 * 7 * 1.1);
    // A purchase on the bakery screen: the count is saved, then dark income recomputed.
    bl::setQuantityOwned(rt, "StructBakeryIceAge", 1);
    // Only the dark income is recomputed here. One more structure at 3 takes the sum from 7 to 10
    // before the showcase factor.
    game::recalculateDarkCps(rt);
    EXPECT_DOUBLE_EQ(game::getDarkCookieCps(rt), 10 * 1.1);
    // Cookies per second are the shop's and the named structures' alone.
    EXPECT_EQ(game::getCookieCps(rt), 0);

    // With nothing to pay, the payment must not even write the key: the balance reads as null, not
    // as 0.
    SceneGame none;
    none.cps();
    game::payDarkCookiesForOneSecond(none.rt());
    EXPECT_EQ(game::getDarkCookieCps(none.rt()), 0);
    EXPECT_TRUE(settings::loadVar(none.rt(), "PlayerCurrencyDark").is_null());
}

TEST(TieredIncome, ATimedBoostDoublesItsStructureUntilItCountsDownToItsEnd) {
    SceneGame g({{"OwnedTemple", 2}, {"OwnedCookiePress", 1}});
    auto& rt = g.rt();
    // Temples bake 97656250 and the press 1. The boost doubles the Temples alone, so the total
    // becomes 195312501, not twice the base.
    const double base = 2 * 48828125 + 1;
    EXPECT_EQ(g.cps(), base);
    // The boost row starts it and recomputes income.
    boostmanager::startStructBoost(rt, "Temple");
    game::recalculateCps(rt);
    EXPECT_EQ(game::getCookieCps(rt), base + 2 * 48828125);
    // boostTimeStart is in seconds while the countdown runs in frames, 60 to the second.
    const double frames = bl::record(rt, "Temple").boostTimeStart * 60;
    // Counting from 1 runs one frame fewer than the full time, so the boost is still on with
    // exactly one frame left.
    for (double f = 1; f < frames; ++f) game::advanceIncomeFrame(rt, 1);
    EXPECT_EQ(game::getCookieCps(rt), base + 2 * 48828125);
    EXPECT_EQ(bl::record(rt, "Temple").boostTime, 1);
    game::advanceIncomeFrame(rt, 1);  // the last frame of the half hour
    // Nobody calls recalculateCps here: the frame that ends the boost has to bring income down
    // itself.
    EXPECT_EQ(game::getCookieCps(rt), base);
    EXPECT_EQ(bl::record(rt, "Temple").boostFactor, 1);
    // The default of -1 tells a key written as 0 from a key that is absent.
    EXPECT_EQ(settings::loadNumber(rt, "StructBoostTemple", -1), 0);
}

// The checks read the same running game, so the restart has to clear the records in memory as well
// as the save. Income is recomputed by hand before and after it, and the first pair of checks
// shows there was something to lose.
TEST(TieredIncome, TheShowcaseRestartTakesSuperStructuresAndGoldVersionsOutOfIncomeAtOnce) {
    tieredtest::TieredWorld w({{"OwnedCookiePress", 100}, {"OwnedSuperGrandma", 5}, {"BoughtSuperGrandmaGold", 1},
                               {"OwnedBaker", 10}, {"BoughtBakerGold", 1}, {"OwnedStructBakeryNormal", 3}});
    Runtime& rt = w.rt();
    game::recalculateCps(rt);
    EXPECT_GT(game::getSuperStructBoost(rt), 1);
    EXPECT_GT(game::getDarkCookieCps(rt), 0);
    game::doSecondaryPrestige(rt);
    game::recalculateCps(rt);
    EXPECT_EQ(bl::record(rt, "SuperGrandma").quantityOwned, 0);
    EXPECT_EQ(bl::record(rt, "SuperGrandmaGold").bought, 0);
    EXPECT_EQ(bl::record(rt, "BakerGold").bought, 0);
    EXPECT_EQ(bl::record(rt, "StructBakeryNormal").quantityOwned, 0);
    EXPECT_EQ(game::getSuperStructBoost(rt), 1);
    EXPECT_EQ(game::getDarkCookieCps(rt), 0);
    EXPECT_EQ(settings::loadNumber(rt, "BoughtBakerGold", -1), 0);
}

TEST(TieredIncome, ASecondGameReadsTheTieredKeysTheFirstWroteAndEarnsAlike) {
    test::TempDir dir;
    // Both games use this folder. The first lives in an inner block, so it is destroyed before the
    // second opens the save.
    const auto documents = dir.path() / "Documents";
    const std::vector<std::string> counted = {"CookiePress", "Friend2", "SuperShip", "StructBakeryEgypt", "TimeMachine"};
    // What the first game shows when it closes, and once its boost has run out.
    struct Seen {
        double cps, superBoost, dark, boostTime, boostFactor;
    };
    auto seen = [](Runtime& rt) {
        return Seen{game::getCookieCps(rt), game::getSuperStructBoost(rt), game::getDarkCookieCps(rt),
                    bl::record(rt, "Friend2").boostTime, bl::record(rt, "Friend2").boostFactor};
    };
    Seen atClose{}, atEnd{};
    {
        tieredtest::TieredWorld first({}, {.documents = documents});
        Runtime& a = first.rt();
        // What the screens do on a purchase: the record in memory, its key in the save.
        for (std::size_t i = 0; i < counted.size(); ++i) bl::setQuantityOwned(a, counted[i], 3.0 * (i + 1));
        bl::setBought(a, "CookiePressGold");
        bl::setBought(a, "SuperShipGold");
        structList::findForStructure(a, "CookiePress")->level = 4;
        // The level is set on the record and saved separately; without this line the second game
        // would have no level to read.
        settings::saveVar(a, "LevelCookiePressUpgrades", 4);
        boostmanager::startStructBoost(a, "Friend2");
        game::recalculateCps(a);
        // Five seconds of frames leave the boost partly used, so a reload that restarted it at
        // full length would be noticed.
        for (int frame = 0; frame < 300; ++frame) game::advanceIncomeFrame(a, 1);
        first.game().engine().systemEvent({.type = pf::SystemEventType::ApplicationExit});  // closing saves
        atClose = seen(a);
        while (bl::record(a, "Friend2").boostTime >= 1) game::advanceIncomeFrame(a, 1);
        // The first game runs on past its save to learn the income without the boost. The second
        // game must still find the boost time as it was at closing.
        atEnd = seen(a);
    }
    // These guard the comparisons below: the boost, the super structures and the bakery each
    // counted for something at closing.
    EXPECT_GT(atClose.cps, atEnd.cps);
    EXPECT_GT(atClose.superBoost, 1);
    EXPECT_GT(atClose.dark, 0);

    tieredtest::TieredWorld second({}, {.documents = documents});
    Runtime& b = second.rt();
    for (std::size_t i = 0; i < counted.size(); ++i)
        EXPECT_EQ(bl::record(b, counted[i]).quantityOwned, 3.0 * (i + 1)) << counted[i];
    EXPECT_EQ(bl::record(b, "CookiePressGold").bought, 1);
    EXPECT_EQ(bl::record(b, "SuperShipGold").bought, 1);
    EXPECT_EQ(bl::record(b, "BakerGold").bought, 0);
    EXPECT_EQ(structList::findForStructure(b, "CookiePress")->level, 4);
    const Seen loaded = seen(b);
    EXPECT_EQ(loaded.cps, atClose.cps);
    EXPECT_EQ(loaded.superBoost, atClose.superBoost);
    EXPECT_EQ(loaded.dark, atClose.dark);
    // The boost goes on where it stood: the save holds it so, and the field's loop has counted down
    // the six frames of the world's first 100 ms since.
    EXPECT_EQ(settings::loadNumber(b, "StructBoostFriend2", 0), atClose.boostTime);
    EXPECT_EQ(loaded.boostTime, atClose.boostTime - 6);
    EXPECT_EQ(loaded.boostFactor, atClose.boostFactor);
    while (bl::record(b, "Friend2").boostTime >= 1) game::advanceIncomeFrame(b, 1);
    // Once its boost has run out, the reloaded game must come down to the same income as the first
    // did.
    const Seen ended = seen(b);
    EXPECT_EQ(ended.cps, atEnd.cps);
    EXPECT_EQ(ended.boostFactor, 1);
}

}  // namespace
