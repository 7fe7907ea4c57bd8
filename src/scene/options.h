// The player's options of the gameplay scene: twenty 0-or-1 flags, each saved under its own
// key with a default when the key is absent. Five of them are also overwritten in memory by the
// upgrade setters (a power-up not yet bought is off whatever the option says).
#pragma once

#include <span>
#include <string_view>

#include "core/runtime.h"

namespace dd::game {

struct Options {
    double animationsActive = 1;
    double fingerParticlesEnabled = 1;
    double fallingCookiesEnabled = 0;
    double shouldUseLargeCookies = 1;
    double shouldUseFingerTrailLength = 1;
    double showCookieNumbers = 1;
    double includeCookieCpS = 0;
    double fingerMagnetEnabled = 1;
    double dinoBoostEnabled = 1;
    double unstableEnergyEnabled = 1;
    double hammerEnabled = 1;
    double crazyHandEnabled = 1;
    double confirmActive = 0;
    double translucentMenus = 0;
    double isAutoCollectEnabled = 1;
    double isScreenWipeEnabled = 1;
    double isClockworkEnabled = 1;
    double spatulaEnabled = 1;
    double isRainbowChipsEnabled = 1;
    double flashForwardEnabled = 1;
};

// One row of the options table: the save key, its default and the flag it fills.
struct OptionRow {
    std::string_view key;
    double defaultValue;
    double Options::*field;
};
// The twenty options in the order of the Settings list's table.
[[nodiscard]] std::span<const OptionRow> optionRows();

// Reads every option from the save store (the saved value, else the default).
void readOptions(Runtime& rt, Options& options);

}  // namespace dd::game
