// The themes screen's older selling form played headless: thirty rows and the secret themes only
// once found, prices and greyed rows by the balance, a purchase at an exact balance in the order
// it changes the save, the shortage answer, the rows unlocked by Friend Points and the free Silly
// row.
#include <gtest/gtest.h>

#include "catalogue/themelist.h"
#include "collections/themeupgradesscreen.h"
#include "core/displayoverrides.h"
#include "core/helper.h"
#include "scene/balance.h"
#include "recordworld.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

themeupgradesscreen::Themes& openSale(RecordWorld& w) {
    return w.open([](Runtime& rt) -> themeupgradesscreen::Themes& {
        return themeupgradesscreen::create(rt, screens::Side::Right, themeupgradesscreen::Form::Selling);
    });
}

std::string row(const std::string& key) { return "theme" + key; }
void setCookies(RecordWorld& w, double n) { game::modifyCookieCount(w->rt(), n - game::getCookieCount(w->rt())); }
double cost(RecordWorld& w, const std::string& key) { return themeList::find(w->rt(), key)->cost; }
std::string tab(RecordWorld& w, const std::string& key) {
    return dynamic_cast<pf::Image*>(w.partOf(row(key), "rowBackground"))->file();
}
void pressLabel(RecordWorld& w, const std::string& key) {
    w.scrollTo("themesList", row(key));
    w.tap(w->named("use" + key));
    w->advance(20);
}

}  // namespace

TEST(ThemeSale, ListsThirtyThemesPricedAndGreyedByTheBalanceWithoutTheBar) {
    RecordWorld w({}, true);
    setCookies(w, cost(w, "Halloween"));
    themeupgradesscreen::Themes& sale = openSale(w);
    ASSERT_EQ(sale.rows().size(), 30u);
    EXPECT_EQ(sale.rows().back().key, "Turny");
    for (const char* absent : {"Mystic", "Valor", "Instinct", "Silly", "NyanCat"})
        EXPECT_EQ(w->named(row(absent)), nullptr) << absent;
    EXPECT_EQ(MenuWorld::child(sale.screen().group(), "barLabel"), nullptr);
    // A locked row keeps its picture and title, with the price and BUY.
    EXPECT_EQ(w.textIn(row("Halloween"), "rowTitle"), "Halloween");
    EXPECT_TRUE(w.shows(row("Halloween"), "rowPicture"));
    EXPECT_FALSE(w.shows(row("Halloween"), "rowHint"));
    EXPECT_EQ(w.textIn(row("Halloween"), "rowPrice"), helper::formatNumber(cost(w, "Halloween")));
    EXPECT_EQ(w.textIn(row("Halloween"), "useHalloween"), "       BUY       ");
    EXPECT_EQ(w.textIn(row("Normal"), "useNormal"), "       USE       ");
    EXPECT_FALSE(w.shows(row("Normal"), "rowPrice"));
    // The balance meets Halloween's price exactly; dearer themes grey.
    EXPECT_EQ(tab(w, "Halloween"), "Upgrade_itemtab1.png");
    EXPECT_EQ(tab(w, "Turny"), "Upgrade_itemtab3.png");
    // Greyed to 150/255 as its words are, over the tint its white words need.
    EXPECT_EQ(dynamic_cast<pf::Image*>(w.partOf(row("Turny"), "useButton"))->fill,
              display::whiteWordsTintGreyed(150 / 255.0f));
    EXPECT_EQ(tab(w, "Normal"), "Upgrade_itemtab1.png");
    // The secret themes are not granted by this form.
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtThemeSilly"), 0);
    w.shoot("themesale_fresh");

    // More cookies: the refresh ungreys what is now affordable.
    setCookies(w, cost(w, "Turny"));
    sale.reloadBackgroundImageData();
    EXPECT_EQ(tab(w, "Turny"), "Upgrade_itemtab1.png");
}

