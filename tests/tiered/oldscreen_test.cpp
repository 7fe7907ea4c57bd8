// The twenty-building screen played from prepared saves: what each row shows and the lock rule,
// BUY tapped and held with the confirm option off and on, SELL with its confirm and the last
// unit kept, a drag from BUY during a hold, the game-network ids, the rows that open, the dim
// layer, and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screentable.h"
#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/numberformat.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/game_network.h"
#include "scene/rowparts.h"
#include "support/layoutaudit.h"
#include "support/menuhub.h"
#include "tableaudit.h"
#include "tieredworld.h"
#include "tiered/tieredbuildingscreenold.h"

namespace {

using namespace dd;
using tieredtest::TieredWorld;
using tieredbuildingscreenold::Row;
using tieredbuildingscreenold::Screen;
namespace bl = buildingList;

// Far more than the few early units these tests buy, so that price does not decide the outcome.
constexpr double kPlenty = 1e9;

// The 300 ms let the screen finish sliding in. Tests take the centres of rows and buttons for
// their touches, and those points would be wrong while it still moves.
Screen& openOld(TieredWorld& w) {
    Screen& s = tieredbuildingscreenold::create(w.rt());
    w.advance(300);
    return s;
}

pf::NativeUi& ui(TieredWorld& w) { return *w.rt().services().nativeUi; }
// Reads the saved count, not the record in memory, so a check through it also shows that the
// purchase reached the save.
double owned(TieredWorld& w, const std::string& name) { return settings::loadNumber(w.rt(), "Owned" + name, 0); }
double balance(TieredWorld& w) { return game::getCookieCount(w.rt()); }

// The price of the next unit with k owned, as the screen charges it.
double priceAt(TieredWorld& w, const std::string& name, double k) {
    // The first unit costs the base price as it stands; from the second on, the price is base *
    // growth^k rounded down.
    const bl::StructureRecord& r = bl::record(w.rt(), name);
    return k == 0 ? r.baseCost : std::floor(r.baseCost * std::pow(r.costAddedEachTime, k));
}

pf::Point centre(const pf::DisplayObject* o) { return pf::Driver::centre(*o); }

TEST(TwentyBuildingScreen, ListsTwentyRowsWithTheLockRuleAndTheirTexts) {
    TieredWorld w({{"OwnedCookieCutter", 3}, {"OwnedBaker", 1}, {"PlayerCurrency", 0}});
    Screen& s = openOld(w);
    ASSERT_EQ(s.rows().size(), 20u);
    const auto& order = tieredbuildingscreenold::buildings();
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(s.rows()[i]->name(), order[i]);
        // Rows are 85 high and start at 48, so the second sits at 133 and the twentieth at 1663.
        EXPECT_DOUBLE_EQ(s.rows()[i]->group()->y, 48 + 85.0 * static_cast<double>(i)) << order[i];
    }
    EXPECT_EQ(order.front(), std::string("CookieCutter"));
    EXPECT_EQ(order.back(), std::string("MagicBean"));

    // Three owned: base x growth^3, rounded down; the sell price half of it, rounded down.
    Row& cutter = *s.row("CookieCutter");
    const bl::StructureRecord& r = cutter.record();
    // The growth is multiplied out here and does not go through priceAt, so the two ways of
    // reaching a price check each other.
    const double p3 = std::floor(r.baseCost * r.costAddedEachTime * r.costAddedEachTime * r.costAddedEachTime);
    EXPECT_EQ(cutter.price(), p3);
    // The sell price comes from the price of the next unit, the fourth here, and not from what the
    // third cost.
    EXPECT_EQ(cutter.sell(), std::floor(p3 / 2));
    EXPECT_EQ(cutter.priceText()->text(), numberformat::formatNumber(p3));
    EXPECT_EQ(cutter.quantity()->text(), "Qty: 3");
    EXPECT_EQ(cutter.productionText()->text(), "+" + numberformat::formatNumber(r.baseCps) + " CpS");
    EXPECT_TRUE(cutter.sellLabel()->isVisible);
    EXPECT_TRUE(cutter.expand()->isVisible);
    EXPECT_FALSE(cutter.locked());

