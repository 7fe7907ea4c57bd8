// The prestige panel beside the Menu popup, played from the field's Menu button: the figures
// that follow the run every half second, the question before a prestige, the panel staying
// open after one, the shared corner, and the cupcake picture's secret.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/showcaselist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "cupcakesworld.h"
#include "platform/engine.h"

namespace dd {
namespace {

using cupcakestest::kRichRun;
using cupcakestest::World;

pf::DisplayObject* button(World& w) { return w.named("prestigeButton"); }

TEST(PrestigePanel, ShowsTheBalanceTheBoostPerCupcakeAndAnOfferOfNothingDimmed) {
    // The EPIC upgrade at level 3 gives 1.5%; the Cupcakes screen's boost at level 2 adds 0.1.
    World w({{"PlayerCurrencyPrestige", 1234567}, {"CurrentPrestigeCurrency", 5e8},
             {"GameLevelEpicCupcakeBoost", 3}, {"GameLevelCupcakeBoost", 2}});
    w.openPrestigePanel();
    EXPECT_EQ(w.textOf("panelTitle"), "Prestige");
    EXPECT_EQ(w.textOf("cupcakeBalance"), "1,234,567");
    EXPECT_EQ(w.textOf("prestigeExplanation"),
              "Each Cupcake gives you a +1.6% earnings bonus. When you Prestige, you COMPLETELY RESTART but keep your "
              "Showcase, Epic purchases and Magic Cookies.");
    // 500,000,000 cookies in the run are not yet enough for one Cupcake.
    EXPECT_EQ(w.textOf("prestigeLabel"), "PRESTIGE and get +0 CUPCAKES");
    EXPECT_DOUBLE_EQ(button(w)->alpha, 0.5);
    w.shotOf("panel_offer0");
    const int clicks = w.played("click");
    w.tap(button(w));
    w.advance(400);
    EXPECT_EQ(w.played("click"), clicks + 1) << "the dimmed button still clicks";
    EXPECT_EQ(w.named("popupTitle"), nullptr) << "and asks nothing";
    EXPECT_EQ(w.number("StatTotalPrestiges"), -1);
}

TEST(PrestigePanel, TheLabelAndBrightnessFollowTheRunWithinHalfASecond) {
    World w({{"CurrentPrestigeCurrency", 5e8}});
    w.openPrestigePanel();
    // The refresh runs every 500 ms from the start of the slide-in; the next one is at most 500 ms away.
    settings::saveVar(w.rt(), "CurrentPrestigeCurrency", kRichRun);
    const double offer = w.offer();
    ASSERT_GT(offer, 0);
    w.advance(500);
    EXPECT_EQ(w.textOf("prestigeLabel"), customalertprestige::buttonLabel(offer));
    EXPECT_DOUBLE_EQ(button(w)->alpha, 1);
    w.shotOf("panel_offer");
    settings::saveVar(w.rt(), "CurrentPrestigeCurrency", 0);
    w.advance(500);
    EXPECT_EQ(w.textOf("prestigeLabel"), "PRESTIGE and get +0 CUPCAKES");
    EXPECT_DOUBLE_EQ(button(w)->alpha, 0.5);
}

TEST(PrestigePanel, YesPrestigesAndThePanelStaysOpenNoChangesNothing) {
    World w({{"PlayerCurrencyPrestige", 40}, {"CurrentPrestigeCurrency", kRichRun}, {"PlayerCurrency", 1e12},
             {"Owneds1", 20}});
    w.openPrestigePanel();
    const double offer = w.offer();
    w.tap(button(w));
    w.advance(320);
    EXPECT_EQ(w.textOf("popupTitle"), customalertprestige::kAskTitle);
    EXPECT_EQ(w.textOf("popupMessage"), customalertprestige::kAskMessage);
    w.shotOf("panel_question");
    w.answer("no");
    EXPECT_EQ(w.cupcakes(), 40);
    EXPECT_EQ(w.number("StatTotalPrestiges"), -1);
    EXPECT_GE(game::getCookieCount(w.rt()), 1e12) << "the run goes on";

    w.tap(button(w));
    w.answer("yes");
    EXPECT_EQ(w.cupcakes(), 40 + offer);
    EXPECT_EQ(w.number("StatTotalPrestiges"), 1);
    EXPECT_EQ(game::getCookieCount(w.rt()), 0);
    EXPECT_EQ(w.number("Owneds1"), 0);
    w.advance(500);
    ASSERT_NE(w.named("customalertprestige"), nullptr) << "the panel stays open";
    EXPECT_EQ(w.textOf("cupcakeBalance"), numberformat::formatNumber(40 + offer, "Long"));
    EXPECT_EQ(w.textOf("prestigeLabel"), "PRESTIGE and get +0 CUPCAKES");
    EXPECT_DOUBLE_EQ(button(w)->alpha, 0.5);
    // A second tap on an offer of 0 starts nothing.
    w.tap(button(w));
    w.advance(400);
    EXPECT_EQ(w.named("popupTitle"), nullptr);
}

TEST(PrestigePanel, TheSharedCornerClosesThePanelAndTheMenuComesBackUsable) {
    World w;
    w.openPrestigePanel();
    // The back key is not the panel's.
    w.driver().key("back");
    w.advance(200);
    ASSERT_NE(w.named("customalertprestige"), nullptr);
    w.tapNamed("backButton");  // the panel's, on top of the Menu's own in the same corner
    w.advance(200);
    EXPECT_EQ(w.named("customalertprestige"), nullptr);
    pf::DisplayObject* menu = w.named("mainmenuscreen");
    ASSERT_NE(menu, nullptr) << "the Menu stays open";
    EXPECT_DOUBLE_EQ(menu->x, w.rt().globals().WIDTH / 2);
    // And takes its entries again.
    w.tapNamed("entryPrestige");
    w.advance(200);
    EXPECT_NE(w.named("customalertprestige"), nullptr);
}

// ---- secret 1 ---------------------------------------------------------------------------------

void tapIcon(World& w, int times) {
    for (int i = 0; i < times; ++i) w.tapNamed("cupcakeIcon");
}

bool secretFound(World& w) { return w.number("SecretFound1") == 1; }

TEST(PrestigePanelSecret, ExactlyTwoHundredAndTwentyTapsThenFiveQuietSecondsRevealIt) {
    struct Case {
        int taps;
        bool closeAfter;  // close the panel right after the last tap
        bool found;
    } cases[] = {{219, false, false}, {220, false, true}, {221, false, false}, {220, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taps) + (c.closeAfter ? " then closed" : ""));
        World w;
        w.openPrestigePanel();
        const int clicks = w.played("click");
        tapIcon(w, c.taps);
        EXPECT_EQ(w.played("click"), clicks + c.taps) << "every touch on the cupcake clicks";
        if (c.closeAfter) {
            w.tapNamed("backButton");
            w.advance(200);
            ASSERT_EQ(w.named("customalertprestige"), nullptr);
        }
        w.advance(c.closeAfter ? 4700 : 4900);  // the close took 200
        EXPECT_FALSE(secretFound(w)) << "not before five seconds";
        w.advance(200);
        EXPECT_EQ(secretFound(w), c.found);
        EXPECT_EQ(w.played("secretfound"), c.found ? 1 : 0);
        EXPECT_EQ(w.number("UnlockedShowcaseSecret1"), c.found ? 1 : -1);
        EXPECT_EQ(showcaseList::find(w.rt(), "Secret1")->hasUnlocked, c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(w.textOf("popupTitle"), "Secret Found!");
            if (!c.closeAfter) {
                w.advance(400);
                w.shotOf("panel_secret");
            }
        }
    }
}

TEST(PrestigePanelSecret, TheCountStartsAgainAtEachOpeningAndAFoundSecretStaysFoundOnce) {
    World w;
    w.openPrestigePanel();
    tapIcon(w, 200);
    w.tapNamed("backButton");
    w.advance(200);
    w.tapNamed("entryPrestige");
    w.advance(200);
    tapIcon(w, 20);  // 220 over two openings is not 220 in one
    w.advance(6000);
    EXPECT_FALSE(secretFound(w));
    tapIcon(w, 200);
    w.advance(6000);
    EXPECT_TRUE(secretFound(w)) << "220 in this opening";
    EXPECT_EQ(w.played("secretfound"), 1);
    w.advance(400);
    w.tapText("Close");
    w.advance(400);

    // Found before: a further reveal does nothing.
    w.tapNamed("backButton");
    w.advance(200);
    w.tapNamed("entryPrestige");
    w.advance(200);
    tapIcon(w, 220);
    w.advance(6000);
    EXPECT_EQ(w.played("secretfound"), 1);
    EXPECT_EQ(w.named("popupTitle"), nullptr);
}

}  // namespace
}  // namespace dd
