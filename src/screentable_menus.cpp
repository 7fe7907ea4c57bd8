// The screen table's menus/ screens.
#include "screentable_kit.h"

#include "core/globals.h"
#include "menus/mainmenuscreen.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::screentable {

void addMenusScreens(std::vector<Entry>& t) {
    // The Menu popup as the field's Menu button opens it: the field is left first.
    t.push_back(plain("mainmenuscreen", [](Runtime& rt) {
        game::leaveFromGameplayScreen(rt);
        (void)mainmenuscreen::open(rt);
    }));
}

}  // namespace dd::screentable
