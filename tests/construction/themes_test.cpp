// The field's look: the theme's gradient, starburst tint and text colour, and the falling stars
// that only the TeleportSpace theme has.
#include "catalogue/themelist.h"
#include "core/displayoverrides.h"
#include "onscreen.h"
#include "platform/display.h"

namespace {

using namespace dd;
using onscreen::Field;

pf::Color colourOf(const themeList::Rgb& c) { return pf::Color::rgb255(c.r, c.g, c.b); }

TEST(Themes, ReloadingAThemePaintsItsGradientTintAndTextColour) {
    Field f;
    for (const char* key : {"Normal", "Halloween", "Thanksgiving", "InvisibleDark", "TeleportSpace", "Shadow"}) {
        SCOPED_TRACE(key);
        game::reloadTheme(f.rt(), std::string(key));
        const themeList::ThemeRecord& theme = *themeList::find(f.rt(), key);
        const pf::DisplayObject* bg = f.display().bgImage;
        ASSERT_TRUE(bg->hasGradient);
        EXPECT_EQ(bg->gradient.from, colourOf(theme.backgroundColoursTop));  // at the top
        EXPECT_EQ(bg->gradient.to, colourOf(theme.backgroundColoursBottom));
        EXPECT_TRUE(bg->gradient.vertical);
        EXPECT_EQ(f.controls().starburst->fill, colourOf(theme.starburstColours));
        EXPECT_EQ(f.controls().starburst->alpha, 0);
        EXPECT_EQ(f.controls().starburstAlpha, theme.starburstAlpha.value_or(0.8));
        EXPECT_EQ(f.display().cpsLabel->fill, colourOf(theme.textColours));
        EXPECT_EQ(f.display().themeName, key);
        EXPECT_EQ(f.display().originalThemeName, key);
    }
    // The exported form takes the saved theme; a key no catalogue holds shows the standard look.
    settings::saveVar(f.rt(), "CurrentTheme", "Halloween");
    game::reloadTheme(f.rt());
    EXPECT_EQ(f.display().themeName, "Halloween");
    settings::saveVar(f.rt(), "CurrentTheme", "NoSuchTheme");
    game::reloadTheme(f.rt());
    EXPECT_EQ(f.display().themeName, "Normal");
    // The look takes the fill effect of the moment (the sepia secret).
    display::setDefaultFillEffect(f.rt(), "filter.sepia");
    game::reloadTheme(f.rt());
    EXPECT_EQ(f.display().bgImage->fillEffect, "filter.sepia");
    EXPECT_EQ(f.controls().starburst->fillEffect, "filter.sepia");
}

TEST(StarGlow, OnlyTheTeleportSpaceThemeHasFallingStars) {
    Field normal;
    normal.advance(5000);
    EXPECT_EQ(normal.display().starGlowGroup->numChildren(), 0);

    Field space;
    game::reloadTheme(space.rt(), std::string("TeleportSpace"));
    space.advance(1000);
    pf::Group* stars = space.display().starGlowGroup;
    // About one frame in three makes a star.
    EXPECT_GT(stars->numChildren(), 10);
    EXPECT_LT(stars->numChildren(), 40);
    const pf::Engine& e = space.engine();
    for (int i = 0; i < stars->numChildren(); ++i) {
        const pf::DisplayObject* star = stars->child(i);
        EXPECT_GE(star->width(), 10);
        EXPECT_LE(star->width(), 30);
        EXPECT_LE(star->alpha, 1);
        EXPECT_GE(star->x, e.minVisibleX());
        EXPECT_LE(star->x, e.maxVisibleX());
    }
    // Back to another theme, the stars fall out of sight and go.
    game::reloadTheme(space.rt(), std::string("Normal"));
    space.advance(3600);
    EXPECT_EQ(stars->numChildren(), 0);
}

}  // namespace
