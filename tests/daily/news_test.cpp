// The news popup: which news file each platform reads, the download against a loopback server
// for every kind of reply, what the popup says on the first and later launches, and what "Yes"
// gives and opens.
#include <gtest/gtest.h>

#include "app/screentable.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/main.h"
#include "daily/giftworld.h"
#include "daily/newsalert.h"
#include "menus/upgradesscreennew.h"
#include "platform/http.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "support/loopbackserver.h"
#include "support/testgame.h"
#include "support/hud.h"

using namespace dd;
using gifttest::GiftWorld;

namespace {

// Puts one valid news item, whole or with some fields changed, through each stage from reply to
// reward. Items reach the game by takeNews, a real loopback download or an answered fake request;
// a world on a chosen launch then shows the popup and taps an answer. The checks read what is left
// behind: the held item, the saved seen name, balances, the per-item reward mark, the actions
// heard and the links opened. Most popup tests lean on these values, such as the amount 25 and the
// screen name "none", so a change here shifts their expected results.
const nlohmann::json kItem = {{"uniqueName", "SprinkleWeek"}, {"title", "Sprinkle Week!"},
                              {"message", "Gifts are waiting."},  {"buttonTextTable", {"Yes", "No"}},
                              {"value", 25},                      {"category", "rainbowcookie"},
                              {"screenName", "none"},             {"url", "https://doughdynasty.example/news"}};

// Starts from a copy of kItem, so the shared item stays as it is. A null in `fields` erases the
// key instead of storing a JSON null: {"value", nullptr} gives an item with no value at all. Any
// other value replaces or adds its key, whatever its type, which lets a case put a number where
// text belongs.
nlohmann::json itemWith(const nlohmann::json& fields) {
    nlohmann::json item = kItem;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->is_null()) item.erase(it.key());
        else item[it.key()] = *it;
    }
    return item;
}

// A game on its `launch`-th start, which the player taps through.
struct NewsWorld : GiftWorld {
    // The save holds one launch fewer than asked for, so launch 2 is stored as PlayCount 1. Two is
    // the default because the first launch shows the welcome even when an item is held.
    explicit NewsWorld(int launch = 2) : GiftWorld(gifttest::noonOf(2026, 100), {{"PlayCount", launch - 1}}) {}
    // The ticker's tap: the popup, its actions heard in `actions`.
    void showNews() {
        // The callback captures this world, so the world has to outlive the popup it shows.
        newsalert::showActualNews(rt(), [this](const std::string& what) {
            actions.push_back(what);
            // Sampled inside the callback because the order matters: a look after the answer would
            // find the screen open whether it came before or after the action.
            screenOpenAtAction = driver().firstByName("dailygiftscreen") != nullptr;
        });
    }
    // The item held, shown and answered "Yes".
    void sayYesTo(const nlohmann::json& item) {
        // A failed ASSERT returns only from this helper, not from the calling test, whose later
        // checks still run and fail as well.
        ASSERT_TRUE(newsalert::takeNews(rt(), item));
        showNews();
        answer("Yes");
    }
    const std::vector<std::string>& opened() { return rt().services().system->openedUrls(); }
    std::vector<std::string> actions;
    bool screenOpenAtAction = false;
};

// ---- addresses ----------------------------------------------------------------------------

