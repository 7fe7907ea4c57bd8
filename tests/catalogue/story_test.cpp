// The story ticker lines and the line the bakery points reach.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/newstickerlist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// Keys are the odd numbers from 1, so the last of 75 is 1 + 74 * 2 = 149. The loop relies on the
// table being walked in ascending key order.
TEST(Story, SeventyFiveLinesUnderOddKeys) {
    test::TestGame g;
    const auto& table = newstickerList::getNewsTable(g.rt());
    ASSERT_EQ(table.size(), 75u);
    std::set<std::string> distinct;
    int expected = 1;
    for (const auto& [key, entry] : table) {
        EXPECT_EQ(key, expected);
        expected += 2;
        const auto& text = entry.tickerText;
        EXPECT_GE(text.size(), 40u) << key;
        EXPECT_LE(text.size(), 170u) << key;
        EXPECT_EQ(text.find('<'), std::string::npos) << key;
        EXPECT_EQ(text.find('%'), std::string::npos) << key;
        distinct.insert(text);
    }
    EXPECT_EQ(distinct.size(), 75u);
    EXPECT_EQ(table.rbegin()->first, 149);
}

TEST(Story, LineForBakeryPoints) {
    test::TestGame g;
    auto& rt = g.rt();
    const auto& table = newstickerList::getNewsTable(rt);
    struct Case {
        double points;
        int key;
    };
    // Even points go up to the next odd key, so 2 gives 3 and 148 gives 149. Below 1 the first
    // line is used, above 149 the last, and NaN falls to the first.
    const Case cases[] = {{0, 1},     {-3, 1},    {1, 1},     {2, 3},     {3, 3},
                          {4, 5},     {13, 13},   {147, 147}, {148, 149}, {149, 149},
                          {300, 149}, {1e300, 149}, {std::nan(""), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const auto* entry = newstickerList::getNewsForPoints(rt, c.points);
        ASSERT_NE(entry, nullptr);
        // Addresses are compared: the result must be the table's own entry, not a copy.
        EXPECT_EQ(entry, &table.at(c.key));
    }
}

TEST(Story, GetNewsFollowsTheCookiesEverEarned) {
    test::TestGame g;
    auto& rt = g.rt();
    const auto& table = newstickerList::getNewsTable(rt);
    EXPECT_EQ(newstickerList::getNews(rt), &table.at(1));  // nothing earned yet
    // The points match the natural logarithm of the total, rounded down: 22027 is just above e^10
    // = 22026.47, giving 10, and the even 10 goes up to key 11.
    settings::saveVar(rt, "MasterLifetimeCurrency", 22027);  // 10 bakery points
    EXPECT_EQ(newstickerList::getNews(rt), &table.at(11));
    settings::saveVar(rt, "MasterLifetimeCurrency", 485165196);  // 20 points
    EXPECT_EQ(newstickerList::getNews(rt), &table.at(21));
}

}  // namespace
