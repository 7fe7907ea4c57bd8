// The per-frame loop: the passive payout and its cap, the HUD count-up, the power-up counters
// and a stall, the one-second tick with its label, rolling average and minute's save, the
// finger magnet and the removal of collected desserts.
#include <cmath>
#include <vector>

#include "catalogue/gamelist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/seams.h"
#include "core/settings.h"
#include "fieldworld.h"
#include "scene/income.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;

// A game with structures baking, its field quiet so that only the payout moves the balance.
struct Baking : FieldWorld {
    explicit Baking(onscreen::SaveKeys more = {}) : FieldWorld(with(std::move(more))) { quiet(); }
    static onscreen::SaveKeys with(onscreen::SaveKeys keys) {
        keys.emplace_back("Owneds1", 40);
        keys.emplace_back("Owneds2", 7);
        return keys;
    }
    double cps() { return game::getCookieCps(rt()); }
};

TEST(Payout, HalfTheIncomeEvery29FramesAt60FpsAndEvery15At30CappedAtTheIncomeEachTick) {
    for (double fps : {60.0, 30.0}) {
        SCOPED_TRACE(fps);
        Baking f;
        const double cps = f.cps();
        ASSERT_GT(cps, 0);
        game::Loop& loop = f.state().loop;
        std::vector<int> payoutFrames;
        std::vector<double> perTick;  // paid between two ticks
        double lastTick = loop.tickTime;
        int cut = 0;
        for (int frame = 0; frame < 40 * static_cast<int>(fps); ++frame) {
            const double before = f.balance();
            f.engine().advanceFrame(1000 / fps);
            const double paid = f.balance() - before;
            if (loop.tickTime != lastTick) {
                lastTick = loop.tickTime;
                perTick.push_back(0);
            }
            if (loop.payoutCounter == 1) {
                payoutFrames.push_back(frame);
                if (paid == 0) ++cut;
            } else {
                ASSERT_EQ(paid, 0) << frame;
            }
            if (!perTick.empty()) perTick.back() += paid;
            ASSERT_TRUE(paid == 0 || paid == cps / 2) << paid;
        }
        for (size_t i = 1; i < payoutFrames.size(); ++i)
            ASSERT_EQ(payoutFrames[i] - payoutFrames[i - 1], fps == 60 ? 29 : 15);
        // Between two ticks two portions fill the cap; a third that falls before the next tick
        // is cut to nothing.
        perTick.pop_back();  // the last second is not whole
        for (double paid : perTick) EXPECT_EQ(paid, cps);
        EXPECT_GT(cut, 0);
    }
}

TEST(Payout, ACutPortionPaysOnlyWhatIsLeftOfTheSecond) {
    Baking f;
    const double cps = f.cps();
    game::Loop& loop = f.state().loop;
    f.engine().advanceUntil([&] { return loop.payoutCounter == 1; }, 2000);
    loop.paidThisSecond = cps * 0.75;
    loop.tickTime = f.engine().now() + 5000;  // no tick meanwhile
    const double before = f.balance();
    f.advance(29 * pf::kFrameMs);
    EXPECT_EQ(loop.payoutCounter, 1);
    EXPECT_EQ(f.balance() - before, cps - cps * 0.75);
    EXPECT_EQ(loop.paidThisSecond, cps);
}

TEST(Payout, NoIncomePaysNothingAndAStoppedLoopPaysNothing) {
    FieldWorld idle;
    idle.quiet();
    ASSERT_EQ(game::getCookieCps(idle.rt()), 0);
    double start = idle.balance();
    idle.advance(10000);
    EXPECT_EQ(idle.balance(), start);

    Baking f;
    game::stopGameLoop(f.rt());
    start = f.balance();
    f.advance(10000);
    EXPECT_EQ(f.balance(), start);
}

TEST(Payout, NegativeCountsInAHandEditedSaveReadAsNoneAndPayNothing) {
    // One key at a time, each negative, next to the two honest structures of Baking.
    const char* keys[] = {"Owneds9", "Owneds3", "OwnedCookiePress", "OwnedSuperGrandma"};
    Baking honest;
    const double cps = honest.cps();
    for (const char* key : keys) {
        for (double count : {-5.0, -1e300}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(count));
            Baking f({{key, count}});
            EXPECT_EQ(f.cps(), cps) << "a negative count adds nothing and takes nothing";
            const double start = f.balance();
            f.advance(5000);
            EXPECT_LE(f.balance() - start, 6 * cps);
            EXPECT_GE(f.balance(), start);
        }
    }
}