TEST(NewsAddresses, EachPlatformKeepsItsOwnNewsFileAndTheFilesAreSettings) {
    // Three different addresses, so that a platform reading another one's file is caught.
    const newsalert::NewsAddresses addresses{.newsTableiOS = "https://a.example/i.json",
                                             .newsTableAndroid = "https://a.example/a.json",
                                             .newsTableKindle = "https://a.example/k.json"};
    // The simulator has no file of its own and is expected to read the iOS one.
    for (auto [platform, kept] : {std::pair{"ios", "https://a.example/i.json"}, std::pair{"android", "https://a.example/a.json"},
                                  std::pair{"kindle", "https://a.example/k.json"},
                                  std::pair{"simulator", "https://a.example/i.json"}}) {
        SCOPED_TRACE(platform);
        test::TestGame game(test::TestGameOptions{.platform = platform});
        runMain(game.rt());
        game.fakeHttp()->requests().clear();  // the scene's own download at start
        EXPECT_EQ(newsalert::newsAddress(game.rt()), "") << "none before new";
        newsalert::create(game.rt(), addresses);
        EXPECT_EQ(newsalert::newsAddress(game.rt()), kept);
        // The download asks for the kept file, stamped with the epoch seconds.
        newsalert::downloadNews(game.rt());
        // An ASSERT, because the next line indexes the first request and must not run on an empty
        // list.
        ASSERT_EQ(game.fakeHttp()->requests().size(), 1u);
        EXPECT_EQ(game.fakeHttp()->requests()[0].request.url, std::string(kept) + "?timeStamp=1798372800");
    }
    test::TestGame game;
    game.config().set("serverDomain", "https://content.example/");
    // Only Kindle gets an address of its own here. The other two are built from serverDomain plus
    // a file name, which shows that one override leaves the rest on the content server.
    game.config().set("newsTableKindle", "https://kindle.example/news.json");
    runMain(game.rt());
    const newsalert::NewsAddresses d = newsalert::defaultAddresses(game.rt());
    EXPECT_EQ(d.newsTableiOS, "https://content.example/iOSNews.json");
    EXPECT_EQ(d.newsTableAndroid, "https://content.example/AndroidNews.json");
    EXPECT_EQ(d.newsTableKindle, "https://kindle.example/news.json");
}

// ---- the download --------------------------------------------------------------------------

class NewsDownload : public ::testing::Test {
protected:
    // The timeout is set before runMain so that the game starts with it. One second against the
    // slow case's 2000 ms delay makes that case time out. Only the iOS address is given, as that
    // is the file this game asks for.
    NewsDownload() {
        // Generous for a loaded machine, yet well short of the slow reply below.
        game.config().set("contentServerTimeout", "1");
        runMain(game.rt());
        newsalert::create(game.rt(), {.newsTableiOS = server.url("/iOSNews.json")});
    }
    // Runs frames until the callback reports whether the item was taken. If it never does, the
    // EXPECT fails and the empty optional comes back, which equals neither true nor false, so the
    // caller's comparison fails too.
    std::optional<bool> download() {
        std::optional<bool> heard;
        newsalert::downloadNews(game.rt(), [&](bool taken) { heard = taken; });
        EXPECT_TRUE(test::runFramesUntil(game.engine(), [&] { return heard.has_value(); }));
        return heard;
    }
    // An empty string stands for no held item; a real item can't be confused with it, because an
    // empty name is refused.
    std::string held() {
        const auto& item = newsalert::heldNews(game.rt());
        return item ? item->uniqueName : "";
    }
    // Declared before the game, so it is built first, its address is ready for the constructor
    // body, and it is destroyed only after the game is gone.
    test::LoopbackServer server;
    // Real HTTP sends requests over a socket to the loopback server; with the fake client,
    // timeouts and dropped connections could not be exercised.
    test::TestGame game{test::TestGameOptions{.realHttp = true}};
};

