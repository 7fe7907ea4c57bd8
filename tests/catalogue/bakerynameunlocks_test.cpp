/*
 * Checks the secret bakery names, which grant a theme when the right word is given, and the
 * generator of random bakery names. A match shows up in three places that must agree: the saved
 * BoughtTheme key, the bought field of the theme's record and the ACHTheme flag. The comparison
 * ignores letter case but takes the name as a whole, and a miss must leave the save and the theme
 * table as they were. The loops over names start a fresh TestGame per name, so one grant can't
 * hide in the next result.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "catalogue/achievementmanager.h"
#include "catalogue/bakerynames.h"
#include "catalogue/bakerynameunlocks.h"
#include "catalogue/themelist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace unlocks = dd::bakerynameunlocks;
namespace themeList = dd::themeList;
namespace settings = dd::settings;

TEST(SecretBakeryNames, ThirtyTwoDistinctWordsForPlayerThemes) {
    const auto& words = unlocks::secretWords();
    ASSERT_EQ(words.size(), 32u);
    std::set<std::string_view> seenWords, seenThemes;
    const std::set<std::string> players(themeList::playerThemes().begin(), themeList::playerThemes().end());
    for (const auto& w : words) {
        seenWords.insert(w.word);
        seenThemes.insert(w.theme);
        EXPECT_EQ(players.count(std::string(w.theme)), 1u) << w.theme;
    }
    // Sets drop repeats, so 32 in both means that no word and no theme is used twice.
    EXPECT_EQ(seenWords.size(), 32u);
    EXPECT_EQ(seenThemes.size(), 32u);
    // Every player theme but these three has a word.
    for (const char* key : {"Normal", "Silly", "NyanCat"}) EXPECT_EQ(seenThemes.count(key), 0u) << key;
}

TEST(SecretBakeryNames, AMatchGrantsTheThemeTheFlagAndTheSaveKey) {
    struct Case {
        const char* name;
        const char* theme;
    };
    for (const Case& c : std::vector<Case>{{"christmas", "Christmas1"},
                                           {"Christmas", "Christmas1"},
                                           {"CHRISTMAS", "Christmas1"},
                                           {"pharaoh", "Egypt"},
                                           {"darkness", "InvisibleDark"},
                                           {"littlefoot", "Dinosaur"},
                                           {"dog", "Doge"},
                                           {"patrick", "Leprechaun"},
                                           {"LunaStep", "Astronaut"},
                                           {"hilltumble", "Turny"}}) {
        SCOPED_TRACE(c.name);
        TestGame g;
        // The theme starts unbought, so the 1 checked below has to come from checkName.
        ASSERT_EQ(themeList::find(g.rt(), c.theme)->bought, 0);
        EXPECT_TRUE(unlocks::checkName(g.rt(), c.name));
        EXPECT_EQ(settings::loadNumber(g.rt(), std::string("BoughtTheme") + c.theme), 1);
        EXPECT_EQ(themeList::find(g.rt(), c.theme)->bought, 1);
        EXPECT_EQ(dd::achievementmanager::checkAchievement(g.rt(), std::string("Theme") + c.theme), 1);
        // Theme achievements are not among the counted ones.
        EXPECT_EQ(dd::achievementmanager::getTotalFound(g.rt()), 0);
        // Normal is bought from the start, yet the total is 1, so it covers just the theme granted
        // here.
        EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).unlocked, 1);
    }
}

TEST(SecretBakeryNames, AnythingElseChangesNothing) {
    // Spaces at either end or inside, a longer word and a theme key in place of its word all miss.
    // The UTF-8 bytes stand in a literal of their own because a hex escape takes in every hex
    // digit that follows, so the a of "at" would become part of it.
    for (const char* name : {"Tap here to name your bakery", "", "christmas ", " CAT", "CAT CAT", "ca t",
                             "\xC3\xA7" "at",  // a c with a cedilla
                             "\xD0\xA1" "AT",  // a Cyrillic capital es in place of the C
                             "Normal", "SILLY", "Christmas1", "CATS"}) {
        SCOPED_TRACE(name);
        TestGame g;
        const dd::settings::Value before = settings::saveTable(g.rt());
        EXPECT_FALSE(unlocks::checkName(g.rt(), name));
        // Comparing the whole table catches a stray key as well as a wrong value.
        EXPECT_EQ(settings::saveTable(g.rt()), before);
        for (const auto& [key, r] : themeList::themeTable(g.rt())) EXPECT_EQ(r.bought, key == "Normal" ? 1 : 0);
    }
}

TEST(SecretBakeryNames, ARepeatGrantsAgainWithTheSameResult) {
    TestGame g;
    // Bought through the save alone, with no achievement flag, so the flag read at the end has to
    // come from checkName although the theme was already owned.
    settings::saveVar(g.rt(), "BoughtThemeWitch", 1);
    EXPECT_TRUE(unlocks::checkName(g.rt(), "witch"));
    EXPECT_TRUE(unlocks::checkName(g.rt(), "WITCH"));
    EXPECT_EQ(themeList::find(g.rt(), "Witch")->bought, 1);
    EXPECT_EQ(settings::loadNumber(g.rt(), "BoughtThemeWitch"), 1);
    EXPECT_EQ(settings::loadNumber(g.rt(), "ACHThemeWitch"), 1);
}

TEST(RandomBakeryNames, EighteenTwoWordNames) {
    TestGame g;
    std::set<std::string> seen;
    // With even odds, the chance that 2000 draws miss a given name is (17/18)^2000, below 1e-40.
    // The exact size therefore shows both that the 18 names turn up and that no other does.
    for (int i = 0; i < 2000; ++i) seen.insert(dd::bakerynames::getRandomName(g.rt()));
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(seen.count("Taco Monkey"), 1u);
    EXPECT_EQ(seen.count("Cheese Surfer"), 1u);
}

}  // namespace
