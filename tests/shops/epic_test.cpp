// Buying epic upgrades for Rainbow Cookies on the EPIC tabs of the Upgrades, Desserts and
// Structures panels as the player does: open the panel, choose EPIC, tap a row's buy button.
// Read back from the rows, the save, the HUD, the COMMON lists beside them, the sounds and the
// scene's own recalculations and reloads.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <cmath>
#include <span>
#include <string_view>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "scene/game_state.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/chunkrow.h"
#include "shops/commonstructuresscreen.h"
#include "shops/epiclist.h"
#include "shopworld.h"
#include "support/layoutaudit.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

test::TestGameOptions phone() { return {.platform = "ios"}; }

enum class Panel { Structures, Upgrades, Desserts };

// The EPIC list of a panel, as the player finds it (row 0 is the first record's, under the note
// bar where there is one).
shoptest::Shop epic(ShopWorld& w, Panel p) {
    switch (p) {
        case Panel::Structures:
            return shoptest::Shop(w, &game::Panels::actualbuildingscreen, &game::Construction::structuresButton,
                                  "epicstructuresscreen", 1);
        case Panel::Upgrades:
            return shoptest::Shop(w, &game::Panels::actualupgradescreen, &game::Construction::upgradesButton,
                                  "epicupgradesscreen", 0);
        case Panel::Desserts: break;
    }
    return shoptest::Shop(w, &game::Panels::actualcookiescreen, &game::Construction::dessertsButton,
                          "epiccookiesscreen", 1);
}

// Opens the panel from the field and chooses its EPIC tab.
void openEpic(ShopWorld& w, shoptest::Shop& shop) {
    shop.open();
    w.tap(child(shop.body(), "epicTab"));
    w.advance(100);
    ASSERT_EQ(shop.list()->alpha, 1);
}

// Scrolls the list so the row stands in view, then taps its buy button.
void buy(ShopWorld& w, shoptest::Shop& shop, int i) {
    pf::ScrollView* list = shop.list();
    const double lowest = std::min(0.0, list->viewHeight() - list->scrollHeight());
    list->setScrollPosition(0, std::clamp(list->viewHeight() / 2 - shop.row(i)->y, lowest, 0.0));
    w.advance(50);
    w.tap(shop.buy(i));
}

double rainbow(ShopWorld& w) { return currencymanager::getCurrencyAvailableHard(w.rt()); }
double jar(ShopWorld& w) { return std::max(0.0, w.number("TipJarValue")); }
// What the piggy bank takes for one level: 1, doubled for members (every player is one).
double jarPerLevel(ShopWorld& w) { return w.number("IsVIP") == 1 ? 2 : 1; }
std::string hudRainbow(ShopWorld& w) { return game::state(w.rt()).construction.hardCurrencyText->value()->text(); }
int shortageTexts(ShopWorld& w) { return static_cast<int>(w.driver().findByText("Not enough rainbow cookies!").size()); }

// Counts the scene's income recalculations (each runs every extra factor once) and the reloads
// of each kept panel, from the moment it is made.
struct SceneCalls {
    int recalculations = 0;
    int reloads[3] = {0, 0, 0};  // Structures, Upgrades, Desserts

    explicit SceneCalls(ShopWorld& w) {
        game::setIncomeFactor(w.rt(), "probe", [this](Runtime&) {
            ++recalculations;
            return 1.0;
        });
        game::Panels& p = game::state(w.rt()).display.panels;
        std::optional<game::KeptPanel>* kept[3] = {&p.actualbuildingscreen, &p.actualupgradescreen,
                                                   &p.actualcookiescreen};
        for (int i = 0; i < 3; ++i) {
            auto inner = (*kept[i])->reloadData;
            (*kept[i])->reloadData = [this, i, inner] {
                ++reloads[i];
                if (inner) inner();
            };
        }
        recalculations = 0;
    }
    SceneCalls(const SceneCalls&) = delete;
};