// The good file comes first so that each later failure has something to lose. Failing replies must
// leave both the held item and its unseen state alone.
TEST_F(NewsDownload, AGoodFileIsHeldAndEveryFailedReplyKeepsIt) {
    EXPECT_FALSE(newsalert::hasNews(game.rt()));
    server.serve("/iOSNews.json", test::servedFile(kItem.dump()));
    EXPECT_EQ(download(), true);
    EXPECT_EQ(held(), "SprinkleWeek");
    EXPECT_TRUE(newsalert::hasNews(game.rt())) << "not shown yet";
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].params.at("timeStamp"), "1798372800");

    // The failing replies that carry a usable item carry this one, so wrongly accepting a body
    // would change the held name to "Other".
    const nlohmann::json other = itemWith({{"uniqueName", "Other"}});
    struct Case {
        const char* kind;
        test::ServedReply reply;
    } cases[] = {
        {"missing", test::servedStatus(404)},
        {"server error with a good body", test::ServedReply{.status = 500, .body = other.dump()}},
        {"xml page", test::servedPage(test::kXmlErrorPage)},
        {"html page", test::servedPage(test::kHtmlPortalPage)},
        {"not json", test::servedFile("uniqueName=Other")},
        {"a list", test::servedFile("[" + other.dump() + "]")},
        {"no name", test::servedFile(itemWith({{"uniqueName", nullptr}}).dump())},
        {"a name that is no text", test::servedFile(itemWith({{"uniqueName", 7}}).dump())},
        {"an empty name", test::servedFile(itemWith({{"uniqueName", ""}}).dump())},
        {"slow", test::ServedReply{.body = other.dump(), .delayMs = 2000}},
        {"dropped", test::ServedReply{.body = other.dump(), .drop = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Serving the same path again replaces the previous reply, so the game's address stays the
        // same throughout.
        server.serve("/iOSNews.json", c.reply);
        EXPECT_EQ(download(), false);
        EXPECT_EQ(held(), "SprinkleWeek");
        EXPECT_TRUE(newsalert::hasNews(game.rt()));
    }

    // An item already shown is held but is no news.
    settings::saveVar(game.rt(), newsalert::kSavedNewsKey, "Other");
    // The same body that was refused with status 500, or when late or cut off, is taken now that
    // it arrives whole. The name saved just above equals the item's, which is what makes hasNews
    // false.
    server.serve("/iOSNews.json", test::servedFile(other.dump()));
    EXPECT_EQ(download(), true);
    EXPECT_EQ(held(), "Other");
    EXPECT_FALSE(newsalert::hasNews(game.rt()));
    // Eleven failing cases plus the first and last good downloads make 13 requests: one per
    // download, with no retry even after a timeout or a dropped connection.
    EXPECT_EQ(server.count("/iOSNews.json"), static_cast<int>(std::size(cases)) + 2);
}

// ---- the popup -----------------------------------------------------------------------------

TEST(NewsPopup, TheFirstLaunchIsWelcomedAndLaterOnesShowTheItemOrNoNews) {
    struct Case {
        int launch;
        bool held;
        const char* title;
        const char* message;
    } cases[] = {
        {1, false, "Welcome!", newsalert::kWelcomeMessage},
        {1, true, "Welcome!", newsalert::kWelcomeMessage},
        {2, false, "No News", "There's nothing to see here! Check back often!"},
        {3, false, "No News", "There's nothing to see here! Check back often!"},
        {2, true, "Sprinkle Week!", "Gifts are waiting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launch) + (c.held ? " held" : ""));
        // A fresh world for each case, since showing an item saves its name and would alter the
        // next case.
        NewsWorld w(c.launch);
        if (c.held) {
            ASSERT_TRUE(newsalert::takeNews(w.rt(), kItem));
        }
        w.showNews();
        w.advance(320);
        EXPECT_TRUE(w.shows(c.title));
        EXPECT_TRUE(w.shows(c.message));
        // True only for the last case. The welcome and the no-news popup offer no "Yes", and they
        // save no name.
        const bool question = c.held && c.launch >= 2;
        EXPECT_EQ(w.shows("Yes"), question);
        // Shown means seen, before any answer.
        EXPECT_EQ(settings::loadString(w.rt(), newsalert::kSavedNewsKey, ""), question ? "SprinkleWeek" : "");
        // On a first launch the held item stays news: the welcome took its place, so it is kept
        // for a later launch.
        EXPECT_EQ(newsalert::hasNews(w.rt()), c.held && !question);
    }
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(newsalert::kWelcomeMessage).rfind("Congratulations on staring your journey in Dough Dynasty! ", 0), 0u);
}

// The reward is guarded by a saved mark whose key ends in the item's unique name. Two answers of
// "Yes" therefore pay 25, not 50, while the link is opened both times.
TEST(NewsPopup, YesGivesTheRewardOncePerItemAndOpensTheLinkEveryTime) {
    NewsWorld w;
    ASSERT_TRUE(newsalert::takeNews(w.rt(), kItem));
    for (int time = 0; time < 2; ++time) {
        w.showNews();
        w.answer("Yes");
    }
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 25);
    EXPECT_EQ(w.number("GotNewsRewardSprinkleWeek"), 1);
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "25");
    EXPECT_EQ(w.actions, (std::vector<std::string>{"url", "url"}));
    EXPECT_EQ(w.opened(), (std::vector<std::string>{kItem["url"], kItem["url"]}));

    // Another item has its own reward; "No" does nothing at all.
    ASSERT_TRUE(newsalert::takeNews(w.rt(), itemWith({{"uniqueName", "Second"}, {"value", 10}})));
    w.showNews();
    w.answer("No");
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 25);
    // The 0 passed here is the fallback for a key that was never saved.
    EXPECT_EQ(w.number("GotNewsRewardSecond", 0), 0);
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "25");
    w.showNews();
    w.answer("Yes");
    // 25 from the first item plus 10 from the second. The earlier "No" did not use up the second
    // reward.
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 35);
}

