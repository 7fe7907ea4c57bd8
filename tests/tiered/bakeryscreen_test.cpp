// The bakery structures screen played from prepared saves: the 21 rows and their locks by bakery
// theme, batches of 1, 5 and 25 with the dark-cookie total after each, an exact balance and a
// shortfall that opens the time-warp offer, the toggle re-pricing every row, the banner that
// only a full refresh rebuilds, the saved quantity read with care, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/shake.h"
#include "support/menuhub.h"
#include "support/timewarpoffer.h"
#include "tieredworld.h"
#include "tiered/bakerybuildingupgradesscreen.h"

namespace {

using namespace dd;
using bakerybuildingupgradesscreen::BakeryRow;
using tieredtest::TieredWorld;
namespace bl = buildingList;

// Builds the screen and lets a tenth of a second of frames pass before the test touches it.
bakerybuildingupgradesscreen::Screen& openScreen(TieredWorld& w) {
    bakerybuildingupgradesscreen::Screen& s = bakerybuildingupgradesscreen::create(w.rt());
    w.advance(100);
    return s;
}

double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }
double cookies(TieredWorld& w) { return game::getCookieCount(w.rt()); }
std::string totalText(bakerybuildingupgradesscreen::Screen& s) { return s.total().prefix()->text(); }

TEST(BakeryStructuresScreen, RowsStandInOrderAndStayLockedUntilTheirBakeryIsBought) {
    // Normal is the one bakery theme with a saved date, which is what opens its row. The balance
    // of 1e15 is far above the Pirate row's first price of 5e12, so a tap that buys nothing there
    // is stopped by the lock and not by a lack of cookies.
    TieredWorld w({{"PlayCount", 5}, {"ShowNewBadges", 1}, {"BakeryNormalDate", "2024-03-01"},
                   {"PlayerCurrency", 1e15}});
    bakerybuildingupgradesscreen::Screen& s = openScreen(w);
    ASSERT_EQ(s.rows().size(), 21u);
    const std::vector<std::string> order = {"Normal",   "Pirate",    "Egypt",    "IceAge",   "Superhero", "Future",
                                            "Jurassic", "Western",   "Tropical", "Medieval", "Magic",     "Abandoned",
                                            "StPatrick", "CanadaDay", "USDay",   "Halloween", "Thanksgiving",
                                            "Christmas", "NewYears", "Spring",   "Summer"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const BakeryRow& r = *s.rows()[i];
        EXPECT_EQ(r.name(), "StructBakery" + order[i]);
        // The group's y is the row's top edge, so half the height is added to reach its middle:
        // row 0 is centred at 48, row 1 at 133 and row 20 at 1748.
        EXPECT_EQ(r.group()->y + bakerybuildingupgradesscreen::kRowHeight / 2, 48 + 85 * static_cast<double>(i));
        EXPECT_EQ(r.badge() != nullptr, order[i] == "Abandoned");  // row 12
    }
    const Globals& gl = w.rt().globals();
    const BakeryRow& normal = *s.row("StructBakeryNormal");
    EXPECT_FALSE(normal.forceDarkBackground());
    EXPECT_EQ(normal.title()->text(), bl::record(w.rt(), "StructBakeryNormal").displayName);
    EXPECT_EQ(normal.title()->anchorX, 0);
    EXPECT_TRUE(normal.buy()->isVisible);
    EXPECT_EQ(normal.production().prefix()->text(), "+1");
    EXPECT_EQ(normal.production().value()->text(), "/sec");
    EXPECT_EQ(normal.production().icon()->file(), "Cookie_darkchip.png");

    struct Locked {
        const char* key;
        const char* title;
    } locked[] = {{"StructBakeryPirate", "Buy the Pirate Bakery!"},
                  {"StructBakeryEgypt", "Buy the Ancient Egypt Bakery!"},
                  {"StructBakeryNewYears", "Buy the New Years 2016 Bakery!"}};
    for (const Locked& l : locked) {
        SCOPED_TRACE(l.key);
        BakeryRow& r = *s.row(l.key);
        EXPECT_TRUE(r.forceDarkBackground());
        EXPECT_EQ(r.title()->text(), l.title);
        // An upper bound, as a long title may be set smaller to fit; the Pirate title below is
        // checked to have the full size.
        EXPECT_LE(r.title()->style().fontSize, gl.chunkTitleSize + 1);
        EXPECT_EQ(r.title()->anchorX, 0.5);
        EXPECT_TRUE(tieredrows::isDark(r.background()));
        EXPECT_EQ(r.picture().picture()->fill, (pf::Color{0, 0, 0, 1}));
        for (const pf::DisplayObject* o :
             {static_cast<const pf::DisplayObject*>(r.buy()), static_cast<const pf::DisplayObject*>(r.priceIcon()),
              static_cast<const pf::DisplayObject*>(r.priceText()),
              static_cast<const pf::DisplayObject*>(r.production().group())})
            EXPECT_FALSE(o->isVisible);
    }
    EXPECT_EQ(s.row("StructBakeryPirate")->title()->style().fontSize, gl.chunkTitleSize + 1);
    // A touch where a locked row's BUY would be buys nothing and refuses nothing.
    s.list().list()->setScrollPosition(0, -85);
    // Scrolling by one row pitch of 85 brings the second row to where the first stood. The hidden
    // label still has a middle, so the finger lands where BUY would be.
    w.tap(s.row("StructBakeryPirate")->buyLabel());
    EXPECT_EQ(cookies(w), 1e15);
    EXPECT_EQ(saved(w, "OwnedStructBakeryPirate"), 0);
    EXPECT_EQ(w.played("notenough"), 0);
    EXPECT_EQ(test::timeWarpOffersOpened(w.rt()), 0);
}