pf::Color red(ShopWorld& w) { return shops::cantAffordColour(w.rt()); }

TEST(EpicUpgrades, TheThirteenRowsInOrderWithTheirFirstPricesInRainbowCookies) {
    ShopWorld w;
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    const std::pair<const char*, const char*> rows[] = {
        {"Video Boost Time", "200"},  {"Video Ad Boost", "5,000"}, {"Magnetic Attraction", "50"},
        {"Structure Sale", "600"},    {"Upgrade Sale", "600"},     {"Dessert Sale", "600"},
        {"Critical Bang", "250"},     {"Cupcake Boost", "1,000"},  {"Cupcake Sale", "100"},
        {"Efficient Ovens", "1,000"}, {"Disco Time", "400"},       {"Flash Forward", "350"},
        {"Magic Fall Chance", "350"},
    };
    ASSERT_EQ(shop.list()->content().numChildren(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(shop.title(i)->text(), rows[i].first);
        EXPECT_EQ(shop.price(i)->text(), rows[i].second);
        EXPECT_EQ(shop.price(i)->fill, red(w));  // no Rainbow Cookies yet
        EXPECT_FALSE(shop.mark(i)->isVisible);
    }
    EXPECT_EQ(shop.info(3)->text(), "Decrease the cost of common structures by -1%");
    EXPECT_EQ(shop.barLabel(3)->text(), "-0%");
}

// Each sale bought with exactly its price: the balance is 0, the level 2, the piggy bank one
// level fuller, no statistic raised, and the COMMON list it lowers is repriced before the player
// goes there; income is worked out again and only that panel is reloaded, once.
TEST(EpicUpgrades, EachSaleFromLevelOneCostsSixHundredAndRepricesItsCommonListAtOnce) {
    struct Case {
        int row;
        const char* key;
        int reloaded;  // Structures, Upgrades, Desserts
    } cases[] = {{3, "EpicStructureSale", 0}, {4, "EpicUpgradeSale", 1}, {5, "EpicCookieSale", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ShopWorld w({{"PlayerCurrencyHard", 600}, {"PlayerCurrency", 1e6}}, phone());
        // The COMMON prices before: the first structure, Fast Desserts, Pink Sparkle.
        const buildingList::StructureRecord& first =
            buildingList::record(w.rt(), buildingList::externalBuildingTable(w.rt()).front());
        const double structureBefore = commonstructuresscreen::price(w.rt(), first);
        shoptest::Shop upgrades = w.upgrades(), desserts = w.desserts();
        shoptest::Shop shop = epic(w, Panel::Upgrades);
        openEpic(w, shop);
        EXPECT_EQ(shop.price(c.row)->fill, w.rt().globals().secText);  // the exact balance is enough
        const double jarBefore = jar(w);
        SceneCalls calls(w);

        buy(w, shop, c.row);
        EXPECT_EQ(rainbow(w), 0);
        EXPECT_EQ(hudRainbow(w), "0");
        EXPECT_EQ(w.number(std::string("GameLevel") + c.key), 2);
        EXPECT_EQ(jar(w), jarBefore + jarPerLevel(w));
        EXPECT_EQ(w.played("buy"), 1);
        EXPECT_EQ(w.number("StatTotalCommonUpgrades"), -1);
        EXPECT_EQ(shop.barLabel(c.row)->text(), "-1%");
        EXPECT_EQ(shop.price(c.row)->text(), "726");
        EXPECT_EQ(shop.price(c.row)->fill, red(w));
        EXPECT_EQ(calls.recalculations, 2);  // the upgrades re-read, then income
        for (int i = 0; i < 3; ++i) EXPECT_EQ(calls.reloads[i], i == c.reloaded ? 1 : 0) << "panel " << i;

        // What the COMMON lists show now, without being opened again.
        const std::string structurePrice = w.price(0)->text();
        const std::string fastDesserts = upgrades.price(0)->text(), pinkSparkle = desserts.price(1)->text();
        EXPECT_EQ(structurePrice, helper::formatNumber(c.reloaded == 0 ? std::floor(structureBefore * 0.99)
                                                                       : structureBefore));
        EXPECT_EQ(fastDesserts, c.reloaded == 1 ? "198" : "200");
        EXPECT_EQ(pinkSparkle, c.reloaded == 2 ? "247" : "250");
    }
}

TEST(EpicUpgrades, TheOtherTenWorkOutIncomeButReloadNoPanel) {
    ShopWorld w({{"PlayerCurrencyHard", 1e6}});
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    SceneCalls calls(w);
    buy(w, shop, 0);  // Video Boost Time
    EXPECT_EQ(w.number("GameLevelEpicVideoAdDuration"), 2);
    EXPECT_EQ(shop.barLabel(0)->text(), "65 mins");
    EXPECT_EQ(calls.recalculations, 2);
    for (int reloads : calls.reloads) EXPECT_EQ(reloads, 0);
}

TEST(EpicUpgrades, WithAQuantityOfAHundredVideoAdBoostCostsItsFourLevelsLeftAndFinishes) {
    ShopWorld w({{"GameUpgradeBuySpeed", 100}, {"PlayerCurrencyHard", 250000}}, phone());
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    const double jarBefore = jar(w);
    EXPECT_EQ(shop.price(1)->text(), helper::formatNumber(200000));
    buy(w, shop, 1);
    EXPECT_EQ(rainbow(w), 50000);
    EXPECT_EQ(hudRainbow(w), "50,000");
    EXPECT_EQ(w.number("GameLevelEpicVideoAdBoost"), 5);
    EXPECT_EQ(jar(w), jarBefore + 4 * jarPerLevel(w));
    EXPECT_TRUE(shop.mark(1)->isVisible);
    EXPECT_FALSE(shop.buy(1)->isVisible);
    EXPECT_FALSE(shop.priceLabel(1)->isVisible);
    EXPECT_EQ(shop.barLabel(1)->text(), "7x boost");
    w.advance(600);  // the refresh leaves a finished row alone
    EXPECT_FALSE(shop.buy(1)->isVisible);
}

TEST(EpicUpgrades, EfficientOvensAtItsTopShowsTheFullBarItsLastValueAndTheMark) {
    ShopWorld w({{"GameLevelEpicOvenEfficiency", 10}, {"PlayerCurrencyHard", 1e9}});
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    EXPECT_TRUE(shop.mark(9)->isVisible);
    EXPECT_FALSE(shop.buy(9)->isVisible);
    EXPECT_EQ(shop.barLabel(9)->text(), "100% efficient");
    EXPECT_EQ(gameList::progressPercent(gameList::upgrade(w.rt(), "EpicOvenEfficiency")), 100);
}

TEST(EpicUpgrades, HoldingBuysOnceOnReleaseAndADragBuysNothing) {
    ShopWorld w({{"PlayerCurrencyHard", 1e6}}, phone());
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    const pf::Point b = w.at(shop.buy(2));
    const int haptics = w.haptics();
    w.driver().press(b.x, b.y);
    w.advance(2000);
    EXPECT_EQ(w.number("GameLevelEpicFingerMagnetRadius"), -1);
    w.driver().release(b.x, b.y);
    w.advance(20);
    EXPECT_EQ(w.number("GameLevelEpicFingerMagnetRadius"), 2);
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.haptics() - haptics, 2);  // the press and the end of the attempt
    EXPECT_EQ(rainbow(w), 1e6 - 50);

    for (const auto& [dx, dy] : {std::pair{15.0, 0.0}, std::pair{0.0, 15.0}}) {
        w.driver().press(b.x, b.y);
        w.advance(50);
        w.driver().move(b.x + dx, b.y + dy);
        w.advance(50);
        w.driver().release(b.x + dx, b.y + dy);
        w.advance(300);
    }
    EXPECT_EQ(w.number("GameLevelEpicFingerMagnetRadius"), 2);
    EXPECT_EQ(rainbow(w), 1e6 - 50);
}

TEST(EpicUpgrades, WithoutEnoughRainbowCookiesTheRowSaysSoAndNothingChanges) {
    ShopWorld w({{"PlayerCurrencyHard", 599}, {"PlayerCurrency", 1e6}});
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    const double jarBefore = jar(w);
    SceneCalls calls(w);
    buy(w, shop, 3);
    EXPECT_EQ(shortageTexts(w), 1);
    EXPECT_EQ(w.driver().findByText("Not enough cookies!").size(), 0u);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.played("buy"), 0);
    EXPECT_EQ(rainbow(w), 599);
    EXPECT_EQ(w.number("GameLevelEpicStructureSale"), -1);
    EXPECT_EQ(jar(w), jarBefore);
    EXPECT_EQ(calls.recalculations, 0);
    EXPECT_EQ(calls.reloads[0], 0);
}

