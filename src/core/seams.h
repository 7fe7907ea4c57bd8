// A record of what the game hands to the outside world where the platform's stand-ins keep no
// trace a test can read in one place: every analytics event as "analytics:NAME key=value...",
// each web address a push notification gives the system ("system.openURL:URL"), and each boost
// the older Boosts screen uses when it is opened by its name ("boostscreenold.used:KIND").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::seams {

struct Log {
    std::vector<std::string> calls;
};

// A long session keeps only the newest calls, so the record never grows without end.
inline constexpr std::size_t kMaxRecordedCalls = 100000;

inline void record(Runtime& rt, std::string_view what) {
    auto& calls = rt.get<Log>().calls;
    if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
    calls.emplace_back(what);
}
inline const std::vector<std::string>& calls(Runtime& rt) { return rt.get<Log>().calls; }
inline int count(Runtime& rt, std::string_view what) {
    int n = 0;
    for (const auto& c : rt.get<Log>().calls)
        if (c == what) ++n;
    return n;
}

}  // namespace dd::seams