    // Baker: owned once, unlocked; Dispenser: unlocked (Baker owned) but not owned; Well: locked.
    Row& dispenser = *s.row("Dispenser");
    // A row is unlocked by owning at least one of the row before it. One Baker opens Dispenser,
    // and since no Dispenser is owned, Well stays locked and hides its name, price and production.
    EXPECT_FALSE(dispenser.locked());
    EXPECT_FALSE(dispenser.sellLabel()->isVisible);
    EXPECT_FALSE(dispenser.expand()->isVisible);
    EXPECT_EQ(dispenser.price(), dispenser.record().baseCost);
    EXPECT_EQ(dispenser.quantity()->text(), "Qty: 0");
    Row& well = *s.row("Well");
    EXPECT_TRUE(well.locked());
    EXPECT_EQ(well.title()->text(), "???????");
    EXPECT_EQ(well.priceText()->text(), "?????");
    EXPECT_EQ(well.productionText()->text(), "+????? CpS");
    EXPECT_EQ(well.buyLabel()->text(), "BUY");  // a locked row still shows BUY
    EXPECT_EQ(well.picture()->fill, pf::Color::rgb255(20, 20, 20));
    EXPECT_TRUE(well.background()->isVisible);
    // No money: every row dark.
    for (Row* row : s.rows()) EXPECT_TRUE(tieredrows::isDark(row->background())) << row->name();
}

// The text gives what one Baker makes, not all twenty. With twenty owned, the gold version
// contributes 1 + 20 * 0.01 = 1.2, and the three levels multiply that by the upgrade's boost
// cubed.
TEST(TwentyBuildingScreen, ProductionCountsTheGoldVersionAndTheUpgradeLevel) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"OwnedBaker", 20}, {"BoughtBakerGold", 1}, {"LevelBakerUpgrades", 3}});
    Screen& s = openOld(w);
    const bl::StructureRecord& r = s.row("Baker")->record();
    const structList::StructUpgradeRecord& u = *structList::findForStructure(w.rt(), "Baker");
    const double expected = r.baseCps * (1 + 20 * 0.01) * std::pow(u.upgradeBoostEachLevel, 3);
    EXPECT_DOUBLE_EQ(tieredbuildingscreenold::production(w.rt(), r), expected);
    EXPECT_EQ(s.row("Baker")->productionText()->text(), "+" + numberformat::formatNumber(expected) + " CpS");
}

TEST(TwentyBuildingScreen, HoldingBuyWithConfirmOffRepeatsEvery100MsAndTheReleaseAddsOne) {
    // The one Cookie Cutter is there to unlock Baker; without it each attempt would be turned
    // away. Other tests here own one for the same reason.
    TieredWorld w({{"OwnedCookieCutter", 1}, {"PlayerCurrency", kPlenty}, {"ConfirmActive", 0}});
    Screen& s = openOld(w);
    Row& baker = *s.row("Baker");
    const pf::Point at = centre(baker.picture());
    const double start = balance(w);
    w.driver().press(at.x, at.y);
    w.advance(1070);
    EXPECT_EQ(owned(w, "Baker"), 0);  // the delay is 1000 ms, the first repeat 100 ms after it
    w.advance(40);
    EXPECT_EQ(owned(w, "Baker"), 1);
    w.advance(434);  // repeats at about 1200, 1300, 1400 and 1500 ms
    EXPECT_EQ(owned(w, "Baker"), 5);
    // The release counts as one more attempt on top of the five repeats, with no time passing in
    // between.
    w.driver().release(at.x, at.y);
    EXPECT_EQ(owned(w, "Baker"), 6);
    EXPECT_FALSE(s.holding());
    // Had the hold gone on, half a second would have bought about five more.
    w.advance(500);
    EXPECT_EQ(owned(w, "Baker"), 6);
    double paid = 0;
    // Each unit is priced by the count owned before it, so six purchases cost the prices for 0 to
    // 5 owned.
    for (int k = 0; k < 6; ++k) paid += priceAt(w, "Baker", k);
    // Income runs meanwhile: the balance is off by at most two seconds of it.
    EXPECT_NEAR(start - balance(w), paid, 2 * game::getCookieCps(w.rt()));
    // A purchase has to keep the record, the saved count, the lifetime count and the row's text in
    // step; each is checked on its own.
    EXPECT_EQ(bl::record(w.rt(), "Baker").quantityOwned, 6);
    EXPECT_EQ(settings::loadNumber(w.rt(), "LifeTimeQuantityBaker", 0), 6);
    EXPECT_EQ(baker.quantity()->text(), "Qty: 6");
    EXPECT_TRUE(ui(w).modalLog().empty());
}