TEST(BakeryStructuresScreen, BatchesOfOneFiveAndTwentyFiveRaiseTheDarkCookieTotal) {
    TieredWorld w({{"BakeryNormalDate", "2024-03-01"}, {"PlayerCurrency", 1e16}, {"TipJarValue", 0}});
    bakerybuildingupgradesscreen::Screen& s = openScreen(w);
    BakeryRow& normal = *s.row("StructBakeryNormal");
    BakeryRow& pirate = *s.row("StructBakeryPirate");
    EXPECT_EQ(totalText(s), "Total +0");
    // Each step starts from what the one before left: the owned count runs 0, 1, 6, 31. With 1
    // owned, a batch of 5 pays powers 1 to 5 of 1.2; with 6 owned, a batch of 25 pays powers 6 to
    // 30. The Pirate row stays at 0 owned, so its sum starts at power 0 each time.
    struct Step {
        int quantity;
        double price;       // of the next batch, as shown before the tap
        double pirate;      // the Pirate row's price at the same quantity
        double owned;       // after the tap
        const char* total;  // the banner after the tap
        double piggyBank;   // TipJarValue after the tap: 25 a unit, doubled for members
    } steps[] = {
        {1, 1e12, 5e12, 1, "Total +1", 50},
        // 1e12 x (1.2 + 1.2^2 + ... + 1.2^5), and the Pirate row's 5e12 x (1 + 1.2 + ... + 1.2^4).
        {5, 8929920000000, 37208000000000, 6, "Total +6", 300},
        {25, 1409327962798617, 2359905416101723, 31, "Total +31", 1550},
    };
    // Kept beside the game's own count and compared exactly. Above 2^53, about 9.007e15, doubles
    // hold only even whole numbers, and the first two subtractions give even results; the third
    // lands at 8580742117201383, below that bound.
    double balance = 1e16;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.quantity);
        while (s.buyQuantity() != step.quantity) w.tap(s.toggle().group());
        EXPECT_EQ(settings::loadNumber(w.rt(), "SpecialStructSpeed", 1), step.quantity);
        EXPECT_EQ(normal.price(), step.price);
        EXPECT_EQ(normal.priceText()->text(), numberformat::formatNumber(step.price));
        EXPECT_EQ(pirate.price(), step.pirate);  // every row re-priced at once
        w.tap(normal.buyLabel());
        balance -= step.price;
        EXPECT_EQ(cookies(w), balance);
        EXPECT_EQ(bl::record(w.rt(), "StructBakeryNormal").quantityOwned, step.owned);
        EXPECT_EQ(saved(w, "OwnedStructBakeryNormal"), step.owned);
        EXPECT_EQ(saved(w, "StatTotalSpecialStructsBought"), step.owned);
        EXPECT_EQ(saved(w, "TipJarValue"), step.piggyBank);
        EXPECT_EQ(normal.picture().owned()->text(), numberformat::formatNumber(step.owned));
        // One Normal structure adds one dark cookie a second, so income, count and banner show the
        // same number after each batch: 6 owned gives +6.
        EXPECT_EQ(game::getDarkCookieCps(w.rt()), step.owned);
        EXPECT_EQ(totalText(s), step.total);
        const pf::AnalyticsEvent* bought = w.lastEvent("Buy_BakeryStruct");
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(bought->params.value("name", ""), "StructBakeryNormal");
        EXPECT_NE(w.named("risingCopy"), nullptr);
    }
    EXPECT_EQ(w.played("buy"), 3);
    EXPECT_EQ(w.rt().services().analytics->count("Buy_BakeryStruct"), 3);
    // From 25 the toggle goes back to 1.
    w.tap(s.toggle().group());
    EXPECT_EQ(s.buyQuantity(), 1);
    EXPECT_EQ(saved(w, "SpecialStructSpeed"), 1);
}

