// Desserts appearing on the field: the cap, where they land, which dessert and picture, the
// special kinds and their factors, and the themes' quirks.
#include <string>

#include "catalogue/cookielist.h"
#include "catalogue/themelist.h"
#include "core/globals.h"
#include "core/spritemanager.h"
#include "fieldworld.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;
using fieldtest::SteadyRandom;

// The cap is reached by the game's own timers: the test makes no quiet() call and spawns nothing
// itself. Five more seconds then show that the count holds. The counter, the id list and the
// display group are separate records of the same desserts, so each is compared with the cap.
TEST(Spawn, AFullFieldSpawnsNothingMoreUntilADessertIsCollected) {
    FieldWorld f;
    game::Field& field = f.field();
    ASSERT_GT(field.maxDesserts, 0);
    ASSERT_TRUE(f.engine().advanceUntil([&] { return field.fieldDessertCount >= field.maxDesserts; }, 60000));
    f.advance(5000);
    EXPECT_EQ(field.fieldDessertCount, field.maxDesserts);
    EXPECT_EQ(field.fieldDesserts.size(), field.maxDesserts);
    EXPECT_EQ(f.display().cookiesGroup->numChildren(), field.maxDesserts);

    // New desserts join the back of the id list, so the front is the oldest. The counter falls as
    // soon as it is collected, before any time has passed.
    f.send(field.desserts.at(field.fieldDesserts.front()), "hammer");
    EXPECT_EQ(field.fieldDessertCount, field.maxDesserts - 1);
    // The 20 ms beyond one interval leaves room for the due spawn to run, and that one spawn fills
    // the free place.
    f.advance(field.spawnInterval + 20);
    EXPECT_EQ(field.fieldDessertCount, field.maxDesserts);
    EXPECT_EQ(field.fieldDesserts.size(), field.maxDesserts);  // the collected one is gone
}

// makeCookie is called directly, so no timer has to be waited for. The closing count of 300 holds
// only if quiet() left the field empty and each call placed a dessert.
TEST(Spawn, DessertsLandInsideTheMarginsNamedByTheirKeyAndPopIn) {
    FieldWorld f;
    f.quiet();
    game::Field& field = f.field();
    // With 20 here, x must stay 25 + 20 = 45 points inside both visible sides and y at least 20 +
    // 100 = 120 points below the visible top. At the bottom the margin is 20 plus
    // edgeOffsetBottom.
    field.innerSpawn = 20;
    const pf::Engine& e = f.engine();
    const cookieList::CookieRecord& chip = cookieList::record(f.rt(), "ChocolateChip");
    // The event factor is set before the spawns because a dessert carries its value from the
    // moment it is made: twice the catalogue value here.
    f.rt().globals().eventCookieValue = 2;
    for (int i = 0; i < 300; ++i) {
        game::makeCookie(f.rt(), true);
        const pf::ObjectId id = field.fieldDesserts.back();
        const pf::DisplayObject* o = f.image(id);
        ASSERT_TRUE(o);
        ASSERT_GE(o->x, e.minVisibleX() + 25 + 20);
        ASSERT_LE(o->x, e.maxVisibleX() - 25 - 20);
        ASSERT_GE(o->y, e.minVisibleY() + 20 + 100);
        ASSERT_LE(o->y, e.maxVisibleY() - 20 - field.edgeOffsetBottom);
        ASSERT_GE(o->rotation, 1);
        ASSERT_LE(o->rotation, 360);
        ASSERT_EQ(o->name, "ChocolateChip");
        ASSERT_EQ(o->width(), 64);
        ASSERT_EQ(field.desserts.at(id).value, chip.value * 2);
    }
    EXPECT_EQ(field.fieldDessertCount, 300);
    // The pop-in: from a tenth to full size in 100 ms.
    const pf::DisplayObject* last = f.image(field.fieldDesserts.back());
    // No frame has run since the last makeCookie, so its pop-in is still at the first step.
    EXPECT_DOUBLE_EQ(last->xScale, 0.1);
    f.advance(100);
    EXPECT_DOUBLE_EQ(last->xScale, 1);
    // Without animations a dessert simply appears.
    f.state().options.animationsActive = 0;
    // No time passes between this spawn and the check, so a scale of 1 cannot be a pop-in that has
    // finished.
    game::makeCookie(f.rt(), true);
    EXPECT_EQ(f.image(field.fieldDesserts.back())->xScale, 1);
}

