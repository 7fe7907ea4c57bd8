// UTF-8 walking by code point. Malformed bytes count as one code point each, so no input
// can make a walker stop early or run past the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf::utf8 {

// Bytes of the sequence that starts with `lead` (1 for stray continuation bytes).
size_t sequenceLength(unsigned char lead);
// Decodes the code point at `pos` and advances it; U+FFFD for malformed input.
char32_t next(std::string_view s, size_t& pos);
size_t length(std::string_view s);
std::vector<char32_t> decode(std::string_view s);
std::string encode(char32_t cp);
// The first `count` code points of s.
std::string_view prefix(std::string_view s, size_t count);

// Text from outside the game made safe to show as plain text: every malformed, overlong or
// out-of-range sequence (and every NUL) becomes U+FFFD, and the result is cut to at most
// maxBytes at the end of a whole character. With oneLine, line breaks become blanks.
std::string plainText(std::string_view s, size_t maxBytes, bool oneLine = false);

}  // namespace pf::utf8
