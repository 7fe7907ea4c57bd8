// The number formatter every shown amount goes through: comma-grouped digits, or a short
// mantissa grouped with points and a letter suffix (" a" for millions ... " N").
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/runtime.h"

namespace dd::numberformat {

// "Short" abbreviates from 7 characters of the rounded number's text, anything else ("Long")
// from 16. Not-finite numbers show as "Infinity", "-Infinity" or "0" (not a number).
[[nodiscard]] std::string formatNumber(double n, std::string_view style = "Short");
// The mantissa (or the full text) and the suffix (empty when none); the short form from 7
// characters whatever the style.
[[nodiscard]] std::pair<std::string, std::string> formatNumberChunk(double n, std::string_view style = "Short");
// Reads the player's `NumberType` (absent: "Long") and writes it back. No formatting depends on it.
void reloadNumberFormatType(Runtime& rt);

// A number joined into a text without the formatter: its shortest decimal form with at most
// 14 significant digits (0.67 added three times gives "2.01"; 1e14 gives "1e+14").
[[nodiscard]] std::string numberText(double n);

}  // namespace dd::numberformat
