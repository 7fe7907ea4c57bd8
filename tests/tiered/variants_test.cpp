// The three further building screens played from prepared saves: what each lists, BUY as one
// structure at a time at 1, 10 and 100 with cookies for fewer, the unrounded first price, the
// stepwise UPGRADE with its level float and its last level, secret 1, the colours of
// affordability, rows that open and reprice, the top strip, the ways back, and the screens'
// numbers and popup texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/shake.h"
#include "support/layoutaudit.h"
#include "support/menuhub.h"
#include "tieredworld.h"
#include "tiered/buildingvariants.h"
#include "tiered/prices.h"
#include "tiered/structupgradesscreen.h"

namespace {

using namespace dd;
using tieredtest::TieredWorld;
using tieredvariants::Row;
using tieredvariants::Screen;
namespace bl = buildingList;

// A balance that never limits a purchase. At this size a double cannot register the price of a
// cheap structure, so tests that use it check counts and levels, not the cookies left.
constexpr double kPlenty = 1e30;
// Tests that run over all three branch on these names: the first is the stepwise form, whose
// UPGRADE buys levels directly, and the last is the six-tier form.
const char* const kModules[] = {"tieredbuildingscreen48", "tieredbuildingscreen47", "tieredbuildingscreen2015"};

// Moves the clock on before handing the screen out, so that tests tap and measure after the
// opening. Anything the screen reads while it is built has to be set before this call.
Screen& openVariant(TieredWorld& w, std::string_view module, const std::string& side = "none") {
    Screen& s = tieredvariants::create(w.rt(), module, side);
    w.advance(300);
    return s;
}

// Scrolls the row to the middle of the list, then taps one of its controls.
void tapInRow(TieredWorld& w, Screen& s, Row& row, const pf::DisplayObject* control) {
    // A row at 900 gives a scroll of -750, which leaves it 150 below the list's start. The row's
    // place is read at each call because an open row pushes the later ones down.
    s.list().list()->setScrollPosition(0, -(row.group()->y - 150));
    w.tap(control);
}

// Whether an object and every group around it are shown.
bool shown(const pf::DisplayObject* o) {
    // Looks at isVisible only, so an object faded to alpha 0 still counts as shown. So does a null
    // pointer, since the loop then never runs.
    for (; o; o = o->parent())
        if (!o->isVisible) return false;
    return true;
}

// A key that was never written reads as 0, so an expected 0 does not tell "saved as zero" from
// "not saved".
double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }

// The single prices of the next `n` structures from `owned`, as the screens charge them one by one.
std::vector<double> singlePrices(TieredWorld& w, const std::string& name, double owned, int n, double factor = 1) {
    const bl::StructureRecord& r = bl::record(w.rt(), name);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const double k = owned + i;
        // The very first structure keeps its fraction and later ones are rounded down. With a base
        // of 250, a growth of 1.15 and a factor of 0.995 the first costs 248.75 and the second
        // floor(286.0625) = 286.
        out.push_back(k == 0 ? r.baseCost * factor : std::floor(r.baseCost * std::pow(r.costAddedEachTime, k) * factor));
    }
    return out;
}

// Stops at the end of the list if n is larger; n = 0 gives 0, which is the total for a case that
// can afford nothing.
double sumOf(const std::vector<double>& v, std::size_t n) {
    double s = 0;
    for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i];
    return s;
}

