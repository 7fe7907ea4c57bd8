/*
 * Builds a scrolling list of the story entries that the current bakery points have reached. One
 * pass over the news table both filters and lays out: the running count of accepted entries gives
 * each row its name, its number and its place, so skipped entries leave no gap. After the pass the
 * same count chooses between the empty line and the scroll height, and the screen is shown last.
 * The points are read once, so rows are not added while the screen stays open.
 */
#include "collections/journalscreen.h"

#include <string>

#include "catalogue/newstickerlist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::journalscreen {
namespace {

constexpr double kTextWidth = 280, kCornerInset = 12;
constexpr const char* kEmptyLine = "Your story starts with your first Bakery Point.";

}  // namespace

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    const Globals& g = rt.globals();
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "journalscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "extrasscreen", screens::Side::Left); }});
    listkit::coverField(rt, s.group());
    pf::ScrollView* view = listkit::newScreenList(rt, s.group(), "journalList", /*aboveBackButton=*/true);
    pf::Group* content = &view->content();

    const double points = currencymanager::calculateBakeryPoints(rt);
    int shown = 0;
    for (const auto& [key, entry] : newstickerList::getNewsTable(rt)) {
        // An entry whose key equals the points is shown. Going on instead of stopping means the
        // result does not depend on the table being sorted.
        if (key > points) continue;  // later entries leave no trace
        ++shown;
        pf::Group* row = display::newGroup(rt, content);
        row->name = "journalRow" + std::to_string(shown);
        row->x = listkit::kMiddle;
        // The count has already gone up, hence the minus one: row 1 stands at 48 and row 3 at 48 +
        // 2 * 75 = 198.
        row->y = kFirstRowY + (shown - 1) * kRowStep;
        listkit::newRowTab(rt, row, {.x = 0, .width = kRowW, .height = kRowH, .name = "rowTab"});
        display::newText(rt, row,
                         display::TextOptions{.text = entry.tickerText, .width = kTextWidth, .font = g.FONT,
                                              .fontSize = 12, .align = pf::TextAlign::Center, .color = g.priText})
            ->name = "storyLine";
        pf::Text* number = display::newText(rt, row,
                                            display::TextOptions{.text = "#" + std::to_string(shown),
                                                                 .x = kRowW / 2 - kCornerInset,
                                                                 .y = -kRowH / 2 + kCornerInset, .font = g.FONT,
                                                                 .fontSize = 12, .color = g.secText});
        // Held by its right edge, so a longer number grows to the left and stays inside the tab.
        number->anchorX = 1;
        number->name = "storyNumber";
    }
    if (shown == 0) {
        // An empty journal says why, where its first line will stand.
        display::newText(rt, content,
                         display::TextOptions{.text = kEmptyLine, .x = listkit::kMiddle, .y = kFirstRowY,
                                              .font = g.FONT, .fontSize = 16, .align = pf::TextAlign::Center,
                                              .color = g.priText})
            ->name = "emptyJournal";
    }
    // The height runs to the last row's lower edge: three rows give 48 + 150 + 34 = 232 before the
    // padding. With no rows the sum would be a meaningless 7, so it is set to 0 instead.
    if (shown == 0) view->setScrollHeight(0);
    else listkit::endAfter(view, kFirstRowY + (shown - 1) * kRowStep + kRowH / 2, listkit::kListBottomPadding);
    s.show();
    return s;
}

}  // namespace dd::journalscreen
