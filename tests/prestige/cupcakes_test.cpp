// The Cupcakes screen played as a player does: its four tiles, RESTART through the question and
// the Start Over card (and every way out of them), the Cupcake Boost bought with exactly its
// price, one Rainbow Cookie short and at its top level, and the way back to the SPECIAL list.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/gamelist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "cupcakesworld.h"
#include "core/tipjarmanager.h"
#include "scene/income.h"

namespace dd {
namespace {

using cupcakestest::kRichRun;
using cupcakestest::World;

// Hands out the world's live upgrade record by reference, so a read after a purchase shows the new
// level without fetching it again.
gameList::UpgradeRecord& boost(World& w) { return gameList::upgrade(w.rt(), prestigescreen::kBoostRecord); }

TEST(CupcakesScreenTiles, ShowTheBalanceWhatARestartAddsAndTheBoost) {
    struct Case {
        double cupcakes, run;
        int level;
        const char *current, *after, *perCupcake, *total, *levelLabel;
    } cases[] = {
        {0, 0, 1, "0", "+0", "1%", "0%", "1/21"},
        {1234, 5e8, 1, "1,234", "+0", "1%", "1,234%", "1/21"},        // T equals B
        {40, 5e8 + 3e9, 1, "40", "+1", "1%", "40%", "1/21"},          // past the first step
        {200, 0, 6, "200", "+0", "1.5%", "300%", "6/21"},
        {1e6, 0, 21, "1,000,000", "+0", "3%", "3,000,000%", "21/21"},  // the top level
    };
    // The expected texts follow from the level: 1% per Cupcake at level 1 and a tenth more for
    // each level after it, so level 6 gives 1.5%. The total is that rate times the balance, as in
    // 200 * 1.5% = 300%.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The save has to be complete before start-up, so every case builds its own world instead
        // of changing a running one.
        World w({{"PlayerCurrencyPrestige", c.cupcakes},
                 {"CurrentPrestigeCurrency", c.run},
                 {"GameLevelCupcakeBoost", c.level}});
        w.openCupcakes();
        EXPECT_EQ(w.textOf("currentCupcakesValue"), c.current);
        EXPECT_EQ(w.textOf("afterRestartingValue"), c.after);
        EXPECT_EQ(w.textOf("boostPerCupcakeValue"), c.perCupcake);
        EXPECT_EQ(w.textOf("totalBoostValue"), c.total);
        EXPECT_EQ(w.textOf("upgradeButtonLabel"), c.levelLabel);
        EXPECT_EQ(w.textOf("restartButtonLabel"), "RESTART");
        EXPECT_EQ(w.textOf("cupcakesTitle"), "Cupcakes");
        if (c.level == 1 && c.cupcakes == 0) w.shotOf("cupcakes_level1");
        if (c.level == 21) w.shotOf("cupcakes_top");
    }
    // The first argument is the total after a restart and the second the balance now. The text is
    // their difference behind a plus sign, so 5 and 7 give -2 and "+-2".
    EXPECT_EQ(prestigescreen::afterRestarting(5, 5), "+0");
    EXPECT_EQ(prestigescreen::afterRestarting(5, 7), "+-2") << "only the empty difference is mended";
}

// ---- RESTART --------------------------------------------------------------------------------------

class Restart : public ::testing::Test {
protected:
    Restart()
        : w({{"PlayerCurrencyPrestige", 40}, {"CurrentPrestigeCurrency", kRichRun}, {"PlayerCurrency", 1e12},
             {"Owneds1", 20}, {"PlayerCurrencyHard", 700}}) {
        w.openCupcakes();
        // The promise is read before any restart, because confirming one sets
        // CurrentPrestigeCurrency to 0. The tests then hold both the question and the final
        // balance against this number.
        total = currencymanager::calculateTotalPossibleChips(w.rt());
    }
    // Compares with the values the constructor saved. StatTotalPrestiges is not among them and
    // reads -1 until a restart stores a 1, so -1 shows that no restart was counted.
    void expectNothingChanged() {
        EXPECT_EQ(w.cupcakes(), 40);
        EXPECT_EQ(w.number("StatTotalPrestiges"), -1);
        // A lower bound, since the run can go on earning while the test advances the clock.
        EXPECT_GE(game::getCookieCount(w.rt()), 1e12) << "the run goes on";
        EXPECT_EQ(w.number("Owneds1"), 20);
    }
    World w;
    double total = 0;
};

TEST_F(Restart, TheQuestionPromisesTheTotalAndEachWayOutChangesNothing) {
    // Without a gain over the 40 Cupcakes held, the promised total would equal the balance and the
    // checks below would prove little.
    ASSERT_GT(total, 40);
    const int clicks = w.played("click");
    w.pressDown("restartButtonPicture");
    // Counted before any time passes, so the click has to come from the touch going down.
    EXPECT_EQ(w.played("click"), clicks + 1);
    w.advance(320);
    EXPECT_EQ(w.textOf("popupTitle"), "Get Cupcakes");
    EXPECT_EQ(w.textOf("popupMessage"), prestigescreen::restartMessage(total));
    // A fixed 1250 pins the wording and the thousands separator, which the comparison above cannot
    // do because it calls the same function on both sides.
    EXPECT_NE(prestigescreen::restartMessage(1250).find("you'll have a TOTAL of\n\n1,250 Cupcakes"), std::string::npos);
    w.shotOf("cupcakes_question");
    w.tapNamed("no");
    w.advance(400);
    expectNothingChanged();

    // Yes, then the card's corner button.
    w.pressDown("restartButtonPicture");
    w.answer("yes");
    ASSERT_NE(w.named("toggle1"), nullptr);
    w.shotOf("cupcakes_card");
    // Two of the three toggles are tapped before leaving, so a half-confirmed card is shown to
    // change nothing either.
    w.tapNamed("toggle1");
    w.tapNamed("toggle2");
    // The card's corner button, 150 under its centre.
    w.driver().tap(w.rt().globals().WIDTH / 2, w.rt().globals().HEIGHT / 2 + 150);
    w.advance(400);
    // The missing toggle proves that the tap by coordinates hit the corner button and closed the
    // card; otherwise the unchanged values would say nothing about this way out.
    EXPECT_EQ(w.named("toggle1"), nullptr);
    expectNothingChanged();
}

TEST_F(Restart, ConfirmedItEndsAtThePromisedTotalAndTheScreenStays) {
    w.pressDown("restartButtonPicture");
    w.answer("yes");
    w.confirmCard();
    EXPECT_EQ(w.cupcakes(), total) << "the promised total, not the run's Cupcakes counted twice";
    // The lifetime count takes just the gain: the 40 Cupcakes held beforehand are left out, while
    // the balance ends at the whole total.
    EXPECT_EQ(w.number("LifetimeCurrencyPrestige"), total - 40);
    EXPECT_EQ(w.number("StatTotalPrestiges"), 1);
    EXPECT_EQ(w.number("CurrentPrestigeCurrency"), 0);
    EXPECT_EQ(game::getCookieCount(w.rt()), 0);
    EXPECT_EQ(w.number("Owneds1"), 0);
    EXPECT_EQ(w.rainbow(), 700) << "Rainbow Cookies stay";
    ASSERT_NE(w.named("prestigescreen"), nullptr);
    // The screen was not reopened, so these texts show that it refreshed itself after the restart.
    // With the run's Cupcakes paid out, the next restart adds "+0".
    EXPECT_EQ(w.textOf("currentCupcakesValue"), numberformat::formatNumber(total, "Long"));
    EXPECT_EQ(w.textOf("afterRestartingValue"), "+0");
}

// ---- the Cupcake Boost ---------------------------------------------------------------------------

TEST(CupcakesScreenBoost, ExactlyThePriceBuysALevelThatReachesIncome) {
    // 250 is the price of level 2, so the purchase must end at 0. 100 Cupcakes turn a rate of 1.1%
    // into a total of 110%, and the EPIC level supplies a second rate that the screen's total
    // leaves out.
    World w({{"PlayerCurrencyHard", 250}, {"PlayerCurrencyPrestige", 100}, {"Owneds1", 10},
             {"GameLevelEpicCupcakeBoost", 5}});
    w.openCupcakes();
    const double cps = game::getCookieCps(w.rt());
    const double piggy = tipjarmanager::getTipJarValue(w.rt());
    // With no income the ratio check at the end would compare zero with zero and pass whatever the
    // boost did.
    ASSERT_GT(cps, 0);
    w.pressDown("upgradeButtonPicture");
    w.advance(320);
    EXPECT_EQ(w.textOf("popupTitle"), "Upgrade Cupcake Boost");
    EXPECT_EQ(w.textOf("popupMessage"), "Increase your Boost per Cupcake to 1.1% for 250 Rainbow Cookies?");
    // No changes nothing.
    w.tapNamed("no");
    w.advance(400);
    EXPECT_EQ(w.rainbow(), 250);
    EXPECT_EQ(boost(w).level, 1);

    w.pressDown("upgradeButtonPicture");
    w.answer("yes");
    EXPECT_EQ(w.rainbow(), 0);
    EXPECT_EQ(boost(w).level, 2);
    EXPECT_EQ(w.number("GameLevelCupcakeBoost"), 2);
    EXPECT_EQ(tipjarmanager::getTipJarValue(w.rt()), piggy + 2 * prestigescreen::kPiggyBankPerLevel)
        << "500 for the piggy bank, doubled for a member";
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.textOf("upgradeButtonLabel"), "2/21");
    EXPECT_EQ(w.textOf("boostPerCupcakeValue"), "1.1%");
    EXPECT_EQ(w.textOf("totalBoostValue"), "110%");
    // The EPIC upgrade's 2% per Cupcake, plus the tenth this level added.
    EXPECT_DOUBLE_EQ(w.rt().globals().cupcakeBoostForEach, 2.1);
    EXPECT_DOUBLE_EQ(game::state(w.rt()).income.prestigeBoost, 1 + 100 * 2.1 / 100);
    // Income was multiplied by 1 + 100 * 2 / 100 = 3 before the purchase and by 3.1 after it,
    // hence the factor 3.1 / 3. The tolerance scales with the income.
    EXPECT_NEAR(game::getCookieCps(w.rt()), cps * 3.1 / 3, cps * 1e-9);
}

