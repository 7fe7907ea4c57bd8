// The power-ups and the field's rewards on the virtual clock: the cookie sheet's payouts and its
// secret, the falling Rainbow Cookies, the milkshake, each power-up's reach at its edges, the
// loop's timing of the timed ones (and what the dim layer does to them), the disco's income and
// unstable energy's losses.
#include <cmath>
#include <deque>
#include <set>

#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "fieldworld.h"
#include "scene/balance.h"
#include "scene/fieldrewards.h"
#include "scene/income.h"
#include "scene/setters.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;

// Draws handed out in order (fractions of each range), then the middle of every range.
class ScriptedRandom : public pf::Random {
public:
    // The draws are taken by value and used up from the front, so one instance serves a single
    // script. A scene that draws more often than the script foresees gets 0.5 instead of failing,
    // so a script must list its draws in the exact order the code under test makes them.
    explicit ScriptedRandom(std::deque<double> draws) : draws_(std::move(draws)) {}
    double next() override {
        if (draws_.empty()) return 0.5;
        const double d = draws_.front();
        draws_.pop_front();
        return d;
    }

private:
    std::deque<double> draws_;
};

// A quiet field on a save whose upgrade levels switch the named power-ups on.
struct Powered : FieldWorld {
    // The levels go in as save keys before the base is built, so the game loads them as it would
    // from a real save, and values derived from levels are there when the test body starts. Pass
    // spawning only when desserts should appear on their own; otherwise quiet() keeps the field to
    // what the test puts there.
    explicit Powered(std::vector<std::pair<std::string, int>> levels = {}, onscreen::SaveKeys more = {},
                     bool spawning = false)
        : FieldWorld(with(std::move(levels), std::move(more))) {
        if (!spawning) quiet();
    }
    // Static because it runs while the base class is still waiting for its argument, when no
    // member of the fixture can be used yet. The levels are appended after the caller's own keys.
    static onscreen::SaveKeys with(std::vector<std::pair<std::string, int>> levels, onscreen::SaveKeys keys) {
        for (auto& [name, level] : levels) keys.emplace_back(gameList::levelKey(name), level);
        return keys;
    }
    game::PowerUps& powerUps() { return state().powerUps; }
    game::Rewards& rewards() { return state().rewards; }
    double stat(std::string_view key) { return settings::loadNumber(rt(), key, 0); }
    // Steps one sixtieth of a second at a time, so n frames add n to a counter that moves by one
    // unit per frame at 60 fps. Tests that count units use this; tests that only need time to pass
    // use advance().
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().advanceFrame(1000.0 / 60);
    }
    // The services receive a bare pointer, while the fixture keeps the object. The assignment
    // destroys the previous script, so the pointer has to be renewed straight after it, before
    // anything draws again.
    void useDraws(std::deque<double> draws) {
        random_ = std::make_unique<ScriptedRandom>(std::move(draws));
        rt().services().random = random_.get();
    }
    // Used when several rolls must come out alike and their number or order does not matter. It
    // replaces whichever generator is in use, and a later useDraws() replaces it in turn.
    void steady(double fraction) {
        steady_ = std::make_unique<fieldtest::SteadyRandom>(fraction);
        rt().services().random = steady_.get();
    }
    std::string sheetText() { return static_cast<pf::Text*>(display().cookieSheetText)->text(); }
    // Objects of a layer with the given name.
    std::vector<pf::DisplayObject*> named(pf::Group* layer, std::string_view name) {
        std::vector<pf::DisplayObject*> out;
        // A null layer yields an empty list. Objects already marked as removed are passed over,
        // because they can still be children of the group when the test looks.
        for (int i = 0; layer && i < layer->numChildren(); ++i)
            if (layer->child(i)->name == name && !layer->child(i)->removed()) out.push_back(layer->child(i));
        return out;
    }

private:
    std::unique_ptr<ScriptedRandom> random_;
    std::unique_ptr<fieldtest::SteadyRandom> steady_;
};

// ---- the cookie sheet ------------------------------------------------------------------------

