// The Structures panel of the bottom bar: the overlay panel with the COMMON list of structures
// and its total bar, and the EPIC list of structure upgrades.
#include "shops/buildingupgradesscreen.h"

#include <memory>

#include "core/globals.h"
#include "shops/commonstructuresscreen.h"
#include "shops/epicstructuresscreen.h"
#include "shops/epicsuperstructuresscreen.h"
#include "shops/shoppanel.h"

namespace dd::buildingupgradesscreen {

game::KeptPanel create(Runtime& rt) { return create(rt, EpicLayout::Boosts); }

// Builds in a fixed order: the panel first, since both lists are placed from its measurements,
// then the COMMON list with its bar, then one EPIC list picked by `epicLayout`, and last the
// hand-over of both lists to the panel.
game::KeptPanel create(Runtime& rt, EpicLayout epicLayout) {
    const Globals& gl = rt.globals();
    // The panel's hooks reach the COMMON list, which is built right after the panel.
    auto common = std::make_shared<commonstructuresscreen::List*>(nullptr);
    // Each hook holds its own share of the pointer's holder and reads it when it runs. The holder
    // is null until the COMMON list is assigned below, and the hooks don't check it, so none of
    // them may fire before that.
    shops::ShopPanel& panel = shops::ShopPanel::create(
        rt, shops::ShopPanelDef{.moduleName = "buildingupgradesscreen",
                                .onOpening =
                                    [common](shops::Tab shown) {
                                        // Opening on EPIC leaves the bar alone; choosing COMMON
                                        // later shows it through onTabChosen.
                                        if (shown == shops::Tab::Common) (*common)->showTopBar();
                                    },
                                .onClosing = [common] { (*common)->hideTopBar(); },
                                .onTabChosen =
                                    [common](shops::Tab tab) {
                                        if (tab == shops::Tab::Common) (*common)->showTopBar();
                                        else (*common)->hideTopBar();
                                    }});
    shops::ShopPanel* p = &panel;
    auto takesInput = [p] { return p->input(); };
    const double listHeight = gl.menuScrollviewHeight - 44;
    // Halfway between kTabBelowTop + kTabH / 2 and the list's top, both measured down from the
    // card's top: with 50 and 80 the bar would stand 65 below it.
    const double barY = panel.cardTopOnScreen() + (shops::kTabBelowTop + shops::kTabH / 2 +
                                                   shops::kCommonListBelowTop) / 2;
    *common = &commonstructuresscreen::create(
        rt, commonstructuresscreen::ListDef{.body = panel.body(),
                                            .left = shops::ShopPanel::listLeft(),
                                            .top = panel.cardTop() + shops::kCommonListBelowTop,
                                            .height = listHeight - commonstructuresscreen::kBarRoom,
                                            .barParent = panel.group(),
                                            .barX = gl.WIDTH / 2,
                                            .barY = barY,
                                            .takesInput = takesInput});
    // The EPIC list stands right under the tabs and ends above the back button.
    shops::ShopList& epic = epicLayout == EpicLayout::Boosts
                                ? epicstructuresscreen::create(rt, panel.listPlaceUnderTabs()).list()
                                : epicsuperstructuresscreen::create(rt, panel.listPlaceUnderTabs()).list();
    panel.setLists(&(*common)->list(), &epic);

    commonstructuresscreen::List* list = *common;
    // These callbacks keep bare pointers, so they may be called only while the panel and its
    // COMMON list exist. Reload and disco go to the COMMON list alone.
    return game::KeptPanel{.group = panel.group(),
                           .animateOn = [p] { p->animateOn(); },
                           .animateOff = [p] { p->animateOff(); },
                           .reloadData = [list] { list->reloadData(); },
                           .startDisco = [list] { list->startDisco(); },
                           .stopDisco = [list] { list->stopDisco(); }};
}

}  // namespace dd::buildingupgradesscreen
