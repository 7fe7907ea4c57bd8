// Boost cookies, their stock, the timed structure boosts and the fusion values.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "catalogue/buildinglist.h"
#include "catalogue/fusionlist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

using namespace dd;

TEST(BoostList, TheSixRecords) {
    test::TestGame g;
    struct Row {
        const char* key;
        const char* displayName;
        double cost, amount, fusionValue, fusionCost;
        const char* info;
    };
    const Row rows[] = {
        {"BronzeCookie", "Bronze Cookie", 20, 2, 1, 2, "Gives you a 2x boost for 10 seconds."},
        {"SilverCookie", "Silver Cookie", 40, 5, 1.2, 2.5, "Gives you a 5x boost for 10 seconds."},
        {"GoldCookie", "Gold Cookie", 80, 12, 1.45, 3, "Gives you a 12x boost for 10 seconds."},
        {"DiamondCookie", "Diamond Cookie", 160, 28, 1.75, 3.5, "Gives you a 28x boost for 10 seconds."},
        {"PlatinumCookie", "Platinum Cookie", 320, 64, 2.1, 4, "Gives you a 64x boost for 10 seconds."},
        {"CrystalCookie", "Crystal Cookie", 640, 140, 2.5, 4.5, "Gives you a 140x boost for 10 seconds."},
    };
    const auto& table = boostList::getTable(g.rt());
    ASSERT_EQ(table.size(), 6u);
    // The rows double as the expected order: i walks kBoostOrder in step with them, so moving a
    // row here without moving the key there fails, even though the table lookup itself does not
    // depend on order.
    int i = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(boostList::kBoostOrder[i++], row.key);
        const auto& r = table.at(row.key);
        EXPECT_EQ(r.name, row.key);
        EXPECT_EQ(r.displayName, row.displayName);
        EXPECT_EQ(r.cost, row.cost);
        EXPECT_EQ(r.boostAmount, row.amount);
        // The duration is in seconds and the same for all six cookies, so only the strength, price
        // and fusion numbers rise from one to the next.
        EXPECT_EQ(r.boostDuration, 10);
        EXPECT_EQ(r.fusionValue, row.fusionValue);
        EXPECT_EQ(r.fusionCost, row.fusionCost);
        EXPECT_EQ(r.infoText, row.info);
        EXPECT_EQ(r.imgName, "FakeTouchHand.png");
        EXPECT_EQ(r.imgW, 50);
        EXPECT_EQ(r.imgH, 50);
    }
}

// The stock has no record field of its own here: it is checked both through the getter and under
// the save key made of "Boost" and the cookie's key.
TEST(BoostManager, StockStartsAtZeroAndMovesByTheAmount) {
    test::TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "GoldCookie"), 0);
    boostmanager::modifyBoostAvailable(rt, "GoldCookie", 3);
    boostmanager::modifyBoostAvailable(rt, "GoldCookie", 2);
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "GoldCookie"), 5);
    EXPECT_EQ(settings::loadNumber(rt, "BoostGoldCookie"), 5);

    // The module does not clamp: callers check before they spend.
    boostmanager::modifyBoostAvailable(rt, "GoldCookie", -7);
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "GoldCookie"), -2);

    // Names from outside that are not boost cookies write nothing; nor do broken amounts.
    boostmanager::modifyBoostAvailable(rt, "Gold Cookie", 1);
    // The key is valid here, so only the NaN amount can cause the refusal. Were it added, the
    // stored stock would turn into NaN and stay so through every later addition.
    boostmanager::modifyBoostAvailable(rt, "SilverCookie", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(settings::loadVar(rt, "BoostGold Cookie").is_null());
    EXPECT_TRUE(settings::loadVar(rt, "BoostSilverCookie").is_null());
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "Gold Cookie"), 0);

    // A stock of the wrong type reads as none.
    settings::saveVar(rt, "BoostCrystalCookie", "lots");
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "CrystalCookie"), 0);
}

// A price may span several cookies, so every part has to be covered before the first one is taken;
// otherwise a refusal halfway would leave the player short of the cookies already deducted.
TEST(BoostManager, SpendingIsAllOrNothing) {
    test::TestGame g;
    auto& rt = g.rt();
    boostmanager::modifyBoostAvailable(rt, "BronzeCookie", 4);
    boostmanager::modifyBoostAvailable(rt, "SilverCookie", 1);
    // Bronze is covered exactly (4 of 4) but silver is one short (1 of 2), so both stocks must
    // read as before.
    EXPECT_FALSE(boostmanager::trySpendBoosts(rt, {{"BronzeCookie", 4}, {"SilverCookie", 2}}));
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "BronzeCookie"), 4);
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "SilverCookie"), 1);
    // An unknown name refuses the whole price, including the bronze part that could be paid.
    EXPECT_FALSE(boostmanager::trySpendBoosts(rt, {{"BronzeCookie", 1}, {"NotACookie", 1}}));
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "BronzeCookie"), 4);
    // A stock equal to the price is enough: both end at 0.
    EXPECT_TRUE(boostmanager::trySpendBoosts(rt, {{"BronzeCookie", 4}, {"SilverCookie", 1}}));
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "BronzeCookie"), 0);
    EXPECT_EQ(boostmanager::getBoostAvailable(rt, "SilverCookie"), 0);
}

