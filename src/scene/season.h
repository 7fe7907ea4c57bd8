// The league season of the gameplay scene: the collects counted this season, when it ends, and
// the tier the count reaches. Seasons last `seasonDuration` days; at the end the count starts
// again from 0.
#pragma once

#include <string>

#include "catalogue/leaguetiers.h"
#include "core/runtime.h"

namespace dd::game {

struct Season {
    double currentSeasonCollects = 0;  // CurrentSeasonCollects
    double seasonEndTime = 0;          // SeasonEndTime, epoch seconds
    const leaguetiers::TierTable* leagueTiersTable = nullptr;
    const leaguetiers::LeagueTier* currentLeagueEntry = nullptr;
    double leagueNextTierNeeded = 0;
};

// Reads the season keys (the end defaults to now + the season's length, not saved).
void readSeason(Runtime& rt, Season& season);
// The tier of this season's count and the count the next tier needs.
void reloadLeagueInfo(Runtime& rt);
// A new season from now: the count to 0, the end `seasonDuration` days ahead, both saved.
void doSeasonReset(Runtime& rt);
// The one-second tick's season step: a new season once the clock is past the end.
void checkSeasonEnd(Runtime& rt);
// Writes both season keys (leaving the field, suspend and exit).
void saveSeason(Runtime& rt);

}  // namespace dd::game
