/*
 * Moves properties of display objects, or a plain number, from a start to an end value over time.
 * to(), from() and value() build a record and add() stores it in a slot; update() then works
 * through the records in the order they were added, reads the start values on a tween's first due
 * frame, writes the eased values and runs the callbacks through the guard. Cancelling or finishing
 * only marks a record dead, and the end of update() gives its slot back.
 */
#include "platform/tweens.h"

#include <algorithm>

#include "platform/display.h"

namespace pf {

double TweenService::read(const DisplayObject& o, const PropTarget& p) {
    switch (p.prop) {
        case Prop::X: return o.x;
        case Prop::Y: return o.y;
        case Prop::XScale: return o.xScale;
        case Prop::YScale: return o.yScale;
        case Prop::Rotation: return o.rotation;
        case Prop::Alpha: return o.alpha;
        case Prop::Width: return o.width();
        case Prop::Height: return o.height();
        case Prop::Custom: return o.value(p.custom);
    }
    return 0;
}

void TweenService::write(DisplayObject& o, const PropTarget& p, double v) {
    switch (p.prop) {
        case Prop::X: o.x = v; break;
        case Prop::Y: o.y = v; break;
        case Prop::XScale: o.xScale = v; break;
        case Prop::YScale: o.yScale = v; break;
        case Prop::Rotation: o.rotation = v; break;
        // A value outside the range is cut, so 1.1 is stored as 1.
        case Prop::Alpha: o.alpha = std::clamp(v, 0.0, 1.0); break;
        case Prop::Width: o.setWidth(v); break;
        case Prop::Height: o.setHeight(v); break;
        case Prop::Custom: o.setValue(p.custom, v); break;
    }
}

TweenHandle TweenService::add(Tween t) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    // The generation goes up with each use of the slot, so handles to its earlier tween stop
    // matching in get(); 0 is left out on wrap.
    std::uint32_t gen = tweens_[slot].generation + 1;
    if (gen == 0) gen = 1;
    t.generation = gen;
    t.live = true;
    tweens_[slot] = std::move(t);
    order_.push_back(slot);
    return TweenHandle{slot, gen};
}

TweenHandle TweenService::to(double now, DisplayObject* target, TweenDef def) {
    if (!target || target->removed()) return {};
    Tween t;
    t.target = target;
    t.startAt = now + std::max(0.0, def.delay);
    // Take the property list out before def itself is moved into the record.
    t.to = std::move(def.to);
    t.def = std::move(def);
    return add(std::move(t));
}

// The given values are the start and the present ones the end: an object at x 100 with x 0 in
// def.to jumps to 0 now, even with a delay, and travels back to 100. A removed or null target
// gives an empty handle.
TweenHandle TweenService::from(double now, DisplayObject* target, TweenDef def) {
    if (!target || target->removed()) return {};
    std::vector<PropTarget> back;
    // Read everything before writing anything, as one property may change what another reads.
    for (const auto& p : def.to) back.push_back({p.prop, read(*target, p), p.custom});
    for (const auto& p : def.to) write(*target, p, p.value);
    def.to = std::move(back);
    return to(now, target, std::move(def));
}

// No target is set, which is how update() knows to call apply with the number instead of writing
// properties.
TweenHandle TweenService::value(double now, double from, double to, std::function<void(double)> apply,
                                TweenDef def) {
    Tween t;
    t.startAt = now + std::max(0.0, def.delay);
    t.fromValue = from;
    t.toValue = to;
    t.apply = std::move(apply);
    t.def = std::move(def);
    return add(std::move(t));
}

TweenService::Tween* TweenService::get(TweenHandle h) {
    if (!h || h.slot >= tweens_.size()) return nullptr;
    Tween& t = tweens_[h.slot];
    return (t.live && t.generation == h.generation) ? &t : nullptr;
}

const TweenService::Tween* TweenService::get(TweenHandle h) const {
    return const_cast<TweenService*>(this)->get(h);
}

// Leaves the target where it is and calls no callback.
void TweenService::kill(std::uint32_t slot) {
    Tween& t = tweens_[slot];
    if (!t.live) return;
    t.live = false;
    t.target = nullptr;
    orderDirty_ = true;
    // The slot (and its callbacks) are reclaimed when the order list is compacted, so a
    // callback that is running never sees its own record reused.
}

bool TweenService::cancel(TweenHandle h) {
    if (!get(h)) return false;
    kill(h.slot);
    return true;
}

