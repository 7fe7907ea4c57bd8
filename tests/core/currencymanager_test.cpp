// The currencies: balances, lifetime totals and their rules, and the three derived figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "catalogue/gamelist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace dd {
namespace {

namespace cm = currencymanager;
using cm::Kind;

// Kind::Cookies is listed here but not in the key table below, because its keys carry no suffix
// and its gains feed further totals.
constexpr Kind kAllKinds[] = {Kind::Cookies, Kind::Hard,   Kind::Prestige, Kind::Dark, Kind::Milkshake,
                              Kind::BoostTokens, Kind::Golden, Kind::Candy, Kind::VIP,  Kind::Cps};

// A key that was never written reads as 0 here, so a test that must tell "absent" from "zero"
// calls loadNumber without a default instead.
double num(Runtime& rt, std::string_view key) { return settings::loadNumber(rt, key, 0); }

TEST(Currencies, EverythingReadsZeroOnAFreshSave) {
    test::TestGame g;
    for (Kind k : kAllKinds) {
        EXPECT_EQ(cm::getCurrencyAvailable(g.rt(), k), 0);
        EXPECT_EQ(cm::getLifetimeCurrency(g.rt(), k), 0);
    }
    EXPECT_EQ(cm::getMasterLifetimeCurrency(g.rt()), 0);
    EXPECT_EQ(cm::getCurrentPrestigeCurrency(g.rt()), 0);
    EXPECT_EQ(cm::getCurrentBakeryCurrency(g.rt()), 0);
    EXPECT_EQ(cm::getLifetimeCurrencyThisGameDark(g.rt()), 0);
    EXPECT_EQ(cm::getSpentCurrencyPrestige(g.rt()), 0);
    EXPECT_EQ(cm::calculateBakeryPoints(g.rt()), 0);
    EXPECT_EQ(cm::calculateCurrentCustomers(g.rt()), 0);
    EXPECT_EQ(cm::calculateCurrentCupcakesCanEarn(g.rt()), 0);
}

TEST(Currencies, KeysOfEachKind) {
    struct Row {
        Kind kind;
        const char *balance, *lifetime;
    };
    // The suffix is the kind's name except for Cps, which is saved under "Key". These strings are
    // the save format: changing one would orphan the balances in existing saves.
    const Row rows[] = {
        {Kind::Hard, "PlayerCurrencyHard", "LifetimeCurrencyHard"},
        {Kind::Prestige, "PlayerCurrencyPrestige", "LifetimeCurrencyPrestige"},
        {Kind::Dark, "PlayerCurrencyDark", "LifetimeCurrencyDark"},
        {Kind::Milkshake, "PlayerCurrencyMilkshake", "LifetimeCurrencyMilkshake"},
        {Kind::BoostTokens, "PlayerCurrencyBoostTokens", "LifetimeCurrencyBoostTokens"},
        {Kind::Golden, "PlayerCurrencyGolden", "LifetimeCurrencyGolden"},
        {Kind::Candy, "PlayerCurrencyCandy", "LifetimeCurrencyCandy"},
        {Kind::VIP, "PlayerCurrencyVIP", "LifetimeCurrencyVIP"},
        {Kind::Cps, "PlayerCurrencyKey", "LifetimeCurrencyKey"},
    };
    // A new game for each row, so that a kind writing to another's key cannot hide behind totals
    // left by an earlier row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.balance);
        test::TestGame g;
        Runtime& rt = g.rt();
        // The balance goes 5, 5.5, 3.5, while the lifetime total takes only the first step and
        // stays at 5. Setting the balance to 0 then leaves that 5 alone, and the direct change by
        // -1 brings it to 4.
        cm::modifyCurrencyAvailable(rt, r.kind, 5);     // a gain raises both
        cm::modifyCurrencyAvailable(rt, r.kind, 0.5);   // below 1: balance only
        cm::modifyCurrencyAvailable(rt, r.kind, -2);    // spending: balance only
        EXPECT_EQ(num(rt, r.balance), 3.5);
        EXPECT_EQ(num(rt, r.lifetime), 5);
        cm::setCurrencyAvailable(rt, r.kind, 0);
        EXPECT_EQ(cm::getCurrencyAvailable(rt, r.kind), 0);
        EXPECT_EQ(cm::getLifetimeCurrency(rt, r.kind), 5);
        cm::modifyLifetimeCurrency(rt, r.kind, -1);  // whatever its sign
        EXPECT_EQ(num(rt, r.lifetime), 4);
    }
}

