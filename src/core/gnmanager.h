// The platform's game network: signing in, leaderboard scores, achievements and the
// platform's two views. Nothing signs the player in unless `init` runs, and while signed out
// every score and achievement is dropped (nothing is queued). Nothing on Kindle.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::gnmanager {

// Module load at start-up: the flag starts false. Signs nobody in.
void load(Runtime& rt);
// Signs in, and again on every resume.
void init(Runtime& rt);
bool isLoggedIn(Runtime& rt);
void submitLeaderboardScore(Runtime& rt, const std::string& leaderboardId, double value);
// Reported at 100 percent; the completion banner is asked for only the first time an id is
// reported (save key ShownBanner<id>). Not on Android.
void unlockAchievement(Runtime& rt, const std::string& achievementId);
void showLeaderboards(Runtime& rt);
void showAchievements(Runtime& rt);
void getFriends(Runtime& rt);

// One friend's best on a leaderboard, and a player's record (the alias may be missing).
struct FriendScore {
    std::string playerId;
    double value = 0;
};
struct PlayerRecord {
    std::string playerId;
    std::string alias;
};
inline constexpr std::size_t kFriendRanks = 20;
// Friends' all-time scores on a leaderboard, best first, ranks 1 to 20; the reply comes later.
// Scores that are not finite or below 0 are left out; ids and aliases are plain one-line texts.
// Nothing is asked while signed out or without a network.
void loadFriendScores(Runtime& rt, const std::string& leaderboardId,
                      std::function<void(const std::vector<FriendScore>&)> done);
// The records of those players that the network knows an alias for, in the order asked.
void loadPlayers(Runtime& rt, const std::vector<std::string>& playerIds,
                 std::function<void(const std::vector<PlayerRecord>&)> done);

enum class Leaderboard { Cupcakes, Achievements, CookieSheets, BakeryPoints, PortalLevel, ShowcaseLevel };
// This platform's id of a leaderboard (a setting "gamenetwork.leaderboard.<name>.<ios|android>").
std::string leaderboardId(Runtime& rt, Leaderboard board);
// The achievement for owning `count` (10, 50, 100 or 200) of a structure ("s7"): the prefix, the
// key in lower case and the count run together ("doughdynasty.own.baker200").
std::string structureAchievementId(Runtime& rt, std::string_view structureKey, int count);

}  // namespace dd::gnmanager
