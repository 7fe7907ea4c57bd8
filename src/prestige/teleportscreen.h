// The Teleporter (`teleportscreen`): the assembled machine, a piece line that always counts 0 of
// 0, and "Teleport", which moves the bakery into the "TeleportSpace" theme and leaves the card
// open. Its close button slides it down and opens the menu hub. It takes touches at once, also
// while it slides; it holds no input blocker, answers no back key and tells the hidden-word hunt
// nothing.
#pragma once

#include "core/runtime.h"
#include "platform/display.h"
#include "prestige/upcard.h"

namespace dd::teleportscreen {

inline constexpr const char* kModuleName = "teleportscreen";
inline constexpr const char* kTheme = "TeleportSpace";

struct Teleporter {
    upcard::UpCard* card = nullptr;
    pf::Text* pieces = nullptr;
    pf::Text* teleport = nullptr;
    pf::Image* info = nullptr;
    pf::Image* close = nullptr;
};

// `new`: builds the card and slides it up.
Teleporter create(Runtime& rt);

}  // namespace dd::teleportscreen
