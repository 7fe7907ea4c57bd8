// The story of the player's bakery as 75 short news lines, unlocked one by one as the bakery
// points grow. Static data; the journal lists the unlocked lines.
#pragma once

#include <map>
#include <string>

#include "core/runtime.h"

namespace dd::newstickerList {

struct TickerEntry {
    std::string tickerText;
};

// Keyed by the odd numbers 1, 3, ... 149.
using NewsTable = std::map<int, TickerEntry>;

inline constexpr int kLastStoryKey = 149;

struct State {
    State();
    NewsTable table;
};

const NewsTable& getNewsTable(Runtime& rt);
// The line for the player's bakery points now, or null.
const TickerEntry* getNews(Runtime& rt);
// The line for a given number of bakery points, or null.
const TickerEntry* getNewsForPoints(Runtime& rt, double points);

}  // namespace dd::newstickerList
