// The number formatter. Digits come from the exact value rounded half to even, as "%.0f"
// writes it, so a large double shows the digits it really holds.
#include "core/numberformat.h"

#include <charconv>
#include <cmath>

#include "core/settings.h"

namespace dd::numberformat {
namespace {

// " a" for 7 to 9 characters, one letter more per three characters through " z", then " A"
// through " M", and " N" from 124 characters on.
char suffixLetter(std::size_t length) {
    if (length >= 124) return 'N';
    const std::size_t i = (length - 7) / 3;
    return i < 26 ? static_cast<char>('a' + i) : static_cast<char>('A' + (i - 26));
}

// Writes n rounded to a whole number into buf; returns the length. A double has at most 309
// integer digits, so 320 bytes always suffice.
std::size_t wholeDigits(double n, char (&buf)[320]) {
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 0);
    return static_cast<std::size_t>(r.ptr - buf);
}

// t (digits, maybe after a minus sign) with `sep` between groups of three from the right.
std::string grouped(std::string_view t, char sep) {
    std::size_t sign = (!t.empty() && t[0] == '-') ? 1 : 0;
    const std::size_t digits = t.size() - sign;
    std::string out;
    out.reserve(t.size() + digits / 3);
    out.append(t.substr(0, sign));
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out.push_back(sep);
        out.push_back(t[sign + i]);
    }
    return out;
}

// The first six characters of the point-grouped digits, without the first ending of
// ".000.", ".000", ".00", ".0" or "." that matches. Nothing is rounded.
std::string shortMantissa(std::string_view t) {
    // Only numbers of 1000 or more reach here, so t is plain digits.
    std::string head;
    for (std::size_t i = 0; i < t.size() && head.size() < 6; ++i) {
        if (i > 0 && (t.size() - i) % 3 == 0) head.push_back('.');
        if (head.size() < 6) head.push_back(t[i]);
    }
    for (std::string_view ending : {".000.", ".000", ".00", ".0", "."}) {
        if (head.size() >= ending.size() && std::string_view(head).substr(head.size() - ending.size()) == ending) {
            head.resize(head.size() - ending.size());
            break;
        }
    }
    return head;
}

const char* nonFiniteText(double n) {
    if (std::isnan(n)) return "0";
    return n > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string formatNumber(double n, std::string_view style) {
    if (!std::isfinite(n)) return nonFiniteText(n);
    char buf[320];
    const std::size_t len = wholeDigits(n, buf);
    const std::string_view t(buf, len);
    if ((style == "Short" && len >= 7) || len >= 16) {
        if (n < 1000) return std::string(t);
        std::string out = shortMantissa(t);
        out.push_back(' ');
        out.push_back(suffixLetter(len));
        return out;
    }
    return grouped(t, ',');
}

std::pair<std::string, std::string> formatNumberChunk(double n, std::string_view /*style*/) {
    if (!std::isfinite(n)) return {nonFiniteText(n), ""};
    char buf[320];
    const std::size_t len = wholeDigits(n, buf);
    const std::string_view t(buf, len);
    if (len >= 7) {
        if (n < 1000) return {std::string(t), ""};
        return {shortMantissa(t), std::string{' ', suffixLetter(len)}};
    }
    return {grouped(t, ','), ""};
}

void reloadNumberFormatType(Runtime& rt) {
    settings::saveVar(rt, "NumberType", settings::loadString(rt, "NumberType", "Long"));
}

std::string numberText(double n) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 14);
    return std::string(buf, r.ptr);
}

}  // namespace dd::numberformat