TEST(TwentyBuildingScreen, HeldAttemptsTheCookiesCannotPayShowTheShortage) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"ConfirmActive", 0}});
    Screen& s = openOld(w);
    // modifyCookieCount adds a difference, so subtracting the present balance leaves exactly the
    // price of the first two Bakers.
    game::modifyCookieCount(w.rt(), priceAt(w, "Baker", 0) + priceAt(w, "Baker", 1) - balance(w));
    const pf::Point at = centre(s.row("Baker")->buyLabel());
    const int before = w.played("notenough");
    w.driver().press(at.x, at.y);
    // The repeats fall at about 1100, 1200 and 1300 ms.
    w.advance(1350);  // three repeats: two buy, the third cannot
    w.driver().release(at.x, at.y);
    EXPECT_EQ(owned(w, "Baker"), 2);
    EXPECT_EQ(w.played("notenough") - before, 2);  // the third repeat and the release
    // Confirms that the income earned during the hold did not make the third unit affordable,
    // which would spoil the counts above.
    EXPECT_LT(balance(w), priceAt(w, "Baker", 2));
}

TEST(TwentyBuildingScreen, HoldingWithConfirmOnAsksToTurnItOffAndDoesNotRepeat) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"PlayerCurrency", kPlenty}, {"ConfirmActive", 1}});
    Screen& s = openOld(w);
    const pf::Point at = centre(s.row("Baker")->picture());
    const int before = w.played("notenough");
    w.driver().press(at.x, at.y);
    // Long enough for several repeats. The sound count of one below shows that the popup came once
    // and the hold then ended, though the finger is still down.
    w.advance(1500);
    ASSERT_NE(ui(w).topModal(), nullptr);
    EXPECT_EQ(ui(w).topModal()->title, "Quick Buy");
    EXPECT_EQ(ui(w).topModal()->message,
              "If you want to be able to hold your finger down and repeatedly buy Structures, please turn off "
              "'Confirm Popups' on the Settings page.");
    EXPECT_EQ(ui(w).topModal()->buttons, std::vector<std::string>{"Dismiss"});
    EXPECT_EQ(w.played("notenough") - before, 1);
    EXPECT_FALSE(s.holding());
    EXPECT_EQ(owned(w, "Baker"), 0);
    // The first popup is dismissed before the release, so that the top one afterwards can only be
    // the purchase question.
    ASSERT_TRUE(ui(w).answer(1));
    // The release still makes its one attempt, which asks first.
    w.driver().release(at.x, at.y);
    ASSERT_NE(ui(w).topModal(), nullptr);
    EXPECT_EQ(ui(w).topModal()->title, "Confirm");
    EXPECT_EQ(ui(w).topModal()->message, "Are you sure you want to buy a " + s.row("Baker")->record().displayName + "?");
    EXPECT_EQ(ui(w).topModal()->buttons, (std::vector<std::string>{"No", "Yes!"}));
    EXPECT_EQ(owned(w, "Baker"), 0);
}

TEST(TwentyBuildingScreen, ATappedPurchaseWithConfirmOnBuysOnYesOnly) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"PlayerCurrency", kPlenty}, {"ConfirmActive", 1}});
    Screen& s = openOld(w);
    w.tap(s.row("Baker")->buyLabel());
    // Answers are numbered from 1 in the order of the buttons, so 1 is No and 2 is Yes!.
    ASSERT_TRUE(ui(w).answer(1));  // "No"
    EXPECT_EQ(owned(w, "Baker"), 0);
    w.tap(s.row("Baker")->buyLabel());
    // Taken while the question is open: the money must leave on the answer, not on the tap. The
    // tolerance is one second of income.
    const double start = balance(w);
    ASSERT_TRUE(ui(w).answer(2));  // "Yes!"
    EXPECT_EQ(owned(w, "Baker"), 1);
    EXPECT_NEAR(start - balance(w), priceAt(w, "Baker", 0), game::getCookieCps(w.rt()));
    // Buying unlocks the next row and shows this one's SELL.
    EXPECT_FALSE(s.row("Dispenser")->locked());
    EXPECT_TRUE(s.row("Baker")->sellLabel()->isVisible);
    EXPECT_TRUE(s.row("Baker")->expand()->isVisible);

    // An answer that comes after the screen has gone changes nothing.
    w.tap(s.row("Baker")->buyLabel());
    // The question stays open while the screen slides away and is removed. From here on the checks
    // read only the world and the popup, not the screen.
    s.animateOff();
    w.advance(300);
    ASSERT_TRUE(ui(w).answer(2));
    EXPECT_EQ(owned(w, "Baker"), 1);
}