TEST(ThemeSale, APurchaseAtAnExactBalanceUnlocksTheThemeAndPutsItInUse) {
    RecordWorld w({}, true);
    setCookies(w, cost(w, "Halloween"));
    openSale(w);
    const double jar = w->savedNumber("TipJarValue"), changes = w->savedNumber("StatThemeChange");
    const int buys = w->played("buy");
    pressLabel(w, "Halloween");
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 0);
    EXPECT_EQ(w->played("buy"), buys + 1);
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtThemeHalloween"), 1);
    EXPECT_EQ(themeList::find(w->rt(), "Halloween")->bought, 1);
    EXPECT_EQ(w->savedText("CurrentTheme").value_or(""), "Halloween");
    EXPECT_DOUBLE_EQ(w->savedNumber("StatThemeChange"), changes + 1);
    EXPECT_DOUBLE_EQ(w->savedNumber("TipJarValue"), jar + 1 * 2);  // doubled for a member
    ASSERT_NE(w->lastEvent("Buy_Theme"), nullptr);
    EXPECT_EQ(w->lastEvent("Buy_Theme")->params.at("name"), "Halloween");
    // The row now reads USE; the balance of 0 greys the next one.
    EXPECT_EQ(w.textIn(row("Halloween"), "useHalloween"), "       USE       ");
    EXPECT_FALSE(w.shows(row("Halloween"), "rowPrice"));
    EXPECT_EQ(tab(w, "Thanksgiving"), "Upgrade_itemtab3.png");
    w->advance(300);
    w.shoot("themesale_bought");

    // One short of the next: the red float, nothing changes.
    setCookies(w, cost(w, "Thanksgiving") - 1);
    const int refusals = w->played("notenough");
    pressLabel(w, "Thanksgiving");
    EXPECT_EQ(w->played("notenough"), refusals + 1);
    EXPECT_NE(w->driver().firstByText("Not enough cookies!"), nullptr);
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtThemeThanksgiving"), 0);
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), cost(w, "Thanksgiving") - 1);
    EXPECT_EQ(w->savedText("CurrentTheme").value_or(""), "Halloween");
}

TEST(ThemeSale, TheSecretRowsShowOnceFoundAndSillyIsFree) {
    RecordWorld w({.save = {{"SecretFound3", 1}}});
    setCookies(w, 0);
    themeupgradesscreen::Themes& sale = openSale(w);
    ASSERT_EQ(sale.rows().size(), 31u);
    EXPECT_EQ(sale.rows().back().key, "Silly");
    EXPECT_EQ(w->named(row("NyanCat")), nullptr);
    EXPECT_EQ(w.textIn(row("Silly"), "useSilly"), "       BUY       ");
    EXPECT_EQ(tab(w, "Silly"), "Upgrade_itemtab1.png");
    pressLabel(w, "Silly");
    EXPECT_DOUBLE_EQ(w->savedNumber("BoughtThemeSilly"), 1);
    EXPECT_EQ(w->savedText("CurrentTheme").value_or(""), "Silly");
    EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 0);
}

TEST(ThemeSale, AThemeOfFriendsAsksForThePointsStillNeeded) {
    struct Case {
        double friendCount, points;
        const char* line;
    } cases[] = {{5, 2, "Get 3 more Friend Points"}, {3, 2, "Get 1 more Friend Point"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordWorld w({.save = {{"FCCount", c.points}}});
        themeList::find(w->rt(), "Cat")->friendCount = c.friendCount;
        setCookies(w, 1e30);
        openSale(w);
        EXPECT_EQ(w.textIn(row("Cat"), "rowPrice"), c.line);
        EXPECT_FALSE(w.shows(row("Cat"), "priceIcon"));
        EXPECT_EQ(w.textIn(row("Cat"), "useCat"), "GET");
        const int refusals = w->played("notenough");
        pressLabel(w, "Cat");
        EXPECT_EQ(w->played("notenough"), refusals + 1);
        EXPECT_EQ(w->lastAlertTitle(), "Need Friend Points");
        EXPECT_DOUBLE_EQ(w->savedNumber("BoughtThemeCat"), 0);
        EXPECT_DOUBLE_EQ(game::getCookieCount(w->rt()), 1e30);
    }
}
