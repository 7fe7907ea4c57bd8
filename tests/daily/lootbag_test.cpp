// Loot bags as a player meets them: the day's bags and the staircase secret, the two reward
// popups and their double, and the finder that fills the day's bags as screens are opened.
#include <gtest/gtest.h>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/screens.h"
#include "daily/dailylootbagscreen.h"
#include "daily/eventsscreen.h"
#include "daily/findhardcurrency.h"
#include "daily/findhardcurrencyalert.h"
#include "daily/giftworld.h"
#include "platform/random.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/hud.h"

using namespace dd;
using gifttest::GiftWorld;
using gifttest::noonOf;

namespace {

// open() has to run before touch(), because the pointer to the screen is null until then.
struct Bags : GiftWorld {
    using GiftWorld::GiftWorld;
    dailylootbagscreen::LootBags* bags = nullptr;
    dailylootbagscreen::LootBags& open() {
        bags = &dailylootbagscreen::create(rt());
        advance(200);
        return *bags;
    }
    // Bags are numbered from 1 to 25. The wait matters between touches, since a touch during a pop
    // is ignored and would drop a step of the path.
    void touch(int n) {
        tap(bags->bag(n));
        advance(120);  // past a found bag's pop
    }
    // Closes every notice the touches opened.
    void closeNotices() {
        while (!driver().findByText("Close").empty()) closeAlert();
    }
};

TEST(LootBagScreen, ShowsTheCountOfTheMomentItWasBuilt) {
    // A null count means a save without the key. A fraction is cut down, 7.5 to 7, and anything
    // above 25 is held at the 25 bags of the screen.
    struct Case {
        nlohmann::json count;
        int found;
    } cases[] = {{nullptr, 0}, {0, 0}, {20, 20}, {25, 25}, {7.5, 7}, {40, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count.dump());
        // The saved day equals the day the clock starts on, so start-up keeps the count instead of
        // beginning a new day at 0.
        Bags w(noonOf(2026, 100), c.count.is_null() ? nlohmann::json::object() : nlohmann::json{{"LastLootBagDay", 100}, {"FoundHardToday", c.count}});
        auto& b = w.open();
        EXPECT_EQ(b.count(), c.found);
        EXPECT_EQ(b.countText()->text(), std::to_string(c.found) + "/25 Found Today");
        // Progress is a percentage: 7 of 25 bags give 28.
        EXPECT_DOUBLE_EQ(b.bar()->getProgress(), c.found / 25.0 * 100);
        for (int n = 1; n <= 25; ++n) EXPECT_EQ(b.bag(n)->fill.r, n <= c.found ? 1.0f : 0.5f) << n;
        // Bags 20 and 21 stand on either side of the change from normal to special, so a shift by
        // one in either direction shows here.
        EXPECT_EQ(static_cast<pf::Image*>(b.bag(20))->file(), "Rainbow_bag.png");
        EXPECT_EQ(static_cast<pf::Image*>(b.bag(21))->file(), "LootBag_large.png");
        settings::saveVar(w.rt(), "FoundHardToday", 3);  // not followed while open
        w.advance(100);
        EXPECT_EQ(b.countText()->text(), std::to_string(c.found) + "/25 Found Today");
    }
}

TEST(LootBagScreen, FoundBagsPopAndTheOthersShakeAndExplainThemselves) {
    Bags w(noonOf(2026, 100), {{"LastLootBagDay", 100}, {"FoundHardToday", 20}});
    auto& b = w.open();
    w.touch(3);
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_TRUE(w.driver().findByText("Close").empty());
    // With 20 found, bag 22 is both unfound and special, so it gives the special text.
    w.touch(22);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(w.shows("Special Loot Bag"));
    EXPECT_TRUE(w.shows("Special Loot Bags have Cupcakes inside them! You must get all normal Loot Bags before finding Special ones."));
    w.closeNotices();
    // An empty save makes bag 20 unfound as well; being the last normal bag, it must give the
    // normal text.
    Bags fresh;
    fresh.open();
    fresh.touch(20);
    EXPECT_TRUE(fresh.shows("Loot Bags have Rainbow Cookies inside them!"));
    EXPECT_EQ(fresh.played("notenough"), 1);
    (void)b;
}

// The path alternates five down and one up in number, which in rows of five climbs from the bottom
// left to the top right. A wrong step clears the progress and is itself not counted: in 21, 16,
// 21, 16 the second 21 only resets, so the next 16 is wrong too and the path never begins. One
// more 21 after the reset makes it work.
TEST(LootBagScreen, TheStaircaseFindsSecretSevenAndAWrongStepStartsItAgain) {
    struct Case {
        const char* what;
        int found;
        std::vector<int> touches;
        bool secret;
    } cases[] = {
        {"the whole path on unfound bags", 0, {21, 16, 17, 12, 13, 8, 9, 4, 5}, true},
        {"the whole path on found bags", 25, {21, 16, 17, 12, 13, 8, 9, 4, 5}, true},
        {"a wrong step does not count as a first one", 25, {21, 16, 21, 16, 17, 12, 13, 8, 9, 4, 5}, false},
        {"after a wrong step the path starts over", 25, {21, 16, 21, 21, 16, 17, 12, 13, 8, 9, 4, 5}, true},
        {"the path backwards", 25, {5, 4, 9, 8, 13, 12, 17, 16, 21}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bags w(noonOf(2026, 100), {{"LastLootBagDay", 100}, {"FoundHardToday", c.found}});
        w.open();
        for (int n : c.touches) {
            // A touch on an unfound bag opens a notice, which has to go before the next bag can be
            // touched.
            w.touch(n);
            w.closeNotices();
        }
        EXPECT_EQ(w.number("SecretFound7", 0), c.secret ? 1 : 0);
        EXPECT_EQ(w.played("secretfound"), c.secret ? 1 : 0);
        // The log is read instead of the screen because closeNotices may already have closed the
        // popup. The empty check comes first, as back() on an empty list is undefined.
        const bool popup = !w.rt().get<customalertimage::Log>().shown.empty() &&
                           w.rt().get<customalertimage::Log>().shown.back().title == "Secret Found!";
        EXPECT_EQ(popup, c.secret);
    }
}

TEST(LootBagScreen, OnceFoundTheSecretStaysQuietAndAPopInProgressIgnoresTouches) {
    Bags w(noonOf(2026, 100), {{"LastLootBagDay", 100}, {"FoundHardToday", 25}, {"SecretFound7", 1}});
    auto& b = w.open();
    // The path, with a touch on another bag during each pop: ignored, and the path holds.
    for (int n : {21, 16, 17, 12, 13, 8, 9, 4, 5}) {
        // No time passes between these two taps, so the second falls within the first bag's pop.
        // If it counted, bag 1 would be a wrong step and would reset the path.
        w.tap(b.bag(n));
        w.tap(b.bag(1));
        w.advance(120);
    }
    // Nine right steps end at 10, one past the last. The path was therefore completed, and the
    // silence comes from the saved secret, not from a missed step.
    EXPECT_EQ(b.pathPosition(), 10);
    EXPECT_EQ(w.played("secretfound"), 0);
    // One click for each bag on the path; the nine touches on bag 1 add none.
    EXPECT_EQ(w.played("click"), 9);
    EXPECT_TRUE(w.driver().findByText("Close").empty());
}

TEST(LootBagScreen, InfoAndBack) {
    Bags w;
    auto& b = w.open();
    w.driver().tap(pf::Driver::centre(*w.driver().firstByName("infoButton")).x,
                   pf::Driver::centre(*w.driver().firstByName("infoButton")).y);
    EXPECT_EQ(w.lastAlertMessage(),
              "While playing Dough Dynasty, you'll come across Loot Bags!\n\nNormal Loot Bags will contain Rainbow "
              "Cookies and Speical Loot Bags will have Cupcakes!");
    w.closeAlert();

    Bags leaving;
    auto& l = leaving.open();
    // Leaving this soon after the build catches the bar while it still grows, which the check
    // after the tap depends on.
    EXPECT_TRUE(l.bar()->growing());
    leaving.tap(l.screen().backButton());
    EXPECT_FALSE(l.bar()->growing());  // stopped as it leaves
    ASSERT_NE(eventsscreen::current(leaving.rt()), nullptr);
    // Read before any time passes, while the hub is still on its way in.
    EXPECT_LT(eventsscreen::current(leaving.rt())->screen().group()->x, 0);  // the hub comes in from the left
    leaving.advance(300);
    EXPECT_EQ(leaving.driver().firstByName("dailylootbagscreen"), nullptr);
    EXPECT_TRUE(leaving.shows("Daily"));
    w.tap(b.screen().backButton());
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("dailylootbagscreen"), nullptr);
}

// ---- the reward popups --------------------------------------------------------------------------

struct Reward : GiftWorld {
    using GiftWorld::GiftWorld;
    // Set by the test before openBag() is called. The popups of both kinds of bag fit this
    // pointer.
    findhardcurrencyalert::RewardPopup* p = nullptr;
    // The first wait lets the popup finish its entrance, as it ignores taps until then; the second
    // lets the bag open and show its buttons.
    void openBag() {
        advance(320);
        tap(p->bag());
        advance(520);
    }
};

// The popup itself pays only through the double button. For 250 found, opening adds nothing to the
// balance, the button adds 250, and the line then shows +500, the find and its double together.
TEST(LootBagRewardPopup, TheDoublePaysTheAmountOnceMore) {
    Reward w;
    w.p = &findhardcurrencyalert::create(w.rt(), {.title = "My Lucky Day!", .message = "Someone left some Rainbow Cookies for you!", .amount = 250});
    auto& p = *w.p;
    w.tap(p.bag());  // still popping in: ignored
    w.driver().tap(10, 10);
    EXPECT_FALSE(p.opened());
    EXPECT_EQ(p.title()->text(), "Loot Bag");
    EXPECT_EQ(p.message()->text(), "Tap the bag to open it!");
    w.openBag();
    EXPECT_EQ(w.played("opengift"), 1);
    EXPECT_EQ(p.title()->text(), "My Lucky Day!");
    EXPECT_EQ(p.message()->text(), "Someone left some Rainbow Cookies for you!");
    EXPECT_EQ(p.amountLine()->text(), "+250");
    EXPECT_TRUE(p.doubleButton()->isVisible);
    EXPECT_TRUE(p.tapMe()->isVisible);
    EXPECT_TRUE(p.closeButton()->isVisible);
    EXPECT_EQ(p.liveParticles(), 20);
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);  // paying what was found is the finder's
    w.tap(p.doubleButton());
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 250);
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "250");
    EXPECT_EQ(p.amountLine()->text(), "+500");
    EXPECT_FALSE(p.tapMe()->isVisible);
    EXPECT_EQ(p.doubleButton()->fill.r, 1);
    EXPECT_EQ(w.played("buy"), 1);
    // The button stays after it has paid. Further taps only explain the bonus, and the balance
    // checked below is still 250.
    w.tap(p.doubleButton());
    EXPECT_EQ(w.lastAlertTitle(), "Bonus!");
    EXPECT_EQ(w.lastAlertMessage(), "You got double the Rainbow Cookies from this Loot Bag!");
    w.closeAlert();
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 250);
    w.driver().tap(10, 10);  // the dim layer never closes it
    EXPECT_NE(w.driver().firstByName("findhardcurrencyalert"), nullptr);
    w.tap(p.closeButton());
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("findhardcurrencyalert"), nullptr);
    // The particles have to go with the popup instead of staying on the stage.
    EXPECT_TRUE(w.driver().findByName("burstParticle").empty());
}

