// The accelerometer stand-in: samples at the asked rate while anyone listens, a shake delivered
// at once and flagged, and listeners that come and go while a sample is delivered.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine.h"
#include "platform/standins/accelerometer.h"

namespace {

TEST(Accelerometer, SamplesComeAtTheAskedRateOnlyWhileSomeoneListens) {
    pf::Engine engine;
    pf::Accelerometer a(engine);
    engine.advance(1000);
    EXPECT_EQ(a.samplesSent(), 0);
    a.setInterval(10);
    std::vector<pf::AccelerometerSample> heard;
    const int id = a.addListener([&](const pf::AccelerometerSample& s) { heard.push_back(s); });
    engine.advance(1000);
    EXPECT_NEAR(static_cast<double>(heard.size()), 10, 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(heard.back().isShake);
    EXPECT_NEAR(heard.back().deltaTime, 0.1, 0.02);
    EXPECT_EQ(heard.back().yGravity, -1);  // upright and still

    a.setInterval(40);
    heard.clear();
    engine.advance(1000);
    EXPECT_NEAR(static_cast<double>(heard.size()), 40, 2);
    a.setInterval(1);  // phones take 10 at least
    EXPECT_EQ(a.interval(), 10);

    a.removeListener(id);
    heard.clear();
    engine.advance(1000);
    EXPECT_TRUE(heard.empty());
    a.shake();  // nobody hears it
    EXPECT_EQ(a.shakes(), 1);
}

TEST(Accelerometer, AShakeIsOneFlaggedSampleNowAndListenersMayLeaveOrJoinMeanwhile) {
    pf::Engine engine;
    pf::Accelerometer a(engine);
    int first = 0, second = 0, late = 0;
    int firstId = 0;
    firstId = a.addListener([&](const pf::AccelerometerSample& s) {
        if (!s.isShake) return;
        ++first;
        a.removeListener(firstId);  // leaves inside its own call
        a.addListener([&](const pf::AccelerometerSample& t) { late += t.isShake; });
    });
    a.addListener([&](const pf::AccelerometerSample& s) { second += s.isShake; });
    a.shake();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 0);  // joined during the sample: hears the next one
    a.shake();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(a.listenerCount(), 2);
}

TEST(Accelerometer, AListenerThatThrowsDoesNotStopTheOthersLater) {
    pf::Engine engine;
    pf::Accelerometer a(engine);
    int heard = 0;
    const int bad = a.addListener([](const pf::AccelerometerSample&) { throw std::runtime_error("broken"); });
    a.addListener([&](const pf::AccelerometerSample&) { ++heard; });
    a.shake();  // the error boundary takes it
    EXPECT_EQ(engine.unhandledErrors(), 1);
    a.removeListener(bad);
    a.shake();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(a.listenerCount(), 1);
}

}  // namespace