TEST(BakeryStructuresScreen, AnExactBalanceBuysAndAShortfallOffersTheTimeWarp) {
    TieredWorld w({{"BakeryNormalDate", "2024-03-01"}, {"PlayerCurrency", 1e12}});
    bakerybuildingupgradesscreen::Screen& s = openScreen(w);
    BakeryRow& normal = *s.row("StructBakeryNormal");
    EXPECT_FALSE(tieredrows::isDark(normal.background()));
    w.tap(normal.buyLabel());
    // 1e12 against a price of 1e12: a balance equal to the price is let through and leaves 0.
    EXPECT_EQ(cookies(w), 0);
    EXPECT_EQ(saved(w, "OwnedStructBakeryNormal"), 1);
    // The next costs 1.2 trillion with nothing left; then 0.2 trillion comes in, 1 trillion short.
    EXPECT_TRUE(tieredrows::isDark(normal.background()));
    EXPECT_EQ(normal.priceText()->fill.r, static_cast<float>(w.rt().globals().cantAffordRedText));
    game::modifyCookieCount(w.rt(), 2e11);
    w.tap(normal.buyLabel());
    // The helper returns the number of offers opened only when the newest has this title, and 0
    // otherwise, so the 1 proves both the wording and that a single offer came up. The shortfall
    // is price less balance, 1.2e12 - 2e11 = 1e12.
    EXPECT_EQ(test::timeWarpOffersTitled(w.rt(), "You need 1 c more cookies"), 1);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    EXPECT_EQ(cookies(w), 2e11);
    EXPECT_EQ(saved(w, "OwnedStructBakeryNormal"), 1);
    EXPECT_EQ(saved(w, "StatTotalSpecialStructsBought"), 1);
    EXPECT_EQ(w.rt().services().analytics->count("Buy_BakeryStruct"), 1);
}

TEST(BakeryStructuresScreen, TheTimerRecoloursRowsAndOnlyAFullRefreshRebuildsTheBanner) {
    TieredWorld w({{"BakeryNormalDate", "2024-03-01"}, {"PlayerCurrency", 10}});
    bakerybuildingupgradesscreen::Screen& s = openScreen(w);
    BakeryRow& normal = *s.row("StructBakeryNormal");
    ASSERT_TRUE(tieredrows::isDark(normal.background()));
    game::modifyCookieCount(w.rt(), 1e12);
    w.advance(500);
    EXPECT_FALSE(tieredrows::isDark(normal.background()));
    // Structures gained elsewhere: the banner waits for the next full refresh.
    bl::setQuantityOwned(w.rt(), "StructBakeryPirate", 3);
    // The dark-cookie income itself is brought up to date at once, so an old banner afterwards
    // shows that the text was not rebuilt, not that the number was still old.
    game::recalculateDarkCps(w.rt());
    w.advance(1000);
    EXPECT_EQ(totalText(s), "Total +0");
    // Turning the toggle reloads the whole screen. Each Pirate structure gives 2, so 3 of them
    // read +6; the quantity just chosen has no part in the total.
    w.tap(s.toggle().group());
    EXPECT_EQ(totalText(s), "Total +6");
}

TEST(BakeryStructuresScreen, TheSavedQuantityIsReadAsAWholeNumberFromOneToTwentyFive) {
    // A fraction is cut (3.7 gives 3), the result is held between 1 and 25, and text or a missing
    // key falls back to 1. A 3 is accepted although the toggle itself stops at 1, 5 and 25.
    struct Row {
        nlohmann::json saved;
        int quantity;
    } rows[] = {{nullptr, 1}, {5, 5}, {25, 25}, {3.7, 3}, {1e9, 25}, {-4, 1}, {"lots", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.saved.dump());
        nlohmann::json save = {{"BakeryNormalDate", "2024-03-01"}};
        if (!row.saved.is_null()) save["SpecialStructSpeed"] = row.saved;
        TieredWorld w(save);
        bakerybuildingupgradesscreen::Screen& s = openScreen(w);
        EXPECT_EQ(s.buyQuantity(), row.quantity);
        // The expected price comes from the screen's own batchPrice, so this shows which quantity
        // the row used; the sums themselves are checked in the batch test.
        EXPECT_EQ(s.row("StructBakeryNormal")->price(), bakerybuildingupgradesscreen::batchPrice(
                                                            bl::record(w.rt(), "StructBakeryNormal"), row.quantity));
    }
}

TEST(BakeryStructuresScreen, BackAndTabsKeepTheListsPlace) {
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 2e9}});
    bakerybuildingupgradesscreen::Screen& s = bakerybuildingupgradesscreen::create(w.rt());
    EXPECT_EQ(s.group()->x, 0);
    w.advance(100);
    s.list().list()->setScrollPosition(0, -500);
    // The tab removes this screen during the tap, so s must not be used from here on.
    w.tap(w.named("tabGOLD"));
    EXPECT_EQ(w.named("bakerybuildingupgradesscreen"), nullptr);
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastSpecialStructScrollY, -500);
    w.advance(100);
    w.tap(w.named("tabSPECIAL"));
    w.advance(100);
    ASSERT_NE(w.named("bakerybuildingupgradesscreen"), nullptr);
    // The screen was built anew, so its list is found by name. The cast gives null if the name
    // belongs to some other kind of object, and the assert stops the test before it is used.
    auto* list = dynamic_cast<pf::ScrollView*>(w.named("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->scrollPosition().y, -500);
    list->setScrollPosition(0, -200);
    EXPECT_TRUE(w.driver().key("back"));
    // Going back stores the list's place and builds the hub at once, while the old screen is given
    // 300 ms to go. The tab change above had removed it within the tap.
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastSpecialStructScrollY, -200);
    w.advance(300);
    EXPECT_EQ(w.named("bakerybuildingupgradesscreen"), nullptr);
}

}  // namespace
