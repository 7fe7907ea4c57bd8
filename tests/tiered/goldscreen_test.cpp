// The Gold Structures grid and its list form, played from prepared saves: where every cell and
// row stands, buying with an exact balance and one short, a tier turning platinum in one
// purchase, silhouettes that become buyable once the base is owned, the sparkles' draws, the NEW
// badges, the info popups, the refresh that only recolours, the tabs and the shared scroll
// position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/shake.h"
#include "platform/random.h"
#include "support/hud.h"
#include "support/menuhub.h"
#include "tieredworld.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/goldupgradeslistscreen.h"
#include "tiered/goldupgradesscreen.h"

namespace {

using namespace dd;
using goldupgradesscreen::GoldCell;
using goldupgradeslistscreen::GoldRow;
using tieredtest::TieredWorld;
namespace bl = buildingList;

// Order matters here: the tests put the first four in the save as already gold and buy the last
// one, Storm, on screen.
const std::vector<std::string> kTier3 = {"Waterfall", "Temple", "Volcano", "Mine", "Storm"};
// The same order as the grid's last ten cells: SuperGrandma stands at index 45, so SuperFactory,
// third here, is cell 47 and SuperTransport, tenth, is cell 54.
const std::vector<std::string> kSupers = {"SuperGrandma", "SuperRV",   "SuperFactory", "SuperHovercraft",
                                          "SuperAirdrop", "SuperShip", "SuperRocket",  "SuperSatellite",
                                          "SuperUfo",     "SuperTransport"};

// Builds the grid and lets 100 ms of the virtual clock pass before a test touches it. What a test
// wants in the save or the random source has to be set before this call, because the cells take
// their look while they are built.
goldupgradesscreen::Screen& openGrid(TieredWorld& w) {
    goldupgradesscreen::Screen& s = goldupgradesscreen::create(w.rt());
    w.advance(100);
    return s;
}

// The list form's counterpart of openGrid, with the same 100 ms wait. Both forms are driven
// through the same ListScreen, which is why tapIn serves either.
goldupgradeslistscreen::Screen& openList(TieredWorld& w) {
    goldupgradeslistscreen::Screen& s = goldupgradeslistscreen::create(w.rt());
    w.advance(100);
    return s;
}

// Scrolls the grid (or list) so that `o`'s group stands near the top, then taps `control`.
void tapIn(TieredWorld& w, tieredlist::ListScreen& list, const pf::DisplayObject* group, const pf::DisplayObject* control) {
    // Scrolling down makes the position negative. A group at y 1716.5 gives -1656.5, which leaves
    // it 60 points below the top of the list. The scroll has to come before the tap, as a control
    // far down the list is out of reach until then.
    list.list()->setScrollPosition(0, -(group->y - 60));
    w.tap(control);
}

// A key that was never written reads as 0, the same as one saved as 0, so a check against 0 also
// holds for an item the save does not mention.
double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }
double rainbow(TieredWorld& w) { return currencymanager::getCurrencyAvailableHard(w.rt()); }
// The global is cast to float because colour components are floats; compared as a double, a value
// such as 0.9 would not match its rounded float. Blue is not looked at.
bool isRed(TieredWorld& w, pf::Color c) { return c.r == static_cast<float>(w.rt().globals().cantAffordRedText) && c.g == 0; }

