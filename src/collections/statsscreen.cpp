/*
 * Shows a scrolling list of play statistics, each a label above a value read from the settings.
 * rows holds the table, valueText turns one entry into text, and create makes one group per entry
 * and stacks the groups downwards. The values are read once while the screen is built and are not
 * updated while it is open. A new statistic therefore needs only a table entry; names, positions
 * and scroll height follow from the table.
 */
#include "collections/statsscreen.h"

#include "collections/recordrows.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "menus/viewrows.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::statsscreen {
namespace {

using recordrows::kMiddle;

constexpr double kFirstRowY = 48, kRowStep = 60, kSpaceBelow = 50;
constexpr double kTabW = recordrows::kTabW * 0.95, kTabH = recordrows::kTabH * 0.85;
// Offsets from the row's centre: the label stands 11 above it and the value 11 below.
constexpr double kLabelSize = 16, kLabelY = -11, kValueSize = 20, kValueY = 11;
constexpr double kTextWidth = kTabW - 20;
constexpr double kBadgePopMs = 400;
// The list opens scrolled down and comes back to its top, so the player sees there is more.
constexpr double kOpeningScroll = 600, kScrollBackDelayMs = 100, kScrollBackMs = 700;

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its order is the order on screen. Fields left out take Row's defaults, and a suffix
// starts with its own space because valueText appends it directly.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"Royal Gifts Opened", "StatRoyalGiftOpen"},
        {"Daily Gifts Opened", "StatDailyGiftOpen"},
        {"Team Gifts Opened", "TeamGiftsOpened", Format::Long, "", true},
        {"First Cookie", "StatFirstPlay", Format::Plain},
        {"App Launches", "PlayCount"},
        {"Bakery Name Changes", "StatBakeryNames"},
        {"Screen Hammered", "StatTotalHammers", Format::Long, " times"},
        {"Structures Lost to Unstable Energy", "StatUELost"},
        {"Lifetime Cookies", "MasterLifetimeCurrency"},
        {"Structures Bought", "StatTotalStructsBought"},
        {"Super Structures Bought", "StatTotalSuperStructsBought"},
        {"Special Structures Bought", "StatTotalSpecialStructsBought"},
        {"Levelled Up", "StatLevelUpTotal", Format::Long, " times"},
        {"Cookies Baked in Ovens", "StatTotalEarnedOven"},
        {"Theme Changed", "StatThemeChange", Format::Plain, " times"},
        {"Rainbow Storms", "StatRainbowStorms"},
        {"Rainbow Cookies Collected During Storms", "StatRainbowFromStorms"},
        {"Cupcake Storms", "StatCupcakeStorms"},
        {"Cupcakes Collected During Storms", "StatCupcakesFromStorms"},
        {"Daily Gift Sets Completed", "StatDailyGiftSets", Format::Plain},
        {"Cookie Sheets Filled", "StatTotalCookieSheets"},
        {"Earned with Cookie Sheets", "StatEarnedFromCookieSheet"},
        {"Loot Bags Found", "StatLootBagsFound"},
        {"Rainbow Cookies in Loot Bags", "StatRandomHardFound"},
        {"Cupcakes in Special Loot Bags", "StatRandomPrestigeFound"},
        {"Magical Tip Jars Opened", "StatTipJarOpened"},
        {"Milkshakes Collected", "StatMilkshakesCollected"},
        {"Time Warps Used", "StatTimeWarps"},
        {"Seasons Completed", "StatSeasonsParticipatedIn"},
    };
    return table;
}

// Long entries are read as numbers straight away. Others are tried as text first, so a date can be
// shown, and fall back to a number when there is no text. The number reads use 0 as their default,
// so a statistic that was never saved still gets a value.
std::string valueText(Runtime& rt, const Row& row) {
    std::string value;
    if (row.format == Format::Long) {
        value = numberformat::formatNumber(settings::loadNumber(rt, row.key, 0), "Long");
    } else if (std::optional<std::string> text = settings::loadString(rt, row.key)) {
        value = *text;  // a saved text (the first-launch date) stands as it is
    } else {
        value = numberformat::numberText(settings::loadNumber(rt, row.key, 0));
    }
    // The suffix follows whichever form was chosen and is not adapted to the number, so a count of
    // 1 also reads "times".
    return value + row.suffix;
}

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    // Must come before the rows are made, because valueText reads the settings and would otherwise
    // miss what this call saves.
    game::saveCurrentCookies(rt);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "statsscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "extrasscreen", screens::Side::Left); }});
    const Globals& g = rt.globals();
    pf::ScrollView* view = viewrows::List::create(rt, s, "statsList").view();
    double y = kFirstRowY;
    int n = 0;
    for (const Row& row : rows()) {
        pf::Group* group = display::newGroup(rt, &view->content());
        // Groups are named stat1, stat2 and so on by position, so inserting a table entry in the
        // middle renames the groups after it.
        group->name = "stat" + std::to_string(++n);
        // Only the group moves from row to row; the tab, texts and badge are placed relative to
        // it.
        group->y = y;
        (void)listkit::newRowTab(rt, group, {.width = kTabW, .height = kTabH});
        pf::Text* label = display::newText(rt, group, display::TextOptions{.text = row.label, .x = kMiddle, .y = kLabelY,
                                                                            .font = g.FONT, .fontSize = kLabelSize,
                                                                            .align = pf::TextAlign::Center,
                                                                            .color = g.priText});
        label->name = "statLabel";
        // Label and value are fitted separately to the tab's width less 20, so a long label
        // shrinks without making its value smaller.
        display::shrinkToFit(label, kTextWidth);
        pf::Text* value = display::newText(rt, group, display::TextOptions{.text = valueText(rt, row), .x = kMiddle,
                                                                            .y = kValueY, .font = g.FONT,
                                                                            .fontSize = kValueSize,
                                                                            .align = pf::TextAlign::Center,
                                                                            .color = g.secText});
        value->name = "statValue";
        display::shrinkToFit(value, kTextWidth);
        // The badge needs both the row's own mark and the global switch. Half its size is added to
        // the tab's left and top edges, which puts it just inside the upper left corner.
        if (row.isNew && g.showNewBadges) {
            pf::Image* badge = listkit::newBadgeAt(rt, group, kMiddle - kTabW / 2 + listkit::kNewBadgeW / 2,
                                                   -kTabH / 2 + listkit::kNewBadgeH / 2);
            showPop(rt, badge, {.time = kBadgePopMs});
        }
        y += kRowStep;
    }
    // The loop leaves y one step past the last row, so a step is taken off again. With 29 rows y
    // ends at 1788 and the last centre is 1728; half a tab and the space below are added to that.
    view->setScrollHeight(y - kRowStep + kTabH / 2 + kSpaceBelow);
    // The position is the content's offset, so a negative value moves the rows up and the list
    // starts 600 further down.
    view->setScrollPosition(0, -kOpeningScroll);
    // The scroll back starts after 100 ms and takes 700, so the list rests at its top about 800 ms
    // after this call. The timer is started on the screen the list was made for, as the callback
    // holds a bare pointer to the view.
    s.startTimer(kScrollBackDelayMs, [view] { view->scrollToTop(kScrollBackMs); });
    s.show();
    return s;
}

}  // namespace dd::statsscreen