// The Rainbow Cookies, the level and its key and the piggy bank change together, and the panel
// reload still comes, when working out income fails on the way.
TEST(EpicUpgrades, AFailingRefreshStopsNoPartOfAPurchase) {
    ShopWorld w({{"PlayerCurrencyHard", 1000}, {"PlayerCurrency", 1e6}});
    shoptest::Shop upgrades = w.upgrades();
    shoptest::Shop shop = epic(w, Panel::Upgrades);
    openEpic(w, shop);
    const double jarBefore = jar(w);
    game::setIncomeFactor(w.rt(), "broken", [](Runtime&) -> double { throw std::runtime_error("no income"); });
    const int errors = w.engine().unhandledErrors();
    buy(w, shop, 4);  // Upgrade Sale
    EXPECT_GT(w.engine().unhandledErrors(), errors);
    EXPECT_EQ(rainbow(w), 400);
    EXPECT_EQ(w.number("GameLevelEpicUpgradeSale"), 2);
    EXPECT_EQ(gameList::upgrade(w.rt(), "EpicUpgradeSale").level, 2);
    EXPECT_EQ(jar(w), jarBefore + jarPerLevel(w));
    EXPECT_EQ(shop.price(4)->text(), "726");
    EXPECT_EQ(upgrades.price(0)->text(), "198");
}

