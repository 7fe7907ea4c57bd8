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

    // Base address of the static content server (a setting; start-up may replace it).
    std::string serverDomain = "https://content.doughdynasty.example";
    // Multiplier of the Cupcakes a prestige yields; the scene sets it from its upgrade.
    double cupcakeBoostEarnRate = 0;
};

}  // namespace dd
