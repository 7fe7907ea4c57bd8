// The tiered building screen played as a player plays it, from prepared saves: the nine tiers and
// their locks, BUY and UPGRADE at quantities 1, 10 and 100 read back from the save and the
// analytics stand-in, refusals, the level cap, the secret of the first tier, drags that scroll,
// the quantity toggle, scroll memory, translucent menus and the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/shake.h"
#include "daily/dailywordmanager.h"
#include "platform/random.h"
#include "tieredworld.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/prices.h"
#include "tiered/tieredbuildingscreen.h"
#include "support/menuhub.h"

namespace {

using namespace dd;
using tieredbuildingscreen::StructureRow;
using tieredtest::TieredWorld;
namespace bl = buildingList;

// Enough for the purchases the tests make with it, so that a tap which buys nothing was stopped by
// something other than the price.
constexpr double kPlenty = 1e30;

// Runs long enough for a screen that slides in from a side to come to rest, since it takes no tap
// while it moves. The test about the slide itself calls create and advances on its own.
tieredbuildingscreen::Screen& openScreen(TieredWorld& w, const std::string& side = "none") {
    tieredbuildingscreen::Screen& s = tieredbuildingscreen::create(w.rt(), side);
    w.advance(300);
    return s;
}

// Scrolls the list so that the row stands at the top of it, then taps one of its controls.
void tapInRow(TieredWorld& w, tieredbuildingscreen::Screen& s, StructureRow& row, const pf::DisplayObject* control) {
    // Scroll positions run negative as the content moves up, so the row's own y, negated, brings
    // that row to the top. The scroll has to come before the tap, because the finger aims at where
    // the control stands on screen at that moment.
    s.list().list()->setScrollPosition(0, -row.group()->y);
    w.tap(control);
}

double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }

pf::Color colourOf(const tieredrows::ChunkPrice& p) { return p.mantissa()->fill; }
// Colours given as fractions to three places, as the look's own are written.
bool near(pf::Color a, pf::Color b) {
    // Red, green and blue may each differ by less than 0.001, which absorbs the rounding to three
    // places; alpha must match exactly.
    return std::fabs(a.r - b.r) < 1e-3 && std::fabs(a.g - b.g) < 1e-3 && std::fabs(a.b - b.b) < 1e-3 && a.a == b.a;
}
// The zero checks matter: white also has a red part above 0.7, but its green and blue are not 0.
bool isRed(pf::Color c) { return c.r > 0.7f && c.g == 0 && c.b == 0; }

// The price of n units as the game sums it, written out here so a wrong start or a wrong
// rounding in the screen shows.
double unitsFromTheCatalogue(TieredWorld& w, const std::string& name, double owned, int n, double factor = 1) {
    const bl::StructureRecord& r = bl::record(w.rt(), name);
    double sum = 0;
    // Unit numbers start at 1 and the exponent is one less: with 3 owned and 10 to buy, units 4 to
    // 13 are summed at exponents 3 to 12. The very first unit has exponent 0 and costs the base
    // cost.
    for (int unit = static_cast<int>(owned) + 1; unit <= owned + n; ++unit)
        sum += r.baseCost * std::pow(r.costAddedEachTime, unit - 1);
    // The fraction is dropped once, from the whole sum after the factor; cutting each unit's price
    // would lose up to one cookie per unit.
    return std::floor(sum * factor);
}