// Above every bought dessert the variety level gives the highest bought one below it; the first
// dessert always wears the current theme's main dessert.
TEST(Spawn, TheVarietyLevelAndTheThemeChooseTheDessertAndItsPicture) {
    // The save marks d2 and d3 as bought. A level of 40 lies above both, so the choice falls to
    // d3, the higher of the two.
    FieldWorld f({{"Boughtd2", 1}, {"Boughtd3", 1}});
    f.quiet();
    game::Field& field = f.field();
    ASSERT_EQ(cookieList::record(f.rt(), "d3").bought, 1);
    field.minimumCookieSpawn = 40;
    game::makeCookie(f.rt(), true);
    EXPECT_EQ(f.image(field.fieldDesserts.back())->name, "d3");

    // At level 1 the lower desserts can be drawn again, ChocolateChip among them, and that is the
    // one that wears the theme's picture.
    field.minimumCookieSpawn = 1;
    for (const char* theme : {"Normal", "Halloween", "Doge"}) {
        SCOPED_TRACE(theme);
        game::reloadTheme(f.rt(), std::string(theme));
        const themeList::ThemeRecord& t = *themeList::find(f.rt(), theme);
        // A theme with no sheet number of its own counts as sheet 0, for the sheet and for the
        // frame on it alike.
        const int sheet = t.cookieSheetNumber.value_or(0);
        pf::Image* chip = nullptr;
        // Which bought dessert appears is random, so up to 50 are spawned until a ChocolateChip
        // turns up. The assertion after the loop stops the test if none did, before the pointer is
        // used.
        for (int i = 0; i < 50 && !chip; ++i) {
            game::makeCookie(f.rt(), true);
            auto* o = static_cast<pf::Image*>(f.image(field.fieldDesserts.back()));
            if (o->name == "ChocolateChip") chip = o;
        }
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->sheet(), spritemanager::getCookieSheet(f.rt(), sheet));
        EXPECT_EQ(chip->frame(), spritemanager::getCookieSheetImage(f.rt(), t.cookieName, sheet));
    }
}

// The sheets the bought desserts are drawn from are asked for ahead, once each: as the field's
// timers start, and before the first spawn after a dessert from another sheet is bought.
TEST(Spawn, TheSheetsOfBoughtDessertsAreAskedForBeforeTheirFirstDessertShows) {
    FieldWorld f;
    f.quiet();
    game::Field& field = f.field();
    pf::Engine& e = f.engine();
    auto fileOf = [&](std::optional<int> sheet) { return sheet ? e.sheet(*sheet)->file : std::string("none"); };
    // Taking the list also empties it, so each later call shows just the requests made since the
    // one before. This first call must come before makeCookie, to catch what was asked for at the
    // start.
    const std::vector<std::string> atStart = e.takeExpectedPictures();
    game::makeCookie(f.rt(), true);
    const auto* first = static_cast<pf::Image*>(f.image(field.fieldDesserts.back()));
    EXPECT_EQ(atStart, std::vector<std::string>{fileOf(first->sheet())});
    EXPECT_TRUE(e.takeExpectedPictures().empty()) << "each sheet is asked for once";

    // The search starts at index 2, past the first dessert, and compares files instead of sheet
    // numbers because the expected list holds file names.
    const cookieList::CookieRecord* other = nullptr;
    for (int i = 2; i <= cookieList::kDessertCount && !other; ++i) {
        const cookieList::CookieRecord& r = cookieList::atIndex(f.rt(), i);
        if (fileOf(spritemanager::getCookieSheet(f.rt(), r.sheetNumber)) != atStart.front()) other = &r;
    }
    ASSERT_TRUE(other);
    cookieList::setBought(f.rt(), other->name, true);
    game::makeCookie(f.rt(), true);
    // The spawned dessert need not be the new one. Its sheet is asked for because it is bought, so
    // the test does not look at what was drawn.
    EXPECT_EQ(e.takeExpectedPictures(),
              std::vector<std::string>{fileOf(spritemanager::getCookieSheet(f.rt(), other->sheetNumber))});
}

