// The scene's polls against a loopback content server: what is asked and when, the gift check,
// the news and version prompts, the royal gift and the loot-bag multiplier, and that no kind of
// bad reply costs any state.
#include <gtest/gtest.h>

#include <map>

#include "catalogue/eventmanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "daily/newsalert.h"
#include "platform/display.h"
#include "scene/lifecycle.h"
#include "scene/polls.h"
#include "scene/pollworld.h"

using namespace dd;
using polltest::kStart;
using polltest::PollWorld;
using polltest::WorldOptions;

namespace {

const nlohmann::json kNews = {{"uniqueName", "SprinkleWeek"},
                              {"title", "Sprinkle Week!"},
                              {"message", "Fresh gifts are waiting in the calendar."},
                              {"url", "https://doughdynasty.example/news"}};
const nlohmann::json kGift = {{"UniqueName", "FirstFrost2026"}, {"message", "A present from the royal bakers."},
                              {"category", "rainbowcookie"},    {"value", 500}};
const nlohmann::json kEvents = {{"Monday", {"Cookie Day", "Double value", "x2 value", "cookievalue", 2}}};

// The record is taken by value, so the shared constants stay as they are. A field that exists is
// replaced as a whole and a new one is added.
nlohmann::json with(nlohmann::json record, const nlohmann::json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = *it;
    return record;
}

// The files every poll of a simulator game reads.
void serveGoodFiles(test::LoopbackServer& server, const std::string& version = "1.0") {
    server.serve("/SimulatorNews.json", test::servedFile(kNews.dump()));
    // The line end is deliberate: a version file that ends in a newline must still read as the
    // plain number.
    server.serve("/iOSVersion.txt", test::ServedReply{.body = version + "\n", .type = "text/plain"});
    // 2.5 differs from the neutral multiplier 1, so a test can tell a kept value from one that was
    // reset by a failure.
    server.serve("/LootBagBoost.txt", test::ServedReply{.body = "2.5", .type = "text/plain"});
    server.serve("/RoyalGift.json", test::servedFile(kGift.dump()));
    server.serve("/DailyEvents500.json", test::servedFile(kEvents.dump()));
}

// The save holds the launches before this one, so a stored 1 makes this the second launch, the
// first on which news is shown.
WorldOptions secondLaunch(polltest::SaveKeys more = {}) {
    more.emplace_back("PlayCount", 1);
    return WorldOptions{.save = std::move(more)};
}

// A missing object gives -1, which matches neither the hidden 0 nor the shown 1, so the check
// fails with a message instead of crashing on a null pointer.
double alphaOf(const pf::DisplayObject* o) { return o ? o->alpha : -1; }

}  // namespace

// ---- the schedule ----------------------------------------------------------------------------

TEST(PollSchedule, EveryFileIsAskedAtOnceThenOnItsOwnCadenceStampedWithTheClock) {
    // Declared before the world in each test, so it is destroyed after it and the game has a
    // server to talk to for as long as it runs.
    test::LoopbackServer server;
    serveGoodFiles(server);
    PollWorld w(server);
    std::map<std::string, std::vector<double>> stamps;
    // Rebuilds the map from the server's whole request log each time and turns the stamps into
    // seconds since the game's start, so the lists below read as a timetable.
    auto read = [&] {
        stamps.clear();
        for (const auto& r : server.requests()) stamps[r.path].push_back(std::stod(r.params.at("timeStamp")) - kStart);
    };
    read();
    for (const char* file : {"/DailyEvents500.json", "/LootBagBoost.txt", "/RoyalGift.json", "/iOSVersion.txt"})
        EXPECT_EQ(stamps[file], std::vector<double>{0}) << file;
    // The absence matters as much as the counts: if the schedule asked for the news too, a launch
    // would request it twice.
    EXPECT_EQ(stamps.count("/SimulatorNews.json"), 0u) << "the news is the life cycle's to ask";

    const double elapsed = w.engine().now();
    // Building the world has already used some time, so that is taken off. The run ends 5 seconds
    // past the thirty-minute mark, which leaves room for the requests due on the mark to arrive.
    w.advance(30 * 60000 + 5000 - elapsed);
    read();
    // The events file is asked every 600 seconds and the others every 900, so thirty minutes hold
    // four requests of the one and three of each other, counting the one at the start.
    EXPECT_EQ(stamps["/DailyEvents500.json"], (std::vector<double>{0, 600, 1200, 1800}));
    for (const char* file : {"/LootBagBoost.txt", "/RoyalGift.json", "/iOSVersion.txt"})
        EXPECT_EQ(stamps[file], (std::vector<double>{0, 900, 1800})) << file;
    for (const auto& r : server.requests()) EXPECT_EQ(r.params.size(), 1u) << r.path << ": only the stamp";

    // The news file, as the life cycle asks for it.
    game::checkForNews(w.rt());
    w.settle();
    read();
    ASSERT_EQ(stamps["/SimulatorNews.json"].size(), 1u);
}

