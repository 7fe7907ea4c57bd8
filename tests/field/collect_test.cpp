// Collecting desserts as a player does (taps and swipes) and as the automatic collectors do
// (their touch records): what a collect pays, shows, counts and plays, and that a dessert pays
// only once.
#include <cmath>
#include <string>

#include "catalogue/cookielist.h"
#include "catalogue/leaguetiers.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "fieldworld.h"
#include "platform/display.h"
#include "scene/season.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;

// The bare worth of one dessert, before the income multipliers. FieldWorld sets those to 1, so a
// test that changes none of them expects a collect to pay exactly this.
double baseValue(FieldWorld& f) {
    return cookieList::record(f.rt(), "ChocolateChip").value * f.rt().globals().eventCookieValue;
}

// Value multipliers with fractions, so every rounding up shows: base x 3 x 1.5 rounds up once,
// and a finger's x 1.25 rounds up again on top.
void fractionalBoosts(FieldWorld& f) {
    // Only these three leave 1; the FieldWorld constructor has already put the other multipliers
    // there, so they drop out of the expected sums.
    game::Income& in = f.state().income;
    in.cookieValueBoost = 3;
    in.prestigeBoost = 1.5;
    in.cookiePercentBoost = 1.25;
}

TEST(Collect, AFingerCollectAndAnAutoCollectPayTheValueFormulaAndDifferByTheFingerBonus) {
    FieldWorld f;
    f.quiet();
    fractionalBoosts(f);
    const double base = baseValue(f);
    // The order of rounding matters. With a base of 1 the collector gets 4.5 rounded up to 5, and
    // the finger 5 x 1.25 = 6.25 rounded up to 7; a single rounding at the end would give 5.625,
    // so 6.
    const double auto_ = std::ceil(base * 3 * 1.5);
    const double finger = std::ceil(auto_ * 1.25);
    // Guards the test itself: if the two amounts were equal, the checks below could not tell a
    // finger's collect from a collector's.
    ASSERT_NE(auto_, finger);

    const double start = f.balance();
    f.spawnAt(100, 300);
    f.driver().tap(100, 300);
    EXPECT_EQ(f.balance(), start + finger);
    // The stored number follows the balance at once, with no frame run in between.
    EXPECT_EQ(settings::loadNumber(f.rt(), "PlayerCurrency", 0), start + finger);

    const game::FieldDessert& byCollector = f.spawnAt(200, 300);
    f.send(byCollector, "fakeclicker");
    EXPECT_EQ(f.balance(), start + finger + auto_);
    // The second written to the file by the minute's save, exactly.
    settings::forceSave(f.rt());
    // Reads and decodes the save file itself; balanceOnDisk gives -1 when the file holds no
    // balance, so a save that failed cannot match.
    EXPECT_EQ(f.balanceOnDisk(), start + finger + auto_);
}

TEST(Collect, ASwipeCollectsEveryDessertAlongItsPathAndTheFieldStillHearsTheFinger) {
    FieldWorld f;
    f.quiet();
    const pf::ObjectId onPath[] = {f.spawnAt(80, 400).id, f.spawnAt(160, 400).id, f.spawnAt(240, 400).id,
                                   f.spawnAt(240, 400).id};  // two stacked: both collect
    // 200 points above the swipe, to show that only desserts under the finger are taken.
    const pf::ObjectId aside = f.spawnAt(160, 200).id;
    const double start = f.balance();

    // The press lands left of the first dessert, on empty field, so it is the moves that must
    // collect.
    f.driver().press(40, 400);
    for (int x = 50; x <= 300; x += 10) {
        f.driver().move(x, 400);
        f.advance(pf::kFrameMs);
        // Desserts under the finger must not swallow the move: the position has to follow even on
        // the steps that collect one.
        ASSERT_EQ(*f.field().fingerPoint.xPos, x);  // the screen-wide listener heard every move
    }
    f.driver().release(300, 400);
    // One more frame, so the loop can clear away what was collected before onField looks for the
    // records and pictures.
    f.advance(pf::kFrameMs);

    for (pf::ObjectId id : onPath) EXPECT_FALSE(f.onField(id));
    EXPECT_TRUE(f.onField(aside));
    EXPECT_EQ(f.balance(), start + 4 * baseValue(f));
    EXPECT_EQ(f.field().fieldDessertCount, 1);
    // The swipe runs 26 moves and one closing frame, 27 frames or about 450 ms, so its four
    // collects are read back within one second.
    EXPECT_EQ(f.state().loop.rawManualInLastSecond, 4);
    EXPECT_FALSE(f.field().fingerPoint.xPos);  // the finger lifted
}

