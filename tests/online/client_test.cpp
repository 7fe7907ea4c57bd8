// The multiplayer client through the real HTTP client against our loopback service: the
// switch, the register-first rule, the exact requests for awkward values, every failure mode
// of the service, and the kept chat.
#include <gtest/gtest.h>

#include <optional>

#include "online/enterteampasscode.h"
#include "online/multiplayermanager.h"
#include "onlinegame.h"
#include "scene/game.h"

using namespace dd;
using namespace dd::onlinetest;
namespace mm = dd::multiplayerManager;

namespace {

// With the switch off a callback is dropped, not called with a failure value, so code that waits
// for an answer from these functions would wait for ever.
TEST(OnlineSwitch, WithTheSwitchOffNothingIsSentAndNobodyHears) {
    OnlineGame g;
    g.rt().globals().multiplayerEnabled = false;
    // An empty id is the state in which a call would first register, so this also shows that the
    // switch is looked at before the register-first rule.
    settings::saveVar(g.rt(), "ServerPlayerID", "");
    int heard = 0;
    mm::registerPlayer(g.rt());
    mm::updatePlayerName(g.rt());
    mm::checkIn(g.rt(), [&](auto&) { ++heard; });
    mm::getTeamSize(g.rt(), "Crumbs", [&](auto) { ++heard; });
    mm::createTeam(g.rt(), "Crumbs", [&](auto&) { ++heard; });
    mm::joinTeam(g.rt(), "Crumbs", 7, [&](auto&) { ++heard; });
    mm::getChatMessages(g.rt(), [&](auto&) { ++heard; });
    mm::sendChatMessage(g.rt(), "hi", [&] { ++heard; });
    mm::backupSave(g.rt(), "text", [&](auto&) { ++heard; });
    mm::backupLoad(g.rt(), "code", [&](auto&) { ++heard; });
    mm::getTopTeams(g.rt(), [&](auto&) { ++heard; });
    mm::getSpecificTeam(g.rt(), 1, [&](auto&) { ++heard; });
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a stray
    // request or callback the time to show up before the log is read.
    g.runFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(g.service().log().empty());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(g.uid(), "");
    // The colours need no service.
    EXPECT_EQ(mm::getPlayerNameColour(3), pf::Color::rgb255(219, 177, 44));
}

// Without an id, a call sends the registration in place of its own request and drops its callback.
// The caller has to ask again once the id is there, as the second half of the test does.
TEST(OnlineRegistration, AnUnregisteredPlayerOnlyRegistersThenGoesThrough) {
    OnlineGame g;
    settings::saveVar(g.rt(), "SupportCode", "SUPPORT123");
    settings::saveVar(g.rt(), "BakeryName", "Crumbs & Co = Best");
    settings::saveVar(g.rt(), "ShowcaseLevel", 3);
    int heard = 0;
    mm::getTeamSize(g.rt(), "Crumbs", [&](auto) { ++heard; });
    ASSERT_TRUE(g.runUntil([&] { return !g.uid().empty(); }));
    // The id is known by now. The extra time would reveal a team lookup that was merely put off
    // until after the registration.
    g.runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(heard, 0) << "the call that registers is not answered";
    ASSERT_EQ(g.requests(), std::vector<std::string>{"POST /Player/Register"});
    // The name is form-encoded: a blank becomes +, & becomes %26 and = becomes %3D. A raw & would
    // end the name after "Crumbs " and start a new field. Counts that were never saved go out as
    // 0.
    EXPECT_EQ(g.bodies()[0],
              "localPlayerId=SUPPORT123&playerName=Crumbs+%26+Co+%3D+Best&lifetimeCookies=0&showcaseLevel=3&bakeryLevel=0");
    EXPECT_EQ(g.service().player(g.uid())->name, "Crumbs & Co = Best") << "the name arrives as one value";
    EXPECT_EQ(g.rt().globals().serverPlayerID, g.uid());

    // Two layers of optional keep two answers apart: the outer one is empty until the callback
    // runs, the inner one is empty when the service knows no such team.
    std::optional<std::optional<long long>> size;
    mm::getTeamSize(g.rt(), "Crumbs", [&](auto n) { size = n; });
    ASSERT_TRUE(g.runUntil([&] { return size.has_value(); }));
    EXPECT_EQ(*size, std::nullopt) << "no team of that name";
    EXPECT_EQ(g.requests().back(), "GET /Team/Size/Crumbs");
}

TEST(OnlineRegistration, ARegistrationThatIsNotASuccessSavesNothing) {
    // Each fault gets its own game, so an id or a log entry from one round cannot affect the next.
    for (Fault f : {Fault::OtherResult, Fault::MissingFields, Fault::Null, Fault::Html, Fault::ServerError}) {
        OnlineGame g;
        g.service().setFault(Route::Register, f);
        mm::updatePlayerName(g.rt());
        ASSERT_TRUE(g.waitForRequests(1));
        // The request is in the log before its reply has been handled. Without this pause the id
        // would be empty simply because nothing had been read yet.
        g.runFor(std::chrono::milliseconds(150));
        EXPECT_EQ(g.uid(), "");
        // The next call that needs an id registers again.
        g.service().clearFaults();
        mm::updatePlayerName(g.rt());
        ASSERT_TRUE(g.runUntil([&] { return !g.uid().empty(); }));
        // Both entries are registrations: the name change itself is not sent by either call, since
        // each of them found no id.
        EXPECT_EQ(g.requests(), (std::vector<std::string>{"POST /Player/Register", "POST /Player/Register"}));
    }
}

// Each request as it reaches the service, for values that would break an unencoded request.
TEST(OnlineRequests, AwkwardValuesArriveWhole) {
    OnlineGame g;
    // The bodies of the calls made for a player begin with this pair. The expected log further
    // down starts with the name change, so registering here leaves no entry in it.
    const std::string u = "UID=" + g.registerAs("Me");
    settings::saveVar(g.rt(), "BakeryName", "A&B=C");
    settings::saveVar(g.rt(), "LatestChatMessage", 12);
    g.service().addTeam("Team 007", 7);
    g.service().addBackup("ab/cd", "saved text");

    // The calls share this one flag. Waiting for each reply before the next call fixes the order
    // of the log, which is compared as a whole at the end.
    bool heard = false;
    auto awaitReply = [&] {
        // A failed ASSERT inside a lambda leaves only the lambda, so the test body carries on with
        // the next call.
        ASSERT_TRUE(g.runUntil([&] { return heard; })) << g.service().log().back().path;
        // The flag is cleared here for the next call; left set, the next wait would end at once.
        heard = false;
    };
    std::optional<mm::TeamAccessReply> created, joined;
    std::optional<mm::SaveBackupReceipt> receipt;
    std::optional<nlohmann::json> loaded;
    mm::updatePlayerName(g.rt());
    // The name change takes no callback, so its arrival in the log is the only thing to wait for.
    // Without the wait the team request could overtake it.
    ASSERT_TRUE(g.waitForRequests(1));
    mm::createTeam(g.rt(), "#1 Bakers", [&](auto& r) { created = r, heard = true; });
    awaitReply();
    mm::getTeamSize(g.rt(), "#1 Bakers", [&](auto n) {
        // The player who creates a team is its first member, so the size is 1 straight away. An
        // empty optional would not equal 1 and would fail here too.
        EXPECT_EQ(n, 1);
        heard = true;
    });
    awaitReply();
    // The passcode is typed as text but sent as a number: "007" becomes 7, and the request carries
    // teamCode=7 without the leading zeros.
    mm::joinTeam(g.rt(), "Team 007", *enterteampasscode::passcodeOf("007"), [&](auto& r) { joined = r, heard = true; });
    awaitReply();
    mm::checkIn(g.rt(), [&](auto&) { heard = true; });
    awaitReply();
    mm::sendChatMessage(g.rt(), "Hi & bye = ok?", [&] { heard = true; });
    awaitReply();
    mm::getChatMessages(g.rt(), [&](auto&) { heard = true; });
    awaitReply();
    // The text uses +, / and =, which mean something else in a form body. A raw + would be read
    // back as a blank and damage the save.
    mm::backupSave(g.rt(), "ab+c/d==", [&](auto& r) { receipt = r, heard = true; });
    awaitReply();
    mm::backupLoad(g.rt(), "ab/cd", [&](auto& r) { loaded = r, heard = true; });
    awaitReply();

    std::vector<std::string> sent;
    // A GET has no body, so its entry ends in the blank that stands before the body. The expected
    // lines for GET below keep that blank.
    for (const auto& l : g.service().log()) sent.push_back(l.method + " " + l.path + " " + l.body);
    // The team name in the size path is encoded like a form value, with + for the blank and %23
    // for the #, which would otherwise cut the path short. The 12 that ends the chat path is the
    // saved LatestChatMessage, "nil" stands in for a push id that was never saved, and the two
    // backup requests carry no UID.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "POST /Player/ChangeName " + u + "&playerName=A%26B%3DC",
                        "POST /Team/Create " + u + "&teamName=%231+Bakers",
                        "GET /Team/Size/%231+Bakers ",
                        "POST /Team/Join " + u + "&teamName=Team+007&teamCode=7",
                        "POST /CheckIn " + u + "&lifetimeCookies=0&showcaseLevel=0&bakeryLevel=0&beaconixPlayerId=nil",
                        "POST /Chat/Send " + u + "&message=Hi+%26+bye+%3D+ok%3F",
                        "GET /Chat/latestMessages/" + g.uid() + "/12 ",
                        "POST /Backup/Save data=ab%2Bc%2Fd%3D%3D",
                        "GET /Backup/Load/ab%2Fcd ",
                    }));
    EXPECT_EQ(g.service().player(g.uid())->name, "A&B=C");
    // Both replies have to be present before the lines below look inside them.
    ASSERT_TRUE(created && joined);
    EXPECT_EQ(created->result, "success");
    EXPECT_TRUE(g.service().team("#1 Bakers")) << "the blank and the # came through";
    EXPECT_EQ(joined->result, "success") << "007 opens the team of passcode 7";
    EXPECT_EQ(joined->teamCode, 7);
    // A receipt can arrive without a code, so both layers are tested before the code is used to
    // look up the backup.
    ASSERT_TRUE(receipt && receipt->backupId);
    EXPECT_EQ(g.service().backup(*receipt->backupId), "ab+c/d==") << "the save text is kept exactly";
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["data"], "saved text");
}

