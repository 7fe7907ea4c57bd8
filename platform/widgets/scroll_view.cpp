/*
 * Scrolls by changing the x and y of a content group, with a shield above it that hears touches
 * first. A touch starts in hold() as Pending, or as Dragging when it comes through takeOver();
 * once it passes the slop, dragTo() places the content, and release() then settles it, starts
 * momentum or leaves it at rest. Offsets at rest run from minX() or minY(), which are never
 * positive, up to 0. The finger, the frame listener and the settling transition all write the same
 * offsets, so hold() and setScrollPosition() call stop() first.
 */
#include "platform/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
// How far the content may be pulled past an end, as a share of the finger's movement.
constexpr double kOverscrollResistance = 0.5;
constexpr double kSettleMs = 300;
// Only samples this close to the release give the speed, so a finger that rests before lifting
// does not fling the content.
constexpr double kVelocityWindowMs = 100;
constexpr double kMinFlingSpeed = 0.05;  // points per ms
constexpr double kStopSpeed = 0.01;

TweenDef moveTo(double x, double y, double ms, std::function<void()> done) {
    TweenDef d;
    d.time = ms;
    d.easing = Easing::OutQuad;
    d.to = {PropTarget{Prop::X, x, {}}, PropTarget{Prop::Y, y, {}}};
    d.onComplete = std::move(done);
    return d;
}
}  // namespace

ScrollView::ScrollView(Engine& engine, ScrollViewDef def) : Group(engine), def_(std::move(def)) {
    anchorX = 0;
    anchorY = 0;
    x = def_.left;
    y = def_.top;
    name = def_.name;
    clipBox = Bounds{0, 0, def_.width, def_.height};
}

ScrollView::~ScrollView() {
    // The frame listener and the transition's completion both capture this view, so neither may
    // outlive it.
    if (frameListener_) engine().removeFrameListener(frameListener_);
    if (settle_) engine().cancelTransition(settle_);
}

ScrollView* ScrollView::create(Engine& engine, Group* parent, ScrollViewDef def) {
    Group* p = parent ? parent : &engine.stage();
    auto* v = p->insertT(std::make_unique<ScrollView>(engine, std::move(def)));
    const ScrollViewDef& d = v->def_;
    if (!d.hideBackground) {
        v->background_ = engine.newRect(v, 0, 0, d.width, d.height);
        v->background_->anchorX = v->background_->anchorY = 0;
        v->background_->setFillColor(d.backgroundColor);
        v->background_->name = "scrollBackground";
    }
    // The order of creation matters: background, then content, then the shield on top of both.
    v->content_ = engine.newGroup(v);
    v->content_->name = "scrollContent";
    // A cover over the content hears every touch first and decides whether the child under
    // the finger or the scrolling gets it. It is a group around an undrawn box, so it is
    // never drawn yet takes touches exactly while the view itself is visible.
    v->shield_ = engine.newGroup(v);
    v->shield_->name = "scrollShield";
    Shape* area = engine.newRect(v->shield_, 0, 0, d.width, d.height);
    area->anchorX = area->anchorY = 0;
    area->isVisible = false;
    v->shield_->addTouchListener([v](const TouchEvent& e) { return v->onTouch(e); });
    return v;
}

double ScrollView::scrollHeight() const {
    // A set height wins. Otherwise the children are measured at each call, so new rows count at
    // once. The view's own height is the least: rows down to 1200 in a view of 480 give minY() =
    // -720, while short content gives 0 and cannot scroll.
    if (def_.scrollHeight > 0) return def_.scrollHeight;
    Bounds b = content_->childrenBounds();
    return std::max(def_.height, b.empty() ? 0.0 : b.yMax);
}

double ScrollView::scrollWidth() const {
    if (def_.scrollWidth > 0) return def_.scrollWidth;
    Bounds b = content_->childrenBounds();
    return std::max(def_.width, b.empty() ? 0.0 : b.xMax);
}

bool ScrollView::inContent(const DisplayObject* o) const {
    for (const DisplayObject* p = o; p; p = p->parent())
        if (p == content_) return true;
    return false;
}

// The child is kept by id and looked up each time, so one that goes away during the touch is not
// reached through a stale pointer.
DisplayObject* ScrollView::heldChild() const { return child_ ? engine().findById(child_) : nullptr; }

