/*
 * Draws the portal with its two swirls, moves pictures and texts over it, and lets an open screen
 * write its count before a forced save. A ParticleLayer remembers its group by id and looks it up
 * on use, so a layer that has been removed is built anew. The particles, flying cookies and floats
 * go into whichever group the caller passes and remove themselves when their last transition
 * completes. StoreBeforeSave objects register in a PendingStores held by the Runtime, whose hook
 * runs what is registered at that moment.
 */
#include "prestige/disposecookiesportal.h"

#include <cmath>
#include <map>

#include "catalogue/themelist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "platform/random.h"

namespace dd::portal {
namespace {

constexpr double kLayerFadeMs = 100;
constexpr double kLayerKeptMs = 5000;

// The stores of the screens open now, run before every forced save.
struct PendingStores {
    // The hook is added when the Runtime first makes this object, not once per screen. It finds
    // the map through the Runtime it is given, so it captures no pointer to this object.
    explicit PendingStores(Runtime& rt) {
        settings::addBeforeSave(rt, [](Runtime& r) {
            for (auto& [token, store] : r.get<PendingStores>().stores) store();
        });
    }
    // Keyed by token. Tokens rise, so the stores run in the order in which they were registered.
    std::map<int, std::function<void()>> stores;
    // The last token handed out; it is raised before use, so the first one is 1.
    int next = 0;
};

int randomBetween(Runtime& rt, int from, int to) { return rt.services().random->range(from, to); }

// The two offsets are drawn apart, so the points fill a square and not a circle: with `within` 10,
// a corner lies about 14 points from the centre.
pf::Point near(Runtime& rt, pf::Point centre, int within) {
    return {centre.x + randomBetween(rt, -within, within), centre.y + randomBetween(rt, -within, within)};
}

// One turn of a swirl, then the next, for as long as the swirl exists.
void turn(pf::Engine& e, pf::DisplayObject* swirl, double degrees, double ms) {
    // The target angle is absolute, so without this reset the second turn would run from 360 to
    // 360 and stand still. A full turn looks the same as none, so the reset does not show.
    swirl->rotation = 0;
    e.transitionTo(swirl, pf::TweenDef{.time = ms,
                                       .to = {{pf::Prop::Rotation, degrees}},
                                       .onComplete = [&e, swirl, degrees, ms] { turn(e, swirl, degrees, ms); }});
}

}  // namespace

// The fraction is dropped: 12.7 reads 12 and 0.5 reads 0. The test is written as v > 0 so that a
// NaN fails it and also reads 0.
double readCount(Runtime& rt, std::string_view key) {
    const double v = settings::loadNumber(rt, key, 0);
    return v > 0 ? std::floor(v) : 0;
}

// A saved name that is not in the theme list falls back to "Normal". If that is missing too, the
// result has an empty frame name and sheet 0; a theme without a sheet number also gets sheet 0.
ThemeCookie themeCookie(Runtime& rt) {
    const std::string name = settings::loadString(rt, "CurrentTheme", "Normal");
    const themeList::ThemeRecord* theme = themeList::find(rt, name);
    if (!theme) theme = themeList::find(rt, "Normal");
    if (!theme) return {};
    return {theme->cookieName, theme->cookieSheetNumber.value_or(0)};
}

// The frame name is looked up in the same sheet the picture is cut from, so frame and sheet must
// come from one ThemeCookie. `size` serves as both width and height.
pf::Image* newThemeCookie(Runtime& rt, pf::Group* parent, const ThemeCookie& cookie, double size) {
    return spritemanager::newFrameImage(rt, parent, spritemanager::getCookieSheet(rt, cookie.sheet),
                                        spritemanager::getCookieSheetImage(rt, cookie.frame, cookie.sheet), size, size);
}

// ---- the portal -------------------------------------------------------------------------------

Portal::Portal(Runtime& rt, pf::Group* parent, double x, double y) : rt_(&rt) {
    // The order of creation is the order of drawing: the picture lowest, then the outer swirl,
    // then the smaller inner one on top.
    picture_ = display::newImageRect(rt, parent, kPortalPicture, kPortalSize, kPortalSize);
    picture_->name = "portal";
    outer_ = display::newImageRect(rt, parent, kSwirlPicture, kOuterSwirlSize, kOuterSwirlSize);
    outer_->name = "outerSwirl";
    inner_ = display::newImageRect(rt, parent, kSwirlPicture, kInnerSwirlSize, kInnerSwirlSize);
    inner_->name = "innerSwirl";
    for (pf::Image* o : {picture_, outer_, inner_}) {
        o->x = x;
        o->y = y;
    }
}

void Portal::startTurning() {
    // A second call must not start a second chain of turns on the same swirls, since both chains
    // would then set the rotation.
    if (turning_) return;
    turning_ = true;
    pf::Engine& e = rt_->engine();
    turn(e, inner_, 360, kInnerTurnMs);
    turn(e, outer_, -360, kOuterTurnMs);
}

// The swirls stay at the angle they had reached. The next startTurning begins again from 0.
void Portal::stopTurning() {
    turning_ = false;
    rt_->engine().cancelTransitions(inner_);
    rt_->engine().cancelTransitions(outer_);
}

// Colour and turning are independent: a grey portal goes on turning unless the caller also calls
// stopTurning.
void Portal::setGrey(bool grey) {
    grey_ = grey;
    for (pf::Image* o : {picture_, outer_, inner_}) {
        o->fillEffect = grey ? kGreyEffect : "";
        o->fillEffectIntensity = 1;
    }
}

// ---- the particle layer ---------------------------------------------------------------------------

ParticleLayer::ParticleLayer(Runtime& rt) : rt_(&rt) {}

bool ParticleLayer::exists() const { return id_ && rt_->engine().findById(id_); }

// With no parent given, the new group lies on the stage. Callers should ask for it afresh rather
// than keep the pointer, as a hidden layer is removed later.
pf::Group* ParticleLayer::group() {
    if (pf::DisplayObject* o = id_ ? rt_->engine().findById(id_) : nullptr) return static_cast<pf::Group*>(o);
    pf::Group* layer = display::newGroup(*rt_);
    layer->name = "portalParticles";
    // movers() and texts() pick these two by position, so "movers" must be made first. That order
    // also keeps the texts above the cookies.
    display::newGroup(*rt_, layer)->name = "movers";
    display::newGroup(*rt_, layer)->name = "texts";
    id_ = layer->id();
    return layer;
}

void ParticleLayer::show() {
    pf::Engine& e = rt_->engine();
    // A removal still waiting from an earlier hide() would otherwise take the layer away while it
    // is in use.
    if (removal_) e.cancelTimer(removal_);
    removal_ = {};
    pf::Group* layer = group();
    layer->toFront();
    // A fade-out still running would compete with the new fade for the same alpha.
    e.cancelTransitions(layer);
    e.transitionTo(layer, pf::TweenDef{.time = kLayerFadeMs, .to = {{pf::Prop::Alpha, 1}}});
}

void ParticleLayer::hide() {
    // Without this test group() would build a new layer just to fade it out.
    if (!exists()) return;
    pf::Engine& e = rt_->engine();
    pf::Group* layer = group();
    e.cancelTransitions(layer);
    e.transitionTo(layer, pf::TweenDef{.time = kLayerFadeMs, .to = {{pf::Prop::Alpha, 0}}});
    // Hiding twice starts the wait again, so the layer stays for the full time after the last
    // hide().
    if (removal_) e.cancelTimer(removal_);
    // The timer holds the id and not this object or the group, so it touches neither if they have
    // gone by then. The fade and the wait start together, which leaves the layer invisible for its
    // last 4,900 ms.
    const pf::ObjectId id = id_;
    removal_ = e.performWithDelay(kLayerKeptMs, [&e, id] {
        if (pf::DisplayObject* o = e.findById(id)) o->removeSelf();
    });
}

// ---- what moves in the layer ------------------------------------------------------------------------

void spawnParticle(Runtime& rt, pf::Group* layer, const ThemeCookie& cookie, pf::Point centre, ParticleDef def) {
    pf::Image* p = newThemeCookie(rt, layer, cookie, kCookieSize);
    p->name = "portalParticle";
    const pf::Point at = near(rt, centre, 160);
    p->x = at.x;
    p->y = at.y;
    p->alpha = 0;
    // The bounds are cut to whole milliseconds before the draw.
    const double ms = randomBetween(rt, static_cast<int>(def.minMs), static_cast<int>(def.maxMs));
    const double angle = randomBetween(rt, -180, 180);
    rt.engine().transitionTo(p, pf::TweenDef{.time = ms,
                                             .easing = pf::Easing::InQuad,
                                             .to = {{pf::Prop::X, centre.x},
                                                    {pf::Prop::Y, centre.y + def.targetBelow},
                                                    {pf::Prop::Alpha, 1},
                                                    {pf::Prop::XScale, 0.01},
                                                    {pf::Prop::YScale, 0.01},
                                                    {pf::Prop::Rotation, angle}},
                                             .onComplete = [p] { p->removeSelf(); }});
}

void launchFlyingCookie(Runtime& rt, pf::Group* layer, const ThemeCookie& cookie, pf::Point from, pf::Point centre,
                        std::function<void(pf::Point)> arrived) {
    pf::Image* c = newThemeCookie(rt, layer, cookie, kCookieSize);
    c->name = "flyingCookie";
    c->x = from.x;
    c->y = from.y;
    const pf::Point to = near(rt, centre, 10);
    rt.engine().transitionTo(c, pf::TweenDef{.time = kFlightMs,
                                             .to = {{pf::Prop::X, to.x},
                                                    {pf::Prop::Y, to.y},
                                                    {pf::Prop::XScale, 0.2},
                                                    {pf::Prop::YScale, 0.2},
                                                    {pf::Prop::Alpha, 0}},
                                             .onComplete = [c, arrived = std::move(arrived)] {
                                                 // The landing point is read before the cookie is
                                                 // removed, and the cookie is gone by the time
                                                 // `arrived` runs. An empty `arrived` is allowed.
                                                 const pf::Point at{c->x, c->y};
                                                 c->removeSelf();
                                                 if (arrived) arrived(at);
                                             }});
}

// The target height is worked out from o->y at the call, so the object must be in place
// beforehand. Delay and fade together give it 400 to 800 ms.
void floatAway(Runtime& rt, pf::DisplayObject* o) {
    rt.engine().transitionTo(o, pf::TweenDef{.time = 300,
                                             .delay = static_cast<double>(randomBetween(rt, 100, 500)),
                                             .easing = pf::Easing::InQuad,
                                             .to = {{pf::Prop::Y, o->y - 10}, {pf::Prop::Alpha, 0}},
                                             .onComplete = [o] { o->removeSelf(); }});
}

// ---- the shortage float ------------------------------------------------------------------------------

ShortageFloat::ShortageFloat(Runtime& rt) : rt_(&rt), last_(rt.services().clock->epochSeconds()) {}

bool ShortageFloat::offer(pf::Group* layer) {
    const std::int64_t now = rt_->services().clock->epochSeconds();
    // Whole clock seconds are compared, not elapsed time: after a float in second 10, the next may
    // come as soon as second 11 begins. If the clock is set back, the difference is negative and
    // offers are refused until it has passed last_ again.
    if (now - last_ < 1) return false;
    last_ = now;
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, layer,
                                   display::TextOptions{.text = kShortageText,
                                                        .x = g.WIDTH / 2,
                                                        .y = g.HEIGHT / 2 + 30,
                                                        .font = g.FONT,
                                                        .fontSize = 24,
                                                        .align = pf::TextAlign::Center,
                                                        .color = pf::Color{1, 0, 0, 1}});
    t->name = "shortageFloat";
    pf::Engine& e = rt.engine();
    // The rise is started from the end of the pop, so the two follow one another. The text then
    // rests for 1,000 ms and takes another 1,000 ms to rise 50 points and fade.
    showPop(rt, t, {.onComplete = [&e, t] {
                        e.transitionTo(t, pf::TweenDef{.time = 1000,
                                                       .delay = 1000,
                                                       .to = {{pf::Prop::Y, t->y - 50}, {pf::Prop::Alpha, 0}},
                                                       .onComplete = [t] { t->removeSelf(); }});
                    }});
    return true;
}

// ---- counts kept in memory -------------------------------------------------------------------------

StoreBeforeSave::StoreBeforeSave(Runtime& rt, std::function<void()> store) : rt_(&rt) {
    // The first use creates the PendingStores and with it the save hook.
    auto& pending = rt.get<PendingStores>();
    token_ = ++pending.next;
    pending.stores.emplace(token_, std::move(store));
}

StoreBeforeSave::~StoreBeforeSave() {
    // The store usually captures its screen, so it must leave the map before that screen is gone.
    // find() is used because get() could create a new PendingStores during teardown.
    if (auto* pending = rt_->find<PendingStores>()) pending->stores.erase(token_);
}

}  // namespace dd::portal
