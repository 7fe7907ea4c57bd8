// The Upgrades and Desserts panels as overlay panels: the field's buttons and their names open
// the scene's kept panels, which pop in and out behind a blocker, keep their tab from one opening
// to the next and leave the field as they found it; and the Desserts panel, built last at start,
// is what ends the load screen, once.
#include "app/screentable.h"
#include "core/blockers.h"
#include "core/loadscreen.h"
#include "daily/dailywordmanager.h"
#include "shops/cookieupgradescreen.h"
#include "shopworld.h"

namespace {

using namespace dd;
using shoptest::child;
using shoptest::ShopWorld;

struct PanelCase {
    const char* name;
    shoptest::Shop (ShopWorld::*shop)();
    const char* epicList;
    int epicChildren;  // its rows, and the note bar where there is one
};
const PanelCase kPanels[] = {{"gameupgradesscreen", &ShopWorld::upgrades, "epicupgradesscreen", 13},
                             {"cookieupgradescreen", &ShopWorld::desserts, "epiccookiesscreen", 11}};

TEST(UpgradesAndDessertsPanels, TheButtonOpensTheKeptPanelOnCommonAndItReopensOnTheTabItClosedOn) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        ShopWorld w;
        shoptest::Shop shop = (w.*c.shop)();
        EXPECT_EQ(shop.panel()->alpha, 0);
        shop.open();
        EXPECT_EQ(shop.panel()->alpha, 1);
        EXPECT_EQ(shop.list()->alpha, 1);
        EXPECT_NEAR(blockers::dimRect(w.rt())->alpha, 0.45, 1e-9);
        EXPECT_FALSE(game::state(w.rt()).display.canPressButtons);
        // No back key.
        w.driver().key("back");
        w.advance(400);
        EXPECT_EQ(shop.panel()->alpha, 1);

        w.tap(child(shop.body(), "epicTab"));
        auto* epic = static_cast<pf::ScrollView*>(child(shop.body(), c.epicList));
        EXPECT_EQ(epic->alpha, 1);
        EXPECT_EQ(shop.list()->alpha, 0);
        EXPECT_EQ(epic->content().numChildren(), c.epicChildren);
        shop.close();
        EXPECT_EQ(shop.panel()->alpha, 0);
        EXPECT_EQ(blockers::dimRect(w.rt())->alpha, 0);
        EXPECT_TRUE(game::state(w.rt()).display.canPressButtons);
        EXPECT_FALSE(blockers::isActive(w.rt()));

        // By name, as the bottom bar opens it: the same panel, on the tab it closed on.
        ASSERT_TRUE(screentable::open(w.rt(), c.name));
        w.advance(400);
        EXPECT_EQ(shop.panel()->alpha, 1);
        EXPECT_EQ(epic->alpha, 1);
        EXPECT_EQ(w.driver().findByName(c.name).size(), 1u);
        EXPECT_FALSE(screentable::open(w.rt(), std::string(c.name) + ":nonsense"));
    }
}

TEST(UpgradesAndDessertsPanels, TouchesDuringTheOpeningAndTheClosingReachNothing) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        ShopWorld w({{"PlayerCurrency", 1e9}});
        shoptest::Shop shop = (w.*c.shop)();
        shop.open();
        const pf::Point buy = w.at(shop.buy(1)), tab = w.at(child(shop.body(), "epicTab")),
                        back = w.at(child(shop.panel(), "close"));
        shop.close();
        w.advance(300);
        const double cookies = w.cookies();

        w.tap(game::state(w.rt()).construction.*(c.shop == &ShopWorld::upgrades ? &game::Construction::upgradesButton
                                                                                 : &game::Construction::dessertsButton));
        for (const pf::Point& p : {buy, tab, back}) w.driver().tap(p.x, p.y);
        w.advance(300);
        EXPECT_EQ(shop.list()->alpha, 1);
        EXPECT_EQ(shop.panel()->alpha, 1);

        w.tap(child(shop.panel(), "close"));
        for (const pf::Point& p : {buy, tab}) w.driver().tap(p.x, p.y);
        w.advance(300);
        EXPECT_EQ(shop.panel()->alpha, 0);
        EXPECT_EQ(shop.list()->alpha, 1);
        EXPECT_EQ(w.cookies(), cookies);
        EXPECT_EQ(w.played("buy"), 0);
    }
}

// The hunt hides letters on both panels, so both show them as they pop in, and clear them as
// they close; otherwise a word with a letter there could never be solved.
TEST(UpgradesAndDessertsPanels, EachShowsTheHiddenWordLetterItHoldsAndClearsItOnClosing) {
    ShopWorld w({{"Owneds1", 1000}});
    ASSERT_GE(game::getCookieCps(w.rt()), 500);
    dailywordmanager::pickNewWord(w.rt());
    nlohmann::json record = settings::loadVar(w.rt(), "DailyWordInfo");
    for (auto& slot : record["possibleScreens"]) {
        const std::string name = slot["name"];
        slot["letter"] = name == "gameupgradesscreen" ? 1 : name == "cookieupgradescreen" ? 2 : 0;
    }
    settings::saveVar(w.rt(), "DailyWordInfo", record);
    dailywordmanager::pickNewWord(w.rt());  // takes the saved word back
    const auto& letters = dailywordmanager::getCurrentWord(w.rt())->letters;

    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        shoptest::Shop shop = (w.*c.shop)();
        shop.open();
        pf::Group* tile = dailywordmanager::letterTile(w.rt());
        ASSERT_NE(tile, nullptr);
        const auto* letter = static_cast<pf::Text*>(tile->child(tile->numChildren() - 1));
        EXPECT_EQ(letter->text(), letters[c.shop == &ShopWorld::upgrades ? 0 : 1].letter);
        shop.close();
        EXPECT_EQ(dailywordmanager::letterTile(w.rt()), nullptr);
        w.advance(300);
    }
}

TEST(UpgradesAndDessertsPanels, AFurtherDessertsPanelLeavesTheLoadScreenTheKeptPanelsAndTheFieldAlone) {
    ShopWorld w;
    ASSERT_TRUE(w.rt().globals().finishedLoading);
    ASSERT_EQ(loadscreen::picture(w.rt()), nullptr);
    const game::Panels& panels = game::state(w.rt()).display.panels;
    pf::DisplayObject* kept = panels.actualcookiescreen->group;
    const int onStage = w.engine().stage().numChildren();
    w.rt().globals().finishedLoading = false;  // so a second ending would show

    game::KeptPanel further = cookieupgradescreen::create(w.rt());
    EXPECT_FALSE(w.rt().globals().finishedLoading);
    EXPECT_EQ(loadscreen::picture(w.rt()), nullptr);
    EXPECT_EQ(panels.actualcookiescreen->group, kept);
    EXPECT_EQ(w.engine().stage().numChildren(), onStage + 1);
    EXPECT_EQ(further.group->alpha, 0);
    EXPECT_NE(further.group, kept);
    EXPECT_TRUE(game::state(w.rt()).display.canPressButtons);
}

}  // namespace
