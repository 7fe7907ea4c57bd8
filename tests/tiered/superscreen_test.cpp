// The Super Structures screen played from prepared saves: the header's total boost, the lock
// chain, buying with an exact balance and the shortfall, percentages with the gold looks, the
// info and milestone popups, the refresh whatever the alpha, scroll memory, the HUD's figure,
// drags on BUY, the full reload the six-tab panel calls and the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/shake.h"
#include "support/hud.h"
#include "tieredworld.h"
#include "tiered/candyupgradesscreen.h"
#include "support/menuhub.h"

namespace {

using namespace dd;
using candyupgradesscreen::SuperRow;
using tieredtest::TieredWorld;
namespace bl = buildingList;

// The order matters as well as the names: the lock-chain test compares this list with the screen's
// rows index by index. Each name is also the stem of saved keys, "Owned" + name and "Bought" +
// name + "Gold", so a changed spelling would make the prepared saves set keys for a structure that
// isn't there.
const std::vector<std::string> kSupers = {"SuperGrandma", "SuperRV",   "SuperFactory", "SuperHovercraft",
                                          "SuperAirdrop", "SuperShip", "SuperRocket",  "SuperSatellite",
                                          "SuperUfo",     "SuperTransport"};

// Time has to pass after create before the tests tap or read the screen. A test that checks the
// very first moment calls create itself instead.
candyupgradesscreen::Screen& openScreen(TieredWorld& w) {
    candyupgradesscreen::Screen& s = candyupgradesscreen::create(w.rt());
    w.advance(100);
    return s;
}

// Scrolls the row to the top of the list before tapping, so that a row further down can be
// reached. Scroll positions run negative as the list moves up, hence the minus sign: a row at y
// 300 needs position -300. The control must belong to the row that is passed, since nothing else
// brings it into view.
void tapInRow(TieredWorld& w, candyupgradesscreen::Screen& s, SuperRow& row, const pf::DisplayObject* control) {
    s.list().list()->setScrollPosition(0, -row.group()->y);
    w.tap(control);
}

// The fallback of 0 means that a key never written and a key holding 0 read the same, so an
// expected 0 means "nothing counted", not "the key exists".
double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }
double rainbow(TieredWorld& w) { return currencymanager::getCurrencyAvailableHard(w.rt()); }

TEST(SuperStructuresScreen, TheHeaderWritesTheTotalBoostOfTheSuperStructuresOwned) {
    // Each Super Grandma adds 1%; with none owned the boost is 1.
    struct Row {
        double owned;
        const char* header;
    } rows[] = {{0, "Total Boost +0%"}, {3, "Total Boost +3%"}};
    for (const Row& row : rows) {
        // The owned count goes in through the save given at construction, so each case needs a
        // world of its own.
        TieredWorld w(nlohmann::json{{"OwnedSuperGrandma", row.owned}});
        EXPECT_EQ(openScreen(w).header()->text(), row.header);
    }
}

TEST(SuperStructuresScreen, EachRowWaitsForTheOneBeforeAndTheFirstUnitUnlocksTheNext) {
    // One Super Grandma opens the second row and leaves the third locked. The balance of a million
    // keeps money from being the reason a row is dark or a purchase fails.
    TieredWorld w({{"OwnedSuperGrandma", 1}, {"PlayerCurrencyHard", 1e6}});
    candyupgradesscreen::Screen& s = openScreen(w);
    ASSERT_EQ(s.rows().size(), 10u);
    for (std::size_t i = 0; i < kSupers.size(); ++i) EXPECT_EQ(s.rows()[i]->name(), kSupers[i]);
    // Both references are used again after the purchase, so the test also relies on buying to
    // update the existing rows, not to replace them.
    SuperRow& rv = *s.row("SuperRV");
    SuperRow& factory = *s.row("SuperFactory");
    EXPECT_FALSE(s.row("SuperGrandma")->locked());
    EXPECT_FALSE(rv.locked());
    EXPECT_TRUE(factory.locked());
    // A locked row has no price at all, not a price of 0, so code that reads it must allow for the
    // empty optional.
    EXPECT_FALSE(factory.price().has_value());
    EXPECT_EQ(factory.title()->text(), "Buy the previous Structure first!");
    EXPECT_TRUE(tieredrows::isDark(factory.background()));
    // The controls of a locked row exist but are invisible. That is why they can be dereferenced
    // here, and why the buy button can simply reappear below.
    const std::vector<const pf::DisplayObject*> hidden = {factory.buyButton().group(), factory.priceGroup(),
                                                          factory.percentage(), factory.infoButton()};
    for (const pf::DisplayObject* o : hidden) EXPECT_FALSE(o->isVisible);
    EXPECT_EQ(factory.picture().picture()->fill, (pf::Color{0, 0, 0, 1}));
    EXPECT_EQ(factory.picture().frame()->fill, (pf::Color{0.2f, 0.2f, 0.2f, 1}));

    // The purchase itself has to reopen the chain: no reloadData call stands between this tap and
    // the checks on the next row.
    tapInRow(w, s, rv, rv.buyButton().picture());
    EXPECT_FALSE(factory.locked());
    EXPECT_EQ(factory.title()->text(), bl::record(w.rt(), "SuperFactory").displayName);
    EXPECT_TRUE(factory.buyButton().group()->isVisible);
}

