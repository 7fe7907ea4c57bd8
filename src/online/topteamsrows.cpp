/*
 * Builds the pieces that the team list screens share, on top of the general list kit. A row starts
 * as a group placed by its middle, and callers then add texts and a button in coordinates relative
 * to that middle. The loading panel is started when it is made and has to be hidden by whoever
 * handles the answer.
 */
#include "online/topteamsrows.h"

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::topteamsrows {
namespace {

// Relative to the row's middle, so half the tab's height is its lower edge.
constexpr double kViewX = kMiddle + 70, kViewY = kTabH / 2 - 5;

}  // namespace

pf::Text* centredLine(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                      pf::Color color, double width, const std::string& name) {
    pf::Text* t = display::newText(rt, parent,
                                   display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT,
                                                        .fontSize = size, .align = pf::TextAlign::Center,
                                                        .color = color});
    t->name = name;
    return display::shrinkToFit(t, width);
}

pf::Group* newRow(Runtime& rt, pf::ScrollView* list, double y, const std::string& name) {
    pf::Group* row = display::newGroup(rt, &list->content());
    row->name = name;
    row->y = y;
    // The tab goes in first, so that the texts and button added later lie over it.
    listkit::newRowTab(rt, row);
    return row;
}

void endListAfter(pf::ScrollView* list, double lastRowY) {
    // Rows are known by their middles, so half a tab is added to reach the last one's lower edge.
    listkit::endAfter(list, lastRowY + kTabH / 2, listkit::kListBottomPadding);
}

pf::Image* addViewButton(Runtime& rt, screens::Screen& screen, pf::Group* row, std::function<void()> act) {
    pf::Image* button = listkit::newWordButton(rt, row, {.x = kViewX, .y = kViewY}).button;
    // The label takes no touches of its own: a finger on it presses the button beneath.
    screen.onTap(button, [act = std::move(act)] {
        // Calling an empty std::function would throw.
        if (act) act();
    });
    return button;
}

helper::LoadingPanel& addLoadingPanel(Runtime& rt, pf::Group* screenGroup) {
    helper::LoadingPanel& panel = helper::makeLoadingGroup(rt, screenGroup);
    panel.group()->y += 5;
    panel.startLoading();
    return panel;
}

void hideLoadingPanel(helper::LoadingPanel& panel) {
    panel.stopLoading();
    // The group is made invisible and not removed here, so the caller's reference remains usable.
    panel.group()->alpha = 0;
}

void showOops(Runtime& rt) { customalert::show(rt, kOopsTitle, kOopsMessage); }

}  // namespace dd::topteamsrows
