// The gift calendar as a player meets it across days: which tile opens, what the other tiles
// say, the day-25 set, the NOTIFY question, and the way back; then its three-gift popup.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/gamelist.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "daily/dailygiftactual.h"
#include "daily/dailygiftscreen.h"
#include "daily/eventsscreen.h"
#include "daily/giftworld.h"
#include "platform/random.h"
#include "support/hud.h"

using namespace dd;
using dailygiftscreen::TileLook;
using gifttest::GiftWorld;
using gifttest::noonOf;

namespace {

// A game world with the calendar on screen. The pointer is null until open() is called and is
// replaced by each later open(), so a test that leaves the calendar by its back button must open
// it again before tapping tiles.
struct Calendar : GiftWorld {
    using GiftWorld::GiftWorld;
    dailygiftscreen::Calendar* cal = nullptr;
    dailygiftscreen::Calendar& open() {
        cal = &dailygiftscreen::create(rt());
        advance(200);
        return *cal;
    }
    // Asked afresh on each call, since the popup comes and goes with the taps; null means none is
    // up.
    dailygiftactual::GiftPopup* popup() { return dailygiftactual::current(rt()); }
    // Taps the tile, and when it opened the three-gift popup, one gift and the close button.
    void openToday(int day) {
        tap(cal->tile(day));
        auto* p = popup();
        // This assertion leaves only the helper. The test that called it carries on, and its later
        // checks then fail on the unchanged save.
        ASSERT_NE(p, nullptr) << "day " << day << " did not open";
        advance(320);
        tap(p->gift(0));
        // The close button shows only once the first gift has finished opening: still hidden 300
        // ms after the tap, there at 500 ms. A shorter wait would tap a hidden button and leave
        // the popup up.
        advance(600);
        tap(p->closeButton());
        advance(300);
    }
};

// The save as a gift opened on that day leaves it: both day keys hold the day, and the streak is
// already the next tile. openedOn(100, 5) is a player who took gift 4 on day 100 and has gift 5
// due.
nlohmann::json openedOn(int yday, int streak) { return {{"DGToday", yday}, {"DGYesterday", yday}, {"DailyGiftStreak", streak}}; }

// The save keeps a day of the year and no year, and these cases pin down what follows. Day 1
// continues a run last played on day 365 or 366, so 30 December of a leap year passes although the
// 31st was missed, while 364 does not. The same day number a year later reads as today, and its
// tile stays shut. A gap, a step back or a streak outside 1 to 25 returns to tile 1.
TEST(GiftCalendar, TheRunGoesOnOnlyFromOneDayOfTheYearToTheNext) {
    struct Case {
        const char* what;
        nlohmann::json save;
        double visit;
        int streak;  // the tile due
        bool openable;
    } cases[] = {
        {"first visit ever", nlohmann::json::object(), noonOf(2026, 50), 1, true},
        {"the next day", openedOn(100, 5), noonOf(2026, 101), 5, true},
        {"a day missed", openedOn(100, 5), noonOf(2026, 102), 1, true},
        {"31 December, then 1 January", openedOn(365, 8), noonOf(2027, 1), 8, true},
        {"31 December of a leap year", openedOn(366, 8), noonOf(2029, 1), 8, true},
        {"30 December of a leap year is day 365 too", openedOn(365, 8), noonOf(2029, 1), 8, true},
        {"29 December, then 1 January", openedOn(364, 8), noonOf(2027, 1), 1, true},
        {"a year later to the day counts as today", openedOn(100, 5), noonOf(2027, 100), 5, false},
        {"the clock set back a day", openedOn(100, 5), noonOf(2026, 99), 1, true},
        {"a finished set on the same day", openedOn(100, 26), noonOf(2026, 100), 1, false},
        {"the scene's gift streak is its own", {{"DGToday", 100}, {"DGYesterday", 100}, {"DailyGiftStreak", 7},
                                                {"GiftPopupStreak", 0}, {"LastGiftTime", 1}},
         noonOf(2026, 101), 7, true},
        {"a streak that names no tile", openedOn(100, 0), noonOf(2026, 101), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calendar w(c.visit, c.save);
        auto& cal = w.open();
        EXPECT_EQ(cal.streak(), c.streak);
        // Opening the calendar also corrects the saved streak, not just the shown one. The default
        // of 1 lets the first visit pass whether or not the key has been written yet.
        EXPECT_EQ(w.number("DailyGiftStreak", 1), c.streak);
        // A tile that is due but already used up for today looks Locked, not Today: after a
        // finished set on day 100, tile 1 is due but waits for day 101.
        EXPECT_EQ(cal.look(c.streak), c.openable ? TileLook::Today : TileLook::Locked);
        for (int d = 1; d < c.streak; ++d) EXPECT_EQ(cal.look(d), TileLook::Done) << d;
        for (int d = c.streak + 1; d <= 25; ++d) EXPECT_EQ(cal.look(d), TileLook::Locked) << d;
    }
}

TEST(GiftCalendar, TodaysTileOpensTheDaysGiftsOnceAndTheOthersExplainThemselves) {
    Calendar w(noonOf(2026, 100));
    auto& cal = w.open();
    EXPECT_FALSE(cal.tileText(1)->isVisible);  // today's gift shows no number
    EXPECT_EQ(cal.tileText(2)->text(), "2");
    EXPECT_EQ(cal.completedLine()->text(), "Fully Completed: 0 times");

    w.tap(cal.tile(1));
    ASSERT_NE(w.popup(), nullptr);
    EXPECT_EQ(w.popup()->day(), 1);
    EXPECT_EQ(w.lastEvent("Open_Daily_Gift")->params["day"], "1");
    EXPECT_EQ(w.lastEvent("Tap_Gift_Day")->params["dayNumber"], "1");
    EXPECT_EQ(cal.look(1), TileLook::Done);
    EXPECT_EQ(cal.tileText(1)->text(), "DONE");
    EXPECT_EQ(cal.tileText(1)->style().fontSize, 14);
    // The day is spent by the tap on the tile, before any gift in the popup is opened: the streak
    // has moved on to 2 and both day keys hold 100 while the three gifts are still closed.
    EXPECT_EQ(w.number("DailyGiftStreak"), 2);
    EXPECT_EQ(w.number("DGToday"), 100);
    EXPECT_EQ(w.number("DGYesterday"), 100);

    // The popup's dim layer keeps the calendar from being touched until it closes.
    w.tap(cal.tile(2));
    EXPECT_EQ(w.number("DailyGiftStreak"), 2);
    w.advance(320);
    w.tap(w.popup()->gift(0));
    w.advance(600);
    w.tap(w.popup()->closeButton());
    w.advance(300);
    EXPECT_EQ(w.popup(), nullptr);

    struct Tap {
        int day;
        const char* title;
        const char* message;
    } taps[] = {
        {1, "Collected!", "You've already collected this Daily Gift!\n\nCome back each consecutive day for a better gift!"},
        {2, "Coming Up!", "You haven't reached Day 2 yet.\n\nCome back each day to open 1 gift!"},
        {17, "Coming Up!", "You haven't reached Day 17 yet.\n\nCome back each day to open 1 gift!"},
    };
    for (const Tap& t : taps) {
        w.tap(cal.tile(t.day));
        EXPECT_EQ(w.lastAlertTitle(), t.title);
        EXPECT_EQ(w.lastAlertMessage(), t.message);
        // Every tap on a tile is logged, including those that only explain themselves;
        // Open_Daily_Gift is sent only when a gift day opens, so its count stays at 1 below.
        EXPECT_EQ(w.lastEvent("Tap_Gift_Day")->params["dayNumber"], std::to_string(t.day));
        w.closeAlert();
    }
    EXPECT_EQ(w.number("DailyGiftStreak"), 2);
    EXPECT_EQ(w.rt().services().analytics->count("Open_Daily_Gift"), 1);
}

TEST(GiftCalendar, DayTwentyFiveCountsASetOnceAndTheNextRunStartsTomorrow) {
    // Both worlds share this folder, and the first is closed by its scope before the second
    // starts, so the second reads what the first saved. The folder is declared outside the scope
    // to outlive them.
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    {
        Calendar w(noonOf(2026, 200), openedOn(199, 25), docs);
        auto& cal = w.open();
        w.openToday(25);
        EXPECT_EQ(w.number("StatDailyGiftSets"), 1);
        EXPECT_EQ(cal.completedLine()->text(), "Fully Completed: 1 times");
        // 26 marks a finished set. The open calendar keeps showing day 25 as collected; only the
        // next build turns 26 into 1, and with day 200 already used, all 25 tiles are then Locked.
        EXPECT_EQ(w.number("DailyGiftStreak"), 26);
        w.tap(cal.tile(25));  // the same day again
        EXPECT_EQ(w.lastAlertTitle(), "Collected!");
        w.closeAlert();
        // Built again the same day: back at day 1, which waits for tomorrow.
        w.tap(cal.screen().backButton());
        w.advance(300);
        auto& again = w.open();
        EXPECT_EQ(w.number("DailyGiftStreak"), 1);
        for (int d = 1; d <= 25; ++d) EXPECT_EQ(again.look(d), TileLook::Locked) << d;
        w.tap(again.tile(1));
        EXPECT_EQ(w.lastAlertTitle(), "Coming Up!");
        w.closeAlert();
        EXPECT_EQ(w.number("StatDailyGiftSets"), 1);
        w.game().engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationExit, {}});
    }
    // The empty save adds nothing of its own, so the streak of 1, the last day of 200 and the one
    // finished set come from the shared folder. Day 201 follows 200, which makes tile 1 due.
    Calendar next(noonOf(2026, 201), nlohmann::json::object(), docs);
    auto& cal = next.open();
    EXPECT_EQ(cal.look(1), TileLook::Today);
    next.openToday(1);
    EXPECT_EQ(next.number("DailyGiftStreak"), 2);
    EXPECT_EQ(next.number("StatDailyGiftSets"), 1);
}

