// Stand-in for the phone's accelerometer: while anyone listens it delivers samples at the rate
// the game asks for (a phone lying still, upright), and a shake - the harness's `shake` command
// or the window's S key - delivers at once one sample flagged as a shake.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/timers.h"

namespace pf {

class Engine;

struct AccelerometerSample {
    double xGravity = 0, yGravity = -1, zGravity = 0;  // in g
    double xInstant = 0, yInstant = 0, zInstant = 0;   // the change since the last sample
    double deltaTime = 0;                              // seconds since the last sample
    bool isShake = false;
};

class Accelerometer {
public:
    using Listener = std::function<void(const AccelerometerSample&)>;

    // The engine must outlive this object.
    explicit Accelerometer(Engine& engine);
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    // Samples a second, as phones take them: 10 to 100.
    void setInterval(double samplesPerSecond);
    double interval() const { return rate_; }

    // Listeners may add or remove listeners while they hear a sample.
    int addListener(Listener fn);
    void removeListener(int id);
    int listenerCount() const;

    // The device is shaken: every listener hears one sample flagged as a shake, now.
    void shake();
    int shakes() const { return shakes_; }
    int samplesSent() const { return samples_; }

    nlohmann::json toJson() const;

private:
    void deliver(const AccelerometerSample& s);
    void restartTimer();
    double secondsSinceLast();

    Engine& engine_;
    double rate_ = 10;
    struct Entry {
        int id;
        Listener fn;
        bool live;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int dispatching_ = 0;
    TimerHandle timer_;
    double lastSampleAt_ = -1;
    int shakes_ = 0;
    int samples_ = 0;
};

}  // namespace pf
