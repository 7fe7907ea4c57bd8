// The scene's time labels: frame units to clock faces (the hours never wrap) and seconds to days.
#include <gtest/gtest.h>

#include <limits>

#include "scene/formatters.h"

namespace {

using dd::game::formatTime;
using dd::game::formatTimeInDays;

TEST(Formatters, FormatTimeReadsFrameUnitsSixtyToASecond) {
    struct Row {
        double frames;
        const char* unit;
        const char* text;
    } rows[] = {
        {0, "minute", "00:00"},
        {59, "minute", "00:00"},
        {60, "minute", "00:01"},
        {60 * 61, "minute", "01:01"},
        {60 * 3599, "minute", "59:59"},
        {60 * 3600, "minute", "00:00"},  // minutes wrap at the hour
        {60 * 3725, "hour", "01:02:05"},
        {60 * 3600 * 125, "hour", "125:00:00"},  // hours do not wrap
        {60 * 59 + 59, "hour", "00:00:59"},
        {61, "second", "01:01"},
        {60 * 75 + 30, "second", "15:30"},  // seconds wrap; the leftover frames follow
        {-5, "hour", "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "minute", "00:00"},
    };
    for (const Row& r : rows) EXPECT_EQ(formatTime(r.frames, r.unit), r.text) << r.frames << " " << r.unit;
    EXPECT_EQ(formatTime(60 * 90), "01:30");  // minutes by default
}

TEST(Formatters, FormatTimeInDaysGivesDaysHoursAndMinutes) {
    struct Row {
        double seconds;
        const char* text;
    } rows[] = {
        {0, "0d 00h 00m"},
        {59, "0d 00h 00m"},
        {60, "0d 00h 01m"},
        {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "3d 04h 05m"},
        {86399, "0d 23h 59m"},
        {12 * 86400, "12d 00h 00m"},
    };
    for (const Row& r : rows) EXPECT_EQ(formatTimeInDays(r.seconds), r.text) << r.seconds;
}

}  // namespace
