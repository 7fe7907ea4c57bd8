// The milk screen as a player meets it on prepared saves: the locks by achievements and the shake
// secret, the header and the boost texts, buying with Milkshakes, the Rainbow Cookie top-up
// answered every way, the rows at the top, the list's place on tab switches, the hidden-word
// report, and milk levels that reach no income.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/achievementmanager.h"
#include "catalogue/milklist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/shake.h"
#include "daily/dailywordmanager.h"
#include "darkmilkworld.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "support/menuhub.h"

namespace {

using namespace dd;
using darkmilktest::World;
using upgradetabbar::Tab;
namespace cm = currencymanager;

// A save with exactly n of the 432 achievement records found (a flag counts once for every
// record of its name), and the other keys given.
nlohmann::json withAchievements(int n, nlohmann::json save = nlohmann::json::object()) {
    // A throwaway game, needed because the flag names are looked up through a runtime. The World
    // under test is built later, from the save returned here.
    test::TestGame scratch;
    // Flags are merged into the save passed in, so keys such as SecretFound4 or OwnedCookiePress
    // stay beside them.
    for (const std::string& flag : upgradetabbar::achievementFlagsFor(scratch.rt(), n)) save[flag] = 1;
    return save;
}

// Tests keep this reference across taps and read the new level, price and colours through it, so
// the screen has to update its rows in place. A screen that rebuilt its rows on a purchase would
// leave the reference dangling.
const fridgescreen::Row& row(fridgescreen::Screen& s, std::string_view name) {
    const fridgescreen::Row* r = s.row(name);
    EXPECT_NE(r, nullptr) << name;
    return *r;
}

// The cases sit on both sides of a threshold: 19 and 20 for the first milk, 399 and 400 for the
// tenth. The header adds up the unlocked milks only: Plain Milk alone gives 5%, the second milk
// brings it to 15%, and the secret alone gives Banana Milk's 80%. From 399 to 400 it grows by the
// tenth milk's 320 points, from 1,155% to 1,475%.
TEST(MilkUpgrades, MilksUnlockByAchievementsFoundAndBananaByTheSecret) {
    struct Case {
        int achievements;
        bool secret;
        int regularUnlocked;  // of the twelve, in table order
        const char* header;
        // Title of the first row: its own name once open, otherwise the number of achievements
        // still to find, such as 20 - 19 = 1.
        const char* plainTitle;
    } cases[] = {
        {0, false, 0, "Total Boost +0%", "Get 20 more achievements"},
        {0, true, 0, "Total Boost +80%", "Get 20 more achievements"},
        {19, false, 0, "Total Boost +0%", "Get 1 more achievements"},
        {20, false, 1, "Total Boost +5%", "Plain Milk"},
        {40, false, 2, "Total Boost +15%", "Plain Milk"},
        {399, true, 9, "Total Boost +1,155%", "Plain Milk"},
        // Every record found: Rice and Goat Milk ask for more achievements than there are.
        {400, true, 10, "Total Boost +1,475%", "Plain Milk"},
        {432, true, 10, "Total Boost +1,475%", "Plain Milk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.achievements) + (c.secret ? " with the secret" : ""));
        World w(withAchievements(c.achievements, c.secret ? nlohmann::json{{"SecretFound4", 1}} : nlohmann::json::object()));
        // Checks the prepared save first. If the flags gave another total, the failures below
        // would point at the screen instead of at the helper.
        ASSERT_EQ(achievementmanager::getTotalFound(w.rt()), c.achievements);
        fridgescreen::Screen& s = fridgescreen::create(w.rt());
        // Twelve regular milks and Banana Milk. This has to be an ASSERT, since rows()[0] is read
        // just below.
        ASSERT_EQ(s.rows().size(), 13u);
        EXPECT_EQ(s.header()->text(), c.header);
        EXPECT_EQ(s.rows()[0].title->text(), c.plainTitle);
        int regular = 0;
        for (const fridgescreen::Row& r : s.rows()) {
            SCOPED_TRACE(r.record->name);
            const bool banana = r.record->name == "BananaMilk";
            // Banana Milk is left out of the count because it opens by the secret, whatever the
            // number of achievements.
            if (!banana && r.unlocked) ++regular;
            // Buy button, boost and level text appear and disappear together with the lock, so a
            // locked row gives away neither its level nor its boost.
            EXPECT_EQ(r.frame.buy->isVisible, r.unlocked);
            EXPECT_EQ(r.boost->isVisible, r.unlocked);
            EXPECT_EQ(r.frame.levelText->isVisible, r.unlocked);
            // Locked rows are red; open ones only while short of Milkshakes, as all are here.
            EXPECT_TRUE(upgradetabbar::isRed(r.frame));
            if (banana) {
                EXPECT_EQ(r.unlocked, c.secret);
                if (!c.secret) {
                    // The secret milk does not say how it is unlocked, unlike the regular rows,
                    // which name the achievements missing.
                    EXPECT_EQ(r.title->text(), "?????");
                }
            } else if (!r.unlocked) {
                EXPECT_EQ(r.title->text(), "Get " + std::to_string(r.record->totalAchNeededToUnlock - c.achievements) +
                                               " more achievements");
                // A locked row's picture and frame are darkened rather than hidden, so the player
                // still sees that a milk is there.
                EXPECT_NEAR(r.picture->fill.r, 0.2, 1e-6);
                EXPECT_NEAR(r.pictureFrame->fill.r, 0.2, 1e-6);
            }
        }
        EXPECT_EQ(regular, c.regularUnlocked);
    }
}

// Boosts are fractions turned into whole percentages, and binary doubles do not hold most of them
// exactly: 0.05 * 7 comes out slightly above 0.35, and 1.1 * 100 slightly above 110. The text must
// show neither as a long decimal. Banana Milk also shows that a boost is not the first level's
// times the level: it starts at 80% and stands at 230% on level 7, not 560%.
TEST(MilkUpgrades, BoostTextsCarryNoFloatNoise) {
    struct Case {
        const char* milk;
        int level;
        const char* text;
    } cases[] = {
        {"NormalMilk", 7, "+35%"}, {"OrganicMilk", 7, "+110%"},     {"BananaMilk", 7, "+230%"},
        {"SoyMilk", 7, "+580%"},   {"RadioactiveMilk", 6, "+595%"}, {"ChocolateMilk", 3, "+30%"},
        {"StrawberryMilk", 1, "+40%"},
    };
    World w(withAchievements(400, {{"SecretFound4", 1}}));
    // Levels are set before the screen exists, so the texts checked are those it builds on
    // creation, not those of a refresh after a purchase.
    for (const Case& c : cases) milkList::setLevel(w.rt(), c.milk, c.level);
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    for (const Case& c : cases) EXPECT_EQ(row(s, c.milk).boost->text(), c.text) << c.milk;
    EXPECT_EQ(fridgescreen::boostText(1.1), "+110%");
    EXPECT_EQ(fridgescreen::boostText(0.05), "+5%");
    EXPECT_EQ(fridgescreen::boostText(0.15), "+15%");
}

// With exactly 2 Milkshakes for a price of 2, the purchase must go through, so the affordability
// check has to accept equality.
TEST(MilkUpgrades, ExactlyThePriceBuysTheLevelAndLeavesIncomeAlone) {
    World w(withAchievements(20, {{"OwnedCookiePress", 1000}}));
    cm::setCurrencyAvailableMilkshake(w.rt(), 2);
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    const fridgescreen::Row& plain = row(s, "NormalMilk");
    // Milkshakes held, then the price of the next level. After the purchase the same text reads
    // 0/4: nothing left, and level 3 costs 4.
    EXPECT_EQ(plain.price->text(), "2/2");
    EXPECT_EQ(plain.price->fill, w.rt().globals().secText);
    // Taken at level 1, before the purchase, so that the comparison at the end covers the step to
    // level 2.
    const double cps = game::getCookieCps(w.rt());
    w.tap(plain.frame.buy);
    EXPECT_EQ(plain.record->level, 2);
    EXPECT_EQ(w.saved("LevelNormalMilk"), 2);
    EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 0);
    EXPECT_EQ(w.saved("TipJarValue"), 50);  // 25, doubled for members
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(plain.frame.levelText->text(), "2/7");
    EXPECT_EQ(plain.boost->text(), "+10%");
    EXPECT_EQ(plain.price->text(), "0/4");
    // The row was affordable a moment ago. Spending the last Milkshakes has to turn it red again
    // without the screen being reopened.
    EXPECT_TRUE(upgradetabbar::isRed(plain.frame));
    EXPECT_EQ(s.header()->text(), "Total Boost +10%");
    // No milk raises income.
    EXPECT_EQ(game::getMilkBoost(w.rt()), 1);
    EXPECT_EQ(game::getCookieCps(w.rt()), cps);
}

// The top-up and the purchase are two separate steps. The first tap only asks, "yes" trades 1,000
// Rainbow Cookies for each missing Milkshake, and the level stays at 1 until Buy is tapped again.
TEST(MilkUpgrades, ShortOfMilkshakesBuyOffersTheTopUpAndASecondBuyBuysTheLevel) {
    World w(withAchievements(20));
    cm::setCurrencyAvailableMilkshake(w.rt(), 1);
    // Exactly the cost of the one missing Milkshake, so the balance has to end at 0.
    cm::setCurrencyAvailableHard(w.rt(), 1000);
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    const fridgescreen::Row& plain = row(s, "NormalMilk");
    EXPECT_EQ(plain.price->text(), "1/2");
    EXPECT_FLOAT_EQ(plain.price->fill.r, 200.0f / 255.0f);
    EXPECT_TRUE(upgradetabbar::isRed(plain.frame));

    w.tap(plain.frame.buy);
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_TRUE(shake::isRunning(w.rt()));
    ASSERT_NE(w.named("popupTitle"), nullptr);
    EXPECT_EQ(static_cast<pf::Text*>(w.named("popupTitle"))->text(), "Buy Remaining Milkshakes?");
    EXPECT_EQ(static_cast<pf::Text*>(w.named("popupMessage"))->text(),
              "Do you want to use 1,000 Rainbow Cookies to get the 1 Milkshakes you need?");
    w.answer("yes");
    EXPECT_EQ(cm::getCurrencyAvailableHard(w.rt()), 0);
    EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 2);
    EXPECT_EQ(plain.record->level, 1);
    EXPECT_EQ(plain.price->text(), "2/2");
    EXPECT_EQ(plain.price->fill, w.rt().globals().secText);
    EXPECT_FALSE(upgradetabbar::isRed(plain.frame));
    EXPECT_EQ(w.saved("TipJarValue"), 2);  // 1, doubled for members
    // This one sound belongs to the top-up, as no level has been bought yet.
    EXPECT_EQ(w.played("buy"), 1);