TEST(PollSchedule, EachPlatformAsksForItsOwnNewsAndVersionFiles) {
    struct Case {
        const char* platform;
        const char* news;
        const char* version;
    } cases[] = {{"simulator", "SimulatorNews.json", "iOSVersion.txt"},
                 {"ios", "iOSNews.json", "iOSVersion.txt"},
                 {"android", "AndroidNews.json", "AndroidVersion.txt"},
                 {"kindle", "KindleNews.json", "KindleVersion.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        test::LoopbackServer server;
        // No file is served here. The server counts a request whether or not it has an answer for
        // it, and the path is all that this test compares.
        PollWorld w(server, WorldOptions{.platform = c.platform});
        // The version is asked by the world's own start, but the news has to be asked for by hand,
        // which is why each path is expected exactly once.
        game::checkForNews(w.rt());
        w.settle();
        EXPECT_EQ(server.count(std::string("/") + c.version), 1);
        EXPECT_EQ(server.count(std::string("/") + c.news), 1);
    }
}

// ---- the gift check --------------------------------------------------------------------------

TEST(GiftCheck, ANewSaveStartsTheCountAndTheButtonShowsAtTheFirstCheckPastTenHours) {
    test::LoopbackServer server;
    PollWorld w(server);
    // A save without the key is given the present time, so the ten hours run from the first start
    // and no gift is due at once.
    EXPECT_EQ(settings::loadNumber(w.rt(), "LastGiftTime", 0), kStart);
    pf::DisplayObject* button = w.controls().giftButton;
    EXPECT_EQ(alphaOf(button), 0);

    // The checks run every minute of game time; the device clock may move on its own too.
    const double sinceStart = w.engine().now();
    // Moves the device clock to about a minute short of ten hours, with the time already played
    // taken off. The next check then still finds no more than ten hours, and the one a minute
    // later finds more.
    w.game().clock().jump(36000 - 60 - sinceStart / 1000);
    // The checks fall on whole minutes of game time, so this runs to the next one and 100 ms past
    // it.
    w.advance(60000 - std::fmod(w.engine().now(), 60000) + 100);
    EXPECT_EQ(alphaOf(button), 0) << "exactly ten hours is not more than ten";
    w.advance(60000);
    EXPECT_EQ(alphaOf(button), 1);
    w.shoot("gift_button");
    // Showing the button must leave the saved time alone. If the check moved it, the ten hours
    // would start again before the player had opened anything.
    EXPECT_EQ(settings::loadNumber(w.rt(), "LastGiftTime", 0), kStart) << "only the gift popup moves it";

    // A saved time that is not a number counts as absent.
    test::LoopbackServer other;
    // The text is replaced by the present time, just as a missing key is. Left in place, it would
    // give the check no time to count from.
    PollWorld broken(other, WorldOptions{.save = {{"LastGiftTime", "yesterday"}}});
    EXPECT_EQ(settings::loadNumber(broken.rt(), "LastGiftTime", 0), kStart);
    EXPECT_EQ(alphaOf(broken.controls().giftButton), 0);
}

// ---- the news --------------------------------------------------------------------------------

TEST(NewsCheck, AnItemShowsOnceFromTheSecondLaunchOnAndYesOpensOnlyAWebLink) {
    // shown and opens are separate because the link is judged when Yes is pressed, not when the
    // item arrives: an item with a script or file link still appears, but its Yes opens nothing.
    struct Case {
        const char* what;
        int launch;
        const char* seen;  // SavedNewsAlert before
        const char* url;
        bool shown;
        bool opens;
    } cases[] = {
        {"first launch", 1, nullptr, "https://doughdynasty.example/news", false, false},
        {"second launch", 2, nullptr, "https://doughdynasty.example/news", true, true},
        {"an older item seen", 5, "AutumnFair", "http://doughdynasty.example/news", true, true},
        {"this item seen", 5, "SprinkleWeek", "https://doughdynasty.example/news", false, false},
        {"a script link", 2, nullptr, "javascript:alert(1)", true, false},
        {"a file link", 2, nullptr, "file:///etc/passwd", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LoopbackServer server;
        server.serve("/SimulatorNews.json", test::servedFile(with(kNews, {{"url", c.url}}).dump()));
        // The start adds one to the saved count, so launch 2 is reached from a saved 1.
        polltest::SaveKeys save = {{"PlayCount", c.launch - 1}};
        if (c.seen) save.emplace_back("SavedNewsAlert", c.seen);
        PollWorld w(server, WorldOptions{.save = save});
        game::checkForNews(w.rt());
        w.settle();
        EXPECT_EQ(w.showing("Sprinkle Week!"), c.shown);
        // Marked before any answer; a first launch marks nothing.
        EXPECT_EQ(settings::loadString(w.rt(), "SavedNewsAlert", ""),
                  c.shown ? "SprinkleWeek" : (c.seen ? c.seen : ""));
        // The cases with no popup end here, since there is nothing to answer.
        if (!c.shown) continue;
        EXPECT_TRUE(w.showing("Fresh gifts are waiting in the calendar."));
        if (std::string(c.what) == "second launch") {
            w.game().advance(400);  // opened
            w.shoot("news_popup");
        }
        w.answer("Yes");
        // Compares the whole list of opened addresses, so a link opened twice or a changed address
        // fails as well.
        EXPECT_EQ(w.opened(), c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        // The next start sees the item as shown.
        game::checkForNews(w.rt());
        w.settle();
        // The item was marked under its name when it was shown, so the same reply is now taken as
        // already seen.
        EXPECT_FALSE(w.showing("Sprinkle Week!"));
    }
}

TEST(NewsCheck, NoOnANewItemOpensNothingAndServerTextsArePlainAndBounded) {
    test::LoopbackServer server;
    const std::string longTitle = "Sprinkle\nWeek " + std::string(300, 'a');
    // The backslash is escaped for C++, so the server sends the six characters of a JSON escape
    // and the NUL first appears when the reply is parsed.
    const std::string badMessage = "Caf\\u0000 gifts";  // a NUL, which no text may hold
    const std::string longName(250, 'n');
    // The raw bytes as the server sent them.
    server.serve("/SimulatorNews.json",
                 test::servedFile("{\"uniqueName\":\"" + longName + "\",\"title\":\"Sprinkle\\nWeek " +
                                  std::string(300, 'a') + "\",\"message\":\"" + badMessage +
                                  "\",\"url\":\"https://doughdynasty.example/news\"}"));
    PollWorld w(server, secondLaunch());
    game::checkForNews(w.rt());
    w.settle();
    // The line end becomes a space, so the text before the run of letters is 14 bytes long and 186
    // of the 300 letters fit within 200.
    const pf::Text* title = w.driver().firstByText("Sprinkle Week " + std::string(200 - 14, 'a'));
    ASSERT_NE(title, nullptr) << "one line, cut at 200 bytes";
    // The three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
    EXPECT_NE(w.driver().firstByText("Caf\xEF\xBF\xBD gifts"), nullptr) << "the NUL replaced";
    // The name is cut before it is saved: 250 letters become 200. The next check must cut in the
    // same way to recognise the item.
    EXPECT_EQ(settings::loadString(w.rt(), "SavedNewsAlert", ""), std::string(200, 'n'));
    w.answer("No");
    EXPECT_TRUE(w.opened().empty());
}

// ---- the version --------------------------------------------------------------------------------

TEST(VersionCheck, AHigherVersionAsksEveryQuarterHourHoweverItWasAnswered) {
    test::LoopbackServer server;
    serveGoodFiles(server, "1.0");
    {
        // The inner block ends this game before the server's version changes, so the game below
        // starts fresh with 1.1.
        PollWorld w(server);
        w.advance(15 * 60000);
        EXPECT_FALSE(w.showing(game::kUpdateTitle)) << "1.0 is the game's own version";
    }
    serveGoodFiles(server, "1.1");
    PollWorld w(server);
    // Nothing is advanced first: the check made at the start has already brought up the prompt.
    ASSERT_TRUE(w.showing(game::kUpdateTitle));
    EXPECT_TRUE(w.showing(game::kUpdateMessage));
    w.shoot("version_prompt");
    w.answer("No");
    EXPECT_FALSE(w.showing(game::kUpdateTitle));
    EXPECT_TRUE(w.opened().empty());

    w.advance(15 * 60000);
    ASSERT_TRUE(w.showing(game::kUpdateTitle)) << "asked again";
    w.answer("Yes");
    // No store page is set for this world, so this is the address the game falls back on.
    EXPECT_EQ(w.opened(), std::vector<std::string>{"https://apps.example/ios/dough-dynasty"});

    // Unanswered, the next check asks once more on top.
    w.advance(15 * 60000);
    w.advance(15 * 60000);
    // The earlier prompts were answered, so these two come from the last two checks. A new prompt
    // does not replace the one that is waiting.
    EXPECT_EQ(w.countShowing(game::kUpdateTitle), 2);
}

TEST(VersionCheck, YesOpensTheStorePageOfThePlatformASetting) {
    struct Case {
        const char* platform;
        const char* file;
        const char* page;
    } cases[] = {{"ios", "/iOSVersion.txt", "https://store.example/ios"},
                 {"simulator", "/iOSVersion.txt", "https://store.example/ios"},
                 {"android", "/AndroidVersion.txt", "https://store.example/android"},
                 {"kindle", "/KindleVersion.txt", "https://apps.example/kindle/dough-dynasty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        test::LoopbackServer server;
        // A bare 2 without a decimal part also counts as higher than the game's 1.0.
        server.serve(c.file, test::ServedReply{.body = "2", .type = "text/plain"});
        // Both pages are set in each case, so opening the wrong platform's page would show. The
        // kindle case expects an address found in neither setting.
        PollWorld w(server, WorldOptions{.platform = c.platform,
                                         .settings = {{"storePageIos", "https://store.example/ios"},
                                                      {"storePageAndroid", "https://store.example/android"}}});
        w.answer("Yes");
        EXPECT_EQ(w.opened(), std::vector<std::string>{c.page});
    }
    // A page that is not a web address is never opened.
    test::LoopbackServer server;
    server.serve("/iOSVersion.txt", test::ServedReply{.body = "2", .type = "text/plain"});
    // The address comes from a setting and not from the server, and it still has to pass the same
    // test for a web link before it is opened.
    PollWorld w(server, WorldOptions{.settings = {{"storePageIos", "itms-apps://store/1"}}});
    w.answer("Yes");
    EXPECT_TRUE(w.opened().empty());
}

// ---- the royal gift ------------------------------------------------------------------------------

TEST(RoyalGiftPoll, ANewGiftShowsPopsAndSoundsEveryPollUntilOpened) {
    test::LoopbackServer server;
    serveGoodFiles(server);
    PollWorld w(server);
    pf::DisplayObject* button = w.controls().royalGiftButton;
    EXPECT_EQ(alphaOf(button), 1);
    ASSERT_TRUE(w.controls().royalGift.has_value());
    // Later steps read the gift from this held record and not from a new request, so it must be
    // complete by the time the button shows.
    EXPECT_EQ((*w.controls().royalGift)["UniqueName"], "FirstFrost2026");
    EXPECT_EQ((*w.controls().royalGift)["value"], 500) << "the whole record is held for the press";
    EXPECT_EQ(w.game().timesPlayed("royalgift"), 1);
    w.shoot("royal_gift_button");

    // Unopened, the next poll pops and sounds again.
    w.game().advance(200);  // the first pop is over
    // Taken while the button is at rest. Measured during the first pop, it would make both scale
    // checks below compare with a wrong size.
    const double scale = button->xScale;
    // Stops one second before the next quarter-hour mark, so that the pop can then be followed
    // frame by frame.
    w.game().advance(15 * 60000 - std::fmod(w.engine().now(), 15 * 60000) - 1000);
    double largest = scale;
    int framesAfter = 0;
    // The peak of the pop lasts a moment, so the largest scale is collected on each frame. The
    // count starts with the second sound and runs 12 frames beyond it, by which time the button
    // should be back at its own size.
    ASSERT_TRUE(test::runFramesUntil(w.engine(), [&] {
        largest = std::max(largest, button->xScale);
        if (w.game().timesPlayed("royalgift") == 2) ++framesAfter;
        return framesAfter > 12;
    }));
    EXPECT_NEAR(largest, scale * 1.2, 0.02) << "a pop of a fifth";
    EXPECT_DOUBLE_EQ(button->xScale, scale);

    // The press opens the gift and marks it; later polls of the same gift show nothing.
    w.driver().tap(pf::Driver::centre(*button).x, pf::Driver::centre(*button).y);
    EXPECT_NE(w.driver().firstByName("royalgiftactual"), nullptr);
    // The mark is saved under a key made from the gift's UniqueName, so a gift with another name
    // is new again.
    EXPECT_EQ(settings::loadNumber(w.rt(), "GotRoyalGiftFirstFrost2026", 0), 1);
    EXPECT_EQ(alphaOf(button), 0);
    w.advance(15 * 60000);
    EXPECT_EQ(alphaOf(button), 0);
    // Still 2 after another quarter of an hour: an opened gift brings neither the button nor the
    // sound.
    EXPECT_EQ(w.game().timesPlayed("royalgift"), 2);
}

TEST(RoyalGiftPoll, AGiftFoundWhileTheFieldIsHiddenWaitsForAPollThatFindsItShown) {
    test::LoopbackServer server;
    // Nothing is served while the world starts, so its first poll finds no gift and the one below
    // is the first to see it, with the field already hidden.
    PollWorld w(server);
    w.state().display.cookiesGroup->alpha = 0;  // a full screen holds the field
    server.serve("/RoyalGift.json", test::servedFile(kGift.dump()));
    w.run(&game::pollRoyalGift);
    EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 0);
    // The record is kept even though the button stays hidden, so holding a gift and showing it are
    // two separate states.
    EXPECT_TRUE(w.controls().royalGift.has_value());
    w.state().display.cookiesGroup->alpha = 1;
    // Bringing the field back does not show the held gift. It takes another poll, which in play
    // may be up to a quarter of an hour away.
    EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 0) << "not by itself";
    w.run(&game::pollRoyalGift);
    EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 1);
}

TEST(RoyalGiftPoll, AnOpenedGiftShowsNothingAndANewOneShowsAtOnce) {
    test::LoopbackServer server;
    serveGoodFiles(server);
    // The mark is in the save before the first poll, so the served gift is known as opened and its
    // record is not even held.
    PollWorld w(server, WorldOptions{.save = {{"GotRoyalGiftFirstFrost2026", 1}}});
    EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 0);
    EXPECT_FALSE(w.controls().royalGift.has_value());
    EXPECT_EQ(w.game().timesPlayed("royalgift"), 0);
    // A name too long for a save key is bounded before it becomes one.
    const std::string longName(300, 'g');
    // The new gift differs in its name alone. That is enough to show it, because the opened mark
    // belongs to the name.
    server.serve("/RoyalGift.json", test::servedFile(with(kGift, {{"UniqueName", longName}}).dump()));
    w.run(&game::pollRoyalGift);
    EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 1);
    EXPECT_EQ((*w.controls().royalGift)["UniqueName"], std::string(200, 'g'));
}

