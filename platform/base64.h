// Base64 in the standard alphabet (A-Z, a-z, 0-9, "+", "/") with "=" padding and no line
// breaks: the form of the save text and of the texts sent to the content server.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pf {

[[nodiscard]] std::string base64Encode(std::string_view bytes);

// Strict: the length is a multiple of 4, only the standard alphabet, padding only at the end
// (at most two "="), the unused low bits of the last group zero, no whitespace. Anything else
// gives nothing, so every text has at most one reading and a damaged one never half-decodes.
[[nodiscard]] std::optional<std::string> base64Decode(std::string_view text);

}  // namespace pf