TEST(Hud, TheFigureCountsUpToTheBalanceAndNeverCountsDown) {
    FieldWorld f;
    f.quiet();
    game::Loop& loop = f.state().loop;
    const pf::Text* figure = f.display().masterTxtSoftCurrency;
    currencymanager::modifyCurrencyAvailable(f.rt(), 123456789);
    const double balance = f.balance();
    // A tenth of the gap, rounded up, every other frame.
    f.advance(2 * pf::kFrameMs);
    EXPECT_EQ(loop.displayedCookies, std::ceil(balance / 10));
    // It closes in and lands on the balance exactly, never past it.
    for (int i = 0; i < 600 && loop.displayedCookies != balance; ++i) {
        f.advance(pf::kFrameMs);
        ASSERT_LE(loop.displayedCookies, balance);
    }
    EXPECT_EQ(loop.displayedCookies, balance);
    EXPECT_EQ(figure->text(), numberformat::formatNumber(balance, "Short"));
    EXPECT_EQ(figure->x, f.rt().globals().WIDTH / 2 + 10);

    // A spend that does not go through modifyCookieCount leaves the figure above the balance...
    currencymanager::setCurrencyAvailable(f.rt(), balance - 1000);
    f.advance(1000);
    EXPECT_EQ(loop.displayedCookies, balance);
    EXPECT_EQ(figure->text(), numberformat::formatNumber(balance, "Short"));
    // ... until the balance passes it again.
    currencymanager::modifyCurrencyAvailable(f.rt(), 5000);
    f.advance(5000);
    EXPECT_EQ(loop.displayedCookies, balance + 4000);
}

// Every timed power-up switched on with its delay due within the stall.
void switchEverythingOn(FieldWorld& f) {
    game::GameState& s = f.state();
    game::PowerUps& p = s.powerUps;
    s.options.isScreenWipeEnabled = s.options.hammerEnabled = s.options.unstableEnergyEnabled = 1;
    p.screenWipeTime = 30;
    p.hammerTime = 40;
    p.shockBombEnabled = p.infinityVacuumEnabled = p.bouncyLaserEnabled = p.spikeyDoughEnabled = 1;
    p.discoEnabled = p.radioactiveDoughEnabled = 1;
    gameList::upgrade(f.rt(), "UnstableEnergy").level = 2;
}

// What each of the nine timed power-ups leaves once it has started, in the order of the loop.
std::vector<bool> startedMarks(FieldWorld& f) {
    game::GameState& s = f.state();
    const game::PowerUps& p = s.powerUps;
    const game::SceneDisplay& d = s.display;
    return {p.screenWipeActive,
            settings::loadNumber(f.rt(), "StatTotalHammers", 0) > 0,
            p.shockBomb->alpha == 1,
            p.infinityVacuum->alpha == 1,
            d.beamGroup->numChildren() > 0,  // the first beam comes 125 ms after the start
            d.spikeyDough1->alpha == 1,
            s.income.discoBoost == p.discoMultiplier && p.discoMultiplier != 1,
            d.radioactiveDough->alpha == 1,
            settings::loadNumber(f.rt(), "StatUELost", 0) > 0};
}

TEST(Stall, AFrameAfterALongStallFiresEachCounterOncePaysOnePortionAndTicksOnce) {
    Baking f;
    switchEverythingOn(f);
    game::GameState& s = f.state();
    const double cps = f.cps();
    f.advance(pf::kFrameMs);
    for (bool started : startedMarks(f)) ASSERT_FALSE(started);
    const double ticks = s.loop.forceSaveCounter, start = f.balance();
    s.loop.paidThisSecond = 0;

    f.engine().advanceFrame(500000);  // over eight minutes in one frame
    const game::PowerUps& p = s.powerUps;
    for (double counter : {p.screenWipeCounter, p.hammerCounter, p.shockBombCounter, p.infinityVacuumCounter,
                           p.bouncyLaserCounter, p.spikeyDoughCounter, p.discoCounter, p.radioactiveDoughCounter,
                           p.unstableEnergyCounter, s.loop.payoutCounter})
        EXPECT_EQ(counter, 1);
    EXPECT_EQ(s.loop.forceSaveCounter, ticks + 1);
    // The disco and the unstable energy that just started set the rate of that portion.
    EXPECT_NE(f.cps(), cps);
    EXPECT_EQ(f.balance() - start, f.cps() / 2);
    EXPECT_EQ(settings::loadNumber(f.rt(), "StatTotalHammers", 0), 1);
    // The hammer strikes a second time 800 ms later.
    f.advance(800);
    const std::vector<bool> marks = startedMarks(f);
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_TRUE(marks[i]) << i;
    EXPECT_EQ(settings::loadNumber(f.rt(), "StatTotalHammers", 0), 2);
}