TEST(OnlineRequests, TheScenesCheckInReachesTheService) {
    OnlineGame g;
    std::string uid = g.registerAs("Me");
    settings::saveVar(g.rt(), "BeaconixUserId", "push-7");
    game::checkInToServer(g.rt());
    ASSERT_TRUE(g.waitForRequests(1));
    EXPECT_EQ(g.requests(), std::vector<std::string>{"POST /CheckIn"});
    // The hyphen is escaped as well, so "push-7" goes out as push%2D7. With a saved push id the
    // field no longer reads "nil".
    EXPECT_EQ(g.bodies()[0], "UID=" + uid + "&lifetimeCookies=0&showcaseLevel=0&bakeryLevel=0&beaconixPlayerId=push%2D7");
}

TEST(OnlineRequests, IdsGoIntoPathsAsOneSegment) {
    OnlineGame g;
    // Unescaped, the slash would split this id into two path segments and the question mark would
    // start a query. In this path the blank becomes %20, not the + used for team names.
    settings::saveVar(g.rt(), "ServerPlayerID", "a b/c?d");
    settings::saveVar(g.rt(), "LatestChatMessage", 2.5);  // not an id: counts as none
    bool heard = false;
    std::optional<std::optional<mm::TeamRecord>> notAnId;
    mm::getChatMessages(g.rt(), [&](auto&) { heard = true; });
    mm::getSpecificTeam(g.rt(), 2.5, [&](auto& r) { notAnId = r; });
    // A whole id sent alongside shows that team lookups do go out, so the absence of the one for
    // 2.5 means something.
    mm::getSpecificTeam(g.rt(), 3, [&](auto&) {});
    ASSERT_TRUE(g.runUntil([&] { return heard && notAnId; }));
    ASSERT_TRUE(g.waitForRequests(2));
    auto paths = g.requests();
    // The two requests are under way at the same time and may arrive in either order, so they are
    // sorted before the comparison.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"GET /Chat/latestMessages/a%20b%2Fc%3Fd/0", "GET /Team/3"}));
    // The callback still runs, with no value, so the caller gets an answer without any request.
    EXPECT_EQ(*notAnId, std::nullopt) << "a team id that is not whole is never sent";
}