    w.advance(300);  // the question has closed
    w.tap(plain.frame.buy);
    EXPECT_EQ(plain.record->level, 2);
    EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 0);
}

// Each answer is set up so that just one thing can stop the trade. "Yes" comes with 2,999 Rainbow
// Cookies, one short of the 3,000 asked, while "no" comes with a million, so there only the
// refusal keeps them unspent.
TEST(MilkUpgrades, TheTopUpSpendsNothingWithoutTheRainbowCookiesOrOnNo) {
    for (const char* answer : {"yes", "no"}) {
        SCOPED_TRACE(answer);
        // Forty achievements open the second milk, so that Chocolate Milk has a Buy button to tap.
        World w(withAchievements(40));
        cm::setCurrencyAvailableMilkshake(w.rt(), 3);
        cm::setCurrencyAvailableHard(w.rt(), std::string(answer) == "yes" ? 2999 : 1e6);
        const double rainbow = cm::getCurrencyAvailableHard(w.rt());
        fridgescreen::Screen& s = fridgescreen::create(w.rt());
        // Chocolate Milk's level 2 costs 6: three missing, 3,000 Rainbow Cookies.
        w.tap(row(s, "ChocolateMilk").frame.buy);
        EXPECT_EQ(static_cast<pf::Text*>(w.named("popupMessage"))->text(),
                  "Do you want to use 3,000 Rainbow Cookies to get the 3 Milkshakes you need?");
        w.advance(600);  // the first shake is over
        w.answer(answer);
        EXPECT_EQ(cm::getCurrencyAvailableHard(w.rt()), rainbow);
        EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 3);
        EXPECT_EQ(row(s, "ChocolateMilk").record->level, 1);
        EXPECT_EQ(w.saved("TipJarValue"), 0);
        if (std::string(answer) == "yes") {
            // One sound for the tap on Buy and a second for the "yes" that could not be paid. With
            // the first shake already over, the shake found running below must come from the
            // second.
            EXPECT_EQ(w.played("notenough"), 2);
            auto* shortage = static_cast<pf::Text*>(w.named("floatText"));
            ASSERT_NE(shortage, nullptr);
            EXPECT_EQ(shortage->text(), "Not enough rainbow cookies!");
            EXPECT_TRUE(shake::isRunning(w.rt()));
        } else {
            EXPECT_EQ(w.played("notenough"), 1);
            // A refusal is no shortage: the question closes without a message, and the sound stays
            // at the one from the tap.
            EXPECT_EQ(w.named("floatText"), nullptr);
        }
    }
}