TEST(TieredBuildingScreen, ListsNineTiersOfFiveAndLocksEachRowUntilTheOneBeforeIsOwned) {
    // Every tier-1 structure is owned but the Stand: the Stand is offered (the Well is owned),
    // the Tree, first of tier 2, is not.
    TieredWorld w({{"OwnedCookiePress", 3}, {"OwnedBaker", 1}, {"OwnedDispenser", 2}, {"OwnedWell", 1}});
    tieredbuildingscreen::Screen& s = openScreen(w);
    ASSERT_EQ(s.headers().size(), 9u);
    ASSERT_EQ(s.rows().size(), 45u);
    for (int tier = 1; tier <= 9; ++tier)
        EXPECT_EQ(s.headers()[tier - 1]->title()->text(), "TIER " + std::to_string(tier) + " STRUCTS");
    EXPECT_EQ(s.rows().front()->name(), "CookiePress");
    EXPECT_EQ(s.rows().back()->name(), "Summoner");
    // Headers and rows alternate in the list: a header, then its tier's five rows.
    EXPECT_LT(s.headers()[1]->group()->parent()->y, s.row("Tree")->group()->y);
    // The header's group sits inside a parent, and that parent's y is the one to hold against the
    // rows'. Together with the line above, this puts the second header below the Stand and above
    // the Tree.
    EXPECT_GT(s.headers()[1]->group()->parent()->y, s.row("Stand")->group()->y);

    StructureRow& stand = *s.row("Stand");
    StructureRow& tree = *s.row("Tree");
    EXPECT_FALSE(stand.forceDarkBackground());
    EXPECT_TRUE(stand.buyButton().group()->isVisible);
    EXPECT_TRUE(tree.forceDarkBackground());
    EXPECT_FALSE(tree.buyPrice().has_value());
    EXPECT_EQ(tree.title()->text(), "Buy the previous Structure first!");
    EXPECT_TRUE(tieredrows::isDark(tree.background()));
    const std::vector<const pf::DisplayObject*> hidden = {tree.buyButton().group(), tree.upgradeButton().group(),
                                                          tree.production().group()};
    for (const pf::DisplayObject* o : hidden) EXPECT_FALSE(o->isVisible);
    EXPECT_EQ(tree.picture().picture()->fill, (pf::Color{0, 0, 0, 1}));
    EXPECT_TRUE(tree.picture().owned()->isVisible);  // the owned banner stays
    // The Cookie Press is never locked; the total reads the cookies per second.
    EXPECT_FALSE(s.rows().front()->forceDarkBackground());
    EXPECT_EQ(s.totalLabel().prefix()->text(), "Total +" + numberformat::formatNumber(game::getCookieCps(w.rt())));
    EXPECT_EQ(s.totalLabel().value()->text(), "/sec");

    // Buying the Stand unlocks the Tree at once.
    game::modifyCookieCount(w.rt(), kPlenty);
    // No time runs between this tap and the checks beyond the tap's own frames, so the unlock has
    // to happen within the purchase and not wait for a later refresh.
    tapInRow(w, s, stand, stand.buyButton().picture());
    EXPECT_FALSE(tree.forceDarkBackground());
    EXPECT_EQ(tree.title()->text(), bl::record(w.rt(), "Tree").displayName);
}

