// The three rows that open under a structure, bought as a player would from prepared saves in a
// small host list (the Friend Structures screen's form: upgrade, gold, boost): labels, discs,
// prices and their attempts, the last level, the gold version and its info text, the boost with
// its countdown, glow and pulse; the pages the shop tabs show; and the screen table's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screentable.h"
#include "catalogue/boostmanager.h"
#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/shake.h"
#include "scene/income.h"
#include "support/hud.h"
#include "support/layoutaudit.h"
#include "support/shots.h"
#include "tieredworld.h"
#include "tiered/boostbuildingupgradesscreen.h"
#include "tiered/goldbuildingupgradesscreen.h"
#include "tiered/goldsuperstructupgrades.h"
#include "tiered/hostsample.h"
#include "tiered/structupgradesscreen.h"

namespace {

using namespace dd;
using tieredhostsample::Sample;
using tieredtest::TieredWorld;
namespace bl = buildingList;

using UpgradeRow = structupgradesscreen::Row;
using GoldRow = goldbuildingupgradesscreen::Row;
using BoostRow = boostbuildingupgradesscreen::Row;

// A key missing from the save reads as 0, so the checks against 0 below hold both for a key never
// written and for one written as 0.
double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }
double cookies(TieredWorld& w) { return game::getCookieCount(w.rt()); }
double rainbow(TieredWorld& w) { return currencymanager::getCurrencyAvailableHard(w.rt()); }

// The host list of `tier` in `host`'s form, with `structure`'s row open and popped in.
Sample& openRow(TieredWorld& w, const std::string& structure, std::string_view host = "friendbuildingupgradesscreen",
                int tier = 1) {
    // `host` must name an existing form, since the lookup's result is dereferenced unchecked, and
    // `structure` must belong to `tier`, since the list holds just that tier's rows. Super
    // structures therefore need both arguments changed.
    Sample& s = tieredhostsample::open(w.rt(), *tieredhost::findHostForm(host),
                                       tieredhostsample::tierStructures(w.rt(), tier));
    w.advance(200);
    // Scrolls the row up to the place of the first item so that its control and the rows opening
    // below it can be tapped. The first row has y equal to kFirstItemY and gives 0; a row 100
    // points lower gives -100.
    s.list()->setScrollPosition(0, -(s.row(structure)->group->y - tieredhostsample::kFirstItemY));
    w.tap(s.row(structure)->control);
    // The rows pop in after the tap; without this wait a test could tap or measure one that is
    // still moving.
    w.advance(300);
    return s;
}

// A title set in the middle of the row at 22 pt (smaller only where the words need it).
bool centredAt22(const pf::Text* t) {
    return t->anchorX == 0.5 && t->y == 0 && t->style().fontSize > 16 && t->style().fontSize <= 22;
}

// The cast is unchecked, so the index and the type must agree. In the friend form 0 is the
// upgrade, 1 the gold and 2 the boost row; in the super form the gold row is at 0. The structure's
// row must be open, because the sub-rows hang on its `expand`.
template <class RowT>
RowT& subRow(const Sample& s, const std::string& structure, int i) {
    return static_cast<RowT&>(*s.row(structure)->expand->upgrades(i));
}

// ---- the upgrade row ------------------------------------------------------------------------------

