// Buying desserts from the Desserts panel's COMMON list as the player does: the header counts
// each category, a tap buys a dessert once (on release only), the rows show collects made on the
// field and the value after upgrades, and the sale lowers every price; read back from the rows,
// the header, the save and the sounds.
#include <algorithm>
#include <cmath>

#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/shake.h"
#include "scene/game_state.h"
#include "shops/commoncookiesscreen.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

test::TestGameOptions phone() { return {.platform = "ios"}; }

// The header's count of a category ("cookies", "donuts"...).
std::string badge(shoptest::Shop& shop, const std::string& category) {
    pf::DisplayObject* header = shop.list()->content().child(0);
    return static_cast<pf::Text*>(child(child(header, "badge_" + category), "badgeCount"))->text();
}

constexpr int kPinkSparkle = 1;  // d2, a donut
constexpr int kBlackForest = 2;  // d3, a cake

TEST(DessertsList, AFreshStartHasChocolateChipAloneAndEveryOtherDessertPricedAndDark) {
    ShopWorld w;
    shoptest::Shop shop = w.desserts();
    shop.open();
    EXPECT_EQ(badge(shop, "cookies"), "1/18");
    for (const char* other : {"cakes", "brownies", "pastries", "donuts"}) EXPECT_EQ(badge(shop, other).substr(0, 2), "0/");
    int total = 0;
    for (const auto& c : commoncookiesscreen::categories()) total += commoncookiesscreen::completion(w.rt(), c.key).total;
    EXPECT_EQ(total, 80);

    EXPECT_EQ(shop.title(0)->text(), "Chocolate Chip");
    EXPECT_TRUE(shop.mark(0)->isVisible);
    EXPECT_FALSE(shop.priceLabel(0)->isVisible);
    EXPECT_EQ(shop.info(0)->text(), "Collected: 0\nValue: +10");
    EXPECT_EQ(shop.picture(0)->fill, pf::Color(1, 1, 1, 1));
    EXPECT_EQ(shop.price(kPinkSparkle)->text(), "250");
    EXPECT_EQ(shop.picture(kPinkSparkle)->fill, pf::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_FALSE(shop.mark(kPinkSparkle)->isVisible);
    EXPECT_EQ(shop.list()->content().numChildren(), 81);  // the header and 80 desserts
}

TEST(DessertsBuying, ABoughtDessertFillsTheJarSavesItsKeyCountsItAndRecountsTheHeader) {
    ShopWorld w({{"PlayerCurrency", 250}}, phone());
    shoptest::Shop shop = w.desserts();
    shop.open();
    const double jar = std::max(0.0, w.number("TipJarValue"));
    const double cps = game::getCookieCps(w.rt()), interval = game::state(w.rt()).field.spawnInterval;
    const int haptics = w.haptics();
    EXPECT_EQ(shop.price(kPinkSparkle)->fill, w.rt().globals().secText);

    w.tap(shop.buy(kPinkSparkle));
    EXPECT_EQ(w.cookies(), 0);
    EXPECT_EQ(w.number("Boughtd2"), 1);
    EXPECT_EQ(cookieList::record(w.rt(), "d2").bought, 1);
    EXPECT_EQ(w.number("StatTotalCookiesBought"), 1);
    // 50, doubled for members (every player is one).
    EXPECT_EQ(w.number("TipJarValue"), jar + 50 * (w.number("IsVIP") == 1 ? 2 : 1));
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.haptics() - haptics, 2);  // on press and on release, none after
    EXPECT_EQ(shop.picture(kPinkSparkle)->fill, pf::Color(1, 1, 1, 1));
    EXPECT_TRUE(shop.mark(kPinkSparkle)->isVisible);
    EXPECT_FALSE(shop.buy(kPinkSparkle)->isVisible);
    EXPECT_EQ(badge(shop, "donuts"), "1/17");
    // The list recoloured at once: nothing is affordable now.
    EXPECT_EQ(shop.price(kBlackForest)->fill, pf::Color::rgb255(200, 0, 0));
    // No multiplier changes.
    EXPECT_EQ(game::getCookieCps(w.rt()), cps);
    EXPECT_EQ(game::state(w.rt()).field.spawnInterval, interval);
    // The field may now spawn it.
    w.close();
    bool spawned = false;
    for (int i = 0; i < 200 && !spawned; ++i) spawned = cookieList::getSingleCookie(w.rt(), 1).name == "d2";
    EXPECT_TRUE(spawned);
}