TEST(Stall, ACounterStandsStillWhileItsPowerUpIsOffAndResumesWhereItStopped) {
    FieldWorld f;
    f.quiet();
    game::GameState& s = f.state();
    game::PowerUps& p = s.powerUps;
    p.discoEnabled = 0;
    s.options.hammerEnabled = 0;
    p.hammerTime = 10;
    p.discoCounter = 100;
    p.hammerCounter = 100;
    f.advance(20000);
    EXPECT_EQ(p.discoCounter, 100);
    EXPECT_EQ(p.hammerCounter, 100);
    p.discoEnabled = 1;
    s.options.hammerEnabled = 1;
    f.advance(10 * pf::kFrameMs);
    EXPECT_EQ(p.discoCounter, 110);
    EXPECT_EQ(p.hammerCounter, 110);
    EXPECT_EQ(s.income.discoBoost, 1);  // no disco
    // Unstable energy also needs its upgrade past level 1.
    s.options.unstableEnergyEnabled = 1;
    gameList::upgrade(f.rt(), "UnstableEnergy").level = 1;
    p.unstableEnergyCounter = 5;
    f.advance(1000);
    EXPECT_EQ(p.unstableEnergyCounter, 5);
}

TEST(Tick, TicksComeAtTheFirstFrameMoreThanASecondAfterTheLastAndDrift) {
    FieldWorld f;
    f.quiet();
    game::Loop& loop = f.state().loop;
    std::vector<double> ticks;
    for (int i = 0; i < 60 * 20; ++i) {
        const double before = loop.tickTime;
        f.engine().advanceFrame();
        if (loop.tickTime != before) {
            EXPECT_EQ(loop.tickTime, f.engine().now());  // this frame's time, not the last + 1000
            ticks.push_back(loop.tickTime);
        }
    }
    ASSERT_GT(ticks.size(), 10u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GT(ticks[i] - ticks[i - 1], 1000);
        EXPECT_LE(ticks[i] - ticks[i - 1], 1000 + pf::kFrameMs + 1e-6);
    }
    EXPECT_LT(ticks.size(), 20u);  // 61 frames a tick: they drift later
}

TEST(Tick, TheLabelAndTheRollingAverageCountTheSecondsCollectsOnTopOfTheIncome) {
    Baking f({{"IncludeCookieCpS", 1}});
    game::GameState& s = f.state();
    game::Loop& loop = s.loop;
    ASSERT_TRUE(loop.timeWarpRollingAverage.empty());  // before the first tick
    EXPECT_EQ(game::getTimeWarpRollingAverage(f.rt()), 0);  // the mean of no sample
    const double cps = f.cps();

    auto nextTick = [&] {
        f.engine().advanceFrame();
        ASSERT_TRUE(f.engine().advanceUntil([&] { return loop.tickTime == f.engine().now(); }, 2000));
    };
    // One second with collects worth 500.
    nextTick();
    s.income.cookieValueBoost = 500 / cookieList::record(f.rt(), "ChocolateChip").value;
    f.send(f.spawnAt(100, 300), "hammer");
    nextTick();
    ASSERT_EQ(loop.timeWarpRollingAverage.size(), 2u);
    EXPECT_EQ(loop.timeWarpRollingAverage.back(), cps + 500);
    EXPECT_EQ(s.display.cpsLabel->text(), numberformat::formatNumber(cps + 500, "Short") + "/sec");
    EXPECT_EQ(loop.collectedThisSecond, 0);
    EXPECT_EQ(game::getTimeWarpRollingAverage(f.rt()), (cps + cps + 500) / 2);

    // The last 30 seconds only, and only while the field shows fully.
    f.advance(40000);
    EXPECT_EQ(loop.timeWarpRollingAverage.size(), 30u);
    EXPECT_EQ(game::getTimeWarpRollingAverage(f.rt()), cps);
    loop.timeWarpRollingAverage.clear();
    f.display().cookiesGroup->alpha = 0.5;
    f.advance(3000);
    EXPECT_TRUE(loop.timeWarpRollingAverage.empty());
    EXPECT_EQ(game::getTimeWarpRollingAverage(f.rt()), 0);
}