// Every draw lands at the same fraction of its range, so each row fixes which rolls succeed.
TEST(Spawn, TheSpecialKindsAndTheirFactors) {
    // The numbers after draw are the field's settings, and the flags and factor are what must come
    // out. Factors multiply: a critical x50 clockwork gives 100 * 50 = 5000, an unstable clockwork
    // 10 * 10 = 100. isBlurred is the dessert's flag and hasBlur the effect on its picture. The
    // secret's row sets the flag without the effect, keeps the factor of 10 away and still allows
    // a critical.
    struct Row {
        const char* what;
        double draw;
        double firework, unstable, crit, clockwork, secretUnstable;
        bool isFirework, isBlurred, hasBlur, isCrit, isClockwork, isPremium;
        double factor;
    } rows[] = {
        {"plain", 0.3, 0, 0, 0, 0, 0, false, false, false, false, false, false, 1},
        {"firework", 0.3, 20000, 0, 0, 0, 0, true, false, false, false, false, false, 1},
        {"firework missed", 0.99999, 19999, 0, 0, 0, 0, false, false, false, false, false, false, 1},
        {"unstable", 0.3, 0, 1000, 0, 0, 0, false, true, true, false, false, false, 10},
        {"critical (2 of 1..4)", 0.3, 0, 0, 4, 0, 0, false, false, false, true, false, false, 100},
        {"critical missed (3 of 1..4)", 0.6, 0, 0, 4, 0, 0, false, false, false, false, false, false, 1},
        {"unstable is never critical", 0.3, 0, 1000, 4, 0, 0, false, true, true, false, false, false, 10},
        {"chance below 2 never critical", 0.99, 0, 0, 1, 0, 0, false, false, false, false, false, false, 1},
        {"clockwork", 0.3, 0, 0, 0, 1500, 0, false, false, false, false, true, false, 10},
        {"x50 clockwork", 0.7, 0, 0, 0, 1500, 0, false, false, false, false, true, true, 50},
        {"critical x50 clockwork", 0.7, 0, 0, 2, 1500, 0, false, false, false, true, true, true, 5000},
        {"unstable clockwork", 0.3, 0, 1000, 0, 1500, 0, false, true, true, false, true, false, 100},
        {"the secret's blur", 0.3, 0, 0, 4, 0, 1, false, true, false, true, false, false, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new world for each row keeps one row's settings and desserts out of the next.
        FieldWorld f;
        f.quiet();
        game::Field& field = f.field();
        field.minimumCookieSpawn = 80;  // one draw only: the highest bought below, ChocolateChip
        field.fireworkChance = row.firework;
        field.unstableCookieChance = row.unstable;
        field.critCollectChance = row.crit;
        field.critBonus = 100;
        field.clockworkAmount = row.clockwork;
        field.secretUnstableActive = row.secretUnstable;
        f.state().options.isClockworkEnabled = 1;
        // The usual generator is kept so that the fixed draws serve this one makeCookie and
        // nothing in the world's setup.
        pf::Random* generator = f.rt().services().random;
        SteadyRandom draws(row.draw);
        f.game().setRandom(&draws);
        game::makeCookie(f.rt(), true);
        const game::FieldDessert& d = field.desserts.at(field.fieldDesserts.back());
        // The generator goes back before draws leaves scope. As draws is declared after the world
        // it is destroyed first, and the game would otherwise hold a pointer to a dead object.
        f.game().setRandom(generator);
        EXPECT_EQ(d.isFirework, row.isFirework);
        EXPECT_EQ(d.isBlurred, row.isBlurred);
        EXPECT_EQ(!f.image(d.id)->fillEffect.empty(), row.hasBlur);
        EXPECT_EQ(d.isCrit, row.isCrit);
        EXPECT_EQ(d.isClockwork, row.isClockwork);
        EXPECT_EQ(d.isClockworkPremium, row.isPremium);
        EXPECT_EQ(d.value, cookieList::record(f.rt(), "ChocolateChip").value * row.factor);
    }
}

// An amount of 1500 gives a clockwork dessert in the table above, where the option is on. With the
// option off, none of twenty ordinary draws may give one.
TEST(Spawn, ClockworkNeedsItsOption) {
    FieldWorld f;
    f.quiet();
    f.field().clockworkAmount = 1500;
    f.state().options.isClockworkEnabled = 0;
    for (int i = 0; i < 20; ++i) game::makeCookie(f.rt(), true);
    for (const auto& [id, d] : f.field().desserts) EXPECT_FALSE(d.isClockwork);
}

// The colour is the same for each dessert and is compared exactly, while the alpha may fall
// anywhere from 0.2 to 0.5, so forty spawns sample it.
TEST(SpawnThemes, ShadowDessertsAreDarkAndFaint) {
    FieldWorld f;
    f.quiet();
    game::reloadTheme(f.rt(), std::string("Shadow"));
    for (int i = 0; i < 40; ++i) {
        game::makeCookie(f.rt(), true);
        const pf::DisplayObject* o = f.image(f.field().fieldDesserts.back());
        ASSERT_EQ(o->fill, (pf::Color{0.1f, 0.1f, 0.1f, 1}));
        ASSERT_GE(o->alpha, 0.2);
        ASSERT_LE(o->alpha, 0.5);
    }
    // The secret's tint goes over the theme's.
    f.state().income.shadowActive = 1;
    game::makeCookie(f.rt(), true);
    EXPECT_EQ(f.image(f.field().fieldDesserts.back())->fill, pf::Color::rgb255(109, 141, 236));
}

TEST(SpawnThemes, InvisibleDessertsCannotBeSeenButAFingerStillCollectsThem) {
    for (const char* theme : {"Invisible", "InvisibleDark"}) {
        SCOPED_TRACE(theme);
        FieldWorld f;
        f.quiet();
        game::reloadTheme(f.rt(), std::string(theme));
        game::makeCookie(f.rt(), true);
        const pf::ObjectId id = f.field().fieldDesserts.back();
        pf::DisplayObject* o = f.image(id);
        EXPECT_EQ(o->alpha, 0);
        // 150 ms outlasts the 100 ms pop-in, so the tap meets a dessert of full size.
        f.advance(150);
        const double start = f.balance();
        f.driver().tap(o->x, o->y);
        EXPECT_GT(f.balance(), start);
        EXPECT_FALSE(f.onField(id));
    }
}

TEST(SpawnThemes, SillyDessertsSlideAcrossAndBackForAsLongAsTheyLive) {
    FieldWorld f;
    f.quiet();
    game::reloadTheme(f.rt(), std::string("Silly"));
    const pf::Engine& e = f.engine();
    game::makeCookie(f.rt(), true);
    const pf::ObjectId id = f.field().fieldDesserts.back();
    const pf::DisplayObject* o = f.image(id);
    // A slide starts and ends one dessert width outside the visible area, so the jump back to the
    // start happens out of sight.
    const double left = e.minVisibleX() - o->width(), right = e.maxVisibleX() + o->width();
    const double start = o->x;
    ASSERT_TRUE(start == left || start == right) << start;
    const double end = start == left ? right : left;
    EXPECT_GE(o->y, e.minVisibleY() + 75);
    // Across in 1.5 to 3 s, then from the starting side again.
    const double t0 = f.engine().now();
    // 1400 ms is shorter than the quickest crossing of 1.5 s, so the dessert must still be between
    // the two ends.
    f.advance(1400);
    EXPECT_NE(o->x, start);
    EXPECT_NE(o->x, end);
    double prev = o->x;
    bool restarted = false;
    for (int i = 0; i < 400 && !restarted; ++i) {
        f.advance(pf::kFrameMs);
        // During a crossing the distance from the start only grows, so the first frame in which it
        // shrinks is the restart. From the left, for instance, x climbs towards the right end and
        // then drops back.
        restarted = std::abs(o->x - start) < std::abs(prev - start);
        prev = o->x;
    }
    EXPECT_TRUE(restarted);
    // The slowest crossing takes 3000 ms, and two frames are allowed for seeing the restart.
    EXPECT_LE(f.engine().now() - t0, 3000 + 2 * pf::kFrameMs);
    // A collected dessert stops sliding with its removal.
    f.send(f.field().desserts.at(id), "hammer");
    f.advance(pf::kFrameMs);
    EXPECT_FALSE(f.onField(id));
    EXPECT_FALSE(f.field().desserts.count(id));
    // Without animations no dessert slides.
    f.state().options.animationsActive = 0;
    game::makeCookie(f.rt(), true);
    const pf::DisplayObject* still = f.image(f.field().fieldDesserts.back());
    // A sliding dessert would begin beyond an edge, so an x strictly between the edges shows an
    // ordinary landing place.
    EXPECT_GT(still->x, e.minVisibleX());
    EXPECT_LT(still->x, e.maxVisibleX());
}

}  // namespace