TEST(GiftCalendar, KeptOpenAcrossMidnightItStillCountsTheDayItWasBuiltOn) {
    Calendar w(noonOf(2026, 100) + 11 * 3600 + 3590, openedOn(99, 3));  // 23:59:50
    auto& cal = w.open();
    // Moves the clock to 00:00:50 on day 101 with the calendar still up. The gift is nevertheless
    // booked on day 100; booked on 101, it would leave tile 4 shut for the rest of the new day.
    w.game().clock().jump(60);
    w.openToday(3);
    EXPECT_EQ(w.number("DGToday"), 100);
    EXPECT_EQ(w.number("DGYesterday"), 100);
    // The next build sees the new day and lets day 4 open.
    w.tap(cal.screen().backButton());
    w.advance(300);
    EXPECT_EQ(w.open().look(4), TileLook::Today);
}

TEST(GiftCalendar, NotifyAsksAndKeepsTheAnswer) {
    Calendar w(noonOf(2026, 100), {{"GiftNotifications", 0}});
    auto& cal = w.open();
    // Reads the fill at each call, so the same check follows the picture as the answer changes.
    // 90/255 has no exact binary form and is compared with a tolerance; full brightness is exactly
    // 1.
    auto tint = [&] { return cal.notifyPicture()->fill.r; };
    EXPECT_NEAR(tint(), 90.0 / 255, 1e-6);
    w.tap(cal.notifyButton());
    EXPECT_TRUE(w.shows("Want to get notified to collect your Daily Gift each day?"));
    w.answer("Yes");
    EXPECT_EQ(w.number("GiftNotifications"), 1);
    EXPECT_EQ(w.lastEvent("Gift_Notify")->params["wantsIt"], "yes");
    EXPECT_EQ(tint(), 1);
    w.tap(cal.notifyButton());
    w.answer("No");
    EXPECT_EQ(w.number("GiftNotifications"), 0);
    EXPECT_EQ(w.lastEvent("Gift_Notify")->params["wantsIt"], "no");
    EXPECT_NEAR(tint(), 90.0 / 255, 1e-6);
}

