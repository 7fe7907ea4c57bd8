// The tab bar NORMAL / DARK / MILK that the dark upgrades screen and the milk screen carry, and
// the frame both screens stand in: the back button to the menu hub, the list under the bar,
// and the parts every row of theirs shares (the background that turns red, the level banner,
// the BUY button), and a sample save far along for looking at both. A tab's lock is fixed when
// the bar is built, so a threshold reached while the screen is shown unlocks the tab only when a
// screen is next built.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/listkit.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/types.h"
#include "scene/tabbutton.h"

namespace dd::upgradetabbar {

// `tabButtonSpec`: a tab as the carrying screen gives it (picture, name, action, threshold, NEW).
using TabButtonSpec = structuretabbar::TabDef;

enum class Tab { Normal, Dark, Milk };

inline constexpr double kTabSpacing = 80;
inline constexpr double kDarkCpsNeeded = 5000000;

// A tab as a strip's table writes it (the premium list's longer strip is written the same way).
using TabLiteral = structuretabbar::TabLiteral;

// The button of the tab `lit`, its picture `pictureSize` square. With a `target`, a tap first runs
// `leave` (when given), plays "click", then opens the target as the bar's tabs do; without one
// the tab takes no touches.
[[nodiscard]] TabButtonSpec tabButton(Runtime& rt, const TabLiteral& lit, double pictureSize, std::optional<Tab> target,
                                      std::function<void()> leave);

// The three specs, left to right, as the screen whose tab is `current` gives them: the current
// tab has no action. The others first run `leave` (the screen's animateOff("none")), play
// "click", then open their target: NORMAL the scene's kept Upgrades panel, DARK and MILK their
// screen, built in place.
[[nodiscard]] std::array<TabButtonSpec, 3> tabSpecs(Runtime& rt, Tab current, std::function<void()> leave);

struct Bar {
    std::array<structuretabbar::TabButton*, 3> buttons{};
    [[nodiscard]] structuretabbar::TabButton* button(Tab tab) const { return buttons[static_cast<int>(tab)]; }
};

// ---- the screen frame -----------------------------------------------------------------------------

struct FrameDef {
    std::string moduleName;
    bool reportsToHiddenWord = false;
    screens::Side side = screens::Side::Right;  // where animateOn brings it from
    Tab current = Tab::Dark;
    // Room between the bar's line and the list (the milk screen's header): the line moves down by it.
    double headerRoom = 0;
    // How a tab takes the screen away before opening its own (the screen's animateOff("none")),
    // handed the screen, whose own object is there by then.
    std::function<void(screens::FullScreen&)> leave;
};

struct Frame {
    screens::FullScreen* screen = nullptr;
    pf::ScrollView* list = nullptr;
    Bar bar;
    double lineY = 0;  // the bar's separator line
};

// The full screen with its background, the kit's list (from under the bar's line down to
// just above the back button, so no row ever lies beneath that button) and the tab bar at
// topOfScreenButtonOffset with the two other tabs dimmed. Back: "click", the menu hub enters from
// the left, this screen leaves to the right. The caller fills the list, then calls
// screen->showInPlace().
[[nodiscard]] Frame buildFrame(Runtime& rt, FrameDef def);

// ---- the parts every row shares -------------------------------------------------------------------

inline constexpr double kRowWidth = listkit::kRowTabW, kRowHeight = listkit::kRowTabH;
// Where row n (from 0) stands in the list: the first centred 48 points down, then every 85.
[[nodiscard]] double rowCentreY(int n);
// Free space kept below the last row.
inline constexpr double kSpaceBelowRows = 130;
// Once the `count` rows are in: the scrolled area ends that free space under the last one.
void endAfterRows(pf::ScrollView* list, int count);

struct RowFrame {
    pf::Group* group = nullptr;
    pf::Image* background = nullptr;  // the row tab, red when the player is short of the price
    pf::Image* banner = nullptr;      // the level banner under the picture
    pf::Text* levelText = nullptr;
    pf::Group* buy = nullptr;  // "       BUY       " on "GenericButton.png"
    pf::Text* buyLabel = nullptr;
};

// A row group centred in the list's content at row n with its background; the caller adds its
// picture, then the banner, title and BUY through the functions below.
[[nodiscard]] RowFrame newRow(Runtime& rt, pf::ScrollView* list, int n, const std::string& name);
// A picture of the row, centred at (x, 0).
pf::Image* addPicture(Runtime& rt, RowFrame& row, const std::string& file, double size, double x,
                      const std::string& name);
// The level banner centred at (x, bannerY) with its text, and the title ("titleText") in
// chunkTitleSize and priText, its left edge at titleLeft, set smaller beyond titleWidth.
pf::Text* addBannerAndTitle(Runtime& rt, RowFrame& row, double x, double bannerY, const std::string& title,
                            double titleLeft, double titleY, double titleWidth);
void addBuyButton(Runtime& rt, RowFrame& row, double x, double y);
void setRed(RowFrame& row, bool red);
[[nodiscard]] bool isRed(const RowFrame& row);
// "<level>/<max>".
[[nodiscard]] std::string levelText(int level, int maxLevel);

// A one-line text of a row standing at (x, y) by its left edge, centre or right edge as `align`
// says, set smaller when it is wider than `width` (when one is given).
struct RowText {
    std::string text;
    double x = 0, y = 0;
    pf::TextAlign align = pf::TextAlign::Left;
    double fontSize = 12;
    double width = 0;
    pf::Color color{1, 1, 1, 1};
    std::string name;
};
pf::Text* newRowText(Runtime& rt, pf::Group* row, const RowText& def);
// Rewrites a row text at a new size and alignment (its anchor follows the alignment).
void restyle(pf::Text* t, const RowText& def);

// ---- samples ----------------------------------------------------------------------------------------

// The ACH flags that make exactly n of the achievement records found (a flag counts once for
// every record of its name).
[[nodiscard]] std::vector<std::string> achievementFlagsFor(Runtime& rt, int n);

// A save far along, for looking at both screens: the portal at level 201 (the last five dark
// upgrades still locked), dark upgrades bought part way and to the top, 2,500,000 dark cookies;
// 300 achievements and the shake secret found (Soy Milk onwards locked), milks part way and at
// the top, 10 Milkshakes and 25,000 Rainbow Cookies; 6,000,000 cookies per second.
void seedFarAlongSample(Runtime& rt);

}  // namespace dd::upgradetabbar