TEST(CupcakesScreenBoost, OneRainbowCookieShortShowsTheShortageAndChangesNothing) {
    World w({{"PlayerCurrencyHard", 249}});
    w.openCupcakes();
    w.pressDown("upgradeButtonPicture");
    // The question is asked even when the balance is one short; the price is checked on "yes".
    w.answer("yes");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_EQ(w.rainbow(), 249);
    EXPECT_EQ(boost(w).level, 1);
    // The save holds no level for the boost, and -1 shows that the refused purchase did not write
    // one.
    EXPECT_EQ(w.number("GameLevelCupcakeBoost"), -1);
    EXPECT_EQ(w.played("buy"), 0);
    EXPECT_EQ(w.textOf("upgradeButtonLabel"), "1/21");
}

TEST(CupcakesScreenBoost, AtTheTopItOnlySaysMaxLevel) {
    World w({{"PlayerCurrencyHard", 1e9}, {"GameLevelCupcakeBoost", 21}});
    w.openCupcakes();
    w.pressDown("upgradeButtonPicture");
    // No question comes first: at level 21 the touch leads straight to the alert, although the
    // balance could pay.
    EXPECT_EQ(w.lastAlertTitle(), "Max Level");
    EXPECT_EQ(w.alerts().back().message, "You've already upgraded your Cupcake Boost to the max amount.");
    w.advance(400);
    w.tapText("Close");
    w.advance(400);
    EXPECT_EQ(w.rainbow(), 1e9);
    EXPECT_EQ(boost(w).level, 21);
}

