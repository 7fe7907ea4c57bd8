/*
 * Builds a scroll list holding a single fixed row and slides it in. The row is a group placed in
 * the list's content, and its icon, two text lines and info picture are positioned relative to
 * that group, so moving the row moves them together. No saved state is read: the texts are
 * constants, and the only action inside the row is the info picture's alert.
 */
#include "collections/anniversarytokensscreen.h"

#include "collections/recordrows.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"

namespace dd::anniversarytokensscreen {
namespace {

// kListTop is measured from the top of the visible area, while kFirstRowY is measured inside the
// list's content.
constexpr double kListTop = 60, kSpaceBelow = 20, kFirstRowY = 48;
using namespace recordrows;
// Offsets from the row's own y: with the row at 48, the title lies at 38 and the line below it at
// 62.
constexpr double kTitleSize = 20, kTitleY = -10, kLineSize = 14, kLineY = 14;

}  // namespace

screens::FullScreen& create(Runtime& rt) {
    const Globals& g = rt.globals();
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "anniversarytokensscreen",
             .onBack = [&rt] { (void)screens::open(rt, "extrasscreen", screens::Side::Left); },
             .fadesOut = true});
    listkit::coverField(rt, s.group());
    const double top = g.minVisibleY + kListTop;
    // The height is cut to what remains between top and the bottom of the visible area, so on a
    // short display the list ends at the edge instead of running past it.
    pf::ScrollView* view = listkit::newList(
        rt, {.parent = s.group(),
             .top = top,
             .height = std::min(listkit::kListHeight, g.maxVisibleY - top),
             .name = "tokensList"});

    pf::Group* row = display::newGroup(rt, &view->content());
    row->name = "token2015";
    row->y = kFirstRowY;
    (void)listkit::newRowTab(rt, row);
    pf::Image* icon = display::newImageRect(rt, row, "AnniversaryToken2015.png", kIconSize, kIconSize);
    icon->name = "tokenIcon";
    icon->x = kIconX;
    (void)listkit::newRowLine(rt, row, {.text = kTokenTitle, .left = kTextLeft, .right = kTitleRight, .y = kTitleY,
                                       .fontSize = kTitleSize, .color = g.priText, .name = "tokenTitle"});
    (void)listkit::newRowLine(rt, row, {.text = kTokenLine, .left = kTextLeft, .right = kTitleRight, .y = kLineY,
                                       .fontSize = kLineSize, .color = g.secText, .name = "tokenLine"});
    pf::Image* info = display::newImageRect(rt, row, "Info.png", kInfoSize, kInfoSize);
    info->name = "infoIcon";
    info->x = kInfoX;
    // Level with the title rather than with the middle of the row.
    info->y = kTitleY;
    s.onTap(info, [&rt] {
        soundmanager::playSound(rt, "click");
        customalert::show(rt, kTokenTitle, kTokenInfo);
    });
    // The row's y is its middle, so half a tab height is added to reach its lower edge before the
    // space below.
    view->setScrollHeight(kFirstRowY + kTabH / 2 + kSpaceBelow);
    s.show();
    return s;
}

}  // namespace dd::anniversarytokensscreen
