// The single-list dessert shop played headless: the 41 cookies in order with their prices and
// backgrounds, a purchase at an exact balance and what it asks of the field, the refusals, a
// drag that scrolls instead of buying, and the close that leads to the menu hub.
#include <gtest/gtest.h>

#include "collections/recordworld.h"
#include "core/helper.h"
#include "scene/balance.h"
#include "scene/game_state.h"
#include "scene/setters.h"
#include "shops/singlelistdesserts.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

singlelistdesserts::SingleList& openShop(RecordWorld& w) {
    return w.open([](Runtime& rt) -> singlelistdesserts::SingleList& { return singlelistdesserts::create(rt); });
}

std::string row(const std::string& key) { return "cookie" + key; }

void setCookies(RecordWorld& w, double n) { game::modifyCookieCount(w->rt(), n - game::getCookieCount(w->rt())); }

std::string background(RecordWorld& w, const std::string& key) {
    return dynamic_cast<pf::Image*>(w.partOf(row(key), "rowBackground"))->file();
}

void tapBuy(RecordWorld& w, const std::string& key) {
    w.scrollTo("dessertList", row(key));
    w.tap(w.partOf(row(key), "buyLabel"));
    w->advance(20);
}

}  // namespace

TEST(SingleListDesserts, ListsTheFortyOneCookiesInOrderPricedAndColouredByTheBalance) {
    RecordWorld w({}, true);
    setCookies(w, 0);
    openShop(w);
    const auto& order = singlelistdesserts::cookieOrder();
    ASSERT_EQ(order.size(), 41u);
    EXPECT_EQ(order.front(), "ChocolateChip");
    EXPECT_EQ(order[6], "Rasberry");
    EXPECT_EQ(order.back(), "Magic");
    auto& list = dynamic_cast<pf::ScrollView&>(*w->named("dessertList"));
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_NE(w->named(row(order[i])), nullptr);
        EXPECT_EQ(list.content().child(static_cast<int>(i))->name, row(order[i]));
    }
    // The first is bought from the start; the rest are above a balance of 0.
    EXPECT_EQ(w.textIn(row("ChocolateChip"), "rowPrice"), "Bought");
    EXPECT_EQ(w.textIn(row("ChocolateChip"), "buyLabel"), "BOUGHT");
    EXPECT_EQ(background(w, "ChocolateChip"), "Upgrade_itemtab1.png");
    EXPECT_EQ(w.textIn(row("PeanutButter"), "rowPrice"), "250");
    EXPECT_EQ(w.textIn(row("PeanutButter"), "buyLabel"), "BUY");
    EXPECT_EQ(w.textIn(row("PeanutButter"), "upgradeLabel"), "UPGRADE");
    EXPECT_EQ(background(w, "PeanutButter"), "Upgrade_itemtab3.png");
    // The value bonus follows the Higher Prices level.
    const singlelistdesserts::NamedCookie* c = singlelistdesserts::find(w->rt(), "Blueberry");
    EXPECT_EQ(w.textIn(row("Blueberry"), "rowValue"), "+" + helper::formatNumber(c->value));
    EXPECT_DOUBLE_EQ(singlelistdesserts::valueBonus(w->rt(), *c), c->value * game::amountOf(w->rt(), "ValueBoost"));
    w.shoot("singlelist_fresh");
}