TEST(EpicDesserts, FresherDoughWithAQuantityOfTenBuysItsFiveLevelsAndTheValueLinesFollowAtOnce) {
    ShopWorld w({{"GameUpgradeBuySpeed", 10}, {"PlayerCurrencyHard", 15500}}, phone());
    shoptest::Shop desserts = w.desserts();
    shoptest::Shop shop = epic(w, Panel::Desserts);
    openEpic(w, shop);
    EXPECT_EQ(desserts.info(0)->text(), "Collected: 0\nValue: +10");
    const double jarBefore = jar(w);
    EXPECT_EQ(shop.price(0)->text(), "15,500");  // 500 + 1,000 + 2,000 + 4,000 + 8,000
    EXPECT_EQ(shop.price(0)->fill, w.rt().globals().secText);
    SceneCalls calls(w);

    buy(w, shop, 0);
    EXPECT_EQ(rainbow(w), 0);
    EXPECT_EQ(w.number("GameLevelEpicCookieBoost1"), 6);
    EXPECT_EQ(jar(w), jarBefore + 5 * jarPerLevel(w));
    EXPECT_TRUE(shop.mark(0)->isVisible);
    EXPECT_EQ(shop.barLabel(0)->text(), "+50%");
    EXPECT_EQ(w.number("StatTotalCommonUpgrades"), -1);
    // The upgrades re-read (which works out income once), no further recalculation, and the
    // Desserts panel reloaded: its COMMON rows already show the raised value.
    EXPECT_EQ(calls.recalculations, 1);
    EXPECT_EQ(calls.reloads[2], 1);
    EXPECT_EQ(calls.reloads[0] + calls.reloads[1], 0);
    w.tap(child(shop.body(), "commonTab"));
    w.advance(100);
    EXPECT_EQ(desserts.info(0)->text(), "Collected: 0\nValue: +15");
}

