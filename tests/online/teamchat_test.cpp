// Team chat played as a player plays it: against our multiplayer service on loopback (the
// stand-in), against hand-made replies from a loopback server (messages of the wrong type,
// answers that come late), and once as a scripted run of the desktop build. The tables pin
// the ages, the scroll depths and the cuts of the chat dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/multiplayerservice.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "online/multiplayerclient.h"
#include "online/teamchatscreen.h"
#include "online/teamchattextfield.h"
#include "platform/driver.h"
#include "platform/net/curl_http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/widgets/scroll_view.h"
#include "support/loopbackserver.h"
#include "support/samplenews.h"
#include "support/testgame.h"

using namespace dd;
namespace mm = dd::multiplayerManager;
using Json = nlohmann::json;
using Service = app::MultiplayerService;

namespace {

constexpr double kNow = 1798372800;  // the games' clock at the start

// ---- tables -------------------------------------------------------------------------------------

TEST(ChatTables, AgesCountSecondsThenMinutesThenHoursAndMinutes) {
    // Anything up to five seconds, a negative age and NaN all read "00s". From there the units are
    // cut and not rounded: 59.9 is "59s", and 3700 seconds, one hour, one minute and 40 seconds,
    // is "01h 01m". The hours stop at 999999, so a huge age still gives a bounded text.
    const std::pair<double, const char*> cases[] = {
        {3, "00s"},        {5, "00s"},       {-40, "00s"},      {NAN, "00s"},           {6, "06s"},
        {42, "42s"},       {59.9, "59s"},    {60, "01m"},       {75, "01m"},            {3599, "59m"},
        {3600, "01h 00m"}, {3700, "01h 01m"}, {11100, "03h 05m"}, {360000, "100h 00m"}, {1e300, "999999h 59m"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(teamchatscreen::ageText(seconds), text) << seconds;
}

TEST(ChatTables, TheNewestIsFiftyEightPointsAMessageDownFromFourHundredToTwoThousandNineHundred) {
    // Up to six messages need no scrolling. From seven on it is 58 points each, 7 * 58 = 406, and
    // the count stops at 50, so 60 entries give the same 2900 as 50.
    const std::pair<std::size_t, double> cases[] = {{0, 0}, {5, 0}, {6, 0}, {7, 406}, {10, 580}, {50, 2900}, {60, 2900}};
    for (const auto& [entries, depth] : cases) EXPECT_EQ(teamchatscreen::scrollDepth(entries), depth) << entries;
}

TEST(ChatTables, TheBoxKeepsOneHundredBytesAtAWholeCharacterWithoutLineBreaks) {
    // 105 bytes with 10 line breaks among the first 100: 90 bytes are left.
    std::string pasted;
    for (int i = 0; i < 10; ++i) pasted += "abcdefghi\n";
    pasted += "vwxyz";
    // Guards the arithmetic of the first case. The cut to 100 bytes comes before the line breaks
    // are removed: that loses "vwxyz" and then ten breaks, leaving 90. The other order would leave
    // 95.
    ASSERT_EQ(pasted.size(), 105u);
    const std::string e = "\xC3\xA9";  // a letter of two bytes
    std::string fiftyOne, aThenFifty = "a";
    for (int i = 0; i < 51; ++i) fiftyOne += e;
    for (int i = 0; i < 50; ++i) aThenFifty += e;
    const struct {
        std::string typed;
        std::size_t bytes;
    } cases[] = {
        {pasted, 90},
        {fiftyOne, 100},
        {aThenFifty, 99},  // the last letter would straddle byte 100
        {"two\r\nlines", 8},
        {"", 0},
        {std::string(100, 'x'), 100},
    };
    // The counter shows bytes and not letters, so fifty two-byte letters already read "100/100".
    for (const auto& c : cases) {
        const std::string kept = teamchattextfield::tidied(c.typed);
        EXPECT_EQ(kept.size(), c.bytes) << c.typed;
        EXPECT_EQ(kept.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(teamchattextfield::counterText(kept), std::to_string(c.bytes) + "/100");
    }
    EXPECT_EQ(teamchattextfield::tidied(pasted), "abcdefghiabcdefghiabcdefghiabcdefghiabcdefghiabcdefghiabcdefghiabcdefghiabcdefghiabcdefghi");
}

// ---- the player at the chat ------------------------------------------------------------------------

// What a test reads and does on the chat screen (and its dialog), wherever its replies come from.
class ChatPlayer {
public:
    // Keeps a reference to the game and builds the driver from its engine, so the game must be
    // fully built first and must outlive this object. The worlds below ensure that by listing the
    // base that holds the game first.
    explicit ChatPlayer(test::TestGame& game) : game_(game), driver_(game.engine()) {}

    Runtime& rt() { return game_.rt(); }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }
    // Waits in real time for the next reply and hands it in with one frame (the virtual clock
    // hardly moves).
    bool hear() {
        // The wait has a limit, so a reply that never comes gives false and a failed assertion
        // instead of a hang. The frame is what hands the reply to the game's callbacks.
        if (!game_.engine().waitForPosted(static_cast<double>(test::kReplyWait.count()))) return false;
        game_.engine().advanceFrame();
        return true;
    }
    // Runs frames until every request the game sent has had its answer handed in: by then the
    // service has heard each of them.
    bool settled() {
        // The cast succeeds only for a game built with realHttp; with another client this returns
        // false and does not claim that the requests are done.
        auto* http = dynamic_cast<pf::CurlHttp*>(game_.services().http);
        return http && test::runFramesUntil(game_.engine(), [http] { return http->outstanding() == 0; });
    }

    teamchatscreen::ChatScreen& open() {
        teamchatscreen::ChatScreen& chat = teamchatscreen::create(rt());
        // The id is kept rather than the screen, so onScreen can still ask after the screen has
        // been removed. Before the first open it is 0, which counts as not on screen.
        group_ = chat.screen().group()->id();
        return chat;
    }
    // The chat screen while it is still on screen.
    bool onScreen() { return group_ && game_.engine().findById(group_); }

    void press(const pf::DisplayObject* o) {
        // Covers lookups that found nothing. The assertion returns from this helper alone, so the
        // calling test goes on and its later expectations still run.
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.press(c.x, c.y);
        driver_.release(c.x, c.y);
    }
    void pressNamed(const std::string& name) { press(driver_.firstByName(name)); }
    pf::DisplayObject* dialog() {
        auto all = driver_.findByName("teamDialog");
        return all.empty() ? nullptr : all.back();
    }
    // Searches the dialog's own tree, so a "yes" or "no" elsewhere on the stage cannot be picked
    // by mistake. It goes depth first, tests an object before its children and takes the children
    // from last to first; without a dialog it returns null.
    pf::DisplayObject* inDialog(const std::string& name) {
        std::function<pf::DisplayObject*(pf::DisplayObject*)> find = [&](pf::DisplayObject* o) -> pf::DisplayObject* {
            if (!o) return nullptr;
            if (o->name == name) return o;
            if (auto* g = dynamic_cast<pf::Group*>(o))
                for (int i = g->numChildren() - 1; i >= 0; --i)
                    if (auto* hit = find(g->child(i))) return hit;
            return nullptr;
        };
        return find(dialog());
    }
    pf::TextField* box() { return dynamic_cast<pf::TextField*>(inDialog("teamDialogField")); }
    // The byte counter is read from the dialog's title object. An empty result means that there is
    // no dialog or that its title is not a text.
    std::string counter() {
        auto* t = dynamic_cast<pf::Text*>(inDialog("teamDialogTitle"));
        return t ? t->text() : "";
    }
    // Hands the text to the native UI as keyboard input, then runs two frames before the test
    // looks at the box. Callers first let the dialog finish opening, since the box has no focus
    // until then.
    void type(const std::string& text) {
        ASSERT_TRUE(game_.services().nativeUi->type(text));
        game_.engine().advanceFrame();
        game_.engine().advanceFrame();
    }

    // The rows are a fixed set that is hidden and shown by alpha, so exactly 1 marks a row in use.
    // The senders come back in row order, which lets a test compare the whole list at once.
    std::vector<std::string> shownSenders(const teamchatscreen::ChatScreen& chat) {
        std::vector<std::string> out;
        for (const auto& r : chat.rows())
            if (r.group->alpha == 1) out.push_back(r.sender->text());
        return out;
    }
    // Counts entries in the alert log whose title and message both match exactly. A test can thus
    // tell that the failure was reported once and not once for each poll.
    int popups(const std::string& title, const std::string& message) {
        int n = 0;
        for (const auto& s : rt().get<customalert::Log>().shown) n += s.title == title && s.message == message;
        return n;
    }
    int failures() { return popups(teamchatscreen::kFailedTitle, teamchatscreen::kFailedMessage); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }

private:
    test::TestGame& game_;
    pf::Driver driver_;
    pf::ObjectId group_ = 0;
};

// Our stand-in service on loopback and a game that talks to it through the real HTTP client.
struct ServiceAndGame {
    // The service's clock is a function that reads serviceNow at every call, so changing that
    // member between messages gives each its own time. The capture of this ties the service to
    // this object's address.
    explicit ServiceAndGame(double slowMs)
        : service(Service::Options{.slowMs = slowMs, .clock = [this] { return serviceNow; }}),
          game(test::TestGameOptions{.realHttp = true}) {}
    double serviceNow = kNow;  // when the service says a message was sent
    Service service;
    test::TestGame game;  // after the service: the client goes first
};

// A player on team "Chatters" at the stand-in (or on no team).
class ChatWorld : private ServiceAndGame, public ChatPlayer {
public:
    // Settings for one world. A test names only what differs, as in {.onTeam = false}.
    struct Def {
        bool onTeam = true;
        double slowMs = 400;
    };
    // A separate constructor and not a default argument: the default values inside Def cannot be
    // used in a default argument while ChatWorld itself is still incomplete.
    ChatWorld() : ChatWorld(Def{}) {}
    // Sets up the player as the chat expects to find it. The service is started before its address
    // is put into the globals, the player is added before the id is saved, and the team exists
    // before it is joined.
    explicit ChatWorld(Def def) : ServiceAndGame(def.slowMs), ChatPlayer(game) {
        EXPECT_TRUE(service.start());
        rt().globals().multiplayerEnabled = true;
        rt().globals().multiplayerDomain = service.base();
        uid_ = service.addPlayer("Me");
        settings::saveVar(rt(), "ServerPlayerID", uid_);
        if (def.onTeam) {
            team_ = service.addTeam("Chatters", 4321);
            bool joined = false;
            mm::joinTeam(rt(), "Chatters", 4321, [&](auto& r) { joined = r && r->result == "success"; });
            // The order inside the condition matters: hear delivers the reply that runs the
            // callback, and only then does joined have its value.
            EXPECT_TRUE(hear() && joined);
            // Joining through the client directly goes past the team dialogs, so the team name is
            // put into the save here. A screen built without it treats the service's answer as a
            // failure.
            settings::saveVar(rt(), "TeamName", "Chatters");
        }
        // Drops the join from the log, so the tests see only the requests that come after the
        // set-up.
        service.clearLog();
    }

    Service& standIn() { return service; }
    const std::string& uid() const { return uid_; }
    void post(const std::string& sender, const std::string& text, double secondsAgo = 0) {
        // The service stamps a message with its own clock, so the clock is set back first: 75
        // seconds ago means kNow - 75. It stays there until the next post sets it again.
        serviceNow = kNow - secondsAgo;
        service.addMessage(team_, sender, text);
    }
    // Chat requests the service has heard, and their paths.
    std::vector<std::string> polls() {
        std::vector<std::string> out;
        for (const auto& l : service.log())
            if (l.path.rfind("/Chat/latestMessages/", 0) == 0) out.push_back(l.path);
        return out;
    }
    // Waits until the service has heard `n` polls in all.
    bool heardPolls(std::size_t n) {
        // A request sent on the virtual clock still travels in real time, so this watches the
        // service's log against the steady clock. It returns as soon as n polls are there and
        // gives up after the reply limit. No frames run meanwhile, so no reply is handed in here.
        const auto end = std::chrono::steady_clock::now() + test::kReplyWait;
        while (polls().size() < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::string uid_;
    long long team_ = 0;
};

TEST(TeamChat, OpensOnFiftyHiddenRowsAndTheLoadingPanelThenFillsThemFromTheFirstAnswer) {
    ChatWorld w;
    w.rt().globals().menuAlpha = 0.7;
    // The order of posting sets the ids 1, 2 and 3, and the rows follow that order and not the
    // ages.
    w.post("Pal", "seventy-five seconds ago", 75);
    w.post("Crumb Queen", "an hour and more ago", 3700);
    w.post("Pal", "just now", 3);
    teamchatscreen::ChatScreen& chat = w.open();
    EXPECT_EQ(chat.screen().group()->alpha, 0.7) << "drawn at menuAlpha";
    for (const auto& r : chat.rows()) EXPECT_EQ(r.group->alpha, 0);
    EXPECT_EQ(chat.rows()[49].group->y, 48 + 66 * 49);
    EXPECT_EQ(chat.loading()->group()->alpha, 1);
    // The service must have heard the poll before its path is read. The path ends in 0 because no
    // latest message has been saved yet.
    ASSERT_TRUE(w.heardPolls(1));
    EXPECT_EQ(w.polls()[0], "/Chat/latestMessages/" + w.uid() + "/0");

    ASSERT_TRUE(w.hear());
    EXPECT_EQ(chat.loading()->group()->alpha, 0);
    EXPECT_EQ(w.shownSenders(chat), (std::vector<std::string>{"Pal", "Crumb Queen", "Pal"}));
    EXPECT_EQ(chat.rows()[0].age->text(), "01m");
    EXPECT_EQ(chat.rows()[1].age->text(), "01h 01m");
    EXPECT_EQ(chat.rows()[2].age->text(), "00s");
    EXPECT_EQ(chat.rows()[2].message->text(), "just now");
    EXPECT_EQ(chat.rows()[3].group->alpha, 0) << "rows past the list stay hidden";
    EXPECT_EQ(settings::loadNumber(w.rt(), "LatestChatMessage", 0), 3);

    // Every 3 seconds it asks again, from the newest shown; ages move on as the rows refill.
    w.advance(3000);
    // The second poll asks from 3, the id just saved. The newest message was 3 seconds old and 3
    // more have passed, hence "06s" below.
    ASSERT_TRUE(w.heardPolls(2));
    EXPECT_EQ(w.polls()[1], "/Chat/latestMessages/" + w.uid() + "/3");
    ASSERT_TRUE(w.hear());
    EXPECT_EQ(chat.rows()[2].age->text(), "06s");
    // Six more seconds bring two more polls, four in all.
    w.advance(6000);
    EXPECT_TRUE(w.heardPolls(4));
    EXPECT_TRUE(chat.polling());
}

TEST(TeamChat, AMessageBelowTheLatestShownIsShownButNeverLowersIt) {
    ChatWorld w;
    // The latest id is 10 while the only message kept in the save is 4, and the service has
    // nothing to add. The saved id must stay the larger of the two: taking 4 would make the next
    // poll ask for messages already seen.
    settings::saveVar(w.rt(), "LatestChatMessage", 10);
    settings::saveVar(w.rt(), "OldChatMessages",
                      Json::array({{{"messageId", 4}, {"sender", "Old Friend"}, {"senderColor", 2}, {"time", kNow - 30},
                                    {"message", "kept from before"}}}));
    teamchatscreen::ChatScreen& chat = w.open();
    ASSERT_TRUE(w.hear());
    EXPECT_EQ(w.shownSenders(chat), std::vector<std::string>{"Old Friend"});
    EXPECT_EQ(settings::loadNumber(w.rt(), "LatestChatMessage", 0), 10);
    EXPECT_EQ(chat.highestShown(), 10);
}

TEST(TeamChat, ScrollsToTheNewestOverHalfASecondOnceTheFirstAnswerCame) {
    for (const auto& [messages, depth] : {std::pair{5, 0.0}, {10, 580.0}, {50, 2900.0}}) {
        SCOPED_TRACE(messages);
        ChatWorld w;
        for (int i = 0; i < messages; ++i) w.post("Pal", "message " + std::to_string(i));
        teamchatscreen::ChatScreen& chat = w.open();
        ASSERT_TRUE(w.hear());
        // The first look falls inside the half second of the movement and the second, at 550
        // milliseconds, after its end. Scrolling down the list makes the position negative, so
        // being on the way means greater than -depth.
        w.advance(250);
        const double halfway = chat.list()->scrollPosition().y;
        w.advance(300);
        EXPECT_EQ(chat.list()->scrollPosition().y, -depth);
        if (depth > 0) {
            EXPECT_GT(halfway, -depth) << "it moves there, not at once";
        }
    }
}

TEST(TeamChat, InAFullChatANewMessageMovesTheOthersUpAndTheOldestGoes) {
    ChatWorld w;
    // Fills all fifty rows, so the two messages that follow have no free row to go to.
    for (int i = 1; i <= 50; ++i) w.post("Pal " + std::to_string(i), "message " + std::to_string(i));
    teamchatscreen::ChatScreen& chat = w.open();
    ASSERT_TRUE(w.hear());
    w.post("Pal 51", "message 51");
    w.post("Pal 52", "message 52");
    w.advance(3000);
    ASSERT_TRUE(w.hear());
    for (std::size_t n = 0; n < chat.rows().size(); ++n) {
        const auto& row = chat.rows()[n];
        // With 52 messages and 50 rows the first two drop out: row 0 shows number 3 and row 49
        // shows number 52. The places stay as they were, 66 points apart.
        EXPECT_EQ(row.sender->text(), "Pal " + std::to_string(n + 3));
        EXPECT_EQ(row.message->text(), "message " + std::to_string(n + 3));
        EXPECT_EQ(row.group->y, 48 + 66.0 * static_cast<double>(n)) << "row " << n << " in its place";
        EXPECT_EQ(row.group->alpha, 1);
    }
}

TEST(TeamChat, TheDialogSendsWhatWasTypedFormEncodedAndTheRepollShowsIt) {
    ChatWorld w;
    w.post("Pal", "anyone there?", 20);
    teamchatscreen::ChatScreen& chat = w.open();
    ASSERT_TRUE(w.hear());
    w.advance(200);
    // Leaves the send as the first request in the log. The waits up to the send stay well below
    // three seconds, so the poll heard after it is the one that the send's reply set off, not the
    // timed one.
    w.standIn().clearLog();
    const int clicks = w.played("click");
    w.pressNamed("chatButton");
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_NE(w.dialog(), nullptr);
    EXPECT_EQ(w.counter(), "0/100");
    // The dialog needs this time to open, and the box takes the focus only then.
    w.advance(320);
    ASSERT_NE(w.box(), nullptr);
    EXPECT_TRUE(w.box()->hasFocus()) << "the box takes the keyboard once the dialog is open";
    w.type("Me & you = 100%+ bakers");
    EXPECT_EQ(w.counter(), "23/100");

    w.press(w.inDialog("yes"));
    // Counted at the press of Yes, before any reply has been handed in.
    EXPECT_EQ(settings::loadNumber(w.rt(), "StatChatMessagesSent", 0), 1);
    ASSERT_TRUE(w.hear());  // the send's reply: then the newest are asked for
    const auto log = w.standIn().log();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0].path, "/Chat/Send");
    // Spaces become "+", and the characters that have a meaning in a form are escaped. A bare "&"
    // would end the message field early, and a bare "+" would be read back as a space.
    EXPECT_EQ(log[0].body, "UID=" + w.uid() + "&message=Me+%26+you+%3D+100%25%2B+bakers");
    ASSERT_TRUE(w.heardPolls(1));
    ASSERT_TRUE(w.hear());
    EXPECT_EQ(w.shownSenders(chat), (std::vector<std::string>{"Pal", "Me"}));
    EXPECT_EQ(chat.rows()[1].message->text(), "Me & you = 100%+ bakers");
    EXPECT_EQ(settings::loadNumber(w.rt(), "LatestChatMessage", 0), 2);
    w.advance(400);
    EXPECT_EQ(w.dialog(), nullptr);
}


TEST(TeamChat, YesOnAnEmptyBoxAndNoSendNothing) {
    ChatWorld w;
    w.open();
    ASSERT_TRUE(w.hear());
    w.advance(200);
    w.standIn().clearLog();
    // Yes is pressed on an empty box, No with words in it. Both click and close the dialog, and
    // neither sends or counts a message.
    for (const char* button : {"yes", "no"}) {
        SCOPED_TRACE(button);
        w.pressNamed("chatButton");
        w.advance(320);
        if (std::string(button) == "no") w.type("never mind");
        const int clicks = w.played("click");
        w.press(w.inDialog(button));
        EXPECT_EQ(w.played("click"), clicks + 1);
        w.advance(400);
        EXPECT_EQ(w.dialog(), nullptr);
    }
    EXPECT_EQ(settings::loadNumber(w.rt(), "StatChatMessagesSent", 0), 0);
    // Polls may stand in the log as well, so each path is checked instead of expecting an empty
    // log.
    for (const auto& l : w.standIn().log()) EXPECT_NE(l.path, "/Chat/Send");
}

// Polls sent within nine seconds after the screen's failure, which must be none.
std::size_t pollsAfter(ChatWorld& w) {
    // Nine seconds would hold three timed polls. Waiting until the client has settled keeps a
    // request still on its way from being missed by the second count.
    const std::size_t before = w.polls().size();
    w.advance(9000);
    EXPECT_TRUE(w.settled());
    return w.polls().size() - before;
}

TEST(TeamChat, AFailedAnswerOrNoTeamShowsOopsDimsChatAndStopsThePollsForGood) {
    // A fault of the service after the rows were filled: they keep what they show.
    for (const auto fault : {Service::Fault::ServerError, Service::Fault::Html, Service::Fault::BadJson}) {
        SCOPED_TRACE(static_cast<int>(fault));
        ChatWorld w;
        w.post("Pal", "hello");
        teamchatscreen::ChatScreen& chat = w.open();
        ASSERT_TRUE(w.hear());
        // Set only after a good first answer, so the failure meets rows that already show "Pal".
        // The next timed poll is the one that fails.
        w.standIn().setFault(Service::Route::LatestMessages, fault);
        w.advance(3000);
        ASSERT_TRUE(w.hear());
        EXPECT_EQ(w.failures(), 1);
        EXPECT_EQ(chat.chatButton()->alpha, 0.5);
        EXPECT_FALSE(chat.polling());
        EXPECT_EQ(w.shownSenders(chat), std::vector<std::string>{"Pal"});
        EXPECT_EQ(pollsAfter(w), 0u);
    }
    // No team saved when the screen was built: the service's answer counts as a failure.
    ChatWorld w({.onTeam = false});
    // This player never joined and has no TeamName in the save. The loading panel must go here
    // too, although no rows were ever filled.
    teamchatscreen::ChatScreen& chat = w.open();
    ASSERT_TRUE(w.hear());
    EXPECT_EQ(w.failures(), 1);
    EXPECT_EQ(chat.loading()->group()->alpha, 0);
    EXPECT_EQ(chat.chatButton()->alpha, 0.5);
    EXPECT_EQ(pollsAfter(w), 0u);

    // CHAT, dimmed, only says so.
    w.advance(400);
    // The alert about the failure is closed first, so that the press reaches the CHAT button.
    ASSERT_TRUE(w.driver().tapText("Close"));
    w.advance(300);
    const int refused = w.played("notenough");
    w.pressNamed("chatButton");
    EXPECT_EQ(w.played("notenough"), refused + 1);
    EXPECT_EQ(w.popups("Oops!", teamchatscreen::kDimmedMessage), 1);
    EXPECT_EQ(w.dialog(), nullptr);
}

TEST(TeamChat, BackAndTheBackKeyLeaveForTheHubAndThePollsStop) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        ChatWorld w;
        w.open();
        ASSERT_TRUE(w.hear());
        w.advance(200);
        const int clicks = w.played("click");
        if (key)
            EXPECT_TRUE(w.driver().key("back"));
        else
            w.pressNamed("backButton");
        EXPECT_EQ(w.played("click"), clicks + 1);
        pf::DisplayObject* hub = w.driver().firstByName("communityscreen");
        ASSERT_NE(hub, nullptr);
        // Looked at before any time passes, while the hub still stands left of its final place.
        // After the 300 milliseconds the chat screen must be gone from the engine.
        EXPECT_LT(hub->x, 0) << "the hub comes in from the left";
        w.advance(300);
        EXPECT_FALSE(w.onScreen());
        EXPECT_EQ(pollsAfter(w), 0u);
    }
}

TEST(TeamChat, ATouchThatMissesTheScreensControlsNeverReachesTheFieldBelow) {
    ChatWorld w;
    int reached = 0;
    // A rectangle over the whole 320 by 480 stage, made before the screen and therefore beneath
    // it. It takes and counts any touch that the screen lets through.
    pf::Shape* field = w.rt().engine().newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent&) { return ++reached, true; });
    w.open();
    ASSERT_TRUE(w.hear());
    w.advance(300);
    for (const auto& [x, y] : {std::pair{250.0, 450.0}, {40.0, 440.0}, {160.0, 380.0}}) w.driver().tap(x, y);
    EXPECT_EQ(reached, 0);
}