// Boost time is counted in frames at 60 per second. The start converts 5 seconds to 5 x 60 = 300
// frames, each doStructBoost call takes off the frames it is given, and the factor falls back to 1
// when none are left.
TEST(BoostManager, StructureBoostLastsItsSecondsFrameByFrame) {
    test::TestGame g;
    auto& rt = g.rt();
    // Marks the scene's income, so a recomputation shows (the scene module loads first).
    auto& income = game::state(rt).income;
    // Recomputing in this game gives 0, as the end of the boost shows below, so a -1 that is still
    // there means no recomputation has run.
    income.cookieCps = -1;
    // The weekend promotion multiplies a structure boost: 3 x 2 = 6 below. It is set before the
    // boost starts.
    rt.globals().weekendPromoBoost = 2;
    boostmanager::startStructBoost(rt, "s7", {.boostTimeStart = 5, .boostMult = 3});
    EXPECT_EQ(boostmanager::isStructBoostActive(rt, "s7"), 300);
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "s7"), 6);
    // A structure without a boost answers 1, the neutral factor, so callers can multiply without
    // asking first.
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "s8"), 1);

    // Runs 299 of the 300 frames, which leaves exactly one. The factor must hold in full until
    // then and the income must not be touched.
    for (int frame = 1; frame < 300; ++frame) boostmanager::doStructBoost(rt, 1);
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "s7"), 6);
    EXPECT_EQ(income.cookieCps, -1);
    boostmanager::saveStructBoosts(rt);
    // The key is "StructBoost" followed by the structure key "s7", so the lower-case s belongs to
    // the key. The value is the frames left, not seconds.
    EXPECT_EQ(settings::loadNumber(rt, "StructBoosts7"), 1);

    boostmanager::doStructBoost(rt, 1);  // the 300th frame: five seconds have passed
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "s7"), 1);
    EXPECT_EQ(boostmanager::isStructBoostActive(rt, "s7"), 0);
    // The drop in the factor changes what structures earn, so the frame that ends the boost also
    // recomputes the income; without that the boosted rate would live on.
    EXPECT_EQ(income.cookieCps, 0);

    // An ended boost stays ended.
    income.cookieCps = -1;
    boostmanager::doStructBoost(rt, 1);
    EXPECT_EQ(income.cookieCps, -1);
}

TEST(BoostManager, ANamedStructureBoostRunsFromItsOwnRecordAndKeepsItsTimeInTheSave) {
    test::TestGame g;
    auto& rt = g.rt();
    auto& income = game::state(rt).income;
    rt.globals().weekendPromoBoost = 2;
    // A reference into the table, not a copy: the checks on temple below see what the boost
    // manager writes into the record.
    const auto& temple = buildingList::record(rt, "Temple");
    // Without a third argument the length and strength come from the record's boostTimeStart and
    // boostMult, and the running state goes back into its boostTime and boostFactor.
    boostmanager::startStructBoost(rt, "Temple");
    const double frames = temple.boostTimeStart * 60;
    EXPECT_EQ(boostmanager::isStructBoostActive(rt, "Temple"), frames);
    EXPECT_EQ(temple.boostTime, frames);
    EXPECT_EQ(temple.boostFactor, temple.boostMult * 2);
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "Temple"), temple.boostMult * 2);
    EXPECT_EQ(boostmanager::getStructBoostFactor(rt, "Volcano"), 1);

    // A forced save keeps the time left, so the boost goes on from there in the next game.
    for (int frame = 0; frame < 600; ++frame) boostmanager::doStructBoost(rt, 1);
    settings::forceSave(rt);
    EXPECT_EQ(settings::loadNumber(rt, "StructBoostTemple"), frames - 600);

    income.cookieCps = -1;
    // One call may cover many frames. With frames - 600 left, taking off frames - 601 leaves
    // exactly 1, so the boost is still on and no income is recomputed.
    boostmanager::doStructBoost(rt, frames - 601);
    EXPECT_EQ(temple.boostTime, 1);
    EXPECT_EQ(income.cookieCps, -1);
    boostmanager::doStructBoost(rt, 1);  // the last frame of the boost
    EXPECT_EQ(temple.boostTime, 0);
    EXPECT_EQ(temple.boostFactor, 1);
    EXPECT_EQ(boostmanager::isStructBoostActive(rt, "Temple"), 0);
    EXPECT_EQ(income.cookieCps, 0);  // recomputed

    // Only named structures start from their own fields; a gold version or a shop key does not.
    boostmanager::startStructBoost(rt, "TempleGold");
    boostmanager::startStructBoost(rt, "s1");
    EXPECT_TRUE(settings::loadVar(rt, "StructBoostTempleGold").is_null());
    EXPECT_TRUE(settings::loadVar(rt, "StructBoosts1").is_null());
    // Neither refused start may leave an entry in the map of running boosts, just as neither left
    // a save key.
    EXPECT_TRUE(rt.get<boostmanager::State>().structBoosts.empty());
}