TEST(TwentyBuildingScreen, ALockedRowAnswersCantBuyAndAShortageChangesNothing) {
    // With no Cookie Cutter, Baker is locked, and with no cookies it is also too dear. The popup
    // speaks of the lock, so that check comes before the price.
    TieredWorld w(nlohmann::json{{"PlayerCurrency", 0}});
    Screen& s = openOld(w);
    const int before = w.played("notenough");
    w.tap(s.row("Baker")->picture());
    ASSERT_NE(ui(w).topModal(), nullptr);
    EXPECT_EQ(ui(w).topModal()->title, "Can't Buy");
    EXPECT_EQ(ui(w).topModal()->message, "Buy at least 1 of the previous structure to unlock this one.");
    EXPECT_EQ(w.played("notenough") - before, 1);
    ui(w).answer(1);
    // The first row has no row before it and is open from the start. A shortage there is answered
    // with the sound alone; the popup from Baker was dismissed so that the last check can show
    // this.
    w.tap(s.row("CookieCutter")->picture());
    EXPECT_EQ(w.played("notenough") - before, 2);
    EXPECT_EQ(owned(w, "CookieCutter"), 0);
    EXPECT_FALSE(ui(w).hasOpenModal());
}

TEST(TwentyBuildingScreen, SellingConfirmedRefusedAndTheLastUnitKept) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"OwnedBaker", 3}, {"PlayerCurrency", 0}, {"ConfirmActive", 1}});
    Screen& s = openOld(w);
    Row& baker = *s.row("Baker");
    // With three owned the next unit is priced at growth^3, and the sale pays half of that,
    // rounded down.
    const double sell = std::floor(priceAt(w, "Baker", 3) / 2);
    EXPECT_EQ(baker.sell(), sell);
    w.tap(baker.sellLabel());
    ASSERT_NE(ui(w).topModal(), nullptr);
    EXPECT_EQ(ui(w).topModal()->message, "Are you sure you want to sell a " + baker.record().displayName + " for\n" +
                                             numberformat::formatNumber(sell) + "\ncookies?");
    ui(w).answer(1);
    // Refusing must leave both the count and the balance untouched.
    EXPECT_EQ(owned(w, "Baker"), 3);
    EXPECT_EQ(balance(w), 0);
    w.tap(baker.sellLabel());
    ui(w).answer(2);
    EXPECT_EQ(owned(w, "Baker"), 2);
    EXPECT_EQ(balance(w), sell);

    // With the option off it sells at once, down to the last, which stays.
    game::toggleConfirm(w.rt());
    ASSERT_EQ(game::getConfirmEnabled(w.rt()), 0);
    // This takes the count from two to one, so the next tap meets the rule about the last unit.
    w.tap(baker.sellLabel());
    EXPECT_EQ(owned(w, "Baker"), 1);
    // The refusal is reported as an alert, so the alerts are counted here instead of looking for
    // an open popup.
    const std::size_t alerts = w.alerts().size();
    w.tap(baker.sellLabel());
    EXPECT_EQ(owned(w, "Baker"), 1);
    ASSERT_EQ(w.alerts().size(), alerts + 1);
    EXPECT_EQ(w.alerts().back().title, "Oops!");
    EXPECT_EQ(w.alerts().back().message, "You can't sell your last structure!");
}

TEST(TwentyBuildingScreen, ASaleThatMakesARowAffordableTurnsItLightAtOnce) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"OwnedBaker", 5}, {"PlayerCurrency", 0}, {"ConfirmActive", 0}});
    Screen& s = openOld(w);
    const double sell = s.row("Baker")->sell();
    // The balance is set short of Dispenser's price by exactly one sale of a Baker, so that sale
    // brings it up to the price itself. A balance equal to the price must count as enough.
    game::modifyCookieCount(w.rt(), s.row("Dispenser")->price() - sell);
    // The money was changed behind the screen's back, so the rows are refreshed by hand to start
    // from the dark look.
    s.reloadBackgroundImageData();
    EXPECT_TRUE(tieredrows::isDark(s.row("Dispenser")->background()));
    // No refresh is called after this tap: the sale has to relight the other rows itself.
    w.tap(s.row("Baker")->sellLabel());
    EXPECT_FALSE(tieredrows::isDark(s.row("Dispenser")->background()));
    // Under a translucent screen the backgrounds keep their look.
    s.group()->alpha = 0.7;
    // Taking all the cookies would darken the row on a refresh, so a row that is still light shows
    // that the refresh left it alone.
    game::modifyCookieCount(w.rt(), -balance(w));
    s.reloadBackgroundImageData();
    EXPECT_FALSE(tieredrows::isDark(s.row("Dispenser")->background()));
}

