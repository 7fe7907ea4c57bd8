/*
 * Builds a boxed panel whose scroll list holds a total bar, one heading and one grid, all for a
 * single category apart from the total. Positions follow from fixed offsets and from placed, the
 * number of icons laid so far, which finally also gives the scroll height. Found state is read
 * once per icon and copied into its tap handler, so the picture and its popup agree for the
 * panel's lifetime. The back button is wired before the panel is shown.
 */
#include "collections/customalertachievements.h"

#include <string>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "collections/achievementart.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/helper.h"
#include "menus/menustyle.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"

namespace dd::customalertachievements {
namespace {

constexpr double kBarWidth = 240, kBarHeight = 31;
// Measured down the list's content. The bar is centred on 22 and 31 high, so it covers 6.5 to
// 37.5; the heading follows at 56 and the icons from 72.
constexpr double kBarY = 22, kHeadingY = 56, kFirstRowTop = 72;

std::string counts(int found, int total) { return std::to_string(found) + "/" + std::to_string(total); }

}  // namespace

screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent, .mapBackKey = true});
    pf::Group* group = panel.group();
    group->name = "customalertachievements";

    const double top = menustyle::makeBox(rt, group, kWidth, kHeight, "Achievements").belowTitle + 4;
    // The group's x origin is the middle of the box, so the list starts half its width to the
    // left. Its content counts from its own left edge, which makes the middle 130 there.
    pf::ScrollView* view = listkit::newList(rt, {.parent = group,
                                                 .left = -kInnerWidth / 2,
                                                 .top = top,
                                                 .height = kInnerHeight,
                                                 .name = "achievementsPanelList",
                                                 .width = kInnerWidth});
    pf::Group* content = &view->content();
    const double middle = kInnerWidth / 2;

    pf::Shape* bar = e.newRect(content, middle, kBarY, kBarWidth, kBarHeight);
    bar->name = "totalBar";
    bar->setFillColor(pf::Color::rgb255(249, 232, 216));
    display::newText(rt, content,
                     display::TextOptions{.text = "Total: " + counts(achievementmanager::getTotalFound(rt),
                                                                     achievementmanager::getTotalAmount(rt)),
                                          .x = middle, .y = kBarY, .font = g.FONT, .fontSize = 20,
                                          .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "achievementsTotal";
    // One value drives both counts and the filter below, so the heading can't disagree with the
    // category of the icons.
    const std::string_view category = achievementList::kStructureCategory;
    display::newText(rt, content,
                     display::TextOptions{.text = "Structures (" +
                                                  counts(achievementmanager::getTotalFound(rt, category),
                                                         achievementmanager::getTotalAmount(rt, category)) +
                                                  ")",
                                          .x = middle, .y = kHeadingY, .font = g.FONT, .fontSize = 16,
                                          .align = pf::TextAlign::Center, .color = g.secText})
        ->name = "heading_structure";

    const auto& list = achievementList::list(rt);
    int placed = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const achievementList::AchievementRecord& r = list[k];
        if (r.category != category) continue;
        const bool isFound = achievementart::found(rt, r);
        pf::Image* icon = achievementart::newPicture(rt, content, r, isFound, kIconSize);
        // Numbered by catalogue position, so skipped records leave gaps in the names but not in
        // the grid.
        icon->name = "achievement" + std::to_string(k + 1);
        // Eight columns span -112 to 112 around the middle, and with 30-wide icons they reach 127
        // of the 130 available. For placed = 9 the icon is in column 1 of row 1, at x 130 - 80 =
        // 50 and y 72 + 32 + 16 = 120.
        icon->x = middle + (placed % kPerRow - (kPerRow - 1) / 2.0) * kIconStep;
        icon->y = kFirstRowTop + (placed / kPerRow) * kIconStep + kIconStep / 2;
        // An unfound achievement is titled "Locked" but still shows its normal info text. The
        // record is held by reference, so the catalogue must outlive the panel.
        panel.onTap(icon, [&rt, &r, isFound] {
            achievementart::showPopup(rt, r, isFound, isFound ? r.displayName : "Locked", r.displayInfo);
        });
        ++placed;
    }
    // Rounds up, so nine icons make (9 + 7) / 8 = 2 rows and a scroll height of 72 + 64 + 50 =
    // 186. With no icons it is 122.
    const int rows = (placed + kPerRow - 1) / kPerRow;
    view->setScrollHeight(kFirstRowTop + rows * kIconStep + 50);

    menustyle::answerBackButton(panel, [&rt] { helper::buttonHaptics(rt); });
    panel.show();
    return panel;
}

}  // namespace dd::customalertachievements
