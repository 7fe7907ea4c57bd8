// The DARK upgrades screen as a player meets it on prepared saves: the rows and their prices, the
// portal-level locks, buying with dark cookies to the top and falling one short, the looks that
// follow the balance, the Info popup, what each family's purchase reaches, and the tab bar with
// its locks, badges and the moves between the screens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/shake.h"
#include "darkmilkworld.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "scene/game_state.h"
#include "scene/scenedisplay.h"
#include "support/menuhub.h"
#include "support/timewarpoffer.h"

namespace {

using namespace dd;
using darkmilktest::World;
namespace dark = disposecookiesupgradesscreen;
using upgradetabbar::Tab;

// Every row unlocked.
const nlohmann::json kPortalOpen = {{"TotalDisposed", 249000}};

// Looks a row up by its record name, which must be one the screen lists. The result refers to the
// screen's own row, so a test can keep it and read the new looks after a tap.
const dark::Row& row(dark::Screen& s, std::string_view name) {
    const dark::Row* r = s.row(name);
    EXPECT_NE(r, nullptr) << name;
    return *r;
}

double balance(World& w) { return currencymanager::getCurrencyAvailableDark(w.rt()); }

// The prices a row pays from level 2 to 20.
double priceToTheTop(const gameList::UpgradeRecord& r) {
    // costs[n] is the price of reaching level n, and rows start at level 1, so 19 prices are
    // added. For GoodLootBags they come to 3,228,270,000.
    double sum = 0;
    for (int level = 2; level <= 20; ++level) sum += r.costs[level];
    return sum;
}

TEST(DarkUpgrades, ListsTheTwentyFiveRowsInTheirOrderWithTheLadderPrices) {
    struct Expected {
        const char* name;
        const char* title;
        int unlockLevel;
        double firstPrice, lastPrice;
    } table[] = {
        {"GoodLootBags", "Good Loot Bags", 10, 10000, 1.6e9},
        {"GoodDailyGifts", "Good Daily Gifts", 20, 20000, 3.2e9},
        {"GreatLootBags", "Great Loot Bags", 30, 40000, 6.4e9},
        {"GreatDailyGifts", "Great Daily Gifts", 40, 80000, 1e10},
        {"MoreCupcakes", "More Cupcakes", 50, 160000, 2e10},
        {"AmazingLootBags", "Amazing Loot Bags", 60, 320000, 4e10},
        {"AmazingDailyGifts", "Amazing Daily Gifts", 70, 640000, 8e10},
        {"IncredibleLootBags", "Incredible Loot Bags", 80, 1e6, 1.6e11},
        {"IncredibleDailyGifts", "Incredible Daily Gifts", 90, 2e6, 3.2e11},
        {"ExtraCupcakes", "Extra Cupcakes", 100, 4e6, 6.4e11},
        {"GoodBakeryBoost", "Good Bakery Boost", 110, 8e6, 1e12},
        {"GoodDedicatedPlayer", "Good Dedicated Player", 120, 1.6e7, 2e12},
        {"GreatBakeryBoost", "Great Bakery Boost", 130, 3.2e7, 4e12},
        {"GreatDedicatedPlayer", "Great Dedicated Player", 140, 6.4e7, 8e12},
        {"EvenMoreCupcakes", "Even More Cupcakes", 150, 1e8, 1.6e13},
        {"AmazingBakeryBoost", "Amazing Bakery Boost", 160, 2e8, 3.2e13},
        {"AmazingDedicatedPlayer", "Amazing Dedicated Player", 170, 4e8, 6.4e13},
        {"IncredibleBakeryBoost", "Incredible Bakery Boost", 180, 8e8, 1e14},
        {"IncredibleDedicatedPlayer", "Incredible Dedicated Player", 190, 1.6e9, 2e14},
        {"MostCupcakes", "The Most Cupcakes", 200, 3.2e9, 4e14},
        {"GoodRainbowStorm", "Good Storm Boost", 210, 6.4e9, 8e14},
        {"GoodEnchantedCookies", "Good Enchanted Cookies", 220, 1e10, 1.6e15},
        {"GreatRainbowStorm", "Great Storm Boost", 230, 2e10, 3.2e15},
        {"GreatEnchantedCookies", "Great Enchanted Cookies", 240, 4e10, 6.4e15},
        {"EvenMoreThanMostCupcakes", "Even More than the Most Cupcakes", 250, 8e10, 1e16},
    };
    // 249000 sent gives portal level 250, which the last row needs. On a locked row the title
    // would be the requirement instead of the name.
    World w(kPortalOpen);
    dark::Screen& s = dark::create(w.rt());
    // Fatal on a mismatch, because the loop below indexes the screen's rows by the table's length.
    ASSERT_EQ(s.rows().size(), std::size(table));
    for (std::size_t k = 0; k < std::size(table); ++k) {
        const Expected& e = table[k];
        const dark::Row& r = s.rows()[k];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r.record->name, e.name);
        EXPECT_EQ(r.title->text(), e.title);
        EXPECT_EQ(r.record->unlockLevel, e.unlockLevel);
        EXPECT_EQ(r.frame.levelText->text(), "1/20");
        // The price for leaving level 1 sits at index 2, and the one that reaches the top at index
        // 20.
        EXPECT_EQ(r.record->costs[2], e.firstPrice);
        EXPECT_EQ(r.record->costs[20], e.lastPrice);
        EXPECT_EQ(r.price->text(), numberformat::formatNumber(e.firstPrice, "Short"));
        // Rows stand 85 points apart, the first 48 points down the list.
        EXPECT_DOUBLE_EQ(r.frame.group->y, 48 + 85.0 * static_cast<double>(k));
    }
    // The ladder's first steps, where it moves on to the next power of ten.
    const gameList::UpgradeRecord& first = *s.rows()[0].record;
    // Prices double from 10,000 at index 2 up to 640,000 at index 8. The next is 1,000,000 rather
    // than 1,280,000, and the doubling starts again from there.
    EXPECT_EQ(first.costs[3], 20000);
    EXPECT_EQ(first.costs[8], 640000);
    EXPECT_EQ(first.costs[9], 1000000);
    EXPECT_EQ(s.rows()[0].price->text(), "10,000");
}