TEST(CookieSheet, PaysTheCeilingOfItsShareThenFiftyTimesThatWhenBlazingAndComesBackThreeTimes) {
    Powered f;
    game::Rewards& r = f.rewards();
    ASSERT_EQ(r.cookieSheetPercent, 1);  // level 1 of the sheet: 100 %
    r.cookieSheetPercent = 0.15;
    // The scene starts the counter as the plain number; the first collect writes it formatted.
    EXPECT_EQ(f.sheetText(), "1000");
    // The count so far matters for the sums below: this collect and the 998 of the loop make 999,
    // which leaves exactly one collect on the counter of 1000. The finger collect is then the one
    // that pays the sheet.
    game::countCollectForCookieSheet(f.rt(), 1);
    EXPECT_EQ(f.sheetText(), "999");
    // 999 counted collects of 1, then a finger collect of a dessert worth 4.
    for (int i = 1; i < 999; ++i) game::countCollectForCookieSheet(f.rt(), 1);
    EXPECT_EQ(r.cookieSheetValue, 999);
    game::FieldDessert& d = f.spawnAt(150, 250);
    d.value = 4;
    // The tap pays twice. The dessert gives its own 4, and that 4 also joins the sheet's value
    // before the payout: 999 + 4 = 1003, a 0.15 share is 150.45, rounded up to 151, so the balance
    // rises by 155.
    const double before = f.balance();
    // Every draw gives its lowest number: the spatula never splats and the sheet comes back plain.
    f.steady(0.0);
    r.blazingSheetChance = 0;
    f.tap(f.image(d.id));
    EXPECT_EQ(f.balance() - before, 4 + std::ceil(1003 * 0.15));
    EXPECT_EQ(f.stat("StatTotalCookieSheets"), 1);
    EXPECT_EQ(f.stat("StatEarnedFromCookieSheet"), std::ceil(1003 * 0.15));
    // The payout starts a new sheet at once: the value returns to zero and the counter to 1000.
    // The text now has its thousands separator, unlike the plain figure at the start.
    EXPECT_EQ(r.cookieSheetValue, 0);
    EXPECT_EQ(r.cookieSheetAmount, 1000);
    EXPECT_EQ(f.sheetText(), "1,000");
    auto payouts = f.named(f.controls().dropsGroup, "cookieSheetPayout");
    ASSERT_EQ(payouts.size(), 1u);
    f.advance(200);
    f.shootField("cookie_sheet_sliding");
    f.advance(600);

    // The three returns each roll; the last one decides. Low, low, high: plain.
    r.blazingSheetChance = 500;
    // With the chance at 500 a draw of 0.1 rolls a blazing sheet and 0.9 a plain one. The two
    // early draws contradict the last on purpose: code that kept the first result, or the result
    // of any one success, would fail here.
    f.useDraws({0.1, 0.1, 0.9});
    game::doCookieSheet(f.rt());
    f.advance(400);
    EXPECT_EQ(f.display().cookieSheet->alpha, 1);
    EXPECT_EQ(f.display().cookieSheetBlazing->alpha, 0);
    // High, high, low: blazing, and the next sheet pays fifty times its share.
    f.useDraws({0.9, 0.9, 0.1});
    game::doCookieSheet(f.rt());
    f.advance(800);
    EXPECT_EQ(f.display().cookieSheetBlazing->alpha, 1);
    EXPECT_EQ(f.display().cookieSheet->alpha, 0);
    EXPECT_EQ(f.display().cookieSheet->x, f.rt().globals().WIDTH / 2);
    EXPECT_EQ(f.display().cookieSheetBar->alpha, 0.7);
    // Shows that the rounding comes before the factor: 101 x 0.15 = 15.15, rounded up to 16, times
    // 50 is 800. Rounding after the factor would give 758.
    r.cookieSheetValue = 101;
    const double blazingBefore = f.balance();
    game::doCookieSheet(f.rt());
    EXPECT_EQ(f.balance() - blazingBefore, std::ceil(101 * 0.15) * 50);
}

TEST(CookieSheet, HyperSwiperStepsPayInFewerCollectsAndTheSheetOffCountsNothing) {
    Powered f;
    game::Rewards& r = f.rewards();
    f.powerUps().hyperSwiperBoost = 1.5;
    int collects = 0;
    // The payout is recognised by its statistic, since the counter is already back at 1000 by
    // then. The limit of 2000 only keeps a sheet that never pays from hanging the test.
    while (f.stat("StatTotalCookieSheets") == 0 && collects < 2000) {
        game::countCollectForCookieSheet(f.rt(), 1);
        ++collects;
        if (collects == 3) {
            EXPECT_EQ(f.sheetText(), "996");  // 995.5 shown whole
        }
    }
    // After 666 collects the counter has gone down by 999 and one unit is left, so one more
    // collect is needed. The half unit beyond 1000 is not carried over: the next sheet starts at a
    // full 1000.
    EXPECT_EQ(collects, 667);  // 667 x 1.5 = 1000.5
    // A share of zero means the sheet is off. A counted collect must then leave both the counter
    // and the value as the last payout left them.
    r.cookieSheetPercent = 0;
    game::countCollectForCookieSheet(f.rt(), 5);
    EXPECT_EQ(r.cookieSheetAmount, 1000);
    EXPECT_EQ(r.cookieSheetValue, 0);
}

