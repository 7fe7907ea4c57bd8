// The HUD's figures as they change: the video boost's green count and steady button, the
// piggy-bank figure up to "OPEN IT!", and the Rainbow Cookie figure that purchases redraw.
#include <algorithm>
#include <fstream>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/particles.h"
#include "onscreen.h"
#include "platform/display.h"

namespace {

using namespace dd;
using onscreen::Field;

constexpr double kNow = 1798372800;  // the test clock's start
constexpr pf::Color kGreen{0, 0.75f, 0, 1};

TEST(BoostDisplay, GreenAndSteadyWhileABoostRunsThenBackAndBlinkingASecondAfterItEnds) {
    Field f({{"BoostExpireTime", kNow + 5}, {"Owneds1", 10}});
    const pf::Text* count = f.display().masterTxtSoftCurrency;
    pf::DisplayObject* button = f.controls().boostButton;
    f.advance(1000);  // the first tick
    EXPECT_EQ(count->fill, kGreen);
    EXPECT_EQ(button->alpha, 1);
    EXPECT_EQ(f.rt().globals().videoBoost, 3);  // the Video Ad Boost at level 1
    EXPECT_EQ(game::getCookieCps(f.rt()), 60);
    f.advance(500);
    EXPECT_EQ(button->alpha, 1);  // steady

    f.advance(5000);  // past the end, and the tick after it
    EXPECT_EQ(count->fill, f.rt().globals().secText);
    EXPECT_EQ(f.rt().globals().videoBoost, 1);
    EXPECT_EQ(game::getCookieCps(f.rt()), 20);
    // Blinking: down to 0.2 and back to 1 in steps of 300 ms.
    double lowest = 1, highestAfterLow = 0;
    for (int frame = 0; frame < 80; ++frame) {
        f.advance(pf::kFrameMs);
        lowest = std::min(lowest, button->alpha);
        if (lowest <= 0.21) highestAfterLow = std::max(highestAfterLow, button->alpha);
    }
    EXPECT_NEAR(lowest, 0.2, 0.01);
    EXPECT_NEAR(highestAfterLow, 1, 0.01);

    // A new boost steadies it again at the next tick.
    settings::saveVar(f.rt(), "BoostExpireTime", kNow + 60);
    f.advance(1100);
    EXPECT_EQ(button->alpha, 1);
    EXPECT_EQ(count->fill, kGreen);
}

TEST(PiggyBankFigure, TheAmountUpToTheCapWhereItReadsOpenIt) {
    struct Case {
        double raw, opened;
        const char* shown;
    } cases[] = {{4321, 0, "4,321"}, {14999, 0, "14,999"}, {15000, 0, "OPEN IT!"}, {16000, 0, "OPEN IT!"},
                 {15000, 1, "16,500"}, {18000, 1, "OPEN IT!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Field f({{"TipJarValue", c.raw}, {"StatTipJarOpened", c.opened}});
        const pf::Text* figure = f.display().txtPremium;
        EXPECT_EQ(figure->text(), c.shown);
        // The figure stays on its button.
        EXPECT_LE(figure->width(), f.display().btnPremium->width());
    }
}

TEST(PiggyBankFigure, ASecondRefreshDuringThePopBurstsAndWritesButDoesNotPopAgain) {
    Field f({{"TipJarValue", 100}});
    f.advance(200);  // the pop of the build is over
    pf::DisplayObject* button = f.display().btnPremium;
    ASSERT_EQ(button->xScale, 1);
    const std::size_t before = helper::liveParticles(f.rt()).size();
    game::updatePiggyBankText(f.rt());
    f.advance(pf::kFrameMs);
    const std::size_t afterOne = helper::liveParticles(f.rt()).size();
    EXPECT_GT(afterOne, before);
    settings::saveVar(f.rt(), "TipJarValue", 2500);
    game::updatePiggyBankText(f.rt());
    EXPECT_GT(helper::liveParticles(f.rt()).size(), afterOne);
    EXPECT_EQ(f.display().txtPremium->text(), "2,500");
    double largest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        f.advance(pf::kFrameMs);
        largest = std::max(largest, button->xScale);
    }
    EXPECT_NEAR(largest, 1.1, 1e-6);
    EXPECT_NEAR(button->xScale, 1, 1e-6);
    // Once it is over the next refresh pops again.
    game::updatePiggyBankText(f.rt());
    f.advance(40);
    EXPECT_GT(button->xScale, 1.05);
}

TEST(RainbowFigure, PurchasesRedrawItThroughEitherNameAndTheOtherBannerCallsKeepTheHud) {
    Field f;
    const pf::Text* value = f.controls().hardCurrencyText->value();
    EXPECT_EQ(value->text(), "0");
    currencymanager::modifyCurrencyAvailableHard(f.rt(), 1234567);
    game::reloadDarkBannerHardCurrency(f.rt());
    EXPECT_EQ(value->text(), "1,234,567");
    currencymanager::modifyCurrencyAvailableHard(f.rt(), -1234000);
    game::reloadHardCurrencyText(f.rt());
    EXPECT_EQ(f.controls().hardCurrencyText->value()->text(), "567");
    const pf::Bounds hud = f.display().masterTxtHardCurrency->contentBounds();
    game::reloadDarkBannerPrestigeCurrency(f.rt());
    game::reloadDarkBannerDarkCurrency(f.rt());
    game::scrollDarkBannerToSpot(f.rt(), 2, 200);
    f.advance(300);
    EXPECT_EQ(f.controls().hardCurrencyText->value()->text(), "567");
    const pf::Bounds after = f.display().masterTxtHardCurrency->contentBounds();
    EXPECT_EQ(after.xMin, hud.xMin);
    EXPECT_EQ(after.yMin, hud.yMin);
}

TEST(RainbowFigure, TheGiftForALostSaveShowsInTheHud) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    std::filesystem::create_directories(docs);
    std::ofstream(docs / settings::kSaveFileName) << "this is not a save file at all";
    test::TestGame g({.documents = docs});
    runMain(g.rt());
    g.advance(1100);
    EXPECT_EQ(game::state(g.rt()).construction.hardCurrencyText->value()->text(), "1,000,000");
}

}  // namespace
