// Form and URL encoding, the failed-reply rule, JSON number round trips and atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/net/reply.h"
#include "platform/net/url.h"
#include "platform/utf8.h"
#include "support/testgame.h"

namespace {

TEST(Encoding, FormAndPercentEncodingTable) {
    struct Case {
        std::string in, form, percent;
    };
    for (const Case& c : {Case{"abcXYZ019", "abcXYZ019", "abcXYZ019"},
                          Case{"a b", "a+b", "a%20b"},
                          Case{"a&b=c", "a%26b%3Dc", "a%26b%3Dc"},
                          Case{"100%", "100%25", "100%25"},
                          Case{"x+y", "x%2By", "x%2By"},
                          Case{"-._~", "%2D%2E%5F%7E", "-._~"},
                          Case{"/?#", "%2F%3F%23", "%2F%3F%23"},
                          Case{"\xC3\xA9", "%C3%A9", "%C3%A9"},
                          Case{std::string("a\0b", 3), "a%00b", "a%00b"},
                          Case{"", "", ""}}) {
        EXPECT_EQ(pf::formEncode(c.in), c.form) << c.in;
        EXPECT_EQ(pf::percentEncode(c.in), c.percent) << c.in;
        EXPECT_EQ(pf::percentDecode(c.form), c.in);
        EXPECT_EQ(pf::percentDecode(c.percent, false), c.in);
    }
    EXPECT_FALSE(pf::percentDecode("%4"));
    EXPECT_FALSE(pf::percentDecode("%zz"));
    EXPECT_EQ(pf::percentDecode("a+b", false), "a+b");
}

TEST(Encoding, FormBodyRoundTrip) {
    pf::FormBody body{{"name", "AB 12"}, {"savestring", "x=y&z"}};
    body.add("empty", "");
    EXPECT_EQ(body.str(), "name=AB+12&savestring=x%3Dy%26z&empty=");
    auto fields = pf::parseForm(body.str());
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3u);
    EXPECT_EQ((*fields)[1], (std::pair<std::string, std::string>{"savestring", "x=y&z"}));
    EXPECT_EQ((*fields)[2].second, "");
    EXPECT_FALSE(pf::parseForm("a=%G1"));
}

TEST(Encoding, QueryIsAppendedBeforeAnyFragment) {
    EXPECT_EQ(pf::withQuery("https://h/News.json", "timeStamp", "1798372800"), "https://h/News.json?timeStamp=1798372800");
    EXPECT_EQ(pf::withQuery("https://h/p?a=1#top", "b", "x y"), "https://h/p?a=1&b=x%20y#top");
}

TEST(Encoding, OnlyWebAddressesCount) {
    for (const char* ok : {"http://example.com", "https://example.com/a?b", "HTTPS://EXAMPLE.COM"}) EXPECT_TRUE(pf::isWebUrl(ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "doughdynasty://code", "https://", "http:///x",
                            "ftp://example.com", "", " https://example.com", "mailto:a@b.c"})
        EXPECT_FALSE(pf::isWebUrl(bad)) << bad;
}

