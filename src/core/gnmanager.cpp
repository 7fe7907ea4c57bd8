/*
 * Bridges the game to the platform's game network: sign-in, score and achievement reports, and
 * lookups of friends' scores and player aliases. One State per runtime holds the signed-in flag,
 * the provider name and the resume listener. init picks the provider and connects; the network's
 * replies then set the flag that the reports and lookups test first, so a call made before that
 * reply is lost. The id builders at the end ask the network nothing and work whether or not the
 * player is signed in.
 */
#include "core/gnmanager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/standins/game_network.h"
#include "platform/utf8.h"

namespace dd::gnmanager {
namespace {

struct State {
    bool loggedIn = false;
    std::string provider = "gamecenter";
    pf::ListenerId resumeListener = 0;
};

// Null on Kindle even if a client is present, so a caller that tests this pointer keeps the Kindle
// rule too.
pf::GameNetwork* network(Runtime& rt) { return rt.globals().KINDLE ? nullptr : rt.services().gameNetwork; }

std::string setting(Runtime& rt, const std::string& name, const std::string& fallback) {
    return rt.services().config ? rt.services().config->get(name, fallback) : fallback;
}

// The flag changes only in the callbacks, so isLoggedIn may still be false when this returns.
void connect(Runtime& rt) {
    pf::GameNetwork* gn = network(rt);
    if (!gn) return;
    auto& s = rt.get<State>();
    Runtime* r = &rt;
    gn->init(s.provider, [r](const pf::GameNetworkResult& result) {
        auto& st = r->get<State>();
        // Off Android a failed reply leaves the flag as it was, so a failed reconnect on resume
        // does not sign out a player who was already in.
        if (!r->globals().ANDROID) {
            if (result.success) st.loggedIn = true;
            return;
        }
        if (!result.error.empty()) return;
        // Android has a second step: the flag is raised first and taken back only if the signIn
        // reply carries an error.
        st.loggedIn = true;
        if (pf::GameNetwork* g = network(*r)) {
            g->signIn(true, [r](const pf::GameNetworkResult& signIn) {
                if (!signIn.error.empty()) r->get<State>().loggedIn = false;
            });
        }
    });
}

}  // namespace

void load(Runtime& rt) { (void)rt.get<State>(); }

void init(Runtime& rt) {
    if (rt.globals().KINDLE) return;
    auto& s = rt.get<State>();
    // Must come before connect, which hands the provider to the network.
    if (rt.globals().ANDROID) s.provider = "google";
    // A repeated init connects again but adds no second listener, so one resume gives one
    // reconnect.
    if (!s.resumeListener) {
        Runtime* r = &rt;
        s.resumeListener = rt.engine().addSystemListener([r](const pf::SystemEvent& e) {
            if (e.type == pf::SystemEventType::ApplicationResume) connect(*r);
        });
    }
    connect(rt);
}

bool isLoggedIn(Runtime& rt) { return rt.get<State>().loggedIn; }

void submitLeaderboardScore(Runtime& rt, const std::string& leaderboardId, double value) {
    if (!isLoggedIn(rt)) return;
    if (pf::GameNetwork* gn = network(rt)) gn->submitScore(leaderboardId, value);
}

void unlockAchievement(Runtime& rt, const std::string& achievementId) {
    if (!isLoggedIn(rt) || rt.globals().ANDROID) return;
    pf::GameNetwork* gn = network(rt);
    if (!gn) return;
    bool banner = false;
    const std::string key = "ShownBanner" + achievementId;
    // The key is saved before the report goes out, so an id asks for its banner once; later calls
    // still report 100 percent, with banner false.
    if (settings::loadNumber(rt, key, 0) == 0) {
        banner = true;
        settings::saveVar(rt, key, 1);
    }
    gn->unlockAchievement(achievementId, 100, banner);
}

// Asks whether or not the player is signed in; only a missing network stops it.
void showLeaderboards(Runtime& rt) {
    if (pf::GameNetwork* gn = network(rt)) gn->showLeaderboards();
}

void showAchievements(Runtime& rt) {
    if (pf::GameNetwork* gn = network(rt)) gn->showAchievements();
}

void getFriends(Runtime&) {}

namespace {
// Other players' texts, shown as plain text on one line.
constexpr std::size_t kNameBytes = 20, kIdBytes = 200;
}  // namespace

void loadFriendScores(Runtime& rt, const std::string& leaderboardId,
                      std::function<void(const std::vector<FriendScore>&)> done) {
    pf::GameNetwork* gn = network(rt);
    // On this path done is not called at all, so a caller must not wait for it.
    if (!gn || !isLoggedIn(rt)) return;
    gn->loadScores(leaderboardId, [done = std::move(done)](const std::vector<pf::LeaderboardScore>& reply) {
        std::vector<FriendScore> out;
        for (const pf::LeaderboardScore& s : reply) {
            // NaN must go before the sort, because it would break the ordering that the comparison
            // promises.
            if (!std::isfinite(s.value) || s.value < 0 || s.playerId.empty()) continue;
            out.push_back({pf::utf8::plainText(s.playerId, kIdBytes, true), s.value});
        }
        // Stable, so equal scores keep the reply's order.
        std::stable_sort(out.begin(), out.end(),
                         [](const FriendScore& a, const FriendScore& b) { return a.value > b.value; });
        // Cut only after sorting, so the best ranks remain whatever order the reply had.
        if (out.size() > kFriendRanks) out.resize(kFriendRanks);
        if (done) done(out);
    });
}

void loadPlayers(Runtime& rt, const std::vector<std::string>& playerIds,
                 std::function<void(const std::vector<PlayerRecord>&)> done) {
    pf::GameNetwork* gn = network(rt);
    if (!gn || !isLoggedIn(rt)) return;
    gn->loadAliases(playerIds, [playerIds, done = std::move(done)](const std::vector<std::string>& aliases) {
        std::vector<PlayerRecord> out;
        // Aliases are matched to ids by position, so the shorter list sets the limit: 3 aliases
        // for 5 ids give at most 3 records.
        for (std::size_t i = 0; i < playerIds.size() && i < aliases.size(); ++i) {
            std::string alias = pf::utf8::plainText(aliases[i], kNameBytes, true);
            if (!alias.empty()) out.push_back({playerIds[i], std::move(alias)});
        }
        if (done) done(out);
    });
}

std::string leaderboardId(Runtime& rt, Leaderboard board) {
    // Ids are the stores' business, set per deployment; the defaults only keep boards apart.
    const char* name = "cupcakes";
    switch (board) {
        case Leaderboard::Cupcakes: name = "cupcakes"; break;
        case Leaderboard::Achievements: name = "achievements"; break;
        case Leaderboard::CookieSheets: name = "cookiesheetsfilled"; break;
        case Leaderboard::BakeryPoints: name = "bakerypoints"; break;
        case Leaderboard::PortalLevel: name = "mysticportal"; break;
        case Leaderboard::ShowcaseLevel: name = "showcaselevel"; break;
    }
    const bool android = rt.globals().ANDROID;
    const std::string platform = android ? "android" : "ios";
    // BakeryPoints falls back to "dd_board_bakerypoints" on Android and to
    // "doughdynasty.board.bakerypoints" elsewhere.
    const std::string fallback = (android ? "dd_board_" : "doughdynasty.board.") + std::string(name);
    return setting(rt, "gamenetwork.leaderboard." + std::string(name) + "." + platform, fallback);
}

std::string structureAchievementId(Runtime& rt, std::string_view structureKey, int count) {
    std::string key;
    // The cast to unsigned char is needed because tolower is undefined for negative values. With
    // the default prefix, "S7" and 50 give "doughdynasty.own.s750".
    for (char c : structureKey) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return setting(rt, "gamenetwork.achievementPrefix", "doughdynasty.own.") + key + std::to_string(count);
}

}  // namespace dd::gnmanager