// What each operation's callback heard, in a few words.
struct Outcome {
    std::optional<std::string> heard;  // nothing while no callback ran
};

std::string describe(const std::optional<mm::TeamAccessReply>& r) { return r ? "result " + r->result : "failed"; }

// Starts the client call that belongs to a route and boils its answer down to a few words, so one
// table can compare operations with different reply types. The callbacks write to out by
// reference, so it has to outlive the wait for the reply.
void runOperation(OnlineGame& g, Route route, Outcome& out) {
    Runtime& rt = g.rt();
    switch (route) {
        case Route::TeamSize:
            // An empty optional means the service has no such team. A failed lookup arrives as a
            // number instead, -1, and so is printed as "-1".
            mm::getTeamSize(rt, "Crumbs", [&](auto n) { out.heard = n ? std::to_string(*n) : "no team"; });
            break;
        case Route::CreateTeam: mm::createTeam(rt, "Crumbs", [&](auto& r) { out.heard = describe(r); }); break;
        case Route::JoinTeam: mm::joinTeam(rt, "Crumbs", 1, [&](auto& r) { out.heard = describe(r); }); break;
        case Route::CheckIn:
            mm::checkIn(rt, [&](auto& r) { out.heard = r ? "whole " + r->dump() : "failed"; });
            break;
        case Route::LatestMessages:
            // The callback gets the whole kept chat, not just what this reply brought, so the
            // count is that of the kept messages.
            mm::getChatMessages(rt, [&](auto& r) { out.heard = r ? "kept " + std::to_string(r->size()) : "failed"; });
            break;
        case Route::BackupSave:
            mm::backupSave(rt, "text", [&](auto& r) {
                // Three answers are told apart: no receipt at all, a receipt with a code, and a
                // receipt that lacks one.
                out.heard = !r ? "failed" : r->backupId ? "code" : "no code";
            });
            break;
        case Route::BackupLoad:
            mm::backupLoad(rt, "code", [&](auto& r) { out.heard = r ? "whole " + r->dump() : "failed"; });
            break;
        case Route::TopTeams:
            mm::getTopTeams(rt, [&](auto& r) { out.heard = !r ? "failed" : r->teams ? "teams" : "no teams"; });
            break;
        case Route::Team:
            mm::getSpecificTeam(rt, 1, [&](auto& r) { out.heard = !r ? "failed" : r->players ? "players" : "no players"; });
            break;
        // This callback takes no argument, so a failed send can only be told by its silence.
        case Route::SendMessage: mm::sendChatMessage(rt, "hi", [&] { out.heard = "done"; }); break;
        default: ADD_FAILURE() << "not a route with a callback"; break;
    }
}