// Columns stand 95 apart from 60 and rows 85 apart from 80. Cell 44 is in row 14 counted from 0,
// column 2, so it stands at x 250 and y 80 + 14 x 85 = 1270. The ten super cells start a new row
// at 1461.5, and cell 54, alone in their fourth row, stands at 1461.5 + 3 x 85 = 1716.5.
TEST(GoldStructuresGrid, CellsStandThreeARowAtTheirColumnsWithTheSuperSectionBelowItsHeading) {
    TieredWorld w;
    goldupgradesscreen::Screen& s = openGrid(w);
    ASSERT_EQ(s.cells().size(), 55u);
    struct Row {
        int index;
        const char* key;
        double x, y;
    } rows[] = {
        {0, "CookiePressGold", 60, 80},   {1, "BakerGold", 155, 80},        {2, "DispenserGold", 250, 80},
        {3, "WellGold", 60, 165},         {44, "SummonerGold", 250, 1270},  {45, "SuperGrandmaGold", 60, 1461.5},
        {47, "SuperFactoryGold", 250, 1461.5}, {48, "SuperHovercraftGold", 60, 1546.5},
        {54, "SuperTransportGold", 60, 1716.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const GoldCell& c = *s.cells()[static_cast<std::size_t>(row.index)];
        EXPECT_EQ(c.name(), row.key);
        EXPECT_EQ(c.group()->x, row.x);
        EXPECT_EQ(c.group()->y, row.y);
    }
    EXPECT_EQ(s.title()->text(), "Gold Structures");
    EXPECT_EQ(s.title()->style().fontSize, 20);
    EXPECT_LT(s.titleInfo()->x, s.title()->x);  // the icon just before the title
    EXPECT_EQ(s.superTitle()->text(), "Gold Super Structures");
    // The first 45 cells fill fifteen rows. A sixteenth would stand at 80 + 15 x 85 = 1355, and
    // half of 85 more gives 1397.5.
    EXPECT_EQ(s.superTitle()->y, 1397.5);  // half a row under where the sixteenth row would be
    // Both scroll with the grid.
    EXPECT_EQ(s.title()->parent(), &s.list().content());
    EXPECT_EQ(s.superTitle()->parent(), &s.list().content());
}

// Both balances go through the same steps in a world of their own, so the purchase in the first
// run cannot reach the second. The two branches after the tap then check every effect of a sale
// against its absence.
TEST(GoldStructuresGrid, ABalanceExactlyAtThePriceBuysAndOneShortChangesNothing) {
    // The Cookie Press's gold version costs 40 Rainbow Cookies.
    for (double balance : {40.0, 39.0}) {
        SCOPED_TRACE(balance);
        TieredWorld w({{"OwnedCookiePress", 10}, {"PlayerCurrencyHard", balance}, {"TipJarValue", 0}});
        goldupgradesscreen::Screen& s = openGrid(w);
        GoldCell& press = *s.cell("CookiePressGold");
        ASSERT_EQ(press.shownPrice(), 40);
        // A fatal check, because the next line reads through this pointer.
        ASSERT_NE(press.price(), nullptr);
        EXPECT_EQ(press.price()->value()->text(), "40");
        EXPECT_EQ(isRed(w, press.price()->value()->fill), balance < 40);
        // Read before the tap, since the gold version changes production at once. The save owns
        // nothing but Cookie Presses, so the total doubles along with them.
        const double cpsBefore = game::getCookieCps(w.rt());
        const std::size_t eventsBefore = w.rt().services().analytics->events().size();
        w.tap(press.buttonPicture());
        if (balance == 40) {
            EXPECT_EQ(rainbow(w), 0);
            EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
            EXPECT_EQ(bl::record(w.rt(), "CookiePressGold").bought, 1);
            EXPECT_EQ(saved(w, "TipJarValue"), 2000);  // 1000, doubled for members
            EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
            EXPECT_EQ(w.played("buy"), 1);
            // Production follows at once: ten presses, each 1 + 10 x 0.1 = twice as strong.
            EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cpsBefore * 2);
            // The cell keeps its picture, ring and sparkles, and loses its button.
            EXPECT_FALSE(press.shownPrice().has_value());
            EXPECT_FALSE(press.button()->isVisible);
            EXPECT_EQ(press.picture().ring()->name, "goldRing");
            for (const pf::Image* sp : press.picture().sparkles()) EXPECT_TRUE(sp->isVisible);
            EXPECT_EQ(w.rt().services().analytics->events().size(), eventsBefore);  // no event, no statistic
            // A second tap on the place where the button was buys nothing more.
            w.tap(press.buttonPicture());
            // The tip jar still holds the 2000 from the first purchase, so the second tap paid
            // nothing into it.
            EXPECT_EQ(saved(w, "TipJarValue"), 2000);
        } else {
            EXPECT_EQ(rainbow(w), 39);
            EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 0);
            EXPECT_EQ(saved(w, "TipJarValue"), 0);
            EXPECT_EQ(game::getCookieCps(w.rt()), cpsBefore);
            EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
            EXPECT_EQ(w.played("notenough"), 1);
            EXPECT_TRUE(shake::isRunning(w.rt()));
            // After a refusal the button stays, so that the player can try again once the balance
            // allows it.
            EXPECT_TRUE(press.button()->isVisible);
        }
    }
}

