// Boost fusion values: the fusion points of each boost cookie, the fusion levels, and what a
// fusion of six boost cookies costs and gives.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::fusionList {

struct FusionLevel {
    double needed = 0;
    double multiplier = 1;
};

struct State {
    State();
    std::map<std::string, double, std::less<>> FusionPointValues;
    std::vector<FusionLevel> FusionLevels;
};

const std::map<std::string, double, std::less<>>& getFusionPointValues(Runtime& rt);
const std::vector<FusionLevel>& getFusionLevels(Runtime& rt);

// A fusion takes exactly this many boost cookies, one per slot, of any kinds.
inline constexpr int kFusionSlots = 6;

struct FusionDef {
    // The weekday-event price multiplier; the global `eventFusionPrice` when not given.
    std::optional<double> eventFusionPrice;
    double videoFactor = 1;  // 1, or 1.25 after a watched video
};

struct FusionResult {
    double rainbowPrice = 0;  // Rainbow Cookies, rounded up
    double cupcakes = 0;      // rounded up
    double fusionPoints = 0;  // rounded up
};

// What fusing these six kinds costs and gives; nothing when there are not exactly six or a
// kind is not a boost cookie.
std::optional<FusionResult> computeFusion(Runtime& rt, std::span<const std::string> kinds, FusionDef def = {});

}  // namespace dd::fusionList