void ScrollView::forward(const TouchEvent& e) {
    DisplayObject* c = heldChild();
    if (!c) return;
    c->dispatchTouch(e);
    // A child that took the finger for itself does not keep it: the view goes on watching.
    if (e.phase == Phase::Began || e.phase == Phase::Moved)
        if (!removed()) engine().setFocus(shield_, e.id);
}

void ScrollView::notify(Phase phase, bool limit) {
    if (!def_.listener) return;
    def_.listener(ScrollEvent{phase, this, content_->x, content_->y, limit});
}

bool ScrollView::onTouch(const TouchEvent& e) {
    if (e.phase == Phase::Began) {
        // This comes before the hit test because it clears child_, which the loop below sets. It
        // also stops content that is still moving under the finger.
        hold(e, State::Pending, e.x, e.y);
        for (DisplayObject* o : engine().hitTest(e.x, e.y)) {
            // The shield is skipped because dispatching to it would enter this handler again. An
            // object may also have been removed by a listener that ran earlier in the loop.
            if (o == shield_ || o->removed() || !inContent(o)) continue;
            // The first object to accept the touch becomes the held child; the rest are not asked.
            if (o->dispatchTouch(e)) {
                child_ = o->id();
                break;
            }
        }
        if (!removed()) engine().setFocus(shield_, e.id);
        notify(Phase::Began, false);
        return true;
    }
    // Events of a second finger are swallowed without effect.
    if (state_ == State::Idle || e.id != finger_) return true;

    if (e.phase == Phase::Moved) {
        samples_.push_back(Sample{e.time, e.x, e.y});
        if (samples_.size() > 32) samples_.erase(samples_.begin());
        if (state_ == State::Pending) {
            // Only movement in a scrolling direction counts: in a vertical view, 30 points
            // sideways and 6 down give d = 6, so the child keeps the touch.
            double d = std::max(def_.horizontal ? std::fabs(e.x - startX_) : 0.0,
                                def_.vertical ? std::fabs(e.y - startY_) : 0.0);
            if (d <= kTouchSlop) {
                forward(e);
                return true;
            }
            state_ = State::Dragging;
            if (DisplayObject* c = heldChild()) {
                // The child hears "cancelled" while child_ still names it; after that no more
                // events of this touch reach it.
                TouchEvent cancel = e;
                cancel.phase = Phase::Cancelled;
                c->dispatchTouch(cancel);
            }
            child_ = 0;
        }
        bool limit = false;
        // The distance is measured from the start of the touch, so the first drag step includes
        // the slop: at 12 points the content moves 12, not 2.
        dragTo(e.x, e.y, limit);
        notify(Phase::Moved, limit);
        return true;
    }

    // Ended or cancelled.
    State was = state_;
    state_ = State::Idle;
    // Only a touch that never became a drag ends at the child, which completes a tap. A dragged
    // child was cancelled earlier.
    if (was == State::Pending) forward(e);
    child_ = 0;
    if (was == State::Dragging) {
        if (e.phase == Phase::Ended)
            release(e.time);
        else
            settle();
    }
    notify(Phase::Ended, false);
    return true;
}

void ScrollView::hold(const TouchEvent& e, State state, double startX, double startY) {
    // Stopping first makes the origin read below a position that nothing else is still changing.
    stop();
    state_ = state;
    finger_ = e.id;
    startX_ = startX;
    startY_ = startY;
    originX_ = content_->x;
    originY_ = content_->y;
    samples_.assign(1, Sample{e.time, e.x, e.y});
    child_ = 0;
}

void ScrollView::takeOver(const TouchEvent& e) {
    if (removed()) return;
    // The drag counts from where the touch began, but hold() takes its first speed sample at the
    // current point, so the earlier distance does not add to the fling.
    hold(e, State::Dragging, e.xStart, e.yStart);
    engine().setFocus(shield_, e.id);
    notify(Phase::Began, false);
    bool limit = false;
    dragTo(e.x, e.y, limit);
    notify(Phase::Moved, limit);
}

