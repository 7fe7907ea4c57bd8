/*
 * Puts a structure tab bar on a full screen over a plain list of structures, so that each form of
 * the bar can be seen with a list that scrolls. The carrier's form decides everything that
 * differs: where the list starts, how much room its first row leaves, and whether the bar is built
 * on the screen or inside the list. The list is built first because the bar's definition takes a
 * pointer to it.
 */
#include "tiered/tabbarsample.h"

#include <string>

#include "catalogue/buildinglist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/screens.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"
#include "tiered/listscreen.h"

namespace dd::tabbarsample {
namespace {

constexpr double kRowHeight = 56, kRowGap = 4;
using listkit::kListWidth;
constexpr double kInListBarRow = 92;  // the height the bar takes as the list's first item

// One row of the list: the structure's picture, its name, its tier and how many are owned.
void addRow(Runtime& rt, pf::Group& content, const buildingList::StructureRecord& r, double top) {
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    const double mid = top + kRowHeight / 2;
    // Centred on the list and 8 narrower than it, which leaves a margin of 4 on each side.
    pf::Shape* back = e.newRoundedRect(&content, kListWidth / 2, mid, kListWidth - 8, kRowHeight, 8);
    back->setFillColor(pf::Color::rgb255(255, 240, 226));
    back->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    back->strokeWidth = 1;
    back->name = "row" + r.name;
    const auto sheet = spritemanager::getStructuresSheet(rt);
    const auto frame = spritemanager::getStructuresSheetImage(rt, r.imgName);
    // Without a sheet or a frame for the picture, the row is still built and just shows no
    // picture.
    if (sheet && frame) {
        pf::Image* pic = display::newSheetImage(rt, &content, *sheet, *frame, r.imgW, r.imgH);
        pic->x = 34;
        pic->y = mid;
    }
    auto text = [&](const std::string& s, double x, double y, double size, pf::TextAlign align, pf::Color c) {
        return display::newText(rt, &content, display::TextOptions{.text = s, .x = x, .y = y, .font = gl.FONT,
                                                                   .fontSize = size, .align = align, .color = c});
    };
    pf::Text* title = text(r.displayName, 64, mid - 9, gl.chunkTitleSize, pf::TextAlign::Left, gl.priText);
    title->anchorX = 0;
    pf::Text* tier = text(r.tierNumber == buildingList::kNoTier ? "No tier" : "Tier " + std::to_string(r.tierNumber),
                          64, mid + 11, gl.chunkCostSize, pf::TextAlign::Left, gl.secText);
    tier->anchorX = 0;
    text("x" + numberformat::formatNumber(r.quantityOwned), kListWidth - 20, mid, gl.chunkTitleSize,
         pf::TextAlign::Right, gl.secText)
        ->anchorX = 1;
}

// The list ends above the back button.
double listBottom(const Globals& gl) {
    return gl.maxVisibleY - gl.menuCloseButtonOffset - gl.menuCloseButtonSize / 2 - 4;
}

}  // namespace

std::optional<Sample> open(Runtime& rt, std::string_view carrier) {
    // Looked up before anything is created, so an unknown carrier leaves no empty screen behind.
    const structuretabbar::BarForm* form = structuretabbar::findForm(carrier);
    if (!form) return std::nullopt;
    Globals& gl = rt.globals();
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "structuretabbar", .onBack = [&rt] { tieredlist::backToMenuHub(rt); }});

    const double top = form->inList ? gl.contentTopOfScreenOffset + gl.scrollViewTopOfScreenOffset
                                    : gl.topOfScreenLineOffset + 2;
    Sample sample;
    sample.list = listkit::newList(
        rt, {.parent = s.group(), .top = top, .height = listBottom(gl) - top, .name = "tabBarSampleList"});
    // y is the top edge of the next row. With the bar in the list the rows start at 92, 152 and
    // 212, a height of 56 plus a gap of 4 each; otherwise they start at 8, 68 and 128.
    double y = form->inList ? kInListBarRow : 8;
    for (const std::string& key : buildingList::tieredStructureTable(rt)) {
        addRow(rt, sample.list->content(), buildingList::record(rt, key), y);
        y += kRowHeight + kRowGap;
    }
    // y already includes the gap after the last row, so 64 stays free below that row's edge.
    sample.list->setScrollHeight(y + 60);

    // The callbacks refer to the screen object itself, not to a local of this function, so they
    // work after it returns for as long as the screen exists.
    structuretabbar::BarDef bar{.form = form,
                                .leave = [&s] { s.animateOff(screens::Side::None); },
                                .takesInput = [&s] { return s.input(); },
                                .list = sample.list};
    if (form->inList) {
        // Centred on the screen while it stands in the list's own coordinates.
        pf::Group* row = display::newGroup(rt, &sample.list->content());
        // The list is narrower than the screen, so shifting the group left by half the difference
        // makes its x = 0 match the screen's left edge, provided the list is centred.
        row->x = -(gl.WIDTH - kListWidth) / 2;
        bar.y = 40;
        sample.bar = structuretabbar::buildBar(rt, row, bar);
    } else {
        bar.y = gl.topOfScreenButtonOffset;
        sample.bar = structuretabbar::buildBar(rt, s.group(), bar);
    }
    s.show();
    return sample;
}

}  // namespace dd::tabbarsample
