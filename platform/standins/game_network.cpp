/*
 * Simulates a game network by recording requests at once and posting every answer through later().
 * Sign-in state changes when the posted answer runs, not when init() or signIn() is called, and
 * each score or achievement stores the state of its own moment. Loaded scores combine the player's
 * best signed-in score with the friends' scores added beforehand.
 */
#include "platform/standins/game_network.h"

#include <memory>

#include "platform/engine.h"
#include "platform/services.h"

namespace pf {

GameNetwork::GameNetwork(Engine& engine, const Config* config)
    : engine_(engine), config_(config), alive_(std::make_shared<bool>(true)) {}

GameNetwork::~GameNetwork() { *alive_ = false; }

void GameNetwork::later(std::function<void()> fn) {
    // Answers already queued when this object goes are dropped.
    engine_.post([alive = alive_, fn = std::move(fn)] {
        // The closure holds its own share of the flag, so the test is valid even after the object
        // is destroyed; fn may capture this and must not run then.
        if (*alive) fn();
    });
}

bool GameNetwork::signInAllowed() const { return !config_ || config_->getBool("gamenetwork.signin", true); }

void GameNetwork::init(const std::string& provider, Completion done) {
    provider_ = provider;
    ++initCount_;
    later([this, done = std::move(done)] {
        // The setting is read when the answer runs, so a change made after the call still counts.
        signedIn_ = signInAllowed();
        if (done) done(GameNetworkResult{signedIn_, signedIn_ ? "" : "not signed in"});
    });
}

// The first argument has no effect: both kinds of sign-in get the same answer.
void GameNetwork::signIn(bool, Completion done) {
    later([this, done = std::move(done)] {
        signedIn_ = signInAllowed();
        if (done) done(GameNetworkResult{signedIn_, signedIn_ ? "" : "sign-in failed"});
    });
}

void GameNetwork::submitScore(const std::string& leaderboard, double value) {
    // A score submitted before the sign-in answer is stored as not signed in, and loadScores()
    // will pass over it.
    scores_.push_back({leaderboard, value, signedIn_});
}

void GameNetwork::unlockAchievement(const std::string& id, double percent, bool showsBanner) {
    achievements_.push_back({id, percent, showsBanner, signedIn_});
}

void GameNetwork::showLeaderboards() { views_.push_back("leaderboards"); }
void GameNetwork::showAchievements() { views_.push_back("achievements"); }

void GameNetwork::addFriendScore(const std::string& leaderboard, LeaderboardScore s) {
    friends_.emplace_back(leaderboard, std::move(s));
}

void GameNetwork::loadScores(const std::string& leaderboard,
                             std::function<void(const std::vector<LeaderboardScore>&)> done) {
    std::vector<LeaderboardScore> out;
    // The any flag, not the starting -1, marks the first match, so a best of -5 is still found.
    // Signed-in scores of 5 and 9 with an unsigned 20 give 9.
    double best = -1;
    bool any = false;
    for (const auto& s : scores_)
        if (s.leaderboard == leaderboard && s.signedIn && (!any || s.value > best)) {
            best = s.value;
            any = true;
        }
    if (any) out.push_back({"local", "You", best});
    // Friends follow in the order they were added; the list is not sorted by value.
    for (const auto& [board, s] : friends_)
        if (board == leaderboard) out.push_back(s);
    // The result was built at call time, so scores added before the answer arrives are not in it.
    later([done = std::move(done), out = std::move(out)] {
        if (done) done(out);
    });
}

void GameNetwork::loadAliases(const std::vector<std::string>& playerIds,
                              std::function<void(const std::vector<std::string>&)> done) {
    std::vector<std::string> out;
    for (const auto& id : playerIds) {
        // One alias comes out per id, in the same order, and an unknown id stands for itself. The
        // last non-empty friend alias wins, even over "You".
        std::string alias = id;
        if (id == "local") alias = "You";
        for (const auto& [board, s] : friends_)
            if (s.playerId == id && !s.alias.empty()) alias = s.alias;
        out.push_back(alias);
    }
    later([done = std::move(done), out = std::move(out)] {
        if (done) done(out);
    });
}

nlohmann::json GameNetwork::toJson() const {
    nlohmann::json scores = nlohmann::json::array(), achievements = nlohmann::json::array();
    for (const auto& s : scores_) scores.push_back({{"leaderboard", s.leaderboard}, {"value", s.value}, {"signedIn", s.signedIn}});
    for (const auto& a : achievements_)
        achievements.push_back({{"id", a.id}, {"percent", a.percent}, {"banner", a.showsBanner}, {"signedIn", a.signedIn}});
    return {{"signedIn", signedIn_}, {"provider", provider_}, {"initCount", initCount_},
            {"scores", scores}, {"achievements", achievements}, {"views", views_}};
}

}  // namespace pf
