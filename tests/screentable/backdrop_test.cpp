// Full screens over the field as a player sees and touches them: with menus opaque nothing of
// the field shows and a touch beside the screen's controls reaches nothing beneath; with
// see-through menus the field shows faintly through the backdrop.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/onscreen.h"
#include "core/globals.h"
#include "core/screens.h"
#include "platform/display.h"
#include "platform/sdl/offscreen.h"
#include "app/screentable.h"

using namespace dd;

namespace {

// The colour drawn at a content point (the content fills the offscreen picture).
pf::Color colourAt(onscreen::Field& w, pf::Point p) {
    pf::sdl::Offscreen* off = w.backend().offscreen(w.engine());
    off->render(w.engine());
    const double scale = off->width() / w.engine().contentWidth();
    const SDL_Color c = off->pixel(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
    return pf::Color::rgb255(c.r, c.g, c.b);
}

double farthestChannel(pf::Color a, pf::Color b) {
    return 255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Screens whose top band, where the field keeps its HUD, holds nothing of their own.
constexpr const char* kScreens[] = {"settingsscreen", "storescreen", "secretsscreen", "journalscreen"};

TEST(FullScreenBackdrop, OpaqueMenusHideTheFieldAndKeepItsButtonsFromTheFinger) {
    for (const char* name : kScreens) {
        SCOPED_TRACE(name);
        onscreen::Field w;
        ASSERT_EQ(w.rt().globals().menuAlpha, 1);
        const pf::Point hud = pf::Driver::centre(*w.controls().boostButton);
        const pf::Point menu = pf::Driver::centre(*w.controls().menuButton);
        ASSERT_GT(farthestChannel(colourAt(w, hud), screens::kBackdropColour), 20) << "the field draws something there";
        ASSERT_TRUE(screentable::open(w.rt(), name));
        w.advance(600);
        EXPECT_LE(farthestChannel(colourAt(w, hud), screens::kBackdropColour), 1);
        // The field's Menu button lies under the screen: a tap there opens no Menu popup.
        w.driver().tap(menu.x, menu.y);
        w.advance(400);
        EXPECT_EQ(w.driver().firstByName("mainmenuscreen"), nullptr);
    }
}

TEST(FullScreenBackdrop, SeeThroughMenusLetTheFieldShowFaintly) {
    onscreen::Field w({{"TranslucentMenus", 1}});
    ASSERT_DOUBLE_EQ(w.rt().globals().menuAlpha, 0.7);
    const pf::Point hud = pf::Driver::centre(*w.controls().boostButton);
    const pf::Color field = colourAt(w, hud);
    ASSERT_TRUE(screentable::open(w.rt(), "storescreen"));
    w.advance(600);
    const pf::Color seen = colourAt(w, hud);
    const pf::Color b = screens::kBackdropColour;
    const pf::Color faint{0.7f * b.r + 0.3f * field.r, 0.7f * b.g + 0.3f * field.g, 0.7f * b.b + 0.3f * field.b, 1};
    EXPECT_GT(farthestChannel(seen, b), 5) << "the field shows";
    EXPECT_LE(farthestChannel(seen, faint), 3) << "through the backdrop at 0.7";
}

}  // namespace
