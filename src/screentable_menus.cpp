// The screen table's menus/ screens.
#include "screentable_kit.h"

#include <string>

#include "core/globals.h"
#include "core/settings.h"
#include "menus/customalertsecrets.h"
#include "menus/customalertsettings.h"
#include "menus/customalertstats.h"
#include "menus/mainmenuscreen.h"
#include "shops/tipjarmanager.h"

namespace dd::screentable {
namespace {

// The Profile popup beside the Menu, which stands aside as its PROFILE entry leaves it.
customalertsettings::Profile& profileBesideTheMenu(Runtime& rt) {
    screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
    menu.animateHalfOff();
    return customalertsettings::create(rt, &menu);
}

}  // namespace

void addMenusScreens(std::vector<Entry>& t) {
    // mainmenuscreen:ENTRY presses that entry once the Menu has popped in (Profile, More,
    // Showcase, Prestige); mainmenuscreen:full opens it with the piggy bank at its cap.
    t.push_back(Entry{.name = "mainmenuscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "full") {
                              settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
                              (void)mainmenuscreen::openFromField(rt);
                              return true;
                          }
                          bool known = arg.empty();
                          for (std::string_view name : mainmenuscreen::kEntryNames) known = known || arg == name;
                          if (!known) return false;
                          (void)mainmenuscreen::openFromField(rt, arg);
                          return true;
                      },
                      // The banner wiggles once as it comes; it is looked at when it has settled.
                      .views = {{}, {.arg = "full", .state = "banner settled", .steps = [](pf::Driver& d) { d.wait(1000); }}}});
    t.push_back(plain("customalertsettings", [](Runtime& rt) { (void)profileBesideTheMenu(rt); }));
    // The Stats panel, with the values of the secret's pattern lit in one view.
    std::vector<std::string> pattern;
    for (int n = 1; n <= customalertstats::kRows; ++n)
        if (customalertstats::kPattern[static_cast<std::size_t>(n - 1)]) pattern.push_back("statTap" + std::to_string(n));
    t.push_back(plain("customalertstats",
                      [](Runtime& rt) {
                          customalertsettings::Profile& profile = profileBesideTheMenu(rt);
                          profile.slider().animateHalfOff();
                          (void)customalertstats::create(rt, &profile.slider());
                      },
                      {{}, {.state = "secret found", .steps = tapNamed(pattern)}}));
    // customalertsecrets:N shows secret N (1 to 4) found.
    t.push_back(Entry{.name = "customalertsecrets",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty()) {
                              if (arg.size() != 1 || arg[0] < '1' || arg[0] > '4') return false;
                              settings::saveVar(rt, "SecretFound" + arg, 1);
                          }
                          customalertsettings::Profile& profile = profileBesideTheMenu(rt);
                          profile.slider().animateHalfOff();
                          (void)customalertsecrets::create(rt, &profile.slider());
                          return true;
                      },
                      .views = {{}, {.arg = "3"}}});
}

}  // namespace dd::screentable
