// The screen table's tiered/ screens.
#include "app/screentable_kit.h"

#include <algorithm>
#include <array>

#include "catalogue/boostmanager.h"
#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "scene/balance.h"
#include "tiered/buildingvariants.h"
#include "tiered/changebuyspeed.h"
#include "tiered/friendbuildingupgradesscreen.h"
#include "tiered/goldupgradeslistscreen.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/goldbuildingupgradesscreen.h"
#include "tiered/hostsample.h"
#include "tiered/structupgradesscreen.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"
#include "tiered/tieredbuildingscreen.h"
#include "tiered/tieredbuildingscreenold.h"
#include "tiered/upgradesscreen.h"

namespace dd::screentable {
namespace {

// The rows that open under a structure, shown in a small host list in the form of their first
// host (the Friend Structures screen's for the named structures, the Super Structures screen's
// for the super ones), with `structure`'s row open.
bool openUnder(Runtime& rt, std::string_view host, const std::string& structure) {
    const buildingList::StructureRecord* r = buildingList::find(rt, structure);
    const bool super = host == "candyupgradesscreen";
    if (!r || r->kind != (super ? buildingList::Kind::Super : buildingList::Kind::Named) ||
        (!super && r->tierNumber == buildingList::kNoTier))
        return false;
    tieredhostsample::Sample& s = tieredhostsample::open(rt, *tieredhost::findHostForm(host),
                                                         tieredhostsample::tierStructures(rt, r->tierNumber));
    tieredhost::ExpandControl& c = *s.host().controlOf(structure);
    s.host().toggle(c);
    s.host().refit();
    s.list()->setScrollPosition(0, -(c.mainGroup()->y - tieredhostsample::kFirstItemY));
    return true;
}

constexpr const char* kNamedHost = "friendbuildingupgradesscreen";
constexpr const char* kSample = "CookiePress";

// friendbuildingupgradesscreen:unlocked has Friend Points for every friend structure and one of
// the first owned, with cookies for more; :open also opens that row.
bool openFriendStructures(Runtime& rt, const std::string& arg) {
    if (!arg.empty() && arg != "unlocked" && arg != "open") return false;
    if (!arg.empty()) {
        settings::saveVar(rt, "FCCount", 12);
        if (buildingList::record(rt, "Friend1").quantityOwned == 0) buildingList::setQuantityOwned(rt, "Friend1", 1);
        game::modifyCookieCount(rt, buildingList::record(rt, "Friend1").baseCost * 10);
    }
    friendbuildingupgradesscreen::Screen& s = friendbuildingupgradesscreen::create(rt);
    if (arg == "open") {
        tieredhost::ExpandControl& c = *s.row("Friend1")->expand();
        s.host().toggle(c);
        s.host().refit();
    }
    return true;
}

}  // namespace

void addTieredScreens(std::vector<Entry>& t) {
    // structuretabbar:CARRIER shows the tab bar as the screen CARRIER carries it, above a list of
    // the named structures (default: the tiered building screen's bar).
    {
        std::vector<View> forms;
        for (const structuretabbar::BarForm& f : structuretabbar::barForms())
            forms.push_back({.arg = std::string(f.carrier)});
        t.push_back(Entry{.name = "structuretabbar",
                          .open = [](Runtime& rt, const std::string& arg) {
                              return tabbarsample::open(rt, arg.empty() ? "tieredbuildingscreen" : arg).has_value();
                          },
                          .views = std::move(forms)});
    }
    // tieredbuildingscreen:TIER opens the building screen in place, as the NORMAL tab does,
    // scrolled to the header of tier TIER (1 to 9); without one where the list was last left.
    t.push_back(Entry{.name = "tieredbuildingscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty()) return screens::open(rt, "tieredbuildingscreen");
                          if (arg.size() != 1 || arg[0] < '1' || arg[0] > '9') return false;
                          tieredbuildingscreen::create(rt, "none").scrollToTier(arg[0] - '0');
                          return true;
                      },
                      .views = {{}, {.arg = "2"}, {.arg = "9"},
                                {.state = "locked tab", .steps = tapNamedWaiting({"tabGOLD"}, 400)}}});
    // The three further building screens: NAME:TIER opens one in place scrolled to the header of
    // tier TIER; NAME:open also opens the Cookie Press's row where rows open (one of it owned).
    for (const tieredvariants::Form& f : tieredvariants::forms()) {
        std::vector<View> views = {{}, {.arg = "3"}, {.arg = std::to_string(f.tiers)}};
        if (f.kind != tieredvariants::Kind::Stepwise) views.push_back({.arg = "open"});
        t.push_back(Entry{.name = std::string(f.module),
                          .open = [module = f.module, tiers = f.tiers](Runtime& rt, const std::string& arg) {
                              const bool open = arg == "open";
                              int tier = 0;
                              if (!arg.empty() && !open) {
                                  if (arg.size() != 1 || arg[0] < '1' || arg[0] - '0' > tiers) return false;
                                  tier = arg[0] - '0';
                              }
                              if (open) {
                                  if (module == "tieredbuildingscreen48") return false;
                                  if (buildingList::record(rt, kSample).quantityOwned == 0)
                                      buildingList::setQuantityOwned(rt, kSample, 1);
                              }
                              tieredvariants::Screen& s = tieredvariants::create(rt, module, "none");
                              if (tier) s.scrollToTier(tier);
                              if (open) {
                                  tieredvariants::Row& r = *s.row(kSample);
                                  s.host()->toggle(*r.expand());
                                  s.host()->refit();
                                  s.scrollToTier(1);
                              }
                              return true;
                          },
                          .views = std::move(views)});
    }
    // tieredbuildingscreenold:open owns the first two buildings and opens the Baker's row;
    // tieredbuildingscreenold:cutter opens the Cookie Cutter's, which has no upgrade record.
    t.push_back(Entry{.name = tieredbuildingscreenold::kModule,
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "open" && arg != "cutter") return false;
                          if (!arg.empty())
                              for (const char* b : {"CookieCutter", "Baker"})
                                  if (buildingList::record(rt, b).quantityOwned == 0)
                                      buildingList::setQuantityOwned(rt, b, 1);
                          tieredbuildingscreenold::Screen& s = tieredbuildingscreenold::create(rt);
                          if (!arg.empty())
                              s.host()->toggle(*s.host()->controlOf(arg == "open" ? "Baker" : "CookieCutter"));
                          return true;
                      },
                      .views = {{}, {.arg = "open"}, {.arg = "cutter"}}});
    // upgradesscreen:KIND opens the six-tab panel with the tab KIND shown (building, struct,
    // cookies, game, theme or candy).
    t.push_back(Entry{.name = upgradesscreen::kModule,
                      .open = [](Runtime& rt, const std::string& arg) {
                          static constexpr std::array<const char*, 6> kinds{"building", "struct", "cookies",
                                                                            "game",     "theme",  "candy"};
                          if (!arg.empty() && std::find(kinds.begin(), kinds.end(), arg) == kinds.end()) return false;
                          upgradesscreen::Panel& p = upgradesscreen::create(rt);
                          if (!arg.empty()) p.pressTab(*p.button(arg));
                          return true;
                      },
                      .views = {{}, {.arg = "struct"}, {.arg = "cookies"}, {.arg = "game"}, {.arg = "theme"},
                                {.arg = "candy"}}});
    // changebuyspeed:N opens the quantity picker with N stored as the buy quantity (1, 10, 100 or
    // any other whole number, which lights no button).
    t.push_back(Entry{.name = "changebuyspeed",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty()) {
                              std::optional<double> n = bagAmount(arg, 1);
                              if (!n) return false;
                              settings::saveVar(rt, changebuyspeed::kSpeedKey, *n);
                          }
                          return screens::open(rt, "changebuyspeed");
                      },
                      .views = {{}, {.arg = "10"}, {.arg = "100"}, {.arg = "5"}}});
    t.push_back(Entry{.name = "friendbuildingupgradesscreen",
                      .open = openFriendStructures,
                      .views = {{}, {.arg = "unlocked"}, {.arg = "open"},
                                {.state = "need points", .steps = tapNamedWaiting({"buyFriend3"}, 400)},
                                {.state = "milestone", .steps = tapNamedWaiting({"milestone1"}, 400)},
                                {.state = "picker", .steps = tapNamedWaiting({"quantityButton"}, 400)}}});
    t.push_back(asInGame("candyupgradesscreen", {{}, {.state = "locked tab", .steps = tapNamedWaiting({"tabSPECIAL"}, 400)}}));
    // goldupgradesscreen:super opens the Gold Structures grid in place, as the GOLD tab does,
    // scrolled to the super section; without one where the grid was last left.
    t.push_back(Entry{.name = "goldupgradesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "super") return false;
                          goldupgradesscreen::Screen& s = goldupgradesscreen::create(rt);
                          if (arg == "super") s.scrollToSuper();
                          return true;
                      },
                      .views = {{}, {.arg = "super"}, {.state = "locked tab", .steps = tapNamedWaiting({"tabSPECIAL"}, 400)}}});
    // goldupgradeslistscreen:end opens the list form scrolled to its last row.
    t.push_back(Entry{.name = "goldupgradeslistscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "end") return false;
                          goldupgradeslistscreen::Screen& s = goldupgradeslistscreen::create(rt);
                          if (arg == "end") s.list().list()->scrollToBottom();
                          return true;
                      },
                      .views = {{}, {.arg = "end"}}});
    t.push_back(asInGame("bakerybuildingupgradesscreen",
                         {{}, {.state = "x5", .steps = tapNamedWaiting({"buyQuantity"}, 400)},
                          {.state = "locked tab", .steps = tapNamedWaiting({"tabGOLD"}, 400)}}));
    // The rows under a structure. structupgradesscreen and goldbuildingupgradesscreen without an
    // argument are the whole pages their shop tabs show; NAME:STRUCTURE opens a small host list
    // with STRUCTURE's row open; structupgradesscreen:max has the Cookie Press's upgrade at its
    // last level, boostbuildingupgradesscreen:running the Cookie Press's boost running.
    t.push_back(Entry{.name = "structupgradesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty()) {
                              (void)tieredhostsample::showPage(rt, "structupgradesscreen",
                                                               &structupgradesscreen::createPage);
                              return true;
                          }
                          if (arg == "max") {
                              structList::StructUpgradeRecord& u = *structList::findForStructure(rt, kSample);
                              u.level = u.maxLevel;
                              settings::saveVar(rt, "Level" + u.name, u.level);
                              return openUnder(rt, kNamedHost, kSample);
                          }
                          return structList::findForStructure(rt, arg) && openUnder(rt, kNamedHost, arg);
                      },
                      .views = {{}, {.arg = kSample}, {.arg = "max"}, {.arg = "Summoner"}}});
    t.push_back(Entry{.name = "goldbuildingupgradesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty()) {
                              (void)tieredhostsample::showPage(rt, "goldbuildingupgradesscreen",
                                                               &goldbuildingupgradesscreen::createPage);
                              return true;
                          }
                          return openUnder(rt, kNamedHost, arg);
                      },
                      .views = {{}, {.arg = "Tree"}}});
    t.push_back(Entry{.name = "goldsuperstructupgrades",
                      .open = [](Runtime& rt, const std::string& arg) {
                          return openUnder(rt, "candyupgradesscreen", arg.empty() ? "SuperGrandma" : arg);
                      },
                      .views = {{}, {.arg = "SuperTransport"}}});
    t.push_back(Entry{.name = "boostbuildingupgradesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "running") {
                              boostmanager::startStructBoost(rt, kSample);
                              return openUnder(rt, kNamedHost, kSample);
                          }
                          return openUnder(rt, kNamedHost, arg.empty() ? kSample : arg);
                      },
                      .views = {{}, {.arg = "running"}}});
}

}  // namespace dd::screentable
