// Stand-in for the platform's game network (leaderboards and achievements). Signing in
// succeeds unless the setting "gamenetwork.signin" is "0"; answers come on the next frame,
// as a real service answers later. Everything asked is recorded, signed in or not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

class Config;
class Engine;

struct GameNetworkResult {
    bool success = false;
    std::string error{};
};

struct LeaderboardScore {
    std::string playerId{};
    std::string alias{};
    double value = 0;
};

class GameNetwork {
public:
    using Completion = std::function<void(const GameNetworkResult&)>;

    // The engine must outlive this object.
    GameNetwork(Engine& engine, const Config* config);
    ~GameNetwork();
    GameNetwork(const GameNetwork&) = delete;
    GameNetwork& operator=(const GameNetwork&) = delete;

    // Starts the service with a provider ("gamecenter", "google"); the completion reports
    // whether the player is signed in.
    void init(const std::string& provider, Completion done);
    // A sign-in the player asks for.
    void signIn(bool userInitiated, Completion done);
    bool isSignedIn() const { return signedIn_; }
    const std::string& provider() const { return provider_; }

    void submitScore(const std::string& leaderboard, double value);
    void unlockAchievement(const std::string& id, double percent, bool showsBanner);
    void showLeaderboards();
    void showAchievements();
    // Friends' scores on a leaderboard (the player's own best and any a test added).
    void loadScores(const std::string& leaderboard, std::function<void(const std::vector<LeaderboardScore>&)> done);
    void loadAliases(const std::vector<std::string>& playerIds,
                     std::function<void(const std::vector<std::string>&)> done);
    void addFriendScore(const std::string& leaderboard, LeaderboardScore s);

    struct ScoreRecord {
        std::string leaderboard{};
        double value = 0;
        bool signedIn = false;
    };
    struct AchievementRecord {
        std::string id{};
        double percent = 0;
        bool showsBanner = false;
        bool signedIn = false;
    };
    const std::vector<ScoreRecord>& scores() const { return scores_; }
    const std::vector<AchievementRecord>& achievements() const { return achievements_; }
    // "leaderboards" and "achievements", in the order they were opened.
    const std::vector<std::string>& viewsOpened() const { return views_; }
    int initCount() const { return initCount_; }
    nlohmann::json toJson() const;

private:
    void later(std::function<void()> fn);
    bool signInAllowed() const;

    Engine& engine_;
    const Config* config_;
    std::shared_ptr<bool> alive_;
    bool signedIn_ = false;
    std::string provider_;
    int initCount_ = 0;
    std::vector<ScoreRecord> scores_;
    std::vector<AchievementRecord> achievements_;
    std::vector<std::string> views_;
    std::vector<std::pair<std::string, LeaderboardScore>> friends_;
};

}  // namespace pf
