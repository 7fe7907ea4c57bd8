// The bakery themes screen played as a player would: arrows round the rotation, buying in either
// currency, the sale price, the purchase date, leaving; and a bakery levelled by finger collects
// whose milestone raises income.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/bakerylist.h"
#include "catalogue/rankmanager.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/display.h"
#include "prestige/bakeryscreen.h"
#include "scene/balance.h"
#include "scene/game_state.h"
#include "scene/income.h"
#include "support/timewarpoffer.h"
#include "tiered/tieredworld.h"

namespace dd {
namespace {

using bakeryscreen::BakeryScreen;

// A TieredWorld seeded with a save, plus shortcuts to the bakery screen and the live records.
// Tests that change a record do so before open(), so the screen is built from the changed values.
struct Bakery {
    explicit Bakery(const nlohmann::json& save = nlohmann::json::object()) : w(save) {}
    BakeryScreen& open() {
        BakeryScreen& b = bakeryscreen::create(w.rt());
        w.advance(300);
        return b;
    }
    // Dereferences what find returns, so the name must be one the bakery list holds.
    bakeryList::BakeryRecord& record(const std::string& name) { return *bakeryList::find(w.rt(), name); }
    tieredtest::TieredWorld w;
};

TEST(BakeryScreen, ArrowsWrapRoundTheRotationAndSkipHiddenThemesNotBought) {
    Bakery b(nlohmann::json{{"CurrentBakery", "Abandoned"}});
    // Being unbought is not enough to be skipped: the Back test reaches an unbought Pirate with
    // this same right arrow from Normal. The flag is what takes it out of the rotation here.
    b.record("Pirate").isHidden = true;
    BakeryScreen& s = b.open();
    EXPECT_EQ(s.shown(), "Abandoned");
    // Abandoned ends the rotation and Normal begins it, so this tap covers the wrap to the right;
    // the last left tap below covers the wrap the other way.
    b.w.tap(s.rightArrow());
    EXPECT_EQ(s.shown(), "Normal");
    EXPECT_EQ(s.title()->text(), "Classic");
    b.w.advance(200);
    b.w.tap(s.rightArrow());
    EXPECT_EQ(s.shown(), "Egypt");  // the hidden Pirate skipped
    b.w.advance(200);
    b.w.tap(s.leftArrow());
    EXPECT_EQ(s.shown(), "Normal");
    b.w.advance(200);
    b.w.tap(s.leftArrow());
    EXPECT_EQ(s.shown(), "Abandoned");
    EXPECT_EQ(b.w.played("click"), 4);
}

TEST(BakeryScreen, OpeningWithNoSavedBakeryShowsTheFreeFirstThemeWhichAnyBalanceBuys) {
    Bakery b;
    BakeryScreen& s = b.open();
    EXPECT_EQ(s.shown(), "Normal");
    // An empty save does not count even the free theme as bought. The purchase writes the date
    // key, and a save holding that key counts as bought, as the Back test shows.
    EXPECT_FALSE(s.bought());
    EXPECT_EQ(s.subtitle()->text(), "Boost: +0%    Total: +0%");
    b.w.tap(s.buyButton());
    EXPECT_TRUE(s.bought());
    EXPECT_EQ(settings::loadString(b.w.rt(), "BakeryNormalDate", ""), "December 27, 2026");
    ASSERT_NE(b.w.lastEvent("Buy_Bakery"), nullptr);
    EXPECT_EQ(b.w.lastEvent("Buy_Bakery")->params.at("name"), "Normal");
}

TEST(BakeryScreen, BuyingTakesExactlyThePriceInEitherCurrencyOrGivesTheShortfallAnswer) {
    // Balances sit on the price or one below it: 1e12 at full price and 20000 on sale, in both
    // currencies. Buying rows therefore end at 0, and the others keep their balance.
    struct Case {
        bool rainbow;
        bool onSale;
        double balance;
        bool buys;
    } cases[] = {
        {false, false, 1e12, true}, {false, false, 1e12 - 1, false}, {true, false, 1e12, true},
        {true, false, 1e12 - 1, false}, {false, true, 20000, true},   {true, true, 19999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rainbow) + " " + std::to_string(c.onSale) + " " + std::to_string(c.balance));
        Bakery b(nlohmann::json{{"CurrentBakery", "Pirate"}});
        Runtime& rt = b.w.rt();
        b.record("Pirate").buyType = c.rainbow ? "rainbow" : "normal";
        b.record("Pirate").onSale = c.onSale;
        // Rainbow cookies can be set outright, but the cookie count takes a change, so the
        // difference from the present count is passed.
        if (c.rainbow) currencymanager::setCurrencyAvailableHard(rt, c.balance);
        else game::modifyCookieCount(rt, c.balance - game::getCookieCount(rt));
        BakeryScreen& s = b.open();
        EXPECT_EQ(s.price(), c.onSale ? 20000 : 1e12);
        b.w.tap(s.buyButton());
        const double left = c.rainbow ? currencymanager::getCurrencyAvailableHard(rt) : game::getCookieCount(rt);
        EXPECT_EQ(s.bought(), c.buys);
        EXPECT_EQ(left, c.buys ? c.balance - s.price() : c.balance);
        EXPECT_EQ(b.w.played(c.buys ? "buy" : "notenough"), 1);
        if (!c.buys && c.rainbow) {
            EXPECT_FALSE(b.w.driver().findByText("Not enough rainbow cookies!").empty());
        }
        // The offer names what is missing: 1e12 - (1e12 - 1) = 1 cookie.
        if (!c.buys && !c.rainbow) {
            EXPECT_EQ(test::timeWarpOffersTitled(rt, "You need 1 more cookies"), 1);
        }
    }
}

TEST(BakeryScreen, TheDateIsTheDeviceLocalDayNearMidnight) {
    // 2026-12-27 23:30 UTC: still the 27th in London, already the 28th in Tokyo; Jan 5 keeps its 0.
    struct Case {
        double epoch;
        int offset;
        const char* date;
    } cases[] = {{1798414200, 0, "December 27, 2026"},
                 {1798414200, 9 * 3600, "December 28, 2026"},
                 {1798414200 + 8 * 86400 + 3600, -5 * 3600, "January 04, 2027"},
                 {1798414200 + 8 * 86400 + 3600, 0, "January 05, 2027"}};
    // The last two rows share one instant, January 5 at 00:30 UTC: five hours behind, it is still
    // January 4 at 19:30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        tieredtest::TieredWorld w(nlohmann::json::object(), test::TestGameOptions{.epochSeconds = c.epoch});
        w.rt().services().clock->setUtcOffset(c.offset);
        EXPECT_EQ(bakeryscreen::dateText(w.rt()), c.date);
    }
}

