// What the COMMON list charges and shows for a structure: the price with the weekday event's and
// the Structure Sale's factors, floored once, and the milestone bar's progress and label.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "core/globals.h"
#include "shops/commonstructuresscreen.h"
#include "shopworld.h"
#include "support/testgame.h"

namespace {

using namespace dd;
namespace cs = commonstructuresscreen;

TEST(StructurePrices, TheNextUnitIsFlooredOnceAfterTheEventAndSaleFactors) {
    struct Case {
        double owned;
        double event;
        int saleLevel;  // 1: no sale, 26: the sale's top (0.75)
        double price;
    } cases[] = {
        {0, 1, 1, 250},   {1, 1, 1, 325},   {2, 1, 1, 422},   {3, 1, 1, 549},
        {0, 1, 26, 187},  {1, 1, 26, 243},  {2, 1, 26, 316},  {3, 1, 26, 411},
        {0, 0.5, 1, 125}, {3, 0.5, 1, 274}, {3, 0.5, 26, 205}, {2, 1, 11, 380},
        {0, 2, 26, 375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " owned, event " << c.event << ", sale level " << c.saleLevel);
        test::TestGame g;
        buildingList::StructureRecord& s1 = buildingList::record(g.rt(), "s1");
        s1.quantityOwned = c.owned;
        g.rt().globals().eventStructPrice = c.event;
        gameList::upgrade(g.rt(), "EpicStructureSale").level = c.saleLevel;
        EXPECT_EQ(cs::price(g.rt(), s1), c.price);
    }
}

TEST(StructurePrices, TheMilestoneBarCountsFromTheLastMilestoneToTheNext) {
    struct Case {
        double owned;
        double percent;
        const char* label;
    } cases[] = {
        {0, 0, "0/10"},    {9, 90, "9/10"},     {10, 0, "0/15"},      {12, 100.0 * 2 / 15, "2/15"},
        {25, 0, "0/25"},   {99, 98, "49/50"},   {100, 0, "0/50"},     {999, 98, "49/50"},
        {1000, 100, "Max Level"}, {2500, 100, "Max Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        test::TestGame g;
        buildingList::StructureRecord& s1 = buildingList::record(g.rt(), "s1");
        s1.quantityOwned = c.owned;
        const cs::MilestoneBar bar = cs::milestoneBar(g.rt(), s1);
        EXPECT_NEAR(bar.percent, c.percent, 1e-9);
        EXPECT_EQ(bar.label, c.label);
    }
}

// The row shows what the list charges, with the sale bought in the save.
TEST(StructurePrices, ARowShowsItsSalePriceAndItsMilestoneAsSaved) {
    shoptest::ShopWorld w({{"Owneds1", 12}, {"GameLevelEpicStructureSale", 26}, {"PlayerCurrency", 1e9}});
    w.openStructures();
    const double expected = std::floor(250 * std::pow(1.3, 12) * 0.75);
    ASSERT_NE(w.row(0), nullptr);
    EXPECT_EQ(w.price(0)->text(), helper::formatNumber(expected));
    EXPECT_EQ(w.barLabel(0)->text(), "2/15");
    EXPECT_EQ(w.info(0)->text(), "Production: +2/sec\nYou have: 12");
    const double before = w.cookies();  // the structures have been paying meanwhile
    game::stopGameLoop(w.rt());          // and would pay during the tap
    w.tap(w.buy(0));
    EXPECT_EQ(w.cookies(), before - expected);
}

}  // namespace
