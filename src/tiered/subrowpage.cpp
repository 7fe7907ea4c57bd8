/*
 * Builds a scrolling list with one sub-row per key of the tier table, made by the caller's
 * factory, and passes reloads on to those rows. The callback given to each row points back at the
 * page, so a change in one redraws them all: figures first, then colours.
 */
#include "tiered/subrowpage.h"

#include <memory>

#include "catalogue/buildinglist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"

namespace dd::tieredpage {
namespace {
constexpr double kUnderTheTabButtons = 125;  // from the top of the visible area
constexpr double kFirstRowY = 40;
constexpr double kBottomSpace = 40;
}  // namespace

tieredsubrow::SubRow* Page::row(std::string_view structure) const {
    for (tieredsubrow::SubRow* r : rows_)
        if (r->structureName() == structure) return r;
    return nullptr;
}

void Page::reloadData() {
    for (tieredsubrow::SubRow* r : rows_) r->reloadData();
}

void Page::reloadBackgroundImageData() {
    for (tieredsubrow::SubRow* r : rows_) r->reloadItemBackground();
}

Page& makePage(Runtime& rt, pf::Group* parent, const std::string& name, const tieredsubrow::Factory& make,
               PageDef def) {
    const Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt, parent);
    g->name = name;
    // A negative bound means unset, so a top of 0 is kept as a real position.
    const double top = def.top >= 0 ? def.top : gl.minVisibleY + kUnderTheTabButtons;
    const double bottom = def.bottom >= 0 ? def.bottom : gl.maxVisibleY;
    pf::ScrollView* list =
        listkit::newList(rt, {.parent = g, .top = top, .height = bottom - top, .name = name + "List"});
    Page& page = g->attach(std::make_unique<Page>(g, list));
    Page* p = &page;
    auto changed = [p] {
        p->reloadData();
        p->reloadBackgroundImageData();
    };
    double y = kFirstRowY;
    for (const std::string& key : buildingList::tieredStructureTable(rt)) {
        tieredsubrow::SubRow& r = make(rt, key, changed, list);
        r.group()->x = listkit::kMiddle;
        r.group()->y = y;
        list->insert(r.group());
        page.rows_.push_back(&r);
        y += kRowPitch;
    }
    // The loop leaves y one pitch past the last row's centre. With two rows the centres are 40 and
    // 112 and y is 184, so the end is 184 - 72 + 34 = 146, the second row's lower edge.
    listkit::endAfter(list, y - kRowPitch + tieredsubrow::kHeight / 2, kBottomSpace);
    return page;
}

}  // namespace dd::tieredpage
