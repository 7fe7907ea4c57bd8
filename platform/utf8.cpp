#include "platform/utf8.h"

#include <algorithm>

namespace pf::utf8 {
namespace {

// A code point that decoded from `len` bytes yet is no valid text: a malformed byte (U+FFFD on
// its own), an overlong form, a surrogate or a code point past U+10FFFF.
bool malformed(char32_t cp, size_t len) {
    return (cp == 0xFFFD && len != 3) || (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
           (len == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF;
}

}  // namespace

size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

char32_t next(std::string_view s, size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    size_t len = sequenceLength(lead);
    if (len == 1) {
        ++pos;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    if (pos + len > s.size()) { ++pos; return 0xFFFD; }
    char32_t cp = lead & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; ++i) {
        unsigned char c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
        cp = (cp << 6) | (c & 0x3F);
    }
    pos += len;
    return cp;
}

size_t length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) next(s, pos);
    return n;
}

std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < s.size();) out.push_back(next(s, pos));
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string_view prefix(std::string_view s, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < s.size(); ++n) next(s, pos);
    return s.substr(0, pos);
}

std::string_view prefixBytes(std::string_view s, size_t maxBytes) {
    size_t pos = 0;
    while (pos < s.size()) {
        size_t after = pos;
        next(s, after);
        if (after > maxBytes) break;
        pos = after;
    }
    return s.substr(0, pos);
}

std::string repaired(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        size_t start = pos;
        char32_t cp = next(s, pos);
        size_t len = pos - start;
        if (malformed(cp, len))
            out += encode(0xFFFD);
        else
            out.append(s.substr(start, len));
    }
    return out;
}

std::string plainText(std::string_view s, size_t maxBytes, bool oneLine) {
    // One pass that stops once the text is full, so a huge reply costs only what is kept.
    std::string text;
    text.reserve(std::min(s.size(), maxBytes));
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        const char32_t cp = next(s, pos);
        const size_t len = pos - start;
        std::string_view piece = s.substr(start, len);
        char blank = ' ';
        if (malformed(cp, len) || cp == 0) piece = "\xEF\xBF\xBD";  // U+FFFD
        else if (cp == '\t' || (oneLine && (cp == '\n' || cp == '\r'))) piece = std::string_view(&blank, 1);
        // The other controls (C0 but the line breaks, DEL and C1) draw nothing a reader could
        // see, or move the text about.
        else if ((cp < 0x20 && cp != '\n' && cp != '\r') || (cp >= 0x7F && cp <= 0x9F)) continue;
        if (text.size() + piece.size() > maxBytes) break;
        text.append(piece);
    }
    return text;
}

}  // namespace pf::utf8