// The suffixed functions are separate entry points, so a sample of them is checked against both
// the getters and the saved key.
TEST(Currencies, NamedOperationsReachTheirKind) {
    test::TestGame g;
    Runtime& rt = g.rt();
    cm::modifyCurrencyAvailableHard(rt, 7);
    cm::modifyCurrencyAvailableCps(rt, 2);
    cm::setCurrencyAvailableCandy(rt, 11);
    cm::modifyLifetimeCurrencyVIP(rt, 3);
    EXPECT_EQ(cm::getCurrencyAvailableHard(rt), 7);
    EXPECT_EQ(cm::getLifetimeCurrencyHard(rt), 7);
    EXPECT_EQ(num(rt, "LifetimeCurrencyKey"), 2);
    EXPECT_EQ(cm::getCurrencyAvailableCandy(rt), 11);
    EXPECT_EQ(cm::getLifetimeCurrencyVIP(rt), 3);
}

TEST(Currencies, CookieGainsRaiseTheThreeRunningTotals) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Half a cookie is added to the balance, but the three totals are not even written, which is
    // why they are loaded without a default.
    cm::modifyCurrencyAvailable(rt, 0.5);
    EXPECT_EQ(num(rt, "PlayerCurrency"), 0.5);
    EXPECT_FALSE(settings::loadNumber(rt, "MasterLifetimeCurrency"));
    EXPECT_FALSE(settings::loadNumber(rt, "CurrentPrestigeCurrency"));
    EXPECT_FALSE(settings::loadNumber(rt, "PlayerCurrencyBakery"));

    // Exactly 1 is the smallest gain that counts. The totals take this gain alone, not the earlier
    // half, so they read 1 while the balance is 1.5.
    cm::modifyCurrencyAvailable(rt, 1);
    EXPECT_EQ(num(rt, "PlayerCurrency"), 1.5);
    EXPECT_EQ(cm::getMasterLifetimeCurrency(rt), 1);
    EXPECT_EQ(cm::getCurrentPrestigeCurrency(rt), 1);
    EXPECT_EQ(cm::getCurrentBakeryCurrency(rt), 1);

    cm::modifyCurrencyAvailable(rt, -100);  // spending never lowers the totals
    EXPECT_EQ(cm::getMasterLifetimeCurrency(rt), 1);
    EXPECT_EQ(cm::getCurrentPrestigeCurrency(rt), 1);
    EXPECT_EQ(cm::getCurrentBakeryCurrency(rt), 1);

    // The prestige and bakery totals can start over separately; the master total has to outlive
    // both resets.
    cm::resetCurrentPrestigeCurrency(rt);
    cm::resetCurrentBakeryCurrency(rt);
    EXPECT_EQ(cm::getCurrentPrestigeCurrency(rt), 0);
    EXPECT_EQ(cm::getCurrentBakeryCurrency(rt), 0);
    EXPECT_EQ(cm::getMasterLifetimeCurrency(rt), 1);

    // The two operations without a suffix: the lifetime cookie total.
    cm::modifyLifetimeCurrency(rt, 41);
    // 1 from the gain plus 41 makes 42, and both getters must agree because for cookies the
    // lifetime total is the master total.
    EXPECT_EQ(cm::getLifetimeCurrency(rt), 42);
    EXPECT_EQ(cm::getMasterLifetimeCurrency(rt), 42);
}

TEST(Currencies, NegativeBalancesReadAsZeroOnlyForCookiesAndDarkCookies) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // The floor applies to reading, not to the saved number: after -5 reads as 0, a gain of 10
    // works from the stored -5 and gives 5, not 10.
    settings::saveVar(rt, "PlayerCurrency", -5);
    EXPECT_EQ(cm::getCurrencyAvailable(rt), 0);
    cm::modifyCurrencyAvailable(rt, 10);
    EXPECT_EQ(num(rt, "PlayerCurrency"), 5);

    settings::saveVar(rt, "PlayerCurrencyDark", -5);
    EXPECT_EQ(cm::getCurrencyAvailableDark(rt), 0);

    settings::saveVar(rt, "PlayerCurrencyHard", -5);
    EXPECT_EQ(cm::getCurrencyAvailableHard(rt), -5);
}