TEST(EpicDesserts, TheNoteBarHeadsTheTenRowsWithTheirPicturesFromTheEpicSheet) {
    ShopWorld w;
    shoptest::Shop shop = epic(w, Panel::Desserts);
    openEpic(w, shop);
    pf::DisplayObject* note = shop.list()->content().child(0);
    ASSERT_EQ(note->name, "noteBar");
    EXPECT_EQ(static_cast<pf::Text*>(child(note, "noteText"))->text(),
              "* Epic upgrades are multiplied together (300% + 300% = 900%) *");
    EXPECT_EQ(shop.list()->content().numChildren(), 11);
    // The rows stand 36 points lower than on a list without the bar.
    EXPECT_EQ(shop.row(0)->y, shops::kFirstRowY + shops::kNoteBarRoom);
    EXPECT_EQ(shop.row(1)->y - shop.row(0)->y, shops::kRowStep);
    EXPECT_LE(note->contentBounds().yMax, shop.row(0)->contentBounds().yMin);
    const char* titles[] = {"Fresher Dough",  "Thicker Frosting", "Flash Baking",         "Increased Calories",
                            "Freshness Guarantee", "Extra Toppings", "Bigger Portions", "Imported Ingredients",
                            "Higher Profits", "Secret Recipe"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(shop.title(i)->text(), titles[i]);
        EXPECT_EQ(shop.price(i)->text(), helper::formatNumber(500.0 * (i + 1)));
        const gameList::UpgradeRecord& r = gameList::upgrade(w.rt(), "EpicCookieBoost" + std::to_string(i + 1));
        const auto* picture = static_cast<const pf::Image*>(shop.picture(i));
        EXPECT_EQ(picture->sheet(), spritemanager::getEpicUpgradesSheet(w.rt()).value_or(-2));
        EXPECT_EQ(picture->frame(), spritemanager::getEpicUpgradesSheetImage(w.rt(), r.imgName).value_or(-2));
    }
}

TEST(EpicStructures, FromAFreshSaveToTheTopEveryLabelPriceAndMark) {
    ShopWorld w({{"GameUpgradeBuySpeed", 100}, {"PlayerCurrencyHard", 1e9}}, phone());
    shoptest::Shop shop = epic(w, Panel::Structures);
    openEpic(w, shop);
    const char* titles[] = {"Reinforced Plastics", "High Strength Steel", "Carbon Components", "Molecular Bonding",
                            "Industrial Polymers", "Energy Efficient",   "Optimized Timing",  "Atomic Precision",
                            "Permanent Adhesives", "Extended Warranties"};
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(titles[k - 1]);
        const int i = k - 1;
        EXPECT_EQ(shop.title(i)->text(), titles[i]);
        EXPECT_EQ(shop.info(i)->text(),
                  "Increase the production of common structures by +" + std::to_string(10 * k) + "%");
        EXPECT_EQ(shop.barLabel(i)->text(), "+0%");
        EXPECT_EQ(gameList::progressPercent(gameList::upgrade(w.rt(), "EpicStructureBoost" + std::to_string(k))), 0);
        // All five levels at once: 31 times the first price.
        EXPECT_EQ(shop.price(i)->text(), helper::formatNumber(31 * 500.0 * k, "Short"));
        const double before = rainbow(w);
        buy(w, shop, i);
        EXPECT_EQ(before - rainbow(w), 31 * 500.0 * k);
        EXPECT_EQ(w.number("GameLevelEpicStructureBoost" + std::to_string(k)), 6);
        EXPECT_EQ(shop.barLabel(i)->text(), "+" + std::to_string(50 * k) + "%");
        EXPECT_TRUE(shop.mark(i)->isVisible);
        EXPECT_FALSE(shop.buy(i)->isVisible);
    }
    // The ten multiply together: 1.5 x 2 x ... x 6.
    double product = 1;
    for (int k = 1; k <= 10; ++k) product *= 1 + 0.5 * k;
    EXPECT_NEAR(game::getStructureValueBoosts(w.rt()), product, product * 1e-12);
}