TEST(RoyalGiftPoll, AGiftWhoseAmountIsNotAWholeNumberUpTo10To15IsABadReply) {
    // The list covers both signs, a fraction, the smallest positive double, a number written as
    // text and a null. 1e15 + 2 is exact as a double, so it really is above the limit and does not
    // round back onto it.
    for (const nlohmann::json& value : {nlohmann::json(-1e308), nlohmann::json(1.7e308), nlohmann::json(2.5),
                                        nlohmann::json(5e-324), nlohmann::json(-1), nlohmann::json(1e15 + 2),
                                        nlohmann::json("500"), nlohmann::json(nullptr)}) {
        SCOPED_TRACE(value.dump());
        test::LoopbackServer server;
        // The world starts before the gift is served, so the single poll below is the one that
        // meets the bad amount.
        PollWorld w(server);
        server.serve("/RoyalGift.json", test::servedFile(with(kGift, {{"value", value}}).dump()));
        w.run(&game::pollRoyalGift);
        EXPECT_FALSE(w.controls().royalGift.has_value());
        EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 0);
    }
    test::LoopbackServer server;
    PollWorld w(server);
    // Exactly 1e15 is accepted, so the limit itself belongs to the range.
    server.serve("/RoyalGift.json", test::servedFile(with(kGift, {{"value", 1e15}}).dump()));
    w.run(&game::pollRoyalGift);
    EXPECT_TRUE(w.controls().royalGift.has_value()) << "the largest amount is a gift";
}