TEST(BuildingVariants, EachListsItsTiersHeadersAndTabsInTheList) {
    // Each tier has five rows: 7 x 5 = 35 and 6 x 5 = 30. All three forms have six buttons per
    // header, but on the seven-tier forms the sixth is GOLD, while on the six-tier form it is one
    // more milestone.
    struct Case {
        const char* module;
        std::size_t rows, tiers, buttons;  // buttons per header, GOLD included
        const char* firstTitle;
        std::vector<std::string> tabs;
        double spacing;
        bool total;
    } cases[] = {
        {"tieredbuildingscreen48", 35, 7, 6, "TIER 1 STRUCTS", {"NORMAL", "SUPER", "SPECIAL", "GOLD"}, 74, true},
        {"tieredbuildingscreen47", 35, 7, 6, "TIER 1 STRUCTS", {"NORMAL", "SUPER", "SPECIAL"}, 76, true},
        {"tieredbuildingscreen2015", 30, 6, 6, "Tier 1 Structures", {"NORMAL", "SUPER"}, 84, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // Owning a CookiePress and no Baker puts the lock border between the Baker, which can be
        // bought, and the Dispenser, which cannot.
        TieredWorld w(nlohmann::json{{"OwnedCookiePress", 2}});
        Screen& s = openVariant(w, c.module);
        ASSERT_EQ(s.rows().size(), c.rows);
        ASSERT_EQ(s.headers().size(), c.tiers);
        EXPECT_EQ(s.rows().front()->name(), "CookiePress");
        EXPECT_EQ(s.rows().back()->name(), c.rows == 35 ? "RoyalBaker" : "MagicFactory");
        EXPECT_EQ(s.headers()[0]->title()->text(), c.firstTitle);
        EXPECT_EQ(s.headers()[0]->litButtons().size(), c.buttons);
        EXPECT_EQ(s.headers()[0]->goldButton() != nullptr, c.total);  // the GOLD button goes with the total
        // The tabs are the list's first item and scroll with it; no NEW badge shows.
        ASSERT_EQ(s.tabBar().buttons.size(), c.tabs.size());
        for (std::size_t i = 0; i < c.tabs.size(); ++i) {
            const structuretabbar::TabButton* b = s.tabBar().buttons[i];
            EXPECT_EQ(b->group()->name, "tab" + c.tabs[i]);
            EXPECT_FALSE(b->badge() && b->badge()->isVisible);
            EXPECT_EQ(b->picture()->width(), 58);
            if (i) {
                // Measures from the left neighbour, so the first tab is left out.
                EXPECT_DOUBLE_EQ(b->group()->x - s.tabBar().buttons[i - 1]->group()->x, c.spacing);
            }
        }
        // There is exactly one group between a tab and the list's content. This is what makes the
        // bar scroll with the rows.
        EXPECT_EQ(s.tabBar().buttons[0]->group()->parent()->parent(), &s.list().content());
        EXPECT_EQ(s.totalLabel() != nullptr, c.total);
        if (c.total) {
            EXPECT_EQ(s.totalLabel()->prefix()->text(),
                      "Total +" + numberformat::formatNumber(game::getCookieCps(w.rt())));
        }
        // Locks run across tier borders; the Dispenser waits for the Baker.
        EXPECT_FALSE(s.row("Baker")->locked());
        EXPECT_TRUE(s.row("Dispenser")->locked());
        EXPECT_EQ(s.row("Dispenser")->title()->text(), "Buy the previous Structure first!");
        EXPECT_FALSE(shown(s.row("Dispenser")->buyControl()));
        // The hidden SELL label takes no touches.
        if (s.row("Baker")->sellLabel()) {
            EXPECT_FALSE(s.row("Baker")->sellLabel()->isVisible);
        }
    }
}

TEST(BuildingVariants, BuyTakesOneStructureAtATimeAsFarAsTheCookiesGo) {
    // The four cases are a tap that pays in full, one that runs dry after 4 of 10, one that runs
    // dry after 37 of 100, and one that cannot pay for even the first structure.
    struct Case {
        int quantity;
        double owned;
        std::size_t affordable;  // structures the balance pays for, at their successive prices
    } cases[] = {{1, 3, 1}, {10, 3, 4}, {100, 0, 37}, {100, 5, 0}};
    for (const char* module : kModules) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(module) + " x" + std::to_string(c.quantity));
            // The save is fixed before start-up, so the balance must be known before the tested
            // world exists. This extra world is there to read the prices from.
            TieredWorld probe;
            // One price more than the quantity is needed: when everything is affordable, as in the
            // case of quantity 1, the balance still adds half of prices[1].
            const std::vector<double> prices = singlePrices(probe, "CookiePress", c.owned, c.quantity + 1);
            // Enough for `affordable`, and half of the next one more.
            const double balance = sumOf(prices, c.affordable) + prices[c.affordable] / 2;
            TieredWorld w({{"StructureBuySpeed", c.quantity},
                           {"OwnedCookiePress", c.owned},
                           {"PlayerCurrency", balance},
                           {"TipJarValue", 0}});
            Screen& s = openVariant(w, module);
            Row& press = *s.row("CookiePress");
            tapInRow(w, s, press, press.buyControl());

            const double owned = c.owned + static_cast<double>(c.affordable);
            // What remains is half the price of the next structure. Charging a bulk price, or one
            // structure too many, would not leave this sum.
            EXPECT_DOUBLE_EQ(game::getCookieCount(w.rt()), balance - sumOf(prices, c.affordable));
            EXPECT_EQ(saved(w, "OwnedCookiePress"), owned);
            // Counts the structures paid for and not the quantity asked: 4 for the tap of ten that
            // ran dry.
            EXPECT_EQ(saved(w, "StatTotalStructsBought"), static_cast<double>(c.affordable));
            EXPECT_EQ(saved(w, "TipJarValue"), 2.0 * static_cast<double>(c.affordable));  // 1 a unit, doubled
            // Follows the owned count, not the number bought. The save holds no such key, yet it
            // reads 7 after 3 owned and 4 bought, and 5 in the last case, where nothing was
            // bought.
            EXPECT_EQ(saved(w, "LifeTimeQuantityCookiePress"), owned);
            // Counted once per tap, whatever the quantity, and also when no structure could be
            // paid for.
            EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyStruct_CookiePress"), 1);
            // Only the final step gives feedback: "buy" when it paid, the shortage when it did not.
            const bool finalPaid = c.affordable == static_cast<std::size_t>(c.quantity);
            // A tap of ten that buys four is therefore heard as "notenough" alone, although four
            // structures were added and charged.
            EXPECT_EQ(w.played("buy"), finalPaid ? 1 : 0);
            EXPECT_EQ(w.played("notenough"), finalPaid ? 0 : 1);
            EXPECT_EQ(w.driver().firstByText("Not enough cookies!") != nullptr, !finalPaid);
            EXPECT_EQ(w.named("risingCopy") != nullptr, finalPaid);
            // The texts are rebuilt after the tap: the count and the next price.
            EXPECT_EQ(press.picture().owned()->text(), numberformat::formatNumber(owned, "Long"));
            EXPECT_DOUBLE_EQ(*press.cost(), singlePrices(w, "CookiePress", owned, 1)[0]);
            // Holds for the case that goes from 0 to 37 in one tap. The mark for 10 has to be set
            // although the count passes it in the middle of a purchase.
            if (c.quantity == 100 && c.affordable >= 10) {
                EXPECT_EQ(saved(w, "ACHCookiePress10"), 1);
            }
        }
    }
}

