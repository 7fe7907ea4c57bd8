/*
 * Turns milliseconds since the epoch into whole seconds, calendar fields and English texts. A
 * derived clock supplies only epochMs; epochSeconds rounds it and localTime splits the result, or
 * a given second, into a LocalTime. SystemClock reads the machine's time, while VirtualClock
 * follows the engine it refers to, which must therefore outlive it.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine.h"

namespace pf {

const char* monthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    return (month >= 1 && month <= 12) ? names[month - 1] : "";
}

const char* weekdayName(int weekday) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return (weekday >= 1 && weekday <= 7) ? names[weekday - 1] : "";
}

std::string twelveHourTime(const LocalTime& t) {
    // Hours 0 and 12 both leave 0 and read as 12: 0:05 is "12:05 AM", 15:07 is "3:07 PM".
    int h = t.hour % 12;
    if (h == 0) h = 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h, t.minute, t.hour < 12 ? "AM" : "PM");
    return buf;
}

// Floor, not truncation, so times before the epoch round to the earlier second: -1 ms is second
// -1.
std::int64_t Clock::epochSeconds() const { return static_cast<std::int64_t>(std::floor(epochMs() / 1000.0)); }

LocalTime Clock::localTime(std::optional<std::int64_t> epoch) const {
    std::time_t t = static_cast<std::time_t>(epoch ? *epoch : epochSeconds());
    std::tm tm{};
    if (utcOffset_) {
        // The shifted time read as UTC is the calendar of the fixed zone: offset 3600 at epoch 0
        // gives 01:00.
        t += *utcOffset_;
        gmtime_r(&t, &tm);
    } else {
        localtime_r(&t, &tm);
    }
    LocalTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday + 1;
    out.yearDay = tm.tm_yday + 1;
    out.isDst = tm.tm_isdst > 0;
    return out;
}

double SystemClock::epochMs() const {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

VirtualClock::VirtualClock(const Engine& engine, double startEpochSeconds)
    : engine_(engine), startMs_(startEpochSeconds * 1000.0) {}

double VirtualClock::epochMs() const { return startMs_ + engine_.now() + offsetMs_; }

}  // namespace pf
