// The chat dialog (`teamchattextfield`): a multi-line box for one chat message of at most 100
// bytes on one line, with a byte counter in the title's place. Yes hands the message on (an
// empty one sends nothing); No closes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "online/teamdialog.h"

namespace dd::teamchattextfield {

inline constexpr std::size_t kMaxBytes = 100;

// The text as the box keeps it a moment after an edit: cut to 100 bytes at the last whole
// character, then without line breaks.
[[nodiscard]] std::string tidied(std::string_view typed);
// "42/100": the text's length in bytes, out of 100.
[[nodiscard]] std::string counterText(std::string_view text);

using Send = std::function<void(const std::string& message)>;

// `new` (send callback): opens the dialog over everything on screen. `typed` starts the box
// with a text as if the player had typed it (the harness's sample).
teamdialog::Dialog& create(Runtime& rt, Send send, const std::string& typed = {});

}  // namespace dd::teamchattextfield