TEST(Collect, ADessertPaysOnceWhateverTouchesItAgainBeforeItIsRemoved) {
    FieldWorld f;
    f.quiet();
    // The reference stays usable through the repeated touches because no frame runs until the end,
    // and removal waits for one.
    game::FieldDessert& d = f.spawnAt(150, 350);
    const double start = f.balance();
    // Only "began" and "moved" collect.
    for (pf::Phase phase : {pf::Phase::Ended, pf::Phase::Cancelled}) {
        pf::TouchEvent t;
        t.phase = phase;
        game::moveFinger(f.rt(), d, t);
    }
    EXPECT_EQ(f.balance(), start);
    // Only the first of these four touches may pay. The others cover the same collector again, a
    // different collector, and a finger passed straight to moveFinger.
    f.send(d, "hammer");
    f.send(d, "hammer");
    f.send(d, "fakeclicker");
    pf::TouchEvent finger;
    game::moveFinger(f.rt(), d, finger);
    EXPECT_EQ(f.balance(), start + baseValue(f));
    // The count drops at the moment of collecting, while the record and picture stay until the
    // loop's next pass. The two must not be taken for the same thing.
    EXPECT_EQ(f.field().fieldDessertCount, 0);
    EXPECT_TRUE(d.isDying);
    EXPECT_FALSE(d.shouldBeAlive);
    // It waits for the loop's next pass, then it is gone.
    const pf::ObjectId id = d.id;
    EXPECT_TRUE(f.image(id));
    f.advance(pf::kFrameMs);
    // Only the id is used from here on, since d refers into the field's map of desserts and the
    // frame may have erased its entry.
    EXPECT_FALSE(f.onField(id));
    EXPECT_TRUE(f.field().fieldDesserts.empty());
}

// Each collector's tap mark and sound, and which collects are the finger's.
TEST(Collect, EachCollectorDrawsItsMarkAndPlaysItsSound) {
    struct Row {
        const char* collector;
        // Passed along with the collector's record. The two spatula rows differ only in this, and
        // show that the mark depends on the flag and not on the collector's name.
        int showSpatula;
        const char* mark;  // the name of the mark drawn, or null
        // Whether the ordinary collect sound is expected. Of the automatic collectors listed, only
        // screenwipe and crazyhand share it with the finger.
        bool getcookie;
    } rows[] = {
        {"", 0, nullptr, true},  // the finger
        {"fakeclicker", 0, "fakeTap", false},
        {"fakeclicker2", 0, "fakeTap", false},
        {"spatula", 1, "spatulaTap", false},
        {"spatula", 0, nullptr, false},
        {"screenwipe", 0, nullptr, true},
        {"crazyhand", 0, nullptr, true},
        {"hammer", 0, nullptr, false},
        {"shockbomb", 0, nullptr, false},
        {"infinityvacuum", 0, nullptr, false},
        {"firework", 0, nullptr, false},
        {"laser", 0, nullptr, false},
        {"spikeydough", 0, nullptr, false},
        {"bottleofair", 0, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.collector);
        // A new world for each row, so sound counts, marks and the second's count start afresh and
        // one row cannot affect the next.
        FieldWorld f;
        f.quiet();
        const bool finger = std::string_view(row.collector).empty();
        game::FieldDessert& d = f.spawnAt(160, 300);
        const pf::ObjectId id = d.id;
        const double seasonBefore = f.state().season.currentSeasonCollects;
        if (finger)
            f.driver().tap(160, 300);
        else
            f.send(d, row.collector, row.showSpatula);
        // True for a dessert merely marked as collected, so this works without running a frame
        // first.
        EXPECT_TRUE(f.collected(id));
        EXPECT_EQ(f.game().timesPlayed("getcookie"), row.getcookie ? 1 : 0);
        EXPECT_EQ(f.game().timesPlayed("crit"), 0);
        // Both marks are looked for in each row, so a row that names one also demands that the
        // other is absent, and a null row demands neither.
        for (const char* mark : {"fakeTap", "spatulaTap"})
            EXPECT_EQ(f.driver().firstByName(mark) != nullptr, row.mark && std::string_view(row.mark) == mark) << mark;
        // The finger's bonuses: the second's count and the season's.
        EXPECT_EQ(f.state().loop.rawManualInLastSecond, finger ? 1 : 0);
        EXPECT_EQ(f.state().season.currentSeasonCollects, seasonBefore + (finger ? 1 : 0));
        // The marks go: the hand fades after 100 ms, the spatula after 220 ms.
        f.advance(250);
        EXPECT_EQ(f.driver().firstByName("fakeTap"), nullptr);
        EXPECT_EQ(f.driver().firstByName("spatulaTap"), nullptr);
    }
}

