/*
 * Plays the time-warp show on one group and takes it down again. create() lays out the display
 * objects with build(), and open() then starts a per-frame step, a repeating shake timer and
 * single timers for the cracks and the burst. burst() is the turning point: it sets the clock and
 * streak layers to alpha 0, which step() reads as the sign to launch nothing more, reveals the
 * results that build() left hidden, and sets the timer for close(). close() stops the timers,
 * fades everything and runs the closing callback last.
 */
#include "scene/timewarpanimation.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace dd::timewarpanimation {
namespace {

constexpr double kOpenMs = 300, kCloseMs = 250, kDimCloseMs = 280;
constexpr double kClockSize = 180;
constexpr double kFlashHoldMs = 100, kFlashFadeMs = 1000;
constexpr int kBurstCookies = 50, kBurstDarkCookies = 10;
constexpr double kStreakMargin = 10;

int draw(Runtime& rt, int from, int to) { return rt.services().random->range(from, to); }

}  // namespace

// The count starts at 1, so the gap between two starts is threshold minus one frames. With the
// default 20 the first start comes on the 19th call and the next 18 calls later. At a floor of 2
// something starts on each call, at a floor of 5 on every fourth.
bool SpawnCounter::tick() {
    ++count;
    if (count < threshold) return false;
    count = 1;
    threshold = std::max(floor, threshold - 1);
    return true;
}

TimeWarpOverlay::TimeWarpOverlay(Runtime& rt, pf::Group* group, double cookies, double darkCookies,
                                 std::function<void()> onClosed)
    : screens::Screen(rt, group), cookies_(cookies), dark_(darkCookies), onClosed_(std::move(onClosed)) {}

pf::Text* TimeWarpOverlay::resultText(const char* name, const std::string& words, double y, double size) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, results_, {.text = words, .x = g.WIDTH / 2, .y = y + g.fontOffset, .font = g.FONT,
                                                  .fontSize = size, .align = pf::TextAlign::Center,
                                                  .color = pf::Color{1, 1, 1, 1}});
    t->name = name;
    return t;
}

void TimeWarpOverlay::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;
    group_->name = "timewarpanimation";

    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    // The rectangle is 20 points larger than the visible area and scaled by a further 1.1, so no
    // edge of the screen shows past it.
    dim_ = e.newRect(group_, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    dim_->name = "timeWarpDim";
    dim_->xScale = dim_->yScale = 1.1;
    dim_->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim_->alpha = kDimAlpha;
    // Nothing behind the overlay can be touched, from its first frame to its last.
    dim_->isHitTestable = true;
    dim_->addTouchListener([](const pf::TouchEvent&) { return true; });

    auto starburst = [&](const char* name, double scale) {
        pf::Image* s = display::newImageRect(rt, group_, "StarburstSmall.png", 240, 240);
        s->name = name;
        s->x = cx;
        s->y = cy;
        s->xScale = s->yScale = scale;
        return s;
    };
    inner_ = starburst("innerStarburst", 1.5);
    outer_ = starburst("outerStarburst", 1.7);

    streaks_ = display::newGroup(rt, group_);
    streaks_->name = "streakLayer";

    clock_ = display::newGroup(rt, group_);
    clock_->name = "clock";
    clock_->x = cx;
    clock_->y = cy;
    display::newImageRect(rt, clock_, "Clock_face.png", kClockSize, kClockSize)->name = "clockFace";
    auto hand = [&](const char* name) {
        pf::Image* hnd = display::newImageRect(rt, clock_, "Clock_hand.png", 15, 67);
        hnd->name = name;
        hnd->anchorY = 1;  // turns about its bottom end, pinned to the centre
        return hnd;
    };
    slowHand_ = hand("slowHand");
    fastHand_ = hand("fastHand");
    display::newImageRect(rt, clock_, "Clock_middle.png", 25, 25)->name = "clockHub";

    results_ = display::newGroup(rt, group_);
    results_->name = "results";
    heading_ = resultText("youGot", "You got", cy - 45, 22);
    // The text is made first because the picture is placed from its measured left edge; a longer
    // number therefore pushes the picture further left. The picture goes back through pic, the
    // text as the result.
    auto amount = [&](const char* name, const char* picture, double value, double y, pf::Image*& pic) {
        pf::Text* t = resultText(name, helper::formatNumber(value, "Long"), y, 28);
        pic = display::newImageRect(rt, results_, picture, 30, 30);
        pic->name = std::string(name) + "Picture";
        pic->x = t->contentBounds().xMin - kPictureGap;
        pic->y = y;
        return t;
    };
    cookieText_ = amount("cookieAmount", "Cookie_chocolatechip.png", cookies_, cy, cookiePicture_);
    if (dark_ != 0) darkText_ = amount("darkAmount", "Cookie_darkchip.png", dark_, cy + 40, darkPicture_);
    // Laid out now but hidden until burst() shows the whole group at once.
    results_->isVisible = false;

    particleLayer_ = display::newGroup(rt, group_);
    particleLayer_->name = "particleLayer";
}