TEST(TeamChat, WithOnlinePlayOffTheLoadingPanelStaysAndOnlyBackAnswers) {
    ChatWorld w;
    // Switched off only now, because the set-up above has just joined the team through the
    // service.
    w.rt().globals().multiplayerEnabled = false;
    teamchatscreen::ChatScreen& chat = w.open();
    w.advance(6000);
    // Two poll intervals have passed without a request. That is not a failure, so no alert appears
    // and the panel stays; CHAT gives neither a dialog nor a click.
    EXPECT_TRUE(w.polls().empty());
    EXPECT_EQ(chat.loading()->group()->alpha, 1);
    EXPECT_EQ(w.failures(), 0);
    const int clicks = w.played("click");
    w.pressNamed("chatButton");
    EXPECT_EQ(w.dialog(), nullptr);
    EXPECT_EQ(w.played("click"), clicks);
    EXPECT_TRUE(w.driver().key("back"));
    w.advance(300);
    EXPECT_FALSE(w.onScreen());
}

// ---- hand-made replies ---------------------------------------------------------------------------

// A player on a team whose chat service is a loopback server answering what the test serves.
// The server and the game are built before the player that drives the game.
struct ServerAndGame {
    // Declared before the game, so the game and its client are destroyed first, while the server
    // still exists.
    test::LoopbackServer server;
    test::TestGame game{test::TestGameOptions{.realHttp = true}};
};