TEST(Collect, ACriticalPlaysItsOwnSoundWhateverCollectsIt) {
    // One finger, one collector that plays the ordinary sound and one that is silent for an
    // ordinary dessert: the critical sound replaces the first two and is added for the third.
    for (const char* collector : {"", "screenwipe", "fakeclicker"}) {
        SCOPED_TRACE(collector);
        FieldWorld f;
        f.quiet();
        game::FieldDessert& d = f.spawnAt(160, 300);
        // Set by hand after spawning, so the test does not wait on a random roll.
        d.isCrit = true;
        if (std::string_view(collector).empty())
            f.driver().tap(160, 300);
        else
            f.send(d, collector);
        EXPECT_EQ(f.game().timesPlayed("crit"), 1);
        EXPECT_EQ(f.game().timesPlayed("getcookie"), 0);
    }
}

// The floating number: from the pool, on the dessert, in its colour, for its time.
TEST(Pickup, TheFloatingNumberComesFromThePoolShowsTheValueAndFades) {
    FieldWorld f;
    f.quiet();
    // A pool entry counts as in use while its group's alpha is above zero; the entries themselves
    // stay in the pool.
    auto shown = [&] {
        int n = 0;
        for (helper::CurrencyText* t : f.controls().cookieNumberTexts) n += t->group()->alpha > 0;
        return n;
    };
    // With no number showing, a collect takes the front entry. The steps below rely on this, so
    // each must let its number disappear before the next one collects.
    auto first = [&] { return f.controls().cookieNumberTexts.front(); };
    game::Income& in = f.state().income;
    in.cookieValueBoost = 1234;

    // An ordinary collect: the theme's text colour, gone 150 + 300 ms later.
    f.spawnAt(100, 300);
    f.driver().tap(100, 300);
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(first()->value()->text(), numberformat::formatNumber(std::ceil(1234 * baseValue(f)), "Short"));
    EXPECT_EQ(first()->group()->x, 100);
    EXPECT_EQ(first()->group()->y, 300);
    EXPECT_EQ(first()->value()->fill, f.controls().themeTextColour);
    f.advance(460);
    EXPECT_EQ(shown(), 0);

    // A critical: red, 20 points higher, still there at 600 ms.
    game::FieldDessert& crit = f.spawnAt(200, 300);
    crit.isCrit = true;
    f.send(crit, "hammer");
    EXPECT_EQ(first()->group()->y, 280);
    EXPECT_EQ(first()->value()->fill, pf::Color::rgb255(205, 55, 22));
    // An ordinary number would be gone by 450 ms, so full alpha at 600 ms proves the longer stay.
    // The next advance reaches 920 ms, when it must have gone.
    f.advance(600);
    EXPECT_EQ(first()->group()->alpha, 1);
    f.advance(320);
    EXPECT_EQ(shown(), 0);

    // While a video boost runs: green.
    in.goldenBoost = 2;
    f.send(f.spawnAt(200, 300), "hammer");
    EXPECT_EQ(first()->value()->fill, (pf::Color{0, 0.75f, 0, 1}));
    in.goldenBoost = 1;
    // Longer than the ordinary 450 ms, so the pool is empty again before the timing check that
    // follows.
    f.advance(500);

    // With animations off it simply goes after 300 ms.
    f.state().options.animationsActive = 0;
    f.send(f.spawnAt(200, 300), "hammer");
    // The two advances straddle the limit: still there at 270 ms, gone at 310 ms.
    f.advance(270);
    EXPECT_EQ(shown(), 1);
    f.advance(40);
    EXPECT_EQ(shown(), 0);
}