TEST(UpgradeRow, LabelsReadTheNameOfTheirTenLevelsAndEveryRecordsNamesSuffice) {
    // The table sits on the edges where the name changes. Ten levels share a name, so level 11 is
    // the second name at V1: (11 - 1) / 10 = 1 counts the names passed and (11 - 1) % 10 + 1 = 1
    // is the version. The disc's colour changes with the name.
    TieredWorld w;
    const structList::StructUpgradeRecord& press = *structList::findForStructure(w.rt(), "CookiePress");
    const structList::StructUpgradeRecord& bean = *structList::findForStructure(w.rt(), "MagicBean");
    struct Case {
        const structList::StructUpgradeRecord& record;
        int level;
        const char* label;
        const char* disc;
    } cases[] = {
        {press, 1, "Large Press V1", "sapphire"},      {press, 3, "Large Press V3", "sapphire"},
        {press, 9, "Large Press V9", "sapphire"},      {press, 10, "Large Press V10", "sapphire"},
        {press, 11, "Stainless Steel V1", "pink"},     {press, 20, "Stainless Steel V10", "pink"},
        {press, 79, "Automatic Press V9", "orange"},   {press, 80, "Automatic Press V10", "orange"},
        {bean, 71, "Automated Planting V1", "orange"}, {bean, 80, "Automated Planting V10", "orange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(structupgradesscreen::levelLabel(c.record, c.level), c.label);
        EXPECT_EQ(structupgradesscreen::discColour(c.record, c.level), c.disc);
    }
    // Every record has a label for each of its levels that is not a made-up name.
    for (const auto& [key, r] : structList::structTable(w.rt()))
        for (int level = 1; level <= r.maxLevel; ++level)
            EXPECT_EQ(structupgradesscreen::levelLabel(r, level).find(r.name), std::string::npos) << key << level;
}

// The row advertises the level to be bought while the banner counts the levels owned, hence V1
// beside 0/80. The number is 1500, its text is grouped.
TEST(UpgradeRow, AFreshRecordShowsLevelOneTheFirstDiscAndTheFirstPrice) {
    TieredWorld w;
    Sample& s = openRow(w, "CookiePress");
    UpgradeRow& row = subRow<UpgradeRow>(s, "CookiePress", 0);
    EXPECT_EQ(row.title()->text(), "Large Press V1");
    EXPECT_EQ(row.banner()->text(), "0/80");
    EXPECT_EQ(row.disc()->name, "circle-sapphire");
    EXPECT_EQ(row.unitPrice(), 1500);
    EXPECT_EQ(row.priceText()->text(), "1,500");
    EXPECT_TRUE(row.buy()->isVisible);
}

// The unit price belongs to the next level alone, the quantity price to the levels a tap could
// reach. Ten from 0 sum to 1500 x (1.6^10 - 1) / 0.6 = 2,746,279.07, floored to 2,746,279. From 30
// a quantity of 100 is cut to the 50 levels left before 80, and from 79 to one, where both prices
// agree.
TEST(UpgradeRow, PricesAreTheUnitPriceFlooredAndTheSumOfTheNextLevelsFlooredOnce) {
    struct Case {
        int quantity, level;
        double unit, sum;
    } cases[] = {
        {1, 0, 1500, 1500},
        {1, 1, 2400, 2400},
        {10, 0, 1500, std::floor(1500 * (std::pow(1.6, 10) - 1) / 0.6)},
        {100, 30, std::floor(1500 * std::pow(1.6, 30)), 1500 * std::pow(1.6, 30) * (std::pow(1.6, 50) - 1) / 0.6},
        {100, 79, std::floor(1500 * std::pow(1.6, 79)), std::floor(1500 * std::pow(1.6, 79))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TieredWorld w(nlohmann::json{{"StructureBuySpeed", c.quantity}, {"LevelCookiePressUpgrades", c.level}});
        UpgradeRow& row = subRow<UpgradeRow>(openRow(w, "CookiePress"), "CookiePress", 0);
        EXPECT_EQ(row.buyQuantity(), c.quantity);
        EXPECT_EQ(row.unitPrice(), c.unit);
        // The price is an optional, empty when nothing is left to buy; stopping here keeps the
        // lines below from dereferencing an empty one.
        ASSERT_TRUE(row.quantityPrice());
        // The expected sum is a closed form and may differ from the row's own arithmetic in the
        // last bits, so the comparison is relative. The floor is checked separately, since one of
        // the table's sums is not floored.
        EXPECT_NEAR(*row.quantityPrice(), c.sum, c.sum * 1e-13);
        EXPECT_EQ(*row.quantityPrice(), std::floor(*row.quantityPrice()));
    }
}

// A tap with quantity n is n separate single-level purchases, not one purchase of a bundle: it
// gets as far as the cookies or the top level allow. With 7740 cookies the first three of ten
// attempts succeed, the other seven fail, and one float, one sound and one shake are seen for the
// whole tap.
TEST(UpgradeRow, ATapMakesNAttemptsWithFeedbackOnlyOnTheLastOne) {
    const double threeLevels = 1500 + 2400 + 3840;
    struct Case {
        const char* what;
        int quantity, level;
        double balance;
        int levelAfter;
        const char* floatText;  // the last attempt's float, "" for none
        int buys, notEnough;
        bool shakes;
    } cases[] = {
        {"one level, exactly paid", 1, 0, 1500, 1, "", 1, 0, false},
        {"ten from 78: two bought, then the top", 10, 78, 1e300, 80, "Max Level!", 1, 0, false},
        {"ten with three levels' cookies", 10, 0, threeLevels, 3, "Not enough cookies!", 0, 1, true},
        {"ten when one is paid for: bright, one bought", 10, 0, 1500, 1, "Not enough cookies!", 0, 1, true},
        {"nothing to pay with", 1, 0, 0, 0, "Not enough cookies!", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TieredWorld w(nlohmann::json{{"StructureBuySpeed", c.quantity},
                                     {"LevelCookiePressUpgrades", c.level},
                                     {"OwnedCookiePress", 1000},
                                     {"TipJarValue", 0}});
        game::stopGameLoop(w.rt());  // a thousand presses would bake during the tap
        // The balance is set after the loop is stopped and not through the save, so no baking can
        // slip in between and the exact comparison of cookies further down holds.
        game::modifyCookieCount(w.rt(), c.balance);
        Sample& s = openRow(w, "CookiePress");
        UpgradeRow& row = subRow<UpgradeRow>(s, "CookiePress", 0);
        // The row is bright when one level can be paid for, whatever the quantity: 1500 cookies
        // light it even at x10, where the sum is 2,746,279. The constant suffices at level 78 as
        // well, because that case holds 1e300 cookies.
        EXPECT_EQ(tieredrows::isDark(row.background()), c.balance < 1500);
        const double cpsBefore = game::getCookieCps(w.rt());
        const int changes = s.changes();
        // Counted as a difference, because the world adds up sounds from its start and opening the
        // row comes before the tap.
        const int buysBefore = w.played("buy");
        w.tap(row.buyLabel());

        EXPECT_EQ(row.record().level, c.levelAfter);
        EXPECT_EQ(saved(w, "LevelCookiePressUpgrades"), c.levelAfter);
        const int bought = c.levelAfter - c.level;
        EXPECT_EQ(saved(w, "TipJarValue"), 2 * bought);  // 1 a level, doubled for members
        // At 1e300 neighbouring doubles lie about 1e284 apart, so subtracting the two prices
        // leaves the balance unchanged and a comparison would prove nothing.
        if (c.balance < 1e300) {
            double paid = 0;
            // Attempts pay level by level, so each price is floored by itself, unlike the quantity
            // price, which floors the sum once. Levels 0 to 2 cost 1500, 2400 and 3840.
            for (int l = c.level; l < c.levelAfter; ++l) paid += std::floor(1500 * std::pow(1.6, l));
            EXPECT_EQ(cookies(w), c.balance - paid);
        }
        // An equivalence, so it fails both ways: when a float appears that the table does not
        // expect, and when an expected one is missing.
        EXPECT_EQ(c.floatText[0] == 0, w.driver().firstByText("Not enough cookies!") == nullptr &&
                                           w.driver().firstByText("Max Level!") == nullptr);
        if (c.floatText[0]) {
            EXPECT_NE(w.driver().firstByText(c.floatText), nullptr);
        }
        EXPECT_EQ(w.played("buy") - buysBefore, c.buys);
        EXPECT_EQ(w.played("notenough"), c.notEnough);
        EXPECT_EQ(shake::isRunning(w.rt()), c.shakes);
        // Whatever the attempts did: the game and the host are refreshed.
        EXPECT_EQ(s.changes(), changes + 1);
        // Each level multiplies the production by 1.27, so three levels give a factor of 2.048383.
        // The whole rate can be compared this way because the save owns no structure but the
        // Cookie Press. The tolerance joins a fixed part for small rates to a relative one for
        // large rates.
        const double cpsAfter = cpsBefore * std::pow(1.27, bought);
        EXPECT_NEAR(game::getCookieCps(w.rt()), cpsAfter, 1 + cpsAfter * 1e-12);
        // The title has moved on to the next level, except at the top: after level 80 there is no
        // 81, so the label stays at that of 80.
        EXPECT_EQ(row.title()->text(), structupgradesscreen::levelLabel(row.record(), std::min(80, c.levelAfter + 1)));
        EXPECT_EQ(row.banner()->text(), std::to_string(c.levelAfter) + "/80");
    }
}

// The top level is a state of its own: the unit price is empty instead of 0, everything about
// buying is hidden, and the row still stays bright, since dark means that something cannot be
// afforded.
TEST(UpgradeRow, AtTheLastLevelTheRowShowsItsLastLabelCentredAndNothingToBuy) {
    TieredWorld w(nlohmann::json{{"LevelCookiePressUpgrades", 80}});
    UpgradeRow& row = subRow<UpgradeRow>(openRow(w, "CookiePress"), "CookiePress", 0);
    EXPECT_EQ(row.title()->text(), "Automatic Press V10");
    EXPECT_TRUE(centredAt22(row.title()));
    EXPECT_EQ(row.banner()->text(), "80/80");
    EXPECT_EQ(row.disc()->name, "circle-orange");
    EXPECT_FALSE(row.unitPrice());
    EXPECT_FALSE(row.priceText()->isVisible);
    EXPECT_FALSE(row.priceIcon()->isVisible);
    EXPECT_FALSE(row.buy()->isVisible);
    EXPECT_FALSE(tieredrows::isDark(row.background()));
    // Its info names the last level.
    w.tap(row.infoButton());
    // back() on an empty list is undefined, so a popup that failed to open must end the test here.
    ASSERT_FALSE(w.alerts().empty());
    EXPECT_EQ(w.alerts().back().title, "Automatic Press V10");
}

// Ten levels are owned, so the popup speaks of the eleventh, the first under the second name. The
// title matches the row's own label and not the level already reached.
TEST(UpgradeRow, TheInfoPopupNamesTheNextLevelAndTheStructure) {
    TieredWorld w(nlohmann::json{{"LevelCookiePressUpgrades", 10}});
    UpgradeRow& row = subRow<UpgradeRow>(openRow(w, "CookiePress"), "CookiePress", 0);
    const int clicks = w.played("click");
    w.tap(row.infoButton());
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_FALSE(w.alerts().empty());
    EXPECT_EQ(w.alerts().back().title, "Stainless Steel V1");
    EXPECT_EQ(w.alerts().back().message, "Increase the cookies per second of all Cookie Press' by 30%.");
}

// The row has two duties here: to notice cookies that reach it without any call, and to give up a
// touch on BUY once the finger moves far enough to count as a drag.
TEST(UpgradeRow, TheRowRecoloursItselfEvery500MsAndADragOnBuyScrollsInstead) {
    TieredWorld w;
    Sample& s = openRow(w, "CookiePress");
    UpgradeRow& row = subRow<UpgradeRow>(s, "CookiePress", 0);
    EXPECT_TRUE(tieredrows::isDark(row.background()));
    EXPECT_EQ(row.buyLabel()->fill, pf::Color::rgb255(150, 150, 150));
    game::modifyCookieCount(w.rt(), 1500);  // earned elsewhere
    // Nothing tells the row about the new balance; the change of colour can come from its own
    // timer alone, so a full period has to pass.
    w.advance(500);
    EXPECT_FALSE(tieredrows::isDark(row.background()));
    EXPECT_EQ(row.buyLabel()->fill, (pf::Color{1, 1, 1, 1}));
    const pf::Point c = pf::Driver::centre(*row.buyLabel());
    // The touch starts on the label and moves 11 points up. With 1500 cookies in hand a tap would
    // have bought a level, so a level still at 0 shows that the release did not count as one.
    w.driver().swipe(c.x, c.y, c.x, c.y - 11, 100);
    EXPECT_EQ(row.record().level, 0);
    EXPECT_LT(s.list()->scrollPosition().y, -(s.row("CookiePress")->group->y - tieredhostsample::kFirstItemY) + 1);
}

// ---- the gold version row -------------------------------------------------------------------------

TEST(GoldRow, WithNoBaseOwnedTheRowIsDimAndATapDoesNothingAtAll) {
    TieredWorld w(nlohmann::json{{"PlayerCurrencyHard", 1000}});
    Sample& s = openRow(w, "CookiePress");
    GoldRow& row = subRow<GoldRow>(s, "CookiePress", 1);
    EXPECT_TRUE(tieredrows::isDark(row.background()));
    const int clicks = w.played("click");
    w.tap(row.buyLabel());
    EXPECT_EQ(rainbow(w), 1000);
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 0);
    // One sum covers three sounds. Counts never fall, so equality with the clicks before the tap
    // means no new click and no buy or refusal sound at all.
    EXPECT_EQ(w.played("buy") + w.played("notenough") + w.played("click"), clicks);
    EXPECT_EQ(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_EQ(s.changes(), 0);
}

// Both sides of the price in one body: 40 must leave 0 and 39 must be left untouched. The later
// checks split on the balance because a purchase changes the row's form while a refusal leaves it
// as it was.
TEST(GoldRow, TheExactPriceBuysOnceAndOneShortIsRefused) {
    // The Cookie Press's gold version costs 40 Rainbow Cookies.
    for (double balance : {40.0, 39.0}) {
        SCOPED_TRACE(balance);
        TieredWorld w(nlohmann::json{{"OwnedCookiePress", 10}, {"PlayerCurrencyHard", balance}, {"TipJarValue", 0}});
        Sample& s = openRow(w, "CookiePress");
        GoldRow& row = subRow<GoldRow>(s, "CookiePress", 1);
        EXPECT_EQ(row.title()->text(), "Golden Cookie Press");
        EXPECT_EQ(row.priceText()->text(), "40");
        EXPECT_EQ(tieredrows::isDark(row.background()), balance < 40);
        const double cpsBefore = game::getCookieCps(w.rt());
        w.tap(row.buyLabel());
        if (balance == 40) {
            EXPECT_EQ(rainbow(w), 0);
            EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
            // The purchase has to reach two places: the saved key, which survives a restart, and
            // the record in memory, which the running game reads.
            EXPECT_EQ(bl::record(w.rt(), "CookiePressGold").bought, 1);
            EXPECT_EQ(saved(w, "TipJarValue"), 2);  // 1, doubled for members
            EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
            EXPECT_EQ(w.played("buy"), 1);
            EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cpsBefore * 2);  // 1 + 10 x 0.1
            // The host heard of it: its row wears the gold look.
            EXPECT_EQ(s.changes(), 1);
            EXPECT_EQ(s.row("CookiePress")->picture->picture()->fillEffect, "filter.monotone");
            // The bought look: no price, no BUY, the title centred at 22.
            EXPECT_FALSE(row.price());
            EXPECT_FALSE(row.buy()->isVisible);
            EXPECT_FALSE(row.priceText()->isVisible);
            EXPECT_FALSE(row.priceIcon()->isVisible);
            EXPECT_TRUE(centredAt22(row.title()));
            EXPECT_FALSE(tieredrows::isDark(row.background()));
        } else {
            EXPECT_EQ(rainbow(w), 39);
            EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 0);
            EXPECT_EQ(saved(w, "TipJarValue"), 0);
            EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
            EXPECT_EQ(w.played("notenough"), 1);
            EXPECT_TRUE(shake::isRunning(w.rt()));
            // A refused gold purchase leaves the host alone, whereas a tap on the upgrade row
            // refreshes it even when nothing was bought.
            EXPECT_EQ(s.changes(), 0);
        }
    }
}

// The bought look must come from the record when the row is built, not just from the purchase that
// switches it; otherwise reopening the row would offer the gold version again.
TEST(GoldRow, ARowBuiltAfterThePurchaseShowsTheBoughtLook) {
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 1}, {"BoughtCookiePressGold", 1}});
    GoldRow& row = subRow<GoldRow>(openRow(w, "CookiePress"), "CookiePress", 1);
    EXPECT_FALSE(row.buy()->isVisible);
    EXPECT_FALSE(row.priceText()->isVisible);
    EXPECT_EQ(row.title()->anchorX, 0.5);
}

