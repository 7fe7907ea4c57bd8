// The screen table. One line per screen, grouped by the folder that holds the module; each
// line opens the screen as its first in-game caller would and lists the states the layout
// audit looks at. Screens that take an argument say what it is next to their line.
#include "screentable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "catalogue/showcaselist.h"
#include "core/confirmgamewipe.h"
#include "core/customalert.h"
#include "core/customalertcloudsave.h"
#include "core/displayoverrides.h"
#include "core/fakeloading.h"
#include "core/globals.h"
#include "core/importsavescreen.h"
#include "core/seams.h"
#include "core/settings.h"
#include "daily/customalertnews.h"
#include "daily/customalertweekendboost.h"
#include "daily/dailygiftactual.h"
#include "daily/dailygiftactualold.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailylootbagscreen.h"
#include "daily/dailywordmanager.h"
#include "daily/dailywordscreen.h"
#include "daily/eventsscreen.h"
#include "daily/findhardcurrency.h"
#include "daily/findhardcurrencyalert.h"
#include "daily/newsalert.h"
#include "daily/outsidepages.h"
#include "daily/royalgiftactual.h"
#include "daily/supportgiftscreen.h"
#include "menus/mainmenuscreen.h"
#include "menus/upgradesscreennew.h"
#include "online/changeteamname.h"
#include "online/communityscreen.h"
#include "online/leagues.h"
#include "online/leaguetiersscreen.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/boostscreen.h"
#include "scene/boostscreenold.h"
#include "scene/construction.h"
#include "scene/customalertbakery.h"
#include "scene/customalertdailygift.h"
#include "scene/customalertovens.h"
#include "scene/customalertovenspanel.h"
#include "scene/customalertovenstap.h"
#include "scene/game.h"
#include "scene/income.h"
#include "scene/prestigeanimation.h"
#include "scene/timewarpanimation.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "shops/tipjarscreen.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"
#include "tiered/tieredbuildingscreen.h"

namespace dd::screentable {
namespace {

// An entry for a screen that takes no argument.
Entry plain(std::string name, void (*open)(Runtime&), std::vector<View> views = {View{}}) {
    return Entry{.name = std::move(name),
                 .open = [open](Runtime& rt, const std::string& arg) {
                     if (!arg.empty()) return false;
                     open(rt);
                     return true;
                 },
                 .views = std::move(views)};
}

// An entry whose argument is a text the screen shows; `fallback` stands in for no argument.
Entry withText(std::string name, std::string fallback, void (*open)(Runtime&, const std::string&),
               std::vector<View> views = {View{}}) {
    return Entry{.name = std::move(name),
                 .open = [open, fallback = std::move(fallback)](Runtime& rt, const std::string& arg) {
                     open(rt, arg.empty() ? fallback : arg);
                     return true;
                 },
                 .views = std::move(views)};
}

// An entry for a full screen whose argument is its side: none (from the right) or "left".
Entry sided(std::string name, void (*open)(Runtime&, screens::Side), std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [open](Runtime& rt, const std::string& arg) {
                     if (!arg.empty() && arg != "left") return false;
                     open(rt, screens::parseSide(arg));
                     return true;
                 },
                 .views = std::move(views)};
}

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

// Steps that tap, in turn, the topmost visible object of each name.
std::function<void(pf::Driver&)> tapNamed(std::vector<std::string> names) {
    return [names = std::move(names)](pf::Driver& d) {
        for (const std::string& n : names)
            if (pf::DisplayObject* o = d.firstByName(n)) {
                pf::Point c = pf::Driver::centre(*o);
                d.tap(c.x, c.y);
            }
    };
}

// Messages long enough to wrap over several lines (the yes/no cards grow for them).
constexpr const char* kLongMessage =
    "Restarting gives up every structure and upgrade you own.\n\nYour Rainbow Cookies stay with you, and each "
    "restart bakes faster than the one before it.";

// Steps that tap each named object in turn, waiting after each tap.
std::function<void(pf::Driver&)> tapNamedWaiting(std::vector<std::string> names, double waitMs) {
    return [names = std::move(names), waitMs](pf::Driver& d) {
        for (const std::string& n : names) {
            if (pf::DisplayObject* o = d.firstByName(n)) {
                pf::Point c = pf::Driver::centre(*o);
                d.tap(c.x, c.y);
            }
            d.wait(waitMs);
        }
    };
}

// A day of the gift calendar, 1 to 25; nothing for any other argument.
std::optional<int> calendarDay(const std::string& arg) {
    if (arg.empty()) return 1;
    try {
        std::size_t used = 0;
        const int day = std::stoi(arg, &used);
        if (used == arg.size() && day >= 1 && day <= dailygiftscreen::kDays) return day;
    } catch (...) {
    }
    return std::nullopt;
}

// A gift popup of one calendar day, DAY 1 to 25 (default 1).
template <auto Create>
Entry dayPopup(std::string name, std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [](Runtime& rt, const std::string& arg) {
                     const std::optional<int> day = calendarDay(arg);
                     if (day) (void)Create(rt, *day);
                     return day.has_value();
                 },
                 .views = std::move(views)};
}

