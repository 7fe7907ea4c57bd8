// Replies the service should never send, answered by hand: every field is read by its type,
// texts are bounded, lists are capped, and a needed field of the wrong type fails the reply.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/settings.h"
#include "online/multiplayermanager.h"
#include "platform/http.h"
#include "support/testgame.h"

using namespace dd;
namespace mm = dd::multiplayerManager;
using Json = nlohmann::json;

namespace {

// Each test sends a request through the multiplayer manager, hands the fake HTTP client a body
// written by hand and checks what the callback was given. The request must come before its answer,
// and the callback has run by the time the answer returns, so results are read straight
// afterwards. Where a result sits in two optionals, the outer one tells whether the callback ran
// and the inner one is empty when the reply failed. Every test gets a new game with online play
// switched on and a player id saved.
struct Replies : ::testing::Test {
    test::TestGame game;
    Runtime& rt = game.rt();
    Replies() {
        rt.globals().multiplayerEnabled = true;
        // Ends in a slash because request paths such as Team/Create are appended without one.
        rt.globals().multiplayerDomain = "https://play.test/";
        settings::saveVar(rt, "ServerPlayerID", "u1");
    }
    // The status is 200 throughout, so the body alone decides the outcome. A failed assertion
    // leaves only this helper, not the test that called it.
    void answer(const std::string& body) { ASSERT_TRUE(game.fakeHttp()->answer("play.test", 200, body)); }
    std::optional<mm::TeamAccessReply> create(const std::string& body) {
        // Starts with a marker, so a callback that never ran cannot be mistaken for a failed
        // reply, which arrives as an empty optional.
        std::optional<mm::TeamAccessReply> got = mm::TeamAccessReply{.result = "not heard"};
        // The callback writes to a local variable, so the answer has to be given before this
        // function returns.
        mm::createTeam(rt, "T", [&](auto& r) { got = r; });
        answer(body);
        return got;
    }
};

TEST_F(Replies, ATeamAnswerNeedsATextResultAndOnSuccessAWholeIdAndPasscode) {
    // Building the fixture sends nothing, which makes request 0 at the end of this test the first
    // team creation.
    EXPECT_EQ(game.fakeHttp()->requests().size(), 0u);
    struct Case {
        const char* body;
        std::optional<std::string> result;
    };
    // A refusal is complete with its result alone, but a success also needs both numbers. A
    // fraction, a negative passcode, an id sent as text or a reply that is not an object gives no
    // reply at all.
    for (const Case& c : {Case{R"({"result":"success","teamId":4,"teamCode":7})", "success"},
                          Case{R"({"result":"failurebadcode"})", "failurebadcode"},
                          Case{R"({"result":"success"})", std::nullopt},
                          Case{R"({"result":"success","teamId":4.5,"teamCode":7})", std::nullopt},
                          Case{R"({"result":"success","teamId":4,"teamCode":-7})", std::nullopt},
                          Case{R"({"result":"success","teamId":"4","teamCode":7})", std::nullopt},
                          Case{R"({"result":12})", std::nullopt}, Case{R"(["success"])", std::nullopt}}) {
        auto r = create(c.body);
        EXPECT_EQ(r ? std::optional<std::string>(r->result) : std::nullopt, c.result) << c.body;
    }
    EXPECT_EQ(game.fakeHttp()->requests()[0].request.url, "https://play.test/Team/Create");
}

TEST_F(Replies, ATeamSizeIsAWholeCountOrNull) {
    // Three outcomes are kept apart: a count, an empty optional when the service says null, and -1
    // for a body that cannot be used. 0 is a real count, while 1e400 is too large for a double and
    // the empty body is not JSON.
    for (auto [body, heard] : std::vector<std::pair<std::string, std::optional<long long>>>{
             {"12", 12}, {"0", 0}, {"null", std::nullopt}, {"12.5", -1}, {"-3", -1}, {"\"12\"", -1},
             {"{\"size\":12}", -1}, {"1e400", -1}, {"", -1}}) {
        // The inner optional can be empty for a valid null, so the outer one is needed to show
        // that an answer was heard.
        std::optional<std::optional<long long>> got;
        mm::getTeamSize(rt, "T", [&](auto n) { got = n; });
        answer(body);
        ASSERT_TRUE(got) << body;
        EXPECT_EQ(*got, heard) << body;
    }
}

TEST_F(Replies, AServiceIdIsATextOrAWholeNumber) {
    // A whole number is saved as its text, 17 as "17". An id of another type is not saved, nor is
    // one that comes with a failure.
    for (auto [body, saved] : std::vector<std::pair<std::string, std::string>>{
             {R"({"result":"success","UID":17})", "17"},
             {R"({"result":"success","UID":"p-9"})", "p-9"},
             {R"({"result":"success","UID":""})", ""},
             {R"({"result":"success","UID":1.5})", ""},
             {R"({"result":"success","UID":{"id":1}})", ""},
             {R"({"result":"success"})", ""},
             {R"({"result":"failure","UID":"p-9"})", ""}}) {
        // Clears the fixture's id and that of the round before. Otherwise "p-9" would still be
        // there when a later body should save nothing.
        settings::saveVar(rt, "ServerPlayerID", "");
        // No callback is passed here, so the outcome is read from the saved setting.
        mm::registerPlayer(rt);
        answer(body);
        EXPECT_EQ(settings::loadString(rt, "ServerPlayerID", ""), saved) << body;
    }
}

TEST_F(Replies, TeamListsAreCappedAndTheirEntriesReadByType) {
    Json teams = Json::array();
    for (int i = 0; i < 150; ++i) teams.push_back({{"teamId", i}, {"teamName", "Team"}, {"collectedCookieCount", i}});
    // The two fields are treated differently: an id sent as text is dropped, while a count sent as
    // digits in a text is converted.
    teams[0] = {{"teamId", "zero"}, {"teamName", "Not an id"}, {"collectedCookieCount", "12000"}};
    // 31 characters with the line break, to be cut to the 20 that are kept.
    teams[1] = {{"teamId", 1}, {"teamName", std::string(30, 'n') + "\n"}, {"collectedCookieCount", 5}};
    // Its numeric name and missing count would fail the whole list if it were decoded, so a
    // successful reply shows that reading stops at the cap.
    teams[120] = {{"teamName", 7}};  // past the first 100: never read
    std::optional<mm::TopTeamsReply> top;
    mm::getTopTeams(rt, [&](auto& r) { top = r; });
    answer(Json{{"teams", teams}}.dump());
    ASSERT_TRUE(top && top->teams);
    ASSERT_EQ(top->teams->size(), 100u) << "at most 100 entries are read";
    EXPECT_EQ((*top->teams)[0].teamId, std::nullopt) << "an entry without a whole id is kept, without an id";
    EXPECT_EQ((*top->teams)[0].collectedCookieCount, 12000) << "a count may come as a text";
    EXPECT_EQ((*top->teams)[1].teamName, std::string(20, 'n'));

    Json players = Json::array();
    // Members have the same cap of 100, so 20 of these are left out.
    for (int i = 0; i < 120; ++i)
        players.push_back({{"playerName", "P" + std::to_string(i)}, {"nameColor", 3}, {"seasonCollected", i},
                           {"lifetimeCollected", i}, {"bakeryLevel", 1}, {"showcaseLevel", 0}});
    // Leaves out the season count, sends the lifetime count as text and gives a colour that is not
    // accepted. None of these may fail the reply.
    players[1] = {{"playerName", "Odd"}, {"nameColor", 12}, {"lifetimeCollected", "5"}, {"bakeryLevel", 3},
                  {"showcaseLevel", 4}};
    std::optional<mm::TeamRecord> team;
    mm::getSpecificTeam(rt, 8, [&](auto& r) { team = r; });
    answer(Json{{"teamId", 8}, {"teamName", "Crumbs"}, {"collectedCookieCount", 10}, {"players", players}}.dump());
    ASSERT_TRUE(team && team->players);
    EXPECT_EQ(team->players->size(), 100u);
    const mm::TeamMember& odd = (*team->players)[1];
    EXPECT_EQ(odd.playerName, "Odd");
    // Colour 12 falls back to 1 instead of failing the member.
    EXPECT_EQ(odd.nameColor, 1);
    EXPECT_EQ(odd.seasonCollected, 0) << "a missing season count reads 0";
    EXPECT_EQ(odd.lifetimeCollected, 5);
    EXPECT_EQ(odd.showcaseLevel, 4);
}

// One bad figure or name in an entry fails the whole answer, as a reply that does not decode.
TEST_F(Replies, AnyOtherCountOrANameThatIsNotTextFailsATeamList) {
    // Valid samples; each case below copies one and spoils a single field, so a failure can be put
    // down to that field.
    const Json goodTeam = {{"teamId", 1}, {"teamName", "Crumbs"}, {"collectedCookieCount", 10}};
    const Json goodMember = {{"playerName", "P"}, {"nameColor", 2}, {"seasonCollected", 1},
                             {"lifetimeCollected", 2}, {"bakeryLevel", 3}, {"showcaseLevel", 4}};
    struct Case {
        const char* field;
        Json value;  // null: the field left out
    };
    // A count may be text, but only if it is a plain count: a leading space, a minus sign or "inf"
    // is refused, and so is a boolean.
    const Case teamCases[] = {{"collectedCookieCount", -5}, {"collectedCookieCount", "lots"},
                              {"collectedCookieCount", " 12"}, {"collectedCookieCount", "-1"},
                              {"collectedCookieCount", "inf"}, {"collectedCookieCount", true},
                              {"collectedCookieCount", nullptr}, {"teamName", 5}, {"teamName", nullptr}};
    for (const Case& c : teamCases) {
        Json entry = goodTeam;
        if (c.value.is_null()) entry.erase(c.field);
        else entry[c.field] = c.value;
        // Declared anew in each round, so an earlier answer cannot pass for this one.
        std::optional<std::optional<mm::TopTeamsReply>> heard;
        mm::getTopTeams(rt, [&](auto& r) { heard = r; });
        // The spoiled entry follows a valid one, which shows that the valid one is not delivered
        // by itself.
        answer(Json{{"teams", {goodTeam, entry}}}.dump());
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, std::nullopt) << entry.dump();
    }
    // The list itself must be an array, and its entries must be objects.
    for (const char* wrong : {R"({"teams":"all"})", R"({"teams":{"1":{}}})", R"({"teams":["Crumbs"]})"}) {
        std::optional<std::optional<mm::TopTeamsReply>> heard;
        mm::getTopTeams(rt, [&](auto& r) { heard = r; });
        answer(wrong);
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, std::nullopt) << wrong;
    }

    // A season count that is left out is not among these, since it reads as 0; one that is present
    // but negative or not a number does fail.
    const Case memberCases[] = {{"playerName", 5},        {"playerName", nullptr},      {"seasonCollected", -1},
                                {"seasonCollected", "x"}, {"lifetimeCollected", nullptr}, {"bakeryLevel", "high"},
                                {"showcaseLevel", -0.5},  {"showcaseLevel", Json::array()}};
    for (const Case& c : memberCases) {
        Json entry = goodMember;
        if (c.value.is_null()) entry.erase(c.field);
        else entry[c.field] = c.value;
        std::optional<std::optional<mm::TeamRecord>> heard;
        mm::getSpecificTeam(rt, 1, [&](auto& r) { heard = r; });
        answer(Json{{"teamId", 1}, {"teamName", "Crumbs"}, {"collectedCookieCount", 3}, {"players", {goodMember, entry}}}
                   .dump());
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, std::nullopt) << entry.dump();
    }
    // The team's own name and count are needed as much as its members'.
    for (const char* field : {"teamName", "collectedCookieCount"}) {
        // Built again for each field, so only one is missing at a time.
        Json reply = {{"teamId", 1}, {"teamName", "Crumbs"}, {"collectedCookieCount", 3}, {"players", {goodMember}}};
        reply.erase(field);
        std::optional<std::optional<mm::TeamRecord>> heard;
        mm::getSpecificTeam(rt, 1, [&](auto& r) { heard = r; });
        answer(reply.dump());
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, std::nullopt) << field;
    }
}