// The save leaves one gold version open in tier 1 and one among the supers, so each purchase below
// completes its tier. That is the moment at which the info texts of the two members part.
TEST(GoldRow, TheTwoMembersDifferInThePiggyBankAndTheInfoText) {
    // Tier 1 all golden but the Cookie Press, and every super gold but the Super Grandma's.
    nlohmann::json save{{"OwnedCookiePress", 1}, {"OwnedSuperGrandma", 1}, {"PlayerCurrencyHard", 5000},
                        {"TipJarValue", 0}};
    for (const char* s : {"Baker", "Dispenser", "Well", "Stand"}) save[std::string("Bought") + s + "Gold"] = 1;
    for (const char* s : {"SuperRV", "SuperFactory", "SuperHovercraft", "SuperAirdrop", "SuperShip", "SuperRocket",
                          "SuperSatellite", "SuperUfo", "SuperTransport"})
        save[std::string("Bought") + s + "Gold"] = 1;
    TieredWorld w(save);
    {
        GoldRow& row = subRow<GoldRow>(openRow(w, "CookiePress"), "CookiePress", 1);
        const bl::StructureRecord& gold = bl::record(w.rt(), "CookiePressGold");
        const std::string keep = std::string("\n\n") + goldupgradesscreen::kKeepNote;
        w.tap(row.infoButton());
        ASSERT_FALSE(w.alerts().empty());
        EXPECT_EQ(w.alerts().back().title, "Golden Cookie Press");
        EXPECT_EQ(w.alerts().back().message, gold.info + keep);
        // The popup gets time to settle before it is closed and time to leave afterwards, so that
        // the tap on BUY reaches the row and not the popup above it.
        w.advance(600);
        w.driver().tapText("Close");
        w.advance(400);
        w.tap(row.buyLabel());
        EXPECT_EQ(saved(w, "TipJarValue"), 2);
        // The Cookie Press was the tier's last gold version, so the text changes from `info` to
        // `infoTierBoost`. The message is worked out when asked for, and the same row gives both.
        EXPECT_EQ(row.infoMessage(), gold.infoTierBoost + keep);
    }
    {
        // The super form has neither upgrade nor boost row before the gold one, hence index 0. The
        // world is the same as above, so the piggy bank still holds the 2 from the Cookie Press.
        GoldRow& row = subRow<GoldRow>(openRow(w, "SuperGrandma", "candyupgradesscreen", bl::kSuperTier),
                                       "SuperGrandma", 0);
        EXPECT_EQ(row.member().moduleName, std::string("goldsuperstructupgrades"));
        w.tap(row.buyLabel());
        EXPECT_EQ(saved(w, "BoughtSuperGrandmaGold"), 1);
        EXPECT_EQ(saved(w, "TipJarValue"), 2 + 200);  // 100, doubled for members
        // The super tier is complete as well, yet the message keeps the plain `info`. The check
        // comes first because otherwise the unchanged text could simply mean an incomplete tier.
        EXPECT_TRUE(bl::hasAllGoldForTierSuperStruct(w.rt(), bl::kSuperTier));
        EXPECT_EQ(row.infoMessage(),
                  bl::record(w.rt(), "SuperGrandmaGold").info + "\n\n" + goldupgradesscreen::kKeepNote);
    }
}

