// The collectibles screen (`collectiblesscreen`) and a collectible's card (`collectibleinfo`):
// fade cards over the play field. The screen shows which of the 96 collectibles the player has
// found and the cookie boost they give; a found one opens its card, which shows the collectible
// and the game it comes from. Both close by their band across the top.
#pragma once

#include <string>

#include "catalogue/collectiblelist.h"
#include "core/runtime.h"
#include "core/screens.h"

namespace dd::collectiblesscreen {

inline constexpr double kCellSize = 60, kCellStep = 68;
inline constexpr int kPerRow = 4;
// A move of more than this many points up or down hands a cell's touch to the list.
inline constexpr double kCellSlop = 5;
inline constexpr double kBandHeight = 68;

struct Figures {
    int found = 0, total = 0, boostPercent = 0;
};
// 2% for each common collectible found, 10% for each special one.
[[nodiscard]] Figures figures(Runtime& rt);

// `new`: builds the screen from the catalogues and fades it in.
screens::FadeCard& create(Runtime& rt);

}  // namespace dd::collectiblesscreen

namespace dd::collectibleinfo {

// The store page of a source row for this platform: Android, Kindle, else iOS. Each is the
// setting "collectibleSource<key><Ios|Android|Kindle>", or the catalogue's address.
[[nodiscard]] std::string storeLink(Runtime& rt, const collectibleList::CollectibleSource& source);

// `new` (a record): builds the card and fades it in.
screens::FadeCard& create(Runtime& rt, const collectibleList::CollectibleRecord& record);

}  // namespace dd::collectibleinfo
