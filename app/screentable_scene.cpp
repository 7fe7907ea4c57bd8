// The screen table's scene/ screens.
#include "app/screentable_kit.h"

#include <optional>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "scene/balance.h"
#include "scene/construction.h"
#include "scene/customalertdailygift.h"
#include "scene/customalertovens.h"
#include "scene/customalertovenspanel.h"
#include "scene/customalertovenstap.h"
#include "scene/income.h"
#include "scene/ovensscreen.h"
#include "scene/prestigeanimation.h"
#include "scene/timewarpanimation.h"

namespace dd::screentable {

void addSceneScreens(std::vector<Entry>& t) {
    t.push_back(asInGame("customalertbakery", {{}, {.state = "next bakery", .steps = tapNamed({"arrowRight"})}}));
    // prestigeanimation:AMOUNT shows the amount as given (the opener formats it).
    t.push_back(withText("prestigeanimation", "1,250",
                         [](Runtime& rt, const std::string& amount) { (void)prestigeanimation::create(rt, amount); },
                         {{}, {.arg = "987,654,321,012"}}));
    // boostscreen:boosted opens it while a video boost has 59 minutes and 58 seconds left.
    t.push_back(asInGame("boostscreen",
                         {{"boosted",
                           [](Runtime& rt) {
                               settings::saveVar(rt, "BoostExpireTime", rt.services().clock->epochSeconds() + 3598);
                           }}},
                         {{}, {.arg = "boosted"}}));
    // Opened by nothing but its own Boost Fusion's way back, as the game opens it: it leaves the
    // field first. The kind of each boost used is recorded as "boostscreenold.used:KIND".
    t.push_back(asInGame("boostscreenold", {{}, {.state = "scrolled to the end", .steps = [](pf::Driver& d) {
                                                      d.swipe(160, 400, 160, 80, 300);
                                                  }}}));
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
    // ovensscreen, which nothing in the game opens: as the store hub would open it, over the field
    // it has left. ovensscreen:rich gives 50,000 Rainbow Cookies to spend; ovensscreen:N (1 to 10)
    // a save owning the first N ovens.
    t.push_back(Entry{.name = "ovensscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          const std::optional<double> owned = arg == "rich" ? 1 : bagAmount(arg, 1);
                          if (!owned || *owned < 1 || *owned > ovensscreen::kOvens) return false;
                          for (int n = 0; n < *owned; ++n) settings::saveVar(rt, ovensscreen::ovenKey(n), 1);
                          if (arg == "rich") {
                              currencymanager::setCurrencyAvailableHard(rt, 50000);
                              game::reloadHardCurrencyText(rt);
                          }
                          game::leaveFromGameplayScreen(rt);
                          (void)ovensscreen::create(rt);
                          return true;
                      },
                      .views = {{},
                                {.state = "too dear", .steps = tapNamedWaiting({"buy1"}, 300)},
                                {.arg = "rich"},
                                {.state = "oven info", .steps = tapNamedWaiting({"info1"}, 400)},
                                {.arg = "rich", .state = "three bought", .steps = tapNamedWaiting({"buy1", "buy2", "buy3"}, 200)},
                                {.arg = "10", .state = "scrolled to the end",
                                 .steps = [](pf::Driver& d) { d.swipe(160, 400, 160, 80, 300); d.wait(1500); }}}});
    t.push_back(plain("customalertovenspanel", [](Runtime& rt) { (void)customalertovenspanel::create(rt, 45000, 15000); }));
}

}  // namespace dd::screentable