// ---- the boost row --------------------------------------------------------------------------------

TEST(BoostRow, TheEffectLineTheInfoAndTheCountdownPrintTheirNumbersInTheirShortForms) {
    TieredWorld w;
    bl::StructureRecord& r = bl::record(w.rt(), "CookiePress");
    struct Case {
        double seconds, mult, weekend;
        const char* line;
        const char* minutes;
    } cases[] = {
        {1800, 2, 1, "2x CpS for 30 minutes", "2x the CpS of the Cookie Press for 30 minutes."},
        {90, 2, 1, "2x CpS for 1.5 minutes", "2x the CpS of the Cookie Press for 1.5 minutes."},
        {1800, 1.5, 2, "3x CpS for 30 minutes", "3x the CpS of the Cookie Press for 30 minutes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        r.boostTimeStart = c.seconds;
        r.boostMult = c.mult;
        w.rt().globals().weekendPromoBoost = c.weekend;
        EXPECT_EQ(boostbuildingupgradesscreen::effectLine(w.rt(), r), c.line);
        // rfind with position 0 can match at the start alone, so this asks whether the message
        // begins with the sentence; what follows it is left open.
        EXPECT_EQ(boostbuildingupgradesscreen::infoMessage(w.rt(), r).rfind(c.minutes, 0), 0u);
    }
    // Back to 1, since the factor is shared by the whole world and not held by the record.
    w.rt().globals().weekendPromoBoost = 1;
    // The countdown: the time left rounded up to a sixtieth, as hours, minutes and seconds.
    struct Left {
        double ticks;
        const char* text;
    } lefts[] = {{108000, "00:30:00"}, {107999.5, "00:30:00"}, {107940, "00:29:59"}, {59.2, "00:00:01"},
                 {216000, "01:00:00"}, {1, "00:00:00"}};
    // boostTime counts sixtieths of a second: 108000 / 60 = 1800 seconds, half an hour. After the
    // rounding up to a whole tick the seconds are cut off, so 59.2 becomes 60 ticks and reads one
    // second, while 1 tick reads none.
    for (const Left& l : lefts) {
        r.boostTime = l.ticks;
        EXPECT_EQ(boostbuildingupgradesscreen::countdown(r), l.text) << l.ticks;
    }
    // A boost with time left would show the countdown in place of the price, so the record is made
    // idle before the row is built. The price of 1500 then prints without the grouping that the
    // upgrade row uses.
    r.boostTime = 0;
    r.boostCost = 1500;
    BoostRow& row = subRow<BoostRow>(openRow(w, "CookiePress"), "CookiePress", 2);
    EXPECT_EQ(row.priceText()->text(), "1500");
    w.tap(row.infoButton());
    ASSERT_FALSE(w.alerts().empty());
    EXPECT_EQ(w.alerts().back().title, "Cookie Press Boost");
    EXPECT_NE(w.alerts().back().message.find("ONLY COUNTS DOWN while the game is open"), std::string::npos);
}

// The balance equals the price, so the first tap tests the boundary. One purchase has to move the
// saved ticks, the row's idle or running look, the production, the header's balance, the host and
// the logged event together.
TEST(BoostRow, TheExactPriceStartsTheBoostAndASecondTapIsAlreadyActive) {
    // The Cookie Press's boost: 10 Rainbow Cookies, twice the production for 30 minutes.
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 1}, {"PlayerCurrencyHard", 10}, {"TipJarValue", 0}});
    Sample& s = openRow(w, "CookiePress");
    BoostRow& row = subRow<BoostRow>(s, "CookiePress", 2);
    EXPECT_FALSE(row.countdownText()->isVisible);
    EXPECT_EQ(row.picture()->fill, boostbuildingupgradesscreen::kIdlePicture);
    EXPECT_FALSE(row.glow()->isVisible);
    const double cpsBefore = game::getCookieCps(w.rt());
    w.tap(row.buyLabel());
    EXPECT_EQ(rainbow(w), 0);
    // Thirty minutes as ticks: 1800 seconds x 60 = 108000.
    EXPECT_EQ(saved(w, "StructBoostCookiePress"), 1800 * 60);
    EXPECT_EQ(row.countdownText()->text(), "00:30:00");
    EXPECT_TRUE(row.countdownText()->isVisible);
    EXPECT_FALSE(row.priceText()->isVisible);
    EXPECT_TRUE(row.glow()->isVisible);
    EXPECT_EQ(row.picture()->fill, (pf::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cpsBefore * 2);
    EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(s.changes(), 1);
    ASSERT_NE(w.lastEvent("Buy_Boost_Struct"), nullptr);
    EXPECT_EQ(w.lastEvent("Buy_Boost_Struct")->params.at("name"), "CookiePress");
    EXPECT_EQ(saved(w, "TipJarValue"), 0);  // no piggy bank
    EXPECT_FALSE(tieredrows::isDark(row.background()));

    // With 100 in hand a second boost could be paid for, so the refusal below can come from
    // nothing but the running one. It uses the same sound as a lack of Rainbow Cookies but a
    // different text, and the host is not refreshed again.
    currencymanager::setCurrencyAvailableHard(w.rt(), 100);
    w.tap(row.buyLabel());
    EXPECT_NE(w.driver().firstByText("Already Active!"), nullptr);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(rainbow(w), 100);
    EXPECT_EQ(s.changes(), 1);
}