TEST(BuildingVariants, TheFirstStructureIsChargedItsUnroundedSinglePrice) {
    // Structure Sale at level 2: a factor of 0.995; a first unit of 250 costs 248.75.
    for (const char* module : kModules) {
        // 248.0 equals the price the row shows and is still too little, since the charge is the
        // unrounded 248.75.
        for (const double balance : {248.75, 248.0}) {
            SCOPED_TRACE(std::string(module) + " " + std::to_string(balance));
            TieredWorld w({{"GameLevelStructureDiscount", 2}, {"PlayerCurrency", balance}});
            // Must come before the screen opens, so that the rows are built from this base cost.
            bl::record(w.rt(), "CookiePress").baseCost = 250;
            Screen& s = openVariant(w, module);
            Row& press = *s.row("CookiePress");
            EXPECT_DOUBLE_EQ(*press.cost(), 248.75);
            // Only the shown price is rounded down. The comparison with the balance and the charge
            // both use cost(), so the two must be kept apart.
            EXPECT_EQ(press.shownPrice(), 248);
            tapInRow(w, s, press, press.buyControl());
            const bool bought = balance == 248.75;
            EXPECT_EQ(saved(w, "OwnedCookiePress"), bought ? 1 : 0);
            // The exact balance is spent to 0, which shows that a balance equal to the price is
            // enough. A refused purchase leaves all 248.
            EXPECT_DOUBLE_EQ(game::getCookieCount(w.rt()), bought ? 0 : 248);
            // The second costs floor(250 x growth x 0.995).
            if (bought) {
                EXPECT_EQ(*press.cost(),
                          std::floor(250 * bl::record(w.rt(), "CookiePress").costAddedEachTime * 0.995));
            }
        }
    }
}