TEST(SuperStructuresScreen, ABalanceExactlyAtThePriceBuysAndOneShortBuysNothing) {
    // The first Super Grandma costs 10 Rainbow Cookies, the second floor(10 x 1.1) = 11.
    TieredWorld w({{"PlayerCurrencyHard", 10}, {"TipJarValue", 0}});
    candyupgradesscreen::Screen& s = openScreen(w);
    SuperRow& grandma = *s.row("SuperGrandma");
    ASSERT_EQ(grandma.price(), 10);
    EXPECT_EQ(grandma.priceText()->text(), "10");
    EXPECT_FALSE(tieredrows::isDark(grandma.background()));
    w.tap(grandma.buyButton().picture());
    EXPECT_EQ(rainbow(w), 0);
    EXPECT_EQ(saved(w, "OwnedSuperGrandma"), 1);
    // The count is kept in two places, the save and the live structure record, and a purchase must
    // move both.
    EXPECT_EQ(bl::record(w.rt(), "SuperGrandma").quantityOwned, 1);
    EXPECT_EQ(saved(w, "StatTotalSuperStructsBought"), 1);
    EXPECT_EQ(saved(w, "TipJarValue"), 40);  // 20, doubled for members
    EXPECT_FALSE(test::hudRainbowFigure(w.rt()).empty());
    EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
    EXPECT_EQ(w.played("buy"), 1);
    const pf::AnalyticsEvent* bought = w.lastEvent("Buy_SuperStruct");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->params.value("name", ""), "SuperGrandma");
    // A purchase made on this screen reprices its row straight away, unlike a count changed
    // elsewhere, which waits for reloadData.
    EXPECT_EQ(grandma.price(), 11);
    EXPECT_EQ(grandma.picture().owned()->text(), "1");
    EXPECT_EQ(s.header()->text(), "Total Boost +1%");
    EXPECT_FALSE(s.row("SuperRV")->locked());
    EXPECT_NE(w.named("risingCopy"), nullptr);

    // Ten Rainbow Cookies for the price of 11.
    currencymanager::setCurrencyAvailableHard(w.rt(), 10);
    // The balance was changed behind the screen's back, so the row turns dark only once the timed
    // refresh has had time to run.
    w.advance(600);
    EXPECT_TRUE(tieredrows::isDark(grandma.background()));
    EXPECT_EQ(grandma.priceText()->fill.r, static_cast<float>(w.rt().globals().cantAffordRedText));
    w.tap(grandma.buyButton().picture());
    // A refused purchase must leave the balance, the owned count and the statistic just as the
    // first purchase left them.
    EXPECT_EQ(rainbow(w), 10);
    EXPECT_EQ(saved(w, "OwnedSuperGrandma"), 1);
    EXPECT_EQ(saved(w, "StatTotalSuperStructsBought"), 1);
    EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
}

TEST(SuperStructuresScreen, PricesCarryTheEventAndTheStructureSale) {
    // The fourth Super RV at a half-price event with 10% off.
    TieredWorld w({{"OwnedSuperGrandma", 1}, {"OwnedSuperRV", 3}, {"GameLevelStructureDiscount", 21}});
    // Set before the screen opens, because the timed refresh recolours rows but does not work out
    // prices again.
    w.rt().globals().eventSuperStructPrice = 0.5;
    candyupgradesscreen::Screen& s = openScreen(w);
    const bl::StructureRecord& rv = bl::record(w.rt(), "SuperRV");
    EXPECT_DOUBLE_EQ(s.structureDiscount(), 0.9);
    // The exponent is the number already owned, 3, and rounding down happens once, after all the
    // factors: 1.331 x 0.5 x 0.9 makes about 0.599 of the base cost.
    EXPECT_EQ(s.row("SuperRV")->price(), std::floor(rv.baseCost * std::pow(1.1, 3) * 0.5 * 0.9));
}

