// The menu hub as the tests of the screens that lead back to it see it: each hub built logs
// "Show_Screen_Main_Grid" once, and the newest one is the topmost group of its name.
#pragma once

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/services.h"
#include "platform/standins/analytics.h"

namespace dd::test {

inline int menuHubsBuilt(Runtime& rt) { return rt.services().analytics->count("Show_Screen_Main_Grid"); }

// True while the newest hub still stands left of its place (it is coming in from the left).
inline bool menuHubComingFromLeft(pf::Driver& d) {
    const pf::DisplayObject* hub = d.firstByName("upgradesscreennew");
    return hub && hub->x < 0;
}

}  // namespace dd::test
