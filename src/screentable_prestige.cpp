// The screen table's prestige/ screens.
#include "screentable_kit.h"

#include "catalogue/bakerylist.h"
#include "catalogue/boostlist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "catalogue/cookiesets.h"
#include "prestige/buycookieset.h"
#include "prestige/cookiesetinfo.h"
#include "prestige/bakeryscreen.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/customalertprestige.h"
#include "prestige/disposecookiesscreen.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "prestige/teamcookiejarscreen.h"
#include "prestige/teleportscreen.h"
#include "prestige/fusionscreen.h"
#include "prestige/prestigescreen.h"
#include "prestige/secondaryprestigescreen.h"
#include "prestige/upgradetabbar.h"
#include "scene/construction.h"
#include "scene/income.h"

namespace dd::screentable {
namespace {

// A run far enough along for a prestige to give Cupcakes, on a balance of Cupcakes and
// Rainbow Cookies held.
void seedPrestigeSample(Runtime& rt) {
    settings::saveVar(rt, "CurrentPrestigeCurrency", 3.2e13);
    currencymanager::setCurrencyAvailablePrestige(rt, 1250);
    settings::saveVar(rt, "PlayerCurrencyHard", 12000);
}

// Steps that press, in turn, the topmost visible object of each name (controls that act on
// touch-down), waiting after each press for a popup to open.
std::function<void(pf::Driver&)> pressNamedWaiting(std::vector<std::string> names, double waitMs) {
    return [names = std::move(names), waitMs](pf::Driver& d) {
        for (const std::string& n : names) {
            if (pf::DisplayObject* o = d.firstByName(n)) {
                const pf::Point c = pf::Driver::centre(*o);
                d.press(c.x, c.y);
                d.wait(20);
                d.release(c.x, c.y);
            }
            d.wait(waitMs);
        }
    };
}

// A showcase hub's sample of friends: twenty scores, one of them a single item, some players
// without an alias.
void sampleFriends(secondaryprestigescreen::Hub& hub) {
    std::vector<gnmanager::FriendScore> scores;
    std::vector<gnmanager::PlayerRecord> players;
    const char* names[] = {"Crumb Captain", "Sugarplum", "WWWWWWWWWWWWWWWWWWWW", "Muffin Top", "Doughboy"};
    for (int i = 0; i < 20; ++i) {
        const std::string id = "G:" + std::to_string(1000 + i);
        scores.push_back({id, i == 19 ? 1.0 : 16.0 - i * 0.75});
        if (i % 4 != 3) players.push_back({id, names[i % 5]});
    }
    hub.receiveFriends(std::move(scores), std::move(players));
}

}  // namespace

namespace {

// The cookie-set screens take a set key ("Classic" when none is given); another name opens nothing.
Entry cookieSetEntry(std::string name, void (*open)(Runtime&, const std::string&), std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [open](Runtime& rt, const std::string& arg) {
                     const std::string key = arg.empty() ? std::string("Classic") : arg;
                     if (!cookieList::findSet(rt, key)) return false;
                     open(rt, key);
                     return true;
                 },
                 .views = std::move(views)};
}

}  // namespace

