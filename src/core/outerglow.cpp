/*
 * Keeps one overlay by its id and changes only its alpha. Showing looks the stored id up, builds
 * the veil and the four strips when the lookup gives nothing, then starts a fade; hiding does the
 * same lookup but never builds. Both fades go through the one handle in State, so the latest call
 * decides where the alpha ends.
 */
#include "core/outerglow.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::outerglow {

namespace {

constexpr double kStripW = 570, kStripH = 66;
constexpr double kOutside = 5;  // how far each strip's outer edge lies beyond the visible area
const pf::Color kGrey{0.4f, 0.4f, 0.4f, 1};

pf::Group* build(Runtime& rt) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();
    pf::Group* overlay = display::newGroup(rt);
    overlay->name = "outerglow";
    overlay->alpha = 0;

    const double cx = (g.minVisibleX + g.maxVisibleX) / 2, cy = (g.minVisibleY + g.maxVisibleY) / 2;
    pf::Shape* veil = engine.newRect(overlay, cx, cy, g.maxVisibleX - g.minVisibleX, g.maxVisibleY - g.minVisibleY);
    veil->setFillColor(kGrey);
    veil->alpha = 0.2;

    // Turned strips keep their centre, so each centre sits half the strip's thickness in
    // from its outer edge.
    struct Strip {
        double rotation, x, y;
    };
    // 66 / 2 - 5 = 28: the top strip is centred 28 inside the edge and reaches from 5 beyond it to
    // 61 within.
    const double inset = kStripH / 2 - kOutside;
    const Strip strips[] = {
        {0, cx, g.minVisibleY + inset},
        {90, g.maxVisibleX - inset, cy},
        {180, cx, g.maxVisibleY - inset},
        {-90, g.minVisibleX + inset, cy},
    };
    for (const Strip& s : strips) {
        pf::Image* img = display::newImageRect(rt, overlay, "OuterGlow.png", kStripW, kStripH);
        img->rotation = s.rotation;
        img->x = s.x;
        img->y = s.y;
        img->setFillColor(kGrey);
    }
    return overlay;
}

void fadeTo(Runtime& rt, State& s, pf::Group* overlay, double alpha) {
    // The running fade is stopped first, or two tweens would write the same alpha; the new one
    // starts from the value reached.
    rt.engine().cancelTransition(s.fade);
    s.fade = rt.engine().transitionTo(overlay, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, alpha}}});
}

pf::Group* overlayOf(Runtime& rt, const State& s) {
    // Id 0 means never built. An overlay the engine no longer finds gives null too, and the next
    // show builds a new one.
    if (s.overlayId == 0) return nullptr;
    return static_cast<pf::Group*>(rt.engine().findById(s.overlayId));
}

}  // namespace

pf::Group* showOuterGlow(Runtime& rt) {
    State& s = rt.get<State>();
    pf::Group* overlay = overlayOf(rt, s);
    if (!overlay) {
        overlay = build(rt);
        s.overlayId = overlay->id();
    }
    fadeTo(rt, s, overlay, kShownAlpha);
    return overlay;
}

void hideOuterGlow(Runtime& rt) {
    State& s = rt.get<State>();
    if (pf::Group* overlay = overlayOf(rt, s)) fadeTo(rt, s, overlay, 0);
}

}  // namespace dd::outerglow