struct HandMade : ServerAndGame, ChatPlayer {
    // Nothing is joined here: the save is simply given a player id and a team name. The id "u1" is
    // part of the paths served below, so the two must agree.
    HandMade() : ChatPlayer(game) {
        rt().globals().multiplayerEnabled = true;
        rt().globals().multiplayerDomain = server.base();
        settings::saveVar(rt(), "ServerPlayerID", "u1");
        settings::saveVar(rt(), "TeamName", "Chatters");
    }
    // Replies are tied to the id a poll asks from: serveAfter(0, ...) answers the first poll of a
    // fresh save, serveAfter(1, ...) the one after message 1 was shown. The delay is in real
    // milliseconds.
    void serveAfter(int latest, const Json& messages, int delayMs = 0) {
        server.serve("/Chat/latestMessages/u1/" + std::to_string(latest),
                     test::ServedReply{.body = Json{{"messages", messages}}.dump(), .delayMs = delayMs});
    }
    int asked() {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path.rfind("/Chat/latestMessages/", 0) == 0;
        return n;
    }
};

// All fields but the id are taken as Json, so a test can put a value of the wrong type into any of
// them.
Json message(long long id, Json sender, Json text, Json time = kNow - 10, Json colour = 1) {
    return {{"messageId", id}, {"sender", std::move(sender)}, {"message", std::move(text)}, {"time", std::move(time)},
            {"senderColor", std::move(colour)}};
}

