// The number formatter over every double and both styles: the text is never empty, holds
// only what a player may see, and a finite number never shows as Infinity.
#include <cmath>
#include <cstring>

#include "core/numberformat.h"
#include "fuzzworld.h"

namespace {

bool shownCharacters(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dd::fuzz::Input in(data, size);
    double n = 0;
    const std::string_view raw = in.take(sizeof n);
    std::memcpy(&n, raw.data(), raw.size());
    const std::string_view style = (in.byte() & 1) ? "Long" : "Short";

    const std::string text = dd::numberformat::formatNumber(n, style);
    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(shownCharacters(text));
    if (std::isfinite(n)) FUZZ_CHECK(text.find("Infinity") == std::string::npos);

    const auto [mantissa, suffix] = dd::numberformat::formatNumberChunk(n, style);
    FUZZ_CHECK(!mantissa.empty());
    FUZZ_CHECK(shownCharacters(mantissa) && shownCharacters(suffix));

    const std::string plain = dd::numberformat::numberText(n);
    FUZZ_CHECK(!plain.empty() && shownCharacters(plain));
    return 0;
}