TEST(TieredBuildingScreen, BuyChargesTheSumOfTheUnitsAndKeepsEveryCount) {
    // Going from 3 to 13 passes the mark at 10; going from 0 to 100 passes 10, 50 and 100 in one
    // tap and must unlock them all, with 200 still closed.
    struct Row {
        int quantity;
        double owned;
        std::vector<std::string> achievements;  // unlocked by the tap
    } rows[] = {
        {1, 0, {}},
        {10, 3, {"CookiePress10"}},
        {100, 0, {"CookiePress10", "CookiePress50", "CookiePress100"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.quantity);
        TieredWorld w({{"StructureBuySpeed", row.quantity},
                       {"OwnedCookiePress", row.owned},
                       {"PlayerCurrency", kPlenty},
                       {"TipJarValue", 0}});
        tieredbuildingscreen::Screen& s = openScreen(w);
        StructureRow& press = *s.row("CookiePress");
        const double price = unitsFromTheCatalogue(w, "CookiePress", row.owned, row.quantity);
        ASSERT_EQ(press.buyPrice(), price);
        const double balance = game::getCookieCount(w.rt());
        w.tap(press.buyButton().picture());

        const double owned = row.owned + row.quantity;
        EXPECT_EQ(game::getCookieCount(w.rt()), balance - price);
        EXPECT_EQ(bl::record(w.rt(), "CookiePress").quantityOwned, owned);
        EXPECT_EQ(saved(w, "OwnedCookiePress"), owned);
        EXPECT_EQ(saved(w, "StatTotalStructsBought"), row.quantity);
        // The save gives owned presses but no lifetime count. In the second row the lifetime count
        // ends at 13, the 3 already owned and the 10 bought, while the bought statistic above
        // counts just the 10.
        EXPECT_EQ(saved(w, "LifeTimeQuantityCookiePress"), owned);
        EXPECT_EQ(saved(w, "TipJarValue"), 2 * 2 * row.quantity);  // 2 a unit, doubled for members
        for (const std::string& a : row.achievements) EXPECT_EQ(saved(w, "ACH" + a), 1) << a;
        EXPECT_EQ(saved(w, "ACHCookiePress200"), 0);
        EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyStruct_CookiePress"), 1);
        EXPECT_EQ(w.played("buy"), 1);
        // The row shows the next price and the new count; the piggy bank and income follow.
        EXPECT_EQ(press.buyPrice(), unitsFromTheCatalogue(w, "CookiePress", owned, row.quantity));
        EXPECT_EQ(press.picture().owned()->text(), numberformat::formatNumber(owned, "Long"));
        EXPECT_EQ(game::getCookieCps(w.rt()), owned);
        EXPECT_NE(w.named("risingCopy"), nullptr);
        w.advance(600);
        EXPECT_EQ(w.named("risingCopy"), nullptr);
    }
}

TEST(TieredBuildingScreen, PricesFollowTheEventAndTheStructureSaleReadAtBuild) {
    // Structure Sale at level 11 takes 5% off; a weekday event doubles structure prices.
    TieredWorld w({{"StructureBuySpeed", 10}, {"OwnedBaker", 3}, {"OwnedCookiePress", 1},
                   {"GameLevelStructureDiscount", 11}});
    w.rt().globals().eventStructPrice = 2;
    tieredbuildingscreen::Screen& s = openScreen(w);
    EXPECT_DOUBLE_EQ(s.structureDiscount(), 0.95);
    // Both factors act on the sum before it is cut to a whole number: 2 x 0.95 gives 1.9 times the
    // catalogue price for units 4 to 13.
    EXPECT_EQ(s.row("Baker")->buyPrice(), unitsFromTheCatalogue(w, "Baker", 3, 10, 2 * 0.95));
    // A level bought elsewhere changes nothing until the screen is built again.
    settings::saveVar(w.rt(), "GameLevelStructureDiscount", 50);
    // The level is raised both in the save and in the live record, so a reload that looked at
    // either one would show a new discount; 0.95 staying put means the screen keeps the value it
    // took when built.
    gameList::upgrade(w.rt(), "StructureDiscount").level = 50;
    s.reloadAllData();
    EXPECT_DOUBLE_EQ(s.structureDiscount(), 0.95);
}

TEST(TieredBuildingScreen, ARefusedBuyChargesNothingYetLogsTheFunnelAndChecksTheAchievements) {
    // Ten presses owned from an older version, never counted for their lifetime; no cookies.
    TieredWorld w({{"OwnedCookiePress", 10}, {"OwnedBaker", 0}});
    tieredbuildingscreen::Screen& s = openScreen(w);
    StructureRow& press = *s.row("CookiePress");
    // With 0 cookies the price must already be red, otherwise the refusal below would not test a
    // shortfall.
    ASSERT_TRUE(isRed(colourOf(press.buyPriceText())));
    w.tap(press.buyButton().picture());
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 10);
    EXPECT_EQ(game::getCookieCount(w.rt()), 0);
    EXPECT_EQ(saved(w, "StatTotalStructsBought"), 0);
    pf::Text* shortage = w.driver().firstByText("Not enough cookies!");
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->fill, pf::Color::rgb255(200, 0, 0));
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    // Even so, the funnel is logged (the lifetime count was 0) and the counts are checked.
    EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyStruct_CookiePress"), 1);
    // This is also what silences the second refusal: the funnel is logged while the lifetime count
    // is 0, and the first tap raised it to the 10 owned.
    EXPECT_EQ(saved(w, "LifeTimeQuantityCookiePress"), 10);
    EXPECT_EQ(saved(w, "ACHCookiePress10"), 1);
    // The float rises away and goes; the next refusal logs no second funnel event.
    w.advance(2200);
    EXPECT_EQ(w.driver().firstByText("Not enough cookies!"), nullptr);
    w.tap(press.buyButton().picture());
    EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyStruct_CookiePress"), 1);
}