TEST(LootBagRewardPopup, ARewardWithoutFieldsShowsItsDefaults) {
    Reward w;
    w.p = &findhardcurrencyalert::create(w.rt(), {});
    w.openBag();
    EXPECT_EQ(w.p->title()->text(), "Testing Title");
    EXPECT_EQ(w.p->message()->text(), "Hello this is a test");
    EXPECT_EQ(w.p->amountLine()->text(), "+0");
    // Closed without the double: nothing paid by the popup itself.
    w.tap(w.p->closeButton());
    w.advance(300);
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);
}

TEST(LootBagRewardPopup, TheSpecialBagsDoublePaysCupcakesAndRaisesIncomeAtOnce) {
    // The large owned count gives the game an income, without which the rates below could not be
    // compared.
    Reward w(noonOf(2026, 100), {{"PlayerCurrencyPrestige", 10}, {"PrestigeCurrencyFound", 4}, {"Owneds1", 1000000}});
    w.p = &findprestigecurrencyalert::create(w.rt(), {.amount = 6});
    EXPECT_EQ(w.p->title()->text(), "Special Loot Bag");
    EXPECT_EQ(static_cast<pf::Image*>(w.p->bag())->file(), "LootBag_large.png");
    w.openBag();
    const double perCupcake = w.rt().globals().cupcakeBoostForEach / 100;
    // With a boost of zero both sides of the ratio would be 1 and the test would prove nothing.
    ASSERT_GT(perCupcake, 0);
    const double cpsBefore = game::getCookieCps(w.rt());
    ASSERT_GT(cpsBefore, 0);
    EXPECT_DOUBLE_EQ(game::state(w.rt()).income.prestigeBoost, 1 + 10 * perCupcake);
    w.tap(w.p->doubleButton());
    // The 6 are added to both figures, 10 to 16 held and 4 to 10 found, so the lifetime count has
    // to be raised along with the balance.
    EXPECT_EQ(w.number("PlayerCurrencyPrestige"), 16);
    EXPECT_EQ(w.number("PrestigeCurrencyFound"), 10);
    EXPECT_DOUBLE_EQ(game::state(w.rt()).income.prestigeBoost, 1 + 16 * perCupcake);
    // The two rates are compared as a ratio so that every other factor of the income cancels out
    // and only the Cupcake boost is left. It must change with the tap, without a restart.
    EXPECT_NEAR(game::getCookieCps(w.rt()) / cpsBefore, (1 + 16 * perCupcake) / (1 + 10 * perCupcake), 1e-5);
    EXPECT_EQ(w.p->amountLine()->text(), "+12");
    w.tap(w.p->doubleButton());
    EXPECT_EQ(w.lastAlertMessage(), "You got double the Cupcakes from this Special Loot Bag!");
    EXPECT_EQ(w.number("PlayerCurrencyPrestige"), 16);
}

