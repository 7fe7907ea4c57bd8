/*
 * Answers the game's player, team, chat and backup requests over loopback HTTP, from records held
 * in memory and, when a path is set, mirrored to a state file. A request enters through handle,
 * which logs it and picks a route from the method and path, then sends either a canned faulty
 * reply or the one answer builds from the records. One mutex guards the records, faults, log and
 * stopping flag; methods ending in Locked expect the caller to hold it. Changes to the records end
 * in saveLocked, which also trims old chat.
 */
#include "app/multiplayerservice.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/loopbackserver.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/net/url.h"

namespace dd::app {
namespace {

using Json = nlohmann::json;

// Chat kept per team; older messages fall off.
constexpr size_t kKeptMessagesPerTeam = 500;
// Caps two replies from opposite ends: TopTeams sends the first 100 of its ranking, LatestMessages
// the last 100 of its matches.
constexpr size_t kMaxListReply = 100;
// Inclusive upper end of the range CreateTeam draws from. Passcodes given to addTeam are taken as
// they come.
constexpr long long kLargestPasscode = 999999;
// Applied when a join hands out gifts; setTeamGifts and the state file store their numbers without
// it.
constexpr double kMostTeamGifts = 10000;
// Leaves out I, O, l, 0 and 1, which are easily misread when a code is copied by hand. That leaves
// 57 characters.
constexpr const char* kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
constexpr size_t kWrongGuessesAllowed = 5;
// Serves twice in JoinTeam: as the span in which wrong guesses add up, and as the length of the
// lock that follows.
constexpr double kGuessWindowSeconds = 60;

// A player id nobody can guess from another: "u" and 64 bits of the system's randomness in hex.
std::string unguessableId() {
    // Two 32-bit draws make the 64 bits. The first is widened before the shift, since shifting a
    // 32-bit value by 32 is undefined.
    std::random_device device;
    const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
    // Needs 18 bytes: the "u", 16 digits padded with zeros, and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "u%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Splits before decoding, so an encoded slash stays inside its segment: "/Team/Size/A%2FB?x=1"
// gives "Team", "Size" and "A%2FB". A trailing slash adds an empty last segment, so "/CheckIn/"
// has two segments and matches no route.
std::vector<std::string> splitPath(const std::string& target) {
    std::string path = target.substr(0, target.find('?'));
    std::vector<std::string> out;
    size_t start = path.starts_with("/") ? 1 : 0;
    // Pushes at least one segment, so even "/" gives a list holding one empty string.
    while (true) {
        size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// A form value or path segment read as a whole number; nothing for anything else.
std::optional<long long> wholeNumber(std::string_view text) {
    // Read as a double, so "12.0" and "1e3" pass as 12 and 1000, while "12.5" and "12x" do not.
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", hence the finite test. The bound is 2 to the 53rd,
    // past which a double can no longer hold every whole number; it also keeps the cast below in
    // range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || std::floor(v) != v ||
        std::fabs(v) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<long long>(v);
}

// The whole text must be a finite number. Empty text is not one, so a form field that was left out
// gives the fallback; fractions and negative numbers pass.
double numberOr(std::string_view text, double fallback) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) ? v : fallback;
}

using Form = std::map<std::string, std::string>;

// When a key comes more than once, emplace keeps the first of the parsed fields. An unreadable
// body gives nothing, which answer turns into a 400.
std::optional<Form> readForm(const std::string& body) {
    auto fields = pf::parseForm(body);
    if (!fields) return std::nullopt;
    Form form;
    for (auto& [k, v] : *fields) form.emplace(std::move(k), std::move(v));
    return form;
}

// A missing field and an empty one look the same to callers.
std::string formValue(const Form& form, const std::string& key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
}

Json result(const char* r) { return Json{{"result", r}}; }

}  // namespace

MultiplayerService::MultiplayerService() : MultiplayerService(Options{}) {}

// random_ draws passcodes and backup codes, so the same seed and the same order of requests repeat
// them. Player ids come from the system's randomness and do not repeat.
MultiplayerService::MultiplayerService(Options options) : options_(std::move(options)), random_(options_.seed) {
    std::lock_guard lock(mutex_);
    loadLocked();
}

// The listening thread and the route handlers hold this object's address, so they must have ended
// before its members go.
MultiplayerService::~MultiplayerService() { stop(); }

// A second call while the server exists binds nothing and reports on the running one.
bool MultiplayerService::start() {
    if (server_) return port_ > 0;
    server_ = std::make_unique<httplib::Server>();
    // The pattern takes every path, so unknown ones also reach handle, are logged and get this
    // service's own 404.
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle("GET", req, res); });
    loopback::post(*server_, ".*", [this](const httplib::Request& req, httplib::Response& res) { handle("POST", req, res); });
    // Binding happens here, not on the thread, so the caller learns of a failure at once and
    // base() holds the real port when start returns.
    port_ = loopback::bindGuarded(*server_, options_.port);
    if (port_ <= 0) {
        // Dropping the server lets a later start try again instead of taking the early return
        // above.
        server_.reset();
        port_ = 0;
        return false;
    }
    {
        // A restart needs this: with the flag still set from the last stop, slow replies would not
        // wait at all.
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    // Must come before the thread is made. Cleared afterwards, it could wipe out the thread's own
    // true, and stop might then wait without end.
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Set however listening ends, so the wait in stop also finishes when listening failed and
        // is_running never became true.
        listenEnded_ = true;
    });
    return true;
}

