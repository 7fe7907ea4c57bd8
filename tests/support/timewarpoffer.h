// The time-warp offer as the screens that open it on a shortfall see it: how many offers were
// opened (each logs "Show_Popup" {name "TimeWarp"}) while the newest still shows `title`.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/services.h"
#include "platform/standins/analytics.h"
#include "shops/storetimewarppopup.h"

namespace dd::test {

inline int timeWarpOffersOpened(Runtime& rt) {
    int n = 0;
    for (const auto& e : rt.services().analytics->events())
        if (e.name == "Show_Popup" && e.params.value("name", "") == "TimeWarp") ++n;
    return n;
}

// The offers opened, when the newest one on screen is titled `title`; 0 otherwise.
inline int timeWarpOffersTitled(Runtime& rt, const std::string& title) {
    storetimewarppopup::Popup* p = storetimewarppopup::current(rt);
    if (!p || p->title()->text() != title) return 0;
    return timeWarpOffersOpened(rt);
}

}  // namespace dd::test
