// One-shot and repeating timers serviced by the frame loop in order of due time.
// Each timer fires at most once per frame, so a repeating timer shorter than a frame ticks
// once per frame. A timer cancelled inside any callback does not fire again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/events.h"

namespace pf {

struct TimerHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 = no timer
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TimerHandle&) const = default;
};

class TimerService {
public:
    using Callback = std::function<void(const TimerEvent&)>;
    using Guard = std::function<void(const char*, const std::function<void()>&)>;

    // iterations: 1 = once, n = n times, 0 or negative = forever.
    TimerHandle start(double now, double delayMs, Callback cb, int iterations);
    bool cancel(TimerHandle h);
    bool pause(double now, TimerHandle h);
    bool resume(double now, TimerHandle h);
    bool isActive(TimerHandle h) const;
    void cancelAll();
    // Fires every timer due at `now`, once each, earliest due first.
    void service(double now, const Guard& guard);
    int count() const;

private:
    struct Timer {
        std::uint32_t generation = 0;
        bool live = false;
        bool paused = false;
        double due = 0;
        double delay = 0;
        double remaining = 0;  // while paused
        int iterations = 1;
        int fired = 0;
        std::uint64_t order = 0;
        Callback cb;
    };
    Timer* get(TimerHandle h);
    const Timer* get(TimerHandle h) const;
    void release(std::uint32_t slot);
    std::deque<Timer> timers_;  // deque: a callback may start timers while its own record runs
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dueSlots_;  // reused, so servicing allocates nothing
    std::vector<std::uint32_t> dueGenerations_;
    std::uint32_t firing_ = UINT32_MAX;  // slot whose callback runs now
    bool firingReleased_ = false;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace pf