TEST(SuperStructuresScreen, PercentagesGrowWithTheGoldVersionAndTheWholeGoldSet) {
    // Five units of one structure leave the percentage alone, as it is a figure per unit. They
    // don't light the milestone of 5 either, since that asks for 5 of each structure.
    nlohmann::json allGold = {{"OwnedSuperGrandma", 5}};
    for (const std::string& k : kSupers) allGold["Bought" + k + "Gold"] = 1;
    struct Row {
        const char* what;
        nlohmann::json save;
        const char* percentage;  // of the Super Grandma: 1% a unit
        tieredrows::GoldLook look;
    } rows[] = {
        {"plain", {{"OwnedSuperGrandma", 5}}, "+1% CpS", tieredrows::GoldLook::None},
        {"gold: x 1.5", {{"OwnedSuperGrandma", 5}, {"BoughtSuperGrandmaGold", 1}}, "+2% CpS", tieredrows::GoldLook::Gold},
        {"every gold: x 6", allGold, "+6% CpS", tieredrows::GoldLook::Platinum},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TieredWorld w(row.save);
        candyupgradesscreen::Screen& s = openScreen(w);
        SuperRow& grandma = *s.row("SuperGrandma");
        EXPECT_EQ(grandma.percentage()->text(), row.percentage);
        const pf::Image* picture = grandma.picture().picture();
        const pf::Image* frame = grandma.picture().frame();
        if (row.look == tieredrows::GoldLook::None) {
            EXPECT_EQ(picture->fill, (pf::Color{1, 1, 1, 1}));
        } else if (row.look == tieredrows::GoldLook::Gold) {
            EXPECT_EQ(picture->fillEffect, "filter.monotone");
            EXPECT_EQ(picture->fill, pf::Color::rgb255(231, 193, 17));
            EXPECT_EQ(frame->fill, pf::Color::rgb255(255, 220, 49));
        } else {
            EXPECT_EQ(picture->fill, pf::Color::rgb255(202, 217, 231));
            EXPECT_EQ(frame->fillEffect, "filter.monotone");
            EXPECT_EQ(frame->fill, pf::Color::rgb255(165, 201, 247));
        }
        // The info popup tells the same figure.
        w.tap(grandma.infoButton());
        ASSERT_FALSE(w.alerts().empty());
        // Cuts the number out of the row's text: in "+2% CpS" the percent sign is at index 2, so
        // one character is taken from index 1, giving "2". The 2 is 1 x 1.5 rounded for display.
        const std::string figure = std::string(row.percentage).substr(1, std::string(row.percentage).find('%') - 1);
        EXPECT_EQ(w.alerts().back().title, "Super Grandma");
        EXPECT_EQ(w.alerts().back().message,
                  bl::record(w.rt(), "SuperGrandma").info + "\n\nEach Super Grandma will increase your Normal Structure "
                                                            "production by " +
                      figure +
                      "%.\n\nYou DO NOT lose Super Structures when you restart your game for Cupcakes.");
        EXPECT_EQ(w.played("click"), 1);
    }
}

TEST(SuperStructuresScreen, TheTierRowLightsAtItsCountAndTellsItsBoost) {
    // One of each super structure: the first milestone (1) is lit, the second (5) not.
    nlohmann::json save;
    for (const std::string& k : kSupers) save["Owned" + k] = 1;
    TieredWorld w(save);
    candyupgradesscreen::Screen& s = openScreen(w);
    EXPECT_EQ(s.tierRow().title()->text(), "TIER SUPER STRUCTS");
    const auto& buttons = s.tierRow().buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_TRUE(buttons[0]->lit());
    EXPECT_FALSE(buttons[1]->lit());
    // An unlit milestone still answers a tap. Its popup is recorded in the image alert's own log,
    // not in the alerts the info button test reads.
    w.tap(buttons[1]->picture());
    const auto& shown = w.rt().get<customalertimage::Log>().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "1.5x Boost");
    EXPECT_EQ(shown[0].message,
              "Get at least 5 of each Super Structure and then all Super Structures will get an extra 1.5x boost!");
    // The milestone boost reaches every percentage: 1% x 1.5 for one of each.
    EXPECT_EQ(s.row("SuperGrandma")->percentage()->text(), "+2% CpS");
}