TEST(NewsPopup, EachCategoryOfTheNewsColumnIsGivenAndOthersOnlyMarked) {
    struct Case {
        nlohmann::json fields;
        // Null means that none of the watched keys may change, as for an unknown or absent
        // category.
        const char* raised;  // the one key that changes, or none
        double by;
        bool marked;  // GotNewsReward saved
    } cases[] = {
        {{{"category", "rainbowcookie"}, {"value", 5}}, "PlayerCurrencyHard", 5, true},
        {{{"category", "goldcookie"}, {"value", 2}}, "BoostGoldCookie", 2, true},
        {{{"category", "silvercookie"}, {"value", 2}}, "BoostSilverCookie", 2, true},
        {{{"category", "bronzecookie"}, {"value", 2}}, "BoostBronzeCookie", 2, true},
        {{{"category", "diamondcookie"}, {"value", 2}}, "BoostDiamondCookie", 2, true},
        {{{"category", "platinumcookie"}, {"value", 2}}, "BoostPlatinumCookie", 2, true},
        {{{"category", "candy"}, {"value", 5}}, nullptr, 0, true},
        {{{"category", "crystalcookie"}, {"value", 5}}, nullptr, 0, true},
        {{{"category", nullptr}, {"value", 5}}, nullptr, 0, true},
        // Nothing, or none at all: no reward and no mark.
        {{{"value", 0}}, nullptr, 0, false},
        {{{"value", nullptr}}, nullptr, 0, false},
    };
    // Candy and crystal are watched although no case raises them: their categories must be marked
    // as rewarded without paying anything.
    const char* keys[] = {"PlayerCurrencyHard", "PlayerCurrencyCandy", "BoostGoldCookie", "BoostSilverCookie",
                          "BoostBronzeCookie", "BoostDiamondCookie", "BoostPlatinumCookie", "BoostCrystalCookie"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        NewsWorld w;
        w.sayYesTo(itemWith(c.fields));
        // Checks every watched key, not just the raised one: two gold cookies must give
        // BoostGoldCookie 2 and leave the other seven at 0. The null test comes first because a
        // std::string can't be built from a null pointer.
        for (const char* key : keys) EXPECT_EQ(w.number(key, 0), c.raised && key == std::string(c.raised) ? c.by : 0) << key;
        EXPECT_EQ(w.number("GotNewsRewardSprinkleWeek", 0), c.marked ? 1 : 0);
        EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt())) << "redrawn with or without a reward";
        EXPECT_EQ(w.opened().size(), 1u) << "the link opens all the same";
    }
}

TEST(NewsPopup, AnItemWhoseAmountIsNotAWholeNumberUpTo10To15IsABadReply) {
    // Covers a fraction, text, negatives, both extremes of a double and a list. 1e15 + 2 is still
    // exact in a double, so it really lies just past the limit and does not round back onto it.
    for (const nlohmann::json& value : {nlohmann::json(0.5), nlohmann::json("25"), nlohmann::json(-1),
                                        nlohmann::json(-1e308), nlohmann::json(1.7e308), nlohmann::json(5e-324),
                                        nlohmann::json(1e15 + 2), nlohmann::json::array({25})}) {
        SCOPED_TRACE(value.dump());
        NewsWorld w;
        EXPECT_FALSE(newsalert::takeNews(w.rt(), itemWith({{"value", value}})));
        EXPECT_FALSE(newsalert::heldNews(w.rt()));
        // With nothing held, the popup still opens but has no item to pay from.
        w.showNews();
        EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);
        EXPECT_EQ(w.number("GotNewsRewardSprinkleWeek", 0), 0);
    }
    NewsWorld w;
    // The limit itself is included, so 1e15 is accepted and paid in full.
    w.sayYesTo(itemWith({{"value", 1e15}}));
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 1e15) << "the largest amount is paid";
}

