// The screen table's shops/ screens.
#include "screentable_kit.h"

#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/commoncookiesscreen.h"
#include "shops/commonstructuresscreen.h"
#include "shops/commonupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "shops/tipjarscreen.h"

namespace dd::screentable {
namespace {

// A bottom-bar panel as its button opens it: the field is left and the scene's kept panel pops
// in. Asked for before the scene has built its panels (at start), a further one is made for the
// opener, which closes to the field the same way.
// `samples` names the arguments the panel takes: each prepares the save before the panel opens.
using Sample = std::pair<std::string, void (*)(Runtime&)>;
Entry bottomBarPanel(std::string name, std::string kind, game::KeptPanel (*create)(Runtime&),
                     std::vector<Sample> samples = {}, std::vector<View> views = {View{}}) {
    auto open = [kind = std::move(kind), create, samples = std::move(samples)](Runtime& rt, const std::string& arg) {
        if (!arg.empty()) {
            auto it = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.first == arg; });
            if (it == samples.end()) return false;
            it->second(rt);
        }
        if (game::showKeptPanel(rt, kind)) return true;
        game::KeptPanel panel = create(rt);
        game::leaveFromGameplayScreen(rt);
        panel.animateOn();
        return true;
    };
    return Entry{.name = std::move(name), .open = std::move(open), .views = std::move(views)};
}

}  // namespace

void addShopsScreens(std::vector<Entry>& t) {
    t.push_back(bottomBarPanel("buildingupgradesscreen", "structure", &buildingupgradesscreen::create,
                               {{"rich", &commonstructuresscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(bottomBarPanel("gameupgradesscreen", "upgrade", &gameupgradesscreen::create,
                               {{"rich", &commonupgradesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(bottomBarPanel("cookieupgradescreen", "cookie", &cookieupgradescreen::create,
                               {{"rich", &commoncookiesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(plain("tipjarscreen", [](Runtime& rt) { tipjarscreen::open(rt); }));
}

}  // namespace dd::screentable