TEST(DarkUpgrades, RowsUnlockAsThePortalLevelReachesThem) {
    struct Case {
        nlohmann::json save;
        int portalLevel;
        int unlockedRows;  // the first n rows
    } cases[] = {
        {nlohmann::json::object(), 1, 0}, {{{"TotalDisposed", 8999}}, 9, 0},   {{{"TotalDisposed", 9000}}, 10, 1},
        {{{"TotalDisposed", 248999}}, 249, 24}, {{{"TotalDisposed", 249000}}, 250, 25},
        // A value that is not a number reads as nothing sent.
        {{{"TotalDisposed", "lots"}}, 1, 0},
    };
    // The portal level is 1 plus one for each full thousand sent: 8999 gives 9 and leaves the
    // first row locked, 9000 gives 10 and opens it. The pairs of cases stand on both sides of such
    // a step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save.dump());
        World w(c.save);
        dark::Screen& s = dark::create(w.rt());
        EXPECT_EQ(s.portalLevel(), c.portalLevel);
        for (int k = 0; k < 25; ++k) {
            const dark::Row& r = s.rows()[static_cast<std::size_t>(k)];
            // Requirements rise down the list, so the open rows are always the first ones and a
            // count is enough to describe them.
            const bool locked = k >= c.unlockedRows;
            SCOPED_TRACE(r.record->name);
            // The screen's own answer is checked together with the looks, so the rule and what the
            // player sees cannot drift apart.
            EXPECT_EQ(s.locked(r), locked);
            EXPECT_EQ(r.frame.buy->isVisible, !locked);
            EXPECT_EQ(r.info->isVisible, !locked);
            EXPECT_EQ(r.price->isVisible, !locked);
            EXPECT_EQ(r.frame.levelText->isVisible, !locked);
            if (locked) {
                // Row k needs level 10 * (k + 1): 10 for the first, 250 for the last.
                EXPECT_EQ(r.title->text(), "Requires Mystic Portal level " + std::to_string(10 * (k + 1)));
                EXPECT_TRUE(upgradetabbar::isRed(r.frame));
                EXPECT_NEAR(r.picture->fill.r, 0.2, 1e-6);
            } else {
                EXPECT_EQ(r.title->text(), r.record->displayName);
            }
        }
    }
}

