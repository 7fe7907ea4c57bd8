// The Upgrades panel of the bottom bar: the overlay panel with the COMMON list of game upgrades
// and the EPIC list of epic upgrades. It has no total bar, so
// both lists stand right under the tab strip (and end above the back button); its tabs, like its back button, wait for the panel
// to rest; and closing hands the field back before the lists stop.
#include "shops/gameupgradesscreen.h"

#include "shops/commonupgradesscreen.h"
#include "shops/epicupgradesscreen.h"
#include "shops/shoppanel.h"

namespace dd::gameupgradesscreen {

game::KeptPanel create(Runtime& rt) {
    shops::ShopPanel& panel = shops::ShopPanel::create(rt, shops::ShopPanelDef{.moduleName = "gameupgradesscreen",
                                                                               .tabsNeedInput = true,
                                                                               .returnBeforeUnload = true});
    const shops::ListPlace place = panel.listPlaceUnderTabs();
    commonupgradesscreen::List& common = commonupgradesscreen::create(rt, place);
    epiclist::List& epic = epicupgradesscreen::create(rt, place);
    panel.setLists(&common.list(), &epic.list());

    shops::ShopPanel* p = &panel;
    commonupgradesscreen::List* list = &common;
    return game::KeptPanel{.group = panel.group(),
                           .animateOn = [p] { p->animateOn(); },
                           .animateOff = [p] { p->animateOff(); },
                           .reloadData = [list] { list->reloadData(); }};
}

}  // namespace dd::gameupgradesscreen