// One short of the price of 10. No Cookie Press is owned either, yet the tap is answered with the
// usual refusal, where the gold row would stay silent. No event may be logged for an attempt that
// failed.
TEST(BoostRow, TooFewRainbowCookiesAreRefused) {
    TieredWorld w(nlohmann::json{{"PlayerCurrencyHard", 9}});
    BoostRow& row = subRow<BoostRow>(openRow(w, "CookiePress"), "CookiePress", 2);
    EXPECT_TRUE(tieredrows::isDark(row.background()));
    EXPECT_EQ(row.buyLabel()->fill, pf::Color::rgb255(150, 150, 150));
    w.tap(row.buyLabel());
    EXPECT_EQ(rainbow(w), 9);
    EXPECT_EQ(saved(w, "StructBoostCookiePress"), 0);
    EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    EXPECT_EQ(w.lastEvent("Buy_Boost_Struct"), nullptr);
}

// The boost is bought through the row and then left to the game's loop, so the loop must keep
// running here, unlike in the upgrade test that stops it.
TEST(BoostRow, ARunningBoostCountsDownGlowsTurningAndPulsesUntilItEnds) {
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 1}, {"OwnedBaker", 1}, {"PlayerCurrencyHard", 100}});
    // The game's own loop counts running boosts down every frame.
    Sample& s = openRow(w, "CookiePress");
    BoostRow& row = subRow<BoostRow>(s, "CookiePress", 2);
    w.tap(row.buyLabel());
    // A second is sixty frames at a tick each, which takes 108000 down to about 107940 and the
    // text to 29:59.
    w.advance(1000);
    EXPECT_EQ(row.countdownText()->text(), "00:29:59");
    // The glow turns a degree a frame; the picture pulses once a second.
    const double turned = row.glow()->rotation;
    w.rt().engine().advanceFrame();
    EXPECT_EQ(row.glow()->rotation, turned + 1);
    int pulses = 0;
    bool wasLarge = false;
    // Counts the frames on which the picture turns from its normal size to a larger one, so a
    // pulse that lasts many frames adds 1. The margin of 0.001 keeps rounding from counting as
    // growth. 180 frames are three seconds, hence three pulses.
    for (int f = 0; f < 180; ++f) {
        w.rt().engine().advanceFrame();
        const bool large = row.picture()->xScale > 1.001;
        pulses += large && !wasLarge;
        wasLarge = large;
    }
    EXPECT_EQ(pulses, 3);

    // An idle row beside it does neither.
    w.tap(s.row("CookiePress")->control);
    w.advance(300);
    s.list()->setScrollPosition(0, -(s.row("Baker")->group->y - tieredhostsample::kFirstItemY));
    w.tap(s.row("Baker")->control);
    w.advance(300);
    BoostRow& idle = subRow<BoostRow>(s, "Baker", 2);
    // Long enough for two pulses and 120 degrees of turning if the idle row were animated by
    // mistake.
    w.advance(2000);
    EXPECT_EQ(idle.glow()->rotation, 0);
    EXPECT_EQ(idle.picture()->xScale, 1);

    // The end of the boost: the row is idle again at its next refresh.
    bl::StructureRecord& press = bl::record(w.rt(), "CookiePress");
    // Thirty ticks are half a second, so 600 ms carry the boost past its end. The time must stop
    // at exactly 0 and not go negative, and the saved value must follow.
    press.boostTime = 30;
    w.advance(600);
    EXPECT_EQ(press.boostTime, 0);
    EXPECT_EQ(saved(w, "StructBoostCookiePress"), 0);
    w.tap(s.row("Baker")->control);
    w.advance(300);
    s.list()->setScrollPosition(0, -(s.row("CookiePress")->group->y - tieredhostsample::kFirstItemY));
    w.tap(s.row("CookiePress")->control);
    // The wait leaves room for the pop-in and at least one refresh. The row is fetched again below
    // because it was closed and opened since the earlier reference was taken.
    w.advance(1100);
    BoostRow& after = subRow<BoostRow>(s, "CookiePress", 2);
    EXPECT_FALSE(after.countdownText()->isVisible);
    EXPECT_TRUE(after.priceText()->isVisible);
    EXPECT_EQ(after.picture()->fill, boostbuildingupgradesscreen::kIdlePicture);
}

