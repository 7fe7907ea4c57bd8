// The community hub and the league views in the states worth looking at, each audited for
// texts that leave their boxes and kept as a picture (build/screenshots/online_community_*.png)
// for a reviewer: the hub without a team and with the widest team name and the club joined,
// the tiers and the all-tiers panel scrolled to a tier in the middle, and the popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "catalogue/leaguetiers.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "online/communityscreen.h"
#include "online/leagues.h"
#include "online/leaguetiersscreen.h"
#include "support/layoutaudit.h"
#include "support/shots.h"

using namespace dd;

namespace {

struct Shot {
    const char* name;
    nlohmann::json save;  // written before the game starts
    std::function<void(Runtime&)> open;
    double settleMs = 600;
    std::function<void(pf::Driver&)> steps{};
};

void scrollDown(pf::Driver& d) { d.swipe(160, 420, 160, 100, 300); }

const leaguetiers::LeagueTier& tier(Runtime& rt, const char* key) { return leaguetiers::getTiersTable(rt).at(key); }

TEST(CommunityScreenshots, EachStateFitsAndIsKeptAsAPicture) {
    const nlohmann::json midSeason = {{"CurrentSeasonCollects", 30'000'000}};
    const Shot shots[] = {
        {"hub_without_team", {}, [](Runtime& rt) { (void)communityscreen::create(rt); }},
        {"hub_with_team",
         {{"TeamName", "WWWWWWWWWWWWWWWWWWWW"}, {"CurrentTeamID", 12}, {"EAClub", 1}},
         [](Runtime& rt) { (void)communityscreen::create(rt); }},
        {"hub_with_team_club_joined",
         {{"TeamName", "Crumb Club"}, {"CurrentTeamID", 12}, {"EAClub", 1}},
         [](Runtime& rt) { (void)communityscreen::create(rt); }, 600, scrollDown},
        {"hub_club_greyed", {}, [](Runtime& rt) { (void)communityscreen::create(rt); }, 600, scrollDown},
        {"tiers_scrolled", midSeason, [](Runtime& rt) { (void)leaguetiersscreen::create(rt); }, 1400},
        {"allleagues_scrolled", midSeason,
         [](Runtime& rt) {
             screens::HalfSlider& menu = mainmenuscreen::open(rt);
             menu.animateHalfOff();
             (void)customalertallleagues::create(rt, &menu);
         },
         1400},
        {"league_popup", midSeason, [](Runtime& rt) { (void)customalertleague::create(rt, tier(rt, "l21")); }},
        {"season_end", {}, [](Runtime& rt) { (void)alertfinishleague::create(rt, tier(rt, "l2")); }},
        {"season_end_with_cupcakes", {},
         [](Runtime& rt) {
             (void)alertfinishleague::create(rt, tier(rt, "l29"), {.rainbowReward = 250000, .cupcakeReward = 1500});
         }},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        auto problems = test::auditScreen(
            {.open = [&](Runtime& rt) {
                 s.open(rt);
                 return true;
             },
             .steps = s.steps,
             .prepare =
                 [&](const std::filesystem::path& docs) {
                     if (s.save.empty()) return;
                     std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(s.save);
                 },
             .settleMs = s.settleMs,
             .screenshot = (test::shotDir() / ("online_community_" + std::string(s.name) + ".png")).string()});
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

}  // namespace