TEST(DarkUpgrades, ExactlyThePriceToTheTopBuysEveryLevelAndOneLessStopsAtTheLast) {
    for (const double missing : {0.0, 1.0}) {
        SCOPED_TRACE(missing);
        // 9000 sent is portal level 10, just enough to open this one row.
        World w({{"TotalDisposed", 9000}});
        const double needed = priceToTheTop(gameList::upgrade(w.rt(), "GoodLootBags"));
        // The balance is set before the screen is built, so the row starts out with the looks that
        // match it.
        currencymanager::setCurrencyAvailableDark(w.rt(), needed - missing);
        dark::Screen& s = dark::create(w.rt());
        const dark::Row& r = row(s, "GoodLootBags");
        // Nineteen taps are what levels 2 to 20 take. With one dark cookie missing, the first
        // eighteen buy and the last is refused.
        for (int taps = 0; taps < 19; ++taps) w.tap(r.frame.buy);
        if (missing == 0) {
            // Exact comparison works because the prices and their sum are whole numbers that a
            // double holds without rounding.
            EXPECT_EQ(balance(w), 0);
            EXPECT_EQ(r.record->level, 20);
            EXPECT_EQ(w.saved("GameLevelGoodLootBags"), 20);
            EXPECT_EQ(r.frame.levelText->text(), "20/20");
            // A finished row drops everything to do with buying but keeps Info and the banner. It
            // must not turn red either, although the balance is now 0.
            EXPECT_FALSE(r.frame.buy->isVisible);
            EXPECT_FALSE(r.price->isVisible);
            EXPECT_FALSE(r.darkIcon->isVisible);
            EXPECT_TRUE(r.info->isVisible);
            EXPECT_TRUE(r.frame.banner->isVisible);
            EXPECT_FALSE(upgradetabbar::isRed(r.frame));
            EXPECT_EQ(r.title->style().fontSize, 22);
            // Each level put 100 into the piggy bank, doubled for members.
            EXPECT_EQ(w.saved("TipJarValue"), 19 * 200);
            EXPECT_EQ(w.played("buy"), 19);
            // The title is the one the other case expects, so this shows that the last purchase
            // was not taken for a shortage.
            EXPECT_EQ(test::timeWarpOffersTitled(w.rt(), "You need 1 more dark cookies"), 0);
        } else {
            // The last level costs 1,600,000,000 and one dark cookie is missing.
            EXPECT_EQ(r.record->level, 19);
            // The first eighteen purchases took everything except the last price less one, and the
            // refused tap must leave that untouched.
            EXPECT_EQ(balance(w), 1.6e9 - 1);
            EXPECT_EQ(w.saved("GameLevelGoodLootBags"), 19);
            EXPECT_EQ(w.played("notenough"), 1);
            EXPECT_TRUE(shake::isRunning(w.rt()));
            EXPECT_EQ(test::timeWarpOffersTitled(w.rt(), "You need 1 more dark cookies"), 1);
            // The refused tap pays nothing into the piggy bank: eighteen levels count, not
            // nineteen taps.
            EXPECT_EQ(w.saved("TipJarValue"), 18 * 200);
            EXPECT_TRUE(upgradetabbar::isRed(r.frame));
            EXPECT_EQ(r.frame.levelText->text(), "19/20");
        }
    }
}

TEST(DarkUpgrades, TheTimeWarpTitleNamesTheShortfallInTheShortStyle) {
    World w({{"TotalDisposed", 249000}});
    currencymanager::setCurrencyAvailableDark(w.rt(), 5);
    dark::Screen& s = dark::create(w.rt());
    // This row is the 25th, 48 + 24 * 85 = 2088 points down the list, so it has to be scrolled
    // into the window before it can be tapped.
    w.tapInList(s.list(), row(s, "EvenMoreThanMostCupcakes").frame.buy);
    // The shortfall is the price less the balance, 8e10 - 5. It passes through the same formatter
    // as the row prices, so the expected title is built with it rather than typed out.
    EXPECT_EQ(test::timeWarpOffersTitled(w.rt(), "You need " + numberformat::formatNumber(8e10 - 5, "Short") +
                          " more dark cookies"),
              1);
    EXPECT_EQ(balance(w), 5);
    EXPECT_EQ(gameList::upgrade(w.rt(), "EvenMoreThanMostCupcakes").level, 1);
    // The offer's No closes it and the screen takes taps again.
    w.answer("noButton");
    w.advance(300);
    // The offer must be gone as the current popup, not just out of sight.
    EXPECT_EQ(storetimewarppopup::current(w.rt()), nullptr);
}