TEST_F(Replies, AChatEntryOfTheWrongShapeOrAWrongListFailsThePollAndKeepsTheChat) {
    // The second message has a colour given as text and a negative, fractional time. Both are
    // accepted, so this poll fills the chat that the failing ones must leave alone.
    const Json good = Json::array({
        {{"messageId", 1}, {"sender", "A"}, {"message", "one"}, {"senderColor", 4}, {"time", 100}},
        {{"messageId", 3}, {"sender", "C"}, {"message", "three"}, {"senderColor", "red"}, {"time", -1.5}},
    });
    std::optional<std::vector<mm::ChatMessage>> kept;
    mm::getChatMessages(rt, [&](auto& r) { kept = r; });
    answer(Json{{"messages", good}}.dump());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ((*kept)[0].senderColor, 4);
    EXPECT_EQ((*kept)[0].time, 100);
    EXPECT_EQ((*kept)[1].senderColor, 1) << "a colour that is not an index reads as the first";
    EXPECT_EQ((*kept)[1].time, -1.5);

    const Json fine = {{"messageId", 9}, {"sender", "B"}, {"message", "fine"}, {"time", 5}};
    // Builds a list of one valid message and a copy with one field changed. A discarded value
    // means the field is left out, because null is itself one of the values to be tried.
    auto with = [&](const char* key, Json value) {
        Json entry = fine;
        if (value.is_discarded()) entry.erase(key);
        else entry[key] = std::move(value);
        return Json{{"messages", Json::array({fine, entry})}}.dump();
    };
    const Json gone = Json::value_t::discarded;
    // Unlike a team's id, a message id that is not a whole number fails the reply. The overlong
    // time is written as raw text, since an infinite number would be dumped as null.
    for (const std::string& body : {with("messageId", 1.5), with("messageId", "9"), with("messageId", gone),
                                    with("sender", 7), with("sender", nullptr), with("sender", gone),
                                    with("message", Json::array({"hi"})), with("message", gone),
                                    with("time", "now"), with("time", gone),
                                    Json{{"messages", Json::array({fine, "not a message"})}}.dump(),
                                    std::string(R"({"messages":[{"messageId":9,"sender":"B","message":"x","time":1e999}]})"),
                                    std::string(R"({"messages":{"1":"x"}})")}) {
        std::optional<std::optional<std::vector<mm::ChatMessage>>> heard;
        mm::getChatMessages(rt, [&](auto& r) { heard = r; });
        answer(body);
        ASSERT_TRUE(heard) << body;
        EXPECT_FALSE(heard->has_value()) << body;
        // Still the two messages of the first poll: the chat is not emptied, and the valid entry
        // of the failed reply is not added to it.
        EXPECT_EQ(mm::keptChat(rt).size(), 2u) << "a failed poll keeps the chat: " << body;
    }
}

}  // namespace
