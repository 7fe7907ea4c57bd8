// The prizes of the 25-day gift calendar: three arrays of 25 rows, one per gift of a calendar
// day. Static data.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"

namespace dd::dailyGiftList {

struct DailyGiftPrize {
    std::string cookieItemName = "GiftRainbow";  // dessert record whose picture stands for it
    double imgW = 64, imgH = 64;
    double value = 0;
    std::string category = "rainbowcookie";
    // A fallback for a one-time prize the player already holds.
    std::optional<std::string> altCategory;
    std::optional<double> altValue;
};

// Row d of an array (d = 1 .. 25) is element d - 1.
using GiftArray = std::vector<DailyGiftPrize>;
using GiftTables = std::array<GiftArray, 3>;

inline constexpr int kCalendarDays = 25;

struct State {
    State();
    GiftTables tables;
};

// The three arrays, first, second, third (the same arrays on every call).
const GiftTables& getTables(Runtime& rt);
// Row `day` of an array; null for a day outside 1 .. 25.
const DailyGiftPrize* prizeFor(const GiftArray& array, int day);

}  // namespace dd::dailyGiftList
