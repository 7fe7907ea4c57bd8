// The Upgrades panel of the bottom bar: the overlay panel with the COMMON list of game upgrades
// and the EPIC list of epic upgrades (empty until those are sold here). It has no total bar, so
// both lists stand right under the tab strip (and end above the back button); its tabs, like its back button, wait for the panel
// to rest; and closing hands the field back before the lists stop.
#include "shops/gameupgradesscreen.h"

#include "shops/commonupgradesscreen.h"
#include "shops/shoppanel.h"

namespace dd::gameupgradesscreen {

game::KeptPanel create(Runtime& rt) {
    shops::ShopPanel& panel = shops::ShopPanel::create(rt, shops::ShopPanelDef{.moduleName = "gameupgradesscreen",
                                                                               .tabsNeedInput = true,
                                                                               .returnBeforeUnload = true});
    shops::ShopPanel* p = &panel;
    auto takesInput = [p] { return p->input(); };
    const double top = panel.cardTop() + shops::kEpicListBelowTop;
    const double listHeight = panel.listHeightClearOfBack(top);
    commonupgradesscreen::List& common = commonupgradesscreen::create(
        rt, commonupgradesscreen::ListDef{.body = panel.body(),
                                          .left = shops::ShopPanel::listLeft(),
                                          .top = top,
                                          .height = listHeight,
                                          .takesInput = takesInput});
    shops::ShopList& epic = shops::makeShopList(rt, shops::ShopListDef{.name = "epicupgradesscreen",
                                                                       .parent = panel.body(),
                                                                       .left = shops::ShopPanel::listLeft(),
                                                                       .top = top,
                                                                       .height = listHeight,
                                                                       .currency = shops::Currency::Rainbow,
                                                                       .takesInput = takesInput});
    epic.finishRows();
    panel.setLists(&common.list(), &epic);

    commonupgradesscreen::List* list = &common;
    return game::KeptPanel{.group = panel.group(),
                           .animateOn = [p] { p->animateOn(); },
                           .animateOff = [p] { p->animateOff(); },
                           .reloadData = [list] { list->reloadData(); }};
}

}  // namespace dd::gameupgradesscreen
