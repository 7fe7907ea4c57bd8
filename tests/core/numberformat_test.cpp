// The number formatter: the table of shown amounts, the digits of large doubles, the suffix
// ladder, and the 14-digit form of numbers joined into texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "core/numberformat.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace dd {
namespace {

using numberformat::formatNumber;
using numberformat::formatNumberChunk;

// Gives the reference digits: the double printed as a whole number, with ties going to the even
// neighbour. The largest double has 309 digits, so 400 characters leave room for a sign and the
// terminator.
std::string printed(double n) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
}

TEST(NumberFormat, ShownAmounts) {
    struct Row {
        double n;
        // Expected both without a style and with "Short".
        const char* shortForm;
        // Expected with "Long" and with a style name that is not known.
        const char* longForm;
    };
    // The length of the rounded text, minus sign included, decides the form. The short form takes
    // a suffix from 7 characters and the long form from 16. The fraction is cut and not rounded:
    // 1999999 gives 1.999, while a three-digit group keeps two decimals, as in 123.45. A fraction
    // of zeros is dropped, but 1.200 keeps its trailing ones. Ties round to even, so 2.5 shows 2
    // and 3.5 shows 4. Negative numbers get no suffix: -123456 already has 7 characters, so its
    // short form is bare digits.
    const Row rows[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {999999, "999,999", "999,999"},
        {1000000, "1 a", "1,000,000"},
        {1000100, "1 a", "1,000,100"},
        {1200000, "1.200 a", "1,200,000"},
        {1234567, "1.234 a", "1,234,567"},
        {1999999, "1.999 a", "1,999,999"},
        {12345678, "12.345 a", "12,345,678"},
        {123456789, "123.45 a", "123,456,789"},
        {1000000000, "1 b", "1,000,000,000"},
        {23000000000, "23 b", "23,000,000,000"},
        {999999999999999, "999.99 c", "999,999,999,999,999"},
        {1e15, "1 d", "1 d"},
        {1e16, "10 d", "10 d"},
        {2.5, "2", "2"},
        {3.5, "4", "4"},
        {1234567.5, "1.234 a", "1,234,568"},
        {-1234, "-1,234", "-1,234"},
        {-123456, "-123456", "-123,456"},
        {-1234567, "-1234567", "-1,234,567"},
        {-1e16, "-10000000000000000", "-10000000000000000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(formatNumber(r.n), r.shortForm);
        EXPECT_EQ(formatNumber(r.n, "Short"), r.shortForm);
        EXPECT_EQ(formatNumber(r.n, "Long"), r.longForm);
        EXPECT_EQ(formatNumber(r.n, "anything else"), r.longForm);
    }
}

TEST(NumberFormat, ChunksSplitTheSuffixOffFromSevenCharactersWhateverTheStyle) {
    using P = std::pair<std::string, std::string>;
    // The suffix carries its own leading space, so joining the two parts gives the short form.
    EXPECT_EQ(formatNumberChunk(1234567), (P{"1.234", " a"}));
    // formatNumber would give 1,234,567 for this style, but the chunk form splits it all the same.
    EXPECT_EQ(formatNumberChunk(1234567, "Long"), (P{"1.234", " a"}));
    EXPECT_EQ(formatNumberChunk(123456), (P{"123,456", ""}));
    EXPECT_EQ(formatNumberChunk(-1234567), (P{"-1234567", ""}));
    EXPECT_EQ(formatNumberChunk(1e16), (P{"10", " d"}));
}

TEST(NumberFormat, SuffixLadderByLengthOfTheRoundedText) {
    // The letter each length takes, as ranges of lengths.
    struct Rung {
        // Both ends are inclusive.
        std::size_t from, to;
        char letter;
    };
    std::vector<Rung> ladder;
    // Each letter covers three lengths: a takes 7 to 9 and z takes 82 to 84. The capitals go on
    // from A at 85 to M at 123, and N takes everything longer.
    for (int i = 0; i < 26; ++i) ladder.push_back({7 + 3u * i, 9 + 3u * i, static_cast<char>('a' + i)});
    for (int i = 0; i < 13; ++i) ladder.push_back({85 + 3u * i, 87 + 3u * i, static_cast<char>('A' + i)});
    ladder.push_back({124, 400, 'N'});
    // These two check the table itself, at z and at M, before it is used to judge the formatter.
    ASSERT_EQ(ladder[25].from, 82u);
    ASSERT_EQ(ladder[38].to, 123u);

    // A factor below 10 adds at most one digit per step, so no length is skipped. The loop ends
    // when the product overflows to infinity.
    for (double n = 1e6; std::isfinite(n); n *= 7.3) {
        const std::size_t len = printed(n).size();
        char want = 0;
        for (const Rung& r : ladder)
            if (len >= r.from && len <= r.to) want = r.letter;
        SCOPED_TRACE(printed(n));
        const std::string got = formatNumber(n);
        // If no rung matched, want would still be 0 and this would fail.
        EXPECT_EQ(got.substr(got.size() - 2), (std::string{' ', want}));
    }
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::max()).back(), 'N');
}