TEST(Pickup, NoNumberShowsWhenThePoolIsBusyOrTheOptionIsOffOrInDoge) {
    enum class Why { Busy, OptionOff, Doge };
    for (Why why : {Why::Busy, Why::OptionOff, Why::Doge}) {
        SCOPED_TRACE(static_cast<int>(why));
        FieldWorld f;
        f.quiet();
        auto& pool = f.controls().cookieNumberTexts;
        // The busy case below expects exactly this many visible numbers, so the pool's size is
        // pinned first.
        ASSERT_EQ(pool.size(), 100u);
        if (why == Why::Busy)
            for (helper::CurrencyText* t : pool) t->group()->alpha = 1;
        if (why == Why::OptionOff) f.state().options.showCookieNumbers = 0;
        if (why == Why::Doge) game::reloadTheme(f.rt(), std::string("Doge"));
        // The text of the last entry, compared after the collect to catch a number written into it
        // without being shown, or one taken over while busy.
        const std::string before = pool.back()->value()->text();
        const double start = f.balance();
        f.send(f.spawnAt(100, 300), "hammer");
        EXPECT_EQ(f.balance(), start + baseValue(f));  // the collect itself is whole
        int shown = 0;
        for (helper::CurrencyText* t : pool) shown += t->group()->alpha > 0;
        // In the busy case the 100 are those the test lit itself: no entry is freed, and none is
        // added.
        EXPECT_EQ(shown, why == Why::Busy ? 100 : 0);
        EXPECT_EQ(pool.back()->value()->text(), before);
    }
}

TEST(Pickup, ACriticalTintsBurstsShakesAndFlashesTheBackgroundFor200Ms) {
    FieldWorld f;
    f.quiet();
    const pf::DisplayObject* bg = f.display().bgImage;
    // A copy, not a reference, because the critical changes the background's own gradient and the
    // original look is needed for comparison afterwards.
    const pf::Gradient themeLook = bg->gradient;
    game::FieldDessert& d = f.spawnAt(160, 300);
    d.isCrit = true;
    const pf::ObjectId id = d.id;
    f.send(d, "hammer");

    EXPECT_EQ(f.image(id)->fill, (pf::Color{0.8f, 0, 0, 1}));
    EXPECT_EQ(f.field().fieldParticles.size(), 10u);
    for (const game::FieldParticle& p : f.field().fieldParticles) {
        const pf::DisplayObject* spark = f.image(p.object);
        ASSERT_TRUE(spark);
        EXPECT_EQ(spark->parent(), f.controls().effectsGroup);
        EXPECT_TRUE(spark->width() == 20 || spark->width() == 10);
        EXPECT_GE(p.lifeSpan, 25);
        EXPECT_LE(p.lifeSpan, 50);
    }
    ASSERT_TRUE(bg->hasGradient);
    EXPECT_EQ(bg->gradient.from, pf::Color::rgb255(246, 79, 44));  // the top
    EXPECT_EQ(bg->gradient.to, pf::Color::rgb255(205, 55, 22));
    EXPECT_EQ(f.controls().starburst->fill, (pf::Color{1, 1, 1, 0.7f}));
    EXPECT_EQ(f.controls().starburst->alpha, 0);
    // The scene shakes for 0.2 s.
    bool moved = false;
    // Six frames are about 100 ms, inside the shake. A single frame might happen to sit at zero,
    // so one offset in any of them is enough.
    for (int i = 0; i < 6; ++i) {
        f.advance(pf::kFrameMs);
        moved = moved || f.display().sceneGroup->x != 0 || f.display().sceneGroup->y != 0;
    }
    EXPECT_TRUE(moved);
    // Brings the total to about 220 ms, just past the 200 ms after which the theme's gradient must
    // be back.
    f.advance(120);
    EXPECT_EQ(bg->gradient.from, themeLook.from);
    EXPECT_EQ(bg->gradient.to, themeLook.to);
    // The sparks live out their 25 to 50 frames.
    f.advance(1000);
    EXPECT_TRUE(f.field().fieldParticles.empty());
    EXPECT_EQ(f.display().sceneGroup->x, 0);
}

TEST(Pickup, TheCollectCountGrowsByTheEnchantedBoost) {
    FieldWorld f;
    f.quiet();
    cookieList::CookieRecord& r = cookieList::record(f.rt(), "ChocolateChip");
    const double before = r.collectCount;
    f.send(f.spawnAt(100, 300), "hammer");
    f.state().income.enchantedCookieBoost = 3;
    f.spawnAt(200, 300);
    f.driver().tap(200, 300);
    // The first collect adds 1 under the starting boost, the second adds 3 once the boost is
    // raised. One comes from a collector and one from a finger, so both paths count.
    EXPECT_EQ(r.collectCount, before + 1 + 3);
}

