// Standard padded Base64, strict on the way in.
#include "platform/base64.h"

#include <array>
#include <cstdint>

namespace pf {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time, indexed by byte value. A byte outside the alphabet, '='
// included, keeps -1, so the decoder can tell it from 'A', whose value is 0.
constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return r;
}
constexpr std::array<std::int8_t, 256> kReverse = makeReverse();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The
    // size is exact, so the writes through `o` below fill the string and stay inside it.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    // One leftover byte fills 8 of the 12 bits that two characters carry, and the low four stay
    // zero, as the decoder demands.
    if (n - i == 1) {
        std::uint32_t v = std::uint32_t(p[i]) << 16;
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (n - i == 2) {
        std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8);
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    const std::size_t n = text.size();
    if (n % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    // The size test keeps the empty text from being indexed. Only the last two characters count as
    // padding; an '=' further forward is looked up like the rest and refused as -1.
    if (n >= 4 && text[n - 1] == '=') pad = text[n - 2] == '=' ? 2 : 1;
    std::string out;
    out.resize(n / 4 * 3 - pad);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t full = pad ? n - 4 : n;  // groups without padding
    for (std::size_t i = 0; i < full; i += 4) {
        int a = kReverse[p[i]], b = kReverse[p[i + 1]], c = kReverse[p[i + 2]], d = kReverse[p[i + 3]];
        // A -1 among the four sets the sign bit of the OR, so one test covers them all.
        if ((a | b | c | d) < 0) return std::nullopt;
        std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
        *o++ = static_cast<char>(v >> 16);
        *o++ = static_cast<char>(v >> 8);
        *o++ = static_cast<char>(v);
    }
    if (pad) {
        const std::size_t i = n - 4;
        int a = kReverse[p[i]], b = kReverse[p[i + 1]];
        if ((a | b) < 0) return std::nullopt;
        if (pad == 2) {
            // Two characters carry 12 bits for one byte, so the low four of `b` must be zero.
            // "QQ==" has a = b = 16 and gives 16 * 4 + 1 = 65, 'A'; "QR==" has b = 17 and is
            // refused.
            if ((b & 0x0f) != 0) return std::nullopt;
            *o++ = static_cast<char>((a << 2) | (b >> 4));
        } else {
            int c = kReverse[p[i + 2]];
            // Three characters carry 18 bits for two bytes, which leaves the low two bits of `c`
            // to be zero.
            if (c < 0 || (c & 0x03) != 0) return std::nullopt;
            std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6);
            *o++ = static_cast<char>(v >> 16);
            *o++ = static_cast<char>(v >> 8);
        }
    }
    return out;
}

}  // namespace pf
