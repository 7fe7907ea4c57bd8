/*
 * Runs one repeating engine timer while live listeners exist and hands each sample to them in the
 * order they were added. Timed samples and shakes share deliver(), the sample counter and the time
 * of the last sample, so a shake also shortens the next timed sample's deltaTime. Adding a
 * listener or changing the rate restarts the timer.
 */
#include "platform/standins/accelerometer.h"

#include <algorithm>

#include "platform/engine.h"

namespace pf {

Accelerometer::Accelerometer(Engine& engine) : engine_(engine) {}

Accelerometer::~Accelerometer() {
    if (timer_) engine_.cancelTimer(timer_);
}

void Accelerometer::setInterval(double samplesPerSecond) {
    rate_ = std::clamp(samplesPerSecond, 10.0, 100.0);
    restartTimer();
}

int Accelerometer::addListener(Listener fn) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(fn), true});
    restartTimer();
    return id;
}

void Accelerometer::removeListener(int id) {
    for (Entry& e : listeners_)
        if (e.id == id) e.live = false;
    // Erasing during delivery would shift the entries deliver() is indexing, so there the entry is
    // only marked dead.
    if (!dispatching_) std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
    if (listenerCount() == 0 && timer_) {
        engine_.cancelTimer(timer_);
        timer_ = {};
    }
}

int Accelerometer::listenerCount() const {
    return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.live; }));
}

double Accelerometer::secondsSinceLast() {
    const double now = engine_.now();
    // Engine time is in milliseconds. The first sample has no predecessor and reports one nominal
    // interval, 0.1 s at a rate of 10.
    const double since = lastSampleAt_ < 0 ? 1 / rate_ : (now - lastSampleAt_) / 1000;
    lastSampleAt_ = now;
    return since;
}

void Accelerometer::restartTimer() {
    if (timer_) engine_.cancelTimer(timer_);
    timer_ = {};
    if (listenerCount() == 0) return;
    timer_ = engine_.performWithDelay(1000 / rate_, [this] {
        AccelerometerSample s;
        s.deltaTime = secondsSinceLast();
        deliver(s);
    }, 0);
}

void Accelerometer::shake() {
    ++shakes_;
    AccelerometerSample s;
    s.xInstant = 2.4;
    s.yInstant = -1.6;
    s.zInstant = 0.5;
    s.xGravity = 0.6;
    s.deltaTime = secondsSinceLast();
    s.isShake = true;
    engine_.guard("accelerometer", [&] { deliver(s); });
}

void Accelerometer::deliver(const AccelerometerSample& s) {
    ++samples_;
    // Released also when a listener throws (the engine's error boundary catches it).
    struct Dispatch {
        Accelerometer& a;
        explicit Dispatch(Accelerometer& acc) : a(acc) { ++a.dispatching_; }
        ~Dispatch() {
            // A listener may call shake() and nest deliveries; dead entries go when the outermost
            // one ends.
            if (--a.dispatching_ == 0) std::erase_if(a.listeners_, [](const Entry& e) { return !e.live; });
        }
    } dispatch(*this);
    // Listeners added while this sample is delivered hear the next one.
    const std::size_t count = listeners_.size();
    // Indexing survives a reallocation caused by a listener that adds another, where iterators
    // would not.
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!listeners_[i].live) continue;
        Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
        fn(s);
    }
}

nlohmann::json Accelerometer::toJson() const {
    return {{"samplesPerSecond", rate_}, {"listeners", listenerCount()}, {"shakes", shakes_}, {"samples", samples_}};
}

}  // namespace pf