TEST(Currencies, DarkCookieGainsRaiseBothDarkTotals) {
    test::TestGame g;
    Runtime& rt = g.rt();
    cm::modifyCurrencyAvailableDark(rt, 4);
    EXPECT_EQ(cm::getLifetimeCurrencyDark(rt), 4);
    EXPECT_EQ(cm::getLifetimeCurrencyThisGameDark(rt), 4);
    // The total of this game moves on its own: set to 1 and raised by 2 it reads 3, while the
    // lifetime total keeps the 4 from the gain.
    cm::setLifetimeCurrencyThisGameDark(rt, 1);
    cm::modifyLifetimeCurrencyThisGameDark(rt, 2);
    EXPECT_EQ(cm::getLifetimeCurrencyThisGameDark(rt), 3);
    EXPECT_EQ(cm::getLifetimeCurrencyDark(rt), 4);
}

TEST(Currencies, SpendingCupcakesHasNoLowerBoundAndKeepsTheLifetime) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Spending 5 out of 3 is allowed and leaves -2. The spent total records the full 5, and its
    // reset does not refund the balance.
    cm::modifyCurrencyAvailablePrestige(rt, 3);
    cm::spendCurrencyPrestige(rt, 5);
    EXPECT_EQ(cm::getCurrencyAvailablePrestige(rt), -2);
    EXPECT_EQ(cm::getSpentCurrencyPrestige(rt), 5);
    EXPECT_EQ(cm::getLifetimeCurrencyPrestige(rt), 3);
    cm::resetSpentCurrencyPrestige(rt);
    EXPECT_EQ(cm::getSpentCurrencyPrestige(rt), 0);
}

TEST(Currencies, NonFiniteAmountsChangeNothing) {
    test::TestGame g;
    Runtime& rt = g.rt();
    cm::modifyCurrencyAvailable(rt, 100);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        cm::modifyCurrencyAvailable(rt, bad);
        cm::setCurrencyAvailable(rt, bad);
        cm::spendCurrencyPrestige(rt, bad);
    }
    // A double ends near 1.797e308, so the first addition fits and the second would give infinity.
    // The refused amount must leave the balance as it was, not clamp it to the maximum.
    cm::modifyCurrencyAvailable(rt, 1.7e308);
    cm::modifyCurrencyAvailable(rt, 1.7e308);  // would overflow: the balance stays
    EXPECT_EQ(cm::getCurrencyAvailable(rt), 100 + 1.7e308);
    EXPECT_EQ(cm::getSpentCurrencyPrestige(rt), 0);
}

TEST(Currencies, BakeryPoints) {
    // The points match the natural logarithm rounded down. From 3 on, each amount is the first
    // whole number past a power of e: e^5 is about 148.4, so 149 gives 5. Zero has no logarithm
    // and must still give 0.
    const std::pair<double, double> rows[] = {{0, 0},  {1, 0},   {3, 1},        {149, 5},
                                              {22027, 10}, {3269018, 15}, {485165196, 20}};
    for (auto [earned, points] : rows) {
        test::TestGame g;
        settings::saveVar(g.rt(), "MasterLifetimeCurrency", earned);
        EXPECT_EQ(cm::calculateBakeryPoints(g.rt()), points) << earned;
    }
}

