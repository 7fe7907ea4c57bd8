#include "online/topteamsrows.h"

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::topteamsrows {
namespace {

constexpr double kViewW = 90, kViewH = 35;
constexpr double kViewX = kMiddle + 70, kViewY = kTabH / 2 - 5;
// The word with blanks on each side, as every VIEW label of the online screens has it.
const std::string kViewText = "       VIEW       ";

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
    pf::Image* tab = display::newImageRect(rt, row, "Upgrade_itemtab1.png", kTabW, kTabH);
    tab->name = "rowBackground";
    tab->x = kMiddle;
    return row;
}

void endListAfter(pf::ScrollView* list, double lastRowY) {
    list->setScrollHeight(lastRowY + kTabH / 2 + online::kListBottomPadding);
}

pf::Image* addViewButton(Runtime& rt, screens::Screen& screen, pf::Group* row, std::function<void()> act) {
    pf::Image* button = display::newImageRect(rt, row, "GenericButton.png", kViewW, kViewH);
    display::forWhiteWords(button);
    button->name = "viewButton";
    button->x = kViewX;
    button->y = kViewY;
    pf::Text* label = display::newText(rt, row,
                                       display::TextOptions{.text = kViewText, .x = kViewX, .y = kViewY,
                                                            .font = rt.globals().FONT, .fontSize = 17,
                                                            .align = pf::TextAlign::Center});
    label->name = "viewLabel";
    // The label takes no touches of its own: a finger on it presses the button beneath.
    screen.onTap(button, [act = std::move(act)] {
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
    panel.group()->alpha = 0;
}

void showOops(Runtime& rt) { customalert::show(rt, kOopsTitle, kOopsMessage); }

}  // namespace dd::topteamsrows