// What a loot bag held: a whole number of 0 or more (`fallback` for no argument).
std::optional<double> bagAmount(const std::string& arg, double fallback) {
    if (arg.empty()) return fallback;
    try {
        std::size_t used = 0;
        const double amount = std::stod(arg, &used);
        if (used == arg.size() && amount >= 0 && amount == std::floor(amount)) return amount;
    } catch (...) {
    }
    return std::nullopt;
}

// The loot-bag popups as the finder opens them, with the first title and message of their list.
template <auto Create>
Entry lootBagPopup(std::string name, std::span<const findhardcurrency::BagText> (*texts)(), double sampleAmount) {
    return Entry{.name = std::move(name),
                 .open = [texts, sampleAmount](Runtime& rt, const std::string& arg) {
                     const std::optional<double> amount = bagAmount(arg, sampleAmount);
                     if (!amount) return false;
                     const auto& t = texts().front();
                     (void)Create(rt, {.title = std::string(t.title), .message = std::string(t.message), .amount = *amount});
                     return true;
                 },
                 .views = {{},
                           {.state = "opened", .steps = tapNamedWaiting({"closedBag"}, 700)},
                           {.state = "doubled", .steps = tapNamedWaiting({"closedBag", "prizeRight"}, 700)}}};
}

pf::Image* samplePicture(Runtime& rt) { return display::newImageRect(rt, nullptr, "Cookie_goldchip.png", 60, 60); }

// A sample hidden word running until the next midnight: COOKIE (the widest row) with the
// letters of `found` found ("running": three of six; "solved" and "claimed": all).
bool openHiddenWord(Runtime& rt, const std::string& state) {
    std::vector<bool> found;
    if (state == "running") found = {false, true, false, true, false, true};
    else if (state == "solved" || state == "claimed") found.assign(6, true);
    else if (!state.empty()) return false;
    if (!found.empty()) {
        namespace hunt = dailywordmanager;
        nlohmann::json letters = nlohmann::json::array(), slots = nlohmann::json::array();
        for (size_t i = 0; i < found.size(); ++i)
            letters.push_back({{"letter", std::string(1, "COOKIE"[i])}, {"found", found[i]}});
        for (size_t i = 0; i < hunt::screenList().size(); ++i)
            slots.push_back({{"name", hunt::screenList()[i]}, {"letter", i < found.size() && !found[i] ? i + 1 : 0}});
        const auto now = rt.services().clock->epochSeconds();
        settings::saveVar(rt, hunt::kSaveKey,
                          {{"expireTime", now + hunt::secondsToExpiry(rt.services().clock->localTime(now))},
                           {"currentWord", {{"letters", letters}}},
                           {"possibleScreens", slots},
                           {"collectedPrize", state == "claimed"}});
    }
    (void)dailywordscreen::create(rt);
    return true;
}

// A bottom-bar panel as its button opens it: the field is left and the scene's kept panel pops
// in. Asked for before the scene has built its panels (at start), a further one is made for the
// opener, which closes to the field the same way.
Entry bottomBarPanel(std::string name, std::string kind, game::KeptPanel (*create)(Runtime&)) {
    auto open = [kind = std::move(kind), create](Runtime& rt, const std::string& arg) {
        if (!arg.empty()) return false;
        if (game::showKeptPanel(rt, kind)) return true;
        game::KeptPanel panel = create(rt);
        game::leaveFromGameplayScreen(rt);
        panel.animateOn();
        return true;
    };
    return Entry{.name = std::move(name), .open = std::move(open)};
}

