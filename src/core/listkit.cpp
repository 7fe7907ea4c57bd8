/*
 * Creates the scroll lists and builds the parts of their rows, placing them by the screen measures
 * in Globals. A screen makes a list, adds its rows, then calls endAfter with the lower edge of the
 * last one. newViewRow is the whole row put together from the smaller builders: tab, picture,
 * title lines, badge and word button, all in one group. The parts are returned as plain pointers
 * so the screen can go on to change them or attach touches.
 */
#include "core/listkit.h"

#include <algorithm>
#include <utility>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::listkit {

pf::ScrollView* newList(Runtime& rt, const ListDef& def) {
    const Globals& g = rt.globals();
    // Centring uses the list's own width: at a WIDTH of 320, the usual 316 points start at 2.
    return pf::ScrollView::create(rt.engine(), def.parent,
                                  pf::ScrollViewDef{.left = def.left ? *def.left : g.WIDTH / 2 - def.width / 2,
                                                    .top = def.top,
                                                    .width = def.width,
                                                    .height = def.height,
                                                    .vertical = true,
                                                    .horizontal = false,
                                                    .hideBackground = true,
                                                    .name = def.name});
}

double aboveBackButton(Runtime& rt) {
    const Globals& g = rt.globals();
    // The offset is measured up from the visible bottom to the button's middle; half the button
    // and a gap of 4 points come off as well. With a bottom of 480, an offset of 30 and a size of
    // 40, the room ends at 426.
    return g.maxVisibleY - g.menuCloseButtonOffset - g.menuCloseButtonSize / 2 - 4;
}

pf::ScrollView* newScreenList(Runtime& rt, pf::Group* parent, const std::string& name, bool aboveBack) {
    const Globals& g = rt.globals();
    const double top = g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset;
    // Never negative, so a screen shorter than 480 keeps the base height and only the room below
    // the top can cut it. With 568 points visible from 0 the list wants 420 + 88 = 508; a top of
    // 70 leaves 498, and 498 is used.
    const double extra = std::max(0.0, (g.maxVisibleY - g.minVisibleY) - 480);
    const double bottom = aboveBack ? aboveBackButton(rt) : g.maxVisibleY;
    return newList(rt, {.parent = parent, .top = top, .height = std::min(kListHeight + extra, bottom - top), .name = name});
}

// The scroll height counts from the top of the list's content, so lastRowBottom must be in that
// frame: 700 with a room of 50 makes 750.
void endAfter(pf::ScrollView* list, double lastRowBottom, double room) { list->setScrollHeight(lastRowBottom + room); }

void startRefresh(screens::Screen& screen, std::function<void()> refresh) {
    (void)screen.startTimer(kRefreshMs, std::move(refresh), 0);
}

// Only y is kept, as these lists do not move sideways.
void keepScroll(const pf::ScrollView* list, std::optional<double>& slot) { slot = list->scrollPosition().y; }

void restoreScroll(pf::ScrollView* list, const std::optional<double>& slot) {
    if (slot) list->setScrollPosition(0, *slot);
}

pf::Shape* coverField(Runtime& rt, pf::Group* screen) {
    const Globals& g = rt.globals();
    // The middle and size come from the same edges, so the cover spans exactly between them: from
    // 50 to 480 it is centred at 265 and 430 high.
    pf::Shape* cover = rt.engine().newRect(screen, (g.minVisibleX + g.maxVisibleX) / 2,
                                           (g.contentTopOfScreenOffset + g.maxVisibleY) / 2,
                                           g.maxVisibleX - g.minVisibleX, g.maxVisibleY - g.contentTopOfScreenOffset);
    cover->name = "touchCover";
    cover->isVisible = false;
    // Without this an invisible object would get no touches, and the cover would stop nothing.
    cover->isHitTestable = true;
    // Returning true marks the touch as handled, so it goes no further.
    cover->addTouchListener([](const pf::TouchEvent&) { return true; });
    cover->toBack();
    return cover;
}

pf::Image* newRowTab(Runtime& rt, pf::Group* row, const RowTabDef& def) {
    pf::Image* tab = display::newImageRect(rt, row, rowTabFile(def.red), def.width, def.height);
    tab->name = def.name;
    tab->x = def.x;
    tab->y = def.y;
    return tab;
}