// ---- the finder ------------------------------------------------------------------------------

struct Finder : GiftWorld {
    using GiftWorld::GiftWorld;
    // A full screen built and left at once, as a player flicking through them would.
    void buildAScreen() {
        // Showing a full screen is what gives the finder its chance to run in play, so no direct
        // call is needed.
        auto& s = screens::FullScreen::create(rt(), {.moduleName = "statsscreen"});
        s.show();
    }
    // Handles either kind of popup and never touches the double button, so the balances hold only
    // what the finder paid.
    void closeRewards() {
        for (const char* module : {"findhardcurrencyalert", "findprestigecurrencyalert"})
            if (pf::DisplayObject* g = driver().firstByName(module)) {
                (void)g;
                advance(320);
                tap(driver().firstByName("closedBag"));
                advance(520);
                tap(driver().firstByName("closeButton"));
                advance(300);
            }
    }
};

TEST(LootBagFinder, FillsTheDayWithTwentyRainbowBagsThenFiveCupcakeBagsAndStops) {
    Finder w(noonOf(2026, 100), {{"PlayerCurrencyPrestige", 250}});
    // Only time and screens matter here: the field stands still through the day's many hours.
    game::stopGameLoop(w.rt());
    std::vector<findhardcurrency::Find> finds;
    // Far enough in the past that the first find passes the check on the quiet time.
    double lastFindAt = -1e9;
    // Finds depend on chance, so up to 4000 tries are allowed, half a minute apart. The loop is
    // left by the break at the 25th find; the limit of 30 is not reached.
    for (int build = 0; build < 4000 && finds.size() < 30; ++build) {
        w.advance(30000);
        const double before = w.number("FoundHardToday", 0);
        auto f = findhardcurrency::maybeFindHardCurrency(w.rt());
        // A try without a find must not use up one of the day's bags.
        if (!f) {
            EXPECT_EQ(w.number("FoundHardToday", 0), before);
            continue;
        }
        EXPECT_GE(w.rt().engine().now() - lastFindAt, findhardcurrency::kQuietMs);
        lastFindAt = w.rt().engine().now();
        EXPECT_TRUE(w.driver().firstByName(f->special ? "findprestigecurrencyalert" : "findhardcurrencyalert"));
        finds.push_back(*f);
        w.closeRewards();
        if (finds.size() == 25) {
            // The day is full: many more builds, a new local day without a restart, nothing.
            w.game().clock().jump(86400);
            // The wait before each build is as long as the one that brings a find in the next
            // test, so it is the full count that stops the finder and not the quiet time.
            for (int more = 0; more < 50; ++more) {
                w.advance(130000);
                w.buildAScreen();
            }
            break;
        }
    }
    // The totals below mean something only for a full day, so the test ends here if any bag is
    // missing.
    ASSERT_EQ(finds.size(), 25u);
    EXPECT_EQ(w.number("FoundHardToday"), 25);
    EXPECT_EQ(w.number("StatLootBagsFound"), 25);
    double rainbow = 0, cupcakes = 0;
    for (std::size_t i = 0; i < finds.size(); ++i) {
        const auto& f = finds[i];
        EXPECT_EQ(f.bag, static_cast<int>(i) + 1);
        EXPECT_EQ(f.special, f.bag > 20);
        const auto texts = f.special ? findhardcurrency::cupcakeBagTexts() : findhardcurrency::rainbowBagTexts();
        // Title and message have to come from the same entry; a title paired with another entry's
        // message fails.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.title == f.title && t.message == f.message; }));
        if (f.special) {
            cupcakes += f.amount;
            EXPECT_GE(f.amount, 3);  // 1 to 3 hundredths of at least 250 Cupcakes, rounded up
        } else {
            rainbow += f.amount;
            EXPECT_GE(f.amount, 20);
            EXPECT_LE(f.amount, 60);
        }
    }
    // The balance started empty, so it equals the sum of the finds; the Cupcakes started at 250
    // and are compared with that added.
    EXPECT_EQ(w.number("StatRandomHardFound"), rainbow);
    EXPECT_EQ(w.number("PlayerCurrencyHard"), rainbow);
    EXPECT_EQ(w.number("StatRandomPrestigeFound"), cupcakes);
    EXPECT_EQ(w.number("PlayerCurrencyPrestige"), 250 + cupcakes);
    EXPECT_EQ(w.number("FoundHardToday"), 25);  // only a start on a new day resets it
}

