/*
 * Builds the grid in one pass, top to bottom: the total line, then a heading and its icons for
 * each entry of kCategories, with a running y carried from one category to the next. The catalogue
 * is walked once per category, so icons keep catalogue order within their heading. Found state is
 * read while building and stored in each tap handler, so an open grid doesn't change until it is
 * created again. The scroll end is set from the final y, so it must follow the loop, and the
 * screen slides in last.
 */
#include "collections/achievementsscreen.h"

#include <string>

#include "catalogue/achievementlist.h"
#include "catalogue/achievementmanager.h"
#include "collections/achievementart.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::achievementsscreen {
namespace {

constexpr double kTotalY = 18, kFirstHeadingY = 52;
constexpr double kHeadingToIcons = 14;  // from a heading's middle to the top of its first row

std::string counts(int found, int total) { return std::to_string(found) + "/" + std::to_string(total); }

pf::Text* centredLine(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size) {
    return display::newText(rt, parent,
                            display::TextOptions{.text = text, .x = listkit::kMiddle, .y = y, .font = rt.globals().FONT,
                                                 .fontSize = size, .align = pf::TextAlign::Center, .color = {1, 1, 1, 1}});
}

}  // namespace

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "achievementsscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "extrasscreen", screens::Side::Left); }});
    listkit::coverField(rt, s.group());
    pf::ScrollView* view = listkit::newScreenList(rt, s.group(), "achievementsList");
    pf::Group* content = &view->content();

    const auto& list = achievementList::list(rt);
    pf::Text* total = centredLine(
        rt, content, "Total: " + counts(achievementmanager::getTotalFound(rt), achievementmanager::getTotalAmount(rt)),
        kTotalY, 20);
    total->name = "achievementsTotal";
    screens::plateUnder(rt, total);

    double y = kFirstHeadingY;
    for (const Category& c : kCategories) {
        pf::Text* heading = centredLine(
            rt, content,
            std::string(c.heading) + " (" +
                counts(achievementmanager::getTotalFound(rt, c.key), achievementmanager::getTotalAmount(rt, c.key)) + ")",
            y, 16);
        heading->name = "heading_" + std::string(c.key);
        screens::plateUnder(rt, heading);
        double rowTop = y + kHeadingToIcons;
        int column = 0;
        // k counts through the whole catalogue while column counts only this category's icons. An
        // icon's name therefore gives its catalogue position, not its place in the grid.
        for (std::size_t k = 0; k < list.size(); ++k) {
            const achievementList::AchievementRecord& r = list[k];
            if (r.category != c.key) continue;
            const bool isFound = achievementart::found(rt, r);
            pf::Image* icon = achievementart::newPicture(rt, content, r, isFound, kIconSize);
            icon->name = "achievement" + std::to_string(k + 1);
            // Centres six columns on the list's middle: column 0 sits at (0 - 2.5) * 51 = -127.5
            // and column 5 at +127.5.
            icon->x = listkit::kMiddle + (column - (kPerRow - 1) / 2.0) * kIconStep;
            icon->y = rowTop + kIconStep / 2;
            // The handler keeps a reference to the record, so the catalogue list has to outlive
            // the screen. An unfound achievement shows its undiscovered title and info, each
            // falling back separately to the normal text when empty.
            s.onTap(icon, [&rt, &r, isFound] {
                const bool hidden = !isFound;
                const std::string& title = hidden && !r.displayNameUndiscovered.empty() ? r.displayNameUndiscovered
                                                                                        : r.displayName;
                const std::string& info = hidden && !r.infoUndiscovered.empty() ? r.infoUndiscovered : r.displayInfo;
                achievementart::showPopup(rt, r, isFound, title, info);
            });
            if (++column == kPerRow) {
                column = 0;
                rowTop += kIconStep;
            }
        }
        // Only a part-filled row still needs closing, since a full one has already moved rowTop.
        // Seven icons advance it twice, six once, and an empty category not at all, which puts the
        // next heading 14 + 51 + 14 = 79 lower.
        if (column != 0) rowTop += kIconStep;
        // A gap of one row after every category, and one more before the themes.
        y = rowTop + kIconStep + kHeadingToIcons;
        if (c.key == "bakerylevel") y += kIconStep;
    }
    // Takes back the heading offset that the last pass added for a heading that never comes.
    listkit::endAfter(view, y - kHeadingToIcons, listkit::kListBottomPadding);
    s.show();
    return s;
}

}  // namespace dd::achievementsscreen