TEST(MilkUpgrades, ARowAtTheTopCentresItsTitleAndBoostAndOffersNoBuy) {
    World w(withAchievements(20));
    // Starts one level below the top, so the last level is bought on an open screen and the row
    // has to change its layout live. The 12 Milkshakes cover that step.
    milkList::setLevel(w.rt(), "NormalMilk", 6);
    cm::setCurrencyAvailableMilkshake(w.rt(), 12);
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    const fridgescreen::Row& plain = row(s, "NormalMilk");
    w.tap(plain.frame.buy);
    EXPECT_EQ(plain.record->level, 7);
    EXPECT_EQ(plain.frame.levelText->text(), "7/7");
    EXPECT_EQ(plain.title->text(), "Plain Milk");
    EXPECT_EQ(plain.title->style().fontSize, w.rt().globals().chunkTitleSize + 4);
    EXPECT_EQ(plain.boost->text(), "+35%");
    EXPECT_EQ(plain.boost->style().fontSize, w.rt().globals().chunkTitleSize + 2);
    // The same x for both texts, with the title anchored at its middle, puts them on one centre
    // line, the title above the boost.
    EXPECT_DOUBLE_EQ(plain.title->x, plain.boost->x);
    EXPECT_DOUBLE_EQ(plain.title->anchorX, 0.5);
    EXPECT_LT(plain.title->y, plain.boost->y);
    EXPECT_FALSE(plain.frame.buy->isVisible);
    EXPECT_FALSE(plain.milkshakeIcon->isVisible);
    EXPECT_EQ(plain.price->text(), "");
    // With no next level there is no price to fall short of, so the row is not red although the
    // Milkshakes have been spent.
    EXPECT_FALSE(upgradetabbar::isRed(plain.frame));
}