TEST(BuildingVariants, SecretOneIsFoundThroughTheOneFinder) {
    for (const char* module : kModules) {
        SCOPED_TRACE(module);
        // The counts are 1, 2, 3, 4 and 4. The first Stand bought brings the last one to 5 and
        // completes the staircase 1 to 5.
        TieredWorld w({{"OwnedCookiePress", 1}, {"OwnedBaker", 2}, {"OwnedDispenser", 3}, {"OwnedWell", 4},
                       {"OwnedStand", 4}, {"PlayerCurrency", kPlenty}});
        Screen& s = openVariant(w, module);
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyControl());
        EXPECT_EQ(saved(w, "SecretFound1"), 1);
        EXPECT_EQ(w.played("secretfound"), 1);
        // The log records each popup, so a size of 1 shows that the secret was announced once. The
        // name hides the helper shown() within this loop.
        const auto& shown = w.rt().get<customalertimage::Log>().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Secret Found!");
        EXPECT_EQ(shown[0].message, "You've found a secret! See all secrets by going to Main Menu > Profile > Secrets");
        // Off the staircase, a further purchase finds nothing more.
        tapInRow(w, s, *s.row("Stand"), s.row("Stand")->buyControl());
        EXPECT_EQ(w.played("secretfound"), 1);
    }
}

TEST(BuildingVariants, StepwiseUpgradeBuysLevelsAtOnePointSixFiveUpToTheLastLevel) {
    // Level 80 is the last. The cases are one level, ten with cookies for exactly three, a hundred
    // from 30 that stops after 50, ten from 79 that stops after one, and a tap at the top that
    // buys nothing.
    struct Case {
        int quantity, level;
        int affordable;  // levels the cookies pay for; -1: plenty
        int bought;
    } cases[] = {{1, 0, -1, 1}, {10, 0, 3, 3}, {100, 30, -1, 50}, {10, 79, -1, 1}, {1, 80, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " at " + std::to_string(c.level));
        TieredWorld probe;
        const double base = structList::findForStructure(probe.rt(), "Baker")->baseCost;
        // Takes the level held before the purchase, so going from 0 to 1 costs floor(base) and
        // from 1 to 2 floor(base x 1.65). Unlike the first structure, the first level is rounded
        // too.
        auto levelPrice = [base](int l) { return std::floor(base * std::pow(1.65, l)); };
        double balance = kPlenty;
        if (c.affordable >= 0) {
            balance = 0;
            // Sums exactly the levels to be bought with nothing to spare, so each payment up to
            // the third must accept a balance equal to what is left to pay.
            for (int i = 0; i < c.affordable; ++i) balance += levelPrice(c.level + i);
        }
        // One CookiePress unlocks the Baker's row and one Baker owned makes its UPGRADE usable.
        TieredWorld w({{"StructureBuySpeed", c.quantity}, {"LevelBakerUpgrades", c.level}, {"OwnedCookiePress", 1},
                       {"OwnedBaker", 1}, {"PlayerCurrency", balance}, {"TipJarValue", 0}});
        Screen& s = openVariant(w, "tieredbuildingscreen48");
        Row& baker = *s.row("Baker");
        if (c.level < 80) {
            EXPECT_EQ(*baker.levelCost(), levelPrice(c.level));
        } else {
            // At the last level there is no next price at all, so levelCost() is empty and must be
            // checked before it is read.
            EXPECT_FALSE(baker.levelCost().has_value());
            EXPECT_EQ(baker.upgradeChunkPrice()->mantissa()->text(), "Bought");
        }
        tapInRow(w, s, baker, baker.upgradeControl());
        EXPECT_EQ(saved(w, "LevelBakerUpgrades"), c.level + c.bought);
        // Three levels add 2 x 2 x 3 = 12 to the jar; a tap at level 80 adds nothing.
        EXPECT_EQ(saved(w, "TipJarValue"), 2.0 * 2 * c.bought);  // 2 a level, doubled for members
        const bool shortFinal = c.affordable >= 0;
        // Ending on level 80 is not enough for "Max Level!". A tap that lands on 80 with its final
        // step has paid and shows the level float instead, which is why finalPaid is also asked
        // below.
        const bool atTop = c.level + c.bought == 80 && !shortFinal;
        EXPECT_EQ(w.driver().firstByText("Not enough cookies!") != nullptr, shortFinal);
        // The level float shows on a final step that pays; the last level answers "Max Level!".
        const bool finalPaid = !shortFinal && (c.level + c.quantity <= 80);
        // From 30 with a quantity of 100 the last step asked would be level 130, so no "Level 80"
        // appears even though fifty levels were bought.
        EXPECT_EQ(w.driver().firstByText("Level " + std::to_string(c.level + c.bought)) != nullptr, finalPaid);
        EXPECT_EQ(w.driver().firstByText("Max Level!") != nullptr, atTop && !finalPaid);
        if (finalPaid) {
            EXPECT_EQ(w.driver().firstByText("Level " + std::to_string(c.level + c.bought))->fill,
                      (pf::Color{0, 0.686f, 0, 1}));
        }
        // At level 80 there is no price to compare, and reading the empty value would be
        // undefined.
        if (c.level + c.bought < 80) {
            EXPECT_EQ(*baker.levelCost(), levelPrice(c.level + c.bought));
        }
    }
}

