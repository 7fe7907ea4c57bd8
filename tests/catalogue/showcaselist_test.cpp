/*
 * Exercises the showcase catalogue: a table of 92 items that starts from saved progress, and an
 * ordered list of the 64 that count towards the total and the boost. Tool prices follow an item's
 * place in that list, and its order also gives the next locked ingredient. find hands out the
 * table's own record, so the tests unlock items by writing to it and later calls see the change.
 * showFirstTimeDiscovery is the whole route: it marks the record, saves it, shows a popup, plays a
 * sound and recomputes the global boost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/showcaselist.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace showcaseList = dd::showcaseList;
namespace settings = dd::settings;

// The 64 are sixteen each of Bronze, Silver, Gold and Gift, in that order; the other 28 are 8
// Secret, 12 SpecialDay and 8 Legendary. The indices checked are places where a group begins or
// ends.
TEST(ShowcaseList, NinetyTwoItemsAndSixtyFourThatCount) {
    TestGame g;
    EXPECT_EQ(showcaseList::showcaseTable(g.rt()).size(), 92u);
    const auto& all = showcaseList::allItems(g.rt());
    ASSERT_EQ(all.size(), 64u);
    EXPECT_EQ(all[0], "Bronze1");
    EXPECT_EQ(all[15], "Bronze16");
    EXPECT_EQ(all[16], "Silver1");
    EXPECT_EQ(all[32], "Gold1");
    EXPECT_EQ(all[48], "Gift1");
    EXPECT_EQ(all[63], "Gift16");
    for (const auto& [key, item] : showcaseList::showcaseTable(g.rt())) {
        EXPECT_EQ(key, item.name);
        EXPECT_EQ(item.imgW, item.imgH) << key;
        EXPECT_EQ(item.level, 0);
        EXPECT_EQ(item.hasUnlocked, 0);
    }
}

// Boosts rise by 0.1 an item in Bronze, 0.2 in Silver and 0.3 in Gold: Silver4 is 2.8 + 3 * 0.2 =
// 3.4, and Gold14 is 6.1 + 13 * 0.3 = 10.0. Of these rows the Bronze ones alone ask for a level,
// equal to the item's number.
TEST(ShowcaseList, ToolTiersAsPrinted) {
    TestGame g;
    struct Row {
        const char* key;
        const char* displayName;
        double cost, boost;
        std::optional<int> levelNeeded;
        double size;
    };
    const std::vector<Row> rows = {
        {"Bronze1", "Bronze Rolling Pin", 2000, 1.1, 1, 60},
        {"Bronze10", "Bronze Mixer", 20000, 2.0, 10, 60},
        {"Bronze11", "Bronze Spatula", 22000, 2.1, 11, 54},
        {"Bronze16", "Bronze Measuring Spoons", 32000, 2.6, 16, 60},
        {"Silver1", "Silver Rolling Pin", 34000, 2.8, std::nullopt, 60},
        {"Silver4", "Silver Cooking Timer", 40000, 3.4, std::nullopt, 53},
        {"Silver16", "Silver Measuring Spoons", 64000, 5.8, std::nullopt, 60},
        {"Gold1", "Gold Rolling Pin", 66000, 6.1, std::nullopt, 60},
        {"Gold14", "Gold Pastry Stand", 92000, 10.0, std::nullopt, 60},
        {"Gold16", "Gold Measuring Spoons", 96000, 10.6, std::nullopt, 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const showcaseList::ShowcaseItem* item = showcaseList::find(g.rt(), row.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->displayName, row.displayName);
        EXPECT_EQ(item->cost, row.cost);
        EXPECT_EQ(item->boostAmount, row.boost);  // the printed decimal, not an accumulated sum
        EXPECT_EQ(item->levelNeeded, row.levelNeeded);
        EXPECT_EQ(item->imgW, row.size);
        EXPECT_EQ(item->buyType, "rainbow");
    }
    // A tool's price is 2000 times its place in allItems; the card charges 95% of it.
    const auto& all = showcaseList::allItems(g.rt());
    // Places count from 1 and run on across the tiers, so Silver1 is 17th and costs 34000. The
    // loop ends at 48 because the gifts that follow do not take their price from their place.
    for (int p = 1; p <= 48; ++p) EXPECT_EQ(showcaseList::find(g.rt(), all[p - 1])->cost, 2000.0 * p);
    EXPECT_EQ(showcaseList::find(g.rt(), "Silver1")->cost * 0.95, 32300);

    // One tool shares picture and offsets across the tiers.
    for (const char* key : {"Bronze1", "Silver1", "Gold1"}) {
        const auto* item = showcaseList::find(g.rt(), key);
        EXPECT_EQ(item->imgName, "Showcase_rollingpin");
        EXPECT_EQ(item->xOffset, 5);
        EXPECT_EQ(item->yOffset, 7);
        EXPECT_EQ(item->rotationOffset, 10);
    }
    const auto* timer = showcaseList::find(g.rt(), "Gold4");
    EXPECT_EQ(timer->xOffset, 0);  // a stored 0, not absent
    EXPECT_EQ(timer->yOffset, 2);
    // Offsets are optionals, so this tests for absence; a stored 0 would fail it.
    EXPECT_FALSE(timer->rotationOffset);
    EXPECT_FALSE(showcaseList::find(g.rt(), "Silver2")->xOffset);
}

// Gifts cost a flat 200 and ask for level 15, whatever their place. The boost climbs within the
// group, from 1.1 at Gift1 and Gift4 to 1.2 at Gift5 and 1.4 at Gift13 and Gift16.
TEST(ShowcaseList, IngredientsAndTheItemsOutsideTheCount) {
    TestGame g;
    struct Row {
        const char* key;
        const char* displayName;
        const char* imgName;
        double boost, size;
    };
    for (const Row& row : std::vector<Row>{{"Gift1", "Salt", "Showcase_salt", 1.1, 58},
                                           {"Gift4", "Peanut Butter", "Showcase_peanutbutter", 1.1, 59},
                                           {"Gift5", "Sugar", "Showcase_sugar", 1.2, 58},
                                           {"Gift10", "Sprikles", "Showcase_sprinkles", 1.3, 60},
                                           {"Gift13", "Brown Sugar", "Showcase_brownsugar", 1.4, 56},
                                           {"Gift16", "Vanilla Extract", "Showcase_vanillaextract", 1.4, 60}}) {
        SCOPED_TRACE(row.key);
        const auto* item = showcaseList::find(g.rt(), row.key);
        EXPECT_EQ(item->displayName, row.displayName);
        EXPECT_EQ(item->imgName, row.imgName);
        EXPECT_EQ(item->boostAmount, row.boost);
        EXPECT_EQ(item->imgW, row.size);
        EXPECT_EQ(item->buyType, "dailygift");
        EXPECT_EQ(item->cost, 200);
        EXPECT_EQ(item->levelNeeded, 15);
    }
    EXPECT_EQ(showcaseList::find(g.rt(), "Gift16")->xOffset, 3);
    EXPECT_EQ(showcaseList::find(g.rt(), "Gift16")->yOffset, -3);

    struct Other {
        const char* prefix;
        int count;
        double boost;
        const char* buyType;
    };
    for (const Other& o : std::vector<Other>{{"Secret", 8, 1.1, "secret"},
                                             {"SpecialDay", 12, 1.25, "specialday"},
                                             {"Legendary", 8, 5, "legendary"}}) {
        // These records use their key as display name and share one picture and size, so boost and
        // buy type are what tell the groups apart here.
        for (int n = 1; n <= o.count; ++n) {
            const std::string key = o.prefix + std::to_string(n);
            SCOPED_TRACE(key);
            const auto* item = showcaseList::find(g.rt(), key);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->displayName, key);
            EXPECT_EQ(item->imgName, "Showcase_blender");
            EXPECT_EQ(item->imgW, 60);
            EXPECT_EQ(item->boostAmount, o.boost);
            EXPECT_EQ(item->buyType, o.buyType);
            EXPECT_EQ(item->cost, 200);
            EXPECT_EQ(item->levelNeeded, 15);
        }
        // One past the end must be missing, so a group cannot grow unnoticed: Secret9 gives null.
        EXPECT_EQ(showcaseList::find(g.rt(), o.prefix + std::to_string(o.count + 1)), nullptr);
    }
}

// The saves come before the first find because progress is taken over when the table is built.
// Levels are kept within 0 to 3, so 9 becomes 3 and -1 becomes 0, and an unlock flag saved as text
// leaves the item locked.
TEST(ShowcaseList, SavedProgressIsReadWhenBuilt) {
    TestGame g;
    settings::saveVar(g.rt(), "UnlockedShowcaseGold3", 1);
    settings::saveVar(g.rt(), "ShowcaseLevelGold3", 2);
    settings::saveVar(g.rt(), "ShowcaseLevelGold4", 9);      // clamped to the star range
    settings::saveVar(g.rt(), "ShowcaseLevelGold5", -1);
    settings::saveVar(g.rt(), "UnlockedShowcaseGold6", "1");  // wrong type: absent
    settings::saveVar(g.rt(), "ShowcaseLevel", 4);            // the restart counter, not an item's
    EXPECT_EQ(showcaseList::find(g.rt(), "Gold3")->hasUnlocked, 1);
    EXPECT_EQ(showcaseList::find(g.rt(), "Gold3")->level, 2);
    EXPECT_EQ(showcaseList::find(g.rt(), "Gold4")->level, 3);
    EXPECT_EQ(showcaseList::find(g.rt(), "Gold5")->level, 0);
    EXPECT_EQ(showcaseList::find(g.rt(), "Gold6")->hasUnlocked, 0);
}

// The boost is 1 plus the sum of boostAmount - 1 over the unlocked items in allItems; the parts
// are added, not multiplied.
TEST(ShowcaseList, CountAndBoost) {
    TestGame g;
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 0);
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).total, 64);
    EXPECT_EQ(showcaseList::showcaseBoostOf(g.rt()), 1);

    // Items outside allItems change neither.
    for (const char* key : {"Secret1", "SpecialDay3", "Legendary1"}) showcaseList::find(g.rt(), key)->hasUnlocked = 1;
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 0);
    EXPECT_EQ(showcaseList::showcaseBoostOf(g.rt()), 1);

    showcaseList::find(g.rt(), "Bronze10")->hasUnlocked = 1;
    showcaseList::find(g.rt(), "Gift13")->hasUnlocked = 1;
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 2);
    // Bronze10 gives 1.0 and Gift13 gives 0.4, so 1 + 1.4 = 2.4; multiplying 2.0 by 1.4 would give
    // 2.8.
    EXPECT_NEAR(showcaseList::showcaseBoostOf(g.rt()), 2.4, 1e-12);

    // Group by group the boosts add to 13.6, 52.8, 117.6 and 4.0: 189 with all 64.
    struct Group {
        const char* prefix;
        double sum;
    };
    for (const Group& grp : std::vector<Group>{{"Bronze", 13.6}, {"Silver", 52.8}, {"Gold", 117.6}, {"Gift", 4.0}}) {
        double sum = 0;
        // The 1 comes off because boostAmount is written as a factor while the total adds the
        // excess. Bronze is 0.1 * (1 + ... + 16) = 13.6.
        for (int n = 1; n <= 16; ++n) sum += showcaseList::find(g.rt(), grp.prefix + std::to_string(n))->boostAmount - 1;
        EXPECT_NEAR(sum, grp.sum, 1e-9) << grp.prefix;
    }
    for (const std::string& key : showcaseList::allItems(g.rt())) showcaseList::find(g.rt(), key)->hasUnlocked = 1;
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 64);
    EXPECT_NEAR(showcaseList::showcaseBoostOf(g.rt()), 189, 1e-9);
}

TEST(ShowcaseList, LuckySpinOrderFindsTheFirstLockedIngredient) {
    TestGame g;
    // Walks allItems rather than the table because the order matters: keys sorted as text would
    // put Gift10 before Gift2. An empty string means that no locked gift is left.
    auto firstLockedGift = [&]() -> std::string {
        for (const std::string& key : showcaseList::allItems(g.rt())) {
            const auto* item = showcaseList::find(g.rt(), key);
            if (item->buyType == "dailygift" && item->hasUnlocked == 0) return key;
        }
        return "";
    };
    for (const char* key : {"Gift1", "Gift2", "Gift3"}) showcaseList::find(g.rt(), key)->hasUnlocked = 1;
    EXPECT_EQ(firstLockedGift(), "Gift4");
    for (int n = 4; n <= 16; ++n) showcaseList::find(g.rt(), "Gift" + std::to_string(n))->hasUnlocked = 1;
    EXPECT_EQ(firstLockedGift(), "");
}

TEST(ShowcaseList, RestartPricesRiseOverSixteenRestarts) {
    const auto& prices = showcaseList::unlockAmounts();
    ASSERT_EQ(prices.size(), 16u);
    EXPECT_GT(prices.front(), 0);
    // Starts at 1, as each price is held against the one before; equal neighbours fail too.
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]);
}

TEST(ShowcaseList, FirstTimeDiscoveryAnnouncesUnlocksSavesAndRecomputes) {
    TestGame g;
    // A finger holding something when the item turns up.
    pf::Shape* button = g.engine().newRect(nullptr, 160, 240, 100, 100);
    button->addTouchListener([](const pf::TouchEvent&) { return true; });
    g.engine().setFocus(button);
    // Confirms that the button holds the focus first; otherwise the later check for a null focus
    // would pass even if the call did nothing about it.
    ASSERT_EQ(g.engine().focus(), button);

    // A reference to the table's record, so the unlock made by the call shows in item afterwards.
    showcaseList::ShowcaseItem& item = *showcaseList::find(g.rt(), "Gift4");
    showcaseList::showFirstTimeDiscovery(g.rt(), item);

    const auto& shown = g.rt().get<dd::customalertimage::Log>().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "New Showcase Item!");
    EXPECT_EQ(shown[0].message, "Go to Main Menu > Showcase to see it!");
    EXPECT_EQ(shown[0].picture.sheet, "showcase");
    EXPECT_EQ(shown[0].picture.frame, "Showcase_peanutbutter");
    EXPECT_EQ(shown[0].picture.width, 59);
    EXPECT_EQ(shown[0].picture.height, 59);
    EXPECT_EQ(g.engine().focus(), nullptr);
    EXPECT_EQ(item.hasUnlocked, 1);
    EXPECT_EQ(settings::loadNumber(g.rt(), "UnlockedShowcaseGift4"), 1);
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 1);
    // The sound, and the recomputation that sees the item unlocked.
    EXPECT_EQ(g.timesPlayed("secretfound"), 1);
    // Gift4 is the sole unlocked item that counts, so the global boost is 1 + (1.1 - 1), equal to
    // its own amount up to rounding.
    EXPECT_DOUBLE_EQ(g.rt().globals().showcaseBoost, item.boostAmount);

    // A second discovery while the first popup is still open shows its own popup and sound.
    showcaseList::showFirstTimeDiscovery(g.rt(), *showcaseList::find(g.rt(), "Legendary1"));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(g.timesPlayed("secretfound"), 2);
    EXPECT_EQ(settings::loadNumber(g.rt(), "UnlockedShowcaseLegendary1"), 1);
    // Legendary1 is unlocked and saved, yet the count stays at 1 since it is outside allItems.
    EXPECT_EQ(showcaseList::getTotalItems(g.rt()).unlocked, 1);
}

}  // namespace