// ---- the way back ---------------------------------------------------------------------------------

TEST(CupcakesScreenBack, TheButtonOnTouchDownAndTheBackKeyLeadToTheSpecialList) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        World w;
        w.openCupcakes();
        const int clicks = w.played("click");
        if (key) w.driver().key("back");
        else w.pressDown("backButton");  // down only: the button acts at once
        EXPECT_EQ(w.played("click"), clicks + 1);
        // A short step stops in the middle of the move, while both screens still exist and their
        // positions tell the direction.
        w.advance(40);
        ASSERT_NE(w.named("secondarystructscreen"), nullptr);
        EXPECT_LT(w.named("secondarystructscreen")->x, 0) << "the list enters from the left";
        EXPECT_GT(w.named("prestigescreen")->x, 0) << "as this screen leaves to the right";
        w.advance(300);
        EXPECT_EQ(w.named("prestigescreen"), nullptr);
    }
}

TEST(CupcakesScreenBack, NothingActsWhileTheScreenSlidesIn) {
    World w({{"PlayerCurrencyHard", 1e6}});
    (void)prestigescreen::create(w.rt());
    // Stops during the entrance. openCupcakes() would not do here, because it waits 200 for the
    // screen to settle.
    w.advance(20);
    w.pressDown("upgradeButtonPicture");
    w.pressDown("restartButtonPicture");
    w.pressDown("backButton");
    // Leaves time for a popup or a screen change to appear, so that a delayed reaction to the
    // three touches would be noticed too.
    w.advance(400);
    EXPECT_EQ(w.named("popupTitle"), nullptr);
    EXPECT_EQ(w.named("secondarystructscreen"), nullptr);
    EXPECT_NE(w.named("prestigescreen"), nullptr);
}

}  // namespace
}  // namespace dd