TEST(MilkUpgrades, OnlyGoatMilkCarriesTheNewBadgeWhichPopsOnce) {
    World w({{"PlayCount", 5}});
    // Set before the screen is created, since the badge is already expected on the finished row.
    w.rt().globals().showNewBadges = true;
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    for (const fridgescreen::Row& r : s.rows()) EXPECT_EQ(r.badge != nullptr, r.record->name == "GoatMilk");
    pf::Image* badge = row(s, "GoatMilk").badge;
    EXPECT_TRUE(badge->isVisible);
    w.advance(400);
    // Near the peak of the pop. The tolerance allows for the animation being sampled at a frame
    // rather than exactly at its top; 450 ms later the scale must be back at exactly 1.
    EXPECT_NEAR(badge->xScale, 1.2, 0.02);
    w.advance(450);
    EXPECT_DOUBLE_EQ(badge->xScale, 1);
}

// The place is stored by a tab switch and by nothing else here: it is empty at first, becomes -400
// on the way to the DARK tab, and is still -400 after the Back button leaves a list that stood at
// -100.
TEST(MilkUpgrades, TheListKeepsItsPlaceOnTabSwitchesOnly) {
    World w({{"OwnedCookiePress", 5000000}});
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    EXPECT_FALSE(fridgescreen::lastScrollY(w.rt()).has_value());
    s.list()->setScrollPosition(0, -400);
    w.tap(s.bar().button(Tab::Dark)->picture());
    EXPECT_EQ(fridgescreen::lastScrollY(w.rt()), -400);
    ASSERT_NE(w.named("disposecookiesupgradesscreen"), nullptr);

    // Back from the DARK screen and in again: the list opens where the tab switch left it.
    pf::DisplayObject* dark = w.named("disposecookiesupgradesscreen");
    // The tab is looked up inside the DARK screen, so the tap cannot land on a tab of the same
    // name belonging to the milk screen that was left.
    w.tap(darkmilktest::child(darkmilktest::child(dark, "tabMILK"), "tabPicture"));
    pf::DisplayObject* milk = w.named("fridgescreen");
    ASSERT_NE(milk, nullptr);
    auto* list = static_cast<pf::ScrollView*>(darkmilktest::child(milk, "upgradeList"));
    EXPECT_EQ(list->scrollPosition().y, -400);

    // Back slides the screen out to the right and keeps nothing.
    list->setScrollPosition(0, -100);
    w.tap(darkmilktest::child(milk, "backButton"));
    // Two tab switches and the Back button make three clicks.
    EXPECT_EQ(w.played("click"), 3);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    EXPECT_EQ(fridgescreen::lastScrollY(w.rt()), -400);
    w.advance(60);
    // Partway through the slide the screen still exists, displaced to the right; it is removed
    // only once the slide has ended.
    EXPECT_GT(milk->x, 0);
    w.advance(300);
    EXPECT_EQ(w.named("fridgescreen"), nullptr);
}