TEST(Currencies, CustomersOfTheCurrentBakery) {
    test::TestGame g;
    Runtime& rt = g.rt();
    settings::saveVar(rt, "PlayerCurrencyBakery", 1000000);
    EXPECT_EQ(cm::calculateCurrentCustomers(rt), 12);
    // At its highest level the upgrade multiplies by 1.5, taking 12 customers to 18. The assertion
    // on the effect comes first, so a changed catalogue fails there and not in the customer count.
    auto& moreCustomers = gameList::upgrade(rt, "EpicMoreCustomers");
    gameList::setLevel(rt, moreCustomers, gameList::maxLevel(moreCustomers));
    ASSERT_DOUBLE_EQ(gameList::effectNow(moreCustomers), 1.5);
    EXPECT_EQ(cm::calculateCurrentCustomers(rt), 18);
    settings::saveVar(rt, "PlayerCurrencyBakery", -1);  // no real power: no customers
    EXPECT_EQ(cm::calculateCurrentCustomers(rt), 0);
}

// The summed chain, step by step in doubles, as a prestige counts it.
double chainTotal(int rounds) {
    // Steps of 1, 3.8, 6.6 and so on: three rounds make 11.4. Repeated addition is used rather
    // than a closed formula so that rounding errors build up the same way before the floor.
    double total = 0, step = 1;
    for (int i = 0; i < rounds; ++i) {
        total += step;
        step += 2.8;
    }
    return total;
}

TEST(Currencies, CupcakesAPrestigeWouldGive) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // A rate of 1 leaves the chain's own figures visible in the loop below.
    rt.globals().cupcakeBoostEarnRate = 1;
    // The gap between neighbours grows sixfold: 3 billion, then 18 billion, then 108 billion.
    const double thresholds[] = {500000000,        3500000000,        21500000000,        129500000000,
                                 777500000000,     4665500000000,     27993500000000,     167961500000000};
    for (int k = 1; k <= 8; ++k) {
        // A threshold must be passed, not just reached. At 3,500,000,000 only one round counts and
        // gives 1; one cookie more adds the second round, and 4.8 rounds down to 4.
        const double t = thresholds[k - 1];
        SCOPED_TRACE(k);
        settings::saveVar(rt, "CurrentPrestigeCurrency", t);
        EXPECT_EQ(cm::calculateCurrentCupcakesCanEarn(rt), std::floor(chainTotal(k - 1)));
        settings::saveVar(rt, "CurrentPrestigeCurrency", t + 1);
        EXPECT_EQ(cm::calculateCurrentCupcakesCanEarn(rt), std::floor(chainTotal(k)));
    }
    EXPECT_DOUBLE_EQ(chainTotal(3), 11.4);
    EXPECT_DOUBLE_EQ(chainTotal(8), 86.4);

    // Between the second and third thresholds, so the chain is 4.8. The rate applies before
    // rounding down: 4.8 times 2.5 gives 12, whereas rounding first would give 10.
    settings::saveVar(rt, "CurrentPrestigeCurrency", 4000000000.0);
    EXPECT_EQ(cm::calculateCurrentCupcakesCanEarn(rt), 4);
    rt.globals().cupcakeBoostEarnRate = 2.5;
    EXPECT_EQ(cm::calculateCurrentCupcakesCanEarn(rt), std::floor(4.8 * 2.5));

    // The largest balance still ends the count.
    settings::saveVar(rt, "CurrentPrestigeCurrency", std::numeric_limits<double>::max());
    EXPECT_GT(cm::calculateCurrentCupcakesCanEarn(rt), 0);
}

TEST(Currencies, BalancesSurviveARestart) {
    // Declared before both games so that the directory outlasts them.
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    {
        // The inner scope destroys the first game before the second opens the same folder, so the
        // figures below can only come from what forceSave wrote.
        test::TestGame g(test::TestGameOptions{.documents = docs});
        settings::init(g.rt());
        cm::modifyCurrencyAvailable(g.rt(), 1234.5);
        cm::modifyCurrencyAvailableHard(g.rt(), 20);
        ASSERT_TRUE(settings::forceSave(g.rt()));
    }
    test::TestGame g(test::TestGameOptions{.documents = docs});
    settings::init(g.rt());
    EXPECT_EQ(cm::getCurrencyAvailable(g.rt()), 1234.5);
    EXPECT_EQ(cm::getMasterLifetimeCurrency(g.rt()), 1234.5);
    EXPECT_EQ(cm::getCurrencyAvailableHard(g.rt()), 20);
    EXPECT_EQ(cm::getLifetimeCurrencyHard(g.rt()), 20);
}

}  // namespace
}  // namespace dd
