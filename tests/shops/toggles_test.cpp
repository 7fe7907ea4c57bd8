// The buy-quantity toggles as a player meets them: each module opened by name on a bare screen
// that places it with the usual press handler (didTap, "click", the key read again), tapped
// through its cycle; read back from the labels, the screen's own line, the save and the sounds.
#include <string>

#include "app/screentable.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/settings.h"
#include "shops/buyquantitytestscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

// A toggle screen opened by name and settled.
struct ToggleScreen {
    ShopWorld& w;
    explicit ToggleScreen(ShopWorld& world, const std::string& name) : w(world) {
        EXPECT_TRUE(screentable::open(w.rt(), name)) << name;
        w.advance(600);
    }
    pf::DisplayObject* toggle() { return w.driver().firstByName("buyQuantityButton"); }
    // The label that shows, or "" when none does.
    std::string label() {
        std::string shown;
        const auto* g = static_cast<const pf::Group*>(toggle());
        for (int i = 0; i < g->numChildren(); ++i)
            if (g->child(i)->name == "quantityLabel" && g->child(i)->isVisible)
                shown += static_cast<const pf::Text*>(g->child(i))->text();
        return shown;
    }
    std::string line() { return static_cast<pf::Text*>(w.driver().firstByName("quantityLine"))->text(); }
    void tap() {
        w.tap(toggle());
        w.advance(50);
    }
};

TEST(BuyQuantityToggles, EachStepsThroughItsCycleFromUnsetAndBackToOne) {
    struct Case {
        const char* open;
        const char* key;
        double cycle[3];
    } cases[] = {{"changebuyspeedgameupgrade", "GameUpgradeBuySpeed", {10, 100, 1}},
                 {"changebuyspeedquick", "MysticPortalSpeed", {10, 100, 1}},
                 {"changebuyspeedquick:StructureBuySpeed", "StructureBuySpeed", {10, 100, 1}},
                 {"changebuyspeedquicksmallincrements", "CookiePackSpeed", {5, 25, 1}},
                 {"changebuyspeedquicksmallincrements:SpecialStructSpeed", "SpecialStructSpeed", {5, 25, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        ShopWorld w;
        ToggleScreen s(w, c.open);
        ASSERT_NE(s.toggle(), nullptr);
        EXPECT_EQ(s.label(), "x1");
        EXPECT_EQ(w.number(c.key), -1);  // unset until the first tap
        EXPECT_EQ(s.line(), std::string(c.key) + ": 1 a tap");
        // At the bottom-left corner of the visible area, opposite the back button.
        const pf::Bounds b = s.toggle()->contentBounds();
        EXPECT_LT(b.xMax, w.rt().globals().WIDTH / 4);
        EXPECT_GT(b.yMin, w.rt().globals().HEIGHT * 3 / 4);
        int clicks = w.played("click");
        for (double want : c.cycle) {
            s.tap();
            const std::string n = std::to_string(static_cast<int>(want));
            EXPECT_EQ(w.number(c.key), want);
            EXPECT_EQ(s.label(), "x" + n);
            EXPECT_EQ(s.line(), std::string(c.key) + ": " + n + " a tap");  // the screen read it again
            EXPECT_EQ(w.played("click"), ++clicks);
        }
    }
}

TEST(BuyQuantityToggles, AValueOutsideTheCycleShowsNoLabelAndATapSavesItBackUnchanged) {
    for (const char* open : {"changebuyspeedgameupgrade", "changebuyspeedquicksmallincrements"}) {
        SCOPED_TRACE(open);
        ShopWorld w({{"GameUpgradeBuySpeed", 50}, {"CookiePackSpeed", 50}});
        ToggleScreen s(w, open);
        EXPECT_EQ(s.label(), "");
        s.tap();
        EXPECT_EQ(s.label(), "");
        EXPECT_EQ(w.number(std::string(open) == "changebuyspeedgameupgrade" ? "GameUpgradeBuySpeed" : "CookiePackSpeed"),
                  50);
        EXPECT_EQ(w.played("click"), 1);
    }
}

TEST(BuyQuantityToggles, TwoTogglesOnOneKeyAgreeOnceTheOtherIsRelabelled) {
    ShopWorld w;
    ToggleScreen s(w, "changebuyspeedquick:StructureBuySpeed");
    pf::Group* elsewhere = display::newGroup(w.rt());  // another screen's, out of sight
    elsewhere->isVisible = false;
    buyquantity::BuyQuantityButton& other = changebuyspeedquick::create(w.rt(), elsewhere, "StructureBuySpeed");
    s.tap();
    s.tap();
    EXPECT_EQ(other.shownLabel()->text(), "x1");  // a toggle does not listen to the key
    other.relabel();
    EXPECT_EQ(other.shownLabel()->text(), "x100");
    EXPECT_EQ(s.label(), "x100");
    other.didTap();
    EXPECT_EQ(w.number("StructureBuySpeed"), 1);
}

TEST(BuyQuantityToggles, TheInfoBadgeIsHiddenAndUntouchableUntilAScreenShowsIt) {
    ShopWorld w;
    ToggleScreen s(w, "changebuyspeedgameupgrade");
    pf::DisplayObject* badge = w.driver().firstByName("quantityInfo");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->alpha, 0);
    const auto& shown = w.rt().get<customalert::Log>().shown;
    // A press where the hidden badge lies reaches the toggle under it.
    w.tap(badge);
    w.advance(50);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(w.number("GameUpgradeBuySpeed"), 10);

    badge->alpha = 1;
    w.tap(badge);
    w.advance(400);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().title, "Quick Buy");
    EXPECT_EQ(shown.back().message, "Changes how many you buy each time you tap the BUY button.");
    EXPECT_EQ(w.number("GameUpgradeBuySpeed"), 10);  // the badge's press is its own
    EXPECT_EQ(w.played("click"), 2);
}

