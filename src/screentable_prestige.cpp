// The screen table's prestige/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "catalogue/cookiesets.h"
#include "prestige/buycookieset.h"
#include "prestige/cookiesetinfo.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "prestige/teamcookiejarscreen.h"
#include "prestige/teleportscreen.h"
#include "prestige/upgradetabbar.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::screentable {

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
}

}  // namespace dd::screentable