TEST(CookieSheet, SecretThreeComesThirtySecondsAfterLeavingTwoHundredUnlessACollectCancelsIt) {
    struct Case {
        const char* what;
        double start, step;
        double cancelAfterMs;  // a counted collect this long after arming; <0 none
        double found;
    };
    // From 201 in steps of 1 the counter shows 200 and then leaves it for 199, which arms the
    // secret. From 202 in steps of 3 it goes to 199 and 196, so 200 is never shown and nothing is
    // armed.
    const Case cases[] = {
        {"left alone", 201, 1, -1, 1},
        {"cancelled by a collect", 201, 1, 10000, 0},
        {"200 jumped", 202, 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Powered f;
        game::Rewards& r = f.rewards();
        f.powerUps().hyperSwiperBoost = c.step;
        r.cookieSheetAmount = c.start;
        game::countCollectForCookieSheet(f.rt(), 1);  // onto 200 (or past it)
        game::countCollectForCookieSheet(f.rt(), 1);  // off the shown "200": arms
        if (c.cancelAfterMs >= 0) {
            f.advance(c.cancelAfterMs);
            game::countCollectForCookieSheet(f.rt(), 1);
        }
        // The two waits bracket the thirty seconds: nothing at 29 s, found by 40 s. In the
        // cancelled case they run on from the collect at 10 s, to 50 s in all, so a collect that
        // merely restarted the delay would also be caught.
        f.advance(29000);
        if (c.cancelAfterMs < 0) {
            EXPECT_EQ(f.stat("SecretFound3"), 0);
        }
        f.advance(11000);
        EXPECT_EQ(f.stat("SecretFound3"), c.found);
        EXPECT_EQ(f.stat("UnlockedShowcaseSecret3"), c.found);
    }
}

// ---- Rainbow Cookie drops --------------------------------------------------------------------

TEST(RainbowDrops, EachSizeRollPaysItsValueWhenCaughtAndTheDimStopsEveryDrop) {
    struct Case {
        double fraction;  // every draw: the drop roll and the size roll
        double value;
        double scale;
    };
    // One fraction feeds both rolls, so the drop chance is set to 1000 below to let even a draw of
    // 0.9999 produce a cookie. Larger fractions give larger and more valuable cookies.
    const Case cases[] = {{0.0, 2, 0.75}, {0.595, 10, 0.9}, {0.895, 20, 1.1}, {0.9999, 100, 1.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Powered f;
        f.rewards().rainbowFallChance = 1000;
        f.steady(c.fraction);
        game::maybeDropRainbowCookie(f.rt());
        auto falling = f.named(f.controls().dropsGroup, "fallingRainbow");
        ASSERT_EQ(falling.size(), 1u);
        EXPECT_EQ(falling[0]->xScale, c.scale);
        // The id is noted before the tap because the catch removes the object; afterwards only a
        // lookup by id can tell that it is gone. The 1400 ms wait stays inside the 2000 ms fall,
        // so the cookie is still there to be tapped.
        const pf::ObjectId id = falling[0]->id();
        f.advance(1400);  // past the HUD
        if (c.value == 100) f.shootField("falling_rainbow_cookie");
        const double hard = currencymanager::getCurrencyAvailableHard(f.rt());
        f.tap(falling[0]);
        EXPECT_EQ(currencymanager::getCurrencyAvailableHard(f.rt()) - hard, c.value);
        EXPECT_EQ(f.stat("StatRainbowFromStorms"), c.value);
        EXPECT_EQ(f.image(id), nullptr);
    }
    Powered f;
    f.rewards().rainbowFallChance = 1000;
    f.dim()->alpha = 0.5;
    for (int i = 0; i < 5; ++i) game::maybeDropRainbowCookie(f.rt());
    EXPECT_TRUE(f.named(f.controls().dropsGroup, "fallingRainbow").empty());
    // An uncaught one is gone after its 2000 ms fall, with nothing paid.
    f.dim()->alpha = 0;
    game::maybeDropRainbowCookie(f.rt());
    // Set only after the drop has been made. Were the chance left at 1000, the loop could drop
    // another cookie during the wait and the layer would not be empty at the end.
    f.rewards().rainbowFallChance = 0;  // no more from the tick
    f.advance(2100);
    EXPECT_TRUE(f.named(f.controls().dropsGroup, "fallingRainbow").empty());
    EXPECT_EQ(f.stat("StatRainbowFromStorms"), 0);
}

TEST(Milkshake, PaysTheRollingAverageTimesItsSecondsUnrounded) {
    Powered f;
    f.rewards().milkshakeTimeValue = 1.5;
    game::updateTimeWarpRollingAverage(f.rt(), 3.3);
    game::makeMilkshake(f.rt());
    auto shakes = f.named(f.controls().effectsGroup, "milkshake");
    ASSERT_EQ(shakes.size(), 1u);
    f.frames(60);  // it drifts in from the left
    const double before = f.balance();
    // Read after the drift, not before, because a one-second tick in between may add a sample to
    // the average. The tap must pay for the average as it stands at that moment.
    const double expected = game::getTimeWarpRollingAverage(f.rt()) * 1.5;
    f.tap(shakes[0]);
    EXPECT_DOUBLE_EQ(f.balance() - before, expected);
    // Guards the test itself: with a whole expected amount, a payout that rounded up would pass
    // unnoticed. A lone sample of 3.3 gives 4.95.
    EXPECT_NE(expected, std::ceil(expected));
    EXPECT_EQ(f.stat("StatMilkshakesCollected"), 1);
    EXPECT_TRUE(bool(f.rewards().milkshakeTimer));  // the next one is armed
}

// ---- the power-ups' reach --------------------------------------------------------------------

TEST(PowerUpReach, ShockBombVacuumAndCrazyHandAtTheirEdges) {
    struct Case {
        const char* what;
        double distance;
        bool collected;
    };
    {
        Powered f({{"CommonShockBomb", 2}});
        game::doShockBomb(f.rt());
        pf::Image* bomb = f.powerUps().shockBomb;
        ASSERT_EQ(bomb->alpha, 1);
        bomb->x = 160;
        bomb->y = 240;
        // The bomb's edge is exclusive: a dessert at 99.9 points is taken, one at exactly 100 is
        // not. The bomb is moved to a known place first so that the distances are exact.
        const Case cases[] = {{"99.9", 99.9, true}, {"100", 100, false}};
        std::vector<pf::ObjectId> ids;
        for (const Case& c : cases) ids.push_back(f.spawnAt(160 + c.distance, 240).id);
        f.frames(1);
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(!f.onField(ids[i]), cases[i].collected) << cases[i].what;
        f.shootField("shock_bomb");
        f.advance(f.powerUps().shockBombDuration * 1000 + 50);
        EXPECT_EQ(bomb->alpha, 0);
    }
    {
        Powered f({{"CommonInfinityVacuum", 2}});
        game::doInfinityVacuum(f.rt());
        pf::Image* vacuum = f.powerUps().infinityVacuum;
        vacuum->x = 160;
        vacuum->y = 240;
        // Two distances apply here. At 25 points or less the dessert is collected, with the edge
        // included; a little further out it is only drawn closer, here downwards from above; at
        // 150 points it does not move at all.
        const pf::ObjectId at25 = f.spawnAt(160, 240 + 25).id;
        const pf::ObjectId at251 = f.spawnAt(160, 240 - 25.1).id;
        const pf::ObjectId at150 = f.spawnAt(160 - 150, 240).id;
        f.frames(1);
        EXPECT_FALSE(f.onField(at25));
        ASSERT_TRUE(f.onField(at251));
        EXPECT_GT(f.image(at251)->y, 240 - 25.1);  // pulled in
        EXPECT_EQ(f.image(at150)->x, 10);          // out of reach
        f.frames(10);
        f.shootField("infinity_vacuum");
    }
    {
        Powered f({{"CrazyHand", 2}});
        pf::Image* hand = f.powerUps().crazyHand;
        // The hand's own movement has to end first, or it would carry the hand away from the point
        // the distances are measured from.
        f.engine().cancelTransitions(hand);
        hand->x = 160;
        hand->y = 240;
        // A long move that leaves the hand where it is.
        f.powerUps().crazyHandMove =
            f.engine().transitionTo(hand, pf::TweenDef{.time = 1e6, .to = {{pf::Prop::Alpha, 1}}});
        // The hand reaches just under 50 points, edge excluded. One dessert lies below it and the
        // other to its right, so the reach is tested along both axes.
        const pf::ObjectId in = f.spawnAt(160, 240 + 49.9).id;
        const pf::ObjectId out = f.spawnAt(160 + 50, 240).id;
        f.frames(1);
        EXPECT_FALSE(f.onField(in));
        EXPECT_TRUE(f.onField(out));
    }
}

TEST(PowerUpReach, TheLaserNeverEndsTwiceOnOneSideAndCollectsInsideItsBeams) {
    Powered f({{"CommonLaserBounces", 20}});
    game::PowerUps& p = f.powerUps();
    ASSERT_EQ(p.bouncyLaserCount, 24);
    for (int y = 60; y < 460; y += 40)
        for (int x = 30; x < 300; x += 40) (void)f.spawnAt(x, y);
    const size_t before = f.field().fieldDesserts.size();
    game::doBouncyLaser(f.rt());
    std::vector<int> sides;  // where each beam ended
    double lastX = p.laserX, lastY = p.laserY;
    // A new end point in laserX and laserY is taken as a new beam, so the position is compared
    // after each single frame. Larger steps could hide a beam and spoil both the count of 24 and
    // the comparison of neighbouring sides.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        f.frames(1);
        if (p.laserX == lastX && p.laserY == lastY) continue;
        lastX = p.laserX;
        lastY = p.laserY;
        sides.push_back(p.laserSide);
        if (sides.size() == 12) f.shootField("bouncy_laser");
    }
    ASSERT_EQ(sides.size(), 24u);
    EXPECT_NE(sides[0], 1);
    for (size_t i = 1; i < sides.size(); ++i) EXPECT_NE(sides[i], sides[i - 1]) << i;
    EXPECT_LT(f.field().fieldDesserts.size(), before);
    f.advance(1100);
    EXPECT_EQ(f.display().beamGroup->numChildren(), 0);
}

TEST(PowerUpReach, AFireworkDessertTakenByARocketBurstsAgain) {
    Powered f({{"CommonFireworkChance", 2}});
    game::FieldDessert& second = f.spawnAt(160, 249);
    second.isFirework = true;
    const pf::ObjectId secondId = second.id;  // the record goes with the dessert
    game::doFirework(f.rt(), 160, 240);
    auto& rockets = f.display().fireworkTable;
    ASSERT_EQ(rockets.size(), 8u);
    // A rocket does not test for desserts on each frame but when its counter comes due. Setting
    // the counter forward puts all eight tests on the next frame, while the rockets are still
    // close to the dessert 9 points from the burst.
    for (auto& r : rockets) r.checkCounter = 12;  // every rocket tests the next frame
    f.frames(2);
    EXPECT_FALSE(f.onField(secondId));
    // The first eight rockets are still flying when the taken dessert adds its own eight. The
    // dessert was taken by a rocket and not by a finger, so the chain needs no touch.
    EXPECT_EQ(rockets.size(), 16u);
    f.frames(6);
    f.shootField("fireworks");
    f.frames(130);
    EXPECT_TRUE(rockets.empty());
}

TEST(PowerUpReach, HammerAndSpatulaTakeEveryTargetAndNothingUnderTheDim) {
    Powered f({{"Hammer", 2}, {"SpatulaSlap", 13}});
    for (int i = 0; i < 6; ++i) (void)f.spawnAt(40 + 40 * i, 200);
    game::doScreenHammer(f.rt());
    // A taken dessert may stay in the list until the loop's next pass, so an empty field cannot be
    // demanded yet. A listener of zero marks it as already collected.
    EXPECT_TRUE(f.field().fieldDesserts.empty() || f.field().desserts.empty() ||
                std::none_of(f.field().fieldDesserts.begin(), f.field().fieldDesserts.end(),
                             [&](pf::ObjectId id) { return f.field().desserts.at(id).listener != 0; }));
    EXPECT_EQ(f.stat("StatTotalHammers"), 1);
    f.frames(5);
    f.shootField("hammer");
    f.dim()->alpha = 0.5;
    (void)f.spawnAt(100, 100);
    game::doScreenHammer(f.rt());
    game::doSpatulaCollect(f.rt());
    f.frames(1);
    EXPECT_EQ(f.field().fieldDesserts.size(), 1u);
    EXPECT_EQ(f.stat("StatTotalHammers"), 1);
    f.dim()->alpha = 0;
    // At this level the spatula takes a single dessert per slap, so the one left over from the dim
    // check is just enough to be cleared by one call.
    ASSERT_EQ(f.powerUps().spatulaAmount, 1);
    game::doSpatulaCollect(f.rt());
    f.frames(1);
    EXPECT_TRUE(f.field().fieldDesserts.empty());
}

// ---- the loop's timing ---------------------------------------------------------------------

TEST(PowerUpTiming, AWipeEveryTenSecondsAtAmountTwentyAndItSweepsTheField) {
    Powered f({{"ScreenWipe", 53}});
    ASSERT_EQ(game::amountOf(f.rt(), "ScreenWipe"), 20);
    game::PowerUps& p = f.powerUps();
    std::vector<int> wipes;
    for (int frame = 0; frame < 61 * 60; ++frame) {
        f.engine().advanceFrame(1000.0 / 60);
        if (p.screenWipeCounter == 1) wipes.push_back(frame);
    }
    ASSERT_EQ(wipes.size(), 6u);
    // The counter restarts at 1, not 0, so a delay of 600 units takes 599 frames. Six wipes need
    // about 3,600 frames, which fit into the 3,660 of the loop, and a seventh does not.
    for (size_t i = 1; i < wipes.size(); ++i) EXPECT_EQ(wipes[i] - wipes[i - 1], 599);
    // A wipe takes every dessert its bar crosses.
    const pf::ObjectId a = f.spawnAt(100, 300).id, b = f.spawnAt(250, 120).id;
    // Puts the counter one unit short of its delay, which is held in seconds and becomes units by
    // the factor 60. The wipe then starts within the next two frames instead of after ten seconds.
    p.screenWipeCounter = p.screenWipeTime * 60 - 1;
    f.frames(2);
    f.frames(60);
    f.shootField("screen_wipe");
    f.frames(240);
    EXPECT_FALSE(f.onField(a));
    EXPECT_FALSE(f.onField(b));
}

TEST(PowerUpTiming, TwoHammersAnIntervalAndAStartRefusedUnderTheDimWaitsAWholeDelay) {
    Powered f({{"Hammer", 2}});  // every 25.75 s
    const double delay = f.powerUps().hammerTime * 60;
    ASSERT_EQ(delay, 25.75 * 60);
    // The delay is 1545 units. The 60 extra frames leave room for the second strike, which follows
    // the first by 800 ms, or 48 frames, so one interval counts two hammers.
    f.frames(static_cast<int>(delay) + 60);
    EXPECT_EQ(f.stat("StatTotalHammers"), 2);
    // The next one falls due under the dim: skipped, and the next try is a whole delay later.
    f.dim()->alpha = 0.5;
    f.frames(static_cast<int>(delay) + 60);
    EXPECT_EQ(f.stat("StatTotalHammers"), 2);
    f.dim()->alpha = 0;
    // The refused start reset the counter at about frame 3,089 in all, so the next one is due near
    // 4,633. This wait ends at 4,555, still short of it; the 300 frames after it cover both
    // strikes.
    f.frames(static_cast<int>(delay) - 200);
    EXPECT_EQ(f.stat("StatTotalHammers"), 2);
    f.frames(300);
    EXPECT_EQ(f.stat("StatTotalHammers"), 4);
}

TEST(PowerUpTiming, TheDiscoComesEvery5940UnitsMultipliesIncomeAndEnds) {
    Powered f({}, {{"Owneds1", 40}});
    const double cps = game::getCookieCps(f.rt());
    ASSERT_GT(cps, 0);
    const double multiplier = f.powerUps().discoMultiplier, seconds = f.powerUps().discoTime;
    EXPECT_EQ(multiplier, 5);
    EXPECT_EQ(seconds, 8);
    // Starts from the value a counter has after a restart, so the sum is exact: 5938 frames bring
    // it to 5939, with no disco yet, and one more frame reaches 5940.
    f.powerUps().discoCounter = 1;
    f.frames(5938);
    EXPECT_EQ(f.state().income.discoBoost, 1);
    f.frames(1);
    EXPECT_EQ(f.state().income.discoBoost, multiplier);
    EXPECT_DOUBLE_EQ(game::getCookieCps(f.rt()), cps * multiplier);
    f.frames(30);
    f.shootField("disco");
    f.advance(seconds * 1000);
    EXPECT_EQ(f.state().income.discoBoost, 1);
    EXPECT_DOUBLE_EQ(game::getCookieCps(f.rt()), cps);
}

TEST(UnstableEnergy, NothingOwnedLosesNothingAndOneKindOwnedLosesOneEachTime) {
    {
        Powered f;
        // A boost left from an earlier run shows that the call sets the factor back to 1 when
        // there is nothing to lose, rather than leaving it alone.
        f.state().income.unstableEnergyBoost = 3;
        game::doUnstableEnergy(f.rt());
        EXPECT_EQ(f.state().income.unstableEnergyBoost, 1);
        EXPECT_EQ(f.stat("StatUELost"), 0);
    }
    Powered f({}, {{"Owneds5", 3}});
    // With a single kind owned, the random choice has only one candidate, so no scripted draws are
    // needed. Each loss must reach both the catalogue record and the saved count; at zero, a
    // further call changes neither the count nor the statistic.
    for (double left : {2.0, 1.0, 0.0}) {
        game::doUnstableEnergy(f.rt());
        EXPECT_EQ(buildingList::record(f.rt(), "s5").quantityOwned, left);
        EXPECT_EQ(f.stat("Owneds5"), left);
    }
    EXPECT_EQ(f.stat("StatUELost"), 3);
    game::doUnstableEnergy(f.rt());
    EXPECT_EQ(f.stat("StatUELost"), 3);
}

// ---- a long run ----------------------------------------------------------------------------

TEST(PowerUpPlay, TenMinutesWithEveryPowerUpAtItsTopLevelEndCleanly) {
    std::vector<std::pair<std::string, int>> top;
    for (const char* name : {"SpawnSpeed", "MaxCookies", "AutoCollector", "SpatulaSlap", "ScreenWipe", "Hammer",
                             "CrazyHand", "CommonShockBomb", "CommonInfinityVacuum", "CommonLaserBounces",
                             "CommonSpikeyDough", "CommonRadioactiveDough", "CommonFireworkChance",
                             "CommonDiscoBoost", "EpicDiscoTime", "UnstableEnergy", "CookieSheet",
                             "CommonHyperSwiper", "CommonBlazingCookieSheet", "EpicRainbowFallChance"})
        top.emplace_back(name, 999);  // clamped to the top level on load
    Powered f(top, {{"Owneds1", 60}, {"Owneds2", 40}, {"Owneds3", 20}, {"Owneds4", 10}}, true);
    // The level alone does not start unstable energy; its option must be on as well.
    f.state().options.unstableEnergyEnabled = 1;
    bool shot = false;
    for (int second = 0; second < 600; ++second) {
        f.frames(60);
        // Looks for a moment with the bomb and the laser on screen together, but only once per
        // simulated second, so it may miss one. The call after the loop covers that case.
        if (!shot && f.powerUps().shockBomb->alpha == 1 && f.display().beamGroup->numChildren() > 0) {
            f.shootField("every_power_up");
            shot = true;
        }
    }
    if (!shot) f.shootField("every_power_up");
    // Random draws decide the course of the run, so no exact amounts are compared. What must hold
    // is that no error went unhandled, that both currencies stayed finite and that the hammer and
    // the sheet really ran.
    EXPECT_EQ(f.engine().unhandledErrors(), 0);
    EXPECT_TRUE(std::isfinite(f.balance()));
    EXPECT_GT(f.balance(), 0);
    EXPECT_TRUE(std::isfinite(currencymanager::getCurrencyAvailableHard(f.rt())));
    EXPECT_GT(f.stat("StatTotalHammers"), 0);
    EXPECT_GT(f.stat("StatTotalCookieSheets"), 0);
    // The balance on disk can lag behind the one in memory, so the save is written before it is
    // read back.
    settings::forceSave(f.rt());
    EXPECT_TRUE(std::isfinite(f.balanceOnDisk()));
    EXPECT_GT(f.balanceOnDisk(), 0);
}

}  // namespace