TEST(GiftCalendar, InfoExplainsAndBackLeadsToTheEventsHub) {
    Calendar w;
    auto& cal = w.open();
    w.tap(cal.infoButton());
    w.advance(320);
    EXPECT_TRUE(w.shows("Each day you play, you can come here and open a gift.\n\nYou get a better gift each day!"));
    w.closeAlert();
    EXPECT_TRUE(w.driver().key("back"));  // the back key acts like the back button
    ASSERT_NE(eventsscreen::current(w.rt()), nullptr);
    // Checked before any time passes, while the hub is still off to the left; the wait that
    // follows brings it in and removes the calendar.
    EXPECT_LT(eventsscreen::current(w.rt())->screen().group()->x, 0);  // the hub comes in from the left
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("dailygiftscreen"), nullptr);
    EXPECT_TRUE(w.shows("Daily"));
}

// ---- the three-gift popup -----------------------------------------------------------------------

struct ThreeGifts : Calendar {
    using Calendar::Calendar;
    // Builds the popup directly for any day, past the calendar's rules on which tile is due. The
    // calendar pointer stays null here, so openToday() cannot be used in these tests.
    dailygiftactual::GiftPopup& build(int day) {
        auto& p = dailygiftactual::create(rt(), day);
        advance(320);
        return p;
    }
};