TEST(Tick, EverySixtyTicksTheSaveFileIsWrittenUnlessASaveIsBeingImported) {
    for (bool importing : {false, true}) {
        SCOPED_TRACE(importing);
        Baking f;
        game::Loop& loop = f.state().loop;
        f.rt().globals().importingSave = importing;
        currencymanager::modifyCurrencyAvailable(f.rt(), 777);
        const double onDisk = f.balanceOnDisk();
        ASSERT_NE(onDisk, f.balance());
        f.engine().advanceUntil([&] { return loop.forceSaveCounter == 59; }, 70000);
        EXPECT_EQ(f.balanceOnDisk(), onDisk);
        f.engine().advanceUntil([&] { return loop.forceSaveCounter == 0; }, 2000);
        if (importing)
            EXPECT_EQ(f.balanceOnDisk(), onDisk);
        else
            EXPECT_EQ(f.balanceOnDisk(), f.balance());
        EXPECT_EQ(loop.unsavedCookies, 0);
    }
}

TEST(Magnet, DessertsMoveTowardsAFingerDownUntilItLiftsAndACancelledTouchKeepsPulling) {
    FieldWorld f;
    f.quiet();
    game::Field& field = f.field();
    f.state().options.fingerMagnetEnabled = 1;
    field.fingerMagnetStrength = 0.2;
    field.fingerMagnetRadius = 150;
    const pf::ObjectId pulled = f.spawnAt(200, 400).id, far = f.spawnAt(40, 150).id;
    f.driver().press(300, 400);  // 100 points right of the first
    f.advance(pf::kFrameMs);
    EXPECT_NEAR(f.image(pulled)->x, 200 + 12.8, 1e-9);  // 64 x 0.2 a frame unit along the way
    EXPECT_EQ(f.image(pulled)->y, 400);
    EXPECT_EQ(f.image(far)->x, 40);  // beyond the radius
    // A cancelled touch leaves the point: the pull goes on.
    f.engine().touch(pf::Phase::Cancelled, 300, 400, 0);
    const double x = f.image(pulled)->x;
    f.advance(pf::kFrameMs);
    EXPECT_GT(f.image(pulled)->x, x);
    // A lifted finger stops it.
    f.driver().press(300, 400);
    f.driver().release(300, 400);
    f.advance(pf::kFrameMs);
    const double stopped = f.image(pulled)->x;
    f.advance(10 * pf::kFrameMs);
    EXPECT_EQ(f.image(pulled)->x, stopped);
    // Nearer than 25 points a dessert stays where it is.
    field.fingerPoint.xPos = stopped + 20;
    field.fingerPoint.yPos = 400;
    f.advance(pf::kFrameMs);
    EXPECT_EQ(f.image(pulled)->x, stopped);
}

TEST(Walk, CollectedDessertsLeaveOnTheNextPassOnlyWhileTheFieldShows) {
    FieldWorld f;
    f.quiet();
    game::FieldDessert& a = f.spawnAt(100, 300);
    const pf::ObjectId id = a.id, keep = f.spawnAt(200, 300).id;
    f.display().cookiesGroup->alpha = 0;
    f.send(a, "hammer");
    f.advance(500);
    EXPECT_TRUE(f.image(id));  // the walk waits for the field
    f.display().cookiesGroup->alpha = 1;
    f.advance(pf::kFrameMs);
    EXPECT_FALSE(f.onField(id));
    EXPECT_TRUE(f.onField(keep));
    ASSERT_EQ(f.field().fieldDesserts.size(), 1u);
    // A clockwork dessert turns by frames: +0.75, or -1.5 in its x50 form.
    game::FieldDessert& cw = f.field().desserts.at(keep);
    cw.isClockwork = true;
    f.advance(4 * pf::kFrameMs);
    EXPECT_DOUBLE_EQ(f.image(keep)->rotation, 3);
    cw.isClockworkPremium = true;
    f.advance(2 * pf::kFrameMs);
    EXPECT_DOUBLE_EQ(f.image(keep)->rotation, 0);
}

TEST(Walk, AFireworkRocketCollectsTheDessertsItCrosses) {
    FieldWorld f;
    f.quiet();
    const pf::ObjectId hit = f.spawnAt(200, 400).id, missed = f.spawnAt(200, 200).id;
    pf::Image* rocket = display::newImageRect(f.rt(), f.controls().effectsGroup, "Particle-crit2.png", 10, 10);
    rocket->x = 100;
    rocket->y = 400;
    const pf::ObjectId rocketId = rocket->id();
    f.display().fireworkTable.push_back({.id = rocketId, .xSpeed = 5});
    const double start = f.balance();
    f.advance(40 * pf::kFrameMs);
    EXPECT_FALSE(f.onField(hit));
    EXPECT_TRUE(f.onField(missed));
    EXPECT_EQ(f.balance(), start + cookieList::record(f.rt(), "ChocolateChip").value);
    f.advance(100 * pf::kFrameMs);  // past its life
    EXPECT_TRUE(f.display().fireworkTable.empty());
    EXPECT_FALSE(f.image(rocketId));
}

}  // namespace