TEST(BuildingVariants, AffordabilityComparesTheSinglePrice) {
    // Ten at once: a balance over the next one, under the ten.
    for (const char* module : kModules) {
        SCOPED_TRACE(module);
        TieredWorld probe;
        const std::vector<double> prices = singlePrices(probe, "Baker", 1, 10);
        // The balance is one cookie over the next Baker. It pays for a single one and is well
        // short of ten.
        TieredWorld w({{"StructureBuySpeed", 10}, {"OwnedCookiePress", 1}, {"OwnedBaker", 1},
                       {"PlayerCurrency", prices[0] + 1}});
        Screen& s = openVariant(w, module);
        Row& baker = *s.row("Baker");
        // The variable holds the Dispenser's row. It serves at the end as the row with nothing
        // owned, whose UPGRADE stays hidden.
        Row& well = *s.row("Dispenser");  // owns none: its single price is its base cost
        // The shown price must be the one for ten and above the balance. Without that gap, colours
        // chosen by either price would look alike and the checks below would prove nothing.
        ASSERT_GT(baker.shownPrice(), game::getCookieCount(w.rt()));
        const bool stepwise = std::string_view(module) == "tieredbuildingscreen48";
        if (stepwise) {
            EXPECT_EQ(baker.buyChunkPrice()->mantissa()->fill, (pf::Color{0.184f, 0.353f, 0.369f, 1}));
        } else {
            EXPECT_FALSE(tieredrows::isDark(baker.background()));
            EXPECT_EQ(static_cast<pf::Text*>(baker.buyControl())->fill, (pf::Color{1, 1, 1, 1}));
            EXPECT_EQ(baker.priceText()->fill, w.rt().globals().secText);
        }
        // Below the single price: red (stepwise) or dark with a grey BUY (never red).
        game::modifyCookieCount(w.rt(), -game::getCookieCount(w.rt()));
        // The cookies were taken away directly and not by a purchase on the screen, so the test
        // asks for the recolouring itself.
        s.reloadBackgroundImageData();
        if (stepwise) {
            // The affordable colour has a green part of 0.353, so zero is enough to tell the two
            // apart.
            EXPECT_EQ(baker.buyChunkPrice()->mantissa()->fill.g, 0);
        } else {
            EXPECT_TRUE(tieredrows::isDark(baker.background()));
            const pf::Color grey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};
            EXPECT_EQ(static_cast<pf::Text*>(baker.buyControl())->fill, grey);
            EXPECT_EQ(baker.priceText()->fill, w.rt().globals().secText);
            // UPGRADE shows once one is owned.
            EXPECT_TRUE(baker.upgradeControl()->parent()->isVisible);
            EXPECT_FALSE(well.upgradeControl()->parent()->isVisible);
        }
    }
}