// Needs build() to have run, since the dim, the clock and the hands are used at once.
void TimeWarpOverlay::open() {
    pf::Engine& e = rt_->engine();
    soundmanager::playSound(*rt_, "timewarpcharge");
    frameListener_ = addFrameListener([this](const pf::FrameEvent&) { step(); });
    beginMove();
    dim_->alpha = 0;
    // The closing_ test keeps the end of the opening fade from ending the move that close() has
    // begun.
    e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimAlpha}}, .onComplete = [this] {
                                          if (!closing_) endMove();
                                      }});
    // The timer first fires after a full interval, so this call gives the shake at time 0.
    shakeStep();
    shakeTimer_ = startTimer(kShakeEveryMs, [this] { shakeStep(); }, 0);
    // Each timer holds its own copy of the angle, as the loop variable is gone when the timer
    // fires.
    for (auto [ms, angle] : kCracks) startTimer(ms, [this, angle = angle] { crack(angle); });
    startTimer(kBurstMs, [this] { burst(); });
}

// The running shake is cancelled first, so shakes replace one another and do not pile up on the
// clock. The strength starts at 0.1 and grows by 0.3 per call: the sixth call, after one second,
// shakes by 1.6.
void TimeWarpOverlay::shakeStep() {
    shakenew::cancel(*rt_);
    shakenew::create(*rt_, {.duration = 100, .amount = shakeAmount_, .group = clock_});
    shakeAmount_ += 0.3;
}

void TimeWarpOverlay::crack(double angle) {
    Runtime& rt = *rt_;
    pf::Image* c = display::newImageRect(rt, clock_, "TimeWarpCrack.png", 90, 90);
    c->name = "crack";
    // A crack is 90 points square, half the clock's 180, and hangs by one corner from the centre.
    // Each therefore covers a quarter of the face, and the angles 0, 180, 90 and 270 fill all
    // four.
    c->anchorX = c->anchorY = 1;  // its bottom-right corner on the clock's centre
    c->alpha = 0.95;
    c->blend = pf::Blend::Add;
    c->rotation = angle;
    ++cracks_;
    soundmanager::playSound(rt, "timewarpexplode");
}

// Speeds rise by a fixed amount per frame, not per millisecond, so the spin depends on the frame
// rate. The hand speed is used before it is raised: the first frame turns the slow hand by 0.1 and
// the fast one by 0.3.
void TimeWarpOverlay::step() {
    ++frames_;
    stepParticles();
    slowHand_->rotation += 2 * handSpeed_;
    fastHand_->rotation += 6 * handSpeed_;
    handSpeed_ += 0.02;
    inner_->rotation += innerTurn_;
    outer_->rotation += outerTurn_;
    // The two turns start with opposite signs and grow apart, so the starbursts spin against each
    // other ever faster.
    innerTurn_ += 0.02;
    outerTurn_ -= 0.02;
    const bool streaming = streaks_->alpha > 0;
    // tick() stands first so that the counter advances even when nothing may be launched; swapping
    // the operands would freeze it after the burst.
    if (wisp_.tick() && streaming) {
        fly("particle-boost-wisp.png", 216, 5, 150, 300, false);
        ++wisps_;
    }
    if (cookie_.tick() && streaming) {
        fly("Cookie_chocolatechip.png", 45, 45, 250, 500, true);
        ++flyingCookies_;
        // A dark cookie joins about one flying cookie in five and is not counted in
        // flyingCookies_.
        if (dark_ != 0 && draw(*rt_, 1, 5) == 2) fly("Cookie_darkchip.png", 45, 45, 250, 500, true);
    }
    if (woosh_.tick() && streaming) {
        soundmanager::playSound(*rt_, "screenwoosh");
        ++wooshes_;
    }
}

void TimeWarpOverlay::stepParticles() {
    pf::Engine& e = rt_->engine();
    // Returning true drops the particle from the list. That happens when its object is already
    // gone, or when its life is over and the object has just been removed here.
    std::erase_if(particles_, [&e](Particle& p) {
        pf::DisplayObject* o = e.findById(p.object);
        if (!o) return true;
        p.vy += p.gravity;
        o->x += p.vx;
        o->y += p.vy;
        o->rotation += p.spin;
        ++p.age;
        // Fades over the last 20 or so frames. With a life of 40 the fade begins at age 20, and
        // 0.05 per frame brings the alpha from 1 to about 0 just before removal; the lower test
        // keeps it from going below zero.
        if (p.life - p.age <= 20 && o->alpha >= 0.05) o->alpha -= 0.05;
        if (p.age < p.life) return false;
        o->removeSelf();
        return true;
    });
}