TEST(BuyQuantityToggles, AKeyTheModuleDoesNotServeOpensNothing) {
    ShopWorld w;
    for (const char* name : {"changebuyspeedgameupgrade:StructureBuySpeed", "changebuyspeedquick:CookiePackSpeed",
                             "changebuyspeedquicksmallincrements:MysticPortalSpeed", "changebuyspeedquick:Other"}) {
        EXPECT_FALSE(screentable::open(w.rt(), name)) << name;
    }
    EXPECT_EQ(w.driver().firstByName("buyQuantityButton"), nullptr);
}

// The EPIC lists were built with the quantity of the start: a change on the toggle waits for
// the next start, and then the lists buy the new quantity.
TEST(BuyQuantityToggles, AListBuiltBeforeAChangeKeepsItsQuantityAndAListBuiltAfterItTakesTheNewOne) {
    ShopWorld w({{"PlayerCurrencyHard", 1e6}});
    ToggleScreen s(w, "changebuyspeedgameupgrade");
    s.tap();
    EXPECT_EQ(w.number("GameUpgradeBuySpeed"), 10);
    w.tap(w.driver().firstByName("backButton"));
    w.advance(600);

    shoptest::Shop shop(w, &game::Panels::actualcookiescreen, &game::Construction::dessertsButton,
                        "epiccookiesscreen", 1);
    shop.open();
    w.tap(child(shop.body(), "epicTab"));
    w.advance(100);
    EXPECT_EQ(shop.price(0)->text(), "500");
    w.tap(shop.buy(0));
    EXPECT_EQ(w.number("GameLevelEpicCookieBoost1"), 2);  // one level, as when the list was built
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 1e6 - 500);

    // A further panel built now (the next start builds its panels so) buys the four levels left.
    game::KeptPanel further = cookieupgradescreen::create(w.rt());
    auto* list = static_cast<pf::ScrollView*>(child(child(further.group, "panelBody"), "epiccookiesscreen"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<pf::Text*>(child(child(list->content().child(1), "priceLabel"), "currencyValue"))->text(),
              "15,000");
}

// Pictures of a toggle in each state for a reviewer, under build/screenshots/shops/.
TEST(BuyQuantityShots, EachLabelAndAValueOutsideTheCycle) {
    for (const char* open : {"changebuyspeedgameupgrade", "changebuyspeedquicksmallincrements"}) {
        ShopWorld w;
        ToggleScreen s(w, open);
        for (int i = 0; i < 3; ++i) {
            w.shoot(std::string("toggle_") + open + "_" + s.label());
            s.tap();
        }
    }
    ShopWorld w({{"GameUpgradeBuySpeed", 50}});
    ToggleScreen s(w, "changebuyspeedgameupgrade");
    EXPECT_EQ(s.label(), "");
    w.shoot("toggle_outside_the_cycle");
}

}  // namespace