TEST(BuildingVariants, ProductionCountsEachFormsGoldFactorAndBoosts) {
    struct Case {
        const char* module;
        bool allGold;
        // A gold structure gains 5% for each one owned, so 10 owned give 1 + 10 x 0.05 = 1.5. With
        // the whole tier gold it is 50% each, 1 + 10 x 0.5 = 6. The six-tier form uses a flat 1.1
        // in both cases.
        double factor;  // against no gold version, with 10 owned
    } cases[] = {
        {"tieredbuildingscreen48", false, 1.5}, {"tieredbuildingscreen48", true, 6},
        {"tieredbuildingscreen47", false, 1.5}, {"tieredbuildingscreen47", true, 6},
        {"tieredbuildingscreen2015", false, 1.1}, {"tieredbuildingscreen2015", true, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + (c.allGold ? " all gold" : ""));
        nlohmann::json save = {{"OwnedCookiePress", 10}, {"BoughtCookiePressGold", 1}};
        if (c.allGold)
            for (const char* k : {"Baker", "Dispenser", "Well", "Stand"}) save[std::string("Bought") + k + "Gold"] = 1;
        TieredWorld w(save);
        // The two boosts differ so that a wrongly counted one can be recognised: the showcase
        // boost would make the result three times too large, the other twice.
        w.rt().globals().fullMeasureBoost = 2;
        w.rt().globals().showcaseBoost = 3;
        Screen& s = openVariant(w, c.module);
        const bl::StructureRecord& r = bl::record(w.rt(), "CookiePress");
        // With a single gold version the stepwise form comes to 1.5 x 2 = 3 times the base and
        // tier boost, the other seven-tier form to 1.5 times.
        const bool stepwise = std::string_view(c.module) == "tieredbuildingscreen48";
        // The showcase boost is never counted; the full-measure boost only by the stepwise form.
        const double p = r.baseCps * c.factor * (stepwise ? 2 : 1) * bl::getBoostForTier(w.rt(), 1);
        const std::string text = "+" + numberformat::formatNumber(p);
        Row& press = *s.row("CookiePress");
        // The six-tier form writes the production as plain text ending in " CpS". The other two
        // put the number in front of a currency label and have no such text, so a null here also
        // tells the forms apart.
        if (press.productionText()) {
            EXPECT_EQ(press.productionText()->text(), text + " CpS");
        } else {
            EXPECT_EQ(press.productionCurrency()->prefix()->text(), text);
        }
        // The gold look, never platinum; none at all on six tiers.
        const pf::Color gold = pf::Color::rgb255(231, 193, 17);
        // Checks both directions in one line: the fill must be gold on the seven-tier forms and
        // must not be gold on the six-tier one.
        EXPECT_EQ(press.picture().picture()->fill == gold, !press.productionText());
        // The header's GOLD button is lit once the tier is all gold.
        if (tieredvariants::Header* h = s.headers()[0]; h->goldButton()) {
            // Compared with allGold and not just tested for true, so one gold structure out of
            // five must leave the button dark.
            EXPECT_EQ(h->goldButton()->lit(), c.allGold);
        }
    }
}

