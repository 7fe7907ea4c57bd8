// Buying structures from the COMMON list as the player does: a tap buys one, a held button keeps
// buying, a drag buys nothing, and a shortage says so; read back from the rows, the save, the
// income and the sounds.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/shake.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::ShopWorld;

test::TestGameOptions phone() { return {.platform = "ios"}; }

// What the piggy bank takes for one structure: 2, doubled for members (every player is one).
double jarPerStructure(ShopWorld& w) { return 2 * (w.number("IsVIP") == 1 ? 2 : 1); }

TEST(StructuresBuying, ATapBuysOneUnitAndUnlocksTheNextRow) {
    ShopWorld w({{"PlayerCurrency", 1000}});
    w.openStructures();
    const double jar = w.number("TipJarValue") < 0 ? 0 : w.number("TipJarValue");
    EXPECT_EQ(w.title(1)->text(), "???");
    EXPECT_FALSE(w.buy(1)->isVisible);
    EXPECT_EQ(w.info(1)->text(), "Production: +12/sec\nYou have: 0");  // shown while locked
    EXPECT_EQ(w.barLabel(1)->text(), "0/10");

    w.tap(w.buy(0));
    EXPECT_EQ(w.cookies(), 750);
    EXPECT_EQ(w.number("Owneds1"), 1);
    EXPECT_EQ(w.number("StatTotalStructsBought"), 1);
    EXPECT_EQ(w.number("TipJarValue"), jar + jarPerStructure(w));
    EXPECT_EQ(game::getCookieCps(w.rt()), 1);
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.info(0)->text(), "Production: +1/sec\nYou have: 1");
    EXPECT_EQ(w.barLabel(0)->text(), "1/10");
    EXPECT_EQ(w.price(0)->text(), "325");
    EXPECT_EQ(w.total()->text(), "Total +1");
    // The next row opens at once, priced and coloured: 1,750 is more than 750.
    EXPECT_EQ(w.title(1)->text(), "Stone Oven");
    EXPECT_TRUE(w.buy(1)->isVisible);
    EXPECT_EQ(w.price(1)->text(), "1,750");
    EXPECT_EQ(w.price(1)->fill, pf::Color::rgb255(200, 0, 0));
    // The row after it stays locked.
    EXPECT_EQ(w.title(2)->text(), "???");
}

TEST(StructuresBuying, AnExactBalanceIsAffordableAndLeavesNothing) {
    ShopWorld w({{"PlayerCurrency", 250}});
    w.openStructures();
    EXPECT_EQ(w.price(0)->fill, w.rt().globals().secText);
    w.tap(w.buy(0));
    EXPECT_EQ(w.cookies(), 0);
    EXPECT_EQ(w.number("Owneds1"), 1);
    // The next price is out of reach: red within the next refresh.
    w.advance(500);
    EXPECT_EQ(w.price(0)->fill, pf::Color::rgb255(200, 0, 0));
}

TEST(StructuresBuying, ATapUnderTheDelayBuysOnceAndAHoldBuysEveryFrameFromIt) {
    ShopWorld w({{"PlayerCurrency", 1e12}});
    w.openStructures();
    const pf::Point b = w.at(w.buy(0));

    // Held for 500 ms and let go: one unit, on release.
    w.driver().press(b.x, b.y);
    w.advance(500);
    EXPECT_EQ(w.number("Owneds1"), -1);
    w.driver().release(b.x, b.y);
    w.advance(20);
    EXPECT_EQ(w.number("Owneds1"), 1);

    // Held past 600 ms: a unit a frame, and one more on release.
    w.driver().press(b.x, b.y);
    w.advance(580);
    EXPECT_EQ(w.number("Owneds1"), 1);
    ASSERT_TRUE(w.engine().advanceUntil([&] { return w.number("Owneds1") > 1; }, 100));
    const double reached = w.number("Owneds1");
    w.driver().frames(10);
    EXPECT_EQ(w.number("Owneds1"), reached + 10);
    w.driver().release(b.x, b.y);
    w.advance(100);
    EXPECT_EQ(w.number("Owneds1"), reached + 11);
    EXPECT_EQ(w.number("StatTotalStructsBought"), reached + 11);
}

