// The Desserts panel of the bottom bar: the overlay panel with the COMMON list of desserts and the
// EPIC list of dessert-value upgrades. It has no total bar, so
// both lists stand right under the tab strip (and end above the back button). The scene builds it last of the three, and building
// it is what ends the start-up load screen.
#include "shops/cookieupgradescreen.h"

#include "core/loadscreen.h"
#include "shops/commoncookiesscreen.h"
#include "shops/epiccookiesscreen.h"
#include "shops/shoppanel.h"

namespace dd::cookieupgradescreen {

game::KeptPanel create(Runtime& rt) {
    shops::ShopPanel& panel = shops::ShopPanel::create(rt, shops::ShopPanelDef{.moduleName = "cookieupgradescreen"});
    const shops::ListPlace place = panel.listPlaceUnderTabs();
    commoncookiesscreen::List& common = commoncookiesscreen::create(rt, place);
    epiclist::List& epic = epiccookiesscreen::create(rt, place);
    panel.setLists(&common.list(), &epic.list());

    // Only the first build finds the load screen up; a later one leaves start-up's state alone.
    if (loadscreen::picture(rt)) loadscreen::finish(rt);

    shops::ShopPanel* p = &panel;
    commoncookiesscreen::List* list = &common;
    return game::KeptPanel{.group = panel.group(),
                           .animateOn = [p] { p->animateOn(); },
                           .animateOff = [p] { p->animateOff(); },
                           .reloadData = [list] { list->reloadData(); }};
}

}  // namespace dd::cookieupgradescreen