TEST(ThreeGiftPopup, DayOneGivesTwiceEachRowWhereverTheGiftsLanded) {
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        ThreeGifts w;
        pf::Random r(seed);
        // The game keeps a pointer to this local generator, which is destroyed before the world
        // because it was declared after it. That is why the loop ends by setting the pointer back
        // to null.
        w.game().setRandom(&r);
        auto& p = w.build(1);
        // Three different places show that the shuffle gives each gift its own spot.
        std::set<int> places = {p.placeOf(0), p.placeOf(1), p.placeOf(2)};
        EXPECT_EQ(places.size(), 3u);
        const double before = currencymanager::getCurrencyAvailableHard(w.rt());
        const char* shown[] = {"+100", "+200", "+400"};
        const char* subtitles[] = {"Tap another gift to open it!", "Tap another gift to open it!", "Congratulations!"};
        // Tapped out of order to show that an amount belongs to the gift, not to its turn or
        // place: gift 2 pays 400 even when opened first. Together they add 400 + 100 + 200 = 700.
        for (int k : {2, 0, 1}) {
            w.tap(p.gift(k));
            w.advance(600);
            // The reveal names count from 1, the gifts from 0, so gift 2 is shown by reveal3.
            pf::DisplayObject* reveal = w.driver().firstByName("reveal" + std::to_string(k + 1));
            ASSERT_NE(reveal, nullptr);
            EXPECT_NEAR(reveal->x, dailygiftactual::kPlaceX[static_cast<std::size_t>(p.placeOf(k))], 1e-9);
            EXPECT_TRUE(w.shows(shown[k]));
            EXPECT_FALSE(p.gift(k)->isVisible);
        }
        EXPECT_EQ(p.subtitle()->text(), subtitles[2]);
        EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()) - before, 700);
        EXPECT_EQ(w.number("StatDailyGiftOpen"), 3);
        EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
        w.game().setRandom(nullptr);
    }
}

