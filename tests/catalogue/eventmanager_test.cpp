/*
 * Checks how a downloaded file of weekday events and a separately downloaded server clock combine
 * into the multipliers held in Globals. The two replies can arrive in either order, and a factor
 * takes effect once the weekday is known and the file has an event for it. The fixture's helpers
 * send a request, answer it through the fake transport and hand back what the callback heard, so a
 * test reads as a sequence of replies. Request order matters, because weekday, event file and
 * connected flag stay in the runtime between calls and a later reply builds on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/eventmanager.h"
#include "catalogue/fixture.h"
#include "core/globals.h"
#include "scene/game_state.h"

namespace {

using dd::Globals;
using dd::test::FakeNetGame;
namespace ev = dd::eventmanager;
using nlohmann::json;

// Builds the seven-entry array that stands for one event. The kind sits at index 4, the factor at
// 5 and the name at 6, and the factor is raw JSON so that tests can pass a string or null in its
// place.
json event(const std::string& kind, json factor, const std::string& name = "Big Day") {
    return json::array({1, "Title", "Short info", "Message", kind, factor, name});
}

// An event file with one event on `day` (and a quiet Monday unless `day` is Monday).
std::string file(const std::string& day, json ev, bool withMonday = true) {
    json f = json::object();
    if (withMonday) f["Monday"] = event("levelexp", 1);
    // Written after the quiet Monday, so asking for Monday replaces that entry instead of adding a
    // second one.
    f[day] = std::move(ev);
    return f.dump();
}

std::vector<double> multipliers(dd::Runtime& rt) {
    std::vector<double> out;
    // eventMultipliers() yields pointers to members of Globals, so the loop reads the live values
    // of this one runtime.
    for (double Globals::*m : ev::eventMultipliers()) out.push_back(rt.globals().*m);
    return out;
}
bool allOne(dd::Runtime& rt) {
    for (double v : multipliers(rt))
        if (v != 1) return false;
    return true;
}

class WeekdayEvents : public FakeNetGame {
protected:
    // The optional keeps three outcomes apart: empty when the callback did not run, false when it
    // reported failure and true on success.
    std::optional<bool> events(const pf::HttpResponse& r) {
        std::optional<bool> heard;
        // The lambda holds a reference to a local, which works because answer() runs the callback
        // before this helper returns.
        ev::downloadEvents(rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(http.answer("DailyEvents500.json", r));
        return heard;
    }
    std::optional<bool> events(const std::string& body) { return events(reply(200, body)); }
    std::optional<bool> time(const pf::HttpResponse& r) {
        std::optional<bool> heard;
        ev::downloadServerTime(rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(http.answer("getservertime.php", r));
        return heard;
    }
    std::optional<bool> time(const std::string& body) { return time(reply(200, body)); }
};

TEST_F(WeekdayEvents, RequestsCarryTheTimeStampOnTheirHosts) {
    // One domain is set without a trailing slash and the other with one, and both must give a URL
    // with a single slash before the file name.
    game->config().set("serverDomain", "http://content.test");
    game->config().set("serverTimeDomain", "http://clock.test/");
    ev::downloadEvents(rt());
    ev::downloadServerTime(rt());
    EXPECT_EQ(url(0), "http://content.test/DailyEvents500.json?timeStamp=1798372800");
    EXPECT_EQ(url(1), "http://clock.test/getservertime.php?timeStamp=1798372800");
}

TEST_F(WeekdayEvents, NothingBeforeAnyReply) {
    EXPECT_EQ(ev::getDayOfWeek(rt()), "");
    EXPECT_EQ(ev::getServerTime(rt()), "");
    EXPECT_TRUE(ev::getEvents(rt()).empty());
    EXPECT_FALSE(ev::getConnected(rt()));
    // -1 means that no time is known. It has to differ from 0, which is the valid result at 23:59.
    EXPECT_EQ(ev::getFramesUntilEnd(rt()), -1);
    // There are 13 multipliers but 12 event kinds in the table of the next test, so one multiplier
    // has no kind that sets it.
    EXPECT_EQ(multipliers(rt()).size(), 13u);
    EXPECT_TRUE(allOne(rt()));
}

TEST_F(WeekdayEvents, EachKindSetsItsOwnMultiplier) {
    struct Row {
        const char* kind;
        double Globals::*global;
    };
    const std::vector<Row> rows = {
        {"cookieboostduration", &Globals::eventCookieBoostDuration},
        {"levelexp", &Globals::eventLevelExp},
        {"rainbowstormamount", &Globals::eventRainbowStormAmount},
        {"superstructprice", &Globals::eventSuperStructPrice},
        {"structprice", &Globals::eventStructPrice},
        {"milkboost", &Globals::eventMilkBoost},
        {"cookievalue", &Globals::eventCookieValue},
        {"lootbagchance", &Globals::eventLootBagChance},
        {"fusionprice", &Globals::eventFusionPrice},
        {"cookiegodboost", &Globals::eventCookieGodBoostValue},
        {"lootbagvalue", &Globals::eventLootBagValue},
        {"milkshakedelay", &Globals::eventMilkshakeDelay},
    };
    // Makes the test fail when a kind is added without a row here.
    ASSERT_EQ(ev::eventKinds().size(), rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Each row gets its own transport and game, so the factor of one row cannot carry over
        // into the next. The transport is declared first and therefore outlives the game that
        // points to it.
        pf::FakeHttp net;
        dd::test::TestGame g;
        g.services().http = &net;
        ev::downloadServerTime(g.rt());
        // With the weekday already known, the event reply alone triggers the change, and the marks
        // set below are touched by nothing else.
        ASSERT_TRUE(net.answer("getservertime.php", reply(200, "dayThursdaytime10:30")));
        ev::downloadEvents(g.rt());
        // Marks the scene's figures, so a recomputation shows.
        auto& income = dd::game::state(g.rt()).income;
        income.cookieCps = -1;
        income.goldenBoost = 7;
        ASSERT_TRUE(net.answer("DailyEvents500.json", reply(200, file("Thursday", event(row.kind, 2.5)))));
        for (double Globals::*m : ev::eventMultipliers())
            EXPECT_EQ(g.rt().globals().*m, m == row.global ? 2.5 : 1);
        const bool milk = std::string(row.kind) == "milkboost", god = std::string(row.kind) == "cookiegodboost";
        // Milk and cookie god events feed into production, so they recompute it and turn the mark
        // -1 into 0. The other kinds must leave the mark alone.
        EXPECT_EQ(income.cookieCps, milk || god ? 0 : -1);
        EXPECT_EQ(income.goldenBoost, god ? 1 : 7);
    }
}

TEST_F(WeekdayEvents, EventFileFirstThenServerTimeApplies) {
    EXPECT_EQ(events(file("Tuesday", event("structprice", 0.5))), true);
    EXPECT_TRUE(allOne(rt()));  // no weekday yet
    bool sawOldValueInCallback = false;
    // The callback runs before the new factors are set, so it still reads 1 here although the
    // factor is 0.5 once answer() has returned.
    ev::downloadServerTime(rt(), [&](bool ok) {
        EXPECT_TRUE(ok);
        sawOldValueInCallback = rt().globals().eventStructPrice == 1;
    });
    ASSERT_TRUE(http.answer("getservertime.php", reply(200, "dayTuesdaytime7:5")));
    EXPECT_TRUE(sawOldValueInCallback);
    EXPECT_EQ(ev::getDayOfWeek(rt()), "Tuesday");
    // The reply's "7:5" is padded to two digits on each side.
    EXPECT_EQ(ev::getServerTime(rt()), "07:05");
    EXPECT_EQ(rt().globals().eventStructPrice, 0.5);
    EXPECT_TRUE(ev::getConnected(rt()));
}

TEST_F(WeekdayEvents, ServerTimeFirstThenEventFileApplies) {
    // Both in flight at once, answered in the other order.
    std::optional<bool> eventsOk, timeOk;
    bool callbackBeforeChange = false;
    ev::downloadEvents(rt(), [&](bool ok) {
        eventsOk = ok;
        callbackBeforeChange = rt().globals().eventCookieValue == 1;
    });
    ev::downloadServerTime(rt(), [&](bool ok) { timeOk = ok; });
    ASSERT_TRUE(http.answer("getservertime.php", reply(200, "daySaturdaytime23:59")));
    EXPECT_TRUE(allOne(rt()));
    ASSERT_TRUE(http.answer("DailyEvents500.json", reply(200, file("Saturday", event("cookievalue", 3)))));
    EXPECT_EQ(eventsOk, true);
    EXPECT_EQ(timeOk, true);
    EXPECT_TRUE(callbackBeforeChange);
    EXPECT_EQ(rt().globals().eventCookieValue, 3);
    // The count runs to 23:59 and not to midnight, so that minute already gives 0.
    EXPECT_EQ(ev::getFramesUntilEnd(rt()), 0);
}

TEST_F(WeekdayEvents, EventsWithoutServerTimeApplyNothing) {
    EXPECT_EQ(events(file("Monday", event("fusionprice", 0.5))), true);
    // Even a direct call changes nothing, because without a server time there is no weekday to
    // look up.
    ev::setEventBoosts(rt());
    EXPECT_TRUE(allOne(rt()));
}

TEST_F(WeekdayEvents, FailedServerTimeAfterGoodEventsLeavesAllAtOne) {
    EXPECT_EQ(time("dayWednesdaytime9:00"), true);
    EXPECT_EQ(events(file("Wednesday", event("lootbagvalue", 4))), true);
    EXPECT_EQ(rt().globals().eventLootBagValue, 4);
    // A failed clock request clears the connected flag but keeps the weekday. The flag is thus
    // what makes the next setEventBoosts() put the multipliers back to 1.
    EXPECT_EQ(time(transportError()), false);
    EXPECT_FALSE(ev::getConnected(rt()));
    EXPECT_EQ(ev::getDayOfWeek(rt()), "Wednesday");  // kept
    ev::setEventBoosts(rt());
    EXPECT_TRUE(allOne(rt()));
    // The next good reply brings the event back.
    EXPECT_EQ(time("dayWednesdaytime9:10"), true);
    EXPECT_EQ(rt().globals().eventLootBagValue, 4);
}

// With no Monday entry, the clock reply does not apply the stored Friday event. A further event
// download does, since the weekday is known by then.
TEST_F(WeekdayEvents, FileWithoutMondayWaitsForTheNextEventDownload) {
    EXPECT_EQ(events(file("Friday", event("levelexp", 2), /*withMonday=*/false)), true);
    EXPECT_EQ(time("dayFridaytime12:00"), true);
    EXPECT_EQ(rt().globals().eventLevelExp, 1);
    EXPECT_EQ(events(file("Friday", event("levelexp", 2), false)), true);
    EXPECT_EQ(rt().globals().eventLevelExp, 2);
}

