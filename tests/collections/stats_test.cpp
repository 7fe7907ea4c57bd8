// The Stats list played headless: a fresh save's rows, numbers in their two forms with their
// suffixes, a save without its first-launch date, the badge of row 3, the opening scroll, rows that
// take no touches, and the ways back to the Extras list.
#include <gtest/gtest.h>

#include "collections/statsscreen.h"
#include "core/numberformat.h"
#include "recordworld.h"
#include "scene/game_state.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

// Slid in and scrolled back to the top.
screens::FullScreen& openStats(RecordWorld& w) {
    // The wait of 1000 outlasts the opening scroll, which the scroll test finds finished after 940
    // ms.
    return w.open([](Runtime& rt) -> screens::FullScreen& { return statsscreen::create(rt); }, 1000);
}

// Row names count from 1, so row n belongs to entry n - 1 of statsscreen::rows().
std::string row(int n) { return "stat" + std::to_string(n); }
std::string label(RecordWorld& w, int n) { return w.textIn(row(n), "statLabel"); }
std::string value(RecordWorld& w, int n) { return w.textIn(row(n), "statValue"); }

// Gives the row's number counted from 1, ready for row(). An unknown key gives 0, which leads to
// the name "stat0", outside the listed range of 1 to 29.
int rowOf(const std::string& key) {
    int n = 0;
    for (const statsscreen::Row& r : statsscreen::rows()) {
        ++n;
        if (r.key == key) return n;
    }
    return 0;
}

}  // namespace

TEST(StatsList, AFreshSaveShowsZerosButTheFirstCookieAndTheLaunches) {
    RecordWorld w({}, true);
    openStats(w);
    // This has to stop the test on a mismatch, because the loop below indexes the rows up to 29
    // and would run past a shorter list.
    ASSERT_EQ(statsscreen::rows().size(), 29u);
    // The date depends on the day of the run, so it is taken from the save. Should it be missing,
    // "<unset>" can't match the "0" that the row shows for a lost date.
    const std::string firstPlay = w->savedText("StatFirstPlay").value_or("<unset>");
    for (int n = 1; n <= 29; ++n) {
        SCOPED_TRACE(label(w, n));
        const std::string& key = statsscreen::rows()[static_cast<std::size_t>(n - 1)].key;
        if (key == "StatFirstPlay") EXPECT_EQ(value(w, n), firstPlay);
        else if (key == "PlayCount") EXPECT_EQ(value(w, n), "1");
        else if (key == "StatTotalHammers" || key == "StatLevelUpTotal" || key == "StatThemeChange")
            EXPECT_EQ(value(w, n), "0 times");
        else EXPECT_EQ(value(w, n), "0");
    }
    EXPECT_EQ(label(w, 1), "Royal Gifts Opened");
    EXPECT_EQ(label(w, 4), "First Cookie");
    EXPECT_EQ(label(w, 29), "Seasons Completed");
    EXPECT_EQ(w->named("newBadge"), nullptr) << "no badges during the first three launches";
    w.shoot("stats_fresh");
}

TEST(StatsList, EachRowShowsItsNumberInItsFormWithItsSuffix) {
    struct Case {
        const char* key;
        nlohmann::json saved;
        const char* shown;
    } cases[] = {
        {"StatThemeChange", 1234, "1234 times"},                    // plain, no comma
        {"StatDailyGiftSets", 1234, "1234"},                        // plain
        {"StatTotalHammers", 1234, "1,234 times"},                  // Long with its suffix
        {"StatRoyalGiftOpen", 123456789012345.0, "123,456,789,012,345"},  // 15 digits still grouped
        {"TeamGiftsOpened", 9876543, "9,876,543"},                  // Long, past the Short style's limit
        {"StatTimeWarps", "seven", "0"},                            // a text where a number belongs
        {"StatFirstPlay", "March 03, 2025", "March 03, 2025"},      // the date text as it is
        {"StatFirstPlay", nullptr, "0"},                            // no first-launch date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.saved.dump());
        RecordWorld w;
        // The value is saved before the list opens, so the rows are built from it. The null case
        // overwrites the date that a new save starts with.
        settings::saveVar(w->rt(), c.key, c.saved);
        openStats(w);
        // Looking the row up by its key keeps the cases independent of the order of the list.
        EXPECT_EQ(value(w, rowOf(c.key)), c.shown);
    }
    // From 16 digits the Long style abbreviates.
    RecordWorld w;
    // 1.5e16 has 17 digits, past the point where grouping ends. The expected text comes from the
    // formatter itself, so the check for a missing comma is what proves that the number was not
    // merely grouped.
    settings::saveVar(w->rt(), "MasterLifetimeCurrency", 1.5e16);
    openStats(w);
    EXPECT_EQ(value(w, rowOf("MasterLifetimeCurrency")), numberformat::formatNumber(1.5e16, "Long"));
    EXPECT_EQ(value(w, rowOf("MasterLifetimeCurrency")).find(','), std::string::npos);
}