void addPrestigeScreens(std::vector<Entry>& t) {
    // buycookieset:<set>, buycookiesetone:<set>, cookiesetinfo:<set> (beside the Menu popup, slid
    // half aside) and cookiesetgrid:<set>.
    t.push_back(cookieSetEntry(
        "buycookieset", [](Runtime& rt, const std::string& key) { (void)buycookieset::create(rt, key); },
        {{}, {.arg = "Cosmic"}, {.arg = "Community", .state = "explained", .steps = tapNamed({"infoButton"})}}));
    t.push_back(cookieSetEntry(
        "buycookiesetone", [](Runtime& rt, const std::string& key) { (void)buycookiesetone::create(rt, key); },
        {{}, {.arg = "Fancy"}}));
    t.push_back(cookieSetEntry(
        "cookiesetinfo",
        [](Runtime& rt, const std::string& key) {
            screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
            menu.animateHalfOff();
            (void)cookiesetinfo::create(rt, key, &menu);
        },
        {{}, {.arg = "Element"}}));
    t.push_back(cookieSetEntry(
        "cookiesetgrid", [](Runtime& rt, const std::string& key) { (void)cookiesetgrid::create(rt, key); },
        {{}, {.arg = "Frosted"}}));
    t.push_back(plain("teleportscreen", [](Runtime& rt) { (void)teleportscreen::create(rt); },
                      {{}, {.state = "explained", .steps = tapNamed({"infoButton"})}}));
    t.push_back(plain("teamcookiejarscreen", [](Runtime& rt) { (void)teamcookiejarscreen::create(rt); }));
    // customalertprestige beside the Menu popup as its PRESTIGE entry opens it: an offer of 0,
    // or `offer` on a run that would give Cupcakes.
    t.push_back(Entry{.name = "customalertprestige",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "offer") seedPrestigeSample(rt);
                          else if (!arg.empty()) return false;
                          screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
                          menu.animateHalfOff();
                          (void)customalertprestige::create(rt, &menu);
                          return true;
                      },
                      .views = {{},
                                {.arg = "offer"},
                                {.arg = "offer", .state = "the question", .steps = tapNamedWaiting({"prestigeButton"}, 400)}}});
    // prestigescreen as the SPECIAL list's Cupcakes row opens it (`left` in from the left as from
    // a way back); `rich` with Cupcakes, Rainbow Cookies and a run to restart, `max` with the
    // Cupcake Boost at its top level.
    t.push_back(Entry{.name = "prestigescreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "rich" || arg == "max") seedPrestigeSample(rt);
                          if (arg == "max") {
                              gameList::UpgradeRecord& r = gameList::upgrade(rt, prestigescreen::kBoostRecord);
                              gameList::setLevel(rt, r, gameList::maxLevel(r));
                          }
                          if (!arg.empty() && arg != "rich" && arg != "max" && arg != "left") return false;
                          (void)prestigescreen::create(rt, screens::parseSide(arg));
                          return true;
                      },
                      .views = {{},
                                {.arg = "rich"},
                                {.arg = "max"},
                                {.arg = "rich", .state = "the RESTART question",
                                 .steps = pressNamedWaiting({"restartButton"}, 400)},
                                {.arg = "rich", .state = "the Start Over card",
                                 .steps = [](pf::Driver& d) {
                                     pressNamedWaiting({"restartButton"}, 400)(d);
                                     tapNamedWaiting({"yes"}, 500)(d);
                                 }},
                                {.arg = "rich", .state = "the upgrade question",
                                 .steps = pressNamedWaiting({"upgradeButton"}, 400)},
                                {.arg = "max", .state = "Max Level", .steps = pressNamedWaiting({"upgradeButton"}, 400)}}});
    // secondaryprestigescreen as the menu hub's Showcase tile opens it (`left` as from the
    // restart screen's back); `friends` with a sample of friends' scores as the game network
    // would answer a player signed in on iOS.
    t.push_back(Entry{.name = "secondaryprestigescreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "left" && arg != "friends") return false;
                          auto& hub = secondaryprestigescreen::create(rt, screens::parseSide(arg));
                          if (arg == "friends") sampleFriends(hub);
                          return true;
                      },
                      .views = {{}, {.arg = "friends"}}});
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
                          screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
                          menu.animateHalfOff();
                          (void)customalertmysticportal::create(rt, &menu);
                          return true;
                      },
                      .views = {{}, {.arg = "active"}, {.arg = "discovered"}}});
    // disposecookiesupgradesscreen:rich and fridgescreen:rich open on a save far along (the
    // last dark upgrades and milks still locked, rows bought part way and to the top).
    {
        // Steps that tap a control of the row of that name.
        auto tapInRow = [](std::string rowName, std::string control) {
            return [rowName = std::move(rowName), control = std::move(control)](pf::Driver& d) {
                auto* row = dynamic_cast<pf::Group*>(d.firstByName(rowName));
                pf::DisplayObject* hit = nullptr;
                if (row)
                    row->forEach([&](pf::DisplayObject& o) {
                        if (!hit && o.name == control) hit = &o;
                    });
                if (!hit) return;
                const pf::Point c = pf::Driver::centre(*hit);
                d.tap(c.x, c.y);
            };
        };
        auto farAlong = [](void (*open)(Runtime&)) {
            return [open](Runtime& rt, const std::string& arg) {
                if (!arg.empty() && arg != "rich") return false;
                if (arg == "rich") upgradetabbar::seedFarAlongSample(rt);
                open(rt);
                return true;
            };
        };
        t.push_back(Entry{.name = "disposecookiesupgradesscreen",
                          .open = farAlong([](Runtime& rt) { (void)disposecookiesupgradesscreen::create(rt); }),
                          .views = {{},
                                    {.arg = "rich"},
                                    {.arg = "rich", .state = "an upgrade explained",
                                     .steps = tapInRow("GreatLootBags", "infoButton")},
                                    {.arg = "rich", .state = "short of dark cookies",
                                     .steps = tapInRow("GreatLootBags", "buyButton")}}});
        t.push_back(Entry{.name = "fridgescreen",
                          .open = farAlong([](Runtime& rt) { (void)fridgescreen::create(rt); }),
                          .views = {{},
                                    {.state = "the DARK tab locked", .steps = tapNamed({"tabDARK"})},
                                    {.arg = "rich"},
                                    {.arg = "rich", .state = "the top-up question",
                                     .steps = tapInRow("ChocolateMilk", "buyButton")}}});
    }

    // fusionscreen opens as the SPECIAL list's Boost Fusion row would; fusionscreen:stocked with
    // three of each boost and Rainbow Cookies to spare; fusionscreentimed:running with a timed
    // fusion under way (nothing in the game opens the timed variant).
    {
        auto stock = [](Runtime& rt) {
            for (std::string_view kind : boostList::kBoostOrder)
                settings::saveVar(rt, "Boost" + std::string(kind), 3);
            currencymanager::setCurrencyAvailableHard(rt, 20000);
        };
        auto fusion = [stock](bool timed) {
            return [stock, timed](Runtime& rt, const std::string& arg) {
                if (!arg.empty() && arg != "stocked" && !(timed && arg == "running")) return false;
                if (!arg.empty()) stock(rt);
                if (arg == "running") {
                    settings::saveVar(rt, fusionscreen::kFinishTimeKey,
                                      static_cast<double>(rt.services().clock->epochSeconds()) + 3725);
                    settings::saveVar(rt, fusionscreen::kPendingCupcakesKey, 16);
                    settings::saveVar(rt, fusionscreen::kPendingPointsKey, 105);
                }
                rt.globals().goingToFusionFrom = "secondarystructscreen";
                if (timed) (void)fusionscreen::createTimed(rt);
                else (void)fusionscreen::create(rt);
                return true;
            };
        };
        std::vector<std::string> fill;
        for (int n = 1; n <= 6; ++n) {
            fill.push_back("fusionSlot" + std::to_string(n));
            fill.push_back("pick" + std::string(boostList::kBoostOrder[static_cast<std::size_t>(n - 1)]));
        }
        t.push_back(Entry{.name = "fusionscreen",
                          .open = fusion(false),
                          .views = {{},
                                    {.arg = "stocked", .state = "the picker", .steps = tapNamed({"fusionSlot1"})},
                                    {.arg = "stocked", .state = "a full ring", .steps = tapNamedWaiting(fill, 300)},
                                    {.arg = "stocked",
                                     .state = "fused",
                                     .steps = [fill](pf::Driver& d) {
                                         tapNamedWaiting(fill, 300)(d);
                                         tapNamed({"fuseButton"})(d);
                                         d.wait(3000);
                                     }}}});
        t.push_back(Entry{.name = "fusionscreentimed",
                          .open = fusion(true),
                          .views = {{}, {.arg = "running"}, {.arg = "stocked", .state = "a full ring",
                                                             .steps = tapNamedWaiting(fill, 300)}}});
    }

    // bakeryscreen opens as the SPECIAL list's Bakery Themes row does, on the first theme not
    // bought yet; bakeryscreen:bought on a bought theme at level 36 (its first two milestones
    // reached), also with its milestone message; bakeryscreen:sale on a theme on sale.
    t.push_back(Entry{.name = "bakeryscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "bought" && arg != "sale") return false;
                          if (arg == "bought") {
                              bakeryList::BakeryRecord* b = bakeryList::find(rt, "Normal");
                              b->boughtDate = "December 27, 2026";
                              settings::saveVar(rt, "BakeryNormalDate", b->boughtDate);
                              b->manualFinger = 3e5;
                          } else if (arg == "sale") {
                              bakeryList::find(rt, "Pirate")->onSale = true;
                              settings::saveVar(rt, "CurrentBakery", "Pirate");
                          }
                          (void)bakeryscreen::create(rt);
                          return true;
                      },
                      .views = {{},
                                {.arg = "bought"},
                                {.arg = "sale"},
                                {.arg = "bought", .state = "the next theme", .steps = tapNamed({"arrowRight"})},
                                {.arg = "bought", .state = "the milestone message",
                                 .steps = tapNamedWaiting({"bakeryPicture"}, 300)}}});
}

