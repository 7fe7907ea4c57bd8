/*
 * Cycles colours by tweening three numbers stored on a display object and copying them into its
 * fill from a frame listener. Two drivers share the palette, the picker and the blend:
 * ObjectRainbow serves one object until it is stopped, while the rainbowscreen functions work on a
 * single Tint kept in the runtime, which also ends by itself after a number of frames. In both, a
 * repeating timer picks a colour and starts a blend, and the frame listener makes it visible. The
 * public rainbowscreen functions reach the Tint through load(), so it is built on first use
 * whichever is called first.
 */
#include "scene/rainbow.h"

#include <array>

#include "core/displayoverrides.h"
#include "platform/display.h"
#include "platform/random.h"

namespace dd {
namespace {

constexpr std::array<pf::Color, kRainbowPaletteSize> kPalette = {
    pf::Color::rgb255(170, 244, 8),   pf::Color::rgb255(127, 229, 255), pf::Color::rgb255(250, 156, 60),
    pf::Color::rgb255(236, 63, 58),   pf::Color::rgb255(255, 237, 46),  pf::Color::rgb255(191, 136, 244),
    pf::Color::rgb255(244, 105, 194), pf::Color::rgb255(38, 198, 182),  pf::Color::rgb255(252, 186, 99),
};

// A palette index other than the last one picked.
int pickColour(Runtime& rt, std::optional<int>& last) {
    pf::Random* random = rt.services().random;
    int pick = 1;
    do {
        // Without a random source the palette is walked in order: no last pick gives 1, 4 gives 5,
        // and 9 wraps to 1. With one, the draw repeats until it differs from the last pick, so
        // each blend has a visible change.
        pick = random ? random->range(1, kRainbowPaletteSize) : (last.value_or(0) % kRainbowPaletteSize) + 1;
    } while (last && pick == *last);
    last = pick;
    return pick;
}

// The stored colour lives in the object's values "r", "g" and "b", which transitions move.
void setStored(pf::DisplayObject& o, const pf::Color& c) {
    o.setValue("r", c.r);
    o.setValue("g", c.g);
    o.setValue("b", c.b);
}

// A channel that was never stored reads as 1, which makes the default white. Alpha is not stored,
// so the caller supplies it.
pf::Color stored(const pf::DisplayObject& o, float alpha) {
    return pf::Color{static_cast<float>(o.value("r", 1)), static_cast<float>(o.value("g", 1)),
                     static_cast<float>(o.value("b", 1)), alpha};
}

// Moves just the stored values; nothing shows until a frame listener copies them into a fill.
void blendTo(Runtime& rt, pf::DisplayObject* o, const pf::Color& c, double ms) {
    rt.engine().transitionTo(o, pf::TweenDef{.time = ms,
                                             .to = {{pf::Prop::Custom, c.r, "r"},
                                                    {pf::Prop::Custom, c.g, "g"},
                                                    {pf::Prop::Custom, c.b, "b"}}});
}

}  // namespace

// Index 1 is the first array element. Anything outside 1..9 makes at() throw, including 0, which
// turns into a huge unsigned value.
const pf::Color& rainbowPalette(int index) { return kPalette.at(static_cast<std::size_t>(index - 1)); }

}  // namespace dd

namespace dd::rainbowobjectanimation {

namespace {
constexpr double kPeriodMs = 400;
}

ObjectRainbow::ObjectRainbow(Runtime& rt, pf::DisplayObject& object) : rt_(&rt), object_(&object) {}

// The frame listener and the timer both capture this object, so they must be gone before it is.
ObjectRainbow::~ObjectRainbow() { stopRainbow(); }

void ObjectRainbow::startRainbow() {
    if (running_) return;
    running_ = true;
    // Resets what an earlier run left behind, so the fill is white until the timer first fires
    // after 400 ms.
    setStored(*object_, pf::Color{1, 1, 1, 1});
    frame_ = rt_->engine().addFrameListener(
        [this](const pf::FrameEvent&) { object_->fill = stored(*object_, object_->fill.a); });
    timer_ = rt_->engine().performWithDelay(kPeriodMs, [this] { step(); }, 0);
}

// A blend under way is not cancelled, but with the listener removed it no longer reaches the fill.
void ObjectRainbow::stopRainbow() {
    if (!running_) return;
    running_ = false;
    rt_->engine().removeFrameListener(frame_);
    frame_ = 0;
    rt_->engine().cancelTimer(timer_);
    timer_ = {};
}

// The blend lasts as long as the timer's period, so one ends about when the next begins.
void ObjectRainbow::step() { blendTo(*rt_, object_, rainbowPalette(pickColour(*rt_, last_)), kPeriodMs); }

ObjectRainbow& addRainbowToObject(Runtime& rt, pf::DisplayObject& object) {
    return object.attach(std::make_unique<ObjectRainbow>(rt, object));
}

}  // namespace dd::rainbowobjectanimation

