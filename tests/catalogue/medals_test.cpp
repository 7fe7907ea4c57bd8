// Medals: the table, the count, the upload as one percent-encoded form POST, and reading
// another player's medal text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/medallist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/http.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// Takes 8 bits per byte and emits a character for each 6. For "A" (65), bits becomes 2 and 65 >> 2
// is 16, giving Q; the tail step gives 16 again, and padding completes "QQ==". Bytes are read as
// unsigned, so those above 127 don't spread their sign into val.
std::string b64(const std::string& in) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out += chars[(val >> bits) & 63];
            bits -= 6;
        }
    }
    // Runs only when bits are left over. After a multiple of three bytes the counter is back at -6
    // and nothing is added.
    if (bits > -6) out += chars[((val << 8) >> (bits + 8)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

std::string unb64(const std::string& in) {
    std::string out;
    int val = 0, bits = -8;
    for (char c : in) {
        const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::strchr(chars, c);
        // Stops at padding or at the first foreign character and keeps what was decoded so far, so
        // a damaged text gives a short result rather than an error.
        if (c == '=' || !p) break;
        val = (val << 6) + int(p - chars);
        bits += 6;
        if (bits >= 0) {
            out += char((val >> bits) & 0xFF);
            bits -= 8;
        }
    }
    return out;
}

// Reads an application/x-www-form-urlencoded body the way a standard form reader does.
std::map<std::string, std::string> readForm(const std::string& body) {
    // A plus becomes a blank and %XX becomes one byte. An escape needs two characters after the
    // percent sign; in "a%2" there is only one, so the percent sign is kept as it stands.
    auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> form;
    std::size_t start = 0;
    // The comparison includes the end so that an empty last field is still read. After the last
    // field, start is size + 1 and the loop ends. An empty body yields a single entry with an
    // empty name.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so an escaped "=" or "&" inside a value is not taken
        // for a separator. Only the first "=" splits, a field without one gets an empty value, and
        // a repeated name keeps its last value.
        form[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return form;
}

// The fake client records requests and leaves it to the test to answer them, so uploads can be
// counted straight after a call without running frames.
struct MedalGame : ::testing::Test {
    test::TestGame g;
    pf::FakeHttp http;
    void SetUp() override { g.services().http = &http; }
    Runtime& rt() { return g.rt(); }
};

// A save without a code still builds the full table of eight, and building it must send nothing.
TEST_F(MedalGame, FreshSaveCountsNoneAndUploadsNothingWithoutACode) {
    const auto& table = medalList::medalList(rt());
    ASSERT_EQ(table.size(), 8u);
    for (auto key : medalList::kMedalOrder) {
        const auto& m = table.find(key)->second;
        EXPECT_EQ(m.name, key);
        EXPECT_EQ(m.gotMedal, 0);
        EXPECT_EQ(m.imgW, 90);
        EXPECT_EQ(m.imgH, 90);
        EXPECT_FALSE(m.displayName.empty());
        EXPECT_FALSE(m.info.empty());
    }
    EXPECT_EQ(table.at("LaunchCount").displayName, "Hardcore Collector");
    EXPECT_EQ(table.at("LaunchCount").info, "Play Dough Dynasty 1,500 times.");
    EXPECT_EQ(table.at("RainbowStorm").imgName, "Milk_almond");
    auto ft = medalList::getFoundAndTotal(rt());
    EXPECT_EQ(ft.found, 0);
    EXPECT_EQ(ft.total, 8);
    EXPECT_TRUE(http.requests().empty());

    auto text = nlohmann::json::parse(unb64(medalList::medalText(rt())));
    ASSERT_EQ(text.size(), 8u);
    for (auto key : medalList::kMedalOrder) EXPECT_EQ(text.at(std::string(key)), 0) << key;

    // An empty code is no code either.
    settings::saveVar(rt(), "PlayerServerCode", "");
    medalList::uploadData(rt());
    EXPECT_TRUE(http.requests().empty());
}

// The count and the table differ in when they look at the save: getFoundAndTotal() reads it on
// each call, while the table keeps what it read when first built. Only the integer 1 counts, so
// the 5 and the string "1" are left out and two remain.
TEST_F(MedalGame, CountReadsTheSaveAfreshAndOnlyExactOnes) {
    settings::saveVar(rt(), "MedalBoost", 1);
    settings::saveVar(rt(), "MedalLevelUp", 1);
    settings::saveVar(rt(), "MedalLifetime", 5);      // not a flag
    settings::saveVar(rt(), "MedalDailyGift", "1");   // wrong type
    EXPECT_EQ(medalList::getFoundAndTotal(rt()).found, 2);
    // This first call builds the table. The CookieSheet medal is saved after it, so the count
    // rises to 3 while the table's entry stays at 0.
    EXPECT_EQ(medalList::medalList(rt()).at("Boost").gotMedal, 1);
    EXPECT_EQ(medalList::medalList(rt()).at("Lifetime").gotMedal, 0);

    settings::saveVar(rt(), "MedalCookieSheet", 1);
    EXPECT_EQ(medalList::getFoundAndTotal(rt()).found, 3);
    EXPECT_EQ(medalList::medalList(rt()).at("CookieSheet").gotMedal, 0);  // read once
}

TEST_F(MedalGame, UploadIsOnePercentEncodedPostOnFirstLoad) {
    // Holds characters with a meaning in a form or URL, so a skipped escape changes the decoded
    // name or the number of separators.
    const std::string code = "ab+c/d=e&f g%";
    settings::saveVar(rt(), "PlayerServerCode", code);
    settings::saveVar(rt(), "MedalBoost", 1);
    settings::saveVar(rt(), "MedalLevelUp", 1);
    g.config().set("serverDomain", "http://content.test");

    medalList::medalList(rt());
    medalList::medalList(rt());  // built once: nothing more is sent
    ASSERT_EQ(http.requests().size(), 1u);
    const auto& req = http.requests()[0].request;
    EXPECT_EQ(req.method, "POST");
    const auto now = g.clock().epochSeconds();
    EXPECT_EQ(req.url, "http://content.test/uploadplayermedals.php?timeStamp=" + std::to_string(now));
    EXPECT_EQ(req.headers.at("Content-Type"), "application/x-www-form-urlencoded");

    // No raw separator or Base64 character is left inside the values.
    EXPECT_EQ(req.body.rfind("name=", 0), 0u);
    // One "&" between the two fields and one "=" in each are all that may remain. The code has
    // both characters itself, and Base64 padding adds "=", so any unescaped one raises these
    // counts.
    EXPECT_EQ(std::count(req.body.begin(), req.body.end(), '&'), 1);
    EXPECT_EQ(std::count(req.body.begin(), req.body.end(), '='), 2);
    EXPECT_NE(req.body.find("%2B"), std::string::npos);  // a literal plus, not a blank
    EXPECT_EQ(req.body.find(' '), std::string::npos);

    auto form = readForm(req.body);
    ASSERT_EQ(form.size(), 2u);
    // The round trip shows that the escaping loses nothing; the counts above alone would also pass
    // if characters were dropped.
    EXPECT_EQ(form.at("name"), code);
    EXPECT_EQ(form.at("medalstring"), medalList::medalText(rt()));
    auto medals = nlohmann::json::parse(unb64(form.at("medalstring")));
    EXPECT_EQ(medals.size(), 8u);
    EXPECT_EQ(medals.at("Boost"), 1);
    EXPECT_EQ(medals.at("LevelUp"), 1);
    EXPECT_EQ(medals.at("Lifetime"), 0);

    // The reply changes nothing, whether it fails or not.
    pf::HttpResponse failed;
    failed.isError = true;
    EXPECT_TRUE(http.answer("uploadplayermedals", failed));
    EXPECT_EQ(medalList::getFoundAndTotal(rt()).found, 2);

    // An explicit call later sends again.
    medalList::uploadData(rt());
    EXPECT_EQ(http.requests().size(), 2u);
}

// The first medalList() call uploads by itself, so an uploadData() that builds the table on its
// way could send twice. Exactly one request is expected. The base address comes from the globals
// here, as the configuration sets none.
TEST_F(MedalGame, UploadDataOnAFreshGameSendsOnceToTheFixedServerBase) {
    settings::saveVar(rt(), "PlayerServerCode", "C0DE");
    rt().globals().serverDomain = "http://fixed.test";
    medalList::uploadData(rt());
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].request.url,
              "http://fixed.test/uploadplayermedals.php?timeStamp=" + std::to_string(g.clock().epochSeconds()));
}

TEST_F(MedalGame, WithoutAnyServerBaseTheDefaultIsUsed) {
    settings::saveVar(rt(), "PlayerServerCode", "C0DE");
    medalList::medalList(rt());
    ASSERT_EQ(http.requests().size(), 1u);
    // Only the scheme is checked, so the default address can change without touching this test.
    EXPECT_EQ(http.requests()[0].request.url.rfind("https://", 0), 0u);
}

TEST(MedalText, AnotherPlayersMedalsAreReadDefensively) {
    using medalList::decodeMedalText;
    // Builds a complete map with the same value for each medal, since the decoder is expected to
    // fill in medals the text leaves out.
    auto all = [](int v) {
        medalList::MedalFlags f;
        for (auto key : medalList::kMedalOrder) f[std::string(key)] = v;
        return f;
    };
    // Starts from all zeros and sets the named medals, so a comparison also fails if the decoder
    // reports a medal too many.
    auto only = [&](std::initializer_list<const char*> keys) {
        auto f = all(0);
        for (auto k : keys) f[k] = 1;
        return f;
    };

    EXPECT_EQ(decodeMedalText(b64(R"({"Boost":1,"LevelUp":1,"Lifetime":0})")), only({"Boost", "LevelUp"}));
    // Unknown members are dropped; values other than exactly 0 or 1 count as not earned.
    EXPECT_EQ(decodeMedalText(b64(R"({"Boost":1,"Admin":1,"__proto__":{"x":1}})")), only({"Boost"}));
    // The number is compared by value, so 1.0 counts as 1, but the type must be numeric: "1" and
    // true are not accepted.
    EXPECT_EQ(decodeMedalText(b64(R"({"Boost":2,"LevelUp":"1","DailyGift":true,"Lifetime":-1,"CookieSheet":1.0})")),
              only({"CookieSheet"}));
    // An empty object is a valid text with no medals earned, which differs from the empty optional
    // returned for the inputs below.
    EXPECT_EQ(decodeMedalText(b64("{}")), all(0));

    // Not a medal text at all.
    EXPECT_FALSE(decodeMedalText(""));
    EXPECT_FALSE(decodeMedalText("not base64!"));
    EXPECT_FALSE(decodeMedalText("eyJCb29zdCI6MX0"));  // padding missing
    // Valid JSON is not enough: an array here and a bare string below are refused because the top
    // level must be an object.
    EXPECT_FALSE(decodeMedalText(b64("[1,1,1]")));
    EXPECT_FALSE(decodeMedalText(b64("{\"Boost\":1")));
    EXPECT_FALSE(decodeMedalText(b64("\"Boost\"")));
    // This is a well-formed object, and unknown members alone are merely dropped, so what sets it
    // apart is its size of more than 5000 characters.
    EXPECT_FALSE(decodeMedalText(b64("{\"Boost\":1,\"pad\":\"" + std::string(5000, 'x') + "\"}")));

    // What we upload reads back the same.
    test::TestGame g;
    settings::saveVar(g.rt(), "MedalRainbowStorm", 1);
    // Ties the writer to the reader: a change to the format on one side only fails here.
    EXPECT_EQ(decodeMedalText(medalList::medalText(g.rt())), only({"RainbowStorm"}));
}

}  // namespace