// Finds the offset from the origin and the finger's total movement, so repeated calls add up no
// error. Past an end only half the excess is kept: with lo = -720, a wanted 40 becomes 20 and -760
// becomes -740; without bounces they become 0 and -720. limit is only ever set to true, so the
// caller starts it at false.
void ScrollView::dragTo(double fingerX, double fingerY, bool& limit) {
    auto place = [&](double want, double lo) {
        if (want > 0 || want < lo) {
            limit = true;
            double bound = want > 0 ? 0 : lo;
            return def_.bounces ? bound + (want - bound) * kOverscrollResistance : bound;
        }
        return want;
    };
    if (def_.horizontal) content_->x = place(originX_ + (fingerX - startX_), minX());
    if (def_.vertical) content_->y = place(originY_ + (fingerY - startY_), minY());
}

void ScrollView::release(double time) {
    vx_ = vy_ = 0;
    const Sample* first = nullptr;
    // Samples are in order of arrival, so this finds the oldest one inside the window. Speed is
    // the distance from there to the last sample: 40 points in 80 ms give 0.5 points per ms.
    for (const auto& s : samples_)
        if (s.time >= time - kVelocityWindowMs) {
            first = &s;
            break;
        }
    const Sample& last = samples_.back();
    // A single sample, or two with the same time, would divide by zero; the speed then stays 0.
    if (first && last.time > first->time) {
        double dt = last.time - first->time;
        if (def_.horizontal) vx_ = (last.x - first->x) / dt;
        if (def_.vertical) vy_ = (last.y - first->y) / dt;
    }
    // Content past an end settles whatever its speed, since momentum would clamp it to the end in
    // one jump.
    bool outside = content_->x > 0 || content_->x < minX() || content_->y > 0 || content_->y < minY();
    if (outside)
        settle();
    else if (std::hypot(vx_, vy_) > kMinFlingSpeed)
        startMomentum();
}

void ScrollView::startMomentum() {
    // One listener at most; a second would move the content twice per frame and lose the first
    // one's id.
    if (frameListener_) return;
    frameListener_ = engine().addFrameListener([this](const FrameEvent& fe) { onFrame(fe); });
}

void ScrollView::onFrame(const FrameEvent& fe) {
    if (removed()) {
        stop();
        return;
    }
    double dt = fe.frameMs;
    // Friction is given per kFrameMs, so the power fits it to the real frame time: at 0.972, a
    // frame twice as long keeps 0.972 squared, about 0.945.
    double keep = std::pow(def_.friction, dt / kFrameMs);
    vx_ *= keep;
    vy_ *= keep;
    auto move = [&](double& pos, double& v, double lo) {
        pos += v * dt;
        if (pos > 0 || pos < lo) {
            // Momentum stops dead at an end, without a bounce. Only this axis loses its speed; the
            // other runs on.
            pos = std::clamp(pos, lo, 0.0);
            v = 0;
        }
    };
    if (def_.horizontal) move(content_->x, vx_, minX());
    if (def_.vertical) move(content_->y, vy_, minY());
    if (std::hypot(vx_, vy_) < kStopSpeed) {
        engine().removeFrameListener(frameListener_);
        frameListener_ = 0;
    }
}

void ScrollView::settle() {
    // The target is the nearest offset within the ends. Content already there starts no
    // transition.
    double tx = std::clamp(content_->x, minX(), 0.0), ty = std::clamp(content_->y, minY(), 0.0);
    if (tx == content_->x && ty == content_->y) return;
    if (settle_) engine().cancelTransition(settle_);
    // Completion clears the handle, which makes isMoving() false again.
    settle_ = engine().transitionTo(content_, moveTo(tx, ty, kSettleMs, [this] { settle_ = {}; }));
}

void ScrollView::stop() {
    if (frameListener_) {
        engine().removeFrameListener(frameListener_);
        frameListener_ = 0;
    }
    if (settle_) {
        engine().cancelTransition(settle_);
        settle_ = {};
    }
    vx_ = vy_ = 0;
}

void ScrollView::setScrollPosition(double px, double py, double timeMs) {
    // This ends momentum and settling but not a finger's drag: the next move places the content
    // from the drag's own origin again.
    stop();
    // Targets are kept within the ends even when bounces is on.
    px = std::clamp(px, minX(), 0.0);
    py = std::clamp(py, minY(), 0.0);
    if (timeMs <= 0) {
        content_->x = px;
        content_->y = py;
        return;
    }
    settle_ = engine().transitionTo(content_, moveTo(px, py, timeMs, [this] { settle_ = {}; }));
}

}  // namespace pf
