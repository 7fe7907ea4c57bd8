// The multiplayer service client's operations beside the backup load: registration, check-in,
// renames, teams, team chat, the save backup and the top teams, and the name colours.
//
// Every operation but getPlayerNameColour sits behind the `multiplayerEnabled` switch: while it
// is off nothing is sent, nothing is saved and no callback runs. Operations that need the
// player's service id (`ServerPlayerID`) send a registration instead while none is saved, and
// their callback never runs. Callbacks run later, on the game thread, with the failure value
// (no value; -1 for the team size) when the request failed, the reply was not a good one, or
// a field the caller needs came with the wrong type. Replies are read by type and only the
// fields below are kept; texts are valid UTF-8 on one line, cut at a whole character.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "platform/types.h"

namespace dd::multiplayerManager {

// Longest kept texts, in bytes: names of players and teams, chat lines, anything else.
inline constexpr size_t kNameBytes = 20;
inline constexpr size_t kChatBytes = 100;
inline constexpr size_t kTextBytes = 200;
// Longest list read from a reply, and the longest kept chat.
inline constexpr size_t kMaxListEntries = 100;
inline constexpr size_t kKeptChatMessages = 50;

// The answer to a team creation or join.
struct TeamAccessReply {
    std::string result;                  // "success", "failurebadcode", ...
    std::optional<long long> teamCode;   // the passcode; always there on "success"
    std::optional<long long> teamId;     // always there on "success"
};

struct ChatMessage {
    long long messageId = 0;
    std::string sender;
    int senderColor = 1;  // a name colour index (see getPlayerNameColour)
    double time = 0;      // epoch seconds
    std::string message;
};

struct SaveBackupReceipt {
    std::optional<std::string> backupId;  // the code the service keeps the save under
};

// The team lists are read strictly: every entry needs a text name and counts that are finite
// numbers of 0 or more (a text holding such a number counts; a missing `seasonCollected` reads
// 0); any other entry fails the whole reply. Only the first 100 entries are read.
struct TeamSummary {
    std::optional<long long> teamId;  // none when the service's id is not a whole number
    std::string teamName;
    double collectedCookieCount = 0;
};

struct TopTeamsReply {
    std::optional<std::vector<TeamSummary>> teams;  // none when the reply had no list
};

struct TeamMember {
    std::string playerName;
    int nameColor = 1;
    double seasonCollected = 0, lifetimeCollected = 0;
    double bakeryLevel = 0, showcaseLevel = 0;
};

struct TeamRecord {
    std::optional<long long> teamId;
    std::string teamName;
    double collectedCookieCount = 0;
    std::optional<std::vector<TeamMember>> players;  // none when the reply had no list
};

// Registers the player when no service id is saved; on "success" the received id is saved as
// `ServerPlayerID` and copied into the globals. No callback.
void registerPlayer(Runtime& rt);
// Checks the player in with the counts the service ranks by; the decoded reply is handed on
// whole (nothing in it is read here), or no value on failure.
void checkIn(Runtime& rt, std::function<void(const std::optional<nlohmann::json>&)> callback);
// The members of the team of this name (typed as the player typed it): a count, no value when
// there is no such team, -1 on failure.
void getTeamSize(Runtime& rt, const std::string& teamName, std::function<void(std::optional<long long>)> callback);
void createTeam(Runtime& rt, const std::string& teamName,
                std::function<void(const std::optional<TeamAccessReply>&)> callback);
void joinTeam(Runtime& rt, const std::string& teamName, long long passcode,
              std::function<void(const std::optional<TeamAccessReply>&)> callback);
// Asks for the team's messages after `LatestChatMessage`, merges them into the kept chat
// (`OldChatMessages`, oldest first, at most 50; an id already kept is skipped) and hands back
// the whole kept chat. A message without a whole id, a text sender and message and a finite
// time fails the poll (no value; the kept chat stays as it was).
void getChatMessages(Runtime& rt, std::function<void(const std::optional<std::vector<ChatMessage>>&)> callback);
// `done` runs once the reply decodes.
void sendChatMessage(Runtime& rt, const std::string& message, std::function<void()> done);
// Keeps the save text at the service; the receipt carries the code to load it by.
void backupSave(Runtime& rt, const std::string& saveText,
                std::function<void(const std::optional<SaveBackupReceipt>&)> callback);
void getTopTeams(Runtime& rt, std::function<void(const std::optional<TopTeamsReply>&)> callback);
// One team's page; an id that is not a whole number sends nothing and hears no value.
void getSpecificTeam(Runtime& rt, double teamId, std::function<void(const std::optional<TeamRecord>&)> callback);

// The colour of name colour index 1 to 8; anything else gives index 1, the primary text
// colour. Works with the switch off too.
pf::Color getPlayerNameColour(std::optional<double> index);

// The kept chat as the save holds it (entries that do not read as messages are left out).
std::vector<ChatMessage> keptChat(Runtime& rt);

}  // namespace dd::multiplayerManager
