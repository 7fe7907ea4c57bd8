// The screen table's menus/ screens.
#include "screentable_kit.h"

#include "catalogue/buildinglist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "menus/changebakeryname.h"
#include "menus/mainmenuscreen.h"
#include "menus/upgradesscreennew.h"
#include "platform/nativeui/native_ui.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/income.h"
#include "shops/tipjarmanager.h"

namespace dd::screentable {
namespace {

// A bakery far along: every tile unlocked, and the piggy bank full.
void seedUnlockedHub(Runtime& rt) {
    buildingList::setQuantityOwned(rt, "s20", 200);
    game::recalculateCps(rt);
    settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
}

}  // namespace

void addMenusScreens(std::vector<Entry>& t) {
    // The Menu popup as the field's Menu button opens it: the field is left first.
    t.push_back(plain("mainmenuscreen", [](Runtime& rt) {
        game::leaveFromGameplayScreen(rt);
        (void)mainmenuscreen::open(rt);
    }));
    // upgradesscreennew: the menu hub as a back button builds it (`left`: in from the left),
    // `rich` on a bakery far along with the piggy bank full, `online` with online play on; any
    // other argument is a start screen, opened at once as the hub slides away.
    t.push_back(Entry{.name = "upgradesscreennew",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "rich") seedUnlockedHub(rt);
                          if (arg == "online") rt.globals().multiplayerEnabled = true;
                          if (arg.empty() || arg == "left" || arg == "rich" || arg == "online") {
                              upgradesscreennew::create(rt, screens::parseSide(arg));
                              return true;
                          }
                          if (!find(parse(arg).name)) return false;
                          upgradesscreennew::create(rt, screens::Side::Right, arg);
                          return true;
                      },
                      .views = {{},
                                {.arg = "rich"},
                                {.arg = "online"},
                                {.state = "a locked tile tapped", .steps = tapNamedWaiting({"Showcase"}, 400)}}});
    // changebakeryname:TEXT, over the menu hub: the dialog as its bakery label opens it, with
    // TEXT typed in (the field raised above the keyboard).
    t.push_back(Entry{.name = "changebakeryname",
                      .open = [](Runtime& rt, const std::string& typed) {
                          upgradesscreennew::create(rt);
                          teamdialog::Dialog& d = changebakeryname::create(rt);
                          pf::NativeUi* ui = rt.services().nativeUi;
                          if (!typed.empty() && ui && d.field()) {
                              ui->setKeyboardFocus(d.field());
                              ui->typeText(typed);
                          }
                          return true;
                      },
                      .views = {{}, {.arg = "Sprinkle Bakery"}}});
}

}  // namespace dd::screentable