TEST(DarkUpgrades, LooksFollowTheBalanceEveryHalfSecondEvenThroughSeeThroughMenus) {
    // 19000 sent is portal level 20: the first two rows are open and the third, which needs 30,
    // stays locked for the last part of the test.
    World w({{"TotalDisposed", 19000}});
    // Switched before the screen is built, since its group is expected to have the menu alpha from
    // the start.
    game::toggleTranslucentMenus(w.rt());
    ASSERT_LT(w.rt().globals().menuAlpha, 1);
    dark::Screen& s = dark::create(w.rt());
    EXPECT_DOUBLE_EQ(s.screen().group()->alpha, w.rt().globals().menuAlpha);
    const dark::Row& first = row(s, "GoodLootBags");
    const dark::Row& third = row(s, "GreatLootBags");
    // The save gives no dark cookies, so the open row begins as too expensive.
    EXPECT_TRUE(upgradetabbar::isRed(first.frame));

    // Dark cookies arrive from elsewhere: the row turns affordable at the next refresh.
    game::modifyCookieCountDark(w.rt(), 10000);
    // Still red straight after the change: the screen does not react to the balance itself but
    // catches up on its timer, which the wait below lets run.
    EXPECT_TRUE(upgradetabbar::isRed(first.frame));
    w.advance(500);
    EXPECT_FALSE(upgradetabbar::isRed(first.frame));
    EXPECT_EQ(first.price->fill, w.rt().globals().secText);

    // Buying it empties the balance: red again at once, the locked row still locked.
    w.tap(first.frame.buy);
    EXPECT_EQ(first.record->level, 2);
    // No time has passed since the tap, so the purchase itself must refresh the row instead of
    // leaving it to the timer.
    EXPECT_TRUE(upgradetabbar::isRed(first.frame));
    EXPECT_FLOAT_EQ(first.price->fill.r, static_cast<float>(w.rt().globals().cantAffordRedText));
    EXPECT_FALSE(third.frame.buy->isVisible);
    // Far more than the third row's 40,000, so the lock alone is left to stop the purchase.
    game::modifyCookieCountDark(w.rt(), 1e9);
    // The hidden button still has a position. Tapping that point directly tries the spot where BUY
    // would be without needing a visible control.
    const pf::Point where = pf::Driver::centre(*third.frame.buy);
    w.driver().tap(where.x, where.y);
    // Long enough for two refreshes, which must not bring the hidden button back now that the
    // balance covers the price.
    w.advance(1000);
    EXPECT_EQ(third.record->level, 1);
    EXPECT_EQ(balance(w), 1e9);
    EXPECT_FALSE(third.frame.buy->isVisible);
}

TEST(DarkUpgrades, InfoShowsTheRecordsTextAndDragsScrollInsteadOfBuying) {
    World w(kPortalOpen);
    // The row's first price is 1.6e7, so the purchase is affordable and an unchanged balance after
    // the drag is due to the drag.
    currencymanager::setCurrencyAvailableDark(w.rt(), 1e9);
    dark::Screen& s = dark::create(w.rt());
    const dark::Row& r = row(s, "GoodDedicatedPlayer");
    w.tapInList(s.list(), r.info);
    ASSERT_EQ(w.alerts().size(), 1u);
    EXPECT_EQ(w.alerts().back().title, "Good Dedicated Player");
    EXPECT_EQ(w.alerts().back().message, "Get a bigger boost the more you play.\n\nUpgrades increase the boost by 0.1%.");
    EXPECT_EQ(w.played("click"), 1);
    w.answer("no");
    w.advance(300);

    // A drag that starts on BUY moves the list and buys nothing.
    const double before = s.list()->scrollPosition().y;
    const pf::Point at = pf::Driver::centre(*r.frame.buy);
    // The finger goes down on BUY and moves 40 points up before lifting, which the list must take
    // over as a scroll.
    w.driver().swipe(at.x, at.y, at.x, at.y - 40, 200);
    w.advance(1000);
    EXPECT_NE(s.list()->scrollPosition().y, before);
    // Level and balance are read after a further second, so a purchase that came late would show
    // as well.
    EXPECT_EQ(r.record->level, 1);
    EXPECT_EQ(balance(w), 1e9);
}

