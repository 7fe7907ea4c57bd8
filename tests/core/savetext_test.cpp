// The save text's building blocks: strict Base64 and the JSON reader that refuses what it
// cannot hold safely.
#include <gtest/gtest.h>

#include <random>

#include "core/settings.h"
#include "platform/base64.h"
#include "platform/json.h"

namespace {

TEST(Base64, KnownTexts) {
    const std::pair<const char*, const char*> rows[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},  // the last two letters of the alphabet
    };
    for (auto [plain, encoded] : rows) {
        EXPECT_EQ(pf::base64Encode(plain), encoded);
        EXPECT_EQ(pf::base64Decode(encoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::mt19937 rng(1);
    for (std::size_t len = 0; len < 200; ++len) {
        std::string bytes(len, '\0');
        for (auto& c : bytes) c = static_cast<char>(rng());
        EXPECT_EQ(pf::base64Decode(pf::base64Encode(bytes)), bytes);
    }
}

TEST(Base64, StrictDecodingRefusesEverythingElse) {
    const char* refused[] = {
        "Zg",         // no padding
        "Zg=",        // short padding
        "Zm9v\n",     // line break
        "Zm9v Zm9v",  // blank
        " Zm9v",
        "Zm9=v===",   // padding inside
        "Zg==Zg==",   // padding before the end
        "Z===",       // too much padding
        "Zh==",       // unused bits set: a second reading of "f"
        "Zm9=",       // likewise for two bytes
        "Zm-_",       // the URL-safe alphabet
    };
    for (const char* t : refused) EXPECT_FALSE(pf::base64Decode(t)) << t;
    EXPECT_FALSE(pf::base64Decode(std::string_view("Zm9v\0\0\0\0", 8)));
}

TEST(Json, ParseRefusesJunkDepthAndTrailingText) {
    EXPECT_TRUE(pf::json::parseObject(R"({"a":[1,{"b":2}]})"));
    EXPECT_FALSE(pf::json::parseObject("[1]"));
    EXPECT_FALSE(pf::json::parse("{\"a\":1} x"));
    EXPECT_FALSE(pf::json::parse("{\"a\":1e999}"));
    EXPECT_FALSE(pf::json::parse(""));
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_FALSE(pf::json::parse(deep));
    EXPECT_TRUE(pf::json::parse(deep, 300));
    // Brackets inside strings do not count.
    EXPECT_TRUE(pf::json::parse("\"" + std::string(1000, '[') + "\\\"\""));
}

TEST(Json, TextHoldingANulIsNotJson) {
    using namespace std::string_literals;
    for (const std::string& text : {"{\"Currency\":5}\0junk"s, "{\"Currency\":5}\0"s, "\0{}"s,
                                    "{\"a\":\"x\0y\"}"s, "{\"Currency\":5}\0<html></html>"s}) {
        EXPECT_FALSE(pf::json::parse(text)) << text.size();
        // And a save text carrying one reads as no save at all.
        EXPECT_TRUE(dd::settings::decodeSaveText(pf::base64Encode(text)).is_null());
    }
}

TEST(Json, DumpNeverFailsAndNumbersReadBackExactly) {
    nlohmann::json v = {{"bad", std::string("\xff\xfe ok")}, {"third", 1.0 / 3}, {"tiny", 4.9e-324}};
    const std::string text = pf::json::dump(v);
    auto back = pf::json::parseObject(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["third"].get<double>(), 1.0 / 3);
    EXPECT_EQ((*back)["tiny"].get<double>(), 4.9e-324);
    EXPECT_TRUE(pf::json::allFinite(*back));
    EXPECT_FALSE(pf::json::allFinite({{"x", {1, {{"y", std::nan("")}}}}}));
}

}  // namespace
