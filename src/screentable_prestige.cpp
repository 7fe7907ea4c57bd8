// The screen table's prestige/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "prestige/fusionscreen.h"
#include "prestige/bakeryscreen.h"
#include "catalogue/bakerylist.h"
#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "core/currencymanager.h"
#include "prestige/upgradetabbar.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::screentable {

void addPrestigeScreens(std::vector<Entry>& t) {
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

}  // namespace dd::screentable