TEST(DarkUpgrades, EachFamilyReachesOnlyWhatReadsIt) {
    struct Case {
        const char* name;
        double game::Income::*changed;  // null: nothing the scene keeps changes
        double after;
    } cases[] = {
        {"GoodLootBags", nullptr, 0},
        {"MoreCupcakes", nullptr, 0},
        {"GoodRainbowStorm", nullptr, 0},
        // 21 gifts opened: the multiplier is 1 + the amount.
        {"GoodDedicatedPlayer", &game::Income::dedicatedPlayerBoost, 1.001},
        {"GoodEnchantedCookies", &game::Income::enchantedCookieBoost, 1.002},
        {"GoodBakeryBoost", &game::Income::manualCollectValue, 1.05},
    };
    // Each case starts a fresh game, so one purchase cannot colour the income another case
    // compares with.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 1000 presses give the game an income, so a change in cookieCps has something to act on.
        // The gift count gives the dedicated player boost its amount.
        World w({{"TotalDisposed", 249000}, {"StatDailyGiftOpen", 21}, {"OwnedCookiePress", 1000}});
        currencymanager::setCurrencyAvailableDark(w.rt(), 1e12);
        dark::Screen& s = dark::create(w.rt());
        // A copy, unlike `after` below, which refers to the live state. Were both references, they
        // would name the same object and every comparison would hold.
        const game::Income before = game::state(w.rt()).income;
        w.tapInList(s.list(), row(s, c.name).frame.buy);
        const game::Income& after = game::state(w.rt()).income;
        EXPECT_EQ(gameList::upgrade(w.rt(), c.name).level, 2);
        // Walks the watched fields through member pointers, so one loop checks the field a family
        // changes as well as those it must leave alone.
        for (double game::Income::*field : {&game::Income::dedicatedPlayerBoost, &game::Income::enchantedCookieBoost,
                                             &game::Income::manualCollectValue, &game::Income::cookieCps}) {
            // The named field must reach its exact value, such as 1.002 for GoodEnchantedCookies.
            // CpS has to rise with the dedicated player boost, and what remains must equal the
            // copy.
            if (field == c.changed) EXPECT_NEAR(after.*field, c.after, 1e-12);
            else if (field == &game::Income::cookieCps && c.changed == &game::Income::dedicatedPlayerBoost)
                EXPECT_GT(after.*field, before.*field);
            else
                EXPECT_EQ(after.*field, before.*field);
        }
    }
}

TEST(DarkUpgrades, TheScreenTakesTapsAsSoonAsItIsBuilt) {
    World w({{"TotalDisposed", 9000}});
    currencymanager::setCurrencyAvailableDark(w.rt(), 10000);
    dark::Screen& s = dark::create(w.rt());
    // Nothing advances the clock between building the screen and the tap, so input has to be on
    // when create() returns.
    EXPECT_TRUE(s.screen().input());
    w.tap(row(s, "GoodLootBags").frame.buy);
    // The balance was exactly the first price, so 0 proves that the immediate tap bought the
    // level.
    EXPECT_EQ(balance(w), 0);
}

// ---- the tab bar ----------------------------------------------------------------------------------

