#include "platform/utf8.h"

namespace pf::utf8 {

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
        // A malformed byte decodes as U+FFFD on its own; an overlong form, a surrogate or a
        // code point past U+10FFFF decodes whole but is no valid text either.
        bool malformed = (cp == 0xFFFD && len != 3) || (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                         (len == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF;
        if (malformed)
            out += encode(0xFFFD);
        else
            out.append(s.substr(start, len));
    }
    return out;
}

std::string plainText(std::string_view s, size_t maxBytes, bool oneLine) {
    std::string text;
    const std::string valid = repaired(s);
    text.reserve(valid.size());
    for (char c : valid) {
        if (c == '\0') text += encode(0xFFFD);
        else if (oneLine && (c == '\n' || c == '\r')) text += ' ';
        else text += c;
    }
    return std::string(prefixBytes(text, maxBytes));
}

}  // namespace pf::utf8
