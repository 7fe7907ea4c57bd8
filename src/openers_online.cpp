// The game's openers of the online/ screens.
#include "openers_kit.h"

#include "online/changeteamname.h"
#include "online/communityscreen.h"
#include "online/friendbonusscreen.h"
#include "online/leagues.h"
#include "online/leaguetiersscreen.h"
#include "online/playerofmonthscreen.h"
#include "online/sharecookiesscreen.h"
#include "online/teamchatscreen.h"
#include "online/teamgifts.h"
#include "online/teammembersscreen.h"
#include "online/topteams.h"
#include "online/viewteam.h"
#include "scene/game.h"

namespace dd::screentable {

// Appends the online screens in table order. Where other screens lead back to one of these, it is
// sided so that it can come in from the left. The viewteam entry turns a missing saved team into
// id 0 and still opens the page.
void addOnlineOpeners(std::vector<Opener>& t) {
    t.push_back(plainOpener("friendbonusscreen", [](Runtime& rt) { (void)friendbonusscreen::create(rt); }));
    t.push_back(plainOpener("teammembersscreen", [](Runtime& rt) { (void)teammembersscreen::create(rt); }));
    // Must accept Left: the team page's back button opens this screen from that side, and a plain
    // opener would refuse it.
    t.push_back(sidedOpener("communityscreen",
                            [](Runtime& rt, screens::Side side) { (void)communityscreen::create(rt, side); }));
    t.push_back(sidedOpener("playerofmonthscreen",
                            [](Runtime& rt, screens::Side side) { (void)playerofmonthscreen::create(rt, side); }));
    t.push_back(plainOpener("sharecookiesscreen", [](Runtime& rt) { (void)sharecookiesscreen::create(rt); }));
    t.push_back(sidedOpener("leaguetiersscreen",
                            [](Runtime& rt, screens::Side side) { (void)leaguetiersscreen::create(rt, side); }));
    // The league popups of the player's tier this season.
    t.push_back(plainOpener("customalertleague", [](Runtime& rt) {
        const auto& tiers = leaguetiers::getTiersTable(rt);
        // Looks the tier up with find, so a league that isn't in the table shows no popup instead
        // of failing. The opener still returns true then, because plainOpener reports success once
        // its function has run.
        if (auto tier = tiers.find(game::getCurrentLeague(rt)); tier != tiers.end())
            (void)customalertleague::create(rt, tier->second);
    }));
    t.push_back(besideOpener("customalertallleagues", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertallleagues::create(rt, parent);
    }));
    t.push_back(plainOpener("alertfinishleague", [](Runtime& rt) {
        const auto& tiers = leaguetiers::getTiersTable(rt);
        // Same lookup as customalertleague, with the same silent result when the league has no
        // entry.
        if (auto tier = tiers.find(game::getCurrentLeague(rt)); tier != tiers.end())
            (void)alertfinishleague::create(rt, tier->second);
    }));
    // Sided for the same reason as communityscreen: a team page opened from here comes back to it
    // from the left.
    t.push_back(sidedOpener("topteams", [](Runtime& rt, screens::Side side) { (void)topteams::create(rt, side); }));
    // The team-name dialog; the caller hears once it is done.
    t.push_back(Opener{.name = "changeteamname", .open = [](Runtime& rt, const screens::Opening& how) {
                           // Unlike the plain test, this one leaves onClose out, so a caller may
                           // pass a callback.
                           if (how.side != screens::Side::Right || !how.arg.empty() || how.beside ||
                               !how.record.is_null())
                               return false;
                           // Fits the caller's plain callback to the dialog's onDone, which also
                           // brings an optional name. The name is dropped, so the caller learns
                           // that the dialog is done but not what was entered. onClose is copied,
                           // since `how` is only a reference and the dialog finishes later.
                           auto done = [onClose = how.onClose](const std::optional<std::string>&) {
                               // The callback is optional, and calling an empty one would throw.
                               if (onClose) onClose();
                           };
                           (void)changeteamname::create(rt, {.onDone = std::move(done)});
                           // True means the dialog was opened, not that it is done.
                           return true;
                       }});
    // The saved team's page, as the community hub's My Team row opens it; its way back leads there.
    t.push_back(plainOpener("viewteam", [](Runtime& rt) {
        (void)viewteam::create(rt, viewteam::savedTeamId(rt).value_or(0), "communityscreen");
    }));
    t.push_back(
        sidedOpener("teamchatscreen", [](Runtime& rt, screens::Side side) { (void)teamchatscreen::create(rt, side); }));
    t.push_back(sidedOpener("teamgifts", [](Runtime& rt, screens::Side side) { (void)teamgifts::create(rt, side); }));
}

}  // namespace dd::screentable