// Each call breaks one condition: a number past the 48 shop keys, a name that is no structure key,
// a length of zero and a negative multiplier. A refused start leaves neither a running boost nor a
// save key.
TEST(BoostManager, StructureBoostRejectsWhatCannotRun) {
    test::TestGame g;
    auto& rt = g.rt();
    boostmanager::startStructBoost(rt, "s49", {.boostTimeStart = 5, .boostMult = 3});
    boostmanager::startStructBoost(rt, "CookiePress", {.boostTimeStart = 5, .boostMult = 3});
    boostmanager::startStructBoost(rt, "s1", {.boostTimeStart = 0, .boostMult = 3});
    boostmanager::startStructBoost(rt, "s2", {.boostTimeStart = 5, .boostMult = -1});
    EXPECT_TRUE(rt.get<boostmanager::State>().structBoosts.empty());
    EXPECT_TRUE(settings::loadVar(rt, "StructBoosts49").is_null());
}

// Points are per cookie, so six bronze ones give 6 x 5 = 30 and six crystal ones 6 x 30 = 180, the
// totals in the next test.
TEST(Fusion, PointsAndLevels) {
    test::TestGame g;
    const auto& points = fusionList::getFusionPointValues(g.rt());
    EXPECT_EQ(points.at("BronzeCookie"), 5);
    EXPECT_EQ(points.at("CrystalCookie"), 30);
    const auto& levels = fusionList::getFusionLevels(g.rt());
    // Stops the test here if the count is wrong, because levels[4] would otherwise read past the
    // end.
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].needed, 15);
    EXPECT_EQ(levels[4].needed, 80);
    EXPECT_EQ(levels[4].multiplier, 1.8);
}

// A fusion takes six cookies. The price is the product of their fusionCost and the cupcakes the
// product of their fusionValue, each rounded up; the points are a plain sum.
TEST(Fusion, WorkedNumbers) {
    test::TestGame g;
    auto& rt = g.rt();
    const std::array<std::string, 6> bronze{"BronzeCookie", "BronzeCookie", "BronzeCookie",
                                            "BronzeCookie", "BronzeCookie", "BronzeCookie"};
    const std::array<std::string, 6> crystal{"CrystalCookie", "CrystalCookie", "CrystalCookie",
                                             "CrystalCookie", "CrystalCookie", "CrystalCookie"};
    auto b = fusionList::computeFusion(rt, bronze);
    ASSERT_TRUE(b);
    // Bronze costs 2, so 2^6 = 64. Its fusion value is 1, and 1^6 leaves a single cupcake.
    EXPECT_EQ(b->rainbowPrice, 64);
    EXPECT_EQ(b->cupcakes, 1);
    EXPECT_EQ(b->fusionPoints, 30);

    auto c = fusionList::computeFusion(rt, crystal);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rainbowPrice, 8304);  // 4.5^6 = 8303.77
    EXPECT_EQ(c->cupcakes, 245);       // 2.5^6 = 244.14
    EXPECT_EQ(c->fusionPoints, 180);

    // The weekday-event price and the video factor scale before rounding up.
    rt.globals().eventFusionPrice = 0.5;
    // Without a third argument the event price is read from the globals: 8303.77 x 0.5 = 4151.88,
    // rounded up to 4152.
    EXPECT_EQ(fusionList::computeFusion(rt, crystal)->rainbowPrice, 4152);
    // The third argument replaces the factors for one call. 244.14 x 1.25 = 305.18 gives 306,
    // whereas scaling the rounded 245 would give 306.25 and so 307: this is the number that pins
    // the order of scaling and rounding.
    EXPECT_EQ(fusionList::computeFusion(rt, crystal, {.eventFusionPrice = 1, .videoFactor = 1.25})->cupcakes, 306);

    const std::array<std::string, 5> five{"BronzeCookie", "BronzeCookie", "BronzeCookie", "BronzeCookie",
                                          "BronzeCookie"};
    // Anything but six known cookies gives an empty result and no partial sum. Callers have to
    // test it before reading a price.
    EXPECT_FALSE(fusionList::computeFusion(rt, five));
    const std::array<std::string, 6> odd{"BronzeCookie", "BronzeCookie", "BronzeCookie",
                                         "BronzeCookie", "BronzeCookie", "Pebble"};
    EXPECT_FALSE(fusionList::computeFusion(rt, odd));
}

}  // namespace
