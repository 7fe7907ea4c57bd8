/*
 * Checks how a collect count is turned into a mastery rank and what each row of the rank table
 * holds. The count look-up returns a rank name, which is also the key of that rank's row in the
 * table, so the thresholds in the first test have to agree with the amounts in the second.
 */
#include <gtest/gtest.h>

#include "catalogue/masterylist.h"
#include "support/testgame.h"

namespace {

namespace ms = dd::masteryList;
using dd::test::TestGame;

// A threshold is inclusive and fractions are not rounded up: 49999.75 is still "None", while 50000
// is "Bronze". Counts beyond the last threshold stay at "Crystal".
TEST(MasteryList, RankForACollectCount) {
    TestGame g;
    struct Row {
        double count;
        const char* rank;
    };
    for (const Row& row : {Row{0, "None"}, Row{49999, "None"}, Row{49999.75, "None"}, Row{50000, "Bronze"},
                           Row{199999.5, "Bronze"}, Row{200000, "Silver"}, Row{500000, "Gold"},
                           Row{999999, "Gold"}, Row{1000000, "Emerald"}, Row{2500000, "Crystal"},
                           Row{1e12, "Crystal"}})
        EXPECT_EQ(ms::getRankForCollectCount(g.rt(), row.count), row.rank) << row.count;
}

TEST(MasteryList, RankTable) {
    TestGame g;
    const auto& table = ms::rankTable(g.rt());
    // Five earned ranks plus "None", which has a row of its own so that a count below 50000 still
    // finds an entry.
    ASSERT_EQ(table.size(), 6u);
    struct Row {
        const char* key;
        const char* displayName;
        const char* imgName;
        double amount;
        double boost;
    };
    for (const Row& row : {Row{"Bronze", "Master I", "MasteryStar_blue.png", 50000, 3},
                           Row{"Silver", "Master II", "MasteryStar_red.png", 200000, 9},
                           Row{"Gold", "Master III", "MasteryStar_yellow.png", 500000, 36},
                           Row{"Emerald", "Master IV", "MasteryStar_green.png", 1000000, 180},
                           Row{"Crystal", "Master V", "MasteryStar_purple.png", 2500000, 1080}}) {
        const ms::MasteryRank& r = table.at(row.key);
        EXPECT_EQ(r.name, row.key);
        EXPECT_EQ(r.displayName, row.displayName);
        EXPECT_EQ(r.imgName, row.imgName);
        EXPECT_EQ(r.amount, row.amount);
        EXPECT_EQ(r.boost, row.boost);
        // This stays at 3 for all five earned ranks, while boost climbs from 3 to 1080; the two
        // must not be mixed up.
        EXPECT_EQ(r.individualBoost, 3);
        EXPECT_EQ(r.imgW, 40);
        EXPECT_EQ(r.imgH, 40);
    }
    // The text is built to show thousands separators in the amount and, from 1,000 up, in the
    // boost as well.
    EXPECT_EQ(table.at("Bronze").infoText,
              "Collect a cookie 50,000 times to reach Master I.\n\nA cookie with rank Master I gets a 3x boost!");
    EXPECT_EQ(table.at("Crystal").infoText,
              "Collect a cookie 2,500,000 times to reach Master V.\n\nA cookie with rank Master V gets a 1,080x boost!");
    const ms::MasteryRank& none = table.at("None");
    // A boost of 1 leaves a product unchanged, so an unranked cookie needs no special case when
    // multiplying.
    EXPECT_EQ(none.boost, 1);
    EXPECT_TRUE(none.displayName.empty());
    EXPECT_TRUE(none.imgName.empty());
    EXPECT_EQ(none.amount, 0);
}

}  // namespace
