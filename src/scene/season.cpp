// The league season: read at load, the tier of the count, and the reset at the season's end.
#include "scene/season.h"

#include "core/globals.h"
#include "core/settings.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }
// The duration is in days and the result in seconds, the unit of seasonEndTime: 7 days give
// 604800.
double seasonLength(Runtime& rt) { return 86400 * rt.globals().seasonDuration; }

}  // namespace

void readSeason(Runtime& rt, Season& season) {
    season.currentSeasonCollects = settings::loadNumber(rt, "CurrentSeasonCollects", 0);
    // Because the default end is not written back, a load that finds no saved end counts a full
    // season from its own clock.
    season.seasonEndTime = settings::loadNumber(rt, "SeasonEndTime", now(rt) + seasonLength(rt));
    season.leagueTiersTable = &leaguetiers::getTiersTable(rt);
    season.leagueNextTierNeeded = 0;
}

void reloadLeagueInfo(Runtime& rt) {
    Season& s = state(rt).season;
    const auto& tiers = leaguetiers::getTiersTable(rt);
    auto tier = tiers.find(leaguetiers::getTierForCollectedCount(rt, s.currentSeasonCollects));
    // The entry points into the tier table, and is null when the count's tier is not found there,
    // so readers must check it.
    s.currentLeagueEntry = tier == tiers.end() ? nullptr : &tier->second;
    auto next = tiers.find(leaguetiers::getNextTier(rt, s.currentSeasonCollects));
    // With no next tier in the table the old threshold stays: 0 after readSeason, or the one found
    // by an earlier call.
    if (next != tiers.end()) s.leagueNextTierNeeded = next->second.minAmount;
}

void doSeasonReset(Runtime& rt) {
    Season& s = state(rt).season;
    s.currentSeasonCollects = 0;
    // The new end counts from now, not from the old end, so an absence lasting several seasons
    // leads to one reset.
    s.seasonEndTime = now(rt) + seasonLength(rt);
    saveSeason(rt);
}

void checkSeasonEnd(Runtime& rt) {
    if (now(rt) > state(rt).season.seasonEndTime) doSeasonReset(rt);
}

void saveSeason(Runtime& rt) {
    const Season& s = state(rt).season;
    settings::saveVar(rt, "CurrentSeasonCollects", s.currentSeasonCollects);
    settings::saveVar(rt, "SeasonEndTime", s.seasonEndTime);
}

std::string getCurrentLeague(Runtime& rt) {
    return leaguetiers::getTierForCollectedCount(rt, state(rt).season.currentSeasonCollects);
}

double getLeagueCurrentGiven(Runtime& rt) { return state(rt).season.currentSeasonCollects; }

}  // namespace dd::game
