// Pictures of the field for a reviewer (build/screenshots/field/): a full field, a critical's
// flash, the Doge words and the finger trail, the last also in an Invisible theme, where the
// trail and the desserts are there to touch but not to see.
#include "fieldworld.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;

int named(FieldWorld& f, const std::string& name) { return static_cast<int>(f.driver().findByName(name).size()); }

TEST(FieldScreenshots, AFullField) {
    FieldWorld f;
    game::Field& field = f.field();
    ASSERT_TRUE(f.engine().advanceUntil([&] { return field.fieldDessertCount >= field.maxDesserts; }, 60000));
    f.advance(200);
    f.shootField("full_field");
}

TEST(FieldScreenshots, ACriticalFlash) {
    FieldWorld f;
    f.advance(3000);
    game::FieldDessert& crit = f.spawnAt(160, 300);
    crit.isCrit = true;
    f.state().income.cookieValueBoost = 100;
    f.driver().tap(160, 300);
    f.advance(3 * pf::kFrameMs);
    ASSERT_TRUE(f.display().bgImage->hasGradient);
    EXPECT_EQ(f.display().bgImage->gradient.to, pf::Color::rgb255(205, 55, 22));
    f.shootField("critical_flash");
}

TEST(FieldScreenshots, DogeWords) {
    FieldWorld f;
    f.quiet();
    game::reloadTheme(f.rt(), std::string("Doge"));
    // About one collect in fifteen says something.
    int collects = 0;
    while (named(f, "dogeWord") < 4 && collects < 400) {
        f.send(f.spawnAt(100 + collects % 4 * 40, 300 + collects % 7 * 40), "hammer");
        ++collects;
    }
    EXPECT_EQ(named(f, "dogeWord"), 4);
    EXPECT_GT(collects, 4 * 4);
    for (int i = 0; i < 8; ++i) f.spawnAt(55 + i * 30, 340);
    f.advance(250);  // grown and settled
    f.shootField("doge_words");
    f.advance(1200);
    EXPECT_EQ(named(f, "dogeWord"), 0);  // each shrinks away after a second
}

void swipeTrail(FieldWorld& f) {
    f.driver().press(40, 380);
    for (int i = 1; i <= 12; ++i) {
        f.driver().move(40 + i * 22, 380 - i * 14);
        f.advance(pf::kFrameMs);
    }
}

TEST(FieldScreenshots, TheFingerTrail) {
    FieldWorld f;
    f.quiet();
    swipeTrail(f);
    EXPECT_GE(named(f, "fingerTrail"), 10);
    f.shootField("finger_trail");
    f.driver().release(304, 212);
    f.advance(1000);
    EXPECT_EQ(named(f, "fingerTrail"), 0);
}

TEST(FieldScreenshots, TheFingerTrailInAnInvisibleTheme) {
    FieldWorld f;
    game::reloadTheme(f.rt(), std::string("Invisible"));
    f.advance(3000);  // desserts on the field, unseen
    ASSERT_GT(f.field().fieldDessertCount, 0);
    swipeTrail(f);
    const auto trail = f.driver().findByName("fingerTrail");
    ASSERT_GE(trail.size(), 10u);
    for (const pf::DisplayObject* p : trail) EXPECT_EQ(p->alpha, 0);
    f.shootField("finger_trail_invisible");
}

}  // namespace