namespace dd::rainbowscreen {
namespace {

constexpr double kFadeMs = 1000;
constexpr double kEdgeOffset = 5;

struct State {
    Tint tint;
    bool made = false;
};

// The group carries the stored colour, but what shows is the fill of each picture in it.
void tintGlow(Tint& t, const pf::Color& c) {
    for (int i = 0; i < t.glow->numChildren(); ++i) t.glow->child(i)->fill = c;
}

// One pick serves both targets, which keeps the cover and the corners in the same colour.
void colourStep(Runtime& rt, Tint& t) {
    const pf::Color& c = rainbowPalette(pickColour(rt, t.lastPick));
    blendTo(rt, t.cover, c, t.colorChangeTime);
    blendTo(rt, t.glow, c, t.colorChangeTime);
}

// The objects stay in place at alpha 0 for the next run. Their colour freezes during the fade,
// since the listener that copies it is removed first.
void endRun(Runtime& rt, Tint& t) {
    pf::Engine& e = rt.engine();
    e.removeFrameListener(t.frame);
    t.frame = 0;
    e.transitionTo(t.cover, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, 0}}});
    e.transitionTo(t.glow, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, 0}}});
    e.cancelTimer(t.colourTimer);
    t.colourTimer = {};
    t.running = false;
    t.paused = false;
}

void frameStep(Runtime& rt, Tint& t) {
    if (t.paused) return;
    t.frameCounter += 1;
    // The counter starts at 1, so a duration of 300 ends the run on the 299th frame that is not
    // paused.
    if (t.frameCounter >= t.duration) {
        endRun(rt, t);
        return;
    }
    t.cover->fill = stored(*t.cover, t.cover->fill.a);
    // The corners are filled at full alpha because the group's own alpha sets how strong the glow
    // is.
    tintGlow(t, stored(*t.glow, 1));
}

}  // namespace

Tint& load(Runtime& rt) {
    State& s = rt.get<State>();
    if (s.made) return s.tint;
    s.made = true;
    Tint& t = s.tint;
    pf::Engine& e = rt.engine();
    const double w = e.maxVisibleX() - e.minVisibleX(), h = e.maxVisibleY() - e.minVisibleY();
    // Twenty points larger than the visible area, so 10 points overhang on each side when it is
    // centred.
    t.cover = e.newRect(nullptr, e.contentWidth() / 2, e.contentHeight() / 2, w + 20, h + 20);
    t.cover->name = "rainbowScreenCover";
    t.cover->alpha = 0;
    setStored(*t.cover, pf::Color{1, 1, 1, 1});

    t.glow = display::newGroup(rt);
    t.glow->name = "rainbowScreenGlow";
    t.glow->alpha = 0;
    setStored(*t.glow, pf::Color{1, 1, 1, 1});
    struct Corner {
        double x, y, xScale, yScale;
    };
    // 128 and 96 are half the picture's size, so its outer edges lie 5 points beyond the visible
    // area: the left ones span from 5 points outside to 251 inside.
    const double left = e.minVisibleX() + 128 - kEdgeOffset, right = e.maxVisibleX() - 128 + kEdgeOffset;
    const double top = e.minVisibleY() + 96 - kEdgeOffset, bottom = e.maxVisibleY() - 96 + kEdgeOffset;
    // The picture glows from its bottom-left corner; the others are its mirror images.
    for (const Corner& c : {Corner{left, bottom, 1, 1}, Corner{left, top, 1, -1}, Corner{right, top, -1, -1},
                            Corner{right, bottom, -1, 1}}) {
        pf::Image* img = display::newImageRect(rt, t.glow, "border-freeze.png", 256, 192);
        img->name = "rainbowScreenCorner";
        img->x = c.x;
        img->y = c.y;
        img->xScale = c.xScale;
        img->yScale = c.yScale;
    }
    return t;
}

void create(Runtime& rt, const Settings& settings) {
    Tint& t = load(rt);
    // Written before the running check, so that a new duration also reaches a run already under
    // way.
    t.duration = settings.duration.value_or(300);
    t.colorChangeTime = settings.colorChangeTime.value_or(150);
    t.screenCoverAlpha = settings.screenCoverAlpha.value_or(0.25);
    t.outerGlowAlpha = settings.outerGlowAlpha.value_or(0.8);
    if (t.running) {
        // A longer disco prolongs the tint; its look and its colour timer stay as they are.
        t.frameCounter = 1;
        return;
    }
    pf::Engine& e = rt.engine();
    t.frameCounter = 1;
    t.running = true;
    t.paused = false;
    e.transitionTo(t.cover, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, t.screenCoverAlpha}}});
    e.transitionTo(t.glow, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, t.outerGlowAlpha}}});
    // Both callbacks keep a reference to the Tint, which works because it lives in the runtime's
    // State and not in this call.
    t.frame = e.addFrameListener([&rt, &t](const pf::FrameEvent&) { frameStep(rt, t); });
    // The first colour comes after one full interval; at 150 ms, six blends start during the 1000
    // ms fade-in, the first at 150 and the sixth at 900.
    t.colourTimer = e.performWithDelay(t.colorChangeTime, [&rt, &t] { colourStep(rt, t); }, 0);
}

void stop(Runtime& rt) {
    Tint& t = load(rt);
    if (t.running) endRun(rt, t);
}

// Holds the frame count and the colour timer together, so paused time does not use up the
// duration. Fades and blends already started are not paused.
void pause(Runtime& rt) {
    Tint& t = load(rt);
    if (!t.running || t.paused) return;
    t.paused = true;
    rt.engine().pauseTimer(t.colourTimer);
}

void resume(Runtime& rt) {
    Tint& t = load(rt);
    if (!t.running || !t.paused) return;
    t.paused = false;
    rt.engine().resumeTimer(t.colourTimer);
}

}  // namespace dd::rainbowscreen