TEST(TwentyBuildingScreen, ADragFromBuyDuringAHoldScrollsTheListAndStopsTheAttempts) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"PlayerCurrency", kPlenty}, {"ConfirmActive", 0}});
    Screen& s = openOld(w);
    const pf::Point at = centre(s.row("Baker")->picture());
    w.driver().press(at.x, at.y);
    // One repeat, at about 1100 ms, has bought a unit before the finger moves.
    w.advance(1150);
    EXPECT_EQ(owned(w, "Baker"), 1);
    const double contentY = s.list()->content().y;
    // Eleven points are enough to turn the touch into a drag of the list, while the nine points
    // further down still count as a tap.
    w.driver().move(at.x, at.y - 11);
    w.driver().move(at.x, at.y - 40);
    EXPECT_LT(s.list()->content().y, contentY);
    EXPECT_FALSE(s.holding());
    // Neither the time still held nor the release may buy now, so the count stays at one.
    w.advance(500);
    w.driver().release(at.x, at.y - 40);
    EXPECT_EQ(owned(w, "Baker"), 1);

    // A release 9 points away still buys.
    w.advance(1000);
    const pf::Point again = centre(s.row("Baker")->picture());
    w.driver().press(again.x, again.y);
    w.driver().move(again.x, again.y - 9);
    w.driver().release(again.x, again.y - 9);
    EXPECT_EQ(owned(w, "Baker"), 2);
}