TEST(EpicStructures, APurchaseChangesEveryCommonRowsProductionAtOnceAndWorksOutIncome) {
    ShopWorld w({{"PlayerCurrencyHard", 500}, {"Owneds1", 10}, {"Owneds2", 10}, {"Owneds3", 10}, {"Owneds4", 10}},
                phone());
    w.openStructures();
    constexpr int kOpenRows = 5;  // four owned, and the next one unlocked
    std::vector<std::string> before;
    for (int i = 0; i < kOpenRows; ++i) before.push_back(w.info(i)->text());
    const double cpsBefore = game::getCookieCps(w.rt());
    w.close();
    w.advance(300);
    shoptest::Shop shop = epic(w, Panel::Structures);
    openEpic(w, shop);
    SceneCalls calls(w);
    buy(w, shop, 0);
    EXPECT_EQ(rainbow(w), 0);
    EXPECT_EQ(w.number("GameLevelEpicStructureBoost1"), 2);
    EXPECT_EQ(shop.barLabel(0)->text(), "+10%");
    EXPECT_EQ(shop.price(0)->text(), "1,000");
    EXPECT_EQ(calls.recalculations, 2);
    EXPECT_EQ(calls.reloads[0], 1);
    EXPECT_EQ(calls.reloads[1] + calls.reloads[2], 0);
    EXPECT_NEAR(game::getStructureValueBoosts(w.rt()), 1.1, 1e-12);
    EXPECT_GT(game::getCookieCps(w.rt()), cpsBefore);
    // The COMMON rows, as they stand before the player switches back: each unit makes 10% more.
    const auto& keys = buildingList::externalBuildingTable(w.rt());
    for (int i = 0; i < kOpenRows; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(w.info(i)->text(), commonstructuresscreen::productionText(w.rt(), buildingList::record(w.rt(), keys[i])));
    }
    EXPECT_NE(w.info(1)->text(), before[1]);
    EXPECT_NE(w.info(4)->text(), before[4]);
}

// The lists read the quantity once, when they are built: a change during the run waits for the
// next start.
TEST(EpicStructures, AQuantityChangedAfterTheListWasBuiltWaitsForTheNextBuild) {
    ShopWorld w({{"PlayerCurrencyHard", 1e6}, {"GameLevelEpicStructureBoost1", 3}}, phone());
    settings::saveVar(w.rt(), "GameUpgradeBuySpeed", 10);
    shoptest::Shop shop = epic(w, Panel::Structures);
    openEpic(w, shop);
    EXPECT_EQ(shop.price(0)->text(), "2,000");
    buy(w, shop, 0);
    EXPECT_EQ(w.number("GameLevelEpicStructureBoost1"), 4);
    EXPECT_EQ(rainbow(w), 1e6 - 2000);

    // A further panel built now reads 10: the three levels left, 2,000 + 4,000 + 8,000 from 3.
    gameList::setLevel(w.rt(), gameList::upgrade(w.rt(), "EpicStructureBoost1"), 3);
    game::KeptPanel further = buildingupgradesscreen::create(w.rt());
    auto* list = static_cast<pf::ScrollView*>(child(child(further.group, "panelBody"), "epicstructuresscreen"));
    ASSERT_NE(list, nullptr);
    auto* price = static_cast<pf::Text*>(child(child(list->content().child(1), "priceLabel"), "currencyValue"));
    EXPECT_EQ(price->text(), "14,000");
}

