// The strict Base64 reader: every text has at most one reading, so a text it accepts is the
// encoding of what it read, and every byte string comes back from its encoding.
#include "fuzzworld.h"
#include "platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = pf::base64Decode(input)) FUZZ_CHECK(pf::base64Encode(*bytes) == input);
    const std::string encoded = pf::base64Encode(input);
    FUZZ_CHECK(encoded.size() % 4 == 0);
    const auto back = pf::base64Decode(encoded);
    FUZZ_CHECK(back && *back == input);
    return 0;
}