// The count in each case is what is owned before the single purchase, so 9 becomes 10 and reports
// that id. Lower ids are sent again along with a higher one: the 50th unit reports 50 and 10. The
// id ending in 200 comes with the 150th unit.
TEST(TwentyBuildingScreen, ReportsGameNetworkIdsAtTheThresholds) {
    struct Case {
        double before;
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {8, {}}, {9, {10}}, {48, {10}}, {49, {50, 10}}, {98, {50, 10}}, {99, {100, 50, 10}},
        {148, {100, 50, 10}}, {149, {200, 100, 50, 10}}, {199, {200, 100, 50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TieredWorld w({{"OwnedCookieCutter", 1}, {"OwnedBaker", c.before}, {"PlayerCurrency", 1e30}});
        // The prefix is set before the manager starts, and the short wait after it gives the login
        // time to finish. The purchase is made only once the login is confirmed.
        w.game().config().set("gamenetwork.achievementPrefix", "test.prefix.");
        gnmanager::init(w.rt());
        w.advance(50);
        ASSERT_TRUE(gnmanager::isLoggedIn(w.rt()));
        Screen& s = openOld(w);
        w.tap(s.row("Baker")->buyLabel());
        std::vector<std::string> ids;
        for (const auto& a : w.game().services().gameNetwork->achievements()) ids.push_back(a.id);
        std::vector<std::string> expected;
        for (int n : c.counts) expected.push_back("test.prefix.baker" + std::to_string(n));
        // The comparison includes the order, highest threshold first.
        EXPECT_EQ(ids, expected);
    }
    // The default prefix is our own.
    TieredWorld w;
    // The id is the prefix, the structure's name in lower case and the threshold, joined without a
    // separator before the number.
    EXPECT_EQ(tieredbuildingscreenold::achievementIds(w.rt(), "CookieCutter", 10),
              std::vector<std::string>{"doughdynasty.own.cookiecutter10"});
}

TEST(TwentyBuildingScreen, TheExpandControlOpensTwoUpgradeRowsWithTheList) {
    TieredWorld w({{"OwnedCookieCutter", 1}, {"OwnedBaker", 1}, {"PlayerCurrency", kPlenty}});
    Screen& s = openOld(w);
    // Noted before opening, because the two new rows push everything below Baker down by 2 * 85 =
    // 170.
    const double dispenserY = s.row("Dispenser")->group()->y;
    w.driver().press(centre(s.row("Baker")->expand()).x, centre(s.row("Baker")->expand()).y);  // acts on touch-down
    w.advance(400);
    tieredhost::ExpandControl& c = *s.host()->controlOf("Baker");
    ASSERT_TRUE(c.isExpanded());
    ASSERT_EQ(c.openCount(), 2);
    EXPECT_DOUBLE_EQ(c.upgrades(0)->group()->y, s.row("Baker")->group()->y + 85);
    EXPECT_DOUBLE_EQ(c.upgrades(1)->group()->y, s.row("Baker")->group()->y + 170);
    // The sub-rows must hold the same list as the screen, so that a drag begun on them can scroll
    // it.
    EXPECT_EQ(c.upgrades(0)->list(), s.list());
    EXPECT_EQ(c.upgrades(1)->list(), s.list());
    EXPECT_DOUBLE_EQ(s.row("Dispenser")->group()->y, dispenserY + 170);
    // Ends the touch that has been down since the control was pressed; the tap below needs a fresh
    // one.
    w.driver().release(0, 0);

    // A purchase in a sub-row refreshes the screen's rows.
    const double level = structList::findForStructure(w.rt(), "Baker")->level;
    // Baker starts at level 0 without its gold version, so its text shows the bare base rate.
    // After one level the main row must show something else, with no refresh called by the test.
    w.tap(c.upgrades(0)->buyLabel());
    EXPECT_EQ(structList::findForStructure(w.rt(), "Baker")->level, level + 1);
    EXPECT_NE(s.row("Baker")->productionText()->text(), "+" + numberformat::formatNumber(s.row("Baker")->record().baseCps) + " CpS");

    // The Cookie Cutter, with no upgrade record, opens two rows at 0/80 with nothing to buy.
    s.host()->toggle(*s.host()->controlOf("CookieCutter"));
    w.advance(400);
    tieredhost::ExpandControl& cc = *s.host()->controlOf("CookieCutter");
    ASSERT_EQ(cc.openCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // With no upgrade to sell, the rows have no buy control and no price text, so code that
        // uses either must allow for null.
        EXPECT_EQ(cc.upgrades(i)->buy(), nullptr);
        EXPECT_EQ(cc.upgrades(i)->priceText(), nullptr);
        EXPECT_EQ(cc.upgrades(i)->title()->text(), s.row("CookieCutter")->record().displayName);
    }
}

TEST(TwentyBuildingScreen, SlidesUpOverTheDimLayerAndTheCloseButtonLeadsToTheHub) {
    TieredWorld w;
    // Created directly and not through openOld, which would skip past the starting position below
    // the visible area.
    Screen& s = tieredbuildingscreenold::create(w.rt());
    const Globals& gl = w.rt().globals();
    EXPECT_GT(s.group()->y, gl.maxVisibleY);  // it starts below the visible area
    w.advance(300);
    EXPECT_DOUBLE_EQ(s.group()->y, 0);
    EXPECT_DOUBLE_EQ(s.dimLayer()->alpha, 0.45);
    // The dim layer swallows a touch that reaches it.
    const double start = balance(w);
    // A point near the bottom edge, clear of the rows. The unchanged balance is the sign that the
    // touch went no further.
    w.driver().tap(20, gl.maxVisibleY - 8);
    EXPECT_EQ(balance(w), start);

    const int hubs = test::menuHubsBuilt(w.rt());
    const int clicks = w.played("click");
    // The id is kept because the group is gone by the end and must not be reached through the
    // screen then.
    pf::ObjectId id = s.group()->id();
    w.tap(s.closeButton());
    EXPECT_EQ(w.played("click") - clicks, 1);
    // The hub is built at the tap itself, while this screen is still sliding down; the old group
    // is removed only when that ends.
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
    w.advance(300);
    EXPECT_EQ(w.rt().engine().findById(id), nullptr);  // removed once down
}

TEST(TwentyBuildingScreen, LockedOwnedAndOpenRowsPassTheLayoutAudit) {
    const settings::Value save = {{"DummyEntry", "1"}, {"PlayCount", 5}, {"PlayerCurrency", 1e6},
                                  {"OwnedCookieCutter", 3}, {"OwnedBaker", 1}};
    // One save serves three views: the screen as it opens and the variants named open and cutter.
    // The argument is joined with a colon in the view's name and with an underscore in the second
    // name, and the empty one adds neither.
    for (const char* arg : {"", "open", "cutter"}) {
        tieredtest::auditTableView(std::string("tieredbuildingscreenold") + (*arg ? ":" : "") + arg, save,
                                   std::string("tieredbuildingscreenold") + (*arg ? "_" : "") + arg);
    }
}

}  // namespace