TEST(TeamChatReplies, OtherPlayersWordsArePlainOneLineTextInTheirColours) {
    HandMade h;
    // Row 0 has line breaks, row 1 is too long and has a colour out of range, row 2 holds markup,
    // format signs and a colour that is not a number, and row 3 holds control characters.
    h.serveAfter(0, Json::array({message(1, "Two\nLines", "first\nsecond", kNow - 10, 3),
                                 message(2, std::string(30, 'n'), std::string(150, 'm'), kNow - 10, 12),
                                 message(3, "<b>Bold</b>", "%s %n {{name}}", kNow - 10, "red"),
                                 message(4, "Pa\x7Fl\xC2\x85", "be\x1B[31mep\x07\ttab", kNow - 10, 2)}));
    teamchatscreen::ChatScreen& chat = h.open();
    ASSERT_TRUE(h.hear());
    const auto& rows = chat.rows();
    EXPECT_EQ(rows[3].sender->text(), "Pal") << "control characters are dropped";
    // The escape and bell characters vanish while the printable "[31m" after the first stays; the
    // tab becomes a space.
    EXPECT_EQ(rows[3].message->text(), "be[31mep tab");
    EXPECT_EQ(rows[0].sender->text(), "Two Lines");
    EXPECT_EQ(rows[0].message->text(), "first second");
    EXPECT_EQ(rows[1].sender->text(), std::string(20, 'n'));
    EXPECT_EQ(rows[1].message->text(), std::string(100, 'm'));
    EXPECT_EQ(rows[2].sender->text(), "<b>Bold</b>");
    EXPECT_EQ(rows[2].message->text(), "%s %n {{name}}");
    EXPECT_EQ(rows[0].sender->fill, mm::getPlayerNameColour(3));
    EXPECT_EQ(rows[1].sender->fill, mm::getPlayerNameColour(1)) << "an index past 8 is the first colour";
    // A colour that is not a number falls back to the first one and does not fail the answer,
    // unlike the wrong types in the next test.
    EXPECT_EQ(rows[2].sender->fill, mm::getPlayerNameColour(1));
    EXPECT_LE(rows[1].message->height(), 32) << "a long message fits the two lines of its box";
}

