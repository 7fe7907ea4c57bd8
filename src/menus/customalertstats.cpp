/*
 * Shows a fixed table of figures from the save and watches which of them the player has lit.
 * `create` reads the lines once, lays out a label, a value and an invisible touch strip per row,
 * and stores each value's text in the attached `Stats`. A touch on a strip calls `tapValue`, which
 * flips that row's state and colour and compares the whole set with `kPattern`. Rows are numbered
 * from 1 in names and taps but from 0 in the arrays.
 */
#include "menus/customalertstats.h"

#include <algorithm>
#include <memory>
#include <string>

#include "catalogue/showcaselist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "menus/menustyle.h"
#include "platform/engine.h"
#include "scene/balance.h"
#include "scene/secrets.h"

namespace dd::customalertstats {
namespace {

// The row gap is also the height of a touch strip, so the strips meet without overlapping.
constexpr double kWidth = 280, kHeight = 310, kRowGap = 15;
// The unlit colour, which is white in spite of its name.
const pf::Color kDark{1, 1, 1, 1};
const pf::Color kLit = pf::Color::rgb255(36, 156, 195);
const pf::Color kPill = pf::Color::rgb255(30, 24, 20);

// A counter of the save in the "Long" style (unset: 0), and its suffix.
std::string counter(Runtime& rt, const char* key, const char* suffix = "") {
    // The suffix is added after formatting, so units such as " times" stay outside the number
    // style.
    return helper::formatNumber(settings::loadNumber(rt, key, 0), "Long") + suffix;
}

struct Line {
    const char* label;
    std::string value;
};

// The order is part of the secret, since `kPattern` goes by row number: moving a line changes
// which figures have to be lit. The first-cookie line is saved text and stays blank when unset.
std::array<Line, kRows> readLines(Runtime& rt) {
    const showcaseList::Totals items = showcaseList::getTotalItems(rt);
    return {{
        {"Lifetime Cookies", counter(rt, "MasterLifetimeCurrency")},
        {"Current Cookies per Second", helper::formatNumber(game::getTimeWarpRollingAverage(rt))},
        {"App Launched", counter(rt, "PlayCount", " times")},
        {"Buttons Tapped", counter(rt, "StatButtonsClicked", " times")},
        {"First Cookie Collected", settings::loadString(rt, "StatFirstPlay", "")},
        {"Structures Bought", counter(rt, "StatTotalStructsBought")},
        {"Upgrades Bought", counter(rt, "StatTotalCommonUpgrades")},
        {"Cookies Bought", counter(rt, "StatTotalCookiesBought")},
        {"Gifts Opened", counter(rt, "StatDailyGiftOpen")},
        {"Cookie Sheets Filled", counter(rt, "StatTotalCookieSheets")},
        {"Piggy Bank Opened", counter(rt, "StatTipJarOpened", " times")},
        {"Prestiged", counter(rt, "StatTotalPrestiges", " times")},
        {"Video Boost Used", counter(rt, "VideoBoostsUsed", " times")},
        {"Time Warp Used", counter(rt, "StatTimeWarps", " times")},
        {"Magic Cookies Caught", counter(rt, "StatRainbowFromStorms")},
        {"Showcase Items", std::to_string(items.unlocked) + "/" + std::to_string(items.total)},
    }};
}

}  // namespace

void Stats::tapValue(int row) {
    // Rows outside 1 to 16 are ignored before the index is formed, as row 0 would otherwise wrap
    // to a huge `size_t`.
    if (row < 1 || row > kRows) return;
    const auto i = static_cast<std::size_t>(row - 1);
    // A second tap puts the value out again, so a wrong choice can be undone. Rows 2, 4, 6, 7, 13
    // and 14 must be lit and the other ten dark; one extra lit row spoils the match.
    lit_[i] = !lit_[i];
    values[i]->setFillColor(lit_[i] ? kLit : kDark);
    helper::buttonHaptics(*rt_);
    // The taps may come in any order: the whole pattern is compared after each one.
    if (lit_ == kPattern) secrets::findSecret(*rt_, 2);
}

Stats& create(Runtime& rt, screens::HalfSlider* parent) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    pf::Group* group = panel.group();
    group->name = "customalertstats";
    Stats& stats = group->attach(std::make_unique<Stats>(rt, panel));

    const double top = menustyle::makeBox(rt, group, kWidth, kHeight, "Stats").belowTitle + 3;
    const double bottom = kHeight / 2 - 10;
    pf::Shape* inner = menustyle::makeInnerPanel(rt, group, 0, (top + bottom) / 2, kWidth - 20, bottom - top);

    const auto lines = readLines(rt);
    // Centres the block on the inner panel: sixteen rows have fifteen gaps, so the first stands
    // 112.5 above the middle and the last 112.5 below.
    const double firstY = inner->y - kRowGap * (kRows - 1) / 2.0;
    for (int n = 1; n <= kRows; ++n) {
        const Line& line = lines[static_cast<std::size_t>(n - 1)];
        const double y = firstY + kRowGap * (n - 1);
        pf::Text* label = display::newText(rt, group, display::TextOptions{.text = line.label, .x = -124, .y = y,
                                                                            .font = g.FONT, .fontSize = 13,
                                                                            .color = g.secText});
        label->anchorX = 0;
        label->name = "statLabel" + std::to_string(n);
        pf::Text* value = display::newText(rt, group, display::TextOptions{.text = line.value, .x = 124, .y = y,
                                                                            .font = g.FONT, .fontSize = 13,
                                                                            .color = kDark});
        value->anchorX = 1;
        value->name = "statValue" + std::to_string(n);
        // A long figure is set smaller rather than running into its label.
        display::shrinkToFit(value, 248 - label->width() - 8);
        // White and blue figures read on a dark pill, the labels on the light panel.
        screens::plateUnder(rt, value, {.colour = kPill, .marginX = 4, .marginY = -1});
        stats.values[static_cast<std::size_t>(n - 1)] = value;
        // The value takes the tap (touch-down, no sound) over a strip a finger can find.
        const double hitLeft = std::max(-124 + label->width() + 4, 124 - value->width() - 12);
        // The strip starts 12 left of the value but never nearer than 4 to the label, and ends at
        // 126. With a label 100 wide and a value 40 wide, `hitLeft` is the larger of -20 and 72,
        // giving a strip 54 wide centred on 99.
        pf::Shape* hit = e.newRect(group, (hitLeft + 126) / 2, y, 126 - hitLeft, kRowGap);
        hit->alpha = 0;
        hit->isHitTestable = true;
        hit->name = "statTap" + std::to_string(n);
        Stats* s = &stats;
        hit->addTouchListener([s, n](const pf::TouchEvent& ev) {
            // The strip can still be touched while the panel is going away, so `alive` is checked
            // before the state changes.
            if (ev.phase == pf::Phase::Began && s->panel().alive()) s->tapValue(n);
            return true;
        });
    }

    menustyle::answerBackButton(panel, [&rt] { helper::buttonHaptics(rt); });
    panel.show();
    return stats;
}

}  // namespace dd::customalertstats