TEST(StatsList, RowThreeCarriesTheNewBadgeOnlyWhileBadgesShow) {
    for (const bool badges : {true, false}) {
        SCOPED_TRACE(badges);
        RecordWorld w({}, badges);
        // The flag is set by hand in both cases, because a fresh save hides the badges during its
        // first launches.
        w->gl().showNewBadges = badges;
        openStats(w);
        if (badges) w.shoot("stats_badge");
        pf::DisplayObject* badge = w.partOf(row(3), "newBadge");
        EXPECT_EQ(badge != nullptr, badges);
        // Counting over the whole picture shows that no other row carries a badge, which looking
        // at row 3 alone could not.
        EXPECT_EQ(w->driver().findByName("newBadge").size(), badges ? 1u : 0u);
        if (badge) {
            EXPECT_DOUBLE_EQ(badge->xScale, 1) << "popped and back";
        }
    }
}

TEST(StatsList, ItOpensScrolledDownAndComesBackToTheTopAndTakesNoTouches) {
    RecordWorld w;
    // A nonzero count is planted so that the 0 below proves that creating the list saved it. The
    // list is created directly, since openStats would wait past the scroll being tested.
    game::state(w->rt()).loop.unsavedCookies = 12;
    statsscreen::create(w->rt());
    EXPECT_EQ(game::state(w->rt()).loop.unsavedCookies, 0) << "the cookies are saved first";
    EXPECT_DOUBLE_EQ(menutest::scrolled(w.w(), "statsList"), -600);
    w->advance(90);
    EXPECT_DOUBLE_EQ(menutest::scrolled(w.w(), "statsList"), -600) << "it waits 100 ms";
    // The checks fall at 90, 490 and 940 ms: still waiting, under way and back at the top. The
    // middle one asks only for a value between -600 and 0, so the shape of the easing stays free.
    w->advance(400);
    const double midway = menutest::scrolled(w.w(), "statsList");
    EXPECT_GT(midway, -600);
    EXPECT_LT(midway, 0);
    w->advance(450);
    EXPECT_DOUBLE_EQ(menutest::scrolled(w.w(), "statsList"), 0);

    const int clicks = w.clicks();
    // The tap comes after the scroll has ended, so the silence is due to the row and not to a list
    // still in motion.
    w.tap(w->named(row(2)));
    w->advance(300);
    EXPECT_EQ(w.clicks(), clicks);
    EXPECT_TRUE(w->alerts().empty());
    EXPECT_NE(w->named("statsscreen"), nullptr);
}

TEST(StatsList, BackAndTheBackKeyBringTheExtrasListInFromTheLeftButNotWhileSliding) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        RecordWorld w;
        statsscreen::create(w->rt());
        w->advance(20);
        // Both ways are tried 20 ms into the slide. The key reports itself handled even though it
        // does nothing yet.
        EXPECT_TRUE(w->driver().key("back"));
        w->press(w->named("backButton"));
        w->advance(20);
        EXPECT_EQ(w->named("extrasscreen"), nullptr) << "not while the list slides in";
        w->advance(200);
        // Counted only now, so the ignored attempts above can't hide a missing or doubled click.
        const int clicks = w.clicks();
        if (key) EXPECT_TRUE(w->driver().key("back"));
        else w->press(w->named("backButton"));
        EXPECT_EQ(w.clicks(), clicks + 1);
        pf::DisplayObject* extras = w->named("extrasscreen");
        ASSERT_NE(extras, nullptr);
        // No time passes between the press and this check, so the Extras list is caught at its
        // start, left of its resting place.
        EXPECT_LT(extras->x, 0) << "in from the left";
        w->advance(300);
        EXPECT_EQ(w->named("statsscreen"), nullptr);
    }
}
