// The loot-bag finder: every full screen ends its build by asking it, and now and then it finds
// a bag. The first 20 bags of a day hold Rainbow Cookies, the next 5 Cupcakes; at most 25 are
// found a day (the count starts again at the first start of a new local day). A find pays the
// bag, counts it in the loot statistics and opens the matching reward popup.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::findhardcurrency {

inline constexpr int kBagsPerDay = 25;
inline constexpr int kRainbowBags = 20;
// The chance that a screen's build finds a bag, before the weekday event's factor.
inline constexpr double kBaseChance = 0.1;
// A bag is never found in the first two minutes of play, nor two minutes after the last one,
// so flicking through screens does not empty the day's bags.
inline constexpr double kQuietMs = 120000;
// A Rainbow Cookie bag holds a whole 20 to 60; a Cupcake bag 1 to 3, or 1 to 3 hundredths of
// the Cupcakes the player holds once those are more; both times the value factors, rounded up.
inline constexpr int kRainbowLow = 20, kRainbowHigh = 60;
inline constexpr int kCupcakeLow = 1, kCupcakeHigh = 3;

struct BagText {
    std::string_view title, message;
};
// The titles and messages a found bag may show.
[[nodiscard]] std::span<const BagText> rainbowBagTexts();
[[nodiscard]] std::span<const BagText> cupcakeBagTexts();

struct Find {
    int bag = 0;           // 1 to 25: today's count after the find
    bool special = false;  // a Cupcake bag
    double amount = 0;
    std::string title, message;
};

// The finder screens call last in their build. A find is paid, counted and shown; nothing else
// happens otherwise.
std::optional<Find> maybeFindHardCurrency(Runtime& rt);

// A server or event factor, used only when finite and within 0.01 to 1000 (1 otherwise).
[[nodiscard]] double usableFactor(double f);

}  // namespace dd::findhardcurrency
