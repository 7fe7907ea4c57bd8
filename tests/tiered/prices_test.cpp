// The numbers and texts of the tiered kit, pinned in tables: prices summed term by term and
// floored once where each screen floors them, the Structure Sale factor, the header's boost text,
// milestone titles and messages, and the quick quantity toggles' cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/buildinglist.h"
#include "core/settings.h"
#include "platform/display.h"
#include "shops/changebuyspeedquick.h"
#include "tieredworld.h"
#include "tiered/milestones.h"
#include "tiered/prices.h"

namespace {

using namespace dd;
using tieredtest::TieredWorld;

TEST(TieredPrices, UnitsAreSummedFromTheCountOwnedAndFlooredOnceAfterTheFactors) {
    struct Row {
        const char* what;
        double base, growth, owned;
        int n;
        double event, discount, price;
    } rows[] = {
        {"the first unit", 20, 1.15, 0, 1, 1, 1, 20},
        {"the fourth", 20, 1.15, 3, 1, 1, 1, std::floor(20 * 1.15 * 1.15 * 1.15)},
        // Units 4 to 13: 20 x 1.15^3 x (1.15^10 - 1) / 0.15 = 617.588..., floored after both factors.
        {"ten from three owned", 20, 1.15, 3, 10, 1, 1, 617},
        {"with an event and a sale", 20, 1.15, 3, 10, 2, 0.755, 932},
        // Floored unit by unit these would cost 0, floored before the sale 1.5.
        {"the units are summed before the floor", 0.6, 1, 0, 3, 1, 1, 1},
        {"the sale comes before the floor", 1, 1, 0, 3, 1, 0.5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(tieredprices::unitsPrice(row.base, row.growth, row.owned, row.n, row.event, row.discount), row.price);
    }
}

TEST(TieredPrices, LevelsClimbByTheirFactorFromTheLevelNow) {
    // 1500 a first level at 1.6: level 0 costs 1500, level 1 2400; ten from 0 sum to
    // 1500 x (1.6^10 - 1) / 0.6 before the floor.
    EXPECT_EQ(tieredprices::levelsPrice(1500, 0, 1, 1.6), 1500);
    EXPECT_EQ(tieredprices::levelsPrice(1500, 1, 1, 1.6), 2400);
    EXPECT_EQ(tieredprices::levelsPrice(1500, 0, 10, 1.6), std::floor(1500 * (std::pow(1.6, 10) - 1) / 0.6));
    EXPECT_EQ(tieredprices::levelsPrice(1500, 80, 0, 1.6), 0);
}

TEST(TieredPrices, TheStructureSaleFactorIsReadAtItsLevel) {
    struct Row {
        double level, factor;
    } rows[] = {{1, 1}, {2, 0.995}, {50, 0.755}};
    for (const Row& row : rows) {
        TieredWorld w(nlohmann::json{{"GameLevelStructureDiscount", row.level}});
        EXPECT_DOUBLE_EQ(tieredprices::structureDiscount(w.rt()), row.factor) << row.level;
    }
}

TEST(TieredPrices, TheSuperHeaderTextByTheBoost) {
    struct Row {
        double boost;
        const char* text;
    } rows[] = {
        {1, "Total Boost +0%"},
        {1.001, "Total Boost +0.5%"},  // above 0 and below 0.5 reads 0.5
        {1.005, "Total Boost +0.5%"},
        {1.25, "Total Boost +25%"},
        {1.123, "Total Boost +12.3%"},
        {10.99, "Total Boost +999%"},
        {11, "Total Boost +1,000%"},  // grouped from 1000 on
        {101, "Total Boost +10,000%"},
    };
    for (const Row& row : rows) EXPECT_EQ(tieredprices::totalBoostText(row.boost), row.text) << row.boost;
}

TEST(TieredPrices, MilestoneTitlesAndMessages) {
    EXPECT_EQ(tieredprices::boostTitle(1.5), "1.5x Boost");
    EXPECT_EQ(tieredprices::boostTitle(10), "10x Boost");
    EXPECT_EQ(tieredmilestones::tierMessage(4)("200", "4"),
              "Get at least 200 of each Tier 4 Structure and then all Tier 4 Structures will get an extra 4x boost!");
    EXPECT_EQ(tieredmilestones::superMessage()("1", "1.5"),
              "Get at least 1 of each Super Structure and then all Super Structures will get an extra 1.5x boost!");
}

TEST(TieredPrices, TheQuickTogglesStepThroughTheirCycles) {
    TieredWorld w;
    buyquantity::BuyQuantityButton& quick = changebuyspeedquick::create(w.rt(), nullptr, "StructureBuySpeed");
    buyquantity::BuyQuantityButton& small = changebuyspeedquicksmallincrements::create(w.rt(), nullptr, "SpecialStructSpeed");
    EXPECT_EQ(quick.shownLabel()->text(), "x1");
    EXPECT_FALSE(quick.infoBadge()->alpha > 0);
    for (double want : {10.0, 100.0, 1.0}) {
        quick.didTap();
        EXPECT_EQ(settings::loadNumber(w.rt(), "StructureBuySpeed", 0), want);
    }
    for (double want : {5.0, 25.0, 1.0}) {
        small.didTap();
        EXPECT_EQ(settings::loadNumber(w.rt(), "SpecialStructSpeed", 0), want);
        EXPECT_EQ(small.shownLabel()->text(), "x" + std::to_string(static_cast<int>(want)));
    }
    // A value outside the cycle shows no label and stays as it is.
    settings::saveVar(w.rt(), "StructureBuySpeed", 7);
    quick.relabel();
    EXPECT_EQ(quick.shownLabel(), nullptr);
    quick.didTap();
    EXPECT_EQ(settings::loadNumber(w.rt(), "StructureBuySpeed", 0), 7);
}

}  // namespace
