// The global settings that start-up fixes and every module reads: screen bounds, layout,
// timing, colours, platform flags and tuning. A few change later, only by their owners.
#pragma once

#include <string>

#include "platform/types.h"

namespace dd {

struct Globals {
    // Screen bounds.
    double WIDTH = 320, HEIGHT = 480;
    double minVisibleX = 0, minVisibleY = 0, maxVisibleX = 320, maxVisibleY = 480;

    // Product constants.
    std::string FONT = "Sansita-Regular.ttf";
    std::string gameName = "Dynasty";
    std::string gameVersion = "1.0";

    // Platform flags.
    bool ANDROID = false, IOS = false, KINDLE = false, SIMULATOR = false;

    // Run state.
    bool importingSave = false;
    bool finishedLoading = false;

    // Weekday-event multipliers: 1 unless today's server event sets one of them (eventmanager).
    double eventCookieBoostDuration = 1;
    double eventLevelExp = 1;
    double eventRainbowStormAmount = 1;
    double eventSuperStructPrice = 1;
    double eventStructPrice = 1;
    double eventMilkBoost = 1;
    double eventCookieValue = 1;
    double eventLootBagChance = 1;
    double eventFusionPrice = 1;
    double eventCookieGodBoostTime = 1;
    double eventLootBagValue = 1;
    double eventCookieGodBoostValue = 1;
    double eventMilkshakeDelay = 1;
};

}  // namespace dd