TEST(TieredBuildingScreen, UpgradeBuysLevelsAtOnePointSixAndStopsAtTheTopLevel) {
    // A tap buys the chosen quantity or the levels left below 80, whichever is less: 10 from level
    // 75 buys 5, 100 from level 79 buys 1, and 100 from level 0 buys 80.
    struct Row {
        int quantity;
        int level;
        int bought;  // levels the tap buys
    } rows[] = {{1, 0, 1}, {10, 3, 10}, {100, 0, 80}, {10, 75, 5}, {100, 79, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.quantity) + " at level " + std::to_string(row.level));
        // One Cookie Press is owned to unlock the Baker row; the upgrades need no Baker owned.
        TieredWorld w({{"StructureBuySpeed", row.quantity},
                       {"LevelBakerUpgrades", row.level},
                       {"OwnedCookiePress", 1},
                       {"PlayerCurrency", kPlenty}});
        tieredbuildingscreen::Screen& s = openScreen(w);
        StructureRow& baker = *s.row("Baker");
        // A reference to the live record, so reading u.level after the tap gives the new level.
        const structList::StructUpgradeRecord& u = *structList::findForStructure(w.rt(), "Baker");
        double price = 0;
        // The first level bought costs the base cost times 1.6 to the power of the current level.
        // From level 3 with 10 to buy, that is powers 3 to 12, cut to a whole number once at the
        // end.
        for (int level = row.level; level < row.level + row.bought; ++level) price += u.baseCost * std::pow(1.6, level);
        price = std::floor(price);
        ASSERT_EQ(baker.upgradePrice(), price);
        EXPECT_EQ(baker.upgradeButton().subLabel()->text(), "Level " + std::to_string(row.level));
        const double balance = game::getCookieCount(w.rt());
        tapInRow(w, s, baker, baker.upgradeButton().picture());
        EXPECT_EQ(game::getCookieCount(w.rt()), balance - price);
        EXPECT_EQ(u.level, row.level + row.bought);
        EXPECT_EQ(saved(w, "LevelBakerUpgrades"), row.level + row.bought);
        // 5 a level, doubled: 10 levels put in 100 and the capped 5 levels put in 50, so the
        // levels really bought count, not the quantity chosen.
        EXPECT_EQ(saved(w, "TipJarValue"), 2 * 5 * row.bought);
        EXPECT_EQ(baker.upgradeButton().subLabel()->text(), "Level " + std::to_string(row.level + row.bought));
    }
}

TEST(TieredBuildingScreen, AtTheTopLevelUpgradeReadsBoughtAndATapChangesNothing) {
    TieredWorld w({{"StructureBuySpeed", 10}, {"LevelBakerUpgrades", 80}, {"OwnedCookiePress", 1},
                   {"PlayerCurrency", 1e9}});
    tieredbuildingscreen::Screen& s = openScreen(w);
    StructureRow& baker = *s.row("Baker");
    EXPECT_FALSE(baker.upgradePrice().has_value());
    EXPECT_EQ(baker.upgradePriceText().mantissa()->text(), "Bought");
    tapInRow(w, s, baker, baker.upgradeButton().picture());
    EXPECT_EQ(game::getCookieCount(w.rt()), 1e9);
    EXPECT_EQ(saved(w, "LevelBakerUpgrades"), 80);
    EXPECT_EQ(saved(w, "TipJarValue"), 0);
    pf::Text* notice = w.driver().firstByText("Max Level!");
    ASSERT_NE(notice, nullptr);
    // Green and without the shake: the top level is a notice, not the red refusal for a lack of
    // cookies.
    EXPECT_EQ(notice->fill, pf::Color::rgb255(0, 200, 0));
    EXPECT_FALSE(shake::isRunning(w.rt()));
    // A shortfall below the top is refused like BUY.
    TieredWorld poor({{"LevelBakerUpgrades", 5}, {"OwnedCookiePress", 1}});
    tieredbuildingscreen::Screen& p = openScreen(poor);
    tapInRow(poor, p, *p.row("Baker"), p.row("Baker")->upgradeButton().picture());
    EXPECT_EQ(saved(poor, "LevelBakerUpgrades"), 5);
    EXPECT_NE(poor.driver().firstByText("Not enough cookies!"), nullptr);
}

