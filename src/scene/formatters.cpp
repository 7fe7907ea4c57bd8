// The scene's time labels (see formatters.h).
#include "scene/formatters.h"

#include <cmath>
#include <cstdio>

namespace dd::game {
namespace {

// Drops the fraction and turns negatives, NaN and infinities into 0 before the cast, which is
// undefined for values a long long cannot hold.
long long whole(double v) { return std::isfinite(v) && v > 0 ? static_cast<long long>(std::floor(v)) : 0; }

}  // namespace

// For example, 330 units as "second" give "05:30". In "mm:ss" full hours drop out: 222,000 units
// are 3,700 seconds and read "01:40".
std::string formatTime(double frameUnits, std::string_view unit) {
    const long long frames = whole(frameUnits);
    const long long s = frames / 60, m = s / 60, h = m / 60;
    char out[64];
    if (unit == "hour")
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", h, m % 60, s % 60);
    else if (unit == "second")
        std::snprintf(out, sizeof out, "%02lld:%02lld", s % 60, frames % 60);
    else
        std::snprintf(out, sizeof out, "%02lld:%02lld", m % 60, s % 60);
    return out;
}

// Leftover seconds are cut, not rounded: 90,061 gives "1d 01h 01m".
std::string formatTimeInDays(double seconds) {
    const long long s = whole(seconds), m = s / 60, h = m / 60, d = h / 24;
    char out[64];
    std::snprintf(out, sizeof out, "%01lldd %02lldh %02lldm", d, h % 24, m % 60);
    return out;
}

}  // namespace dd::game