TEST(TeamChatReplies, AMessageOfTheWrongTypeFailsTheAnswerButTheRowsStay) {
    // Written out by hand because the helper takes the id as a number only.
    const Json idAsText = {{"messageId", "2"}, {"sender", "Pal"}, {"message", "id is text"}, {"time", kNow}};
    for (const Json& wrong : {message(2, 5, "sender is a number"), message(2, "Pal", nullptr),
                              message(2, "Pal", "time is text", "yesterday"), idAsText}) {
        SCOPED_TRACE(wrong.dump());
        HandMade h;
        // The good first answer raises the latest id to 1, and that leads the second poll to the
        // reply with the wrong message.
        h.serveAfter(0, Json::array({message(1, "Pal", "fine")}));
        h.serveAfter(1, Json::array({wrong}));
        teamchatscreen::ChatScreen& chat = h.open();
        ASSERT_TRUE(h.hear());
        ASSERT_EQ(h.shownSenders(chat), std::vector<std::string>{"Pal"});
        h.advance(3000);
        ASSERT_TRUE(h.hear());
        EXPECT_EQ(h.failures(), 1);
        EXPECT_EQ(chat.chatButton()->alpha, 0.5);
        EXPECT_EQ(h.shownSenders(chat), std::vector<std::string>{"Pal"});
        // The count is taken after the failure and compared once every request has been answered,
        // so a late poll would show up as a difference.
        const int asked = h.asked();
        h.advance(9000);
        ASSERT_TRUE(h.settled());
        EXPECT_EQ(h.asked(), asked) << "no more polls";
    }
}

