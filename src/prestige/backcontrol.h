// The back button of a full screen that decides for itself when it may leave (a screen that
// refuses to go, or stops taking input while it animates): the picture in the bottom-right
// corner acting on touch-down, and the phone's back key as the same press; and the same rule for
// the screen's other touch-down controls.
#pragma once

#include <functional>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::backcontrol {

struct BackControl {
    pf::Image* button = nullptr;
    pf::ListenerId keyListener = 0;  // the owner removes it when it goes
};

// `press` runs only while `acting` says so.
BackControl add(Runtime& rt, pf::Group* group, std::function<bool()> acting, std::function<void()> press);

// A touch-down on `o` runs `act` only while `acting` says so; the touch is taken either way.
void onDown(pf::DisplayObject* o, std::function<bool()> acting, std::function<void()> act);

}  // namespace dd::backcontrol
