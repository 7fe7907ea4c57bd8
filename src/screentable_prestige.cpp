// The screen table's prestige/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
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
                          screens::HalfSlider& menu = mainmenuscreen::open(rt);
                          menu.animateHalfOff();
                          (void)customalertmysticportal::create(rt, &menu);
                          return true;
                      },
                      .views = {{}, {.arg = "active"}, {.arg = "discovered"}}});
}

}  // namespace dd::screentable