TEST(OnlineFaults, EachFaultGivesTheOperationsFailureValue) {
    struct Case {
        Route route;
        Fault fault;
        // Empty means the callback must not run at all, which is different from the text "failed".
        std::optional<std::string> heard;
    };
    const std::string failed = "failed";
    const std::vector<Case> cases = {
        // Markup, broken JSON and an error status fail every operation.
        {Route::TeamSize, Fault::Html, "-1"}, {Route::TeamSize, Fault::BadJson, "-1"},
        {Route::TeamSize, Fault::ServerError, "-1"}, {Route::CreateTeam, Fault::Html, failed},
        {Route::JoinTeam, Fault::BadJson, failed}, {Route::CheckIn, Fault::ServerError, failed},
        {Route::LatestMessages, Fault::Html, failed}, {Route::BackupSave, Fault::BadJson, failed},
        {Route::BackupLoad, Fault::Html, failed}, {Route::TopTeams, Fault::ServerError, failed},
        {Route::Team, Fault::BadJson, failed}, {Route::SendMessage, Fault::Html, std::nullopt},
        // JSON null is "no team" to the size lookup, the kept chat to the poll, no value elsewhere.
        {Route::TeamSize, Fault::Null, "no team"}, {Route::LatestMessages, Fault::Null, "kept 0"},
        {Route::CreateTeam, Fault::Null, failed}, {Route::CheckIn, Fault::Null, failed},
        {Route::BackupSave, Fault::Null, failed}, {Route::TopTeams, Fault::Null, failed},
        {Route::Team, Fault::Null, failed}, {Route::SendMessage, Fault::Null, "done"},
        // A reply without the fields: a size that is not a number, an answer without a result.
        {Route::TeamSize, Fault::MissingFields, "-1"}, {Route::JoinTeam, Fault::MissingFields, failed},
        {Route::CheckIn, Fault::MissingFields, "whole {}"}, {Route::LatestMessages, Fault::MissingFields, "kept 0"},
        {Route::BackupSave, Fault::MissingFields, "no code"}, {Route::TopTeams, Fault::MissingFields, "no teams"},
        {Route::Team, Fault::MissingFields, "no players"},
        // Another result is handed on for the caller to judge.
        {Route::TeamSize, Fault::OtherResult, "-1"}, {Route::CreateTeam, Fault::OtherResult, "result failureserver"},
        {Route::JoinTeam, Fault::OtherResult, "result failureserver"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps one fault, or the chat kept after it, out of the next
        // case.
        OnlineGame g;
        g.registerAs("Me");
        g.service().setFault(c.route, c.fault);
        Outcome out;
        runOperation(g, c.route, out);
        // The request has to reach the service first. Otherwise a case that expects silence would
        // pass even if nothing had been sent.
        ASSERT_TRUE(g.waitForRequests(1));
        // An expected answer gets up to 5 seconds and ends the wait early; expected silence has to
        // be sat out, so it gets only 300 ms. The result is ignored because the comparison below
        // decides.
        g.runUntil([&] { return out.heard.has_value(); }, std::chrono::milliseconds(c.heard ? 5000 : 300));
        EXPECT_EQ(out.heard, c.heard) << "route " << static_cast<int>(c.route) << " fault " << static_cast<int>(c.fault);
    }
}

TEST(OnlineFaults, ASlowTeamLookupTimesOutAfterThreeSeconds) {
    OnlineGame g;
    g.registerAs("Me");
    g.service().setFault(Route::TeamSize, Fault::Slow);
    Outcome out;
    runOperation(g, Route::TeamSize, out);
    ASSERT_TRUE(g.runUntil([&] { return out.heard.has_value(); }));
    // Markup and an error status also give -1, so a caller cannot tell a timeout from another
    // failed lookup.
    EXPECT_EQ(out.heard, "-1");
}

// ---- the kept chat ------------------------------------------------------------------------------

struct Chat : ::testing::Test {
    OnlineGame g;
    long long team = 0;
    // The chat belongs to a team, so the player is registered and joined before any test body
    // runs. The join is awaited here to keep its request from mixing with the polls.
    Chat() {
        g.registerAs("Me");
        team = g.service().addTeam("Chatters", 4321);
        std::optional<mm::TeamAccessReply> r;
        mm::joinTeam(g.rt(), "Chatters", 4321, [&](auto& reply) { r = reply; });
        // gtest allows ASSERT only in functions that return void, so a constructor has to use
        // EXPECT.
        EXPECT_TRUE(g.runUntil([&] { return r.has_value(); }));
    }
    // Messages are put straight into the service, as if a team mate had sent them, and add nothing
    // to the request log. Their ids count up from 1.
    void post(int n) {
        for (int i = 0; i < n; ++i) g.service().addMessage(team, "Pal", "message");
    }
    // Makes one poll, waits for its callback and gives back the ids it heard, oldest first. A poll
    // that failed gives an empty list.
    std::vector<long long> poll() {
        std::optional<std::optional<std::vector<mm::ChatMessage>>> got;
        mm::getChatMessages(g.rt(), [&](auto& r) { got = r; });
        EXPECT_TRUE(g.runUntil([&] { return got.has_value(); }));
        std::vector<long long> ids;
        if (got && *got)
            for (const auto& m : **got) ids.push_back(m.messageId);
        EXPECT_EQ(ids.size(), mm::keptChat(g.rt()).size()) << "the callback hears the kept chat";
        return ids;
    }
    // Both ends are included, so range(3, 52) holds 50 ids.
    static std::vector<long long> range(long long from, long long to) {
        std::vector<long long> v;
        for (long long i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(Chat, NewMessagesJoinTheKeptOnesAndTheOldestFallOffPastFifty) {
    post(49);
    EXPECT_EQ(poll(), range(1, 49));
    // This mark goes into the next poll's path, so the service sends only what came after message
    // 49: ids 50 to 52.
    settings::saveVar(g.rt(), "LatestChatMessage", 49);
    post(3);
    // 49 kept and 3 new make 52: the two oldest go, so the first kept is the one that was third.
    EXPECT_EQ(poll(), range(3, 52));
    EXPECT_EQ(g.requests().back(), "GET /Chat/latestMessages/" + g.uid() + "/49");
}

TEST_F(Chat, OneReplyOfSixtyKeepsItsLastFifty) {
    post(60);
    // Of 60 messages the first 10 are dropped, so the limit also holds when a single reply exceeds
    // it and nothing was kept before.
    EXPECT_EQ(poll(), range(11, 60));
    // A restart reads the same kept chat back from the save.
    ASSERT_EQ(settings::loadVar(g.rt(), "OldChatMessages").size(), 50u);
    EXPECT_EQ(settings::loadVar(g.rt(), "OldChatMessages")[0]["messageId"], 11);
}

TEST_F(Chat, OverlappingPollsKeepEachMessageOnce) {
    post(5);
    int replies = 0;
    std::vector<mm::ChatMessage> last;
    // Both polls go out before either reply is read, so each brings the same five messages. Adding
    // the second reply without comparing ids would give ten.
    for (int i = 0; i < 2; ++i)
        mm::getChatMessages(g.rt(), [&](auto& r) {
            ++replies;
            last = *r;
        });
    ASSERT_TRUE(g.runUntil([&] { return replies == 2; }));
    EXPECT_EQ(last.size(), 5u);
    // The fault is set only now, so there is a chat of five messages for the empty reply to leave
    // untouched.
    g.service().setFault(Route::LatestMessages, Fault::Null);
    EXPECT_EQ(poll(), range(1, 5)) << "a reply of null hands back the kept chat";
}

TEST_F(Chat, MessagesAreReadAsPlainBoundedText) {
    // 22 bytes of two-byte letters, and a line break in the text.
    g.service().addMessage(team, "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89",
                           "first line\nsecond line");
    g.service().addMessage(team, "Pal", std::string(150, 'x'));
    // The two entries are indexed below, so the count has to be right before going on.
    ASSERT_EQ(poll().size(), 2u);
    auto kept = mm::keptChat(g.rt());
    // The 22 bytes are 11 letters and the 20 that remain are 10 whole ones. A cut inside a pair
    // would leave text that is not valid UTF-8.
    EXPECT_EQ(kept[0].sender.size(), 20u) << "cut before the half letter";
    // The line break becomes a blank, so one message stays one line of text.
    EXPECT_EQ(kept[0].message, "first line second line");
    EXPECT_EQ(kept[1].message.size(), mm::kChatBytes);
    EXPECT_EQ(kept[0].time, kServiceClock);
}

TEST(OnlineColours, IndexesOutsideOneToEightGiveThePrimaryTextColour) {
    // Index 1 has the same colour as the fallback, so it is 3 and 8 that show the table being
    // read. 2.5 is not rounded: as 3 it would give 219, 177, 44.
    for (auto [index, rgb] : std::vector<std::pair<std::optional<double>, std::array<int, 3>>>{
             {3, {219, 177, 44}}, {8, {80, 198, 30}}, {1, {40, 80, 86}}, {0, {40, 80, 86}},
             {9, {40, 80, 86}}, {2.5, {40, 80, 86}}, {std::nullopt, {40, 80, 86}}})
        EXPECT_EQ(mm::getPlayerNameColour(index), pf::Color::rgb255(rgb[0], rgb[1], rgb[2]));
}

}  // namespace