TEST(DessertsBuying, AHeldButtonBuysOnceOnReleaseAndADragBuysNothing) {
    ShopWorld w({{"PlayerCurrency", 1e9}});
    shoptest::Shop shop = w.desserts();
    shop.open();
    pf::Point b = w.at(shop.buy(kPinkSparkle));
    w.driver().press(b.x, b.y);
    w.advance(1500);
    EXPECT_EQ(w.number("Boughtd2"), -1);
    w.driver().release(b.x, b.y);
    w.advance(20);
    EXPECT_EQ(w.number("Boughtd2"), 1);
    EXPECT_EQ(w.number("StatTotalCookiesBought"), 1);

    b = w.at(shop.buy(kBlackForest));
    w.driver().press(b.x, b.y);
    w.driver().move(b.x, b.y + 15);
    w.driver().release(b.x, b.y + 15);
    w.advance(100);
    EXPECT_EQ(w.number("Boughtd3"), -1);
}

TEST(DessertsBuying, WithoutCookiesTheRowShakesAndABoughtDessertAnswersBought) {
    ShopWorld w({{"PlayerCurrency", 100}});
    shoptest::Shop shop = w.desserts();
    shop.open();
    w.tap(shop.buy(kBlackForest));
    EXPECT_EQ(w.shortageTexts(), 1);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    EXPECT_EQ(w.number("Boughtd3"), -1);
    EXPECT_EQ(w.cookies(), 100);

    // A bought dessert has no button; should the list be asked anyway, it says so and sells nothing.
    pf::Group* holder = display::newGroup(w.rt());
    commoncookiesscreen::List& list = commoncookiesscreen::create(w.rt(), {.body = holder, .height = 300});
    list.list().attempt(*list.list().rows()[0]);
    EXPECT_EQ(w.played("notenough"), 2);
    const auto& shown = w.rt().get<customalert::Log>().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Bought");
    EXPECT_EQ(shown.back().message, "You've already purchased the Chocolate Chip cookie.");
    EXPECT_EQ(w.cookies(), 100);
    EXPECT_EQ(w.shortageTexts(), 1);
}

TEST(DessertsList, CollectsMadeOnTheFieldAndHigherPricesShowWhenThePanelOpensAgain) {
    ShopWorld w({{"PlayerCurrency", 1e6}});
    shoptest::Shop desserts = w.desserts();
    desserts.open();
    EXPECT_EQ(desserts.info(0)->text(), "Collected: 0\nValue: +10");
    desserts.close();
    w.advance(300);

    // A level of Higher Prices from the Upgrades panel, and desserts collected on the field.
    shoptest::Shop upgrades = w.upgrades();
    upgrades.open();
    w.tap(upgrades.buy(3));
    EXPECT_EQ(w.number("GameLevelValueBoost"), 2);
    upgrades.close();
    w.advance(300);
    // Collects on the field raise the counts in memory, as the scene's collect does.
    cookieList::record(w.rt(), "ChocolateChip").collectCount += 1234.5;

    EXPECT_EQ(desserts.info(0)->text(), "Collected: 0\nValue: +10");  // as at the last opening
    desserts.open();
    EXPECT_EQ(desserts.info(0)->text(), "Collected: 1,235\nValue: +12");  // rounded up
}

TEST(DessertsList, TheSaleLowersEveryPriceAtOnce) {
    ShopWorld w({{"PlayerCurrency", 1e6}});
    shoptest::Shop shop = w.desserts();
    shop.open();
    EXPECT_EQ(shop.price(kPinkSparkle)->text(), "250");
    gameList::setLevel(w.rt(), gameList::upgrade(w.rt(), "EpicCookieSale"), 2);
    game::reloadAllScreens(w.rt(), "cookie");
    EXPECT_EQ(shop.price(kPinkSparkle)->text(), "247");
    EXPECT_EQ(shop.price(kBlackForest)->text(), "1,485");
    w.tap(shop.buy(kPinkSparkle));
    EXPECT_EQ(w.cookies(), 1e6 - 247);
}

TEST(DessertPrices, TheCostTimesTheSaleFlooredOnce) {
    struct Case {
        const char* dessert;
        int saleLevel;
        double price;
    } cases[] = {{"d2", 1, 250}, {"d2", 2, 247}, {"d2", 26, 187}, {"d3", 26, 1125}, {"d3", 11, 1350}, {"ChocolateChip", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dessert << " at sale level " << c.saleLevel);
        test::TestGame g;
        gameList::upgrade(g.rt(), "EpicCookieSale").level = c.saleLevel;
        EXPECT_EQ(commoncookiesscreen::price(g.rt(), cookieList::record(g.rt(), c.dessert)), c.price);
    }
}

}  // namespace