TEST(MilkUpgrades, ReportsItselfToTheHiddenWordHuntWhenShown) {
    World w({{"OwnedCookiePress", 1000}});
    namespace hunt = dailywordmanager;
    nlohmann::json slots = nlohmann::json::array();
    // Of all the screens in the hunt's list, only this one is given a letter, so a tile can appear
    // only if the screen reports under exactly this name.
    for (std::string_view name : hunt::screenList()) slots.push_back({{"name", name}, {"letter", name == "fridgescreen" ? 1 : 0}});
    // The game's own clock, so that the word expires an hour ahead in the time the game sees.
    const auto now = w.rt().services().clock->epochSeconds();
    settings::saveVar(w.rt(), hunt::kSaveKey,
                      {{"expireTime", now + 3600},
                       {"currentWord", {{"letters", {{{"letter", "M"}, {"found", false}}}}}},
                       {"possibleScreens", slots},
                       {"collectedPrize", false}});
    hunt::pickNewWord(w.rt());
    // No tile may exist before the screen does, or the check at the end would prove nothing.
    ASSERT_EQ(hunt::letterTile(w.rt()), nullptr);
    (void)fridgescreen::create(w.rt());
    EXPECT_NE(hunt::letterTile(w.rt()), nullptr);
}

// Both resets run on one save, the plain prestige first. It must leave level 2 and the 8
// Milkshakes remaining from 10 after paying 2; only then does the second reset take the level to 1
// and the Milkshakes to 0.
TEST(MilkUpgrades, APrestigeKeepsTheLevelsAndTheShowcaseRestartPutsThemBack) {
    World w(withAchievements(20));
    cm::setCurrencyAvailableMilkshake(w.rt(), 10);
    fridgescreen::Screen& s = fridgescreen::create(w.rt());
    w.tap(row(s, "NormalMilk").frame.buy);
    // The screen is taken off before the reset, so the values checked afterwards are read from the
    // save and not from a row on display.
    s.animateOff(screens::Side::None);
    game::doPrestige(w.rt());
    EXPECT_EQ(w.saved("LevelNormalMilk"), 2);
    EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 8);
    game::doSecondaryPrestige(w.rt());
    EXPECT_EQ(w.saved("LevelNormalMilk"), 1);
    EXPECT_EQ(cm::getCurrencyAvailableMilkshake(w.rt()), 0);
}

}  // namespace