// Pictures for a reviewer, under build/screenshots/shops/: each EPIC tab on a fresh save (some
// prices within the balance, some not) and with every row at its top; none shows a placeholder.
TEST(EpicShots, EachTabFreshAndFinished) {
    struct Case {
        const char* name;
        Panel panel;
        std::span<const std::string_view> (*order)();
    } cases[] = {{"structures", Panel::Structures, &gameList::epicStructureTabOrder},
                 {"upgrades", Panel::Upgrades, &gameList::epicTabOrder},
                 {"desserts", Panel::Desserts, &gameList::epicCookieTabOrder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool finished : {false, true}) {
            shoptest::SaveKeys save{{"PlayerCurrencyHard", 1500}};
            if (finished)
                for (std::string_view key : c.order()) save.emplace_back(gameList::levelKey(key), 999);
            ShopWorld w(save);
            shoptest::Shop shop = epic(w, c.panel);
            openEpic(w, shop);
            w.advance(600);
            EXPECT_EQ(shop.mark(0)->isVisible, finished);
            w.shoot(std::string("epic_") + c.name + (finished ? "_finished" : "_fresh"));
            for (const std::string& p : test::auditLayout(w.engine(), {.images = &w.backend().imageInfo()}))
                EXPECT_EQ(p.find("placeholder"), std::string::npos) << p;
        }
    }
}

// A scripted headless run of the desktop build: `--open epicstructuresscreen:rich`, a tap on the
// first row's buy button, a dump; the next start reads the level and the balance back.
TEST(EpicHarness, AScriptedRunBuysALevelOnTheOpenedTabAndTheNextStartReadsItBack) {
    test::TempDir dir;
    const auto dumpPath = dir.path() / "epic.json";
    auto options = [&] {
        app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = 1798372800;
        o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
        return o;
    };
    {
        app::Options o = options();
        o.open = "epicstructuresscreen:rich";  // Rainbow Cookies 20,000, Reinforced Plastics at level 3
        app::App a(o);
        a.boot();
        std::string error;
        auto script = [&](const std::string& l) { ASSERT_TRUE(a.runScriptLine(l, error)) << l << ": " << error; };
        script("wait 500");
        pf::Driver d(a.engine());
        // The opened panel's list: the scene's own kept panel, built meanwhile, stays hidden.
        pf::ScrollView* list = nullptr;
        for (pf::DisplayObject* o : d.findByName("epicstructuresscreen"))
            if (o->alpha == 1 && o->parent()->parent()->alpha == 1) list = static_cast<pf::ScrollView*>(o);
        ASSERT_NE(list, nullptr);
        const pf::Point b = pf::Driver::centre(*child(list->content().child(1), "buyButton"));
        std::ostringstream tap;
        tap << "tap " << b.x << " " << b.y;
        script(tap.str());
        script("wait 100");
        script("dump " + dumpPath.string());
        script("quit");
    }
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dumpPath));
    std::set<std::string> texts;
    for (const auto& o : dump["objects"]) texts.insert(o.value("text", ""));
    EXPECT_TRUE(texts.count("+30%"));   // level 4 of Reinforced Plastics
    EXPECT_TRUE(texts.count("4,000"));  // the price of its next level
    EXPECT_TRUE(texts.count("18,000"));  // the HUD's Rainbow figure

    app::App again(options());
    again.boot();
    EXPECT_EQ(settings::loadNumber(again.rt(), "GameLevelEpicStructureBoost1", -1), 4);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(again.rt()), 18000);
    EXPECT_EQ(settings::loadNumber(again.rt(), "StatTotalCommonUpgrades", -1), -1);
    // With the rich sample's High Strength Steel at its top and Molecular Bonding at level 2.
    EXPECT_NEAR(game::getStructureValueBoosts(again.rt()), 1.3 * 2.0 * 1.4, 1e-9);
}

}  // namespace