TEST(StructuresBuying, AFingerThatMovesOrLetsGoAwayBuysNothing) {
    struct Case {
        const char* what;
        double dx, dy;  // where the finger goes before it lets go
        double heldMs;
    } cases[] = {
        {"drags along the row, then holds", 15, 0, 1000},
        {"drags down the list, then holds", 0, 15, 1000},
        {"lets go 10 points away without moving more than 10 along either axis", 8, 8, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopWorld w({{"PlayerCurrency", 1e12}});
        w.openStructures();
        const pf::Point b = w.at(w.buy(0));
        w.driver().press(b.x, b.y);
        w.advance(100);
        w.driver().move(b.x + c.dx, b.y + c.dy);
        w.advance(c.heldMs);
        w.driver().release(b.x + c.dx, b.y + c.dy);
        w.advance(100);
        EXPECT_EQ(w.number("Owneds1"), -1);
        EXPECT_EQ(w.cookies(), 1e12);
    }
}

TEST(StructuresBuying, ASecondButtonEndsTheFirstOnesHold) {
    ShopWorld w({{"PlayerCurrency", 1e12}, {"Owneds1", 1}});
    w.openStructures();
    const pf::Point first = w.at(w.buy(0)), second = w.at(w.buy(1));
    w.driver().press(first.x, first.y, 0);
    w.advance(300);
    w.driver().press(second.x, second.y, 1);
    w.advance(1000);
    EXPECT_EQ(w.number("Owneds1"), 1);  // the first button's hold ended
    EXPECT_GT(w.number("Owneds2"), 5);
    // The list follows the newest finger: its release buys one more and every hold has ended.
    const double seconds = w.number("Owneds2");
    w.driver().release(second.x, second.y, 1);
    w.advance(500);
    EXPECT_EQ(w.number("Owneds2"), seconds + 1);
    EXPECT_EQ(w.number("Owneds1"), 1);
}

TEST(StructuresBuying, WithoutCookiesEachAttemptSaysSoAndTheRowShakesAtMostEveryFifthOfASecond) {
    ShopWorld w;
    w.openStructures();
    const pf::Point b = w.at(w.buy(0));
    w.driver().press(b.x, b.y);
    int shakes = 0;
    bool wasShaking = false;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s held
        w.driver().frames(1);
        const bool shaking = shake::isRunning(w.rt());
        if (shaking && !wasShaking) ++shakes;
        wasShaking = shaking;
    }
    w.driver().release(b.x, b.y);
    w.advance(20);
    const int attempts = w.played("notenough");
    EXPECT_GT(attempts, 45);  // one a frame from 600 ms, and the release
    EXPECT_EQ(w.shortageTexts(), attempts);
    EXPECT_GE(shakes, 3);
    EXPECT_LE(shakes, 5);  // 0.9 s of refusals: a shake of 0.2 s at a time
    EXPECT_EQ(w.played("buy"), 0);
    EXPECT_EQ(w.number("Owneds1"), -1);
    EXPECT_EQ(w.cookies(), 0);
    // Each text pops, waits, rises and fades, then goes.
    w.advance(2200);
    EXPECT_EQ(w.shortageTexts(), 0);
}

TEST(StructuresBuying, TheBuySoundAndTheClosingVibrationComeWithAttemptsOneEightAndFifteen) {
    ShopWorld w({{"PlayerCurrency", 1e12}}, phone());
    w.openStructures();
    const int hapticsBefore = w.haptics();
    int buys[16] = {};
    for (int attempt = 1; attempt <= 15; ++attempt) {
        w.tap(w.buy(0));
        w.advance(20);
        buys[attempt] = w.played("buy");
    }
    EXPECT_EQ(buys[1], 1);
    EXPECT_EQ(buys[7], 1);
    EXPECT_EQ(buys[8], 2);
    EXPECT_EQ(buys[14], 2);
    EXPECT_EQ(buys[15], 3);
    EXPECT_EQ(w.number("Owneds1"), 15);
    // A vibration on each press, and one at the end of attempts 1, 8 and 15.
    EXPECT_EQ(w.haptics() - hapticsBefore, 15 + 3);

    // Refused attempts count too, and a shortage is never held back: attempts 16 to 21 are
    // refused, so the 22nd is the next to sound.
    game::modifyCookieCount(w.rt(), -w.cookies());
    for (int attempt = 16; attempt <= 21; ++attempt) w.tap(w.buy(0));
    EXPECT_EQ(w.played("notenough"), 6);
    EXPECT_EQ(w.shortageTexts(), 6);
    game::modifyCookieCount(w.rt(), 1e12);
    w.tap(w.buy(0));
    w.advance(20);
    EXPECT_EQ(w.played("buy"), 4);
}

TEST(StructuresBuying, AFailingRefreshStopsNoPartOfAPurchase) {
    ShopWorld w({{"PlayerCurrency", 1000}});
    w.openStructures();
    const double jar = std::max(0.0, w.number("TipJarValue"));
    // Income that cannot be worked out: the recalculation throws on the way.
    game::setIncomeFactor(w.rt(), "broken", [](Runtime&) -> double { throw std::runtime_error("no income"); });
    const int errors = w.engine().unhandledErrors();
    w.tap(w.buy(0));
    EXPECT_EQ(w.engine().unhandledErrors(), errors + 1);
    EXPECT_EQ(w.cookies(), 750);
    EXPECT_EQ(w.number("Owneds1"), 1);
    EXPECT_EQ(w.number("StatTotalStructsBought"), 1);
    EXPECT_EQ(w.number("TipJarValue"), jar + jarPerStructure(w));
    // The steps after it still ran: the row, the next row and the total are redrawn.
    EXPECT_EQ(w.info(0)->text(), "Production: +1/sec\nYou have: 1");
    EXPECT_EQ(w.price(0)->text(), "325");
    EXPECT_EQ(w.title(1)->text(), "Stone Oven");
}

TEST(StructuresBuying, ThePricesFollowTheBalanceWhileTheListIsShownOnly) {
    ShopWorld w({{"PlayerCurrency", 100}, {"Owneds1", 1}});
    w.openStructures();
    const pf::Color red = pf::Color::rgb255(200, 0, 0), secText = w.rt().globals().secText;
    EXPECT_EQ(w.price(0)->fill, red);
    game::modifyCookieCount(w.rt(), 225);  // 325: just enough
    w.advance(520);
    EXPECT_EQ(w.price(0)->fill, secText);

    // On the EPIC tab the COMMON list's refresh runs and changes nothing.
    w.tap(shoptest::child(w.body(), "epicTab"));
    game::modifyCookieCount(w.rt(), -w.cookies());
    w.advance(1100);
    EXPECT_EQ(w.price(0)->fill, secText);
    w.tap(shoptest::child(w.body(), "commonTab"));
    w.advance(520);
    EXPECT_EQ(w.price(0)->fill, red);
}

}  // namespace