// The tier is prepared with every base owned and all gold versions but one bought. The last
// purchase goes through the screen, and the same cells are then read again without reopening it,
// so the purchase itself has to bring the new look to the whole tier.
TEST(GoldStructuresGrid, TheLastGoldVersionOfATierTurnsTheWholeTierPlatinumInOnePurchase) {
    struct Row {
        const char* what;
        std::vector<std::string> tier;  // bases, the last one bought on screen
        std::string untouched;          // a cell of another tier that keeps its look
    } rows[] = {
        {"tier 3", kTier3, "TreeGold"},
        {"super structures", kSupers, "CookiePressGold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The Tree and the Cookie Press are owned so that the cells used for comparison show gold;
        // without an owned base they would be silhouettes and could not prove that their gold look
        // was kept.
        nlohmann::json save = {{"PlayerCurrencyHard", 5000}, {"OwnedTree", 1}, {"OwnedCookiePress", 1}};
        for (const std::string& base : row.tier) save["Owned" + base] = 1;
        // Stops one short of the end. For tier 3 this marks Waterfall, Temple, Volcano and Mine as
        // gold and leaves Storm to be bought.
        for (std::size_t i = 0; i + 1 < row.tier.size(); ++i) save["Bought" + row.tier[i] + "Gold"] = 1;
        TieredWorld w(save);
        goldupgradesscreen::Screen& s = openGrid(w);
        // The last cell is included although its gold version is not bought yet: owning the base
        // is enough for the gold ring, so the ring alone does not tell bought from unbought.
        for (const std::string& base : row.tier)
            EXPECT_EQ(s.cell(base + "Gold")->picture().ring()->name, "goldRing") << base;
        GoldCell& last = *s.cell(row.tier.back() + "Gold");
        tapIn(w, s.list(), last.group(), last.buttonPicture());
        // If the purchase failed, every platinum check below would fail too, so the test stops
        // here with the real cause.
        ASSERT_EQ(saved(w, "Bought" + row.tier.back() + "Gold"), 1);
        for (const std::string& base : row.tier) {
            const GoldCell& c = *s.cell(base + "Gold");
            EXPECT_EQ(c.picture().ring()->name, "platinumRing") << base;
            EXPECT_EQ(c.picture().picture()->fill, goldupgradesscreen::kPlatinumTint) << base;
            EXPECT_EQ(c.picture().picture()->fillEffect, "filter.monotone");
        }
        const GoldCell& other = *s.cell(row.untouched);
        EXPECT_EQ(other.picture().ring()->name, "goldRing");
        EXPECT_EQ(other.picture().picture()->fill, goldupgradesscreen::kGoldTint);
    }
}

// Played with 1000 Rainbow Cookies, far above the price of 40, so a missing base is the only thing
// that can hold back the sale.
TEST(GoldStructuresGrid, AStructureNotOwnedIsASilhouetteUntilOneIsBoughtElsewhere) {
    TieredWorld w(nlohmann::json{{"PlayerCurrencyHard", 1000}});
    {
        goldupgradesscreen::Screen& s = openGrid(w);
        GoldCell& press = *s.cell("CookiePressGold");
        EXPECT_TRUE(press.forceDarkBackground());
        EXPECT_FALSE(press.button()->isVisible);
        EXPECT_EQ(press.picture().picture()->fill, (pf::Color{0, 0, 0, 1}));
        EXPECT_EQ(press.picture().ring()->fill, (pf::Color{0.2f, 0.2f, 0.2f, 1}));
        for (const pf::Image* sp : press.picture().sparkles()) EXPECT_FALSE(sp->isVisible);
        w.tap(press.buttonPicture());
        EXPECT_EQ(rainbow(w), 1000);
        // No refusal sound either: the tap on the hidden button is ignored altogether instead of
        // being turned down for lack of money.
        EXPECT_EQ(w.played("notenough"), 0);
        // Takes the first grid away before another is created. The block also ends the life of its
        // references, so that nothing below can use cells of the old screen.
        s.animateOff("none");
    }
    // One Cookie Press bought on another screen; the grid built anew offers its gold version.
    bl::setQuantityOwned(w.rt(), "CookiePress", 1);
    goldupgradesscreen::Screen& s = openGrid(w);
    GoldCell& press = *s.cell("CookiePressGold");
    EXPECT_FALSE(press.forceDarkBackground());
    EXPECT_TRUE(press.button()->isVisible);
    EXPECT_EQ(press.picture().picture()->fill, goldupgradesscreen::kGoldTint);
    w.tap(press.buttonPicture());
    // The 1000 held less the price of 40.
    EXPECT_EQ(rainbow(w), 960);
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
}

// The opposite of the silhouette: here too the button is hidden, but the picture keeps its gold
// tint. A missing button therefore has two meanings, told apart by the colouring.
TEST(GoldStructuresGrid, ABoughtGoldVersionFromTheSaveShowsWithoutAButton) {
    TieredWorld w({{"OwnedBaker", 3}, {"BoughtBakerGold", 1}});
    GoldCell& baker = *openGrid(w).cell("BakerGold");
    EXPECT_FALSE(baker.shownPrice().has_value());
    EXPECT_FALSE(baker.button()->isVisible);
    EXPECT_TRUE(baker.picture().picture()->isVisible);
    EXPECT_EQ(baker.picture().picture()->fill, goldupgradesscreen::kGoldTint);
}

// The two scripted draws stand for the ends of the range. 0.9999 gives exactly 24, 1.0 and 360,
// not values just below them, so the draws come out as whole steps with both ends included.
TEST(GoldStructuresGrid, SparklesArePlacedOnceFromTheGamesRandomDraws) {
    // Each sparkle draws its x and y (-24 to 24), its scale (50 to 100 hundredths) and its turn.
    struct Row {
        double draw;
        double offset, scale, rotation;
    } rows[] = {{0.0, -24, 0.5, 1}, {0.9999, 24, 1.0, 360}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.draw);
        // One scripted value serves every draw, which is why x and y share one expected offset. It
        // is declared before the world, so it is destroyed after the world that holds a pointer to
        // it.
        pf::ScriptedRandom draws({row.draw});
        TieredWorld w({{"OwnedCookiePress", 1}, {"PlayerCurrencyHard", 100}});
        // Has to come before the grid is opened, as the sparkles are placed while the cells are
        // being built.
        w.game().setRandom(&draws);
        goldupgradesscreen::Screen& s = openGrid(w);
        GoldCell& press = *s.cell("CookiePressGold");
        for (const pf::Image* sp : press.picture().sparkles()) {
            EXPECT_EQ(sp->x, row.offset);
            EXPECT_EQ(sp->y, row.offset);
            EXPECT_EQ(sp->xScale, row.scale);
            EXPECT_EQ(sp->rotation, row.rotation);
        }
        // A purchase refreshes every cell and moves no sparkle.
        const int used = draws.used();
        w.tap(press.buttonPicture());
        ASSERT_EQ(saved(w, "BoughtCookiePressGold"), 1);
        // The count is what shows that nothing was drawn again: with a constant script, a sparkle
        // placed anew would land on the same spot and its position would give nothing away.
        EXPECT_EQ(draws.used(), used);
        EXPECT_EQ(press.picture().sparkles()[0]->x, row.offset);
    }
}

