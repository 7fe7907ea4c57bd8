/*
 * Shows the kept picks as a scrolling grid of four columns, where a tap on a frame opens that
 * pick's popup. create() attaches a HallScreen to a new full screen, has build() lay out the fixed
 * parts, then starts the download and shows the screen. The answer goes to downloaded(), which on
 * success swaps the no-connection text for the heading and calls addCells(). The cells are read
 * from playerofmonthmanager rather than passed along, so the record must be stored there before
 * the answer is given.
 */
#include "online/playerofmonthscreen.h"

#include <algorithm>
#include <memory>

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "online/customalertplayermonth.h"
#include "online/playerofmonthmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"

namespace dd::playerofmonthscreen {
namespace {

constexpr double kCantConnectSize = 30, kCantConnectAboveMiddle = 50;
constexpr double kHeadingSize = 18, kHeadingRightOfMiddle = 15;
constexpr double kInfoSize = 24, kInfoGap = 16;
constexpr double kFrameSize = 60, kPictureSize = 50;
// Cells stand 75 points apart: a label keeps 9 of them clear of its neighbours.
constexpr double kLabelBelow = 39, kLabelSize = 16, kLabelWidth = 66;

}  // namespace

void HallScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();

    // Visible from the start, so the player sees this text while the answer is awaited as well as
    // after a failure.
    cantConnect_ = display::newText(rt, group,
                                    display::TextOptions{.text = kCantConnect,
                                                         .x = g.WIDTH / 2,
                                                         .y = g.HEIGHT / 2 - kCantConnectAboveMiddle,
                                                         .font = g.FONT,
                                                         .fontSize = kCantConnectSize,
                                                         .align = pf::TextAlign::Center,
                                                         .color = g.priText});
    cantConnect_->name = "cantConnect";

    list_ = listkit::newScreenList(rt, group, "hallOfFameList");
    pf::Group& content = list_->content();
    const double middle = listkit::kListWidth / 2;
    heading_ = display::newText(rt, &content,
                                display::TextOptions{.text = kHeading,
                                                     .x = middle + kHeadingRightOfMiddle,
                                                     .y = kHeadingY,
                                                     .font = g.FONT,
                                                     .fontSize = kHeadingSize,
                                                     .align = pf::TextAlign::Center,
                                                     .color = g.priText});
    heading_->name = "hallOfFameHeading";
    // The heading and its info button stay hidden until a good answer, when downloaded() shows
    // them together with the cells.
    heading_->isVisible = false;
    info_ = display::newImageRect(rt, &content, "Info.png", kInfoSize, kInfoSize);
    info_->name = "hallOfFameInfo";
    // The heading is centred on its x, so half its measured width back is its left edge, and the
    // button's x lies 16 points further left. The heading must therefore exist, with its final
    // text and size, before this line.
    info_->x = heading_->x - heading_->width() / 2 - kInfoGap;
    info_->y = kHeadingY;
    info_->isVisible = false;
    screen_->onTap(info_, [this] {
        soundmanager::playSound(*rt_, "click");
        customalert::show(*rt_, "", kNotice);
    });
}

void HallScreen::downloaded(bool ok) {
    // Set for a failure too: it records that an answer came, not that it was good.
    answered_ = true;
    // A failure changes nothing on the screen, so a grid drawn from an earlier good answer stays.
    if (!ok) return;
    cantConnect_->isVisible = false;
    heading_->isVisible = true;
    info_->isVisible = true;
    addCells();
}

namespace {

// Finds the label by the name addCells() gives it, and the cast relies on only a text bearing that
// name. Every cell in `cells_` has one, which is why the callers use the result without a null
// check.
pf::Text* labelOf(pf::Group* cell) {
    for (int i = 0; i < cell->numChildren(); ++i)
        if (cell->child(i)->name == "cellLabel") return static_cast<pf::Text*>(cell->child(i));
    return nullptr;
}

}  // namespace