TEST(TieredBuildingScreen, TheFirstTierAsAStaircaseFindsSecretOneOnce) {
    // Counts of 1, 2, 3 and 4 with the fifth step one short: a Stand bought at the default
    // quantity of 1 makes it 5 and completes the staircase.
    const nlohmann::json stairs = {{"OwnedCookiePress", 1}, {"OwnedBaker", 2}, {"OwnedDispenser", 3},
                                   {"OwnedWell", 4},        {"OwnedStand", 4}, {"PlayerCurrency", kPlenty}};
    const auto& shown = [](TieredWorld& w) -> const auto& { return w.rt().get<customalertimage::Log>().shown; };
    {
        TieredWorld w(stairs);
        tieredbuildingscreen::Screen& s = openScreen(w);
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyButton().picture());
        EXPECT_EQ(saved(w, "SecretFound1"), 1);
        EXPECT_EQ(saved(w, "UnlockedShowcaseSecret1"), 1);
        EXPECT_EQ(w.played("secretfound"), 1);
        ASSERT_EQ(shown(w).size(), 1u);
        EXPECT_EQ(shown(w)[0].title, "Secret Found!");
        EXPECT_EQ(shown(w)[0].message,
                  "You've found a secret! See all secrets by going to Main Menu > Profile > Secrets");
        EXPECT_EQ(shown(w)[0].picture.frame, "GameButtonsRound_secrets");
    }
    {
        // Found before: the same staircase finds nothing.
        nlohmann::json found = stairs;
        found["SecretFound1"] = 1;
        TieredWorld w(found);
        tieredbuildingscreen::Screen& s = openScreen(w);
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyButton().picture());
        EXPECT_EQ(w.played("secretfound"), 0);
        EXPECT_TRUE(shown(w).empty());
    }
    {
        // Not a staircase (two Stands too many): nothing, even when the buy is refused.
        nlohmann::json off = stairs;
        // 6 breaks the rule that each count is one above the one before, and with no cookies the
        // tap cannot change it.
        off["OwnedStand"] = 6;
        off["PlayerCurrency"] = 0;
        TieredWorld w(off);
        tieredbuildingscreen::Screen& s = openScreen(w);
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyButton().picture());
        EXPECT_EQ(saved(w, "SecretFound1"), 0);
    }
    {
        // A refused buy checks too: the staircase was reached elsewhere.
        nlohmann::json made = stairs;
        // Already 1, 2, 3, 4, 5, and the refused tap leaves it so; the check runs on the tap, not
        // just on a successful purchase.
        made["OwnedStand"] = 5;
        made["PlayerCurrency"] = 0;
        TieredWorld w(made);
        tieredbuildingscreen::Screen& s = openScreen(w);
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyButton().picture());
        EXPECT_EQ(saved(w, "SecretFound1"), 1);
    }
}

TEST(TieredBuildingScreen, ADragThatStartsOnBuyScrollsTheListAndBuysNothing) {
    TieredWorld w(nlohmann::json{{"PlayerCurrency", kPlenty}});
    tieredbuildingscreen::Screen& s = openScreen(w);
    // The middle is taken once, with the list at its top, so the list has to be set back to 0
    // before the point is used again.
    const pf::Point c = pf::Driver::centre(*s.row("CookiePress")->buyButton().picture());
    w.driver().swipe(c.x, c.y, c.x, c.y - 11, 100);
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 0);
    EXPECT_LT(s.list().list()->scrollPosition().y, 0);
    // Sideways the list does not scroll, and the drag still buys nothing.
    s.list().list()->setScrollPosition(0, 0);
    w.driver().swipe(c.x, c.y, c.x + 11, c.y, 100);
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 0);
    // A release 9 points away is still a tap.
    w.driver().swipe(c.x, c.y, c.x + 9, c.y, 100);
    // The swipes pin the limit between tap and drag: 11 points of movement, up or sideways,
    // cancels the purchase, and 9 points still buys.
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 1);
}

TEST(TieredBuildingScreen, TheQuantityToggleCyclesAndRepricesAndHidesBelowFifteenBakeryPoints) {
    // e^15 is about 3.3 million: four million earned is 15 bakery points.
    TieredWorld w({{"MasterLifetimeCurrency", 4e6}, {"OwnedCookiePress", 2}});
    tieredbuildingscreen::Screen& s = openScreen(w);
    buyquantity::BuyQuantityButton& toggle = s.quantityToggle();
    // The points are the whole part of the natural logarithm of lifetime earnings: ln 4,000,000 is
    // about 15.2 and shows the toggle, ln 3,000,000 is about 14.9 and hides it.
    ASSERT_TRUE(toggle.group()->isVisible);
    EXPECT_EQ(toggle.shownLabel()->text(), "x1");
    w.tap(toggle.picture());
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 10);
    EXPECT_EQ(toggle.shownLabel()->text(), "x10");
    EXPECT_EQ(s.buyQuantity(), 10);
    EXPECT_EQ(s.row("CookiePress")->buyPrice(), unitsFromTheCatalogue(w, "CookiePress", 2, 10));
    EXPECT_EQ(w.played("click"), 1);
    w.tap(toggle.picture());
    w.tap(toggle.picture());
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 1);

    // Below 15 the toggle is hidden, and the saved quantity still counts.
    TieredWorld low({{"MasterLifetimeCurrency", 3e6}, {"StructureBuySpeed", 100}});
    tieredbuildingscreen::Screen& l = openScreen(low);
    EXPECT_FALSE(l.quantityToggle().group()->isVisible);
    EXPECT_EQ(l.buyQuantity(), 100);
    // From 100 a working toggle would go round to 1, so the unchanged 100 shows that the hidden
    // one took no tap.
    low.tap(l.quantityToggle().picture());
    EXPECT_EQ(saved(low, "StructureBuySpeed"), 100);
}