TEST(NumberFormat, DigitsAreTheExactValueOfTheDouble) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> exponent(0, 308);
    for (int i = 0; i < 20000; ++i) {
        // A random exponent spreads the samples evenly over the lengths, where a uniform value
        // would nearly always be huge. The second factor moves about half of them off the plain
        // power, and even the largest product stays finite.
        const double n = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : 1.000123);
        const std::string exact = printed(n);
        const std::string shown = formatNumber(n, "Long");
        std::string digits;
        // Below 16 characters the long form shows every digit, so only the commas have to be
        // removed.
        if (exact.size() < 16) {
            for (char c : shown)
                if (c != ',') digits.push_back(c);
            ASSERT_EQ(digits, exact);
        } else {
            // The mantissa is the leading digits, never rounded.
            const std::string mantissa = formatNumberChunk(n).first;
            for (char c : mantissa)
                if (c != '.') digits.push_back(c);
            // Finding the digits at position 0 means they are a prefix of the exact text.
            ASSERT_EQ(exact.rfind(digits, 0), 0u) << exact << " shown as " << shown;
            ASSERT_EQ(shown, mantissa + formatNumberChunk(n).second);
        }
    }
    // 1e22 is exactly representable as a double, so its digits are a one and zeros. It has 23 of
    // them, which puts it on the f rung with two digits before the point.
    EXPECT_EQ(formatNumber(1e22, "Long"), "10 f");
    EXPECT_EQ(formatNumber(1e23, "Long"), "99.999 f");  // the double just below 1e23
}

TEST(NumberFormat, NumbersOfOneHundredTwentyFourDigitsOrMoreShowOnlyTheirLeadingGroup) {
    // The doubles nearest these powers of ten lie just below them.
    EXPECT_EQ(formatNumber(1e123), "999.99 M");  // 123 digits
    // N has no upper end, so the suffix stops telling sizes apart: this and 1e129 read the same.
    EXPECT_EQ(formatNumber(1e126), "999.99 N");
    EXPECT_EQ(formatNumber(1e129), "999.99 N");
    EXPECT_EQ(formatNumber(2e123), "1.999 N");
    // This has 201 digits, so the leading group has three, and the zeros after 350 are dropped.
    EXPECT_EQ(formatNumber(3.5e200), "350 N");
}

TEST(NumberFormat, NonFiniteNumbersShowPlainTexts) {
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatNumber(-std::numeric_limits<double>::infinity(), "Long"), "-Infinity");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(NumberFormat, NumberTypeIsWrittenBackAndChangesNoFormatting) {
    test::TestGame g;
    numberformat::reloadNumberFormatType(g.rt());
    EXPECT_EQ(settings::loadString(g.rt(), "NumberType"), "Long");
    // Joins the default and the long form, so one comparison below covers both.
    const std::string before = formatNumber(1234567) + formatNumber(1234567, "Long");

    settings::saveVar(g.rt(), "NumberType", "Short");
    numberformat::reloadNumberFormatType(g.rt());
    EXPECT_EQ(settings::loadString(g.rt(), "NumberType"), "Short");
    EXPECT_EQ(formatNumber(1234567) + formatNumber(1234567, "Long"), before);

    settings::saveVar(g.rt(), "NumberType", 12);  // not a style: read as absent
    numberformat::reloadNumberFormatType(g.rt());
    EXPECT_EQ(settings::loadString(g.rt(), "NumberType"), "Long");
}

TEST(NumberText, FourteenSignificantDigits) {
    // The binary sum is not exactly 2.01, and 14 digits are few enough to hide the error.
    EXPECT_EQ(numberformat::numberText(0.67 + 0.67 + 0.67), "2.01");
    EXPECT_EQ(numberformat::numberText(100), "100");
    EXPECT_EQ(numberformat::numberText(0.5), "0.5");
    EXPECT_EQ(numberformat::numberText(99999999999999), "99999999999999");
    // This number has 15 digits, one more than the precision, so it switches to the exponent form.
    EXPECT_EQ(numberformat::numberText(1e14), "1e+14");
    EXPECT_EQ(numberformat::numberText(-2.5e-7), "-2.5e-07");
    std::mt19937_64 rng(3);
    for (int i = 0; i < 20000; ++i) {
        double d;
        const std::uint64_t bits = rng();
        // Copying random bits into a double reaches every exponent, both signs and very small
        // values. Infinities and NaN also turn up and are skipped, as only finite numbers are
        // compared with printf.
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14g", d);
        ASSERT_EQ(numberformat::numberText(d), buf);
    }
}

}  // namespace
}  // namespace dd
