// Small utilities every screen uses: form encoding, the pop effect, a debug dump, and two
// calls that screens make out of habit (the legacy server code and the loot-bag finder).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd {

// Line feeds become CR LF, every byte other than an ASCII letter, digit or blank becomes
// %XX (upper-case hex), then blanks become "+". An absent text stays absent.
std::optional<std::string> urlEncodeOptional(std::optional<std::string_view> text);
std::string urlEncode(std::string_view text);

struct ShowPopOptions {
    std::function<void()> onComplete;
    double amount = 0.2;
    double time = 50;
};
// Grows the object's scale by `amount` over `time` (linear), then shrinks it back by the same
// amount; the callback runs at the end. A step whose object is gone does not run, nor does the
// callback.
void showPop(Runtime& rt, pf::DisplayObject* object, ShowPopOptions options = {});

// A readable dump of a value for debugging: entries as [key] => value, nested tables indented.
std::string print_r(const nlohmann::json& value);

// The legacy player code: no request is made, so the callback never runs.
void giveServerCode(Runtime& rt, std::function<void(const std::string&)> callback);
// Screens call it at the end of building: now and then the player finds a loot bag.
void maybeFindHardCurrency(Runtime& rt);

}  // namespace dd
