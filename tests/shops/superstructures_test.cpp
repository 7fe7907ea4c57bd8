// The super-structure tab played headless: the rows unlocking one after another, a purchase at an
// exact balance and a refusal, the hold that buys every holdToBuySpeed / 6 ms with the effects
// gated to one attempt in seven, and the achievements unlocked after every attempt.
#include <gtest/gtest.h>

#include "catalogue/achievementmanager.h"
#include "catalogue/buildinglist.h"
#include "collections/recordworld.h"
#include "core/currencymanager.h"
#include "scene/game.h"
#include "shops/chunkrow.h"
#include "shops/superstructuresscreen.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

superstructuresscreen::List& openTab(RecordWorld& w) {
    return w.open([](Runtime& rt) -> superstructuresscreen::List& { return superstructuresscreen::openPanel(rt); },
                  400);
}

shops::ChunkRow& row(superstructuresscreen::List& tab, int i) { return *tab.list().rows()[static_cast<std::size_t>(i)]; }

double rainbow(RecordWorld& w) { return currencymanager::getCurrencyAvailableHard(w->rt()); }
void setRainbow(RecordWorld& w, double n) { currencymanager::setCurrencyAvailableHard(w->rt(), n); }
double owned(RecordWorld& w, const std::string& key) { return buildingList::record(w->rt(), key).quantityOwned; }

void tapBuy(RecordWorld& w, shops::ChunkRow& r) {
    w.tap(r.buyButton());
    w->advance(20);
}

}  // namespace

TEST(SuperStructures, RowsUnlockOneAfterAnotherAndAPurchaseAtAnExactBalanceChangesItAll) {
    RecordWorld w({}, true);
    superstructuresscreen::List& tab = openTab(w);
    ASSERT_EQ(tab.list().rows().size(), 10u);
    EXPECT_EQ(tab.totalLabel()->text(), "Total Boost +0%");
    EXPECT_EQ(row(tab, 0).title()->text(), "Super Grandma");
    // The boost of one unit, before milestones.
    EXPECT_EQ(row(tab, 0).info()->text(), "Boost: +1%\nYou have: 0");
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(tab, i).title()->text(), "???");
        EXPECT_FALSE(row(tab, i).buyButton()->isVisible);
    }
    w.shoot("superstructures_fresh");

    const double first = superstructuresscreen::price(w->rt(), "SuperGrandma");
    EXPECT_DOUBLE_EQ(first, buildingList::record(w->rt(), "SuperGrandma").baseCost);
    setRainbow(w, first);
    const double structs = w->savedNumber("StatTotalStructsBought"), jar = w->savedNumber("TipJarValue");
    const int buys = w->played("buy");
    tapBuy(w, row(tab, 0));
    EXPECT_DOUBLE_EQ(rainbow(w), 0);
    EXPECT_DOUBLE_EQ(owned(w, "SuperGrandma"), 1);
    EXPECT_DOUBLE_EQ(w->savedNumber("OwnedSuperGrandma"), 1);
    EXPECT_DOUBLE_EQ(w->savedNumber("StatTotalStructsBought"), structs + 1);
    // 2 a unit, doubled for a member.
    EXPECT_DOUBLE_EQ(w->savedNumber("TipJarValue"), jar + 2 * 2);
    EXPECT_EQ(w->played("buy"), buys + 1);
    EXPECT_EQ(row(tab, 0).info()->text(), superstructuresscreen::boostText(w->rt(), "SuperGrandma"));
    EXPECT_EQ(row(tab, 0).info()->text(), "Boost: +1%\nYou have: 1");
    // The next row opens; the one after it stays locked.
    EXPECT_EQ(row(tab, 1).title()->text(), "Super RV");
    EXPECT_TRUE(row(tab, 1).buyButton()->isVisible);
    EXPECT_EQ(row(tab, 2).title()->text(), "???");
    // The price grows by costAddedEachTime, floored.
    const auto& r = buildingList::record(w->rt(), "SuperGrandma");
    EXPECT_DOUBLE_EQ(row(tab, 0).cost(), std::floor(r.baseCost * r.costAddedEachTime));
    EXPECT_EQ(tab.totalLabel()->text(), superstructuresscreen::totalText(w->rt()));

    // One short: the shortage float, nothing changes.
    setRainbow(w, row(tab, 0).cost() - 1);
    const int refusals = w->played("notenough");
    tapBuy(w, row(tab, 0));
    EXPECT_EQ(w->played("notenough"), refusals + 1);
    EXPECT_NE(w->driver().firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_DOUBLE_EQ(owned(w, "SuperGrandma"), 1);
    EXPECT_DOUBLE_EQ(rainbow(w), row(tab, 0).cost() - 1);
    w->advance(2500);
    w.shoot("superstructures_bought");
}

TEST(SuperStructures, HoldingBuysEveryHoldToBuySpeedOverSixWithTheEffectsOfOneAttemptInSeven) {
    RecordWorld w;
    superstructuresscreen::List& tab = openTab(w);
    setRainbow(w, 1e12);
    const int buys = w->played("buy");
    const pf::Point at = pf::Driver::centre(*row(tab, 0).buyButton());
    w->driver().press(at.x, at.y);
    // The delay, then a repeat every 100 / 6 ms: one a frame.
    w->advance(w->gl().holdToBuyDelay - 20);
    EXPECT_DOUBLE_EQ(owned(w, "SuperGrandma"), 0);
    w->advance(20 + 500);
    const double held = owned(w, "SuperGrandma");
    EXPECT_GE(held, 28);
    EXPECT_LE(held, 31);
    w->driver().release(at.x, at.y);
    w->advance(20);
    const double total = owned(w, "SuperGrandma");
    EXPECT_DOUBLE_EQ(total, held + 1);
    EXPECT_DOUBLE_EQ(w->savedNumber("OwnedSuperGrandma"), total);
    // Attempts 1, 8, 15 ... play the sound.
    EXPECT_EQ(w->played("buy") - buys, static_cast<int>(std::ceil(total / 7)));
}

TEST(SuperStructures, EveryAttemptUnlocksTheAchievementsOfTheCountsReached) {
    RecordWorld w;
    buildingList::setQuantityOwned(w->rt(), "SuperGrandma", 49);
    superstructuresscreen::List& tab = openTab(w);
    setRainbow(w, 1e12);
    tapBuy(w, row(tab, 0));
    const auto ach = [&](const std::string& name) { return achievementmanager::checkAchievement(w->rt(), name); };
    EXPECT_EQ(ach("SuperGrandma10"), 1);
    EXPECT_EQ(ach("SuperGrandma50"), 1);
    EXPECT_EQ(ach("SuperGrandma100"), 0);
    // Five milestones reached, each doubling the boost of a unit.
    EXPECT_EQ(row(tab, 0).info()->text(), "Boost: +32%\nYou have: 50");
    // A refused attempt unlocks too: a count reached some other way.
    buildingList::setQuantityOwned(w->rt(), "SuperRV", 100);
    tab.reloadData();
    setRainbow(w, 0);
    tapBuy(w, row(tab, 1));
    EXPECT_DOUBLE_EQ(owned(w, "SuperRV"), 100);
    for (const char* n : {"SuperRV10", "SuperRV50", "SuperRV100"}) EXPECT_EQ(ach(n), 1) << n;
    EXPECT_EQ(ach("SuperRV200"), 0);
}