// ---- the pages ----------------------------------------------------------------------------------

TEST(SubRowPages, EachPageListsEveryNamedStructureInTierOrderAndReloadsWholeAfterAPurchase) {
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 1}, {"OwnedBaker", 1}, {"PlayerCurrencyHard", 60}});
    game::modifyCookieCount(w.rt(), 10000);
    {
        tieredpage::Page& page = tieredhostsample::showPage(w.rt(), "structupgradesscreen",
                                                            &structupgradesscreen::createPage);
        w.advance(200);
        // The loop below indexes up to 44 without a check, so a shorter page must stop the test
        // here.
        ASSERT_EQ(page.rows().size(), 45u);
        for (std::size_t i = 0; i < 45; ++i)
            EXPECT_EQ(page.rows()[i]->structureName(), bl::tieredStructureTable(w.rt())[i]);
        // The Baker's first level costs 10,000: bright until the Cookie Press's level is bought.
        tieredsubrow::SubRow& baker = *page.row("Baker");
        // Held as a reference across the purchase and both reloads: the page is expected to
        // refresh its rows in place and not to replace them.
        EXPECT_FALSE(tieredrows::isDark(baker.background()));
        w.tap(static_cast<UpgradeRow*>(page.row("CookiePress"))->buyLabel());
        EXPECT_EQ(saved(w, "LevelCookiePressUpgrades"), 1);
        // 10,000 - 1500 leaves 8500, short of the Baker's 10,000.
        EXPECT_TRUE(tieredrows::isDark(baker.background()));  // at once, not at the next 500 ms
        page.reloadData();
        page.reloadBackgroundImageData();
        // The Baker is still at level 0 after its neighbour's purchase, so the reloads must give
        // back the label of its first level.
        EXPECT_EQ(baker.title()->text(), "Taller Hats V1");
    }
    {
        tieredpage::Page& page = tieredhostsample::showPage(w.rt(), "goldbuildingupgradesscreen",
                                                            &goldbuildingupgradesscreen::createPage);
        w.advance(200);
        ASSERT_EQ(page.rows().size(), 45u);
        auto& press = static_cast<GoldRow&>(*page.row("CookiePress"));
        auto& baker = static_cast<GoldRow&>(*page.row("Baker"));
        EXPECT_FALSE(tieredrows::isDark(baker.background()));  // 40 of 60
        w.tap(press.buyLabel());
        EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
        // 60 - 40 leaves 20, half of what the Baker's gold version costs, so the row that was
        // bright before the tap is dark after it.
        EXPECT_EQ(rainbow(w), 20);
        EXPECT_TRUE(tieredrows::isDark(baker.background()));
        EXPECT_TRUE(tieredrows::isDark(static_cast<GoldRow&>(*page.row("Dispenser")).background()));  // none owned
    }
}