TEST(LootBagFinder, NothingIsFoundInTheFirstMinutesOfPlay) {
    Finder w;
    w.rt().globals().eventLootBagChance = 1000;  // a sure find once allowed
    // Twenty screens over 100 seconds find nothing although the chance is certain; 30 seconds
    // later a single one does.
    for (int i = 0; i < 20; ++i) {
        w.advance(5000);
        w.buildAScreen();
    }
    EXPECT_EQ(w.number("FoundHardToday", 0), 0);
    w.advance(30000);
    w.buildAScreen();
    EXPECT_EQ(w.number("FoundHardToday", 0), 1);
    EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
}

TEST(LootBagFinder, EventAndServerFactorsScaleTheChanceAndTheAmount) {
    struct Case {
        // The base chance is 0.1 and the roll must be strictly below it: 0.09 finds, 0.1 does not,
        // and doubling the chance lets 0.19 through. Value and boost multiply the amount, 40 * 2 *
        // 3 = 240.
        double chance, value, boost;
        double draw;  // the roll against the chance
        bool finds;
        double amount;  // with the bag's base amount drawn as 40
    } cases[] = {
        {1, 1, 1, 0.09, true, 40},
        {1, 1, 1, 0.1, false, 0},
        {2, 1, 1, 0.19, true, 40},
        {1, 2, 3, 0.05, true, 240},
        {1, 1.01, 1, 0.05, true, 41},  // 40.4, rounded up
        {std::nan(""), 1e9, 0.001, 0.09, true, 40},  // unusable factors count as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        Finder w;
        // Without this wait no case could find anything, whatever its roll.
        w.advance(findhardcurrency::kQuietMs);
        Globals& g = w.rt().globals();
        g.eventLootBagChance = c.chance;
        g.eventLootBagValue = c.value;
        g.lootBagBoost = c.boost;
        // The roll, then the text, then the base amount 40 (of 20 to 60).
        pf::ScriptedRandom r({c.draw, 0.0, 20.0 / 41 + 1e-9, 0.5});
        // The third scripted draw picks the 40: the range 20 to 60 has 41 whole values, and 20/41
        // falls on the one 20 above the lowest. The tiny addition keeps rounding from giving 39.
        w.game().setRandom(&r);
        auto f = findhardcurrency::maybeFindHardCurrency(w.rt());
        // The script lives only for this pass of the loop, so the game has to let go of it before
        // the pass ends.
        w.game().setRandom(nullptr);
        ASSERT_EQ(f.has_value(), c.finds);
        if (f) {
            EXPECT_EQ(f->amount, c.amount);
        }
    }
}

}  // namespace