TEST(Pickup, AFlashForwardFillsTheFieldTo101UnlessItIsSwitchedOff) {
    for (double enabled : {1.0, 0.0}) {
        SCOPED_TRACE(enabled);
        FieldWorld f;
        f.quiet();
        for (int i = 0; i < 10; ++i) game::makeCookie(f.rt(), true);
        f.field().flashForwardChance = 1000;  // every collect
        f.state().options.flashForwardEnabled = enabled;
        f.send(f.spawnAt(100, 300), "fakeclicker");  // any collector sets it off
        // Ten made plus one spawned is 11, and collecting leaves 10. The flash forward then fills
        // up to 101 live desserts; switched off, the 10 remain.
        EXPECT_EQ(f.field().fieldDessertCount, enabled == 1 ? 101 : 10);
        EXPECT_EQ(f.field().fieldDesserts.size(), enabled == 1 ? 102u : 11u);  // the collected one waits
    }
}

TEST(Season, EachFingerCollectCountsAndPassingTheNextTierPaysItsRainbowCookiesOnce) {
    FieldWorld f;
    f.quiet();
    game::Season& season = f.state().season;
    const leaguetiers::LeagueTier& tier = leaguetiers::getTiersTable(f.rt()).at("l2");
    season.currentSeasonCollects = tier.minAmount;  // reached, not yet passed
    // Confirms that the season is waiting for this very tier before anything is collected;
    // otherwise the reward checked below could belong to another one.
    ASSERT_EQ(season.leagueNextTierNeeded, tier.minAmount);
    const double rainbow = currencymanager::getCurrencyAvailableHard(f.rt());

    f.send(f.spawnAt(100, 300), "fakeclicker");  // a collector's collect does not count
    EXPECT_EQ(season.currentSeasonCollects, tier.minAmount);
    // A tap on empty field must not count, which is why the total below rises by one and not two.
    f.driver().tap(200, 300);  // nothing there
    f.spawnAt(200, 300);
    f.driver().tap(200, 300);
    EXPECT_EQ(season.currentSeasonCollects, tier.minAmount + 1);
    // Compares addresses: the season must point at the table's own entry, not at an equal copy.
    EXPECT_EQ(season.currentLeagueEntry, &tier);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(f.rt()), rainbow + tier.hardReward);
    f.advance(400);
    EXPECT_TRUE(f.driver().firstByText("Rank Up!"));
    EXPECT_TRUE(f.driver().firstByText("You've reached " + tier.displayName + " and get a 100 Magic Cookie bonus!"));
    f.tapText("Close");
    // Gives the popup time to close, so the next tap reaches the field.
    f.advance(400);

    // The next collects stay in the tier: nothing more is paid.
    f.spawnAt(200, 300);
    f.driver().tap(200, 300);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(f.rt()), rainbow + tier.hardReward);
    EXPECT_FALSE(f.driver().firstByText("Rank Up!"));
    // Leaving the field writes the count with the season's keys.
    game::saveSeason(f.rt());
    // Two finger collects have counted since the start: the one that passed the tier and the one
    // after it.
    EXPECT_EQ(settings::loadNumber(f.rt(), "CurrentSeasonCollects", 0), tier.minAmount + 2);
}

TEST(Season, AtTheTopTierCollectsCountOnAndPayNothing) {
    FieldWorld f;
    f.quiet();
    game::Season& season = f.state().season;
    const leaguetiers::LeagueTier& top = leaguetiers::getTiersTable(f.rt()).at("l29");
    season.currentSeasonCollects = top.minAmount + 5;
    // The count was set by hand, so the season's tier details must be worked out again from it
    // before collecting.
    game::reloadLeagueInfo(f.rt());
    const double rainbow = currencymanager::getCurrencyAvailableHard(f.rt());
    for (int i = 0; i < 3; ++i) {
        f.spawnAt(200, 300);
        f.driver().tap(200, 300);
    }
    EXPECT_EQ(season.currentSeasonCollects, top.minAmount + 8);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(f.rt()), rainbow);
    f.advance(400);
    EXPECT_FALSE(f.driver().firstByText("Rank Up!"));
}

}  // namespace

namespace {

TEST(Collect, EachCookieSetLevelOfTheDessertAddsItsValueOnceMore) {
    for (int level : {0, 1, 3}) {
        SCOPED_TRACE(level);
        FieldWorld f;
        f.quiet();
        // Set on the shared record before collecting. baseValue leaves the level out, so the
        // expected pay multiplies it in: level 0 pays the base once, level 3 four times.
        cookieList::record(f.rt(), "ChocolateChip").level = level;
        const double base = baseValue(f);
        const game::FieldDessert& d = f.spawnAt(200, 300);
        const double start = f.balance();
        // Sent by a collector to keep the finger's bonus and its extra rounding out of the sum.
        f.send(d, "fakeclicker");
        EXPECT_EQ(f.balance(), start + std::ceil(base * (1 + level)));
    }
}

}  // namespace
