/*
 * Keeps timers in reusable slots and fires the due ones when service() is called with the current
 * time. start() hands out a slot number with a generation, and get() checks both, so a handle to
 * an ended timer finds nothing even after its slot is taken again. Cancelling and finishing both
 * go through release(), which puts off freeing a slot whose callback is running.
 */
#include "platform/timers.h"

#include <algorithm>

namespace pf {

TimerHandle TimerService::start(double now, double delayMs, Callback cb, int iterations) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(timers_.size());
        timers_.emplace_back();
    }
    Timer& t = timers_[slot];
    // 0 means no timer, so the count skips it when it wraps.
    t.generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    t.live = true;
    t.paused = false;
    t.delay = std::max(0.0, delayMs);
    t.due = now + t.delay;
    t.iterations = iterations;
    t.fired = 0;
    t.order = nextOrder_++;
    t.cb = std::move(cb);
    return TimerHandle{slot, t.generation};
}

TimerService::Timer* TimerService::get(TimerHandle h) {
    if (!h || h.slot >= timers_.size()) return nullptr;
    Timer& t = timers_[h.slot];
    return (t.live && t.generation == h.generation) ? &t : nullptr;
}

const TimerService::Timer* TimerService::get(TimerHandle h) const {
    return const_cast<TimerService*>(this)->get(h);
}

void TimerService::release(std::uint32_t slot) {
    Timer& t = timers_[slot];
    t.live = false;
    // Destroying a function while it runs is undefined, and a freed slot could be taken by a
    // start() in that same callback.
    if (slot == firing_) {  // its callback is running: drop it once it returns
        firingReleased_ = true;
        return;
    }
    t.cb = nullptr;
    free_.push_back(slot);
}

bool TimerService::cancel(TimerHandle h) {
    if (!get(h)) return false;
    release(h.slot);
    return true;
}

bool TimerService::pause(double now, TimerHandle h) {
    Timer* t = get(h);
    if (!t || t->paused) return false;
    t->paused = true;
    // Due at 500 and paused at 300 leaves 200; resumed at 1000 it is due at 1200. An overdue timer
    // keeps 0.
    t->remaining = std::max(0.0, t->due - now);
    return true;
}

bool TimerService::resume(double now, TimerHandle h) {
    Timer* t = get(h);
    if (!t || !t->paused) return false;
    t->paused = false;
    t->due = now + t->remaining;
    return true;
}

bool TimerService::isActive(TimerHandle h) const { return get(h) != nullptr; }

void TimerService::cancelAll() {
    for (std::uint32_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].live) release(i);
}

int TimerService::count() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.live; }));
}

void TimerService::service(double now, const Guard& guard) {
    dueSlots_.clear();
    for (std::uint32_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (t.live && !t.paused && t.due <= now + 1e-9) dueSlots_.push_back(i);
    }
    if (dueSlots_.empty()) return;
    std::sort(dueSlots_.begin(), dueSlots_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Timer& x = timers_[a];
        const Timer& y = timers_[b];
        // Equal due times fire in the order they were started.
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Generations taken now: a timer cancelled (and its slot reused) by an earlier callback
    // of this frame must not fire.
    dueGenerations_.clear();
    for (std::uint32_t s : dueSlots_) dueGenerations_.push_back(timers_[s].generation);

    for (size_t k = 0; k < dueSlots_.size(); ++k) {
        std::uint32_t slot = dueSlots_[k];
        Timer& t = timers_[slot];
        if (!t.live || t.generation != dueGenerations_[k] || t.paused) continue;
        t.fired += 1;
        TimerEvent ev{t.fired};
        bool last = t.iterations > 0 && t.fired >= t.iterations;
        if (last) {
            // Free the slot first, so the callback sees its own timer as ended; the local cb keeps
            // the function alive.
            Callback cb = std::move(t.cb);
            release(slot);
            guard("timer", [&] { cb(ev); });
        } else {
            // Step from the due time, not from now, to hold the rhythm: delay 100, due 1000,
            // served at 1016, next due 1100.
            t.due += t.delay;
            firing_ = slot;
            firingReleased_ = false;
            guard("timer", [&] { t.cb(ev); });
            firing_ = UINT32_MAX;
            // firing_ is reset by now, so this second release() really frees the slot.
            if (firingReleased_) release(slot);
        }
    }
}

}  // namespace pf