// The play count is the same in both runs, so the option alone decides. With it on, the five cells
// of tier 9 carry a badge; with it off, no cell has a badge object at all, while the tab bar keeps
// its badges and hides them.
TEST(GoldStructuresGrid, OnlyTheTierNineCellsCarryNewBadgesAndOnlyWhileTheOptionIsOn) {
    for (bool option : {true, false}) {
        SCOPED_TRACE(option);
        TieredWorld w({{"PlayCount", 5}, {"ShowNewBadges", option ? 1 : 0}});
        goldupgradesscreen::Screen& s = openGrid(w);
        int badges = 0;
        for (const GoldCell* c : s.cells()) {
            if (!c->badge()) continue;
            ++badges;
            EXPECT_EQ(c->base().tierNumber, 9) << c->name();
            EXPECT_EQ(c->badge()->x, 22);  // at the picture's top right
        }
        EXPECT_EQ(badges, option ? 5 : 0);
        // The tab bar's own badges: NORMAL, SPECIAL and GOLD.
        EXPECT_EQ(s.tabBar().button(structuretabbar::Tab::Gold)->badge()->isVisible, option);
        EXPECT_FALSE(s.tabBar().button(structuretabbar::Tab::Super)->badge()->isVisible);
    }
}

TEST(GoldStructuresGrid, TheTwoInfoIconsTellWhatGoldAndPlatinumDo) {
    TieredWorld w;
    goldupgradesscreen::Screen& s = openGrid(w);
    w.tap(s.titleInfo());
    // Fatal, because the next lines index into the log of alerts.
    ASSERT_EQ(w.alerts().size(), 1u);
    EXPECT_EQ(w.alerts()[0].title, "Gold Structures");
    EXPECT_EQ(w.alerts()[0].message,
              "The Gold version of a Structure will give a 10% boost for every Structure owned (ex. if you have 60 "
              "Bakers, all Bakers get a 600% boost).\n\nGetting the Gold version of all Structures in a Tier will "
              "give you Platinum Structures that give 10x the boost!");
    EXPECT_EQ(w.played("click"), 1);
    // The first popup is given time to appear, is closed with its "no" control and is given time
    // to leave, so that it does not stand over the second icon when that is tapped.
    w.advance(400);
    w.tap(w.named("no"));
    w.advance(400);
    // The icon is passed as both group and control: it belongs to no cell, so its own y is what
    // the list scrolls to.
    tapIn(w, s.list(), s.superInfo(), s.superInfo());
    // The log keeps popups that have been closed, so the second one is entry 1.
    ASSERT_EQ(w.alerts().size(), 2u);
    EXPECT_EQ(w.alerts()[1].title, "Gold Super Structures");
    EXPECT_EQ(w.alerts()[1].message,
              "The Gold version of a Super Structure will give a 10% boost for every Super Structure owned (ex. if "
              "you have 60 Super Grandmas, all Super Grandmas get a 600% boost).\n\nGetting the Gold version of all "
              "Super Structures will give you Platinum Super Structures that give 10x the boost!");
}

