/*
 * Builds the common parts of the online full screens: the scroll list, the one-line texts of its
 * rows and the cover that takes stray touches. Positions come from the visible area and the
 * offsets in Globals, read when a part is made, so nothing here follows a later change of size.
 * The new objects belong to the group passed in, and the caller gets plain pointers to them.
 */
#include "online/screenlist.h"

#include <algorithm>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::online {

pf::ScrollView* newScreenList(Runtime& rt, pf::Group* parent, const std::string& name, bool aboveBackButton) {
    const Globals& g = rt.globals();
    const double top = g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset;
    const double extra = std::max(0.0, (g.maxVisibleY - g.minVisibleY) - 480);
    const double bottom = aboveBackButton ? g.maxVisibleY - g.menuCloseButtonOffset - g.menuCloseButtonSize / 2 - 4
                                          : g.maxVisibleY;
    // A visible height of 568 gives 88 points extra and a list of 508, unless the space from top
    // to bottom is less. At 480 or below the extra is 0, never negative.
    const double height = std::min(kListHeight + extra, bottom - top);
    return pf::ScrollView::create(rt.engine(), parent,
                                  pf::ScrollViewDef{.left = g.WIDTH / 2 - kListWidth / 2,
                                                    .top = top,
                                                    .width = kListWidth,
                                                    .height = height,
                                                    .vertical = true,
                                                    .horizontal = false,
                                                    .hideBackground = true,
                                                    .name = name});
}

pf::Text* newRowLine(Runtime& rt, pf::Group* row, const RowLine& line) {
    pf::Text* t = display::newText(rt, row, display::TextOptions{.text = line.text, .x = line.left, .y = line.y,
                                                                 .font = rt.globals().FONT, .fontSize = line.fontSize,
                                                                 .color = line.color});
    t->name = line.name;
    // With its anchor at the left edge the text stays at line.left when shrinkToFit makes it
    // smaller.
    t->anchorX = 0;
    return display::shrinkToFit(t, line.right - line.left);
}

pf::Shape* coverField(Runtime& rt, pf::Group* screen) {
    const Globals& g = rt.globals();
    pf::Shape* cover = rt.engine().newRect(screen, (g.minVisibleX + g.maxVisibleX) / 2,
                                           (g.contentTopOfScreenOffset + g.maxVisibleY) / 2,
                                           g.maxVisibleX - g.minVisibleX, g.maxVisibleY - g.contentTopOfScreenOffset);
    cover->name = "touchCover";
    cover->isVisible = false;
    // The cover is not drawn, so it has to be marked hit testable to get touches; its listener
    // returns true to keep them from going further.
    cover->isHitTestable = true;
    cover->addTouchListener([](const pf::TouchEvent&) { return true; });
    cover->toBack();
    return cover;
}

}  // namespace dd::online
