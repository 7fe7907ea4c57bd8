// The scroll list that the online full screens lay their rows in (316 points wide under the
// screen's top bar, 420 points high plus whatever a taller screen adds beyond 480, without
// background or horizontal scrolling), and the one-line texts of their rows.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/types.h"

namespace dd::online {

inline constexpr double kListWidth = 316, kListHeight = 420;
// Empty space kept below the last row.
inline constexpr double kListBottomPadding = 50;

// The list, its top at contentTopOfScreenOffset + scrollViewTopOfScreenOffset. It ends at the
// visible area's lower edge where it would reach past it, so nothing scrolls out of sight
// beneath the screen while still counted inside the list; with `aboveBackButton` it ends where
// the back button in the lower corner begins, so no row passes under it.
[[nodiscard]] pf::ScrollView* newScreenList(Runtime& rt, pf::Group* parent, const std::string& name,
                                            bool aboveBackButton = false);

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

// An unseen cover at the back of a full screen, from below the HUD to the bottom of the visible
// area, so no touch that misses the screen's controls reaches the field under it.
pf::Shape* coverField(Runtime& rt, pf::Group* screen);

}  // namespace dd::online