TEST(DarkUpgradesTabs, TheTabsStandEightyPointsApartWithTheirLocksAndBadges) {
    // The DARK tab opens at 5,000,000 CpS, that value included; the loop takes the last value
    // below it and the threshold itself.
    for (const double cps : {4999999.0, 5000000.0}) {
        SCOPED_TRACE(cps);
        World w({{"OwnedCookiePress", cps}, {"PlayCount", 5}});
        // One press makes one cookie per second in this save, which lets the count stand for the
        // CpS. The test stops here if that no longer holds, as the lock cases would lose their
        // meaning.
        ASSERT_EQ(game::getCookieCps(w.rt()), cps);
        // Set before the screen is built, because the badges are read from the finished bar
        // without waiting for a refresh.
        w.rt().globals().showNewBadges = true;
        fridgescreen::Screen& milk = fridgescreen::create(w.rt());
        const upgradetabbar::Bar& bar = milk.bar();
        const char* names[] = {"NORMAL", "DARK", "MILK"};
        for (int i = 0; i < 3; ++i) {
            const structuretabbar::TabButton* b = bar.buttons[static_cast<std::size_t>(i)];
            // With i - 1 running from -1 to 1, the tabs stand at -80, 0 and +80 around the middle
            // of the screen.
            EXPECT_DOUBLE_EQ(b->group()->x, w.rt().globals().WIDTH / 2 + 80.0 * (i - 1));
            EXPECT_DOUBLE_EQ(b->group()->y, w.rt().globals().topOfScreenButtonOffset);
            // A locked tab keeps its name.
            EXPECT_EQ(b->label()->text(), names[i]);
        }
        const bool locked = cps < 5000000;
        EXPECT_EQ(bar.button(Tab::Dark)->locked(), locked);
        EXPECT_EQ(bar.button(Tab::Dark)->picture()->file(),
                  locked ? "GameButtons_locked.png" : "GameButtons_darkupgrades3.png");
        EXPECT_TRUE(bar.button(Tab::Normal)->badge()->isVisible);
        EXPECT_TRUE(bar.button(Tab::Milk)->badge()->isVisible);
        // DARK carries no badge in either case, so its absence is not tied to the lock.
        EXPECT_FALSE(bar.button(Tab::Dark)->badge()->isVisible);
        // On the milk screen NORMAL and DARK are dimmed, MILK keeps its colour.
        EXPECT_FLOAT_EQ(bar.button(Tab::Normal)->label()->fill.r, 0.5f);
        EXPECT_FLOAT_EQ(bar.button(Tab::Dark)->label()->fill.r, 0.5f);
        EXPECT_EQ(bar.button(Tab::Milk)->label()->fill, w.rt().globals().bannerText);

        w.tap(bar.button(Tab::Dark)->picture());
        if (locked) {
            // Must be fatal: the lines below read the last alert and need one to exist.
            ASSERT_EQ(w.alerts().size(), 1u);
            EXPECT_EQ(w.alerts().back().title, "Still Locked");
            EXPECT_EQ(w.alerts().back().message,
                      "Your Cookies per Second (CpS) needs to be at least 5,000,000 to unlock this.");
            EXPECT_EQ(w.played("notenough"), 1);
            EXPECT_NE(w.named("fridgescreen"), nullptr);
            EXPECT_EQ(w.named("disposecookiesupgradesscreen"), nullptr);
        } else {
            EXPECT_TRUE(w.alerts().empty());
            // Checked without advancing the clock, so the switch between tabs has to replace the
            // screen at once.
            EXPECT_EQ(w.named("fridgescreen"), nullptr);
            EXPECT_NE(w.named("disposecookiesupgradesscreen"), nullptr);
        }
    }
}

TEST(DarkUpgradesTabs, TheCurrentTabIsInertAndTheSwitchesKeepTheDarkListWhereItWasLeft) {
    World w({{"OwnedCookiePress", 5000000}, {"TotalDisposed", 249000}});
    dark::Screen& s = dark::create(w.rt());
    // No place is remembered until the screen is left for the first time.
    EXPECT_FALSE(dark::lastScrollY(w.rt()).has_value());
    w.tap(s.bar().button(Tab::Dark)->picture());
    EXPECT_NE(w.named("disposecookiesupgradesscreen"), nullptr);
    // A tap on the tab already shown makes no sound, which tells it from one that closes the
    // screen and builds the same one again.
    EXPECT_EQ(w.played("click"), 0);

    // Positions grow negative as the list moves down, so -900 is 900 points below the top.
    s.list()->setScrollPosition(0, -900);
    w.tap(s.bar().button(Tab::Milk)->picture());
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_EQ(w.named("disposecookiesupgradesscreen"), nullptr);
    ASSERT_NE(w.named("fridgescreen"), nullptr);
    EXPECT_EQ(dark::lastScrollY(w.rt()), -900);

    // The tap built this screen, so the test holds no Screen reference to it and finds the tab
    // through the display tree.
    auto* milk = dynamic_cast<pf::Group*>(w.named("fridgescreen"));
    ASSERT_NE(milk, nullptr);
    auto* darkTab = darkmilktest::child(milk, "tabDARK");
    w.tap(darkmilktest::child(darkTab, "tabPicture"));
    EXPECT_EQ(w.named("fridgescreen"), nullptr);
    auto* again = dynamic_cast<pf::ScrollView*>(w.named("upgradeList"));
    ASSERT_NE(again, nullptr);
    // The list belongs to a newly built screen, so its position can only have come from the
    // remembered one.
    EXPECT_EQ(again->scrollPosition().y, -900);
}

