// Our own multiplayer service, for the tests and for the desktop build when online play is
// switched on without a service address. It serves every route of the multiplayer client over
// HTTP on 127.0.0.1 and a free port, keeps players, teams, per-team chat and save backups, and
// logs every request (method, path and body as they arrived).
//
// Its rules: a registration makes a new player, with an id that cannot be guessed ("u" and 16
// hex digits of the system's randomness); a team name is unique and compared exactly; a team
// holds at most 50 players and a player is on one team at a time (founding or joining another
// leaves the old one); passcodes are whole numbers of up to 6 digits, compared as numbers (so
// "007" opens the team of passcode 7), and a player's fifth wrong passcode within a minute
// shuts every team to that player for a minute (each try then answers a wrong code untried);
// a chat poll returns the messages of the player's own team whose ids are above the one asked
// for; top teams rank by the cookies of their members. Path segments are percent-decoded one
// by one, and in the team-size path a "+" reads as a blank, as form text does. A check-in
// answers the team gifts the player has received in all: each member of a team receives one
// when a new player joins it (at most 10,000). It answers only requests addressed to it, and
// reads bodies up to one limit (app/loopbackserver.h).
//
// Each route can be told to misbehave (Fault) so the client's failure paths can be tried:
// answer too slowly, send an HTML page, JSON null, broken JSON, an object without the fields,
// another `result`, or a server error.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace dd::app {

class MultiplayerService {
public:
    enum class Route {
        Register, CheckIn, ChangeName, TeamSize, CreateTeam, JoinTeam, TopTeams, Team,
        LatestMessages, SendMessage, BackupSave, BackupLoad,
    };
    enum class Fault { None, Slow, Html, Null, BadJson, MissingFields, OtherResult, ServerError };

    struct Options {
        std::uint64_t seed = 1;  // passcodes and backup codes
        int port = 0;            // 0: any free port the system picks
        double slowMs = 12000;   // how long a Slow route waits before it answers
        // Where the records are kept between runs; empty keeps them in memory only.
        std::filesystem::path stateFile{};
        // Epoch seconds stamped on chat messages; the system clock when not given.
        std::function<double()> clock{};
    };

    struct Logged {
        std::string method, path, body;
    };
    struct Player {
        std::string uid, localPlayerId, name, pushId;
        double lifetimeCookies = 0, showcaseLevel = 0, bakeryLevel = 0;
        // The season's collects the team page reports; none leaves the figure out of the reply.
        std::optional<double> seasonCollected = 0.0;
        int nameColor = 1;
        std::optional<long long> teamId;
        double teamGifts = 0;  // team gifts received in all
    };
    struct Team {
        long long id = 0;
        std::string name;
        long long passcode = 0;
        std::vector<std::string> members;  // player uids
    };
    struct Message {
        long long id = 0, teamId = 0;
        std::string sender;
        int senderColor = 1;
        double time = 0;
        std::string text;
    };

    static constexpr int kMaxMembers = 50;

    MultiplayerService();
    explicit MultiplayerService(Options options);
    ~MultiplayerService();
    MultiplayerService(const MultiplayerService&) = delete;
    MultiplayerService& operator=(const MultiplayerService&) = delete;

    // Binds 127.0.0.1 on the port asked for (or a free one) and serves on a thread of its own;
    // false when the port could not be had. Stopping (or destroying) ends a Slow wait at once.
    bool start();
    void stop();
    // "http://127.0.0.1:<port>", the client's `multiplayerDomain`.
    std::string base() const;

    void setFault(Route route, Fault fault);
    void clearFaults();
    std::vector<Logged> log() const;
    void clearLog();

    // Records, for tests to prepare and read back.
    std::string addPlayer(const std::string& name);
    // A team with `fillers` made-up members (for full and nearly full teams).
    long long addTeam(const std::string& name, long long passcode, int fillers = 0);
    // A made-up member of a team, with the figures the team pages show; the uid.
    struct MemberSeed {
        std::string name;
        int nameColor = 1;
        std::optional<double> seasonCollected = 0.0;
        double lifetimeCollected = 0, bakeryLevel = 0, showcaseLevel = 0;
    };
    std::string addMember(long long teamId, const MemberSeed& seed);
    // A handful of sample teams with members, for Top Teams to show; added once (kept by name).
    void addSampleTeams();
    void addBackup(const std::string& code, const std::string& data);
    long long addMessage(long long teamId, const std::string& sender, const std::string& text);
    std::optional<Player> player(const std::string& uid) const;
    void setTeamGifts(const std::string& uid, double received);
    std::optional<Team> team(const std::string& name) const;
    std::optional<std::string> backup(const std::string& code) const;
    std::vector<Message> messages(long long teamId) const;
    size_t playerCount() const;

private:
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/json";
    };
    void handle(const std::string& method, const httplib::Request& req, httplib::Response& res);
    std::optional<Route> routeOf(const std::string& method, const std::vector<std::string>& segments) const;
    Reply answer(Route route, const std::vector<std::string>& segments, const std::string& body);
    Reply faulty(Fault fault) const;
    std::string newPlayerLocked(const std::string& localId, const std::string& name);
    long long newTeamLocked(const std::string& name, long long passcode);
    void joinLocked(Player& p, Team& t);
    Team* teamByNameLocked(const std::string& name);
    Team* teamByIdLocked(long long id);
    nlohmann::json toJsonLocked() const;
    void loadLocked();
    void saveLocked();
    double now() const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<Route, Fault> faults_;
    std::vector<Logged> log_;
    std::mt19937_64 random_;
    std::map<std::string, Player> players_;  // by uid
    std::vector<Team> teams_;
    std::vector<Message> messages_;
    std::map<std::string, std::string> backups_;
    // Wrong passcodes by player uid: when they came, and until when none is tried.
    struct Guesses {
        std::vector<double> wrong;
        double lockedUntil = 0;
    };
    std::map<std::string, Guesses> guesses_;
    long long nextPlayer_ = 1001, nextTeam_ = 1, nextMessage_ = 1;
};

}  // namespace dd::app