TEST(Encoding, ServerTextBecomesBoundedPlainText) {
    using pf::utf8::plainText;
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    struct Row {
        std::string in;
        size_t max;
        bool oneLine;
        std::string out;
    };
    const Row rows[] = {
        {"Fresh cookies", 200, false, "Fresh cookies"},
        {"caf\xC3\xA9", 200, false, "caf\xC3\xA9"},
        {"caf\xC3\xA9", 4, false, "caf"},                                // never half a character
        {"a\xFF" "b", 200, false, "a" + bad + "b"},                        // stray byte
        {"\xC0\x80", 200, false, bad},                                     // overlong NUL
        {"\xED\xA0\x80", 200, false, bad},                                 // a surrogate
        {"\xF4\x90\x80\x80", 200, false, bad},                             // past U+10FFFF
        {std::string("a\0b", 3), 200, false, "a" + bad + "b"},
        {"two\nlines\r\n", 200, false, "two\nlines\r\n"},
        {"two\nlines\r\n", 200, true, "two lines  "},
        {"\xF0\x9F\x8D\xAA!", 4, false, "\xF0\x9F\x8D\xAA"},
        {"\xF0\x9F\x8D\xAA!", 3, false, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(plainText(r.in, r.max, r.oneLine), r.out) << r.in;
}

TEST(Replies, FailureRuleTable) {
    struct Case {
        bool isError;
        int status;
        std::string body;
        bool failed, json;
    };
    for (const Case& c : {Case{false, 200, "{\"a\":1}", false, true},
                          Case{false, 200, "day3time12:30", false, false},
                          Case{false, 200, "", false, false},
                          Case{true, 0, "", true, false},
                          Case{true, 200, "{\"a\":1}", true, false},
                          Case{false, 404, "{\"a\":1}", true, false},
                          Case{false, 503, "busy", true, false},
                          Case{false, 200, "<?xml version=\"1.0\"?>", true, false},
                          Case{false, 200, "<!DOCTYPE html>", true, false},
                          Case{false, 200, "\n  <!doctype html>", true, false},
                          Case{false, 200, "\xEF\xBB\xBF<?php error", true, false},
                          Case{false, 200, "<b>bold</b>", false, false},
                          Case{false, 200, "[1, 2", false, false},
                          Case{false, 0, "[1, 2]", false, true}}) {
        pf::HttpResponse r;
        r.isError = c.isError;
        r.status = c.status;
        r.body = c.body;
        EXPECT_EQ(pf::replyFailed(r), c.failed) << c.body << " / " << c.status;
        EXPECT_EQ(pf::decodeJsonReply(r).has_value(), c.json) << c.body << " / " << c.status;
        EXPECT_EQ(pf::textReply(r).has_value(), !c.failed);
    }
}

TEST(Json, DoublesReadBackBitForBit) {
    const double values[] = {1e308,
                             DBL_MAX,
                             -DBL_MAX,
                             1.7976931348623157e308,
                             DBL_MIN,
                             std::numeric_limits<double>::denorm_min(),
                             5e-324,
                             1e-300,
                             2.2250738585072009e-308,
                             0.1,
                             1.0 / 3.0,
                             2.0 / 3.0 * 1e72,
                             123456789012345678.0,
                             9007199254740993.0,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(1e308, 0.0),
                             -0.0,
                             0.0,
                             42.0};
    for (double v : values) {
        nlohmann::json table = {{"MasterLifetimeCurrency", v}, {"list", {v, v}}};
        std::string text = table.dump();
        nlohmann::json back = nlohmann::json::parse(text);
        double got = back["MasterLifetimeCurrency"].get<double>();
        EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << text;
        double inList = back["list"][1].get<double>();
        EXPECT_EQ(std::memcmp(&inList, &v, sizeof v), 0) << text;
    }
}

TEST(Json, NonFiniteNumbersDoNotSurviveAsNumbers) {
    nlohmann::json j = {{"a", std::numeric_limits<double>::infinity()}, {"b", std::nan("")}};
    nlohmann::json back = nlohmann::json::parse(j.dump());
    EXPECT_FALSE(back["a"].is_number());
    EXPECT_FALSE(back["b"].is_number());
    // Text that overflows a double is refused by the parser rather than read as infinity.
    EXPECT_TRUE(nlohmann::json::parse("[1e400]", nullptr, false).is_discarded());
}

class AtomicWrite : public ::testing::Test {
protected:
    dd::test::TempDir dir;
    pf::Files files{dir.path() / "Documents", dir.path() / "tmp"};
    std::filesystem::path save = files.documentPath("savefile2.qvd");
    void SetUp() override { ASSERT_TRUE(files.writeAtomic(save, "old save")); }
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    EXPECT_TRUE(files.writeAtomic(save, "new save"));
    EXPECT_EQ(files.readWhole(save), "new save");
    for (const auto& e : std::filesystem::directory_iterator(files.documentsDir()))
        EXPECT_EQ(e.path().filename(), "savefile2.qvd");
}

TEST_F(AtomicWrite, FailedWriteLeavesTheOldFileWhole) {
    // The temporary file cannot be made: something else sits where it would go.
    std::filesystem::path tmp = save;
    tmp += ".tmp";
    std::filesystem::create_directory(tmp);
    EXPECT_FALSE(files.writeAtomic(save, "new save that must not land"));
    EXPECT_EQ(files.readWhole(save), "old save");
}

TEST_F(AtomicWrite, WriteIntoAMissingFolderFailsCleanly) {
    EXPECT_FALSE(files.writeAtomic(files.documentsDir() / "no-such-folder" / "savefile2.qvd", "x"));
    EXPECT_EQ(files.readWhole(save), "old save");
}

TEST_F(AtomicWrite, FailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(files.documentsDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    bool wrote = files.writeAtomic(save, "new save");
    std::filesystem::permissions(files.documentsDir(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(files.readWhole(save), "old save");
}

}  // namespace