WordButton newWordButton(Runtime& rt, pf::Group* row, const WordButtonDef& def) {
    WordButton b;
    b.button = display::newImageRect(rt, row, "GenericButton.png", def.width, def.height);
    display::forWhiteWords(b.button);
    b.button->name = def.buttonName;
    // The scale changes the picture alone: at 0.8 a 90 x 35 button shows as 72 x 28 under a word
    // of unchanged size, both still centred on the same point.
    b.button->xScale = b.button->yScale = def.scale;
    b.button->x = def.x;
    b.button->y = def.y;
    b.label = display::newText(rt, row,
                               display::TextOptions{.text = def.text, .x = def.x, .y = def.y, .font = rt.globals().FONT,
                                                    .fontSize = def.fontSize, .align = pf::TextAlign::Center});
    b.label->name = def.labelName;
    return b;
}

pf::Text* newRowLine(Runtime& rt, pf::Group* row, const RowLine& line) {
    pf::Text* t = display::newText(rt, row, display::TextOptions{.text = line.text, .x = line.left, .y = line.y,
                                                                 .font = rt.globals().FONT, .fontSize = line.fontSize,
                                                                 .color = line.color});
    t->name = line.name;
    // Makes x the text's left edge, so shrinking the text below leaves its start in place.
    t->anchorX = 0;
    return display::shrinkToFit(t, line.right - line.left);
}

pf::Image* newBadgeAt(Runtime& rt, pf::Group* parent, double x, double y) {
    pf::Image* badge = display::newImageRect(rt, parent, "Badge_new.png", kNewBadgeW, kNewBadgeH);
    badge->name = "newBadge";
    badge->x = x;
    badge->y = y;
    return badge;
}

pf::Image* newBadge(Runtime& rt, pf::Group* row, double pictureX, double pictureSize) {
    // The badge's edges stand 4 points left of the picture's and 2 above it, given a picture
    // centred on y = 0. For a 66-point picture at x = 42 the badge is centred at (23.5, -26.5),
    // its left edge at 5 against the picture's 9.
    return newBadgeAt(rt, row, pictureX - pictureSize / 2 + kNewBadgeW / 2 - 4, -pictureSize / 2 + kNewBadgeH / 2 - 2);
}

TitleLines newTitleLines(Runtime& rt, pf::Group* row, const TitleLinesDef& def) {
    const Globals& g = rt.globals();
    TitleLines lines;
    lines.title = newRowLine(rt, row, {.text = def.title, .left = def.left, .right = def.right, .y = kViewRowTitleY,
                                       .fontSize = g.chunkTitleSize, .color = g.priText, .name = def.titleName});
    lines.subtitle = newRowLine(rt, row, {.text = def.subtitle, .left = def.left, .right = def.right,
                                          .y = kViewRowSubtitleY, .fontSize = g.chunkCostSize, .color = g.secText,
                                          .name = def.subtitleName});
    return lines;
}

ViewRow newViewRow(Runtime& rt, pf::Group* parent, const ViewRowDef& def) {
    ViewRow row;
    row.group = display::newGroup(rt, parent);
    row.group->name = def.name;
    row.group->y = def.y;
    row.tab = newRowTab(rt, row.group, {.red = def.red});
    // A picture from makePicture must not be null, as it is named and placed next. It should
    // measure pictureSize across, because the text and the badge are placed by that number.
    row.picture = def.makePicture ? def.makePicture(row.group)
                                  : display::newImageRect(rt, row.group, def.picture, def.pictureSize, def.pictureSize);
    row.picture->name = def.pictureName;
    row.picture->x = viewRowPictureX(def.pictureSize);
    // With the default 66-point picture the lines run from 83 to 305, so a text wider than 222
    // points is set smaller.
    row.lines = newTitleLines(rt, row.group, {.title = def.title,
                                              .subtitle = def.subtitle,
                                              .left = viewRowTextLeft(def.pictureSize),
                                              .right = def.textRight,
                                              .subtitleName = def.subtitleName});
    if (def.newBadge) row.badge = newBadge(rt, row.group, viewRowPictureX(def.pictureSize), def.pictureSize);
    row.button = newWordButton(rt, row.group, def.button);
    return row;
}

}  // namespace dd::listkit
