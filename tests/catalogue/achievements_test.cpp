/*
 * Checks the structure achievements: the generated record list, and the manager that unlocks,
 * counts, looks up and resets them. An unlocked achievement is the number 1 in the save under ACH
 * plus the record's name, so a test can write flags straight through settings::saveVar or go
 * through unlockAchievement and expect the same counts. Counts run over records rather than saved
 * keys, which matters because some names belong to two records. Each test builds its own TestGame,
 * so saved flags don't carry from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/random.h"
#include "support/testgame.h"
#include "platform/driver.h"

namespace {

namespace al = dd::achievementList;
namespace am = dd::achievementmanager;
using dd::test::TestGame;

TEST(Achievements, GeneratedListNamesAndTexts) {
    TestGame g;
    const auto& list = al::list(g.rt());
    ASSERT_EQ(list.size(), 432u);
    struct Row {
        int number;  // from 1, in list order
        const char* name;
        const char* displayName;
        const char* displayInfo;
    };
    // Records run structure by structure with nine counts apiece, so the number is (key - 1) * 9
    // plus the place of the count. Train has key s12 and 50 is the second count: 11 * 9 + 2 = 101.
    // Its name, s12 + 50, reads the same as record 4's s1 + 250.
    const Row rows[] = {
        {1, "s120", "Cookie Press x20", "Get 20 of this Structure."},
        {4, "s1250", "Cookie Press x250", "Get 250 of this Structure."},
        {7, "s11000", "Cookie Press x1,000", "Get 1,000 of this Structure."},
        {9, "s11500", "Cookie Press x1,500", "Get 1,500 of this Structure."},
        {10, "s220", "Stone Oven x20", "Get 20 of this Structure."},
        {17, "s21250", "Stone Oven x1,250", "Get 1,250 of this Structure."},
        {61, "s71000", "Tree x1,000", "Get 1,000 of this Structure."},
        {101, "s1250", "Train x50", "Get 50 of this Structure."},
        {390, "s44100", "4D Printer x100", "Get 100 of this Structure."},
        {432, "s481500", "Growth Ray x1,500", "Get 1,500 of this Structure."},
    };
    for (const Row& row : rows) {
        const auto& r = list[static_cast<size_t>(row.number - 1)];
        EXPECT_EQ(r.name, row.name) << row.number;
        EXPECT_EQ(r.displayName, row.displayName) << row.number;
        EXPECT_EQ(r.displayInfo, row.displayInfo) << row.number;
    }
    for (const auto& r : list) {
        EXPECT_EQ(r.imgName, "GameUpgrades_achievement.png");
        EXPECT_EQ(r.category, "structure");
    }
}

// The names are plain joins of key and count, so sixteen of them belong to two records each.
// Saved flags go by these names, so they must stay exactly so.
TEST(Achievements, SixteenNamesAreSharedByTwoRecords) {
    TestGame g;
    std::map<std::string, int> uses;
    for (const auto& r : al::list(g.rt())) ++uses[r.name];
    // 432 records less 16 repeats leave 416 distinct names.
    EXPECT_EQ(uses.size(), 416u);
    std::set<std::string> shared;
    for (const auto& [name, n] : uses) {
        EXPECT_LE(n, 2) << name;
        if (n == 2) shared.insert(name);
    }
    // A clash needs digits that split two ways: s1750 is s1 + 750 or s17 + 50, and s11500 is s1 +
    // 1500 or s11 + 500.
    const std::set<std::string> expected = {"s1250",  "s1750",  "s2250",  "s2750",  "s3250",  "s3750",
                                            "s4250",  "s4750",  "s11250", "s11500", "s21250", "s21500",
                                            "s31250", "s31500", "s41250", "s41500"};
    EXPECT_EQ(shared, expected);

    EXPECT_EQ(am::getTotalAmount(g.rt()), 432);
    dd::settings::saveVar(g.rt(), "ACHs1250", 1);
    // One saved key, two records found: Cookie Press x250 and Train x50 both read ACHs1250.
    EXPECT_EQ(am::getTotalFound(g.rt()), 2);
    // Lookup by a shared name gives the record that comes first in the list, so Train x50 can't be
    // reached this way.
    const auto* info = am::getAchievementInfo(g.rt(), "s1250");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->displayName, "Cookie Press x250");
    info = am::getAchievementInfo(g.rt(), "s11500");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->displayName, "Cookie Press x1,500");
}

TEST(Achievements, CountsOnAFreshSave) {
    TestGame g;
    EXPECT_EQ(am::getTotalFound(g.rt()), 0);
    for (const char* category : {"structure", "cookie", "disposal", "bakerylevel", "theme", "oven"})
        EXPECT_EQ(am::getTotalFound(g.rt(), category), 0) << category;
    EXPECT_EQ(am::getTotalAmount(g.rt(), "structure"), 432);
    // A category without records counts as 0 instead of failing.
    EXPECT_EQ(am::getTotalAmount(g.rt(), "cookie"), 0);
    EXPECT_EQ(am::getTotalAmount(g.rt(), "oven"), 0);
}

TEST(Achievements, FlagsAreReadFromTheSaveOnEveryCount) {
    TestGame g;
    auto& rt = g.rt();
    dd::settings::saveVar(rt, "ACHs120", 1);
    dd::settings::saveVar(rt, "ACHs481500", 1);
    dd::settings::saveVar(rt, "ACHs220", "1");  // wrong type: not found
    dd::settings::saveVar(rt, "ACHs320", 2);    // only 1 counts
    EXPECT_EQ(am::getTotalFound(rt), 2);
    EXPECT_EQ(am::getTotalFound(rt, "structure"), 2);
    EXPECT_EQ(am::getTotalFound(rt, "theme"), 0);
    // s5500 belongs to one record, so the count rises by one; a shared name such as s1250 would
    // have raised it by two.
    am::unlockAchievement(rt, "s5500");
    EXPECT_EQ(am::getTotalFound(rt), 3);
    // Writing 0 takes the record out again at the next count, so a cached total would fail here.
    dd::settings::saveVar(rt, "ACHs120", 0);
    EXPECT_EQ(am::getTotalFound(rt), 2);
}

// The count walks the save table in key order; it must agree with asking record by record, with
// other keys (prefixes of flag keys, neighbours in the key order, names outside the list) mixed in.
TEST(Achievements, CountAgreesWithAskingEveryRecordWhateverElseTheSaveHolds) {
    // The fixed seed makes the run repeatable, so a failing round can be found again by its
    // number.
    pf::Random random(7);
    const char* strays[] = {"ACH", "ACHs", "ACHs1", "ACHs12", "ACHs4", "ACHs49", "ACHs1100", "ACHs120x",
                            "ACHThemeCat", "ACHz", "ACG", "Owneds1", "ACHs481500a", "ACHSetClassic"};
    for (int round = 0; round < 40; ++round) {
        TestGame g;
        auto& rt = g.rt();
        const auto& list = al::list(rt);
        for (const auto& r : list) {
            // Rolls 1 to 3 set the flag, 4 and 5 write values that must not count, and the rest
            // leave the key alone. A shared name is rolled twice, and a later write replaces the
            // earlier one.
            const int roll = random.range(1, 10);
            if (roll <= 3) dd::settings::saveVar(rt, "ACH" + r.name, 1);
            else if (roll == 4) dd::settings::saveVar(rt, "ACH" + r.name, 0);
            else if (roll == 5) dd::settings::saveVar(rt, "ACH" + r.name, "1");
        }
        for (const char* key : strays)
            if (random.range(0, 1) == 1) dd::settings::saveVar(rt, key, 1);
        // Counted after the strays are written, because ACHs1100 among them is a real flag, that
        // of Cookie Press x100. Going through the list record by record counts a shared name
        // twice, as getTotalFound must.
        int expected = 0;
        for (const auto& r : list)
            if (am::checkAchievement(rt, r.name) == 1) ++expected;
        EXPECT_EQ(am::getTotalFound(rt), expected) << "round " << round;
        EXPECT_EQ(am::getTotalFound(rt, "structure"), expected) << "round " << round;
    }
}

TEST(Achievements, NamesOutsideTheListAreSavedButNeverCounted) {
    TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(am::checkAchievement(rt, "ThemeCat"), 0);
    am::unlockAchievement(rt, "ThemeCat");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(dd::settings::loadNumber(rt, "ACHThemeCat", -1), 1);
    EXPECT_EQ(am::checkAchievement(rt, "ThemeCat"), 1);
    EXPECT_EQ(am::getAchievementInfo(rt, "ThemeCat"), nullptr);
    EXPECT_EQ(am::getTotalFound(rt), 0);
}

TEST(Achievements, ResetClearsTheListedFlagsOnly) {
    TestGame g;
    auto& rt = g.rt();
    for (const char* name : {"ThemeCat", "s120", "s1250", "s481500"}) am::unlockAchievement(rt, name);
    // ThemeCat adds nothing and s1250 adds two: 1 + 2 + 1 = 4.
    EXPECT_EQ(am::getTotalFound(rt), 4);
    am::resetAllAchievements(rt);
    EXPECT_EQ(am::getTotalFound(rt), 0);
    // Reset writes 0 to the listed flags even where none was saved; an absent key would come back
    // as -1 here.
    for (const auto& r : al::list(rt))
        EXPECT_EQ(dd::settings::loadNumber(rt, "ACH" + r.name, -1), 0) << r.name;
    EXPECT_EQ(am::checkAchievement(rt, "ThemeCat"), 1);
}

TEST(Achievements, UnlockingShowsNothingWhileTheAnnouncementSwitchIsOff) {
    TestGame g;
    auto& rt = g.rt();
    am::unlockAchievement(rt, "s120");
    EXPECT_TRUE(dd::seams::calls(rt).empty());

    TestGame h;
    // The switch is off in a new game, so it has to be turned on before the first unlock.
    h.rt().get<am::State>().announceUnlocks = true;
    am::unlockAchievement(h.rt(), "s220");
    am::unlockAchievement(h.rt(), "s220");      // already found: no second announcement
    am::unlockAchievement(h.rt(), "ThemeCat");  // no record: nothing to announce
    EXPECT_EQ(h.timesPlayed("levelup"), 1);
    h.advance(600);  // the banner drops in
    pf::Driver d(h.engine());
    EXPECT_EQ(d.findByText("Achievement Unlocked!").size(), 1u);
    EXPECT_EQ(d.findByText("Stone Oven x20").size(), 1u);
    // The first game unlocked s120 silently, and the announcement in the second game doesn't reach
    // it.
    EXPECT_EQ(g.timesPlayed("levelup"), 0);
}

}  // namespace