// ---- the loot bags ---------------------------------------------------------------------------------

TEST(LootBagPoll, TheMultiplierTakesUsableNumbersAndAFailureOrZeroIsOne) {
    // Two outcomes that are easy to mix up: a failed request, an error page or a zero sets the
    // multiplier to 1, while a reply that arrives but holds no usable number keeps the one in
    // force.
    struct Case {
        const char* what;
        test::ServedReply reply;
        double boost;  // after a good 2.5
    } cases[] = {
        {"a number", test::ServedReply{.body = " 3.5\n", .type = "text/plain"}, 3.5},
        {"zero", test::ServedReply{.body = "0", .type = "text/plain"}, 1},
        {"missing", test::servedStatus(404), 1},
        {"an xml page", test::servedPage(test::kXmlErrorPage), 1},
        {"not a number", test::ServedReply{.body = "double", .type = "text/plain"}, 2.5},
        {"a number and more", test::ServedReply{.body = "2x", .type = "text/plain"}, 2.5},
        {"not finite", test::ServedReply{.body = "1e999", .type = "text/plain"}, 2.5},
        {"nan", test::ServedReply{.body = "nan", .type = "text/plain"}, 2.5},
        {"too big", test::ServedReply{.body = "5000", .type = "text/plain"}, 2.5},
        {"too small", test::ServedReply{.body = "0.001", .type = "text/plain"}, 2.5},
        {"negative", test::ServedReply{.body = "-2", .type = "text/plain"}, 2.5},
    };
    test::LoopbackServer server;
    serveGoodFiles(server);
    PollWorld w(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The good value is restored before each case. Without it, a 2.5 after an unusable reply
        // could not be told from what the case before had left.
        server.serve("/LootBagBoost.txt", test::ServedReply{.body = "2.5", .type = "text/plain"});
        w.run(&game::checkLootBagBoost);
        // Stops the test if the good reply did not take, since the comparison below would mean
        // nothing then.
        ASSERT_EQ(w.rt().globals().lootBagBoost, 2.5);
        server.serve("/LootBagBoost.txt", c.reply);
        w.run(&game::checkLootBagBoost);
        EXPECT_EQ(w.rt().globals().lootBagBoost, c.boost);
    }
}

