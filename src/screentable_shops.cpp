// The screen table's shops/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "shops/tipjarscreen.h"

namespace dd::screentable {
namespace {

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

}  // namespace

void addShopsScreens(std::vector<Entry>& t) {
    t.push_back(bottomBarPanel("buildingupgradesscreen", "structure", &buildingupgradesscreen::create));
    t.push_back(bottomBarPanel("gameupgradesscreen", "upgrade", &gameupgradesscreen::create));
    t.push_back(bottomBarPanel("cookieupgradescreen", "cookie", &cookieupgradescreen::create));
    t.push_back(plain("tipjarscreen", [](Runtime& rt) { tipjarscreen::open(rt); }));
}

}  // namespace dd::screentable
