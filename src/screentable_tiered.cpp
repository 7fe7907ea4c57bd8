// The screen table's tiered/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "tiered/bakerybuildingupgradesscreen.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/goldupgradeslistscreen.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"
#include "tiered/tieredbuildingscreen.h"

namespace dd::screentable {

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
    t.push_back(plain("bakerybuildingupgradesscreen", [](Runtime& rt) { (void)bakerybuildingupgradesscreen::create(rt); },
                      {{}, {.state = "x5", .steps = tapNamedWaiting({"buyQuantity"}, 400)},
                       {.state = "locked tab", .steps = tapNamedWaiting({"tabGOLD"}, 400)}}));
}

}  // namespace dd::screentable
