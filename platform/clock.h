// The wall clock the game reads (epoch time and local calendar), injectable for tests.
// The frame loop's own time is the engine's; this is what os-level "now" means to the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

class Engine;

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int weekday = 5;    // 1 = Sunday .. 7 = Saturday
    int yearDay = 1;    // 1..366
    bool isDst = false;
};

// English names whatever the machine's locale.
const char* monthName(int month);        // "January"
const char* weekdayName(int weekday);    // "Sunday"
// "3:07 PM" style, 12-hour clock.
std::string twelveHourTime(const LocalTime& t);

class Clock {
public:
    virtual ~Clock() = default;
    virtual double epochMs() const = 0;
    std::int64_t epochSeconds() const;
    // Local calendar time of an epoch second (the current one when absent).
    LocalTime localTime(std::optional<std::int64_t> epoch = std::nullopt) const;
    // Fixed offset from UTC in seconds instead of the machine's zone (tests, headless runs).
    void setUtcOffset(std::optional<int> seconds) { utcOffset_ = seconds; }

private:
    std::optional<int> utcOffset_;
};

class SystemClock : public Clock {
public:
    double epochMs() const override;
};

// Starts at a given epoch and moves with the engine's virtual time (headless runs), plus
// any jump a test asks for.
class VirtualClock : public Clock {
public:
    VirtualClock(const Engine& engine, double startEpochSeconds);
    double epochMs() const override;
    void jump(double seconds) { offsetMs_ += seconds * 1000.0; }

private:
    const Engine& engine_;
    double startMs_;
    double offsetMs_ = 0;
};

}  // namespace pf
