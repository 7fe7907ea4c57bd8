// What the collections' full-screen lists share on the kit's row tab: the dark bar of a record the
// player has not reached yet (the tab drawn black at 0.35 with its hint across it), and the answer
// to a tap on such a bar.
#pragma once

#include <string>

#include "core/listkit.h"
#include "core/runtime.h"
#include "platform/display.h"

namespace dd::recordrows {

inline constexpr double kTabW = listkit::kRowTabW, kTabH = listkit::kRowTabH;
using listkit::kMiddle;
inline constexpr double kTabLeft = kMiddle - kTabW / 2;
inline constexpr double kHintSize = 16;
// A record row with an icon and an info button (the secrets, the anniversary token): the 64-point
// icon 4 points in from the tab's left end, the texts 10 points right of it, the info button 8
// points in from the right end, and the texts stopping 6 points before it.
inline constexpr double kIconSize = 64, kIconX = kTabLeft + 4 + kIconSize / 2;
inline constexpr double kTextLeft = kIconX + kIconSize / 2 + 10;
inline constexpr double kInfoSize = 24, kInfoX = kTabLeft + kTabW - 8 - kInfoSize / 2;
inline constexpr double kTitleRight = kInfoX - kInfoSize / 2 - 6;

// The tab as a dark bar (black at 0.35) or back in its own colours.
void setDark(pf::Image* tab, bool dark);
// The hint of a dark bar: centred on the row, 16 pt in bannerText, set smaller when it would
// run past the tab (named "rowHint"), on a plate just beneath it dark enough for it to read over
// the see-through bar. showHint shows or hides the two together.
pf::Text* newHint(Runtime& rt, pf::Group* row, const std::string& text);
void showHint(pf::Text* hint, bool shown);
// A refused tap: the sound "notenough" and a shake of `bar` (0.2 s, 3 points).
void refuse(Runtime& rt, pf::DisplayObject* bar);

}  // namespace dd::recordrows