TEST(ThreeGiftPopup, OneGiftAtATimeAndNoWayOutButTheCloseButton) {
    ThreeGifts w;
    auto& p = w.build(4);
    EXPECT_FALSE(p.closeButton()->isVisible);
    w.driver().tap(10, 10);  // the dim layer
    w.tap(p.gift(0));
    EXPECT_TRUE(blockers::isActive(w.rt()) == false);
    w.advance(100);
    // Only 100 ms after the first tap, so this one is dropped: the count of opened gifts is still
    // 1 at 300 ms.
    w.tap(p.gift(1));  // still shrinking the first
    w.advance(200);
    EXPECT_EQ(p.subtitle()->text(), "Tap another gift to open it!");
    EXPECT_EQ(w.number("StatDailyGiftOpen"), 1);
    EXPECT_FALSE(p.closeButton()->isVisible);
    w.advance(200);
    EXPECT_TRUE(p.closeButton()->isVisible);
    EXPECT_TRUE(p.input());
    EXPECT_EQ(w.driver().findByName("burstParticle").size(), 15u);
    w.driver().tap(10, 470);
    EXPECT_NE(dailygiftactual::current(w.rt()), nullptr);  // the dim layer never closes it
    // Closing after one gift: the other two are lost, and the particles go at once.
    w.tap(p.closeButton());
    // Looked up before the clock moves, since the particles must go with the tap and not with the
    // popup's exit. The screen stays blocked until that exit ends, so nothing beneath can be
    // tapped meanwhile.
    EXPECT_TRUE(w.driver().findByName("burstParticle").empty());
    EXPECT_TRUE(blockers::isActive(w.rt()));
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("dailygiftactual"), nullptr);
    EXPECT_FALSE(blockers::isActive(w.rt()));
    EXPECT_EQ(w.number("StatDailyGiftOpen"), 1);
    // The balance starts at zero. Gift 0 on day 4 pays 4 x 50 x 2 = 400, and the two unopened
    // gifts add nothing.
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 4 * 50 * 2);
}

TEST(ThreeGiftPopup, ParticlesFadeOverTheirLastFramesAndAreGoneByEighty) {
    ThreeGifts w;
    auto& p = w.build(1);
    w.tap(p.gift(0));
    // The burst starts some way into this wait, so the frame counts below begin with particles
    // that already have a little age: 30 more frames must lose none, and 80 must leave none.
    w.advance(520);
    const auto first = w.driver().findByName("burstParticle");
    ASSERT_EQ(first.size(), 15u);
    for (auto* o : first) EXPECT_TRUE(o->width() == 60 || o->width() == 40);
    w.driver().frames(30);
    EXPECT_EQ(w.driver().findByName("burstParticle").size(), 15u);  // none lives under 40 frames
    w.driver().frames(50);
    EXPECT_TRUE(w.driver().findByName("burstParticle").empty());
}

TEST(ThreeGiftPopup, AmountsComeFromTheUpgradeLevelsOfTheMomentItWasBuilt) {
    struct Case {
        std::map<std::string, int> levels;
        int day;
        std::array<double, 3> amounts;
    } cases[] = {
        {{}, 1, {100, 200, 400}},
        {{}, 25, {2500, 5000, 10000}},
        {{{"GoodDailyGifts", 20}, {"GreatDailyGifts", 20}, {"AmazingDailyGifts", 20}, {"IncredibleDailyGifts", 20}},
         25,
         {9150, 18300, 36600}},
        // 450 x 2 x 1.08 is a hair above 972 in doubles, and rounds up as written.
        {{{"GreatDailyGifts", 5}}, 9, {973, 1945, 3889}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        nlohmann::json save = nlohmann::json::object();
        // Levels go in under the game's own save keys, such as GameLevelGreatDailyGifts, before
        // the world starts, so the popup finds them when it works out its amounts.
        for (const auto& [k, l] : c.levels) save["GameLevel" + k] = l;
        ThreeGifts w(noonOf(2026, 100), save);
        auto& p = w.build(c.day);
        // Without upgrades day 25 gives 25 x 50 x 2 = 2500, then twice and four times that. In the
        // last case doubling keeps the tiny excess over 972, so the later gifts round up as well,
        // to 1945 and 3889.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.amountOf(k), c.amounts[static_cast<std::size_t>(k)]) << k;
        // Raises a level while the popup is up. The payout must still equal the amount fixed at
        // build time; working it out again at the tap would pay more in the cases where this
        // upgrade was below 20.
        gameList::upgrade(w.rt(), "GoodDailyGifts").level = 20;  // bought after the popup was built
        w.tap(p.gift(2));
        w.advance(600);
        EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), c.amounts[2]);
    }
}

}  // namespace