// ---- bad replies ---------------------------------------------------------------------------------

// After good replies, every poll meets one kind of bad reply twice (at once and a quarter of an
// hour later): nothing shows, sounds or changes but the loot-bag failure's multiplier of 1. Each
// kind is a test of its own, so the kinds run side by side.
enum class BadKind { Status, Refused, Xml, Html, Malformed, WrongType, NotFinite, Slow, Dropped };
struct BadCase {
    const char* what;
    BadKind kind;
    // True for the kinds where the request itself fails. The malformed, wrong-type and non-finite
    // bodies do arrive, so the loot-bag poll keeps its 2.5 for those.
    bool lootFailed;  // the loot-bag poll heard a failure (multiplier 1)
    // Becomes part of the test's name, for which GoogleTest accepts letters and digits and wants
    // no duplicates, hence a second text beside the readable one.
    const char* name;  // the test's name
};
// Test runners list each case by what it is, not by its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
const BadCase kBadCases[] = {
    {"an error status with a good body", BadKind::Status, true, "Status"},
    {"a refused connection", BadKind::Refused, true, "Refused"},
    {"an xml page", BadKind::Xml, true, "Xml"},
    {"a portal page", BadKind::Html, true, "Html"},
    {"malformed json, a non-number", BadKind::Malformed, false, "Malformed"},
    {"a field of the wrong type", BadKind::WrongType, false, "WrongType"},
    {"a number that is not finite", BadKind::NotFinite, false, "NotFinite"},
    {"a reply slower than the time-out", BadKind::Slow, true, "Slow"},
    {"a reply cut half-way", BadKind::Dropped, true, "Dropped"},
};

