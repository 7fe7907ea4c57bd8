// The finger on the field: where it last was (the magnet pulls desserts towards that point),
// and the trail of little desserts it leaves behind while the trail option is on.
#include <cmath>

#include "catalogue/themelist.h"
#include "core/spritemanager.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

constexpr double kTrailSize = 50;
constexpr double kTrailStep = 5;  // points of movement between two trail pictures

// Without an effects layer nothing is drawn. A theme found in the catalogue gives both frame and
// sheet; otherwise the cookie name stored by reloadTheme is used with sheet 0.
void drawTrail(Runtime& rt, double x, double y) {
    GameState& s = state(rt);
    Field& f = s.field;
    pf::Group* layer = s.construction.effectsGroup;
    if (!layer) return;
    const themeList::ThemeRecord* theme = s.display.themeName ? themeList::find(rt, *s.display.themeName) : nullptr;
    const std::string& frame = theme ? theme->cookieName : s.construction.themeCookieName;
    const int sheet = theme ? theme->cookieSheetNumber.value_or(0) : 0;
    pf::Image* p = spritemanager::newFrameImage(rt, layer, spritemanager::getCookieSheet(rt, sheet),
                                                spritemanager::getCookieSheetImage(rt, frame, sheet), kTrailSize,
                                                kTrailSize);
    p->name = "fingerTrail";
    p->x = x;
    p->y = y;
    if (fieldutil::invisibleTheme(s)) p->alpha = 0;
    // The field's own fade time counts only while the length option is 1; otherwise a picture
    // lasts 200 ms.
    const double fade = s.options.shouldUseFingerTrailLength == 1 ? f.fingerParticleFadeTime : 200;
    const pf::ObjectId id = p->id();
    rt.engine().transitionTo(p, pf::TweenDef{.time = fade,
                                             .to = {{pf::Prop::Alpha, 0}, {pf::Prop::XScale, 0.2},
                                                    {pf::Prop::YScale, 0.2}},
                                             .onComplete = [&rt, id] { removeIt(rt, id); }});
}

}  // namespace

// Returns false in every case, so the touch is watched here but not consumed.
bool fieldTouch(Runtime& rt, const pf::TouchEvent& touch) {
    GameState& s = state(rt);
    Field& f = s.field;
    f.fingerPoint.xPos = touch.x;
    f.fingerPoint.yPos = touch.y;
    // A cancelled touch leaves the last point, and the magnet pulls on towards it.
    if (touch.phase == pf::Phase::Ended) f.fingerPoint.xPos.reset();
    // Distance is measured per axis from the last picture drawn, not from the last touch, so slow
    // movement adds up: two moves of 3 points to the right give one picture. A move of 3 and 4
    // gives none.
    if (s.options.fingerParticlesEnabled == 1 && fieldutil::fieldShown(s) &&
        (std::fabs(touch.x - f.lastTrailX) >= kTrailStep || std::fabs(touch.y - f.lastTrailY) >= kTrailStep)) {
        drawTrail(rt, touch.x, touch.y);
        f.lastTrailX = touch.x;
        f.lastTrailY = touch.y;
    }
    return false;
}

void applyFingerMagnet(Runtime& rt, pf::DisplayObject& dessert, double frameUnits) {
    GameState& s = state(rt);
    const Field& f = s.field;
    // An empty xPos alone means that no finger is down; yPos keeps its old value and is not read
    // then.
    if (!f.fingerPoint.xPos || s.options.fingerMagnetEnabled != 1 || f.fingerMagnetStrength == 0) return;
    const double dx = *f.fingerPoint.xPos - dessert.x, dy = f.fingerPoint.yPos - dessert.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The inner limit lets a dessert rest near the finger and also keeps d from being 0 in the
    // division below.
    if (d <= 25 || d >= f.fingerMagnetRadius) return;
    // Dividing by d makes the pull equal at any distance. With height 50, strength 0.1, one frame
    // unit and an offset of 30 and 40, d is 50 and step 0.1, so the dessert moves by 3 and 4,
    // which is 5 points.
    const double step = dessert.height() / d * f.fingerMagnetStrength * frameUnits;
    dessert.x += dx * step;
    dessert.y += dy * step;
}

}  // namespace dd::game