void HallScreen::addCells() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group& content = list_->content();
    const auto& entries = playerofmonthmanager::getPlayers(rt).entries;
    // A later good answer redraws the grid from the kept list.
    for (pf::Group* cell : cells_) cell->removeSelf();
    // The removed groups must leave this list as well: its size gives the next cell's place, and
    // the loops over the labels would otherwise reach into groups that are gone.
    cells_.clear();
    // With no entries this value stands, and the scroll height covers just the heading and the
    // padding.
    double bottom = kHeadingY;
    for (int n = 1;; ++n) {
        auto it = entries.find(n);
        // The grid ends at the first missing number: with entries 1, 2 and 4 only two cells are
        // made.
        if (it == entries.end()) break;
        const playerofmonthmanager::Entry& entry = it->second;
        const std::size_t place = cells_.size();
        pf::Group* cell = display::newGroup(rt, &content);
        cell->name = "hallCell" + std::to_string(n);
        cell->x = kCellMiddles[place % 4];
        // The whole-number division picks the row and the remainder the column: the sixth cell has
        // place 5, so it stands in the second row, second column.
        cell->y = kFirstRowY + kRowPitch * static_cast<double>(place / 4);
        pf::Image* frame = display::newImageRect(rt, cell, "GameUpgrades_blanklarge.png", kFrameSize, kFrameSize);
        frame->name = "cellFrame";
        (void)customalertplayermonth::newFavouritePicture(rt, cell, entry.favourites[0], kPictureSize);
        pf::Text* label = display::newText(rt, cell,
                                           display::TextOptions{.text = playerofmonthmanager::cellLabel(entry.month),
                                                                .y = kLabelBelow,
                                                                .font = g.FONT,
                                                                .fontSize = kLabelSize,
                                                                .align = pf::TextAlign::Center,
                                                                .color = g.priText});
        label->name = "cellLabel";
        // Each label is first fitted on its own, which gives the size its text needs. The common
        // size is worked out below, once all the labels exist.
        display::shrinkToFit(label, kLabelWidth);
        // The entry is captured by value, because a later download replaces the kept record and a
        // reference into it would dangle while the cell can still be tapped.
        screen_->onTap(frame, [this, entry] {
            soundmanager::playSound(*rt_, "click");
            analytics::logEvent(*rt_, "View_PlayerOfMonth", {{"timePeriod", entry.month}});
            (void)customalertplayermonth::create(*rt_, entry);
        });
        cells_.push_back(cell);
        // The last cell made is in the lowest row, so its value is the one left for the scroll
        // height.
        bottom = cell->y + kLabelBelow + kLabelSize;
    }
    // Every month at one size: the size the longest of them needed.
    double size = kLabelSize;
    // Labels fitted at 16, 13.5 and 16 would all end at 13.5. The smallest size is safe for each
    // width, since shrinking a text that fits keeps it fitting.
    for (pf::Group* cell : cells_) size = std::min(size, labelOf(cell)->style().fontSize);
    for (pf::Group* cell : cells_) labelOf(cell)->setFontSize(size);
    list_->setScrollHeight(bottom + listkit::kListBottomPadding);
}

HallScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "playerofmonthscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    // The group takes ownership, so `h` lives as long as the group does. build() has to run before
    // the download starts, as a good answer uses the objects it makes.
    HallScreen& h = s.group()->attach(std::make_unique<HallScreen>(rt, s));
    h.build();
    // The answer reaches only the screen that asked, while it still stands.
    pf::Engine* engine = &rt.engine();
    // The id is kept instead of the group pointer: when the group is gone the lookup finds
    // nothing, and `h`, which went with it, is left alone.
    const pf::ObjectId id = s.group()->id();
    playerofmonthmanager::downloadPlayers(rt, [engine, id, &h](bool ok) {
        if (engine->findById(id)) h.downloaded(ok);
    });
    s.show();
    return h;
}

}  // namespace dd::playerofmonthscreen