class BadReplies : public ::testing::TestWithParam<BadCase> {};

// First brings the game to a settled state with good replies, then replaces each file by the bad
// kind, polls twice and compares with what was there. The order counts: without good values in
// place there would be nothing to lose.
TEST_P(BadReplies, NoKindOfReplyCostsAnyState) {
    using Kind = BadKind;
    // The bad replies carry new names, because the names already seen would show nothing even if
    // the reply were read, and the test would pass for the wrong reason.
    const nlohmann::json otherNews = with(kNews, {{"uniqueName", "Other"}, {"title", "Other News"}});
    const nlohmann::json otherGift = with(kGift, {{"UniqueName", "OtherGift"}});
    {
        const BadCase& c = GetParam();
        SCOPED_TRACE(c.what);
        test::LoopbackServer server;
        serveGoodFiles(server);
        // The gift is already marked as opened, so its button starts hidden and no record is held.
        // Either one appearing later must come from a bad reply.
        PollWorld w(server, secondLaunch({{"GotRoyalGiftFirstFrost2026", 1}}));
        game::checkForNews(w.rt());
        w.settle();
        // Closes the popup of the good item, so that it does not stay open during the bad polls.
        w.answer("No");
        ASSERT_EQ(settings::loadString(w.rt(), "SavedNewsAlert", ""), "SprinkleWeek");
        ASSERT_EQ(w.rt().globals().lootBagBoost, 2.5);
        ASSERT_TRUE(game::eventsDownloaded(w.rt()));
        // Copied by value before the bad replies, so the comparison at the end is with the old
        // table and not with itself.
        const nlohmann::json events = eventmanager::getEvents(w.rt());

        // Per file: the reply of this kind (bodies that would change something, were they read).
        auto serve = [&](const std::string& path, const std::string& good, const std::string& malformed,
                         const std::string& wrongType, const std::string& notFinite) {
            // Status, Slow and Dropped send the good body on purpose: the status, the delay or the
            // broken connection must be enough to reject it.
            switch (c.kind) {
                case Kind::Status: server.serve(path, test::ServedReply{.status = 503, .body = good}); break;
                // The good files stay on the server. This kind works by the change of address made
                // further down.
                case Kind::Refused: break;
                case Kind::Xml: server.serve(path, test::servedPage(test::kXmlErrorPage)); break;
                case Kind::Html: server.serve(path, test::servedPage(test::kHtmlPortalPage)); break;
                case Kind::Malformed: server.serve(path, test::servedFile(malformed)); break;
                case Kind::WrongType: server.serve(path, test::servedFile(wrongType)); break;
                case Kind::NotFinite: server.serve(path, test::servedFile(notFinite)); break;
                case Kind::Slow: server.serve(path, test::ServedReply{.body = good, .delayMs = 1500}); break;
                case Kind::Dropped: server.serve(path, test::ServedReply{.body = good, .drop = true}); break;
            }
        };
        serve("/SimulatorNews.json", otherNews.dump(), R"({"uniqueName": "Other", "title": )",
              with(otherNews, {{"uniqueName", 7}}).dump(), with(otherNews, {{"uniqueName", {"Other"}}}).dump());
        // The news and the gift hold no bare number to spoil, so their last body has another wrong
        // shape: here the record is a list instead of an object.
        serve("/RoyalGift.json", otherGift.dump(), R"({"UniqueName": "OtherGift")",
              with(otherGift, {{"UniqueName", nullptr}}).dump(), R"(["OtherGift"])");
        // If it were read, 9.0 would bring up the update prompt. The third body is the same number
        // inside quotes, which does not count as a number in a plain text file.
        serve("/iOSVersion.txt", "9.0", "nine", "\"9.0\"", "1e999");
        serve("/LootBagBoost.txt", "7", "seven", "\"7\"", "inf");
        serve("/DailyEvents500.json", R"({"Monday": ["Other"]})", R"({"Monday": )", "[1, 2]", "1e999");
        if (c.kind == Kind::Refused) {
            // The base now names a port where nothing listens.
            w.rt().globals().serverDomain = "http://127.0.0.1:1";
        }

        // Noted after the good polls, so the comparison covers the sounds that the bad replies
        // would cause.
        const int sounds = w.game().timesPlayed("royalgift");
        for (int poll = 0; poll < 2; ++poll) {
            game::checkForNews(w.rt());
            w.run(&game::checkLatestVersion);
            w.run(&game::pollRoyalGift);
            w.run(&game::checkLootBagBoost);
            w.run(&game::pollEvents);
            // A quarter of an hour also lets the game's own schedule run, so the bad replies are
            // met by the timed polls as well as by the direct calls.
            w.advance(15 * 60000);
        }
        EXPECT_FALSE(w.showing("Other News"));
        EXPECT_FALSE(w.showing(game::kUpdateTitle));
        EXPECT_EQ(settings::loadString(w.rt(), "SavedNewsAlert", ""), "SprinkleWeek");
        EXPECT_EQ(alphaOf(w.controls().royalGiftButton), 0);
        EXPECT_FALSE(w.controls().royalGift.has_value());
        EXPECT_EQ(w.game().timesPlayed("royalgift"), sounds);
        // The one value that may change: 1 after a failed request and otherwise the 2.5 from
        // before.
        EXPECT_EQ(w.rt().globals().lootBagBoost, c.lootFailed ? 1 : 2.5);
        EXPECT_EQ(eventmanager::getEvents(w.rt()), events);
        EXPECT_TRUE(w.opened().empty());
    }
}