TEST(TeamChatReplies, AMessageIdThatIsNotWholeBelow2To31FailsTheAnswerAndIsNeverSavedAsTheLatest) {
    // The first value is 2 to the 31st, one past the largest id allowed. The others are far too
    // large, negative or not whole.
    for (const double id : {2147483648.0, 9007199254740000.0, -1.0, 2.5, 1e300}) {
        SCOPED_TRACE(id);
        HandMade h;
        h.serveAfter(0, Json::array({message(1, "Pal", "fine")}));
        Json wrong = message(2, "Pal", "far ahead");
        // Overwritten after the helper has run, since its whole-number parameter could not carry
        // 2.5 or 1e300.
        wrong["messageId"] = id;
        h.serveAfter(1, Json::array({wrong}));
        teamchatscreen::ChatScreen& chat = h.open();
        ASSERT_TRUE(h.hear());
        h.advance(3000);
        ASSERT_TRUE(h.hear());
        EXPECT_EQ(h.failures(), 1);
        EXPECT_EQ(h.shownSenders(chat), std::vector<std::string>{"Pal"});
        // The save keeps the id of the last good message. A huge id saved here would be the one
        // that later polls ask from, and newer messages with ordinary ids would lie below it.
        EXPECT_EQ(settings::loadNumber(h.game.rt(), "LatestChatMessage", 0), 1);
    }
    // The largest id there is is taken.
    HandMade h;
    h.serveAfter(0, Json::array({message(2147483647, "Pal", "last of all")}));
    (void)h.open();
    ASSERT_TRUE(h.hear());
    EXPECT_EQ(settings::loadNumber(h.game.rt(), "LatestChatMessage", 0), 2147483647);
}

