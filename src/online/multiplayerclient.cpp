// The multiplayer client's requests and how their replies are read. Every value that goes
// into a body is form-encoded and every value that goes into a path is encoded as one path
// segment, so no name, code or id can change the shape of a request. Every reply goes through
// the shared failed-reply rule and JSON reader, then is read field by field.
#include "online/multiplayerclient.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "online/multiplayermanager.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/net/reply.h"
#include "platform/net/url.h"
#include "platform/utf8.h"

namespace dd::multiplayerManager {
namespace {

using Json = nlohmann::json;

// Time-outs of the requests that carry their own; the others go with the client's default.
constexpr double kCheckInTimeout = 6, kTeamSizeTimeout = 3, kCreateTimeout = 3, kChatTimeout = 6,
                 kBackupSaveTimeout = 8, kTopTeamsTimeout = 6, kTeamTimeout = 8;
// Whole numbers beyond this are no longer exact as doubles.
constexpr double kLargestWhole = 9007199254740992.0;
// Ids the service numbers (chat messages) are whole numbers below this.
constexpr long long kIdLimit = 2147483648LL;

bool enabled(Runtime& rt) { return rt.globals().multiplayerEnabled && rt.services().http; }

std::string url(Runtime& rt, const std::string& path) {
    std::string base = rt.globals().multiplayerDomain;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

// The saved service id, or a registration in its place (and nothing) when none is saved.
std::optional<std::string> registeredId(Runtime& rt) {
    std::string uid = settings::loadString(rt, "ServerPlayerID", "");
    if (uid.empty()) {
        registerPlayer(rt);
        return std::nullopt;
    }
    return uid;
}

// Plain decimal, without an exponent: 7, 2.5, 120000000000.
std::string plainNumber(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A body field whose value is already encoded, and one to encode.
std::string encodedField(const char* key, const std::string& encodedValue) {
    return std::string(key) + "=" + encodedValue;
}
std::string field(const char* key, const std::string& value) { return encodedField(key, pf::formEncode(value)); }
std::string numberField(const char* key, double value) { return field(key, plainNumber(value)); }

// The counts the service ranks players by, as registration and check-in send them.
std::string countFields(Runtime& rt) {
    return numberField("lifetimeCookies", settings::loadNumber(rt, "LifetimeMultiplayerCollects", 0)) + "&" +
           numberField("showcaseLevel", settings::loadNumber(rt, "ShowcaseLevel", 0)) + "&" +
           numberField("bakeryLevel", currencymanager::calculateBakeryPoints(rt));
}

void post(Runtime& rt, const std::string& path, std::string body, std::optional<double> timeout,
          std::function<void(std::optional<Json>)> onReply) {
    pf::HttpRequest req;
    req.method = "POST";
    req.url = url(rt, path);
    req.body = std::move(body);
    req.headers["Content-Type"] = "application/x-www-form-urlencoded";
    if (timeout) req.timeoutSeconds = *timeout;
    rt.services().http->request(std::move(req), [onReply = std::move(onReply)](const pf::HttpResponse& r) {
        onReply(pf::decodeJsonReply(r));
    });
}

void get(Runtime& rt, const std::string& path, double timeout, std::function<void(std::optional<Json>)> onReply) {
    rt.services().http->get(
        url(rt, path), [onReply = std::move(onReply)](const pf::HttpResponse& r) { onReply(pf::decodeJsonReply(r)); },
        timeout);
}

// ---- reading replies by type ---------------------------------------------------------------

// One line of plain text of at most `maxBytes`, cut at a whole character.
std::string cleanLine(std::string_view s, size_t maxBytes) { return pf::utf8::plainText(s, maxBytes, true); }

const Json* member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::optional<std::string> readText(const Json* j, size_t maxBytes) {
    if (!j || !j->is_string()) return std::nullopt;
    return cleanLine(j->get_ref<const std::string&>(), maxBytes);
}

std::optional<double> readFinite(const Json* j) {
    if (!j || !j->is_number()) return std::nullopt;
    double v = j->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<long long> readWhole(const Json* j) {
    auto v = readFinite(j);
    if (!v || std::floor(*v) != *v || std::fabs(*v) > kLargestWhole) return std::nullopt;
    return static_cast<long long>(*v);
}

std::optional<long long> readNumberedId(const Json* j) {
    auto v = readWhole(j);
    if (!v || *v < 0 || *v >= kIdLimit) return std::nullopt;
    return v;
}

int readColourIndex(const Json* j) {
    auto v = readWhole(j);
    return v && *v >= 1 && *v <= 8 ? static_cast<int>(*v) : 1;
}

// A count of the team lists: a finite number of 0 or more, or a text holding one ("12000").
std::optional<double> readServiceCount(const Json* j) {
    std::optional<double> v;
    if (j && j->is_string()) {
        const std::string& text = j->get_ref<const std::string&>();
        double parsed = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) v = parsed;
    } else {
        v = readFinite(j);
    }
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

// The first kMaxListEntries entries of a list that must read whole: no list, or one entry that
// does not read, gives none.
template <class T, class F>
std::optional<std::vector<T>> readStrictList(const Json* list, F readEntry) {
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<T> out;
    for (size_t i = 0; i < list->size() && i < kMaxListEntries; ++i) {
        auto entry = readEntry((*list)[i]);
        if (!entry) return std::nullopt;
        out.push_back(std::move(*entry));
    }
    return out;
}

// A list's entries, at most kMaxListEntries of them (the last ones when `newest`).
template <class T, class F>
std::vector<T> readList(const Json& list, bool newest, F readEntry) {
    std::vector<T> out;
    size_t n = list.size(), first = newest && n > kMaxListEntries ? n - kMaxListEntries : 0;
    for (size_t i = first; i < n && out.size() < kMaxListEntries; ++i)
        if (auto entry = readEntry(list[i])) out.push_back(std::move(*entry));
    return out;
}

// A message needs a whole id below 2^31, a text sender and message and a finite time; the
// colour may be anything (it reads as index 1).
std::optional<ChatMessage> readChatMessage(const Json& j) {
    auto id = readNumberedId(member(j, "messageId"));
    auto sender = readText(member(j, "sender"), kNameBytes);
    auto text = readText(member(j, "message"), kChatBytes);
    auto time = readFinite(member(j, "time"));
    if (!id || !sender || !text || !time) return std::nullopt;
    ChatMessage m;
    m.messageId = *id;
    m.sender = *sender;
    m.senderColor = readColourIndex(member(j, "senderColor"));
    m.time = *time;
    m.message = *text;
    return m;
}

Json chatMessageJson(const ChatMessage& m) {
    return {{"messageId", m.messageId}, {"sender", m.sender}, {"senderColor", m.senderColor},
            {"time", m.time}, {"message", m.message}};
}

// Create and join. A reply without a text `result`, or a "success" without a whole team id
// and passcode, reads as no reply at all.
std::optional<TeamAccessReply> readTeamAccess(const std::optional<Json>& j) {
    if (!j) return std::nullopt;
    auto result = readText(member(*j, "result"), kTextBytes);
    if (!result) return std::nullopt;
    TeamAccessReply r;
    r.result = *result;
    r.teamId = readNumberedId(member(*j, "teamId"));
    r.teamCode = readWhole(member(*j, "teamCode"));
    if (r.teamCode && *r.teamCode < 0) r.teamCode.reset();
    if (r.result == "success" && (!r.teamId || !r.teamCode)) return std::nullopt;
    return r;
}

// The service id: a text, or a whole number below 2^31 written in decimal.
std::optional<std::string> readId(const Json* j) {
    if (j && j->is_number()) {
        auto whole = readNumberedId(j);
        return whole ? std::optional<std::string>(std::to_string(*whole)) : std::nullopt;
    }
    auto text = readText(j, kTextBytes);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

// ---- player --------------------------------------------------------------------------------

void registerPlayer(Runtime& rt) {
    if (!enabled(rt)) return;
    if (!settings::loadString(rt, "ServerPlayerID", "").empty()) return;
    std::string body = field("localPlayerId", settings::loadString(rt, "SupportCode", "")) + "&" +
                       encodedField("playerName", urlEncode(settings::loadString(rt, "BakeryName", ""))) + "&" +
                       countFields(rt);
    post(rt, "/Player/Register", std::move(body), std::nullopt, [&rt](std::optional<Json> reply) {
        if (!reply) return;
        auto result = readText(member(*reply, "result"), kTextBytes);
        auto uid = readId(member(*reply, "UID"));
        if (result != "success" || !uid) return;
        settings::saveVar(rt, "ServerPlayerID", *uid);
        rt.globals().serverPlayerID = settings::loadString(rt, "ServerPlayerID", "");
    });
}

void updatePlayerName(Runtime& rt) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    std::string body = field("UID", *uid) + "&" +
                       encodedField("playerName", urlEncode(settings::loadString(rt, "BakeryName", "")));
    post(rt, "/Player/ChangeName", std::move(body), std::nullopt, [](std::optional<Json>) {});
}

void checkIn(Runtime& rt, std::function<void(const std::optional<Json>&)> callback) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    std::string body = field("UID", *uid) + "&" + countFields(rt) + "&" +
                       field("beaconixPlayerId", settings::loadString(rt, "BeaconixUserId", "nil"));
    post(rt, "/CheckIn", std::move(body), kCheckInTimeout, [callback = std::move(callback)](std::optional<Json> reply) {
        if (reply) {
            std::string shown = pf::json::dump(*reply);
            std::printf("check-in reply: %s\n", cleanLine(shown, kTextBytes).c_str());
        }
        if (!callback) return;
        if (reply && reply->is_null()) reply.reset();
        callback(reply);
    });
}

// ---- teams ---------------------------------------------------------------------------------

void getTeamSize(Runtime& rt, const std::string& teamName, std::function<void(std::optional<long long>)> callback) {
    if (!enabled(rt) || !registeredId(rt)) return;
    get(rt, "/Team/Size/" + urlEncode(teamName), kTeamSizeTimeout, [callback = std::move(callback)](std::optional<Json> reply) {
        if (!callback) return;
        if (reply && reply->is_null()) return callback(std::nullopt);
        auto count = reply ? readWhole(&*reply) : std::nullopt;
        callback(count && *count >= 0 ? *count : -1);
    });
}

void createTeam(Runtime& rt, const std::string& teamName,
                std::function<void(const std::optional<TeamAccessReply>&)> callback) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    std::string body = field("UID", *uid) + "&" + encodedField("teamName", urlEncode(teamName));
    post(rt, "/Team/Create", std::move(body), kCreateTimeout, [callback = std::move(callback)](std::optional<Json> reply) {
        if (callback) callback(readTeamAccess(reply));
    });
}

void joinTeam(Runtime& rt, const std::string& teamName, long long passcode,
              std::function<void(const std::optional<TeamAccessReply>&)> callback) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    std::string body = field("UID", *uid) + "&" + encodedField("teamName", urlEncode(teamName)) + "&" +
                       field("teamCode", std::to_string(passcode));
    post(rt, "/Team/Join", std::move(body), std::nullopt, [callback = std::move(callback)](std::optional<Json> reply) {
        if (callback) callback(readTeamAccess(reply));
    });
}

void getTopTeams(Runtime& rt, std::function<void(const std::optional<TopTeamsReply>&)> callback) {
    if (!enabled(rt)) return;
    get(rt, "/Team/TopTeams", kTopTeamsTimeout, [callback = std::move(callback)](std::optional<Json> reply) {
        if (!callback) return;
        if (!reply || !reply->is_object()) return callback(std::nullopt);
        TopTeamsReply out;
        if (const Json* teams = member(*reply, "teams")) {
            out.teams = readStrictList<TeamSummary>(teams, [](const Json& t) -> std::optional<TeamSummary> {
                auto name = readText(member(t, "teamName"), kNameBytes);
                auto collected = readServiceCount(member(t, "collectedCookieCount"));
                if (!name || !collected) return std::nullopt;
                return TeamSummary{readNumberedId(member(t, "teamId")), *name, *collected};
            });
            if (!out.teams) return callback(std::nullopt);
        }
        callback(out);
    });
}

void getSpecificTeam(Runtime& rt, double teamId, std::function<void(const std::optional<TeamRecord>&)> callback) {
    if (!enabled(rt)) return;
    Json id = teamId;
    if (!readWhole(&id)) {
        // Not an id the service gave out: nothing is asked, and the page hears no team.
        if (callback) rt.engine().post([callback = std::move(callback)] { callback(std::nullopt); });
        return;
    }
    get(rt, "/Team/" + pf::percentEncode(plainNumber(teamId)), kTeamTimeout,
        [callback = std::move(callback)](std::optional<Json> reply) {
            if (!callback) return;
            if (!reply || !reply->is_object()) return callback(std::nullopt);
            TeamRecord team;
            team.teamId = readNumberedId(member(*reply, "teamId"));
            const Json* players = member(*reply, "players");
            if (!players) return callback(team);
            auto name = readText(member(*reply, "teamName"), kNameBytes);
            auto collected = readServiceCount(member(*reply, "collectedCookieCount"));
            if (!name || !collected) return callback(std::nullopt);
            team.teamName = *name;
            team.collectedCookieCount = *collected;
            team.players = readStrictList<TeamMember>(players, [](const Json& p) -> std::optional<TeamMember> {
                auto playerName = readText(member(p, "playerName"), kNameBytes);
                const Json* season = member(p, "seasonCollected");
                auto seasonCollected = season && !season->is_null() ? readServiceCount(season) : 0.0;
                auto lifetime = readServiceCount(member(p, "lifetimeCollected"));
                auto bakery = readServiceCount(member(p, "bakeryLevel"));
                auto showcase = readServiceCount(member(p, "showcaseLevel"));
                if (!playerName || !seasonCollected || !lifetime || !bakery || !showcase) return std::nullopt;
                return TeamMember{*playerName, readColourIndex(member(p, "nameColor")), *seasonCollected,
                                  *lifetime, *bakery, *showcase};
            });
            if (!team.players) return callback(std::nullopt);
            callback(team);
        });
}

// ---- chat ----------------------------------------------------------------------------------

std::vector<ChatMessage> keptChat(Runtime& rt) {
    settings::Value kept = settings::loadVar(rt, "OldChatMessages");
    std::vector<ChatMessage> out;
    if (!kept.is_array()) return out;
    for (const Json& entry : kept)
        if (auto m = readChatMessage(entry)) out.push_back(std::move(*m));
    return out;
}

void getChatMessages(Runtime& rt, std::function<void(const std::optional<std::vector<ChatMessage>>&)> callback) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    Json latest = settings::loadVar(rt, "LatestChatMessage");
    auto last = readNumberedId(&latest);
    std::string path = "/Chat/latestMessages/" + pf::percentEncode(*uid) + "/" +
                       pf::percentEncode(std::to_string(last.value_or(0)));
    get(rt, path, kChatTimeout, [&rt, callback = std::move(callback)](std::optional<Json> reply) {
        if (!reply) {
            if (callback) callback(std::nullopt);
            return;
        }
        Json arrived = Json::array();
        if (!reply->is_null()) {
            const Json* messages = member(*reply, "messages");
            if (!reply->is_object() || (messages && !messages->is_array())) {
                if (callback) callback(std::nullopt);
                return;
            }
            if (messages) arrived = std::move(*reply)["messages"];
        }
        // Every message the chat shows is read whole: one of the wrong shape fails the poll.
        bool wellFormed = true;
        std::vector<ChatMessage> fresh = readList<ChatMessage>(arrived, true, [&wellFormed](const Json& j) {
            auto m = readChatMessage(j);
            wellFormed = wellFormed && m.has_value();
            return m;
        });
        if (!wellFormed) {
            if (callback) callback(std::nullopt);
            return;
        }
        std::vector<ChatMessage> kept = keptChat(rt);
        std::set<long long> ids;
        for (const ChatMessage& m : kept) ids.insert(m.messageId);
        // Overlapping polls can bring the same message twice: one copy is kept.
        for (ChatMessage& m : fresh)
            if (ids.insert(m.messageId).second) kept.push_back(std::move(m));
        if (kept.size() > kKeptChatMessages) kept.erase(kept.begin(), kept.end() - kKeptChatMessages);
        Json saved = Json::array();
        for (const ChatMessage& m : kept) saved.push_back(chatMessageJson(m));
        settings::saveVar(rt, "OldChatMessages", std::move(saved));
        if (callback) callback(kept);
    });
}

void sendChatMessage(Runtime& rt, const std::string& message, std::function<void()> done) {
    if (!enabled(rt)) return;
    auto uid = registeredId(rt);
    if (!uid) return;
    std::string body = field("UID", *uid) + "&" + encodedField("message", urlEncode(message));
    post(rt, "/Chat/Send", std::move(body), std::nullopt, [done = std::move(done)](std::optional<Json> reply) {
        if (reply && done) done();
    });
}

// ---- save backup ---------------------------------------------------------------------------

void backupSave(Runtime& rt, const std::string& saveText,
                std::function<void(const std::optional<SaveBackupReceipt>&)> callback) {
    if (!enabled(rt)) return;
    // Encoded like every form value: a "+" of the Base64 text would arrive as a blank.
    post(rt, "/Backup/Save", field("data", saveText), kBackupSaveTimeout,
         [callback = std::move(callback)](std::optional<Json> reply) {
             if (!callback) return;
             if (!reply || reply->is_null()) return callback(std::nullopt);
             // The code goes into a mail as it is: only a text counts, one line of at most 200 bytes.
             auto code = readText(member(*reply, "backupId"), kTextBytes);
             if (code && code->empty()) code.reset();
             callback(SaveBackupReceipt{std::move(code)});
         });
}

// ---- name colours --------------------------------------------------------------------------

pf::Color getPlayerNameColour(std::optional<double> index) {
    static constexpr int kColours[8][3] = {{40, 80, 86},   {173, 173, 173}, {219, 177, 44}, {247, 129, 55},
                                           {252, 70, 86},  {162, 123, 255}, {35, 183, 254}, {80, 198, 30}};
    int row = 1;
    if (index && std::isfinite(*index) && std::floor(*index) == *index && *index >= 1 && *index <= 8)
        row = static_cast<int>(*index);
    const int* c = kColours[row - 1];
    return pf::Color::rgb255(c[0], c[1], c[2]);
}

}  // namespace dd::multiplayerManager