// Makes one test for each entry of the table and names it by the entry's last field, so a failure
// names its kind and a single kind can be run alone.
INSTANTIATE_TEST_SUITE_P(EachKind, BadReplies, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- built, and started by nothing ---------------------------------------------------------------

TEST(DormantSteps, TheSpecialDayCheckAsksNothingAndItsReplyWouldUnlockTheItemOnce) {
    test::LoopbackServer server;
    PollWorld w(server);
    const auto before = server.requests().size();
    w.run(&game::checkForSpecialDay);
    // Compared with the count taken just before, because the world's own start has already sent
    // its requests.
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_EQ(settings::loadNumber(w.rt(), "UnlockedShowcaseSpecialDay3", 0), 0);

    // None of these is a day that unlocks an item, and the last one must not find its way into a
    // save key either.
    for (const char* reply : {"0", "", "99", "../Secret1"}) game::takeSpecialDayReply(w.rt(), std::string(reply));
    game::takeSpecialDayReply(w.rt(), std::nullopt);
    // Goes through the whole save and not just the expected key, since a bad reply that was
    // accepted would have stored its item under some other name.
    for (const auto& [key, value] : settings::saveTable(w.rt()).items())
        EXPECT_FALSE(key.starts_with("UnlockedShowcase")) << key;

    // The line end after the number is tolerated, as in the other plain text files.
    game::takeSpecialDayReply(w.rt(), std::string("3\n"));
    EXPECT_EQ(settings::loadNumber(w.rt(), "UnlockedShowcaseSpecialDay3", 0), 1);
    const int sounds = w.game().timesPlayed("secretfound");
    EXPECT_EQ(sounds, 1);
    game::takeSpecialDayReply(w.rt(), std::string("3"));
    EXPECT_EQ(w.game().timesPlayed("secretfound"), 1) << "only the first time";
}

TEST(DormantSteps, TheEventsCountdownPopsOnANewDayAndTurnsRedInTheLastHour) {
    test::LoopbackServer server;
    server.serve("/getservertime.php", test::ServedReply{.body = "dayMondaytime22:30", .type = "text/plain"});
    // The server time has a setting of its own for its address, so it is pointed at the loopback
    // server separately from the polled files.
    PollWorld w(server, WorldOptions{.settings = {{"serverTimeDomain", server.base()}}});
    pf::Group* button = w.controls().eventsButton;
    ASSERT_NE(button, nullptr);
    eventmanager::downloadServerTime(w.rt());
    w.settle();
    ASSERT_EQ(eventmanager::getDayOfWeek(w.rt()), "Monday");
    pf::Text* label = nullptr;
    // The label is found by its kind among the button's children. If there were several texts, the
    // last one would be taken.
    for (int i = 0; i < button->numChildren(); ++i)
        if (button->child(i)->kind() == pf::Kind::Text) label = static_cast<pf::Text*>(button->child(i));
    ASSERT_NE(label, nullptr);

    game::updateEventsCountdown(w.rt());
    EXPECT_EQ(w.state().display.dayOfWeek, "Monday");
    // The countdown runs to 23:59 and not to midnight: from 22:30 that is 1 hour and 29 minutes.
    EXPECT_EQ(label->text(), "01:29:00");
    EXPECT_EQ(alphaOf(button), 0) << "its alpha is left as it is";
    EXPECT_EQ(label->fill, (pf::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(button->xScale, 1) << "no pop below 500 cookies a second";

    // Changes the day and the hour together. From 23:10 to 23:59 is 49 minutes, so the label is
    // within its last hour and has to turn red.
    server.serve("/getservertime.php", test::ServedReply{.body = "dayTuesdaytime23:10", .type = "text/plain"});
    eventmanager::downloadServerTime(w.rt());
    w.settle();
    w.state().income.cookieCps = 501;
    game::updateEventsCountdown(w.rt());
    EXPECT_EQ(w.state().display.dayOfWeek, "Tuesday");
    EXPECT_EQ(label->text(), "00:49:00");
    EXPECT_EQ(label->fill, pf::Color::rgb255(208, 55, 22));
}

TEST(DormantSteps, TheFirstUpgradesHintWigglesOverAGreyLayerUntilTheButtonIsTouched) {
    test::LoopbackServer server;
    PollWorld w(server);
    pf::Group* upgrades = w.controls().upgradesButton;
    game::showUpgradeButtonFirstTime(w.rt());
    w.game().advance(250);
    pf::DisplayObject* layer = w.driver().firstByName("upgradeHint");
    ASSERT_NE(layer, nullptr);
    EXPECT_NEAR(layer->alpha, 0.45, 1e-9);
    // The topmost object at a point on the field is the layer, so a touch there does not reach a
    // cookie.
    EXPECT_EQ(polltest::topAt(w, 160, 240), layer) << "the layer swallows the field's touches";
    EXPECT_NE(upgrades->rotation, 0) << "wiggling";
    // The wiggle comes back by itself, so 6 seconds later the button must again be found turned.
    w.game().advance(6000);
    EXPECT_NE(upgrades->rotation, 0) << "wiggling again";

    // The touch lands on the button although the layer covers the field, so the button has to
    // stand above the layer.
    w.driver().tap(pf::Driver::centre(*upgrades).x, pf::Driver::centre(*upgrades).y);
    EXPECT_EQ(w.driver().firstByName("upgradeHint"), nullptr);
    // Longer than the 6 seconds after which the wiggle was seen again, so a repeat that was still
    // running would have had time to show.
    w.game().advance(7000);
    EXPECT_EQ(upgrades->rotation, 0) << "the wiggle has stopped";

    // A player who has pressed Upgrades gets no hint.
    test::LoopbackServer other;
    // The saved mark alone decides: the same call on this save adds no layer.
    PollWorld pressed(other, WorldOptions{.save = {{"HasPressedUpgrade", 1}}});
    game::showUpgradeButtonFirstTime(pressed.rt());
    EXPECT_EQ(pressed.driver().firstByName("upgradeHint"), nullptr);
}