// The order matters: wake the slow replies, make sure listening has begun or ended, stop the
// server, join its thread, and only then destroy the server that thread uses. Calling it again, or
// before start, does nothing.
void MultiplayerService::stop() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a slow reply cannot check the flag, miss the change and then
        // sleep through the notification.
        stopping_ = true;
    }
    // Without this, the join below would have to wait out the rest of slowMs for each slow reply.
    stopped_.notify_all();
    // A stop asked before the thread has begun to listen would be lost.
    while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string MultiplayerService::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

// The fault stays on the route for all later requests until it is replaced or cleared; Fault::None
// brings back normal answers.
void MultiplayerService::setFault(Route route, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[route] = fault;
}

void MultiplayerService::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Returns a copy, so the caller can read it while handlers go on appending.
std::vector<MultiplayerService::Logged> MultiplayerService::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void MultiplayerService::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

// The system clock is cut to whole seconds since the epoch; an options_.clock value is passed on
// as it is. answer and addMessage call this with mutex_ held, so that clock must not call back
// into methods that lock it.
double MultiplayerService::now() const {
    if (options_.clock) return options_.clock();
    return std::floor(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// ---- requests ---------------------------------------------------------------------------------

void MultiplayerService::handle(const std::string& method, const httplib::Request& req, httplib::Response& res) {
    std::vector<std::string> segments = splitPath(req.target);
    Fault fault = Fault::None;
    std::optional<Route> route;
    {
        // Held just for the log and the lookups. answer takes the same mutex itself, so it must be
        // free again by then.
        std::lock_guard lock(mutex_);
        // Logged before routing, so requests without a route and those given a fault are recorded
        // too.
        log_.push_back({method, req.target, req.body});
        route = routeOf(method, segments);
        if (route) {
            auto it = faults_.find(*route);
            if (it != faults_.end()) fault = it->second;
        }
    }
    Reply reply;
    if (!route) {
        reply = {404, "{\"result\":\"failurenoroute\"}"};
    } else if (fault == Fault::None || fault == Fault::Slow) {
        // Slow delays a normal answer. The wait gives up the mutex while it sleeps, so other
        // requests go on, and it ends early when stop sets stopping_; the request is answered
        // either way.
        if (fault == Fault::Slow) {
            std::unique_lock lock(mutex_);
            stopped_.wait_for(lock, std::chrono::duration<double, std::milli>(options_.slowMs),
                              [this] { return stopping_; });
        }
        reply = answer(*route, segments, req.body);
    } else {
        reply = faulty(fault);
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.type.c_str());
}

std::optional<MultiplayerService::Route> MultiplayerService::routeOf(const std::string& method,
                                                                    const std::vector<std::string>& s) const {
    // Compares just the leading words, so each line below also checks the exact segment count. The
    // segments left over are the parameters: GET "/Chat/latestMessages/u1/40" has four, of which
    // the last two are the player and the last message seen.
    auto is = [&](std::initializer_list<const char*> words) {
        // Keeps the indexing below within the path's segments.
        if (s.size() < words.size()) return false;
        size_t i = 0;
        for (const char* w : words)
            if (s[i++] != w) return false;
        return true;
    };
    if (method == "POST") {
        if (s.size() == 2 && is({"Player", "Register"})) return Route::Register;
        if (s.size() == 1 && is({"CheckIn"})) return Route::CheckIn;
        if (s.size() == 2 && is({"Player", "ChangeName"})) return Route::ChangeName;
        if (s.size() == 2 && is({"Team", "Create"})) return Route::CreateTeam;
        if (s.size() == 2 && is({"Team", "Join"})) return Route::JoinTeam;
        if (s.size() == 2 && is({"Chat", "Send"})) return Route::SendMessage;
        if (s.size() == 2 && is({"Backup", "Save"})) return Route::BackupSave;
        return std::nullopt;
    }
    if (s.size() == 3 && is({"Team", "Size"})) return Route::TeamSize;
    // Must be tested before the plain Team route: "/Team/TopTeams" also has two segments starting
    // with "Team" and would be read as a team id.
    if (s.size() == 2 && is({"Team", "TopTeams"})) return Route::TopTeams;
    if (s.size() == 2 && is({"Team"})) return Route::Team;
    if (s.size() == 4 && is({"Chat", "latestMessages"})) return Route::LatestMessages;
    if (s.size() == 3 && is({"Backup", "Load"})) return Route::BackupLoad;
    return std::nullopt;
}

// Most of these come with status 200, so the client has to find the failure in the body.
MultiplayerService::Reply MultiplayerService::faulty(Fault fault) const {
    switch (fault) {
        case Fault::Html:
            return {200, "<!DOCTYPE html><html><body><h1>Down for maintenance</h1></body></html>", "text/html"};
        case Fault::Null: return {200, "null"};
        // Cut off after a key, so it cannot be parsed although it begins like a success.
        case Fault::BadJson: return {200, "{\"result\": \"success\", \"UID\": "};
        case Fault::MissingFields: return {200, "{}"};
        case Fault::OtherResult: return {200, "{\"result\":\"failureserver\"}"};
        // The reverse case: the body claims success and just the status says otherwise.
        case Fault::ServerError: return {500, "{\"result\":\"success\",\"UID\":\"u1\",\"teamId\":1,\"teamCode\":1}"};
        // handle sends these two to answer; they are listed to complete the switch.
        case Fault::None:
        case Fault::Slow: break;
    }
    return {200, "null"};
}

// Holds the mutex from the first lookup to the save, so each request sees and leaves whole
// records. Code in here must use the Locked helpers, since public methods such as team() and
// player() would lock again.
MultiplayerService::Reply MultiplayerService::answer(Route route, const std::vector<std::string>& s,
                                                    const std::string& body) {
    std::lock_guard lock(mutex_);
    // Refusals made by the game's rules also go out as 200, with the reason in "result"; 400 is
    // for forms and paths that cannot be decoded.
    auto json = [](const Json& j) { return Reply{200, pf::json::dump(j)}; };
    // GET routes keep this empty form and so pass the check below; POST routes replace it with
    // their body.
    std::optional<Form> form = Form{};
    if (route == Route::Register || route == Route::CheckIn || route == Route::ChangeName ||
        route == Route::CreateTeam || route == Route::JoinTeam || route == Route::SendMessage ||
        route == Route::BackupSave)
        form = readForm(body);
    if (!form) return {400, "{\"result\":\"failurebadform\"}"};
    auto playerOf = [&](const std::string& uid) -> Player* {
        auto it = players_.find(uid);
        return it == players_.end() ? nullptr : &it->second;
    };
    // A plus sign becomes a space for team names alone; in ids and codes it stays a plus. Text
    // that cannot be decoded gives nothing.
    auto segment = [&](size_t i, bool plusIsSpace) { return pf::percentDecode(s[i], plusIsSpace); };

    switch (route) {
        // Each call makes a new player, even for a localPlayerId seen before. Numbers missing from
        // the form start at 0.
        case Route::Register: {
            std::string uid = newPlayerLocked(formValue(*form, "localPlayerId"), formValue(*form, "playerName"));
            Player& p = players_[uid];
            p.lifetimeCookies = numberOr(formValue(*form, "lifetimeCookies"), 0);
            p.showcaseLevel = numberOr(formValue(*form, "showcaseLevel"), 0);
            p.bakeryLevel = numberOr(formValue(*form, "bakeryLevel"), 0);
            saveLocked();
            return json({{"result", "success"}, {"UID", uid}});
        }
        case Route::CheckIn: {
            Player* p = playerOf(formValue(*form, "UID"));
            if (!p) return json(result("failurenoplayer"));
            // The old value is the fallback, so a check-in that leaves out a number, or garbles
            // it, does not reset it. The push id below has no such fallback and becomes empty when
            // its field is missing.
            p->lifetimeCookies = numberOr(formValue(*form, "lifetimeCookies"), p->lifetimeCookies);
            p->showcaseLevel = numberOr(formValue(*form, "showcaseLevel"), p->showcaseLevel);
            p->bakeryLevel = numberOr(formValue(*form, "bakeryLevel"), p->bakeryLevel);
            p->pushId = formValue(*form, "beaconixPlayerId");
            saveLocked();
            return json({{"result", "success"}, {"serverTime", now()}, {"teamGifts", p->teamGifts}});
        }
        case Route::ChangeName: {
            Player* p = playerOf(formValue(*form, "UID"));
            if (!p) return json(result("failurenoplayer"));
            // Any name is taken, including an empty one or one in use. Messages already sent keep
            // the old name, as they carry their own copy.
            p->name = formValue(*form, "playerName");
            saveLocked();
            return json(result("success"));
        }
        case Route::TeamSize: {
            auto name = segment(2, true);
            if (!name) return {400, "{\"result\":\"failurebadpath\"}"};
            Team* t = teamByNameLocked(*name);
            // The reply is a bare value: 3 for a team of three, null when no team has that name.
            // An existing team without members gives 0, so the two cases stay apart.
            return json(t ? Json(t->members.size()) : Json(nullptr));
        }
        case Route::CreateTeam: {
            Player* p = playerOf(formValue(*form, "UID"));
            std::string name = formValue(*form, "teamName");
            if (!p) return json(result("failurenoplayer"));
            if (name.empty()) return json(result("failureinvalid"));
            // Names are compared exactly, so two that differ in case are two teams.
            if (teamByNameLocked(name)) return json(result("failureexists"));
            long long passcode = std::uniform_int_distribution<long long>(0, kLargestPasscode)(random_);
            long long id = newTeamLocked(name, passcode);
            // The creator becomes the first member and leaves any earlier team. joinLocked is used
            // without a passcode check, since the code was drawn just above.
            joinLocked(*p, *teamByIdLocked(id));
            saveLocked();
            return json({{"result", "success"}, {"teamCode", passcode}, {"teamId", id}});
        }
        case Route::JoinTeam: {
            Player* p = playerOf(formValue(*form, "UID"));
            if (!p) return json(result("failurenoplayer"));
            Team* t = teamByNameLocked(formValue(*form, "teamName"));
            if (!t) return json(result("failurenoteam"));
            // A player who got the passcode wrong five times in a minute is told it is wrong,
            // untried, for the minute after.
            Guesses& guesses = guesses_[p->uid];
            // Guesses are counted by player, not by team, so trying another team continues the
            // same count.
            const double at = now();
            // Gives the same result as a wrong code, so the reply does not show that the code went
            // untried. With wrong guesses at 0, 10, 20, 30 and 40 seconds the lock runs to 100: a
            // right code at 99 is refused, at 100 it is tried.
            if (at < guesses.lockedUntil) return json(result("failurebadcode"));
            auto code = wholeNumber(formValue(*form, "teamCode"));
            // A missing or unreadable code counts as a wrong guess too.
            if (!code || *code != t->passcode) {
                // Old guesses are dropped before the new one is counted. After wrong guesses at 0,
                // 20, 40 and 50, one at 60 drops the first and makes four, so there is no lock
                // yet.
                std::erase_if(guesses.wrong, [at](double when) { return at - when >= kGuessWindowSeconds; });
                guesses.wrong.push_back(at);
                if (guesses.wrong.size() >= kWrongGuessesAllowed) {
                    // The count starts from nothing once the lock ends. A right code does not
                    // clear it; earlier wrong guesses then simply age out.
                    guesses.wrong.clear();
                    guesses.lockedUntil = at + kGuessWindowSeconds;
                }
                return json(result("failurebadcode"));
            }
            // Someone already in the team may join again even when it is full, as that adds
            // nobody; it gives back the team's id and code.
            bool member = std::find(t->members.begin(), t->members.end(), p->uid) != t->members.end();
            if (!member && static_cast<int>(t->members.size()) >= kMaxMembers) return json(result("failurefull"));
            joinLocked(*p, *t);
            saveLocked();
            return json({{"result", "success"}, {"teamCode", t->passcode}, {"teamId", t->id}});
        }
        case Route::TopTeams: {
            // The pointers stay good because teams_ does not change while the mutex is held.
            std::vector<std::pair<double, const Team*>> ranked;
            for (const Team& t : teams_) {
                double total = 0;
                // A member id without a player record adds nothing to the total.
                for (const std::string& uid : t.members)
                    if (const Player* p = playerOf(uid)) total += p->lifetimeCookies;
                ranked.emplace_back(total, &t);
            }
            // Highest total first; being stable, the sort leaves teams with equal totals in the
            // order of teams_.
            std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
            Json teams = Json::array();
            for (size_t i = 0; i < ranked.size() && i < kMaxListReply; ++i)
                teams.push_back({{"teamId", ranked[i].second->id}, {"teamName", ranked[i].second->name},
                                 {"collectedCookieCount", ranked[i].first}});
            return json({{"teams", teams}});
        }
        case Route::Team: {
            auto idText = segment(1, false);
            // An id that cannot be decoded, is not a whole number or belongs to no team gives the
            // same reply, a bare null.
            auto id = idText ? wholeNumber(*idText) : std::nullopt;
            Team* t = id ? teamByIdLocked(*id) : nullptr;
            if (!t) return json(nullptr);
            Json players = Json::array();
            double total = 0;
            for (const std::string& uid : t->members) {
                const Player* p = playerOf(uid);
                if (!p) continue;
                total += p->lifetimeCookies;
                Json entry = {{"playerName", p->name}, {"nameColor", p->nameColor},
                              {"lifetimeCollected", p->lifetimeCookies}, {"bakeryLevel", p->bakeryLevel},
                              {"showcaseLevel", p->showcaseLevel}};
                // Left out, not sent as null, for a player without a season count. A count of 0 is
                // sent.
                if (p->seasonCollected) entry["seasonCollected"] = *p->seasonCollected;
                players.push_back(std::move(entry));
            }
            return json({{"teamId", t->id}, {"teamName", t->name}, {"collectedCookieCount", total}, {"players", players}});
        }
        case Route::LatestMessages: {
            auto uid = segment(2, false);
            auto lastText = segment(3, false);
            Player* p = uid ? playerOf(*uid) : nullptr;
            // A last id that cannot be read counts as 0, which asks for everything with a positive
            // id.
            long long last = lastText ? wholeNumber(*lastText).value_or(0) : 0;
            Json out = Json::array();
            // An unknown player, or one without a team, gets an empty list and no failure.
            // Messages belong to the team they were sent to, so a player who changes teams sees
            // the new team's chat.
            if (p && p->teamId)
                for (const Message& m : messages_)
                    if (m.teamId == *p->teamId && m.id > last)
                        out.push_back({{"messageId", m.id}, {"sender", m.sender}, {"senderColor", m.senderColor},
                                       {"time", m.time}, {"message", m.text}});
            // Drops from the front, where the oldest are: with 250 matches the first 150 go and
            // the newest 100 are sent, still in order.
            if (out.size() > kMaxListReply) out.erase(out.begin(), out.end() - kMaxListReply);
            return json({{"messages", out}});
        }
        case Route::SendMessage: {
            Player* p = playerOf(formValue(*form, "UID"));
            if (!p) return json(result("failurenoplayer"));
            if (!p->teamId) return json(result("failurenoteam"));
            // The name and colour are copied in as they are now. Ids come from one counter for all
            // teams, so within a team they rise but may have gaps.
            Message m{nextMessage_++, *p->teamId, p->name, p->nameColor, now(), formValue(*form, "message")};
            messages_.push_back(m);
            saveLocked();
            // Reads the local copy, which does not depend on what the save trimmed from messages_.
            return json({{"result", "success"}, {"messageId", m.id}});
        }
        case Route::BackupSave: {
            auto it = form->find("data");
            // An absent field and an empty one are both refused, so no code is handed out for
            // nothing.
            if (it == form->end() || it->second.empty()) return json(result("failurenodata"));
            std::string code;
            // Draws again until the code is unused, so a new backup cannot replace an older one.
            do {
                code.clear();
                // Both ends are inclusive, hence the minus one: 57 characters give indexes 0 to
                // 56. The view's size does not count the terminator.
                std::uniform_int_distribution<size_t> pick(0, std::string_view(kCodeAlphabet).size() - 1);
                for (int i = 0; i < 8; ++i) code += kCodeAlphabet[pick(random_)];
            } while (backups_.count(code));
            backups_[code] = it->second;
            saveLocked();
            // Success carries no "result" key, here and in BackupLoad; the client can tell it by
            // "backupId" or "data".
            return json({{"backupId", code}});
        }
        case Route::BackupLoad: {
            // The code must match exactly, case included. Loading leaves the backup in place, so
            // it can be loaded again.
            auto code = segment(2, false);
            auto it = code ? backups_.find(*code) : backups_.end();
            if (it == backups_.end()) return json(result("failurenotfound"));
            return json({{"data", it->second}});
        }
    }
    // Each case above returns, so this is here for a value outside them.
    return {404, "{\"result\":\"failurenoroute\"}"};
}

// ---- records ------------------------------------------------------------------------------------

std::string MultiplayerService::newPlayerLocked(const std::string& localId, const std::string& name) {
    // The counter decides the name's colour and nothing else; the id does not depend on it.
    long long n = nextPlayer_++;
    Player p;
    do p.uid = unguessableId();
    while (players_.count(p.uid));
    p.localPlayerId = localId;
    p.name = name;
    // Cycles through 1 to 8: player number 1001 leaves remainder 1 and gets colour 2, number 1008
    // leaves 0 and gets colour 1.
    p.nameColor = static_cast<int>(n % 8) + 1;
    // Copied first, because the move below may empty p.uid.
    std::string uid = p.uid;
    players_[uid] = std::move(p);
    return uid;
}

// Checks neither the name nor the passcode; CreateTeam does so before calling. The team starts
// without members.
long long MultiplayerService::newTeamLocked(const std::string& name, long long passcode) {
    teams_.push_back(Team{nextTeam_++, name, passcode, {}});
    return teams_.back().id;
}

// Moves a player into a team, keeping each player in one team at most. Passcode and size are for
// the caller to check, and so is saving, which lets addTeam join many and write once.
void MultiplayerService::joinLocked(Player& p, Team& t) {
    // Leaving comes first. The old team stays in teams_ even when this takes its last member.
    if (p.teamId && *p.teamId != t.id)
        if (Team* old = teamByIdLocked(*p.teamId)) std::erase(old->members, p.uid);
    // Joining the same team again skips all of this, so it neither hands out gifts nor lists the
    // player twice.
    if (std::find(t.members.begin(), t.members.end(), p.uid) == t.members.end()) {
        // The team welcomes its new baker: every member already in it receives a team gift.
        for (const std::string& uid : t.members)
            if (auto it = players_.find(uid); it != players_.end())
                it->second.teamGifts = std::min(kMostTeamGifts, it->second.teamGifts + 1);
        // Added after the gifts, so the newcomer gets none for their own arrival: joining a team
        // of three gives three gifts.
        t.members.push_back(p.uid);
    }
    p.teamId = t.id;
}

// If two teams share a name, which addTeam allows, the one that comes first in teams_ is found.
MultiplayerService::Team* MultiplayerService::teamByNameLocked(const std::string& name) {
    for (Team& t : teams_)
        if (t.name == name) return &t;
    return nullptr;
}

MultiplayerService::Team* MultiplayerService::teamByIdLocked(long long id) {
    for (Team& t : teams_)
        if (t.id == id) return &t;
    return nullptr;
}

std::string MultiplayerService::addPlayer(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::string uid = newPlayerLocked("", name);
    saveLocked();
    return uid;
}

// Does not look for a team of the same name, nor hold fillers to kMaxMembers.
long long MultiplayerService::addTeam(const std::string& name, long long passcode, int fillers) {
    std::lock_guard lock(mutex_);
    long long id = newTeamLocked(name, passcode);
    for (int i = 0; i < fillers; ++i) {
        std::string uid = newPlayerLocked("", "Baker " + std::to_string(i + 1));
        // Fillers join one by one and welcome each other: with three, the first ends up with 2
        // gifts, the second with 1 and the third with 0.
        joinLocked(players_[uid], *teamByIdLocked(id));
    }
    saveLocked();
    return id;
}

std::string MultiplayerService::addMember(long long teamId, const MemberSeed& seed) {
    std::lock_guard lock(mutex_);
    Team* t = teamByIdLocked(teamId);
    // Checked before the player is made, so an unknown team leaves no player behind. The empty id
    // tells the caller.
    if (!t) return {};
    std::string uid = newPlayerLocked("", seed.name);
    Player& p = players_[uid];
    // Replaces the colour newPlayerLocked took from its counter.
    p.nameColor = seed.nameColor;
    p.seasonCollected = seed.seasonCollected;
    p.lifetimeCookies = seed.lifetimeCollected;
    p.bakeryLevel = seed.bakeryLevel;
    p.showcaseLevel = seed.showcaseLevel;
    joinLocked(p, *t);
    saveLocked();
    return uid;
}

// Takes no lock of its own, since team, addTeam and addMember each lock for themselves and would
// block if it were held here.
void MultiplayerService::addSampleTeams() {
    struct Sample {
        const char* team;
        long long passcode;
        std::vector<MemberSeed> members;
    };
    // The third value of a member is the season count. Where it is nullopt the Team reply leaves
    // the season out; where it is 0 the reply shows 0.
    const Sample samples[] = {
        {"Sprinkle Squad", 482913,
         {{"Crumb Captain", 3, 1'250'000, 48'000'000, 17, 9}, {"Butter Betty", 7, 310'000, 9'500'000, 15, 4},
          {"Dough Ray Me", 5, 26'000, 2'100'000, 12, 1}, {"Whisk Taker", 8, std::nullopt, 640'000, 9, 0}}},
        {"Midnight Bakers", 118204,
         {{"Owl Oven", 6, 32'500'000, 120'000'000, 21, 16}, {"Moon Muffin", 2, 8'000'000, 31'000'000, 18, 7}}},
        {"Flour Power", 5521,
         {{"Petal Pie", 4, 900'000, 5'000'000, 13, 2}, {"Rye Guy", 1, 0, 1'800'000, 11, 0},
          {"Sugar Rush", 3, 60'000, 750'000, 10, 0}}},
        {"Knead for Speed", 77,
         {{"Turbo Tart", 7, 2'600'000, 14'000'000, 16, 5}}},
        {"The Crusty Crew", 300300,
         {{"Old Loaf", 1, 1'000, 40'000, 6, 0}}},
    };
    for (const Sample& s : samples) {
        // Makes repeated calls harmless, also after a restart with a state file. A team found by
        // name is left as it is, without refilling its members.
        if (team(s.team)) continue;
        long long id = addTeam(s.team, s.passcode);
        for (const MemberSeed& m : s.members) addMember(id, m);
    }
}

void MultiplayerService::addBackup(const std::string& code, const std::string& data) {
    std::lock_guard lock(mutex_);
    // Replaces what the code held before, unlike BackupSave, which looks for an unused one.
    backups_[code] = data;
    saveLocked();
}

long long MultiplayerService::addMessage(long long teamId, const std::string& sender, const std::string& text) {
    std::lock_guard lock(mutex_);
    // The team id is stored unchecked, and the sender is plain text that need not belong to a
    // player.
    messages_.push_back(Message{nextMessage_++, teamId, sender, 1, now(), text});
    saveLocked();
    // Still the new message after the trim, which takes a team's oldest first and leaves its
    // newest.
    return messages_.back().id;
}

// Stores the number without the ceiling that joins apply. An unknown id changes nothing.
void MultiplayerService::setTeamGifts(const std::string& uid, double received) {
    std::lock_guard lock(mutex_);
    if (auto it = players_.find(uid); it != players_.end()) it->second.teamGifts = received;
    saveLocked();
}

// The lookups from here on return copies, so the result stays valid, and unchanged, after the lock
// is released.
std::optional<MultiplayerService::Player> MultiplayerService::player(const std::string& uid) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(uid);
    return it == players_.end() ? std::nullopt : std::optional<Player>(it->second);
}

std::optional<MultiplayerService::Team> MultiplayerService::team(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (const Team& t : teams_)
        if (t.name == name) return t;
    return std::nullopt;
}

std::optional<std::string> MultiplayerService::backup(const std::string& code) const {
    std::lock_guard lock(mutex_);
    auto it = backups_.find(code);
    return it == backups_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<MultiplayerService::Message> MultiplayerService::messages(long long teamId) const {
    std::lock_guard lock(mutex_);
    std::vector<Message> out;
    for (const Message& m : messages_)
        if (m.teamId == teamId) out.push_back(m);
    return out;
}

size_t MultiplayerService::playerCount() const {
    std::lock_guard lock(mutex_);
    return players_.size();
}

// ---- the state file -----------------------------------------------------------------------------

Json MultiplayerService::toJsonLocked() const {
    Json players = Json::array(), teams = Json::array(), messages = Json::array();
    // An absent season or team is written as null, which loadLocked reads back as absent.
    for (const auto& [uid, p] : players_)
        players.push_back({{"uid", p.uid}, {"localPlayerId", p.localPlayerId}, {"name", p.name}, {"pushId", p.pushId},
                           {"lifetimeCookies", p.lifetimeCookies}, {"showcaseLevel", p.showcaseLevel},
                           {"bakeryLevel", p.bakeryLevel}, {"nameColor", p.nameColor},
                           {"seasonCollected", p.seasonCollected ? Json(*p.seasonCollected) : Json(nullptr)},
                           {"teamId", p.teamId ? Json(*p.teamId) : Json(nullptr)}, {"teamGifts", p.teamGifts}});
    for (const Team& t : teams_)
        teams.push_back({{"id", t.id}, {"name", t.name}, {"passcode", t.passcode}, {"members", t.members}});
    for (const Message& m : messages_)
        messages.push_back({{"id", m.id}, {"teamId", m.teamId}, {"sender", m.sender},
                            {"senderColor", m.senderColor}, {"time", m.time}, {"text", m.text}});
    // The counters are saved too, so ids are not used again after a restart. A reused message id
    // could fall below the last one a client has seen, and LatestMessages would then skip it.
    return {{"players", players}, {"teams", teams}, {"messages", messages}, {"backups", backups_},
            {"next", {{"player", nextPlayer_}, {"team", nextTeam_}, {"message", nextMessage_}}}};
}

void MultiplayerService::saveLocked() {
    // Each team keeps its newest messages only.
    std::map<long long, size_t> perTeam;
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) ++perTeam[it->teamId];
    // Walks from the oldest message and erases the team's own until its count is down to 500: with
    // 502, the first two go. Other teams' messages are stepped over.
    for (auto& [team, count] : perTeam)
        for (auto it = messages_.begin(); count > kKeptMessagesPerTeam && it != messages_.end();)
            if (it->teamId == team) {
                // erase returns the next position; the old iterator may not be advanced once its
                // element is gone.
                it = messages_.erase(it);
                --count;
            } else {
                ++it;
            }
    // Comes after the trim, so the chat limit holds for a service without a file as well.
    if (options_.stateFile.empty()) return;
    const auto dir = options_.stateFile.parent_path();
    pf::Files files(dir, dir);
    // Writes the whole state each time, with the mutex still held, so the text matches one moment
    // of the records.
    files.writeAtomic(options_.stateFile, pf::json::dump(toJsonLocked()));
}

void MultiplayerService::loadLocked() {
    if (options_.stateFile.empty()) return;
    const auto dir = options_.stateFile.parent_path();
    pf::Files files(dir, dir);
    auto text = files.readWhole(options_.stateFile);
    // With no file, or text that is no JSON object, the members keep the values they were
    // constructed with.
    if (!text) return;
    auto state = pf::json::parseObject(*text);
    if (!state) return;
    // Our own file; one that does not read whole starts the service afresh.
    try {
        // Records are gathered in locals and moved into the members at the end, so a file that
        // fails halfway leaves no mixture behind.
        decltype(players_) players;
        for (const Json& j : state->at("players")) {
            Player p;
            // at() throws when a key is missing, value() falls back to a default. So a player
            // needs an id, and other fields may be absent.
            p.uid = j.at("uid").get<std::string>();
            p.localPlayerId = j.value("localPlayerId", "");
            p.name = j.value("name", "");
            p.pushId = j.value("pushId", "");
            p.lifetimeCookies = j.value("lifetimeCookies", 0.0);
            p.showcaseLevel = j.value("showcaseLevel", 0.0);
            p.bakeryLevel = j.value("bakeryLevel", 0.0);
            p.nameColor = j.value("nameColor", 1);
            p.teamGifts = j.value("teamGifts", 0.0);
            // Three cases: a missing key leaves the field untouched, a null or other non-number
            // clears it, and a number is taken.
            if (auto season = j.find("seasonCollected"); season != j.end() && !season->is_number())
                p.seasonCollected.reset();
            else if (season != j.end())
                p.seasonCollected = season->get<double>();
            // contains must come first, because reading a missing key with [] on a const object is
            // undefined.
            if (j.contains("teamId") && j["teamId"].is_number_integer()) p.teamId = j["teamId"].get<long long>();
            players[p.uid] = p;
        }
        decltype(teams_) teams;
        for (const Json& j : state->at("teams"))
            teams.push_back(Team{j.at("id").get<long long>(), j.at("name").get<std::string>(),
                                 j.at("passcode").get<long long>(), j.at("members").get<std::vector<std::string>>()});
        decltype(messages_) messages;
        for (const Json& j : state->at("messages"))
            messages.push_back(Message{j.at("id").get<long long>(), j.at("teamId").get<long long>(),
                                       j.at("sender").get<std::string>(), j.value("senderColor", 1),
                                       j.value("time", 0.0), j.at("text").get<std::string>()});
        auto backups = state->at("backups").get<std::map<std::string, std::string>>();
        const Json& next = state->at("next");
        // These go straight into the members. If a later one throws, the handler below sets all
        // three again.
        nextPlayer_ = next.at("player").get<long long>();
        nextTeam_ = next.at("team").get<long long>();
        nextMessage_ = next.at("message").get<long long>();
        players_ = std::move(players);
        teams_ = std::move(teams);
        messages_ = std::move(messages);
        backups_ = std::move(backups);
    } catch (const nlohmann::json::exception&) {
        players_.clear();
        teams_.clear();
        messages_.clear();
        backups_.clear();
        // The starting numbers of an empty service. They must go back together with the records,
        // as some may already have been read from the file.
        nextPlayer_ = 1001;
        nextTeam_ = 1;
        nextMessage_ = 1;
    }
}

}  // namespace dd::app