TEST(BakeryScreen, BackIsRefusedOnAThemeNotBoughtAndSavesTheChoiceOtherwise) {
    // The date key makes Normal a bought theme; Pirate, one step right, has none, so Back can be
    // tried on both kinds.
    Bakery b(nlohmann::json{{"BakeryNormalDate", "June 01, 2026"}});
    BakeryScreen& s = b.open();
    b.w.tap(s.rightArrow());
    b.w.advance(200);
    b.w.tap(s.backButton());
    ASSERT_FALSE(b.w.alerts().empty());
    EXPECT_EQ(b.w.alerts().back().title, "Choose a Different Bakery");
    EXPECT_EQ(b.w.alerts().back().message,
              "You don't have the Pirate Bakery Theme purchased.\n\nPlease choose one of your other Bakery Themes "
              "that you have bought.");
    EXPECT_EQ(b.w.played("notenough"), 1);
    // A refused Back must leave no choice in the save, or the next visit would open on a theme not
    // owned.
    EXPECT_FALSE(settings::loadString(b.w.rt(), "CurrentBakery").has_value());
    b.w.advance(700);
    b.w.tap(b.w.driver().findByName("no").back());
    b.w.advance(400);
    b.w.tap(s.leftArrow());
    b.w.advance(200);
    b.w.tap(s.backButton());
    b.w.advance(400);
    EXPECT_EQ(settings::loadString(b.w.rt(), "CurrentBakery", ""), "Normal");
    EXPECT_NE(b.w.named("secondarystructscreen"), nullptr);
    EXPECT_EQ(b.w.named("bakeryscreen"), nullptr);
}

TEST(BakeryScreen, MilestonesShowTheirPercentsDoubledForALimitedTheme) {
    EXPECT_EQ(bakeryscreen::milestoneText(false),
              "Reach certain levels to unlock permanent Bakery Boosts (these give an overall boost to everything).\n\n"
              "Level 10 : +10%\nLevel 25 : +20%\nLevel 50 : +40%\nLevel 75 : +80%\nLevel 100 : +160%");
    // Each percent doubles for a limited theme; the top one stands for the rest here: 160 * 2 =
    // 320.
    EXPECT_NE(bakeryscreen::milestoneText(true).find("Level 100 : +320%"), std::string::npos);
}

TEST(BakeryScreen, FingerCollectsLevelTheChosenBakeryAndItsMilestoneRaisesIncome) {
    tieredtest::TieredWorld w(nlohmann::json{{"Owneds1", 1000}, {"BakeryNormalDate", "June 01, 2026"}});
    Runtime& rt = w.rt();
    game::recalculateCps(rt);
    const double before = game::getCookieCps(rt);
    ASSERT_GT(before, 0);
    bakeryList::BakeryRecord& normal = *bakeryList::find(rt, "Normal");
    int collects = 0;
    // The cap on collects keeps a level that never reaches 10 from hanging the test; the income
    // check then fails instead.
    while (rankmanager::getLevelForBakery(rt, "Normal") < 10 && collects < 100000) {
        game::countBakeryCollect(rt);
        ++collects;
    }
    EXPECT_EQ(normal.manualFinger, 2.0 * collects);  // two for each collect
    // Level 10 adds 10% and the result is rounded up: a base of 15 would give 16.5, so 17.
    EXPECT_EQ(game::getCookieCps(rt), std::ceil(before * 1.1));
    // The stored key is compared after a forced save, so the check does not depend on when the
    // game would save by itself.
    settings::forceSave(rt);
    EXPECT_EQ(settings::loadNumber(rt, "BakeryCollectNormal", 0), normal.manualFinger);
    bakeryscreen::create(rt);
    w.advance(300);
    EXPECT_EQ(dynamic_cast<pf::Text*>(w.named("bakerySubtitle"))->text(), "Boost: +10%    Total: +10%");
}

}  // namespace
}  // namespace dd