// The royal gift the sample RoyalGift.json of the content server announces; an argument that
// is a JSON object replaces its fields (royalgiftactual:{"category": "candy", "value": 0}).
bool openRoyalGift(Runtime& rt, const std::string& arg) {
    nlohmann::json gift = {{"UniqueName", "FirstFrost2026"},
                           {"message", "The royal bakers left a present at your door. Tap it to see what is inside!"},
                           {"category", "rainbowcookie"},
                           {"value", 500},
                           {"cookieItemName", "GiftRainbow"},
                           {"imgW", 64},
                           {"imgH", 64}};
    if (!arg.empty()) {
        const nlohmann::json fields = nlohmann::json::parse(arg, nullptr, false);
        if (!fields.is_object()) return false;
        gift.update(fields);
    }
    (void)royalgiftactual::create(rt, gift);
    return true;
}

// The news popup as the ticker opens it. STATE: none (as this launch finds it), "later" (a
// later launch with no news), "news" (a later launch holding a sample item), "download" (the
// item of this platform's news file, fetched first).
bool openNews(Runtime& rt, const std::string& state) {
    Globals& g = rt.globals();
    if (state == "later" || state == "news") g.playCount = std::max(g.playCount, 2.0);
    if (state == "news")
        (void)newsalert::takeNews(rt, {{"uniqueName", "SprinkleWeek"},
                                       {"title", "Sprinkle Week!"},
                                       {"message", "A fresh calendar of gifts is waiting for you. Say yes for a "
                                                   "handful of Rainbow Cookies and a look at today's gift!"},
                                       {"value", 25},
                                       {"category", "rainbowcookie"},
                                       {"screenName", "dailygiftscreen"},
                                       {"url", "https://doughdynasty.example/news"}});
    if (state == "download") {
        newsalert::create(rt, newsalert::defaultAddresses(rt));
        Runtime* r = &rt;
        newsalert::downloadNews(rt, [r](bool) { newsalert::showActualNews(*r, {}); });
        return true;
    }
    if (!state.empty() && state != "later" && state != "news") return false;
    newsalert::showActualNews(rt, {});
    return true;
}