TEST(TieredBuildingScreen, TheListComesBackWhereItWasLeft) {
    TieredWorld w;
    tieredbuildingscreen::Screen& s = openScreen(w);
    s.list().list()->setScrollPosition(0, -1234);
    w.tap(w.named("backButton"));
    w.advance(300);
    EXPECT_EQ(w.named("tieredbuildingscreen"), nullptr);
    // The place is held in the runtime rather than in the screen, so it outlives the screen, while
    // a new world with a new runtime begins at 0.
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastBuildingScrollY, -1234);
    tieredbuildingscreen::Screen& again = openScreen(w, "left");
    EXPECT_EQ(again.list().list()->scrollPosition().y, -1234);
    // A restart of the app starts at the top.
    TieredWorld fresh;
    EXPECT_EQ(openScreen(fresh).list().list()->scrollPosition().y, 0);
}

TEST(TieredBuildingScreen, TheRefreshRecoloursPricesOnlyWhileMenusAreOpaque) {
    for (bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        TieredWorld w(nlohmann::json{{"TranslucentMenus", translucent ? 1 : 0}});
        tieredbuildingscreen::Screen& s = openScreen(w);
        EXPECT_EQ(s.group()->alpha, translucent ? 0.7 : 1.0);
        StructureRow& press = *s.row("CookiePress");
        ASSERT_TRUE(isRed(colourOf(press.buyPriceText())));
        game::modifyCookieCount(w.rt(), kPlenty);  // earned elsewhere
        w.advance(500);
        // One line for both cases: opaque menus have turned the price from red by now, while
        // translucent ones must still show it red although the cookies are there.
        EXPECT_EQ(isRed(colourOf(press.buyPriceText())), translucent);
        // A purchase reloads everything, translucent or not.
        w.tap(press.buyButton().picture());
        EXPECT_FALSE(isRed(colourOf(press.buyPriceText())));
    }
}

TEST(TieredBuildingScreen, BackAndTheBackKeyLeadToTheMenuHub) {
    for (bool key : {false, true}) {
        TieredWorld w;
        openScreen(w, "right");
        if (key) {
            EXPECT_TRUE(w.driver().key("back"));
        } else {
            w.tap(w.named("backButton"));
        }
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
        EXPECT_EQ(w.played("click"), 1);
        w.advance(300);
        EXPECT_EQ(w.named("tieredbuildingscreen"), nullptr);
    }
}

TEST(TieredBuildingScreen, SlidesInFromItsSideAndTakesNoTapWhileMoving) {
    TieredWorld w(nlohmann::json{{"PlayerCurrency", kPlenty}});
    // openScreen is not used here because its 300 ms would carry the slide past its end.
    tieredbuildingscreen::Screen& s = tieredbuildingscreen::create(w.rt(), "left");
    EXPECT_FALSE(s.isActive());
    EXPECT_LT(s.group()->x, 0);
    w.advance(70);  // half way in
    w.tap(s.row("CookiePress")->buyButton().picture());
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 0);
    w.advance(300);
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(s.group()->x, 0);
    // The same tap that did nothing in motion now buys, so it was the movement that held it back
    // and not the price or a lock.
    w.tap(s.row("CookiePress")->buyButton().picture());
    EXPECT_EQ(saved(w, "OwnedCookiePress"), 1);
}

TEST(TieredBuildingScreen, ScreenshotModeHidesTheBackButtonAndTheToggle) {
    // Four million earned would show the toggle in normal play, so its absence below comes from
    // the mode.
    TieredWorld w(nlohmann::json{{"MasterLifetimeCurrency", 4e6}});
    w.rt().globals().screenshotMode2 = true;
    tieredbuildingscreen::Screen& s = openScreen(w);
    EXPECT_FALSE(s.quantityToggle().group()->isVisible);
    EXPECT_FALSE(s.list().screen().backButton()->isVisible);
}

