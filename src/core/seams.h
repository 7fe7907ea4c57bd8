// Modules that later work replaces are reached through small seams. Each seam call is
// recorded here, so tests can see what was asked of a subsystem that is not built yet, and in
// which order start-up touched them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::seams {

struct Log {
    std::vector<std::string> calls;
};

inline void record(Runtime& rt, std::string_view what) { rt.get<Log>().calls.emplace_back(what); }
inline const std::vector<std::string>& calls(Runtime& rt) { return rt.get<Log>().calls; }
inline int count(Runtime& rt, std::string_view what) {
    int n = 0;
    for (const auto& c : rt.get<Log>().calls)
        if (c == what) ++n;
    return n;
}

}  // namespace dd::seams

// ---- seams asked for by the save store and the currencies -------------------------------
#include <functional>
#include <map>

namespace dd::seams {

// `giveServerCode` of start-up's global utilities: obtains the player's code on the legacy
// content server. It sends no request, so the callback never runs; the ask is recorded.
inline void giveServerCode(Runtime& rt, std::function<void(const std::string&)> onCode) {
    (void)onCode;
    record(rt, "main.giveServerCode");
}

// The effect now of a levelled game upgrade (its `amounts` at its `level` in the upgrade
// catalogue). Until the catalogue is built a test may set amounts here; others read `fallback`.
struct UpgradeAmounts {
    std::map<std::string, double, std::less<>> now;
};
inline double upgradeAmountNow(Runtime& rt, std::string_view name, double fallback) {
    const auto& m = rt.get<UpgradeAmounts>().now;
    auto it = m.find(name);
    return it == m.end() ? fallback : it->second;
}

}  // namespace dd::seams
