// The look of the field: the theme's gradient, starburst tint and text colour, and the falling
// stars of the TeleportSpace theme.
#include <algorithm>

#include "catalogue/themelist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

pf::Color colourOf(const themeList::Rgb& c) { return pf::Color::rgb255(c.r, c.g, c.b); }

// With no random source each draw gives its lower bound m. In doStarGlow the first draw is then 1,
// not 2, so no star starts.
int draw(Runtime& rt, int m, int n) {
    pf::Random* r = rt.services().random;
    return r ? r->range(m, n) : m;
}

}  // namespace

// Takes the given key, or else the saved one, and pushes that theme's look into whichever display
// objects exist now. Objects that are null are skipped, while the values kept in the construction
// state are stored regardless.
void reloadTheme(Runtime& rt, const std::optional<std::string>& themeKey) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    Construction& c = s.construction;
    std::string key = themeKey ? *themeKey : settings::loadString(rt, "CurrentTheme", "Normal");
    const themeList::ThemeRecord* theme = themeList::find(rt, key);
    if (!theme) {
        // A key no catalogue holds (a damaged save) shows the standard look.
        key = "Normal";
        theme = themeList::find(rt, key);
    }
    // Both names hold the key really used, so after a fallback they read "Normal" and not the
    // unknown key. They are set even if the catalogue lacks "Normal" too, in which case the rest
    // of the look stays as it was.
    d.originalThemeName = key;
    d.themeName = key;
    if (!theme) return;

    const std::string& effect = display::defaultFillEffect(rt);
    if (auto* bg = d.bgImage) {
        bg->setGradient(pf::Gradient{.from = colourOf(theme->backgroundColoursTop),
                                     .to = colourOf(theme->backgroundColoursBottom), .vertical = true});
        bg->fillEffect = effect;
    }
    if (c.starburst) {
        c.starburst->setFillColor(colourOf(theme->starburstColours));
        c.starburst->fillEffect = effect;
        // The starburst is left hidden; the theme's own alpha is only stored in starburstAlpha,
        // with 0.8 when the theme gives none.
        c.starburst->alpha = 0;
    }
    c.starburstAlpha = theme->starburstAlpha.value_or(0.8);
    c.themeCookieName = theme->cookieName;
    c.themeTextColour = colourOf(theme->textColours);
    if (d.cpsLabel) d.cpsLabel->setFillColor(c.themeTextColour);
}

void reloadTheme(Runtime& rt) { reloadTheme(rt, std::nullopt); }

// Starts at most one star per call, and in about one call in three. Two tweens then run side by
// side on it: one fades and turns it, the other makes it fall and finally removes it.
void doStarGlow(Runtime& rt) {
    GameState& s = state(rt);
    // An unset theme name also counts as different here and ends the call.
    if (s.display.themeName != "TeleportSpace" || !s.display.starGlowGroup) return;
    if (draw(rt, 1, 3) != 2) return;
    pf::Engine& e = rt.engine();
    const double width = e.maxVisibleX() - e.minVisibleX(), height = e.maxVisibleY() - e.minVisibleY();
    const double size = draw(rt, 10, 30);
    pf::Image* star = display::newImageRect(rt, s.display.starGlowGroup, "shot-wand-star2.png", size, size);
    star->name = "starGlow";
    star->x = draw(rt, static_cast<int>(e.minVisibleX()), static_cast<int>(width));
    star->y = draw(rt, static_cast<int>(e.minVisibleY()), static_cast<int>(height));
    star->alpha = 0;
    star->rotation = draw(rt, 1, 360);

    const double fadeIn = draw(rt, 800, 1600);
    const double shine = draw(rt, 30, 100) / 100.0;
    const double turnIn = draw(rt, -30, 30);
    const double wait = draw(rt, 0, 500);
    const double fadeOut = draw(rt, 800, 1600);
    const double turnOut = draw(rt, -30, 30);
    const double fall = draw(rt, 2000, 3500);
    // The callbacks keep the id and look the star up again, because it may have been removed
    // before they run; a raw pointer could then dangle.
    const pf::ObjectId id = star->id();
    // The fade-in takes at most 1600 ms and the shortest fall 2000 ms, so the fall does not remove
    // the star before its fade-out starts. The fade-out may be cut short: 1600 + 500 + 1600 = 3700
    // ms is longer than the longest fall of 3500 ms.
    e.transitionTo(star, pf::TweenDef{.time = fadeIn,
                                      .to = {{pf::Prop::Alpha, shine}, {pf::Prop::Rotation, star->rotation + turnIn}},
                                      .onComplete = [&rt, id, wait, fadeOut, turnOut] {
                                          pf::DisplayObject* o = rt.engine().findById(id);
                                          if (!o) return;
                                          rt.engine().transitionTo(
                                              o, pf::TweenDef{.time = fadeOut, .delay = wait,
                                                              .to = {{pf::Prop::Alpha, 0},
                                                                     {pf::Prop::Rotation, o->rotation + turnOut}}});
                                      }});
    // This tween alone removes the star. One that has already faded out keeps falling unseen until
    // then.
    e.transitionTo(star, pf::TweenDef{.time = fall, .easing = pf::Easing::InQuad,
                                      .to = {{pf::Prop::Y, star->y + height}},
                                      .onComplete = [&rt, id] {
                                          if (pf::DisplayObject* o = rt.engine().findById(id)) o->removeSelf();
                                      }});
}

}  // namespace dd::game
