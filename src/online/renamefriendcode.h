// The nickname popup: the player gives a friend code a name of their own (`FC<code>`), which
// the old team list shows in place of the code. Opened from the name on a member's card.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "online/teamdialog.h"

namespace dd::renamefriendcode {

inline constexpr std::size_t kMaxCharacters = 20;

// Hears nothing after a nickname was saved, "no" when the player cancelled.
using OnDone = std::function<void(const std::optional<std::string>&)>;

// The saved nickname of a code, or nothing.
std::optional<std::string> nickname(Runtime& rt, const std::string& code);

teamdialog::Dialog& create(Runtime& rt, OnDone onDone, const std::string& code);

}  // namespace dd::renamefriendcode