// Two kinds of refresh are told apart. The one on the timer follows the balance and recolours the
// price; only a full reload looks again at what has been bought and hides a button.
TEST(GoldStructuresGrid, TheRefreshOnlyRecoloursAndABuyDragScrollsInstead) {
    TieredWorld w({{"OwnedCookiePress", 1}, {"OwnedBaker", 1}, {"PlayerCurrencyHard", 10}});
    goldupgradesscreen::Screen& s = openGrid(w);
    GoldCell& press = *s.cell("CookiePressGold");
    ASSERT_TRUE(isRed(w, press.price()->value()->fill));
    currencymanager::setCurrencyAvailableHard(w.rt(), 100);  // gained elsewhere
    // Nothing is called on the screen here; the price has to lose its red through the timed
    // refresh alone.
    w.advance(500);
    EXPECT_FALSE(isRed(w, press.price()->value()->fill));
    // A gold version bought elsewhere shows only at the next full refresh.
    bl::setBought(w.rt(), "BakerGold");
    w.advance(500);
    EXPECT_TRUE(s.cell("BakerGold")->button()->isVisible);
    s.reloadAll();
    EXPECT_FALSE(s.cell("BakerGold")->button()->isVisible);
    // A drag of 11 points from the button scrolls; 9 points still buys.
    const pf::Point c = pf::Driver::centre(*press.buttonPicture());
    w.driver().swipe(c.x, c.y, c.x, c.y - 11, 100);
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 0);
    EXPECT_LT(s.list().list()->scrollPosition().y, 0);
    // The first swipe moved the button away from the stored point. Scrolling back to the top puts
    // it under that point again, so the second swipe starts on the button.
    s.list().list()->setScrollPosition(0, 0);
    w.driver().swipe(c.x, c.y, c.x, c.y - 9, 100);
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
}

// One Cookie Press makes far less than the tab's 100,000 CpS. The lock concerns the tab alone: a
// grid that is already open sells at the exact price of 40 as usual.
TEST(GoldStructuresGrid, BelowItsThresholdTheGoldTabLooksLockedAndTheGridStillSells) {
    TieredWorld w({{"OwnedCookiePress", 1}, {"PlayerCurrencyHard", 40}});
    goldupgradesscreen::Screen& s = openGrid(w);
    const structuretabbar::TabButton* tab = s.tabBar().button(structuretabbar::Tab::Gold);
    EXPECT_TRUE(tab->locked());
    EXPECT_EQ(tab->label()->text(), "100,000 CpS");
    w.tap(s.cell("CookiePressGold")->buttonPicture());
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
}

