/*
 * Escapes text for form bodies and URLs, reads it back, and classifies URLs by scheme and host.
 * Both encoders work byte by byte through appendEscaped, differing only in which bytes they keep
 * and in how a space is written. FormBody and parseForm are the writing and reading ends of one
 * format, and withQuery uses the stricter percentEncode. isLoopbackUrl relies on isWebUrl having
 * accepted the address first. There is no shared state, and malformed input is reported by nullopt
 * or false.
 */
#include "platform/net/url.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace pf {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Plain ASCII ranges, so the answer does not depend on the C locale as std::isalnum would; bytes
// from 0x80 up are never kept.
bool isAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Takes an unsigned byte because a negative char would index outside kHex. For "&", 0x26, the
// halves are 2 and 6, giving "%26".
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string formEncode(std::string_view value) {
    std::string out;
    // Worst case: every byte becomes three.
    out.reserve(value.size() * 3);
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c))
            out += ch;
        else if (c == ' ')
            out += '+';
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string percentEncode(std::string_view value) {
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += ch;
        else
            appendEscaped(out, c);
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 fails it, while
            // "%41" passes and gives "A".
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

FormBody::FormBody(std::initializer_list<std::pair<std::string, std::string>> fields) {
    for (const auto& [k, v] : fields) add(k, v);
}

FormBody& FormBody::add(std::string_view key, std::string_view value) {
    if (!body_.empty()) body_ += '&';
    body_ += formEncode(key);
    body_ += '=';
    body_ += formEncode(value);
    return *this;
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    // A trailing "&" leaves pos equal to the size, where substr still gives a valid empty field.
    // An empty body yields an empty list, not nullopt.
    while (pos <= body.size() && !body.empty()) {
        size_t amp = body.find('&', pos);
        std::string_view field = body.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos);
        if (!field.empty()) {
            size_t eq = field.find('=');
            auto key = percentDecode(field.substr(0, eq));
            // A field without "=" is a key with an empty value; only the first "=" splits, so
            // "a=b=c" gives "a" and "b=c".
            auto value = eq == std::string_view::npos ? std::optional<std::string>{""} : percentDecode(field.substr(eq + 1));
            if (!key || !value) return std::nullopt;
            out.emplace_back(std::move(*key), std::move(*value));
        }
        if (amp == std::string_view::npos) break;
        pos = amp + 1;
    }
    return out;
}

std::string withQuery(std::string url, std::string_view key, std::string_view value) {
    // The fragment must stay last, so it is cut off and put back: "/p#top" with k and v becomes
    // "/p?k=v#top".
    size_t hash = url.find('#');
    std::string fragment;
    if (hash != std::string::npos) {
        fragment = url.substr(hash);
        url.erase(hash);
    }
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += percentEncode(key);
    url += '=';
    url += percentEncode(value);
    return url + fragment;
}

bool isWebUrl(std::string_view url) {
    // Only the URL is lowered, so the prefix must be given in lower case.
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWithNoCase("https://"))
        rest = url.substr(8);
    else if (startsWithNoCase("http://"))
        rest = url.substr(7);
    else
        return false;
    // A host must follow the scheme.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool isLoopbackUrl(std::string_view url) {
    if (!isWebUrl(url)) return false;
    // isWebUrl has matched the scheme, so "://" is certain to be found.
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // The last "@" ends the user info: in "localhost@other" the host is "other".
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);  // user info
    std::string host;
    // An IPv6 host contains colons itself, so its brackets mark the end instead of the port's
    // colon.
    if (rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = std::string(rest.substr(1, close - 1));
    } else {
        host = std::string(rest.substr(0, rest.find(':')));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal parts.
    int parts[4] = {-1, -1, -1, -1};
    char tail = 0;
    return std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) == 4 &&
           parts[0] == 127 && std::all_of(std::begin(parts), std::end(parts), [](int p) { return p >= 0 && p <= 255; });
}

}  // namespace pf
