// The scene's own time labels. Unlike the UI kit's, the hours of formatTime do not wrap, so a
// long boost reads "125:00:00".
#pragma once

#include <string>
#include <string_view>

namespace dd::game {

// A time in frame units (60 a second): "hour" gives "hh:mm:ss", "second" "ss:ff" (seconds and
// the leftover frames), and anything else (the default "minute") "mm:ss". Minutes and seconds
// wrap at 60; hours do not. A time below 0 (or not a number) reads as 0.
[[nodiscard]] std::string formatTime(double frameUnits, std::string_view unit = "minute");
// A time in seconds as "<days>d <hh>h <mm>m".
[[nodiscard]] std::string formatTimeInDays(double seconds);

}  // namespace dd::game
