// The screen table's prestige/ screens.
#include "app/screentable_kit.h"

#include "catalogue/bakerylist.h"
#include "catalogue/boostlist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "catalogue/cookiesets.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/customalertprestige.h"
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

// The cookie-set screens take a set key, as the game opens them ("Classic" when none is given);
// another name opens nothing.
Entry cookieSetEntry(std::string name, std::vector<View> views) {
    return Entry{.name = name,
                 .open = [name](Runtime& rt, const std::string& arg) { return screens::open(rt, name, {.arg = arg}); },
                 .views = std::move(views)};
}

// The screens' samples: a run far enough along for a prestige to give Cupcakes, also with the
// Cupcake Boost at its top level; a bakery theme bought and one on sale.
void seedPrestigeAtMax(Runtime& rt) {
    seedPrestigeSample(rt);
    gameList::UpgradeRecord& r = gameList::upgrade(rt, prestigescreen::kBoostRecord);
    gameList::setLevel(rt, r, gameList::maxLevel(r));
}
void seedBoughtTheme(Runtime& rt) {
    bakeryList::BakeryRecord* b = bakeryList::find(rt, "Normal");
    b->boughtDate = "December 27, 2026";
    settings::saveVar(rt, "BakeryNormalDate", b->boughtDate);
    b->manualFinger = 3e5;
}
void seedThemeOnSale(Runtime& rt) {
    bakeryList::find(rt, "Pirate")->onSale = true;
    settings::saveVar(rt, "CurrentBakery", "Pirate");
}

}  // namespace

void addPrestigeScreens(std::vector<Entry>& t) {
    // buycookieset:<set>, buycookiesetone:<set>, cookiesetinfo:<set> (beside the Menu popup, slid
    // half aside) and cookiesetgrid:<set>.
    t.push_back(cookieSetEntry("buycookieset", {{}, {.arg = "Cosmic"},
                                                {.arg = "Community", .state = "explained", .steps = tapNamed({"infoButton"})}}));
    t.push_back(cookieSetEntry("buycookiesetone", {{}, {.arg = "Fancy"}}));
    t.push_back(Entry{.name = "cookiesetinfo",
                      .open = [](Runtime& rt, const std::string& arg) {
                          const std::string key = arg.empty() ? std::string("Classic") : arg;
                          if (!cookieList::findSet(rt, key)) return false;
                          screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
                          menu.animateHalfOff();
                          return screens::open(rt, "cookiesetinfo", {.arg = key, .beside = &menu});
                      },
                      .views = {{}, {.arg = "Element"}}});
    t.push_back(cookieSetEntry("cookiesetgrid", {{}, {.arg = "Frosted"}}));
    t.push_back(asInGame("teleportscreen", {{}, {.state = "explained", .steps = tapNamed({"infoButton"})}}));
    t.push_back(asInGame("teamcookiejarscreen"));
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
    t.push_back(asInGame("prestigescreen", {{"rich", seedPrestigeSample}, {"max", seedPrestigeAtMax}},
                         {{},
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
                          {.arg = "max", .state = "Max Level", .steps = pressNamedWaiting({"upgradeButton"}, 400)}}));
    // secondaryprestigescreen as the menu hub's Showcase tile opens it (`left` as from the
    // restart screen's back); `friends` with a sample of friends' scores as the game network
    // would answer a player signed in on iOS.
    t.push_back(Entry{.name = "secondaryprestigescreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg != "friends")
                              return (arg.empty() || arg == "left") &&
                                     screens::open(rt, "secondaryprestigescreen", screens::parseSide(arg));
                          sampleFriends(secondaryprestigescreen::create(rt));
                          return true;
                      },
                      .views = {{}, {.arg = "friends"}}});
    // disposecookiesscreen:left comes in from the left, as from the SPECIAL list's way back.
    t.push_back(asInGame("disposecookiesscreen", {{}, {.arg = "left"}}));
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
        const std::vector<Sample> farAlong = {{"rich", upgradetabbar::seedFarAlongSample}};
        t.push_back(asInGame("disposecookiesupgradesscreen", farAlong,
                             {{},
                              {.arg = "rich"},
                              {.arg = "rich", .state = "an upgrade explained",
                               .steps = tapInRow("GreatLootBags", "infoButton")},
                              {.arg = "rich", .state = "short of dark cookies",
                               .steps = tapInRow("GreatLootBags", "buyButton")}}));
        t.push_back(asInGame("fridgescreen", farAlong,
                             {{},
                              {.state = "the DARK tab locked", .steps = tapNamed({"tabDARK"})},
                              {.arg = "rich"},
                              {.arg = "rich", .state = "the top-up question",
                               .steps = tapInRow("ChocolateMilk", "buyButton")}}));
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
    t.push_back(asInGame("bakeryscreen", {{"bought", seedBoughtTheme}, {"sale", seedThemeOnSale}},
                         {{},
                          {.arg = "bought"},
                          {.arg = "sale"},
                          {.arg = "bought", .state = "the next theme", .steps = tapNamed({"arrowRight"})},
                          {.arg = "bought", .state = "the milestone message",
                           .steps = tapNamedWaiting({"bakeryPicture"}, 300)}}));
}

}  // namespace dd::screentable