TEST(TieredBuildingScreen, ProductionAndGoldLooksOfARow) {
    const std::vector<std::string> tier1 = {"CookiePress", "Baker", "Dispenser", "Well", "Stand"};
    auto allGold = [&](nlohmann::json save) {
        // Gold on all five structures of the tier is what turns the gold look into platinum.
        for (const std::string& k : tier1) save["Bought" + k + "Gold"] = 1;
        return save;
    };
    // The expected texts follow from 5 a second per Baker. Gold with 10 owned adds 10 x 10%,
    // doubling it to 10. Platinum adds 10 x 100%, so 5 x 11 = 55. Two levels give 5 x 1.27 x 1.27
    // = 8.06, shown as 8. The first milestone doubles it to 10.
    struct Row {
        const char* what;
        nlohmann::json save;
        const char* production;  // of one Baker (5 a second before any factor)
        tieredrows::GoldLook look;
    } rows[] = {
        {"plain", {{"OwnedBaker", 10}}, "+5", tieredrows::GoldLook::None},
        {"gold: +10% a unit", {{"OwnedBaker", 10}, {"BoughtBakerGold", 1}}, "+10", tieredrows::GoldLook::Gold},
        {"platinum: +100% a unit", allGold({{"OwnedBaker", 10}}), "+55", tieredrows::GoldLook::Platinum},
        {"two levels at 1.27", {{"OwnedBaker", 10}, {"LevelBakerUpgrades", 2}}, "+8", tieredrows::GoldLook::None},
        {"the tier's first milestone", {{"OwnedCookiePress", 10}, {"OwnedBaker", 10}, {"OwnedDispenser", 10},
                                        {"OwnedWell", 10}, {"OwnedStand", 10}}, "+10", tieredrows::GoldLook::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        nlohmann::json save = row.save;
        // A locked row hides its production, so one press is added where the case gives none; the
        // milestone case keeps its own 10.
        if (!save.contains("OwnedCookiePress")) save["OwnedCookiePress"] = 1;  // the Baker is offered
        TieredWorld w(save);
        tieredbuildingscreen::Screen& s = openScreen(w);
        StructureRow& baker = *s.row("Baker");
        EXPECT_EQ(baker.production().prefix()->text(), row.production);
        EXPECT_EQ(tieredrows::goldLookOf(w.rt(), baker.record(), bl::hasAllGoldForTier(w.rt(), 1)), row.look);
        const pf::Image* picture = baker.picture().picture();
        const pf::Image* frame = baker.picture().frame();
        switch (row.look) {
            case tieredrows::GoldLook::None:
                EXPECT_EQ(picture->fill, (pf::Color{1, 1, 1, 1}));
                EXPECT_EQ(picture->fillEffect, "");
                break;
            case tieredrows::GoldLook::Gold:
                EXPECT_EQ(picture->fillEffect, "filter.monotone");
                EXPECT_TRUE(near(picture->fill, {0.906f, 0.757f, 0.067f, 1}));
                EXPECT_TRUE(near(frame->fill, {1, 0.863f, 0.192f, 1}));
                EXPECT_EQ(frame->fillEffect, "");
                break;
            case tieredrows::GoldLook::Platinum:
                EXPECT_TRUE(near(picture->fill, {0.792f, 0.851f, 0.906f, 1}));
                EXPECT_EQ(frame->fillEffect, "filter.monotone");
                EXPECT_TRUE(near(frame->fill, {0.647f, 0.788f, 0.969f, 1}));
                break;
        }
    }
}

TEST(TieredBuildingScreen, MilestoneButtonsLightAtTheirCountAndTellTheirBoost) {
    // Every tier-1 structure owned 25 times: the first two milestones (10 and 25) are lit.
    nlohmann::json save;
    for (const char* k : {"CookiePress", "Baker", "Dispenser", "Well", "Stand"}) save[std::string("Owned") + k] = 25;
    TieredWorld w(save);
    tieredbuildingscreen::Screen& s = openScreen(w);
    const auto& buttons = s.headers()[0]->buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_TRUE(buttons[0]->lit());
    EXPECT_TRUE(buttons[1]->lit());
    EXPECT_FALSE(buttons[2]->lit());
    EXPECT_EQ(buttons[2]->picture()->fill, (pf::Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(buttons[2]->label()->text(), "50");
    // Nothing of tier 2 is owned, so 25 of everything in tier 1 must not light its buttons.
    EXPECT_FALSE(s.headers()[1]->buttons()[0]->lit());
    s.list().list()->setScrollPosition(0, 0);
    // An unlit button still answers a tap, telling what is needed to light it.
    w.tap(buttons[2]->picture());
    const auto& shown = w.rt().get<customalertimage::Log>().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "3x Boost");
    EXPECT_EQ(shown[0].message,
              "Get at least 50 of each Tier 1 Structure and then all Tier 1 Structures will get an extra 3x boost!");
    EXPECT_EQ(shown[0].picture.frame, "GameButtons_gameupgrades");
    EXPECT_EQ(shown[0].picture.width, 70);
}

TEST(TieredBuildingScreen, WhatItBoughtLoadsIntoTheNextGame) {
    // Declared before both worlds so that the folder is removed after them. Given a documents
    // path, a game uses that folder instead of a fresh one, and the inner braces end the first
    // game before the second starts on the same files.
    test::TempDir docs;
    {
        TieredWorld w({{"PlayerCurrency", kPlenty}, {"StructureBuySpeed", 10}}, {.documents = docs.path()});
        tieredbuildingscreen::Screen& s = openScreen(w);
        w.tap(s.row("CookiePress")->buyButton().picture());
        w.tap(s.row("CookiePress")->upgradeButton().picture());
        settings::forceSave(w.rt());
    }
    // The empty save adds no key of its own, so the counts below can come only from what the first
    // game wrote.
    TieredWorld next(nlohmann::json::object(), {.documents = docs.path()});
    EXPECT_EQ(bl::record(next.rt(), "CookiePress").quantityOwned, 10);
    EXPECT_EQ(structList::findForStructure(next.rt(), "CookiePress")->level, 10);
    EXPECT_EQ(saved(next, "StatTotalStructsBought"), 10);
    EXPECT_EQ(saved(next, "LifeTimeQuantityCookiePress"), 10);
}

TEST(TieredBuildingScreen, TheFieldUnderTheScreenTakesNoTouch) {
    // The Structures panel, kept hidden by the scene, shows when it can be seen.
    auto panelShows = [](TieredWorld& w) {
        // The panel can exist while hidden, so finding it proves nothing; its effective alpha
        // tells whether it can be seen.
        const pf::DisplayObject* panel = w.named("buildingupgradesscreen");
        return panel && panel->effectiveAlpha() > 0;
    };
    // The bottom bar's Structures button, on the field, opens its panel.
    {
        TieredWorld field;
        // The control case: without a screen on top the same button must open the panel, or the
        // second half would prove nothing by finding it closed.
        field.tap(field.named("GameButtons_structures"));
        field.advance(400);
        ASSERT_TRUE(panelShows(field));
    }
    TieredWorld w;
    // Taken before the screen opens and tapped as a bare point, so the finger lands where the
    // field's button lies underneath.
    const pf::Point button = pf::Driver::centre(*w.named("GameButtons_structures"));
    openScreen(w);
    w.driver().tap(button.x, button.y);
    w.advance(400);
    EXPECT_FALSE(panelShows(w));
}

TEST(TieredBuildingScreen, BothScreensTellTheHiddenWordHuntWhereThePlayerIs) {
    namespace hunt = dailywordmanager;
    // 600 a second, enough for letters; the word BAKE with its letters on the building screen
    // (as the hunt calls it), the Super Structures screen and two others.
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 600}});
    // The half puts the draw in the middle of its slot, so that rounding cannot tip it into a
    // neighbour: with 10 slots, the entry at index 2 would get 0.25, which times 10 is 2.5 and
    // falls to 2.
    auto slot = [](std::string_view name) {
        const auto& l = hunt::screenList();
        return (static_cast<double>(std::find(l.begin(), l.end(), name) - l.begin()) + 0.5) / hunt::kSlotCount;
    };
    pf::ScriptedRandom draws({0.5 / hunt::kWordCount, slot("buildingupgradesscreen"), slot("candyupgradesscreen"),
                              slot("eventsscreen"), slot("settingsscreen"), 0.5});
    w.game().setRandom(&draws);
    hunt::pickNewWord(w.rt());
    tieredbuildingscreen::Screen& s = openScreen(w);
    w.advance(600);
    ASSERT_NE(hunt::letterTile(w.rt()), nullptr);
    // The id is kept, not the pointer, because the tile is removed before it is looked for again.
    const pf::ObjectId first = hunt::letterTile(w.rt())->id();
    s.animateOff("none");
    (void)candyupgradesscreen::create(w.rt());
    w.advance(600);
    EXPECT_EQ(w.rt().engine().findById(first), nullptr);  // the building screen's letter went
    ASSERT_NE(hunt::letterTile(w.rt()), nullptr);       // and the Super Structures screen's came
    EXPECT_NE(hunt::letterTile(w.rt())->id(), first);
    // draws is destroyed before w, having been declared later, and the services keep just the
    // pointer, so it is taken away while draws still exists.
    w.game().setRandom(nullptr);
}

}  // namespace