TEST(NewsPopup, OnlyTheGamesOwnScreensAndWebLinksOpen) {
    // The screen name is looked at first. If it is text other than "none", the link is left alone,
    // even when that screen can't be opened: kItem's own url stays unopened in those cases. A name
    // that is "none", absent or not text leads to the url, which must begin with http or https in
    // either letter case.
    struct Case {
        nlohmann::json fields;
        const char* action;  // heard by the ticker, or none
        bool calendar;       // the named screen came up
        const char* link;    // handed to the system, or none
    } cases[] = {
        {{{"screenName", "dailygiftscreen"}}, "screen", true, nullptr},
        {{{"screenName", "nosuchscreen"}}, nullptr, false, nullptr},
        {{{"screenName", "dailygiftactual:3"}}, nullptr, false, nullptr},
        // Screens that show what only their caller has (a gift record, an amount): nothing opens,
        // least of all with a sample of its own.
        {{{"screenName", "royalgiftactual"}}, nullptr, false, nullptr},
        {{{"screenName", "customalertovens"}}, nullptr, false, nullptr},
        {{{"screenName", "none"}, {"url", "https://doughdynasty.example/a"}}, "url", false, "https://doughdynasty.example/a"},
        {{{"screenName", nullptr}, {"url", "http://doughdynasty.example/b"}}, "url", false, "http://doughdynasty.example/b"},
        {{{"screenName", 12}, {"url", "HTTPS://doughdynasty.example/c"}}, "url", false, "HTTPS://doughdynasty.example/c"},
        {{{"url", "doughdynasty://WELCOME"}}, nullptr, false, nullptr},
        {{{"url", "javascript:alert(1)"}}, nullptr, false, nullptr},
        {{{"url", "file:///etc/passwd"}}, nullptr, false, nullptr},
        {{{"url", nullptr}}, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        NewsWorld w;
        w.sayYesTo(itemWith(c.fields));
        w.advance(400);
        EXPECT_EQ(w.actions, c.action ? std::vector<std::string>{c.action} : std::vector<std::string>{});
        // Matters for the dailygiftscreen case: the action arrives while the screen is still
        // absent, which gives the caller time to make way.
        EXPECT_FALSE(w.screenOpenAtAction) << "the caller hears first";
        EXPECT_EQ(w.driver().firstByName("dailygiftscreen") != nullptr, c.calendar);
        EXPECT_EQ(w.opened(), c.link ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_EQ(w.number("PlayerCurrencyHard"), 25) << "the reward does not depend on where it leads";
        EXPECT_EQ(w.number("StickerPackWelcome", 0), 0) << "no reward code redeemed";
    }
}

TEST(NewsPopup, APlayerTapsTheHubsTickerAndSaysYesToTheDownloadedItem) {
    NewsWorld w;
    newsalert::create(w.rt(), newsalert::defaultAddresses(w.rt()));
    newsalert::downloadNews(w.rt());
    // Answers the pending request whose address contains this file name; the item counts as news
    // only once this reply is in.
    ASSERT_TRUE(w.game().fakeHttp()->answer("iOSNews.json", 200, itemWith({{"screenName", "dailygiftscreen"}}).dump()));
    ASSERT_TRUE(newsalert::hasNews(w.rt()));

    upgradesscreennew::create(w.rt());
    w.advance(400);
    w.tap(w.driver().firstByName("tickerStrip"));
    w.closeAlert();  // the ticker's own line, over the news popup
    // Already false before "Yes" is tapped, because showing the item is what marks it seen.
    EXPECT_FALSE(newsalert::hasNews(w.rt()));
    w.answer("Yes");
    w.advance(400);
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 25);
    // The "screen" action reached the hub through the ticker, and the hub closed itself in
    // response.
    EXPECT_EQ(w.driver().firstByName("upgradesscreennew"), nullptr) << "the hub made way";
    EXPECT_NE(w.driver().firstByName("dailygiftscreen"), nullptr);
}

TEST(NewsPopup, TheItemsTextsArePlainAndBounded) {
    const std::string e = "\xC3\xA9";  // two bytes
    // One single byte followed by two-byte characters gives 301 bytes. A cut at 200 would split
    // the character in bytes 199 and 200, so the text has to end at 199.
    std::string longText = "x";
    while (longText.size() < 300) longText += e;
    // A title is flattened to one line while a message keeps its line breaks. An invalid byte
    // becomes the three-byte replacement character, and a title or message that is not text
    // becomes empty without the item being refused.
    struct Case {
        nlohmann::json fields;
        std::string title, message;
    } cases[] = {
        {{{"title", "Two\nlines"}, {"message", "Two\nlines"}}, "Two lines", "Two\nlines"},
        {{{"title", "Bad \xFF"}, {"message", "Bad \xFF"}}, "Bad \xEF\xBF\xBD", "Bad \xEF\xBF\xBD"},
        {{{"title", longText}, {"message", longText}}, longText.substr(0, 199), longText.substr(0, 199)},
        {{{"title", 4}, {"message", nullptr}}, "", ""},
    };
    for (const Case& c : cases) {
        // The default dump throws on invalid UTF-8, which one case contains on purpose, so bad
        // bytes are replaced for the trace.
        SCOPED_TRACE(c.fields.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        const auto item = newsalert::readRecord(itemWith(c.fields));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title, c.title);
        EXPECT_EQ(item->message, c.message);
    }
    // Unlike the texts, the name is essential: a record that is no object, or whose name is absent
    // or not text, is refused outright.
    for (const nlohmann::json& refused : {nlohmann::json::array(), nlohmann::json("SprinkleWeek"),
                                          itemWith({{"uniqueName", nullptr}}), itemWith({{"uniqueName", true}})})
        EXPECT_FALSE(newsalert::readRecord(refused)) << refused.dump();
    // A name is one plain line too: it becomes a save key.
    EXPECT_EQ(newsalert::readRecord(itemWith({{"uniqueName", "A\nB"}}))->uniqueName, "A B");
}

TEST(NewsScreens, TheTableShowsEachStateOfThePopup) {
    // The part after the colon overrides the launch count: on launch 1, "later" still gives the
    // no-news popup and "news" shows the item instead of the welcome.
    struct Case {
        const char* arg;
        int launch;
        const char* shows;
    } cases[] = {
        {"newsalert", 1, "Welcome!"},
        {"newsalert", 2, "No News"},
        {"newsalert:later", 1, "No News"},
        {"newsalert:news", 1, "Sprinkle Week!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        NewsWorld w(c.launch);
        ASSERT_TRUE(screentable::open(w.rt(), c.arg));
        w.advance(320);
        EXPECT_TRUE(w.shows(c.shows));
    }
    NewsWorld w;
    // An unknown state is refused instead of falling back to the plain popup.
    EXPECT_FALSE(screentable::open(w.rt(), "newsalert:sometimes"));
    // The download asks for this platform's news file under the content server.
    w.game().fakeHttp()->requests().clear();  // the scene's own download at start
    ASSERT_TRUE(screentable::open(w.rt(), "newsalert:download"));
    ASSERT_EQ(w.game().fakeHttp()->requests().size(), 1u);
    // Only the end of the address is matched, since the content server and the time stamp depend
    // on the settings and the clock.
    EXPECT_NE(w.game().fakeHttp()->requests()[0].request.url.find("/iOSNews.json?timeStamp="), std::string::npos);
    // The popup waits for this reply, and the default second launch lets it show the item rather
    // than the welcome.
    w.game().fakeHttp()->answer("iOSNews.json", 200, kItem.dump());
    w.advance(320);
    EXPECT_TRUE(w.shows("Sprinkle Week!"));
}

}  // namespace