// Visits the unpaused tweens of position or alpha, those still waiting for their delay included,
// with the distance left: at x 10 bound for 50, dx is 40. A pure alpha tween gives 0 and 0.
void TweenService::forEachComing(const std::function<void(const DisplayObject&, double, double)>& visit) const {
    for (const Tween& t : tweens_) {
        if (!t.live || t.paused || !t.target) continue;
        bool coming = false;
        double dx = 0, dy = 0;
        for (const PropTarget& p : t.to) {
            if (p.prop == Prop::X) dx = p.value - t.target->x;
            if (p.prop == Prop::Y) dy = p.value - t.target->y;
            coming = coming || p.prop == Prop::X || p.prop == Prop::Y || p.prop == Prop::Alpha;
        }
        if (coming) visit(*t.target, dx, dy);
    }
}

void TweenService::cancelAll(DisplayObject* target) {
    // Null would match the tweens that have no target.
    if (!target) return;
    for (std::uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].live && tweens_[i].target == target) kill(i);
}

void TweenService::cancelTag(const std::string& tag) {
    for (std::uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].live && tweens_[i].def.tag == tag) kill(i);
}

void TweenService::cancelEverything() {
    for (std::uint32_t i = 0; i < tweens_.size(); ++i) kill(i);
}

bool TweenService::pause(double now, TweenHandle h) {
    Tween* t = get(h);
    if (!t || t->paused) return false;
    t->paused = true;
    t->pausedAt = now;
    return true;
}

bool TweenService::resume(double now, TweenHandle h) {
    Tween* t = get(h);
    if (!t || !t->paused) return false;
    t->paused = false;
    // Shift the start by the length of the pause: begun at 1000, paused at 1200, resumed at 2000,
    // it counts as begun at 1800 and is still 200 in.
    t->startAt += now - t->pausedAt;
    return true;
}

void TweenService::pauseAll(double now, DisplayObject* target) {
    for (std::uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].live && tweens_[i].target == target) pause(now, {i, tweens_[i].generation});
}

void TweenService::resumeAll(double now, DisplayObject* target) {
    for (std::uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].live && tweens_[i].target == target) resume(now, {i, tweens_[i].generation});
}

bool TweenService::isActive(TweenHandle h) const { return get(h) != nullptr; }

int TweenService::count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.live; }));
}

int TweenService::countFor(const DisplayObject* target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const Tween& t) { return t.live && t.target == target; }));
}

void TweenService::update(double now, const Guard& guard) {
    const size_t n = order_.size();  // transitions added during this update start next frame
    for (size_t k = 0; k < n; ++k) {
        std::uint32_t slot = order_[k];
        Tween& t = tweens_[slot];
        if (!t.live || t.paused || now + 1e-9 < t.startAt) continue;
        if (!t.started) {
            t.started = true;
            if (t.target) {
                t.start.clear();
                // Start values are read here and not in to(), so a delayed tween sets off from
                // where the object is by then.
                for (const auto& p : t.to) t.start.push_back(read(*t.target, p));
            }
            if (t.def.onStart) guard("transition", t.def.onStart);
            // onStart may have cancelled this tween.
            if (!t.live) continue;
        }
        double progress = t.def.time > 0 ? (now - t.startAt) / t.def.time : 1.0;
        bool done = progress >= 1.0 - 1e-9;
        // A continuous loop ends back at its start value, so its last factor is 0.
        double e = done ? (t.def.easing == Easing::ContinuousLoop ? 0.0 : 1.0) : ease(t.def.easing, progress);
        if (t.target) {
            for (size_t i = 0; i < t.to.size(); ++i) {
                double a = t.start[i], b = t.to[i].value;
                // Write the end value itself, as a + (b - a) can miss it by a rounding error.
                write(*t.target, t.to[i], done && e == 1.0 ? b : a + (b - a) * e);
            }
        } else if (t.apply) {
            double v = done && e == 1.0 ? t.toValue : t.fromValue + (t.toValue - t.fromValue) * e;
            guard("transition", [&] { t.apply(v); });
        }
        // apply may have cancelled the tween, and then onComplete must not run. Otherwise the
        // tween is killed first, so onComplete finds its handle inactive.
        if (done && t.live) {
            kill(slot);
            if (t.def.onComplete) guard("transition", t.def.onComplete);
        }
    }
    if (orderDirty_) {
        // Reclaim finished records; their callbacks are released here, outside any call.
        std::erase_if(order_, [&](std::uint32_t s) {
            Tween& t = tweens_[s];
            if (t.live) return false;
            // The generation is left as it is, or old handles could match again.
            t.def = TweenDef{};
            t.to.clear();
            t.start.clear();
            t.apply = nullptr;
            t.started = false;
            t.paused = false;
            free_.push_back(s);
            return true;
        });
        orderDirty_ = false;
    }
}

}  // namespace pf