TEST(TeamChatReplies, AnAnswerThatComesAfterTheScreenLeftChangesNothingAndAFailedOneStillSaysSo) {
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good ? "good" : "failed");
        HandMade h;
        if (good)
            h.serveAfter(0, Json::array({message(7, "Pal", "too late")}), 400);
        else
            h.server.serve("/Chat/latestMessages/u1/0", test::ServedReply{.status = 500, .body = "down", .delayMs = 400});
        // The reply is held back for 400 real milliseconds, while the waits here are on the
        // virtual clock. So the screen can open, leave and be gone before the answer arrives.
        h.open();
        h.advance(200);
        ASSERT_TRUE(h.driver().key("back"));  // while the first poll is still out
        h.advance(300);
        ASSERT_FALSE(h.onScreen());
        // Long enough in real time for the late answer to come and be handed in.
        test::runFramesUntil(h.game.engine(), [] { return false; }, std::chrono::milliseconds(900));
        // The late message has id 7, so a save still at 0 shows that the answer was dropped.
        EXPECT_EQ(settings::loadNumber(h.rt(), "LatestChatMessage", 0), 0) << "nothing shown, nothing raised";
        EXPECT_EQ(h.failures(), good ? 0 : 1);
        EXPECT_EQ(h.asked(), 1);
    }
}

// ---- the dialog on its own --------------------------------------------------------------------------

TEST(ChatDialog, TheBoxTakesTheKeyboardLiftsThePanelAndKeepsItsTextTidy) {
    test::TestGame game;
    ChatPlayer p(game);
    std::vector<std::string> sent;
    // The callback collects what Yes hands over, so the dialog is tested here without a chat
    // screen or a server.
    teamdialog::Dialog& d = teamchattextfield::create(game.rt(), [&](const std::string& t) { sent.push_back(t); });
    ASSERT_NE(p.box(), nullptr);
    EXPECT_TRUE(p.box()->multiline());
    EXPECT_EQ(p.box()->def().width, 175);
    EXPECT_EQ(p.box()->def().height, 110);
    EXPECT_FALSE(p.box()->hasFocus());
    // Pressed while the dialog is still opening: the press must be ignored, or the dialog would
    // close before it was ready.
    p.press(d.noButton());
    EXPECT_FALSE(d.closing()) << "No answers only once the dialog has opened";
    p.advance(320);
    EXPECT_TRUE(p.box()->hasFocus());
    p.advance(120);
    // Taking 320 * 0.7 / 2 = 112 from the panel's y gives its upper edge, which must stand 10
    // points below the visible top.
    EXPECT_NEAR(d.panel()->y - 320 * 0.7 / 2, game.engine().minVisibleY() + 10, 0.01) << "lifted over the keyboard";

    std::string pasted;
    for (int i = 0; i < 10; ++i) pasted += "abcdefghi\n";
    pasted += "vwxyz";
    p.type(pasted);
    EXPECT_EQ(p.box()->text().size(), 90u);
    EXPECT_EQ(p.counter(), "90/100");

    p.press(d.yesButton());
    // Exactly one entry, and it is the tidied text: the callback receives the 90 bytes and not the
    // 105 that were pasted.
    EXPECT_EQ(sent, std::vector<std::string>{teamchattextfield::tidied(pasted)});
    EXPECT_EQ(settings::loadNumber(game.rt(), "StatChatMessagesSent", 0), 1);
    p.advance(120);
    EXPECT_NEAR(d.panel()->y, game.rt().globals().HEIGHT / 2, 0.01) << "back down";
    p.advance(300);
    EXPECT_EQ(p.dialog(), nullptr);
}

