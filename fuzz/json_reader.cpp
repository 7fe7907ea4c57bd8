// The shared JSON reader over any text: what it accepts is whole, NUL-free, within the depth
// cap, and writes back to a text that reads as the same value.
#include "fuzzworld.h"
#include "platform/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = pf::json::parse(text);
    const auto object = pf::json::parseObject(text);
    FUZZ_CHECK(object.has_value() == (value && value->is_object()));
    if (!value) return 0;
    FUZZ_CHECK(text.find('\0') == std::string_view::npos);
    FUZZ_CHECK(pf::json::nestingWithin(text, pf::json::kMaxDepth));
    FUZZ_CHECK(pf::json::allFinite(*value));
    const std::string written = pf::json::dump(*value);
    const auto again = pf::json::parse(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *value);
    FUZZ_CHECK(pf::json::dump(*again) == written);
    return 0;
}