TEST(SingleListDesserts, APurchaseAtAnExactBalanceSavesTheCookieAndAsksTheFieldToReadItsSettingsAgain) {
    RecordWorld w({}, true);
    setCookies(w, 250);
    openShop(w);
    EXPECT_EQ(background(w, "PeanutButter"), "Upgrade_itemtab1.png");
    const double jar = w->savedNumber("TipJarValue"), stat = w->savedNumber("StatTotalCookiesBought");
    // The field's settings spoiled, so the purchase is seen to set each of them again.
    auto& s = game::state(w->rt());
    s.field.maxDesserts = -1;
    s.field.spawnInterval = -1;
    s.income.cookieValueBoost = -1;
    const int buys = w->played("buy");
    tapBuy(w, "PeanutButter");
    EXPECT_EQ(w->played("buy"), buys + 1);
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 0);
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtPeanutButter"), 1);
    EXPECT_EQ(singlelistdesserts::find(w->rt(), "PeanutButter")->bought, 1);
    EXPECT_DOUBLE_EQ(s.field.maxDesserts, game::amountOf(w->rt(), "MaxCookies"));
    EXPECT_GT(s.field.spawnInterval, 0);
    EXPECT_GT(s.income.cookieValueBoost, 0);
    // No piggy bank, no statistic.
    EXPECT_DOUBLE_EQ(w->savedNumber("TipJarValue"), jar);
    EXPECT_DOUBLE_EQ(w->savedNumber("StatTotalCookiesBought"), stat);
    EXPECT_EQ(w.textIn(row("PeanutButter"), "rowPrice"), "Bought");
    EXPECT_EQ(w.textIn(row("PeanutButter"), "buyLabel"), "BOUGHT");
    // The next one is now above the balance of 0.
    EXPECT_EQ(background(w, "DarkChocolate"), "Upgrade_itemtab3.png");
    w->advance(400);
    w.shoot("singlelist_bought");

    // Tapped again: the bought answer, nothing taken.
    setCookies(w, 1e6);
    const int refusals = w->played("notenough");
    tapBuy(w, "PeanutButter");
    EXPECT_EQ(w->played("notenough"), refusals + 1);
    EXPECT_EQ(w->lastAlertTitle(), "Bought");
    EXPECT_EQ(w->alerts().back().message, "You've already purchased the Peanut Butter cookie.");
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 1e6);
}

TEST(SingleListDesserts, ShortOfCookiesOrDraggingBuysNothing) {
    RecordWorld w;
    setCookies(w, 249);
    openShop(w);
    const int refusals = w->played("notenough");
    // The row's background takes the tap as the label does.
    w.tap(w.partOf(row("PeanutButter"), "rowBackground"));
    w->advance(20);
    EXPECT_EQ(w->played("notenough"), refusals + 1);
    EXPECT_NE(w->driver().firstByText("Not enough cookies!"), nullptr);
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 249);
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtPeanutButter"), 0);

    setCookies(w, 1e9);
    const pf::Point at = pf::Driver::centre(*w.partOf(row("PeanutButter"), "buyLabel"));
    auto& list = dynamic_cast<pf::ScrollView&>(*w->named("dessertList"));
    const double before = list.content().y;
    w->driver().swipe(at.x, at.y, at.x, at.y - 60, 200);
    w->advance(300);
    EXPECT_NE(list.content().y, before);
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtPeanutButter"), 0);
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 1e9);
}

TEST(SingleListDesserts, SlidesUpOverTheGreyLayerAndClosesOnTouchDownToTheMenuHub) {
    RecordWorld w;
    singlelistdesserts::SingleList& shop = singlelistdesserts::create(w->rt());
    // It starts below the screen and takes no tap while it moves.
    EXPECT_GT(shop.sheet()->y, 0);
    EXPECT_DOUBLE_EQ(w->named("greyLayer")->alpha, singlelistdesserts::kGreyAlpha);
    EXPECT_DOUBLE_EQ(shop.group()->alpha, w->gl().menuAlpha);
    w->advance(200);
    EXPECT_DOUBLE_EQ(shop.sheet()->y, 0);
    EXPECT_EQ(w->hubsOnScreen(), 0);

    const int clicks = w.clicks();
    w->press(shop.closeButton());
    w->advance(1);
    EXPECT_EQ(w.clicks(), clicks + 1);
    EXPECT_EQ(w->hubsOnScreen(), 1);
    w->driver().release(-100, -100);
    w->advance(300);
    EXPECT_EQ(singlelistdesserts::current(w->rt()), nullptr);
    EXPECT_EQ(w->named("singlelistdesserts"), nullptr);
}
