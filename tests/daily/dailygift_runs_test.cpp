// The calendar and loot-bag screens through the desktop harness: opened by name from the screen
// table, and played across days in headless runs on one documents folder, each run starting
// later on the clock, as a player coming back the next day would.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "app/screentable.h"
#include "core/settings.h"
#include "daily/dailygiftactual.h"
#include "daily/giftworld.h"
#include "support/samplenews.h"

using namespace dd;
using gifttest::noonOf;

namespace {

TEST(GiftScreensByName, EveryModuleOpensByNameAndTakesItsSampleArgument) {
    gifttest::GiftWorld w;
    for (const char* name : {"dailygiftscreen", "dailylootbagscreen", "dailygiftactual", "dailygiftactualold",
                             "findhardcurrencyalert", "findprestigecurrencyalert"}) {
        const auto names = screentable::names();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    ASSERT_TRUE(screentable::open(w.rt(), "dailygiftactual:25"));
    ASSERT_NE(dailygiftactual::current(w.rt()), nullptr);
    EXPECT_EQ(dailygiftactual::current(w.rt())->day(), 25);
    EXPECT_EQ(dailygiftactual::current(w.rt())->amountOf(2), 10000);
    ASSERT_TRUE(screentable::open(w.rt(), "findhardcurrencyalert:250"));
    ASSERT_TRUE(screentable::open(w.rt(), "findprestigecurrencyalert"));
    w.advance(320);
    EXPECT_EQ(w.driver().findByText("+250").size(), 1u);
    EXPECT_EQ(w.driver().findByText("+5").size(), 1u);
    EXPECT_FALSE(screentable::open(w.rt(), "dailygiftscreens"));
    // Arguments the screens do not take open nothing.
    for (const char* refused : {"dailygiftactual:26", "dailygiftactual:0", "dailygiftactualold:day",
                                "findhardcurrencyalert:-5", "findprestigecurrencyalert:2.5", "dailygiftscreen:3"})
        EXPECT_FALSE(screentable::open(w.rt(), refused)) << refused;
}

// One headless run of the harness: the calendar opened, a script played, the game quit.
struct HeadlessRun {
    app::App app;
    HeadlessRun(const std::filesystem::path& dir, double clock, const std::string& script) : app(options(dir, clock)) {
        const auto file = dir / "run.txt";
        std::ofstream(file) << script;
        std::string error;
        app.boot();
        app.driver().wait(300);
        test::answerSampleNews(app);  // the second run's news item
        EXPECT_TRUE(app.runScript(file.string(), error)) << error;
        app.quit();
    }
    static app::Options options(const std::filesystem::path& dir, double clock) {
        app::Options o;
        o.headless = true;
        o.documents = dir / "Documents";
        o.clock = clock;
        o.seed = 3;
        o.open = "dailygiftscreen";
        return o;
    }
    double number(const char* key) { return settings::loadNumber(app.rt(), key, -1); }
};

// Tile n of the calendar, and the three-gift popup's middle gift and close button.
std::string tapTile(int n) {
    return "tap " + std::to_string(160 + ((n - 1) % 5 - 2) * 55) + " " + std::to_string(165 + (n - 1) / 5 * 55) + "\n";
}
const std::string kOpenOneGift = "wait 400\ntap 160 235\nwait 700\ntap 160 380\nwait 400\n";

TEST(GiftCalendarRuns, DaysInARowAdvanceTheRunAndAMissedDayStartsItAgain) {
    test::TempDir dir;
    struct Day {
        double clock;
        int tile;
        double streakAfter;
    } days[] = {
        {noonOf(2026, 100), 1, 2},
        {noonOf(2026, 101), 2, 3},
        {noonOf(2026, 101) + 1800, 3, 3},  // later the same day: tile 3 is still to come
        {noonOf(2026, 102), 3, 4},
        {noonOf(2026, 104), 1, 2},  // a day missed
        {noonOf(2026, 103), 1, 2},  // the clock set back a day
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.clock);
        HeadlessRun r(dir.path(), d.clock, tapTile(d.tile) + kOpenOneGift + "quit\n");
        EXPECT_EQ(r.number("DailyGiftStreak"), d.streakAfter);
    }
    HeadlessRun last(dir.path(), noonOf(2026, 104), "quit\n");
    EXPECT_EQ(last.number("StatDailyGiftOpen"), 5);
    EXPECT_EQ(last.number("PlayerCurrencyHard") > 0, true);
}

}  // namespace
