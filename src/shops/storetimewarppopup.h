// The Time Warp offer `storetimewarppopup`: Rainbow Cookies for a jump of one, seven or fourteen
// days of income. Screens open it when the player is short of what a purchase costs.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"

namespace dd::storetimewarppopup {

// `new`: opens the offer as a popup with `title` (the offer's own title when empty); its No
// closes it and calls onDone.
void create(Runtime& rt, const std::string& title, std::function<void()> onDone);

}  // namespace dd::storetimewarppopup