TEST(GoldStructuresGrid, BackLeadsToTheMenuHubAndBothFormsShareTheScrollPosition) {
    TieredWorld w;
    // Created directly and not through openGrid, which would let 100 ms pass before the position
    // could be read.
    goldupgradesscreen::Screen& grid = goldupgradesscreen::create(w.rt());
    EXPECT_EQ(grid.group()->x, 0);  // in place at once
    w.advance(100);
    grid.list().list()->setScrollPosition(0, -400);
    w.tap(w.named("backButton"));
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastGoldStructScrollY, -400);
    // Caught in the middle of the slide: at 60 ms the screen is still there and has moved, and 200
    // ms later it has been removed. It is looked up by name each time, as the reference from its
    // creation must not be used once it is gone.
    w.advance(60);
    ASSERT_NE(w.named("goldupgradesscreen"), nullptr);
    EXPECT_GT(w.named("goldupgradesscreen")->x, 0);  // sliding off to the right
    w.advance(200);
    EXPECT_EQ(w.named("goldupgradesscreen"), nullptr);

    // The list opens where the grid was left, and the grid where the list was left.
    goldupgradeslistscreen::Screen& list = openList(w);
    EXPECT_EQ(list.list().list()->scrollPosition().y, -400);
    list.list().list()->setScrollPosition(0, -250);
    // The back key takes the same way out as the button on the screen: it is reported as handled,
    // leads to the hub and stores the scroll position.
    EXPECT_TRUE(w.driver().key("back"));
    // The hubs are counted over the whole life of the world, so the second departure makes two.
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 2);
    EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
    w.advance(300);
    EXPECT_EQ(w.named("goldupgradeslistscreen"), nullptr);
    EXPECT_EQ(openGrid(w).list().list()->scrollPosition().y, -250);
}

// Goes once round through GOLD, SUPER, SPECIAL, NORMAL and back to GOLD. At each stop the screen
// must exist and the event must name both the screen shown and where it was opened from.
TEST(GoldStructuresGrid, TabsLeadAmongAllFourScreensAndEachKeepsItsPlace) {
    // So many Cookie Presses lift production far above what the tabs ask for; a locked tab would
    // end the tour early.
    TieredWorld w(nlohmann::json{{"OwnedCookiePress", 2e9}});
    using structuretabbar::Tab;
    auto current = [&w](const char* module) { return w.named(module) != nullptr; };
    goldupgradesscreen::Screen& grid = openGrid(w);
    grid.list().list()->setScrollPosition(0, -300);
    w.tap(grid.tabBar().button(Tab::Super)->picture());
    EXPECT_FALSE(current("goldupgradesscreen"));  // gone at once
    EXPECT_TRUE(current("candyupgradesscreen"));
    EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), "Super Structs from Structs");
    w.advance(100);
    // From here on the tabs are found by name, since the test holds no reference to the screens
    // that the tabs opened.
    w.tap(w.named("tabSPECIAL"));
    EXPECT_TRUE(current("bakerybuildingupgradesscreen"));
    EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), "Bakery Structs from Structs");
    w.advance(100);
    w.tap(w.named("tabNORMAL"));
    EXPECT_TRUE(current("tieredbuildingscreen"));
    w.advance(100);
    w.tap(w.named("tabGOLD"));
    EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), "Gold from Structs");
    ASSERT_TRUE(current("goldupgradesscreen"));
    EXPECT_FALSE(current("tieredbuildingscreen"));
    // The -300 set on the first grid has outlived the visits to the three other screens.
    EXPECT_EQ(tieredlist::scrollMemory(w.rt()).lastGoldStructScrollY, -300);
    pf::DisplayObject* gridAgain = w.named("goldupgradesscreen");
    // Read without letting any time pass after the tap: a tab puts its screen in place at once,
    // unlike the way back to the hub, which slides.
    EXPECT_EQ(gridAgain->x, 0);
}

// ---- the list form ----------------------------------------------------------------------------