TEST(SuperStructuresScreen, TheRefreshRecoloursWhateverTheAlphaButPricesWaitForAFullReload) {
    TieredWorld w({{"TranslucentMenus", 1}, {"PlayerCurrencyHard", 5}});
    candyupgradesscreen::Screen& s = openScreen(w);
    EXPECT_EQ(s.group()->alpha, 0.7);
    SuperRow& grandma = *s.row("SuperGrandma");
    ASSERT_TRUE(tieredrows::isDark(grandma.background()));
    currencymanager::setCurrencyAvailableHard(w.rt(), 50);  // gained elsewhere
    w.advance(500);
    EXPECT_FALSE(tieredrows::isDark(grandma.background()));
    // A unit bought elsewhere changes the price only at the next full reload.
    bl::setQuantityOwned(w.rt(), "SuperGrandma", 1);
    w.advance(500);
    EXPECT_EQ(grandma.price(), 10);
    // Locks follow the same rule as prices: the first Super Grandma is owned by now, yet the next
    // row stays shut until the full reload.
    EXPECT_TRUE(s.row("SuperRV")->locked());
    s.reloadData();
    EXPECT_EQ(grandma.price(), 11);
    EXPECT_FALSE(s.row("SuperRV")->locked());
}

TEST(SuperStructuresScreen, ADragThatStartsOnBuyScrollsTheListAndBuysNothing) {
    TieredWorld w(nlohmann::json{{"PlayerCurrencyHard", 1000}});
    candyupgradesscreen::Screen& s = openScreen(w);
    // Taken once, with the list at the top, and used for both swipes. The list must therefore go
    // back to 0 before the second one, or the point would no longer lie on the button.
    const pf::Point c = pf::Driver::centre(*s.row("SuperGrandma")->buyButton().picture());
    // The two swipes stand on either side of the drag threshold: 11 points upward scrolls the
    // list, while 9 points still counts as a tap and buys.
    w.driver().swipe(c.x, c.y, c.x, c.y - 11, 100);
    EXPECT_EQ(saved(w, "OwnedSuperGrandma"), 0);
    EXPECT_LT(s.list().list()->scrollPosition().y, 0);
    s.list().list()->setScrollPosition(0, 0);
    w.driver().swipe(c.x, c.y, c.x, c.y - 9, 100);
    EXPECT_EQ(saved(w, "OwnedSuperGrandma"), 1);
}

TEST(SuperStructuresScreen, OpensInPlaceAndComesBackWhereItWasLeft) {
    TieredWorld w;
    // Created without the helper, so that x is read before any time passes and a slide-in could
    // not go unnoticed.
    candyupgradesscreen::Screen& s = candyupgradesscreen::create(w.rt());
    EXPECT_EQ(s.group()->x, 0);
    w.advance(100);
    s.list().list()->setScrollPosition(0, -300);
    w.tap(w.named("backButton"));
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastSuperStructScrollY, -300);
    // It slides off to the right and goes.
    w.advance(60);
    // The menu hub is already built while the old screen is still sliding, so for a moment both
    // exist. The old one is gone 260 after the tap, and the last check builds a new screen instead
    // of using s again.
    ASSERT_NE(w.named("candyupgradesscreen"), nullptr);
    EXPECT_GT(w.named("candyupgradesscreen")->x, 0);
    w.advance(200);
    EXPECT_EQ(w.named("candyupgradesscreen"), nullptr);
    EXPECT_EQ(candyupgradesscreen::create(w.rt()).list().list()->scrollPosition().y, -300);
}

TEST(SuperStructuresScreen, TheBackKeyPressesTheBackButton) {
    TieredWorld w;
    openScreen(w);
    EXPECT_TRUE(w.driver().key("back"));
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    // Longer than the slide takes: after a tap on the back button the screen is gone within 260.
    w.advance(300);
    EXPECT_EQ(w.named("candyupgradesscreen"), nullptr);
}

}  // namespace