// Typing on past the 100 bytes the box keeps: after every key the caret stands after the last
// character of the last line, and inside the box.
TEST(ChatDialog, TheCaretStaysAtTheEndOfTheTextAndInsideTheBoxHoweverLongTheTyping) {
    test::TestGame game;
    ChatPlayer p(game);
    (void)teamchattextfield::create(game.rt(), [](const std::string&) {});
    // Covers both the opening and the lift of the panel. The box's edges are measured once below,
    // so the panel has to be at rest by then.
    p.advance(440);
    pf::TextField* box = p.box();
    ASSERT_NE(box, nullptr);
    pf::Shape* caret = nullptr;
    pf::Text* shown = nullptr;
    // The caret and the words have no names, so they are found by kind: the caret is the last
    // rectangle among the children, the words the first text.
    for (int i = 0; i < box->numChildren(); ++i) {
        if (box->child(i)->kind() == pf::Kind::Rect) caret = static_cast<pf::Shape*>(box->child(i));
        if (box->child(i)->kind() == pf::Kind::Text && !shown) shown = static_cast<pf::Text*>(box->child(i));
    }
    ASSERT_NE(caret, nullptr);
    ASSERT_NE(shown, nullptr);
    const pf::Point middle = pf::Driver::centre(*box);
    const double top = middle.y - box->def().height / 2, bottom = middle.y + box->def().height / 2;
    // Wide letters: the words outgrow the box's height and must be lifted to keep the end in sight.
    const std::string words = "WWWWWWWWWW WWWWWWWWWW ";
    // The box keeps 100 bytes, so the last 60 of the 160 keys arrive when it is already full, and
    // the caret must hold its place then too. The letters repeat every 22 keys.
    for (int i = 0; i < 160; ++i) {
        SCOPED_TRACE(i);
        p.type(words.substr(static_cast<std::size_t>(i) % words.size(), 1));
        const pf::Bounds c = caret->contentBounds();
        ASSERT_GE(c.yMin, top - 0.5);
        ASSERT_LE(c.yMax, bottom + 0.5);
        // On the last line of the words: its middle within that line's height.
        const pf::Bounds ink = shown->contentBounds();
        // The height of one line is that of the words divided by their number of lines, counted as
        // at least one to avoid dividing by zero.
        const double lineH = ink.height() / static_cast<double>(std::max<std::size_t>(shown->lines().size(), 1));
        ASSERT_NEAR((c.yMin + c.yMax) / 2, ink.yMax - lineH / 2, lineH / 2);
    }
    EXPECT_EQ(box->text().size(), 100u);
}

// ---- a scripted run of the desktop build -------------------------------------------------------------

TEST(TeamChatHarness, AScriptedRunJoinsATeamReadsTheChatSendsAMessageAndCountsThePolls) {
    // Holds the documents and the script of both runs, and is declared first so that the folder
    // outlives the two apps.
    test::TempDir dir;
    app::Options o;
    o.headless = true;
    // Both runs use this folder, so the team name saved by the first is there when the second
    // opens the chat.
    o.documents = dir.path() / "Documents";
    o.clock = kNow;
    o.settings["multiplayerEnabled"] = "1";
    const auto script = dir.path() / "chat.txt";
    std::string error;
    long long team = 0;
    {
        // The first run joins team Sprinkle Squad through the team dialogs.
        o.open = "changeteamname";
        // Lives in its own block, so the first app is gone before the second starts on the same
        // documents.
        app::App first(o);
        ASSERT_NE(first.multiplayerService(), nullptr);
        team = first.multiplayerService()->addTeam("Sprinkle Squad", 2468, 3);
        // The dialogs' Yes stands 50 points right of and 110 below the panel's centre, which
        // is lifted to 122 while the keyboard is up.
        std::ofstream(script) << "wait 600\ntap 160 260\ntype Sprinkle Squad\nwait 200\ntap 210 232\nwait 400\n"
                                 "tap-text Yes\nwait 600\ntap 160 260\ntype 2468\nwait 200\ntap 210 232\nwait 400\n"
                                 "tap-text Close\nwait 400\n";
        first.boot();
        // runScript reports a step that fails through error, which is printed with the failed
        // assertion.
        ASSERT_TRUE(first.runScript(script.string(), error)) << error;
        ASSERT_EQ(dd::settings::loadString(first.rt(), "TeamName", ""), "Sprinkle Squad");
        first.multiplayerService()->addMessage(team, "Crumb Queen", "Welcome to the Squad!");
        first.quit();
    }
    o.open = "teamchatscreen";
    app::App app(o);
    ASSERT_NE(app.multiplayerService(), nullptr);
    app.boot();
    test::answerSampleNews(app);  // a second launch shows the news item first
    auto polls = [&] {
        int n = 0;
        for (const auto& l : app.multiplayerService()->log()) n += l.path.rfind("/Chat/latestMessages/", 0) == 0;
        return n;
    };
    const auto dump = dir.path() / "after.json";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before runScript reads it. Each new script replaces the one before.
    std::ofstream(script) << "wait 400\n";
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;
    EXPECT_NE(app.driver().firstByText("Welcome to the Squad!"), nullptr) << "the service's message shows";
    EXPECT_EQ(polls(), 1);
    // On the virtual clock: one poll every 3 seconds.
    std::ofstream(script) << "wait 9000\n";
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;
    // The poll made on opening and three more in nine seconds.
    EXPECT_EQ(polls(), 4);
    // CHAT, type, Yes (the lifted panel's Yes), and the re-poll shows the message.
    std::ofstream(script) << "tap-text CHAT\nwait 500\ntype Baking all night!\nwait 200\ntap 210 232\nwait 300\n"
                          << "dump " << dump.string() << "\nquit\n";
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;
    std::ifstream in(dump);
    // The dump is searched with the quotes included, so a text must match as a whole value and not
    // merely as part of a longer one.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Baking all night!\""), std::string::npos);
    EXPECT_NE(text.find("\"Welcome to the Squad!\""), std::string::npos);
    const auto messages = app.multiplayerService()->messages(team);
    // The second run's service still has the message added in the first, followed by the one just
    // typed.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Baking all night!");
    EXPECT_EQ(dd::settings::loadNumber(app.rt(), "StatChatMessagesSent", 0), 1);
}

}  // namespace
