// The passcode dialog: asks for the passcode of the team the player wants to join (at most 6
// digits, on the phone's digit pad) and hands it on as a whole number, so leading zeros drop.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "online/teamdialog.h"

namespace dd::enterteampasscode {

inline constexpr size_t kMaxPasscodeBytes = 6;

// Yes: the digits typed as a number (none when no digit was typed); No: `no` is set.
struct Answer {
    bool no = false;
    std::optional<long long> passcode;
};

teamdialog::Dialog& create(Runtime& rt, const std::string& teamName, std::function<void(const Answer&)> answer);

// The digits of a typed passcode read as one whole number; none when it holds no digit.
std::optional<long long> passcodeOf(const std::string& typed);

}  // namespace dd::enterteampasscode
