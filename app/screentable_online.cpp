// The screen table's online/ screens.
#include "app/screentable_kit.h"

#include <optional>

#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "online/changeteamname.h"
#include "online/customalertplayermonth.h"
#include "online/renamefriendcode.h"
#include "online/leagues.h"
#include "online/playerofmonthmanager.h"
#include "online/playerofmonthscreen.h"
#include "online/sharecookiesscreen.h"
#include "online/teamchatscreen.h"
#include "online/topteams.h"
#include "online/viewplayerinfo.h"
#include "online/viewteam.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::screentable {
namespace {

// An entry for a league view of one tier: TIER is a tier key, none the player's tier this season.
Entry tierView(std::string name, void (*open)(Runtime&, const leaguetiers::LeagueTier&), std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [open](Runtime& rt, const std::string& arg) {
                     const auto& tiers = leaguetiers::getTiersTable(rt);
                     auto tier = tiers.find(arg.empty() ? game::getCurrentLeague(rt) : arg);
                     if (tier == tiers.end()) return false;
                     open(rt, tier->second);
                     return true;
                 },
                 .views = std::move(views)};
}

}  // namespace

void addOnlineScreens(std::vector<Entry>& t) {
    // friendbonusscreen opens for the saved friend code ("Can't Access" without one);
    // friendbonusscreen:CODE saves CODE as the player's own first.
    t.push_back(Entry{.name = "friendbonusscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty()) settings::saveVar(rt, "PlayerServerCode", arg);
                          return screens::open(rt, "friendbonusscreen");
                      },
                      .views = {{}, {.arg = "BAKE42"},
                                {.arg = "BAKE42", .state = "info", .steps = tapNamed({"friendInfo"})},
                                {.arg = "BAKE42", .state = "short code", .steps = tapNamed({"friendCodeSubmit"})}}});
    // teammembersscreen lists the saved team ("Can't Access" without a team name and a friend
    // code); teammembersscreen:sample saves a sample team and code first.
    t.push_back(asInGame("teammembersscreen",
                         {{"sample",
                           [](Runtime& rt) {
                               settings::saveVar(rt, "PlayerServerCode", "BAKE42");
                               settings::saveVar(rt, "TeamName", "Whisk Takers United");
                           }}},
                         {{}, {.arg = "sample"},
                          {.arg = "sample", .state = "member card", .steps = tapNamedWaiting({"memberRow_1"}, 2000)}}));
    // renamefriendcode:CODE names friend code CODE (default a sample code).
    t.push_back(withText("renamefriendcode", "CRUMB7",
                         [](Runtime& rt, const std::string& code) { (void)renamefriendcode::create(rt, {}, code); },
                         {{}, {.state = "keyboard up", .steps = tapNamed({"teamDialogField"})}}));
    // communityscreen:left and leaguetiersscreen:left come in from the left, as from a way back.
    const View scrolledDown{.state = "scrolled down", .steps = [](pf::Driver& d) { d.swipe(160, 420, 160, 120, 300); }};
    t.push_back(asInGame("communityscreen", {{}, {.arg = "left"}, scrolledDown}));
    // The hall of fame asks the content server; playerofmonthscreen:sample shows the sample
    // months as a good download would, playerofmonthscreen:left comes in from the left.
    t.push_back(Entry{.name = "playerofmonthscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "left" && arg != "sample") return false;
                          playerofmonthscreen::HallScreen& h = playerofmonthscreen::create(rt, screens::parseSide(arg));
                          if (arg == "sample") {
                              playerofmonthmanager::keepPlayers(rt, playerofmonthmanager::sampleRecord());
                              h.downloaded(true);
                          }
                          return true;
                      },
                      .views = {{}, {.arg = "sample"}, {.arg = "sample", .state = "month popup",
                                                        .steps = tapNamedWaiting({"cellFrame"}, 400)}}});
    // customalertplayermonth shows the first sample month; customalertplayermonth:wide the
    // widest name and code the server may send.
    t.push_back(Entry{.name = "customalertplayermonth",
                      .open = [](Runtime& rt, const std::string& arg) {
                          playerofmonthmanager::Entry e = customalertplayermonth::sampleEntry();
                          if (arg == "wide") {
                              e.name = "WWWWWWWWWWWWWWWWWWWW";
                              e.code = "WWWWWWWWWWWWWWWWWWWWWWWW";
                              e.month = "September2015";
                          } else if (!arg.empty()) {
                              return false;
                          }
                          (void)customalertplayermonth::create(rt, e);
                          return true;
                      },
                      .views = {{}, {.arg = "wide"}}});
    // The give-cookies popup over a balance of 12,345 cookies; a second view after 37 taps of
    // the right arrow and one of the left.
    t.push_back(plain("sharecookiesscreen", [](Runtime& rt) {
        game::modifyCookieCount(rt, 12345 - game::getCookieCount(rt));
        (void)sharecookiesscreen::create(rt);
    }, {{}, {.state = "37 percent", .steps = [](pf::Driver& d) {
              for (int i = 0; i < 38; ++i) tapNamed({"arrowRight"})(d);
              tapNamed({"arrowLeft"})(d);
          }}}));
    t.push_back(asInGame("leaguetiersscreen", {{}, scrolledDown}));
    // customalertleague:TIER and alertfinishleague:TIER show tier TIER ("l1" .. "l29"; default:
    // the player's tier this season).
    t.push_back(tierView("customalertleague", [](Runtime& rt, const leaguetiers::LeagueTier& tier) {
        (void)customalertleague::create(rt, tier);
    }, {{}, {.arg = "l2"}, {.arg = "l29"}}));
    // Beside the Menu popup, which slides half aside as it does for its panels.
    t.push_back(plain("customalertallleagues", [](Runtime& rt) {
        screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
        menu.animateHalfOff();
        (void)customalertallleagues::create(rt, &menu);
    }, {{}, scrolledDown}));
    t.push_back(tierView("alertfinishleague", [](Runtime& rt, const leaguetiers::LeagueTier& tier) {
        (void)alertfinishleague::create(rt, tier);
    }, {{}, {.arg = "l2"}, {.arg = "l29"}}));
    // The hub's team line opens the team-name dialog; the line stands at the foot of the screen
    // for the hub, which is not built yet. The keyboard lifts the dialog while a name is typed.
    const View typing{.state = "keyboard up", .steps = tapNamed({"teamDialogField"})};
    t.push_back(plain("changeteamname",
                      [](Runtime& rt) {
                          Globals& gl = rt.globals();
                          pf::Text* line = changeteamname::newTeamLine(rt, nullptr, gl.WIDTH / 2, gl.maxVisibleY - 30);
                          (void)changeteamname::openFromTeamLine(rt, *line);
                      },
                      {{}, typing}));
    // enterteampasscode:TEAM asks for the passcode of Team TEAM, then joins it.
    t.push_back(withText("enterteampasscode", "Sprinkle Squad",
                         [](Runtime& rt, const std::string& team) { (void)changeteamname::askPasscode(rt, team); },
                         {{}, {.arg = "Marshmallow Monsters"}, typing}));

    // topteams:left comes in from the left, as from a way back; topteams:sample shows a sample
    // answer of our own teams instead of the service's.
    t.push_back(Entry{.name = "topteams",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "left" && arg != "sample") return false;
                          topteams::TopTeams& s = topteams::create(rt, screens::parseSide(arg));
                          if (arg == "sample") s.answered(topteams::sampleAnswer());
                          return true;
                      },
                      .views = {{}, {.arg = "sample"}, {.arg = "sample", .state = "scrolled down",
                                                        .steps = scrolledDown.steps}}});
    // viewteam opens the saved team's page, as the hub's My Team row does; viewteam:own and
    // viewteam:other show a sample team as the player's own (joining the player to it when the
    // save holds no team) or as another's.
    t.push_back(Entry{.name = "viewteam",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty()) return screens::open(rt, "viewteam");
                          if (arg != "own" && arg != "other") return false;
                          const std::optional<long long> saved = viewteam::savedTeamId(rt);
                          long long id = 0;
                          if (arg == "other") {
                              id = saved == 7002 ? 7003 : 7002;
                          } else if (saved) {
                              id = *saved;
                          } else {
                              id = 7001;
                              settings::saveVar(rt, "TeamName", "Whisk Takers United");
                              settings::saveVar(rt, "CurrentTeamID", id);
                              settings::saveVar(rt, "CurrentTeamPassword", 482913);
                          }
                          viewteam::TeamPage& page = viewteam::create(rt, id, "communityscreen");
                          page.answered(viewteam::sampleTeam(id));
                          return true;
                      },
                      .views = {{}, {.arg = "own"}, {.arg = "other"},
                                {.arg = "own", .state = "scrolled down", .steps = scrolledDown.steps}}});
    // viewplayerinfo shows a sample member; viewplayerinfo:wide the widest name and figures,
    // viewplayerinfo:new a member with nothing collected this season.
    t.push_back(Entry{.name = "viewplayerinfo",
                      .open = [](Runtime& rt, const std::string& arg) {
                          auto member = viewplayerinfo::sampleMember(arg);
                          if (!member) return false;
                          (void)viewplayerinfo::create(rt, *member, "Whisk Takers United");
                          return true;
                      },
                      .views = {{}, {.arg = "wide"}, {.arg = "new"},
                                {.state = "Bakery Points", .steps = tapNamedWaiting({"bakeryPointsBoxView"}, 400)},
                                {.arg = "wide", .state = "Showcase Items",
                                 .steps = tapNamedWaiting({"showcaseBoxView"}, 400)}}});
    // teamchatscreen waits for the service (the loading panel while online play is off);
    // teamchatscreen:sample fills it with a made-up chat as an answer would, teamchatscreen:failed
    // shows a failed answer; teamchatscreen:left comes in from the left.
    t.push_back(Entry{.name = "teamchatscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg != "" && arg != "left" && arg != "sample" && arg != "failed") return false;
                          teamchatscreen::ChatScreen& chat = teamchatscreen::create(rt, screens::parseSide(arg));
                          if (arg == "sample") {
                              chat.showList(teamchatscreen::sampleChat(rt));
                              chat.scrollToNewest();
                          } else if (arg == "failed") {
                              chat.update(std::nullopt);
                          }
                          return true;
                      },
                      .views = {{},
                                {.arg = "sample"},
                                {.arg = "sample",
                                 .state = "scrolled to the top",
                                 .steps = [](pf::Driver& d) { d.swipe(160, 120, 160, 420, 300); }},
                                {.arg = "failed"}}});
    // teamchattextfield:TEXT opens the chat dialog over the chat screen, as CHAT does, with TEXT typed
    // into it.
    t.push_back(Entry{.name = "teamchattextfield",
                      .open = [](Runtime& rt, const std::string& arg) {
                          teamchatscreen::create(rt).openDialog(arg);
                          return true;
                      },
                      .views = {{}, {.arg = "Who wants to bake a million cookies before the season ends? I'm in!"}}});
    // teamgifts:N opens it with N gifts waiting (the team gifts received set N above those
    // opened); teamgifts:left comes in from the left.
    {
        auto tapGift = [](double waitMs) {
            return [waitMs](pf::Driver& d) {
                if (pf::DisplayObject* gift = d.firstByName("teamGift")) {
                    pf::Point c = pf::Driver::centre(*gift);
                    d.press(c.x, c.y);
                    d.release(c.x, c.y);
                }
                d.wait(waitMs);
            };
        };
        t.push_back(Entry{.name = "teamgifts",
                          .open = [](Runtime& rt, const std::string& arg) {
                              if (arg != "" && arg != "left") {
                                  if (arg.size() > 6 || arg.find_first_not_of("0123456789") != std::string::npos)
                                      return false;
                                  rt.globals().teamGifts = settings::loadNumber(rt, "TeamGiftsOpened", 0) + std::stoi(arg);
                              }
                              return screens::open(rt, "teamgifts", screens::parseSide(arg));
                          },
                          .views = {{},
                                    {.arg = "3"},
                                    {.arg = "1", .state = "opening", .steps = tapGift(400)},
                                    {.arg = "1", .state = "opened", .steps = tapGift(2000)}}});
    }
}

}  // namespace dd::screentable