// ---- the screen table ---------------------------------------------------------------------------

TEST(SubRowScreens, TheTableOpensThePagesAndTheSampleHostsAndRefusesOtherArguments) {
    struct Case {
        const char* request;
        bool opens;
    } cases[] = {
        {"structupgradesscreen", true},           {"structupgradesscreen:Summoner", true},
        {"structupgradesscreen:max", true},       {"structupgradesscreen:CookieCutter", false},
        {"structupgradesscreen:Nothing", false},  {"goldbuildingupgradesscreen", true},
        {"goldbuildingupgradesscreen:SuperUfo", false}, {"goldsuperstructupgrades", true},
        {"goldsuperstructupgrades:CookiePress", false}, {"boostbuildingupgradesscreen:running", true},
        {"boostbuildingupgradesscreen:StructBakeryNormal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // A new world for each request, so that a refused one cannot pass for opened thanks to a
        // screen left by the case before.
        TieredWorld w;
        EXPECT_EQ(screentable::open(w.rt(), c.request), c.opens);
        // Frames are run after refusals too: errors thrown in timers or transitions would surface
        // here and not inside the call to open.
        w.advance(400);
        EXPECT_EQ(w.rt().engine().unhandledErrors(), 0);
    }
    TieredWorld w;
    ASSERT_TRUE(screentable::open(w.rt(), "structupgradesscreen:max"));
    w.advance(400);
    EXPECT_NE(w.driver().firstByText("80/80"), nullptr);
    // `max` does more than draw a full row; it sets the level in the world's save, which is why
    // the sample shows 80/80 from an otherwise empty game.
    EXPECT_EQ(saved(w, "LevelCookiePressUpgrades"), 80);
}

// Pictures for a reviewer, through the layout audit: an open row of each kind with something to
// buy, a row at its last level, a running boost, and both pages.
TEST(SubRowScreens, TheRowsAndPagesFitWhereAPlayerSeesThem) {
    const settings::Value rich{{"DummyEntry", "1"},        {"PlayCount", 5},
                               {"OwnedCookiePress", 12},   {"OwnedSuperGrandma", 2},
                               {"PlayerCurrencyHard", 5000}, {"PlayerCurrency", 1e9}};
    settings::Value levelled = rich;
    levelled["LevelCookiePressUpgrades"] = 80;
    settings::Value boosted = rich;
    // 75 ticks, or 1.25 seconds, are already gone: 107925 ticks read 00:29:58. The picture thus
    // shows a boost under way and not one just bought.
    boosted["StructBoostCookiePress"] = 1800 * 60 - 75;
    struct Shot {
        const char* name;
        const char* request;
        const settings::Value* save;
    } shots[] = {
        {"subrows_open", "structupgradesscreen:CookiePress", &rich},
        {"subrows_level80", "structupgradesscreen:CookiePress", &levelled},
        {"subrows_running_boost", "boostbuildingupgradesscreen:CookiePress", &boosted},
        {"subrows_super_gold", "goldsuperstructupgrades:SuperGrandma", &rich},
        {"subrows_upgrade_page", "structupgradesscreen", &rich},
        {"subrows_gold_page", "goldbuildingupgradesscreen", &rich},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        auto problems = test::auditScreen(
            {.open = [&](Runtime& rt) { return screentable::open(rt, shot.request); },
             .prepare =
                 [&](const std::filesystem::path& docs) {
                     // The table holds pointers to the local saves, which outlive the loop; here
                     // the chosen one becomes the file that the audited game starts from.
                     std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(*shot.save);
                 },
             .screenshot = (test::shotDir() / "tiered" / (std::string(shot.name) + ".png")).string()});
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

}  // namespace
