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
// The longest start of s that holds at most `maxBytes` bytes and ends on a whole character,
// so a cut never leaves half a character behind.
std::string_view prefixBytes(std::string_view s, size_t maxBytes);
// s with every malformed byte replaced by U+FFFD, so the text is valid UTF-8.
std::string repaired(std::string_view s);

// Text from outside the game made safe to show as plain text: repaired, every NUL made U+FFFD
// too, a tab a blank, every other control character (C0, DEL, C1) but the line breaks dropped,
// and cut to at most maxBytes at a whole character. With oneLine, line breaks become blanks.
std::string plainText(std::string_view s, size_t maxBytes, bool oneLine = false);

}  // namespace pf::utf8