TEST(GoldStructuresList, FiftyRowsFromTierOneToEightThenTheSuperOnes) {
    // The badges are switched on in the save; otherwise their absence from three of the tabs would
    // prove nothing about the list form.
    TieredWorld w({{"PlayCount", 5}, {"ShowNewBadges", 1}});
    goldupgradeslistscreen::Screen& s = openList(w);
    ASSERT_EQ(s.rows().size(), 50u);
    struct Row {
        int index;
        const char* key;
    } rows[] = {{0, "CookiePressGold"}, {39, "DigitizerGold"}, {40, "SuperGrandmaGold"}, {49, "SuperTransportGold"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const GoldRow& r = *s.rows()[static_cast<std::size_t>(row.index)];
        EXPECT_EQ(r.name(), row.key);
        // Centred across the list, 85 apart from 48 down.
        EXPECT_EQ(r.group()->y + goldupgradeslistscreen::kRowHeight / 2, 48 + 85 * row.index);
        EXPECT_EQ(r.group()->x + tieredlist::kRowWidth / 2, tieredlist::kListWidth / 2);
    }
    for (const char* tier9 : {"SunGold", "SteampunkGold", "NuclearGold", "MagicBoxGold", "SummonerGold"})
        EXPECT_EQ(s.row(tier9), nullptr);
    EXPECT_EQ(w.driver().firstByText("Gold Structures"), nullptr);  // no title, no heading
    // Of the tab bar only NORMAL carries its badge.
    using structuretabbar::Tab;
    EXPECT_TRUE(s.tabBar().button(Tab::Normal)->badge()->isVisible);
    for (Tab t : {Tab::Super, Tab::Special, Tab::Gold}) EXPECT_FALSE(s.tabBar().button(t)->badge()->isVisible);
}

// One save holds three states at once: a Cookie Press that can be bought, a Well with no base and
// a Dispenser already gold. The fourth, owned but too dear, comes about when the purchase of the
// press leaves nothing for the Baker.
TEST(GoldStructuresList, RowsReadDarkAffordableShortAndBought) {
    TieredWorld w({{"OwnedCookiePress", 1}, {"OwnedBaker", 1}, {"OwnedDispenser", 1}, {"BoughtDispenserGold", 1},
                   {"PlayerCurrencyHard", 40}});
    goldupgradeslistscreen::Screen& s = openList(w);
    const Globals& gl = w.rt().globals();
    GoldRow& press = *s.row("CookiePressGold");   // 40: affordable
    GoldRow& well = *s.row("WellGold");           // none owned
    GoldRow& dispenser = *s.row("DispenserGold");  // bought
    EXPECT_EQ(press.title()->text(), "Golden Cookie Press");
    EXPECT_EQ(press.title()->style().fontSize, gl.chunkTitleSize);
    EXPECT_EQ(press.priceText()->text(), "40");
    EXPECT_FALSE(tieredrows::isDark(press.background()));
    EXPECT_EQ(press.buyLabel()->text(), "       BUY       ");

    EXPECT_EQ(well.title()->text(), "Buy the normal Structure first!");
    // Two points above the title size, set smaller to fit right of the picture.
    EXPECT_LE(well.title()->style().fontSize, gl.chunkTitleSize + 2);
    EXPECT_GE(well.title()->contentBounds().xMin, well.picture().ring()->contentBounds().xMax);
    EXPECT_TRUE(tieredrows::isDark(well.background()));
    // The casts give the list one element type; the controls are of different classes, and the
    // loop could not deduce a common one from them.
    for (const pf::DisplayObject* o : {static_cast<const pf::DisplayObject*>(well.buy()),
                                       static_cast<const pf::DisplayObject*>(well.priceIcon()),
                                       static_cast<const pf::DisplayObject*>(well.priceText()),
                                       static_cast<const pf::DisplayObject*>(well.infoButton())})
        EXPECT_FALSE(o->isVisible);
    for (const pf::Image* sp : well.picture().sparkles()) EXPECT_FALSE(sp->isVisible);

    EXPECT_EQ(dispenser.title()->style().fontSize, 22);
    EXPECT_EQ(dispenser.title()->anchorX, 0.5);
    EXPECT_EQ(dispenser.priceText()->text(), "Got it!");
    EXPECT_FALSE(dispenser.buy()->isVisible);
    EXPECT_FALSE(dispenser.priceIcon()->isVisible);

    // The Baker's 40 with 40 held is affordable, then the press takes them all.
    w.tap(press.buy());
    EXPECT_EQ(rainbow(w), 0);
    EXPECT_EQ(saved(w, "BoughtCookiePressGold"), 1);
    EXPECT_EQ(saved(w, "TipJarValue"), 2000);
    EXPECT_EQ(press.priceText()->text(), "Got it!");
    GoldRow& baker = *s.row("BakerGold");
    // Dark has two causes, a base that is not owned and a balance that is too low. This row is
    // owned, and its price, still shown but in red, marks the second cause.
    EXPECT_TRUE(tieredrows::isDark(baker.background()));
    EXPECT_TRUE(isRed(w, baker.priceText()->fill));
    w.tap(baker.buy());
    EXPECT_EQ(saved(w, "BoughtBakerGold"), 0);
    EXPECT_NE(w.driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_TRUE(shake::isRunning(w.rt()));
}

// The same purchase as in the grid's platinum test, with a different outcome on purpose of the
// check: in the list form the rows keep the gold ring and tint even when the tier is complete.
TEST(GoldStructuresList, TheLastGoldOfATierChangesNoOtherRowAndNoRingTurnsPlatinum) {
    nlohmann::json save = {{"PlayerCurrencyHard", 100}};
    for (const std::string& base : kTier3) save["Owned" + base] = 1;
    for (std::size_t i = 0; i + 1 < kTier3.size(); ++i) save["Bought" + kTier3[i] + "Gold"] = 1;
    TieredWorld w(save);
    goldupgradeslistscreen::Screen& s = openList(w);
    GoldRow& storm = *s.row("StormGold");
    tapIn(w, s.list(), storm.group(), storm.buy());
    ASSERT_EQ(saved(w, "BoughtStormGold"), 1);
    // Confirms that the tier really counts as all gold; without this, gold rings below could
    // simply mean that the tier was unfinished.
    ASSERT_TRUE(bl::hasAllGoldForTier(w.rt(), 3));
    for (const std::string& base : kTier3) {
        const GoldRow& r = *s.row(base + "Gold");
        EXPECT_EQ(r.picture().ring()->name, "goldRing");
        EXPECT_EQ(r.picture().picture()->fill, goldupgradesscreen::kGoldTint);
    }
}

// Two saves and two records give four cases. Only TreeGold with the whole tier gold shows the
// boost text; FarmGold keeps its plain text in both saves, although its tier is just as complete.
TEST(GoldStructuresList, TheInfoTextTurnsToTheTierBoostOnlyForARecordWithASecretLetter) {
    // TreeGold carries a secret letter, FarmGold none; tier 2 all gold or not.
    const std::vector<std::string> tier2 = {"Tree", "Generator", "Train", "Farm", "Robot"};
    for (bool allGold : {false, true}) {
        nlohmann::json save = nlohmann::json::object();
        for (const std::string& base : tier2) {
            save["Owned" + base] = 1;
            if (allGold) save["Bought" + base + "Gold"] = 1;
        }
        TieredWorld w(save);
        goldupgradeslistscreen::Screen& s = openList(w);
        for (const char* key : {"TreeGold", "FarmGold"}) {
            SCOPED_TRACE(std::string(key) + (allGold ? " all gold" : ""));
            const bl::StructureRecord& g = bl::record(w.rt(), key);
            const bool letter = g.secretLetter.has_value();
            // Checks the data the test leans on: if the letters were moved to other records, this
            // line would say so before the message comparison fails.
            EXPECT_EQ(letter, std::string(key) == "TreeGold");
            GoldRow& r = *s.row(key);
            tapIn(w, s.list(), r.group(), r.infoButton());
            ASSERT_FALSE(w.alerts().empty());
            EXPECT_EQ(w.alerts().back().title, g.displayName);
            // The brackets are needed because + binds tighter than ?:, and without them the
            // closing sentence about restarting would be joined to the plain text only.
            EXPECT_EQ(w.alerts().back().message,
                      (allGold && letter ? g.infoTierBoost : g.info) +
                          "\n\nYou DON'T lose Golden Structures when you restart your game for Cupcakes.");
            // The popup is closed before the next key's turn, so that the following info button
            // can be tapped.
            w.advance(400);
            w.tap(w.named("no"));
            w.advance(400);
        }
    }
}

}  // namespace