TEST(BuildingVariants, HeaderPopupsTellTheirBoosts) {
    struct Case {
        const char* module;
        std::size_t button;
        std::string title, message;
    } cases[] = {
        {"tieredbuildingscreen48", 0, "2x Boost",
         "Get at least 10 of each Tier 1 Structure and then all Tier 1 Structures will get a 2x CpS boost!"},
        {"tieredbuildingscreen47", 5, "Golden Boost",
         "Get the Gold version of each Tier 1 Structure and then all Tier 1 Golden Structures will give 10x the "
         "boost (50% per Structure owned instead of 5%)!"},
        {"tieredbuildingscreen2015", 5, "5x Boost",
         "Get at least 300 of each Tier 1 structure and then all Tier 1 structures will get a 5x CpS boost!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        TieredWorld w;
        Screen& s = openVariant(w, c.module);
        tieredvariants::Header& h = *s.headers()[0];
        // The milestone controls come first and GOLD last. On a seven-tier form 6 - 1 = 5
        // milestones take the indexes 0 to 4 and index 5 is GOLD; without a GOLD button index 5 is
        // a sixth milestone.
        pf::DisplayObject* control =
            c.button < h.litButtons().size() - (h.goldButton() ? 1 : 0) ? h.milestoneControl(c.button)
                                                                        : h.goldButton()->group();
        // The same scroll as in tapInRow(), repeated here because a header is not a Row.
        s.list().list()->setScrollPosition(0, -(h.group()->y - 150));
        w.tap(control);
        const auto& shown = w.rt().get<customalertimage::Log>().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_EQ(w.played("click"), 1);
    }
}

TEST(BuildingVariants, OpenRowsTakeTheirSubRowsAndRepriceOnEveryReload) {
    struct Case {
        const char* module;
        // Offsets from the open row to its first sub-row, from there to the second, and the
        // distance the rows below move. For the first form the sub-rows lie at 85 and 85 + 77 =
        // 162, and the next row moves 212.5 to clear them.
        double first, second, shift;
    } cases[] = {{"tieredbuildingscreen47", 85, 77, 212.5}, {"tieredbuildingscreen2015", 77, 77, 170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        TieredWorld w({{"OwnedCookiePress", 1}, {"OwnedBaker", 1}, {"PlayerCurrency", kPlenty}});
        Screen& s = openVariant(w, c.module);
        Row& press = *s.row("CookiePress");
        Row& baker = *s.row("Baker");
        // Places within the list's content. Scrolling in tapInRow() does not change them, so any
        // difference later comes from the row opening or closing.
        const double pressY = press.group()->y, bakerY = baker.group()->y;
        tapInRow(w, s, press, press.upgradeControl());
        w.advance(300);
        ASSERT_TRUE(press.expand()->isExpanded());
        tieredsubrow::SubRow* upgrades = press.expand()->upgrades(0);
        // Index 0 is the level upgrade and index 1 the gold version, listed from top to bottom.
        tieredsubrow::SubRow* gold = press.expand()->upgrades(1);
        ASSERT_NE(upgrades, nullptr);
        ASSERT_NE(gold, nullptr);
        EXPECT_DOUBLE_EQ(upgrades->group()->y, pressY + c.first);
        EXPECT_DOUBLE_EQ(gold->group()->y, pressY + c.first + c.second);
        EXPECT_DOUBLE_EQ(baker.group()->y, bakerY + c.shift);
        // A purchase on the screen reprices the open row at the buy quantity of now.
        const std::string before = upgrades->priceText()->text();
        // Changed after the sub-rows were built, so their price is still the old one. Buying the
        // Baker makes the screen reload, and that has to reach the CookiePress row that stands
        // open.
        settings::saveVar(w.rt(), "StructureBuySpeed", 10);
        tapInRow(w, s, baker, baker.buyControl());
        // Guards the comparison below: the text must really have changed and not have been right
        // from the start.
        EXPECT_NE(upgrades->priceText()->text(), before);
        // Only a Baker was bought, so the CookiePress level is as before and the new price differs
        // by the quantity alone: ten levels instead of the earlier number.
        const structList::StructUpgradeRecord& u = *structList::findForStructure(w.rt(), "CookiePress");
        EXPECT_EQ(upgrades->priceText()->text(),
                  numberformat::formatNumber(tieredprices::levelsPrice(u.baseCost, u.level, 10, u.costAddedEachLevel)));
        // A second tap closes it and puts the rows back.
        tapInRow(w, s, press, press.upgradeControl());
        w.advance(300);
        EXPECT_FALSE(press.expand()->isExpanded());
        EXPECT_DOUBLE_EQ(baker.group()->y, bakerY);
    }
}

TEST(BuildingVariants, TheTopStripScrollsToTheStartAndKeepsTheTouch) {
    for (const char* module : kModules) {
        SCOPED_TRACE(module);
        TieredWorld w;
        Screen& s = openVariant(w, module);
        pf::ScrollView* list = s.list().list();
        list->setScrollPosition(0, -900);
        const pf::Point at = pf::Driver::centre(*s.scrollTopStrip());
        // Measured with the list scrolled to -900. The strip is still 7.5 below the list's top, so
        // it stays in place while the rows move.
        EXPECT_DOUBLE_EQ(at.y, list->y + 7.5);
        w.driver().tap(at.x, at.y);
        w.advance(250);
        EXPECT_DOUBLE_EQ(list->scrollPosition().y, 0);
        // A drag that starts in the strip does not move the list.
        list->setScrollPosition(0, -900);
        // The start is 2 below the strip's centre, still inside it, and the drag goes 198
        // downwards. The wait that follows gives a list set in motion time to show it.
        w.driver().swipe(at.x, at.y + 2, at.x, at.y + 200, 300);
        w.advance(500);
        EXPECT_DOUBLE_EQ(list->scrollPosition().y, 0);  // the touch-down scrolled it home, the drag did nothing
    }
}

TEST(BuildingVariants, BackLeavesForTheMenuHubAndTheListPositionIsShared) {
    for (const char* module : kModules) {
        SCOPED_TRACE(module);
        TieredWorld w;
        Screen& s = openVariant(w, module);
        s.list().list()->setScrollPosition(0, -640);
        w.tap(s.list().screen().backButton());
        // Decides what is expected right after the tap: the six-tier form must already be gone,
        // the others must still be found until their slide has ended.
        const bool six = std::string_view(module) == "tieredbuildingscreen2015";
        // The six-tier form goes in the same touch; the others slide off to the right.
        EXPECT_EQ(w.named(std::string(module)) == nullptr, six);
        // Checked before the clock moves, so the hub is built in the same touch that leaves the
        // screen.
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
        EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
        w.advance(1000);
        EXPECT_EQ(w.named(std::string(module)), nullptr);
        // Leaving stores the scroll position in the runtime's scroll memory, not in the screen,
        // which no longer exists by now. The next screen built starts from it.
        EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastBuildingScrollY, -640);
        Screen& again = openVariant(w, module);
        EXPECT_DOUBLE_EQ(again.list().list()->scrollPosition().y, -640);
        tieredlist::scrollMemory(w.rt()).lastBuildingScrollY.reset();
    }
}

TEST(BuildingVariants, TheSixTierBurstIsItsOwnRecord) {
    const helper::ParticlePreset& p = tieredvariants::sixTierBurst();
    EXPECT_EQ(p.imgName, "Cookie_chocolatechip.png");
    EXPECT_EQ(p.particleCount, 7);
    EXPECT_EQ(p.xSpeed, 10);
    EXPECT_EQ(p.ySpeed, 20);
    EXPECT_EQ(p.particleLife1, 40);
    EXPECT_EQ(p.particleLife2, 80);
    EXPECT_DOUBLE_EQ(p.gravity, -0.8);
    EXPECT_EQ(p.rotateSpeed, 7);
    TieredWorld w(nlohmann::json{{"PlayerCurrency", kPlenty}});
    Screen& s = openVariant(w, "tieredbuildingscreen2015");
    // Counts live particles that are images of this cookie and 20 or 35 wide. A particle whose
    // object is gone or is no image gives a null cast and is skipped; the comparison adds 1 or 0.
    auto cookies = [&w] {
        int n = 0;
        for (const helper::Particle& part : helper::liveParticles(w.rt()))
            if (const auto* img = dynamic_cast<const pf::Image*>(w.rt().engine().findById(part.object)))
                n += img->file() == "Cookie_chocolatechip.png" && (img->width() == 20 || img->width() == 35);
        return n;
    };
    // Cookies of the same picture may already be in the air, so the burst is taken as the
    // difference around the tap.
    const int before = cookies();
    tapInRow(w, s, *s.row("CookiePress"), s.row("CookiePress")->buyControl());
    // Ties the screen to the record above: one purchase must release as many cookies as its
    // particleCount.
    EXPECT_EQ(cookies() - before, 7);
}

TEST(BuildingVariantsScreenshots, EachAtItsTopAndWithAnOpenRow) {
    const std::filesystem::path dir = std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "tiered";
    const settings::Value save = {{"DummyEntry", "1"},      {"PlayCount", 5},     {"PlayerCurrency", 123456789},
                                  {"PlayerCurrencyHard", 250}, {"OwnedCookiePress", 12}, {"OwnedBaker", 7},
                                  {"OwnedDispenser", 3},    {"BoughtBakerGold", 1}, {"MasterLifetimeCurrency", 4e6}};
    for (const char* module : kModules) {
        for (const char* view : {"top", "tier2", "open"}) {
            const std::string v = view;
            // The stepwise form has no rows that open, so this view is left out for it.
            if (v == "open" && std::string_view(module) == "tieredbuildingscreen48") continue;
            const std::string name = std::string(module) + "_" + v;
            auto problems = test::auditScreen(
                {.open =
                     [&](Runtime& rt) {
                         // Built directly and not through openVariant(), because the audit
                         // supplies its own Runtime and there is no TieredWorld here.
                         Screen& s = tieredvariants::create(rt, module, "none");
                         if (v == "tier2") s.scrollToTier(2);
                         // Opens the row through its host without a tap, so the picture does not
                         // depend on scrolling or touch.
                         if (v == "open") s.host()->toggle(*s.row("Baker")->expand());
                         return true;
                     },
                 .prepare =
                     [&](const std::filesystem::path& docs) {
                         // The stream is a temporary and closes at the end of the statement, so
                         // the file is complete when the callback returns.
                         std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(save);
                     },
                 .screenshot = (dir / (name + ".png")).string()});
            // Each problem is added as a failure of its own that does not end the test, so the
            // remaining views are still audited and pictured.
            for (const std::string& p : problems) ADD_FAILURE() << name << ": " << p;
        }
    }
}

}  // namespace