namespace {

// The cookie-set screens take a set key as their argument ("Classic" when none is given).
Opener cookieSetOpener(std::string name, void (*open)(Runtime&, const std::string&, screens::HalfSlider*)) {
    return Opener{.name = std::move(name), .open = [open](Runtime& rt, const screens::Opening& how) {
                      const std::string key = how.arg.empty() ? std::string("Classic") : how.arg;
                      if (how.side != screens::Side::Right || !how.record.is_null() || how.onClose ||
                          !cookieList::findSet(rt, key))
                          return false;
                      open(rt, key, how.beside);
                      return true;
                  }};
}

}  // namespace

void addPrestigeOpeners(std::vector<Opener>& t) {
    t.push_back(cookieSetOpener("buycookieset", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)buycookieset::create(rt, key);
    }));
    t.push_back(cookieSetOpener("buycookiesetone", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)buycookiesetone::create(rt, key);
    }));
    t.push_back(cookieSetOpener("cookiesetinfo", [](Runtime& rt, const std::string& key, screens::HalfSlider* parent) {
        (void)cookiesetinfo::create(rt, key, parent);
    }));
    t.push_back(cookieSetOpener("cookiesetgrid", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)cookiesetgrid::create(rt, key);
    }));
    t.push_back(plainOpener("teleportscreen", [](Runtime& rt) { (void)teleportscreen::create(rt); }));
    t.push_back(plainOpener("teamcookiejarscreen", [](Runtime& rt) { (void)teamcookiejarscreen::create(rt); }));
    t.push_back(besideOpener("customalertprestige", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertprestige::create(rt, parent);
    }));
    t.push_back(
        sidedOpener("prestigescreen", [](Runtime& rt, screens::Side side) { (void)prestigescreen::create(rt, side); }));
    t.push_back(sidedOpener("secondaryprestigescreen",
                            [](Runtime& rt, screens::Side side) { (void)secondaryprestigescreen::create(rt, side); }));
    t.push_back(sidedOpener("disposecookiesscreen",
                            [](Runtime& rt, screens::Side side) { (void)disposecookiesscreen::create(rt, side); }));
    t.push_back(besideOpener("customalertmysticportal", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertmysticportal::create(rt, parent);
    }));
    t.push_back(plainOpener("disposecookiesupgradesscreen",
                            [](Runtime& rt) { (void)disposecookiesupgradesscreen::create(rt); }));
    t.push_back(plainOpener("fridgescreen", [](Runtime& rt) { (void)fridgescreen::create(rt); }));
    t.push_back(plainOpener("fusionscreen", [](Runtime& rt) { (void)fusionscreen::create(rt); }));
    t.push_back(plainOpener("fusionscreentimed", [](Runtime& rt) { (void)fusionscreen::createTimed(rt); }));
    t.push_back(plainOpener("bakeryscreen", [](Runtime& rt) { (void)bakeryscreen::create(rt); }));
}

}  // namespace dd::screentable