void TimeWarpOverlay::fly(const char* file, double w, double h, int fromMs, int toMs, bool turns) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Image* o = display::newImageRect(rt, streaks_, file, w, h);
    o->name = "streak";
    // Starts and ends fully out of sight: half the width plus 10 points beyond the edge. A cookie
    // 45 wide starts 32.5 points right of the screen and ends as far to the left.
    o->x = g.maxVisibleX + w / 2 + kStreakMargin;
    o->y = draw(rt, static_cast<int>(g.minVisibleY + 10), static_cast<int>(g.maxVisibleY - 10));
    pf::TweenDef move{.time = static_cast<double>(draw(rt, fromMs, toMs)),
                      .easing = pf::Easing::InQuad,
                      .to = {{pf::Prop::X, g.minVisibleX - w / 2 - kStreakMargin}}};
    if (turns) move.to.push_back({pf::Prop::Rotation, static_cast<double>(draw(rt, -360, 360))});
    const pf::ObjectId id = o->id();
    move.onComplete = [&rt, id] {
        if (pf::DisplayObject* gone = rt.engine().findById(id)) gone->removeSelf();
    };
    rt.engine().transitionTo(o, std::move(move));
}

// Runs once, from the timer set in open(). The frame step goes on afterwards, as it moves the
// particles made here.
void TimeWarpOverlay::burst() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    burst_ = true;

    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    pf::Shape* flash = e.newRect(group_, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    flash->name = "flash";
    const pf::ObjectId flashId = flash->id();
    e.transitionTo(flash, pf::TweenDef{.time = kFlashFadeMs, .delay = kFlashHoldMs, .to = {{pf::Prop::Alpha, 0}},
                                       .onComplete = [&rt, flashId] {
                                           if (pf::DisplayObject* f = rt.engine().findById(flashId)) f->removeSelf();
                                       }});

    // Both are needed: the timer would start new shakes, and the last shake may still be running
    // on the clock.
    e.cancelTimer(shakeTimer_);
    shakenew::cancel(rt);
    clock_->alpha = inner_->alpha = outer_->alpha = streaks_->alpha = 0;

    auto spray = [&](const char* file, int count) {
        for (int i = 0; i < count; ++i) {
            const double size = draw(rt, 1, 2) == 1 ? 60 : 40;
            pf::Image* o = display::newImageRect(rt, particleLayer_, file, size, size);
            o->name = "burstParticle";
            o->x = g.WIDTH / 2;
            o->y = g.HEIGHT / 2;
            Particle p{.object = o->id()};
            // Speeds are whole points per frame from -5 to 5 on each axis, and gravity stays 0, so
            // particles fly in straight lines; one that draws 0 twice only spins in place.
            p.vx = draw(rt, -5, 5);
            p.vy = draw(rt, -5, 5);
            p.spin = draw(rt, -15, 15);
            p.life = draw(rt, 40, 80);
            particles_.push_back(p);
        }
    };
    spray("Cookie_chocolatechip.png", kBurstCookies);
    if (dark_ != 0) spray("Cookie_darkchip.png", kBurstDarkCookies);

    results_->isVisible = true;
    startTimer(kCloseAfterBurstMs, [this] { close(); });
    soundmanager::playSound(rt, "burstexplosion");
    soundmanager::playSound(rt, "royalgift");
}

void TimeWarpOverlay::close() {
    // A second call, or one on an overlay no longer alive, does nothing, so the callback cannot
    // run twice.
    if (closing_ || !alive_) return;
    closing_ = true;
    pf::Engine& e = rt_->engine();
    stopTimersAndListeners();
    beginMove();
    e.transitionTo(group_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
    // The opening fade may still be running if the overlay closes early, and it would pull the
    // dim's alpha the other way.
    e.cancelTransitions(dim_);
    // The dim's fade is the longer of the two, 280 against 250 ms, so the overlay is removed only
    // after both are done.
    e.transitionTo(dim_, pf::TweenDef{.time = kDimCloseMs, .to = {{pf::Prop::Alpha, 0}}, .onComplete = [this] {
                                          // The callback is moved into a local first, because
                                          // destroy() may take the overlay and its members with
                                          // it.
                                          std::function<void()> then = std::move(onClosed_);
                                          destroy();
                                          if (then) then();
                                      }});
}

// The group owns the overlay, so the returned reference must not be used once the show has closed.
TimeWarpOverlay& create(Runtime& rt, double cookies, double darkCookies, std::function<void()> onClosed) {
    pf::Group* g = display::newGroup(rt);
    auto& o = g->attach(std::make_unique<TimeWarpOverlay>(rt, g, cookies, darkCookies, std::move(onClosed)));
    o.build();
    o.open();
    return o;
}

}  // namespace dd::timewarpanimation