std::vector<Entry> build() {
    std::vector<Entry> t;
    // ---- core/ ----------------------------------------------------------------------------
    // customalert:MESSAGE, customalertyesno:MESSAGE, customalertimageyesno:MESSAGE.
    t.push_back(withText("customalert", "Your ovens are warm and the cookies are waiting.",
                         [](Runtime& rt, const std::string& m) { customalert::show(rt, "Fresh Batch!", m); },
                         {{}, {.arg = kLongMessage}}));
    t.push_back(withText("customalertyesno", "This cannot be undone.",
                         [](Runtime& rt, const std::string& m) {
                             (void)customalertyesno::create(rt, "Are You Sure?", m, {});
                         },
                         {{}, {.arg = kLongMessage}}));
    t.push_back(withText("customalertimageyesno", "Watch a short video to bake twice as fast for the next four hours?",
                         [](Runtime& rt, const std::string& m) {
                             (void)customalertimageyesno::create(rt, "Bonus Cookies", m, samplePicture(rt), {});
                         }));
    // customalertimage:ITEM announces the showcase item ITEM (default: the first of the shelf).
    t.push_back(Entry{.name = "customalertimage", .open = [](Runtime& rt, const std::string& arg) {
                          const auto& items = showcaseList::allItems(rt);
                          const showcaseList::ShowcaseItem* item =
                              showcaseList::find(rt, arg.empty() && !items.empty() ? items.front() : arg);
                          if (!item) return false;
                          showcaseList::showDiscoveryPopup(rt, *item);
                          return true;
                      }, .views = {{}, {.arg = "Gold16"}}});
    t.push_back(plain("customalertcloudsave", [](Runtime& rt) { (void)customalertcloudsave::create(rt); }));
    t.push_back(plain("importsavescreen", [](Runtime& rt) { (void)importsavescreen::create(rt); }));
    // confirmgamewipe:TITLE; its prestige caller titles it "Start Over?".
    t.push_back(withText("confirmgamewipe", "Start Over?",
                         [](Runtime& rt, const std::string& title) {
                             (void)confirmgamewipe::create(rt, {.displayName = title, .currencyType = "cupcake"});
                         },
                         {{}, {.state = "all three tapped", .steps = tapNamed({"toggle1", "toggle2", "toggle3"})}}));
    // alertbanner:ACHIEVEMENT announces that achievement (default: the one with the longest name).
    t.push_back(Entry{.name = "alertbanner", .open = [](Runtime& rt, const std::string& arg) {
                          const achievementList::AchievementRecord* shown = nullptr;
                          for (const auto& r : achievementList::list(rt))
                              if (arg.empty() ? !shown || r.displayName.size() > shown->displayName.size()
                                              : r.name == arg)
                                  shown = &r;
                          if (!shown) return false;
                          achievementmanager::announce(rt, *shown);
                          return true;
                      }});
    t.push_back(plain("fakeloading", [](Runtime& rt) { (void)fakeloading::create(rt); }));

    // ---- daily/ ---------------------------------------------------------------------------
    t.push_back(plain("dailygiftscreen", [](Runtime& rt) { (void)dailygiftscreen::create(rt); },
                      {{}, {.state = "today's gift taken",
                            .steps = tapNamedWaiting({"tile1", "gift1", "closeButton"}, 700)}}));
    // dailygiftactual:DAY and dailygiftactualold:DAY, DAY 1 to 25 (default 1).
    t.push_back(dayPopup<dailygiftactual::create>(
        "dailygiftactual",
        {{}, {.arg = "25", .state = "all three open", .steps = tapNamedWaiting({"gift1", "gift2", "gift3"}, 700)}}));
    t.push_back(dayPopup<dailygiftactualold::create>(
        "dailygiftactualold", {{}, {.arg = "25", .state = "revealed", .steps = tapNamedWaiting({"gift"}, 6600)}}));
    t.push_back(plain("dailylootbagscreen", [](Runtime& rt) { (void)dailylootbagscreen::create(rt); },
                      {{}, {.state = "a special bag explained", .steps = tapNamedWaiting({"bag21"}, 700)}}));
    // findhardcurrencyalert:AMOUNT (default 250), findprestigecurrencyalert:AMOUNT (default 5).
    t.push_back(lootBagPopup<findhardcurrencyalert::create>("findhardcurrencyalert", findhardcurrency::rainbowBagTexts, 250));
    t.push_back(lootBagPopup<findprestigecurrencyalert::create>("findprestigecurrencyalert",
                                                                findhardcurrency::cupcakeBagTexts, 5));
    // dailywordscreen:STATE, a sample word "running", "solved" or "claimed" (none: the intro).
    t.push_back(Entry{.name = "dailywordscreen",
                      .open = openHiddenWord,
                      .views = {{},
                                {.state = "started", .steps = tapNamed({"startButton"})},
                                {.arg = "running"},
                                {.arg = "running", .state = "claimed too soon", .steps = tapNamed({"claimButton"})},
                                {.arg = "solved"},
                                {.arg = "solved", .state = "claimed", .steps = tapNamed({"claimButton"})},
                                {.arg = "claimed"}}});
    // supportgiftscreen:left comes in from the left, as it does from the Settings list's way back.
    t.push_back(Entry{.name = "supportgiftscreen", .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "left") return false;
                          (void)supportgiftscreen::create(rt, screens::parseSide(arg));
                          return true;
                      }, .views = {{}, {.arg = "left"}}});
    // customalertnews:TEXT shows TEXT in the first block until the first part arrives.
    t.push_back(Entry{.name = "customalertnews", .open = [](Runtime& rt, const std::string& arg) {
                          (void)customalertnews::create(rt, {}, arg.empty() ? std::nullopt : std::optional(arg));
                          return true;
                      }});
    // Beside the Menu popup, which slides half aside as its MORE entry does.
    t.push_back(plain("customalertmoregames", [](Runtime& rt) {
        screens::HalfSlider& menu = mainmenuscreen::open(rt);
        menu.animateHalfOff();
        (void)customalertmoregames::create(rt, &menu);
    }));
    // newsalert:STATE, the news popup (none: "Welcome!" on a first launch; "later": "No News";
    // "news": a sample item; "download": this platform's news file).
    t.push_back(Entry{.name = "newsalert", .open = openNews, .views = {{}, {.arg = "later"}, {.arg = "news"}}});
    // royalgiftactual:RECORD, the sample royal gift (RECORD: JSON fields that replace the sample's).
    t.push_back(Entry{.name = "royalgiftactual",
                      .open = openRoyalGift,
                      .views = {{},
                                {.state = "building up", .steps = tapNamedWaiting({"gift"}, 2500)},
                                {.state = "revealed", .steps = tapNamedWaiting({"gift"}, 6600)},
                                // Nearly the longest message shown (200 bytes): it is set smaller to fit.
                                {.arg = R"({"message": "The royal bakers baked all night: a tower of sprinkled tarts, a )"
                                        R"(basket of warm buns and one very special present, wrapped in gold paper )"
                                        R"(with your name on it. Tap it and see what they made for you!"})"}}});
    t.push_back(plain("moregames", [](Runtime& rt) { (void)moregames::create(rt); }));
    t.push_back(plain("fanart", [](Runtime& rt) { (void)fanart::create(rt); }));

    // The events hub; the audit's game has no server, so it opens with "Can't Connect".
    const auto closeAlert = tapNamedWaiting({"no"}, 400);
    t.push_back(plain("eventsscreen", [](Runtime& rt) { (void)eventsscreen::create(rt); },
                      {{},
                       {.state = "offline, told", .steps = closeAlert},
                       {.state = "a bell question", .steps = [closeAlert](pf::Driver& d) {
                            closeAlert(d);
                            tapNamed({"bellMonday"})(d);
                        }},
                       {.state = "scrolled to Sunday", .steps = [closeAlert](pf::Driver& d) {
                            closeAlert(d);
                            d.swipe(160, 400, 160, 40, 300);
                        }}}));
    // newsticker:LINE, over the menu hub (not built yet): the plain line, "news" waiting, or the
    // "weekend" deal.
    t.push_back(Entry{.name = "newsticker",
                      .open = [](Runtime& rt, const std::string& line) {
                          Globals& gl = rt.globals();
                          if (line == "news") {
                              gl.hasNews = true;
                              gl.playCount = std::max(gl.playCount, 2.0);
                          } else if (line == "weekend") {
                              gl.weekendPromoBoost = 2;
                          } else if (!line.empty()) {
                              return false;
                          }
                          upgradesscreennew::create(rt);
                          return true;
                      },
                      .views = {{}, {.arg = "news"}, {.arg = "weekend"},
                                {.state = "tapped", .steps = tapNamedWaiting({"tickerStrip"}, 400)}}});
    t.push_back(plain("customalertweekendboost", [](Runtime& rt) { (void)customalertweekendboost::create(rt); }));

    // ---- menus/ ---------------------------------------------------------------------------
    // The Menu popup as the field's Menu button opens it: the field is left first.
    t.push_back(plain("mainmenuscreen", [](Runtime& rt) {
        game::leaveFromGameplayScreen(rt);
        (void)mainmenuscreen::open(rt);
    }));

    // ---- shops/ ---------------------------------------------------------------------------
    t.push_back(bottomBarPanel("buildingupgradesscreen", "structure", &buildingupgradesscreen::create));
    t.push_back(bottomBarPanel("gameupgradesscreen", "upgrade", &gameupgradesscreen::create));
    t.push_back(bottomBarPanel("cookieupgradescreen", "cookie", &cookieupgradescreen::create));
    t.push_back(plain("tipjarscreen", [](Runtime& rt) { tipjarscreen::open(rt); }));

    // ---- online/ --------------------------------------------------------------------------
    // communityscreen:left and leaguetiersscreen:left come in from the left, as from a way back.
    const View scrolledDown{.state = "scrolled down", .steps = [](pf::Driver& d) { d.swipe(160, 420, 160, 120, 300); }};
    t.push_back(sided("communityscreen", [](Runtime& rt, screens::Side side) { (void)communityscreen::create(rt, side); },
                      {{}, {.arg = "left"}, scrolledDown}));
    t.push_back(sided("leaguetiersscreen",
                      [](Runtime& rt, screens::Side side) { (void)leaguetiersscreen::create(rt, side); },
                      {{}, scrolledDown}));
    // customalertleague:TIER and alertfinishleague:TIER show tier TIER ("l1" .. "l29"; default:
    // the player's tier this season).
    t.push_back(tierView("customalertleague", [](Runtime& rt, const leaguetiers::LeagueTier& tier) {
        (void)customalertleague::create(rt, tier);
    }, {{}, {.arg = "l2"}, {.arg = "l29"}}));
    // Beside the Menu popup, which slides half aside as it does for its panels.
    t.push_back(plain("customalertallleagues", [](Runtime& rt) {
        screens::HalfSlider& menu = mainmenuscreen::open(rt);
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

    // ---- prestige/ ------------------------------------------------------------------------
    // disposecookiesscreen:left comes in from the left, as from the SPECIAL list's way back.
    t.push_back(sided("disposecookiesscreen",
                      [](Runtime& rt, screens::Side side) { (void)disposecookiesscreen::create(rt, side); },
                      {{}, {.arg = "left"}}));
    // Beside the Menu popup, which slides half aside as it does for its panels:
    // customalertmysticportal:active with this dimension's batches sent, :discovered in dimension 8.
    t.push_back(Entry{.name = "customalertmysticportal",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "active")
                              settings::saveVar(rt, customalertmysticportal::kSendsKey,
                                                customalertmysticportal::sendsNeeded(game::currentDimension(rt)));
                          else if (arg == "discovered")
                              settings::saveVar(rt, "CurrentDimension", rt.globals().maxDimensions);
                          else if (!arg.empty())
                              return false;
                          screens::HalfSlider& menu = mainmenuscreen::open(rt);
                          menu.animateHalfOff();
                          (void)customalertmysticportal::create(rt, &menu);
                          return true;
                      },
                      .views = {{}, {.arg = "active"}, {.arg = "discovered"}}});

    // ---- scene/ ---------------------------------------------------------------------------
    t.push_back(plain("customalertbakery", [](Runtime& rt) { (void)customalertbakery::create(rt); },
                      {{}, {.state = "next bakery", .steps = tapNamed({"arrowRight"})}}));
    // customalertovens:AMOUNT offers AMOUNT cookies as a return after a long absence does.
    t.push_back(Entry{.name = "customalertovens",
                      .open = [](Runtime& rt, const std::string& arg) {
                          const std::optional<double> amount = bagAmount(arg, 12345);
                          if (!amount || *amount < 1) return false;
                          (void)customalertovens::create(rt, *amount);
                          return true;
                      },
                      .views = {{},
                                {.arg = "987654321"},
                                {.state = "dim oven", .steps = tapNamedWaiting({"dimOven"}, 400)},
                                {.state = "doubled", .steps = tapNamedWaiting({"ovensDouble"}, 5500)}}});
    // The two older welcome-back designs, which nothing in the game opens, with sample amounts;
    // customalertovenstap:quick pays every oven at once, as the QuickCollectOvens option does.
    {
        std::vector<std::string> everyOven;
        for (int i = 0; i < customalertovens::kOvens; ++i) everyOven.push_back("tapOven" + std::to_string(i));
        t.push_back(Entry{.name = "customalertovenstap",
                          .open = [](Runtime& rt, const std::string& arg) {
                              if (!arg.empty() && arg != "quick") return false;
                              (void)customalertovenstap::create(
                                  rt, {.baked = 9000, .possible = 12000, .quickCollect = arg == "quick"});
                              return true;
                          },
                          .views = {{},
                                    {.arg = "quick"},
                                    {.state = "one oven", .steps = tapNamedWaiting({"tapOven0"}, 1200)},
                                    {.state = "every oven", .steps = tapNamedWaiting(everyOven, 150)}}});
    }
    t.push_back(plain("customalertovenspanel", [](Runtime& rt) { (void)customalertovenspanel::create(rt, 45000, 15000); }));
    // prestigeanimation:AMOUNT shows the amount as given (the opener formats it).
    t.push_back(withText("prestigeanimation", "1,250",
                         [](Runtime& rt, const std::string& amount) { (void)prestigeanimation::create(rt, amount); },
                         {{}, {.arg = "987,654,321,012"}}));
    // boostscreen:boosted opens it while a video boost has 59 minutes and 58 seconds left.
    t.push_back(Entry{.name = "boostscreen", .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "boosted")
                              settings::saveVar(rt, "BoostExpireTime", rt.services().clock->epochSeconds() + 3598);
                          else if (!arg.empty())
                              return false;
                          (void)boostscreen::create(rt);
                          return true;
                      }, .views = {{}, {.arg = "boosted"}}});
    // Opened by nothing: as a caller would, it leaves the field first (using a boost or closing
    // gives the field back). The kind of each boost used is recorded as "boostscreenold.used:KIND".
    t.push_back(plain("boostscreenold",
                      [](Runtime& rt) {
                          game::leaveFromGameplayScreen(rt);
                          (void)boostscreenold::create(rt, [&rt](const std::string& kind) {
                              seams::record(rt, "boostscreenold.used:" + kind);
                          });
                      },
                      {{}, {.state = "scrolled to the end", .steps = [](pf::Driver& d) { d.swipe(160, 400, 160, 80, 300); }}}));
    // customalertdailygift:item: the lucky spin wins (as under the TESTING flag).
    t.push_back(Entry{.name = "customalertdailygift", .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "item") return false;
                          Globals& g = rt.globals();
                          const bool testing = g.TESTING;
                          g.TESTING = testing || arg == "item";
                          (void)customalertdailygift::create(rt);
                          g.TESTING = testing;
                          return true;
                      }, .views = {{},
                                   {.state = "a gift opened", .steps = tapNamedWaiting({"gift1"}, 700)},
                                   {.arg = "item"}}});
    // timewarpanimation:COOKIES or timewarpanimation:COOKIES:DARK, whole numbers of cookies and
    // dark cookies shown (default 123,456,789,012 and 4,321).
    t.push_back(Entry{.name = "timewarpanimation", .open = [](Runtime& rt, const std::string& arg) {
                          const auto colon = arg.find(':');
                          const std::optional<double> cookies =
                              bagAmount(arg.substr(0, colon), 123456789012);
                          const std::optional<double> dark =
                              colon == std::string::npos ? std::optional<double>(arg.empty() ? 4321 : 0)
                                                         : bagAmount(arg.substr(colon + 1), 0);
                          if (!cookies || !dark) return false;
                          (void)timewarpanimation::create(rt, *cookies, *dark);
                          return true;
                      }, .views = {{.state = "building up", .steps = [](pf::Driver& d) { d.wait(3400); }},
                                   {.state = "at its burst", .steps = [](pf::Driver& d) { d.wait(4800); }},
                                   {.arg = "987654321", .state = "at its burst, no dark cookies",
                                    .steps = [](pf::Driver& d) { d.wait(4800); }}}});

    // ---- tiered/ --------------------------------------------------------------------------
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
                          int tier = 0;
                          if (!arg.empty()) {
                              if (arg.size() != 1 || arg[0] < '1' || arg[0] > '9') return false;
                              tier = arg[0] - '0';
                          }
                          tieredbuildingscreen::Screen& s = tieredbuildingscreen::create(rt, "none");
                          if (tier) s.scrollToTier(tier);
                          return true;
                      },
                      .views = {{}, {.arg = "2"}, {.arg = "9"},
                                {.state = "locked tab", .steps = tapNamedWaiting({"tabGOLD"}, 400)}}});
    t.push_back(plain("candyupgradesscreen", [](Runtime& rt) { (void)candyupgradesscreen::create(rt); },
                      {{}, {.state = "locked tab", .steps = tapNamedWaiting({"tabSPECIAL"}, 400)}}));
    return t;
}

}  // namespace

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = build();
    return table;
}

const Entry* find(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Entry& e : entries()) out.push_back(e.name);
    return out;
}

Request parse(std::string_view nameAndArg) {
    const auto colon = nameAndArg.find(':');
    if (colon == std::string_view::npos) return {std::string(nameAndArg), {}};
    return {std::string(nameAndArg.substr(0, colon)), std::string(nameAndArg.substr(colon + 1))};
}

bool open(Runtime& rt, std::string_view nameAndArg) {
    const Request r = parse(nameAndArg);
    const Entry* e = find(r.name);
    return e && e->open(rt, r.arg);
}

}  // namespace dd::screentable