TEST_F(WeekdayEvents, ADayWithoutAnEventPutsTheMilkBoostBackAndRecomputes) {
    json f = {{"Monday", event("milkboost", 2)}};
    EXPECT_EQ(events(f.dump()), true);
    // Marks the scene's income, so each recomputation shows.
    auto& income = dd::game::state(rt()).income;
    income.cookieCps = -1;
    EXPECT_EQ(time("dayMondaytime8:00"), true);
    EXPECT_EQ(rt().globals().eventMilkBoost, 2);
    EXPECT_EQ(income.cookieCps, 0);
    // Sets the mark again, so that the second recomputation can be told from the first.
    income.cookieCps = -1;
    EXPECT_EQ(time("dayTuesdaytime0:01"), true);
    EXPECT_EQ(rt().globals().eventMilkBoost, 1);
    // Production must not keep the old day's milk factor.
    EXPECT_EQ(income.cookieCps, 0);
}

// A factor counts if it is a JSON number from 0.01 to 1000, both ends included. Kinds are matched
// with their exact case, and an entry that is too short or no array at all is ignored. The first
// two rows leave 1000 and 0.01 behind, so the following rows also show that an unusable event
// resets the multiplier to 1.
TEST_F(WeekdayEvents, OnlyUsableFactorsAndKnownKindsApply) {
    EXPECT_EQ(time("dayMondaytime8:00"), true);
    struct Case {
        json event;
        double expected;
    };
    const std::vector<Case> cases = {
        {event("structprice", 1000), 1000},
        {event("structprice", 0.01), 0.01},
        {event("structprice", 0.0099), 1},
        {event("structprice", 5e-324), 1},
        {event("structprice", 1000.5), 1},
        {event("structprice", 0), 1},
        {event("structprice", -2), 1},
        {event("structprice", "2"), 1},
        {event("structprice", nullptr), 1},
        {event("StructPrice", 2), 1},
        {event("nosuchkind", 2), 1},
        {json::array({1, "t", "i", "m", "structprice"}), 1},
        {json("structprice"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.dump());
        json f = {{"Monday", c.event}};
        // The download still succeeds, as a bad entry does not make the file as a whole unusable.
        EXPECT_EQ(events(f.dump()), true);
        EXPECT_EQ(rt().globals().eventStructPrice, c.expected);
        for (double Globals::*m : ev::eventMultipliers())
            if (m != &Globals::eventStructPrice) {
                EXPECT_EQ(rt().globals().*m, 1);
            }
    }
}

TEST_F(WeekdayEvents, FailedEventDownloadKeepsTheLastGoodFile) {
    EXPECT_EQ(events(file("Sunday", event("milkshakedelay", 0.5))), true);
    const json before = ev::getEvents(rt());
    struct Case {
        const char* what;
        pf::HttpResponse response;
    };
    const std::vector<Case> cases = {
        {"transport error", transportError()},
        {"error status", reply(503, "Service Unavailable")},
        {"xml page", reply(200, "<?xml version=\"1.0\"?>")},
        {"html page", reply(200, "<!doctype html><p>sign in</p>")},
        {"not json", reply(200, "Monday: double cookies")},
        {"json of another shape", reply(200, "[1, 2, 3]")},
        {"number out of range", reply(200, R"({"Sunday": [1, "t", "i", "m", "structprice", 1e999, "n"]})")},
        {"empty", reply(200, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the connected flag before each row, so that its fall can be put down to this
        // row's event reply.
        EXPECT_EQ(time("daySundaytime1:00"), true);
        EXPECT_TRUE(ev::getConnected(rt()));
        EXPECT_EQ(events(c.response), false);
        EXPECT_FALSE(ev::getConnected(rt()));
        EXPECT_EQ(ev::getEvents(rt()), before);
    }
}

// Hour and minute may have one or two digits and a trailing newline is accepted, while leading
// text, an unknown weekday or a value out of range fails the reply. Frames are the seconds left
// until 23:59 times 60: for 7:05 that is 16 hours and 54 minutes, 60840 seconds or 3650400 frames.
TEST_F(WeekdayEvents, ServerTimeReplies) {
    struct Case {
        const char* body;
        const char* weekday;  // nullptr: the reply fails
        const char* time;
        double framesUntilEnd;
    };
    const std::vector<Case> cases = {
        {"dayTuesdaytime7:5", "Tuesday", "07:05", ((23 - 7) * 3600 + (59 - 5) * 60) * 60},
        {"dayMondaytime0:0", "Monday", "00:00", 5180400},
        {"daySundaytime23:59", "Sunday", "23:59", 0},
        {"dayFridaytime12:30\n", "Friday", "12:30", (11 * 3600 + 29 * 60) * 60},
        {"dayWednesdaytime09:07", "Wednesday", "09:07", (14 * 3600 + 52 * 60) * 60},
        {"", nullptr, nullptr, 0},
        {"hello", nullptr, nullptr, 0},
        {"dayTuesday7:05", nullptr, nullptr, 0},
        {"dayTuesdaytime705", nullptr, nullptr, 0},
        {"dayFundaytime7:05", nullptr, nullptr, 0},
        {"dayTuesdaytime24:00", nullptr, nullptr, 0},
        {"dayTuesdaytime7:60", nullptr, nullptr, 0},
        {"dayTuesdaytimeab:cd", nullptr, nullptr, 0},
        {"dayTuesdaytime7:055", nullptr, nullptr, 0},
        {"<!DOCTYPE html>dayTuesdaytime7:05", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        pf::FakeHttp net;
        dd::test::TestGame g;
        g.services().http = &net;
        std::optional<bool> heard;
        ev::downloadServerTime(g.rt(), [&](bool ok) { heard = ok; });
        ASSERT_TRUE(net.answer("getservertime.php", reply(200, c.body)));
        // Comparing the optional with a bool also fails if the callback did not run.
        EXPECT_EQ(heard, c.weekday != nullptr);
        EXPECT_EQ(ev::getConnected(g.rt()), c.weekday != nullptr);
        EXPECT_EQ(ev::getDayOfWeek(g.rt()), c.weekday ? c.weekday : "");
        EXPECT_EQ(ev::getServerTime(g.rt()), c.time ? c.time : "");
        EXPECT_EQ(ev::getFramesUntilEnd(g.rt()), c.weekday ? c.framesUntilEnd : -1);
    }
}

TEST_F(WeekdayEvents, AGarbledServerTimeKeepsTheLastGoodOne) {
    EXPECT_EQ(time("dayThursdaytime22:15"), true);
    EXPECT_EQ(time("maintenance"), false);
    EXPECT_EQ(ev::getDayOfWeek(rt()), "Thursday");
    EXPECT_EQ(ev::getServerTime(rt()), "22:15");
    // From 22:15 to 23:59 is 1 hour and 44 minutes, so the count still rests on the last good time
    // and has not gone back to -1.
    EXPECT_EQ(ev::getFramesUntilEnd(rt()), (1 * 3600 + 44 * 60) * 60);
}

TEST_F(WeekdayEvents, RemindersReadTheEventName) {
    EXPECT_EQ(events(file("Monday", event("cookievalue", 2, "Cookie Monday"))), true);
    // Index 6 is the position where event() puts the name, and code that reads the stored events
    // depends on it.
    EXPECT_EQ(ev::getEvents(rt())["Monday"][6], "Cookie Monday");
}

TEST(RandomEvents, FiveAlikePlaceholders) {
    dd::test::TestGame g;
    const auto e = dd::randomevents::getRandomEvent(g.rt());
    EXPECT_EQ(e.alert, "An event has occurred! Come back to see what happened!");
    EXPECT_EQ(e.badge, 1);
    EXPECT_EQ(e.custom["eventText"], "A cat came and ate some cereal.");
    EXPECT_EQ(e.custom["imgW"], 50);
}

}  // namespace
