// The scroll lists the game's full screens and panels lay their rows in, and the row parts that
// recur across them. A list is kListWidth points wide without background, scrolling up and down
// only; the scrolled area ends some free room under the last row, a screen may keep the scroll
// place for its next visit, and a list whose rows follow the balance refreshes on a timer. The
// row presets are the 310 x 68 row tab (light, or red when the player is short of its price), the
// button with a padded white word on it (VIEW, BUY), and the one-line texts beside a row's
// picture. A screen says what its rows hold and where; the kit
// builds the parts, each with the sizes, texts and names the screen gives where screens differ.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/types.h"

namespace dd::listkit {

inline constexpr double kListWidth = 316;
inline constexpr double kMiddle = kListWidth / 2;
// The height of a list under the top bar on the 480-point screen; a taller screen adds its extra.
inline constexpr double kListHeight = 420;
// Empty space kept below the last row of the lists under the top bar.
inline constexpr double kListBottomPadding = 50;

// The row tab and its red form, for a row whose price is out of reach or that is locked.
inline constexpr const char* kRowTab = "Upgrade_itemtab1.png";
inline constexpr const char* kRowTabShort = "Upgrade_itemtab3.png";
inline constexpr double kRowTabW = 310, kRowTabH = 68;
[[nodiscard]] inline const char* rowTabFile(bool red) { return red ? kRowTabShort : kRowTab; }

// The VIEW label: the word with seven blanks on each side, so the touch area is wide, on its
// button.
inline constexpr const char* kViewText = "       VIEW       ";
inline constexpr double kViewButtonW = 90, kViewButtonH = 35;

// ---- the list ------------------------------------------------------------------------------------

struct ListDef {
    pf::Group* parent = nullptr;
    // The list's top-left corner in the parent; unset left: centred on the screen's width.
    std::optional<double> left{};
    double top = 0;
    double height = 0;
    std::string name;
    // A card's own list, narrower or wider than the screens' lists.
    double width = kListWidth;
};
[[nodiscard]] pf::ScrollView* newList(Runtime& rt, const ListDef& def);

// The list under the screen's top bar, its top at contentTopOfScreenOffset +
// scrollViewTopOfScreenOffset, 420 points high plus whatever a taller screen adds beyond 480. It
// ends at the visible area's lower edge where it would reach past it, so nothing scrolls out of
// sight beneath the screen while still counted inside the list; with `aboveBackButton` it ends
// where the back button in the lower corner begins, so no row passes under it.
[[nodiscard]] pf::ScrollView* newScreenList(Runtime& rt, pf::Group* parent, const std::string& name,
                                            bool aboveBackButton = false);
// The lower edge of the room above the back button in the lower corner.
[[nodiscard]] double aboveBackButton(Runtime& rt);

// Once every row is in: the scrolled area ends `room` points under `lastRowBottom`.
void endAfter(pf::ScrollView* list, double lastRowBottom, double room);

// The refresh of a list whose rows follow the balance: every 500 ms for as long as `screen` lives.
inline constexpr double kRefreshMs = 500;
void startRefresh(screens::Screen& screen, std::function<void()> refresh);

// The kept scroll place: `keep` stores where the list stands, `restore` puts it back there (a
// slot never kept leaves the list at its top).
void keepScroll(const pf::ScrollView* list, std::optional<double>& slot);
void restoreScroll(pf::ScrollView* list, const std::optional<double>& slot);

// An unseen cover at the back of a full screen, from below the HUD to the bottom of the visible
// area, so no touch that misses the screen's controls reaches the field under it.
pf::Shape* coverField(Runtime& rt, pf::Group* screen);

// ---- the row presets -----------------------------------------------------------------------------

struct RowTabDef {
    double x = kMiddle, y = 0;
    double width = kRowTabW, height = kRowTabH;
    bool red = false;
    std::string name = "rowBackground";
};
// The row tab in `row`, centred at (x, y).
pf::Image* newRowTab(Runtime& rt, pf::Group* row, const RowTabDef& def = {});

// A button with a padded white word on it: "GenericButton.png" tinted for white words, the word
// in the game's font centred on it. The touch stays the screen's to give (to the button or to
// the label, whose padded box is the wider touch area).
struct WordButtonDef {
    double x = 0, y = 0;
    double width = kViewButtonW, height = kViewButtonH;
    double scale = 1;  // the button's picture at this scale (the label keeps its size)
    std::string text = kViewText;
    double fontSize = 17;
    std::string buttonName = "viewButton", labelName = "viewLabel";
};
struct WordButton {
    pf::Image* button = nullptr;
    pf::Text* label = nullptr;
};
WordButton newWordButton(Runtime& rt, pf::Group* row, const WordButtonDef& def);

// A one-line text of a row, its left edge at `left` and its middle at `y`, set smaller when it
// would reach past `right`.
struct RowLine {
    std::string text;
    double left = 0, right = 0, y = 0;
    double fontSize = 12;
    pf::Color color{1, 1, 1, 1};
    std::string name;
};
pf::Text* newRowLine(Runtime& rt, pf::Group* row, const RowLine& line);

// The VIEW row, in the row group's frame (its middle at the list's middle, y = 0): the row tab, a
// square picture 6 points in from the tab's left end, a title and a subtitle 8 points right of the
// picture, and the word button 8 points in from the tab's right end, in its lower half.
[[nodiscard]] constexpr double viewRowPictureX(double pictureSize) {
    return kMiddle - kRowTabW / 2 + 6 + pictureSize / 2;
}
[[nodiscard]] constexpr double viewRowTextLeft(double pictureSize) {
    return viewRowPictureX(pictureSize) + pictureSize / 2 + 8;
}
inline constexpr double kViewRowTextRight = kMiddle + kRowTabW / 2 - 8;
inline constexpr double kViewRowTitleY = -20, kViewRowSubtitleY = -5.5;
inline constexpr double kViewButtonY = 19;
inline constexpr double kViewButtonX = kMiddle + kRowTabW / 2 - 8 - kViewButtonW / 2;

// The NEW badge of a VIEW row, on the top left corner of the picture centred at pictureX.
inline constexpr double kNewBadgeW = 37, kNewBadgeH = 17;
pf::Image* newBadge(Runtime& rt, pf::Group* row, double pictureX, double pictureSize);
// The NEW badge ("Badge_new.png", named "newBadge") anywhere else: in `parent`, centred at (x, y).
pf::Image* newBadgeAt(Runtime& rt, pf::Group* parent, double x, double y);

// The title (chunkTitleSize in priText) and the subtitle (chunkCostSize in secText) of a VIEW row,
// from `left` to `right`.
struct TitleLinesDef {
    std::string title, subtitle;
    double left = 0, right = kViewRowTextRight;
    std::string titleName = "rowTitle", subtitleName = "rowSubtitle";
};
struct TitleLines {
    pf::Text* title = nullptr;
    pf::Text* subtitle = nullptr;
};
TitleLines newTitleLines(Runtime& rt, pf::Group* row, const TitleLinesDef& def);

// A whole VIEW row, as a screen says what it holds: a group in `parent` whose middle stands at y,
// on the row tab, with its picture, title, subtitle, NEW badge and word button in the places
// above. The screen adds what is its own (a greyed picture, an info button, the touch).
struct ViewRowDef {
    std::string name;
    double y = 0;
    bool red = false;  // the red tab
    // The picture: the file at pictureSize square, or what makePicture builds in the row.
    std::string picture;
    double pictureSize = 66;
    std::function<pf::Image*(pf::Group* row)> makePicture{};
    std::string pictureName = "rowPicture";
    std::string title, subtitle;
    double textRight = kViewRowTextRight;
    std::string subtitleName = "rowSubtitle";
    bool newBadge = false;
    WordButtonDef button{.x = kViewButtonX, .y = kViewButtonY};
};
struct ViewRow {
    pf::Group* group = nullptr;
    pf::Image* tab = nullptr;
    pf::Image* picture = nullptr;
    TitleLines lines;
    pf::Image* badge = nullptr;  // null without a NEW badge
    WordButton button;
};
ViewRow newViewRow(Runtime& rt, pf::Group* parent, const ViewRowDef& def);

}  // namespace dd::listkit