TEST(DarkUpgradesTabs, NormalClosesTheScreenAndShowsTheScenesKeptUpgradesPanel) {
    for (const bool fromMilk : {false, true}) {
        SCOPED_TRACE(fromMilk ? "milk screen" : "dark screen");
        World w;
        // The scene builds this panel itself and keeps it at alpha 0 while closed. Holding a
        // reference to it lets the test see whether the tab shows that panel or another one.
        const game::KeptPanel& kept = *game::state(w.rt()).display.panels.actualupgradescreen;
        ASSERT_EQ(kept.group->alpha, 0);
        // Counted before the tap, since the number already built is the baseline for the check
        // below.
        const size_t built = w.driver().findByName("gameupgradesscreen").size();
        const upgradetabbar::Bar& bar = fromMilk ? fridgescreen::create(w.rt()).bar() : dark::create(w.rt()).bar();
        w.tap(bar.button(Tab::Normal)->picture());
        EXPECT_EQ(w.played("click"), 1);
        EXPECT_EQ(w.named("disposecookiesupgradesscreen"), nullptr);
        EXPECT_EQ(w.named("fridgescreen"), nullptr);
        w.advance(400);
        // The one panel the scene keeps comes into view: no further panel is built.
        EXPECT_EQ(kept.group->alpha, 1);
        EXPECT_EQ(w.driver().findByName("gameupgradesscreen").size(), built);
        // Its close hands the field back.
        w.tap(darkmilktest::child(kept.group, "close"));
        // Lets the panel fade out before its alpha and the field's input are read.
        w.advance(500);
        EXPECT_EQ(kept.group->alpha, 0);
        EXPECT_TRUE(game::state(w.rt()).display.canPressButtons);
    }
}

TEST(DarkUpgradesTabs, BackLeadsToTheMenuHubFromTheLeftAndKeepsThePlace) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        World w(kPortalOpen);
        dark::Screen& s = dark::create(w.rt());
        s.list()->setScrollPosition(0, -300);
        if (key) w.driver().key("back");
        else w.tap(s.screen().backButton());
        // The key and the button must behave alike, down to the single click sound, so both runs
        // share the checks from here on.
        EXPECT_EQ(w.played("click"), 1);
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
        // Read before the clock moves: the place is stored as the screen starts to leave, not when
        // it has gone.
        EXPECT_EQ(dark::lastScrollY(w.rt()), -300);
        w.advance(400);
        EXPECT_EQ(w.named("disposecookiesupgradesscreen"), nullptr);
        EXPECT_NE(w.named("upgradesscreennew"), nullptr);
        // Built again, the list opens where it was left.
        dark::Screen& reopened = dark::create(w.rt());
        // The second screen is built after the first has gone, so it must fetch -300 from the
        // remembered place.
        EXPECT_EQ(reopened.list()->scrollPosition().y, -300);
    }
}

TEST(DarkUpgrades, APrestigeKeepsTheLevelsAndTheShowcaseRestartPutsThemBack) {
    World w({{"TotalDisposed", 249000}});
    // Covers both purchases, 10,000 and 20,000. The two rows stand at the top of the list, so
    // plain taps reach them without scrolling.
    currencymanager::setCurrencyAvailableDark(w.rt(), 1e6);
    dark::Screen& s = dark::create(w.rt());
    w.tap(row(s, "GoodLootBags").frame.buy);
    w.tap(row(s, "GoodDailyGifts").frame.buy);
    // Takes the first screen off before the restart, so the label read below comes from a screen
    // built after it.
    s.animateOff(screens::Side::None);
    game::doPrestige(w.rt());
    EXPECT_EQ(w.saved("GameLevelGoodLootBags"), 2);
    // The save and the rebuilt row are both read, as a level could survive in one and be lost in
    // the other.
    EXPECT_EQ(dark::create(w.rt()).row("GoodDailyGifts")->frame.levelText->text(), "2/20");
    game::doSecondaryPrestige(w.rt());
    // Back to 1, the level a row starts from, both in the save and in the live record.
    EXPECT_EQ(w.saved("GameLevelGoodLootBags"), 1);
    EXPECT_EQ(gameList::upgrade(w.rt(), "GoodDailyGifts").level, 1);
}

}  // namespace
