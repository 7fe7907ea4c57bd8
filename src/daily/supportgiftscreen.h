// Support gifts (`supportgiftscreen`): a gift that support left on the content server under
// the player's support code is granted once per support request and shown, amount by amount.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::supportgiftscreen {

inline constexpr const char* kChecking = "Checking support requests...";
inline constexpr const char* kNoneFound = "No support requests found";
inline constexpr const char* kGiven = "You've been given";

// The five amounts of a gift, in the order they are shown and granted.
struct Amount {
    const char* field;    // the gift file's field
    const char* picture;  // shown beside the amount
};
inline constexpr Amount kAmounts[] = {
    {"Normal", "Cookie_chocolatechip.png"}, {"Rainbow", "Cookie_goldchip.png"}, {"Cupcake", "Cookie_cupcakesmall.png"},
    {"Dark", "Cookie_darkchip.png"},        {"Milkshake", "Cookie_milkshake.png"},
};

// `new` (side): builds the screen, asks for the player's gift file and slides in (from the
// left with Side::Left). Its back button returns to the Settings list.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

// A field of the gift file read as a number: a number, or a text that is wholly one; nothing
// for anything else (and for numbers that are not finite).
std::optional<double> readNumber(const nlohmann::json& record, const char* field);

}  // namespace dd::supportgiftscreen
