// Rewarded videos as their callers meet them: when a video counts as ready, which network
// plays it, the fall-back to the first network, and that one video rewards one callback once.
#include <gtest/gtest.h>


#include "cloudgame.h"
#include "core/admanager.h"
#include "platform/standins/rewarded_video.h"

using namespace dd;
using cloudtest::CloudGame;

namespace {

constexpr double kVideoMs = 3000 + 200;  // the stand-in's video, and a little more

pf::RewardedVideo& video(CloudGame& g) { return *g.game().services().video; }

TEST(AdManager, AVideoIsReadyWhenEitherNetworkHasOneAndAlwaysOnTheSimulator) {
    struct Case {
        const char* platform;
        const char* first;
        const char* second;
        bool available;
    } cases[] = {
        {"ios", "1", "1", true},        {"ios", "1", "0", true},         {"ios", "0", "1", true},
        {"ios", "0", "0", false},       {"android", "0", "1", true},     {"android", "0", "0", false},
        {"simulator", "0", "0", true},  {"kindle", "1", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.first + c.second);
        CloudGame g(c.platform);
        g.game().config().set("video.ready.1", c.first);
        g.game().config().set("video.ready.2", c.second);
        g.start();
        EXPECT_EQ(admanager::isVideoAvailable(g.rt()), c.available);
    }
}

TEST(AdManager, StartUpStartsBothNetworksWithThisPlatformsIdsWhichAreSettings) {
    CloudGame ios("ios");
    ios.start();
    ASSERT_TRUE(video(ios).isStarted(1));
    ASSERT_TRUE(video(ios).isStarted(2));
    // The defaults are the placeholder ids of each platform's set, until a deployment sets its own.
    const auto& first = video(ios).ids(1);
    EXPECT_EQ(first.at("appId"), "a3c8e2b7f9d41c6e0b5a7d2f");
    EXPECT_EQ(first.at("appSignature"), "3e8b2c7a5d0f2e8b6c4a9d1f7e3b5c0a8d2f6e4b");
    EXPECT_EQ(first.at("autoCacheAds"), "true");
    EXPECT_EQ(video(ios).ids(2).at("gameId"), "2736052");

    CloudGame android("android");
    android.game().config().set("ads.second.gameId.android", "7654321");
    android.start();
    EXPECT_EQ(video(android).ids(1).at("appId"), "c7e2a9d4b1f6083e5a2c9b7d");
    EXPECT_EQ(video(android).ids(1).at("appSignature"), "9a3e7b2c6f1d8e4a0b5c3f7e2d9a6b1c8e4f0d3a");
    EXPECT_EQ(video(android).ids(2).at("gameId"), "7654321");

    CloudGame simulator("simulator");  // uses the iOS set
    simulator.start();
    EXPECT_EQ(video(simulator).ids(1).at("appId"), first.at("appId"));

    CloudGame kindle("kindle");
    kindle.start();
    EXPECT_FALSE(video(kindle).isStarted(1));
    EXPECT_FALSE(video(kindle).isStarted(2));
    admanager::showVideoAd(kindle.rt(), [](const admanager::Reward&) {});
    EXPECT_TRUE(video(kindle).shows().empty());
}

TEST(AdManager, AWatchedVideoPlaysOnTheSecondNetworkAndRewardsItsCallbackOnce) {
    CloudGame g("ios");
    g.start();
    std::vector<std::string> heard;
    admanager::showVideoAd(g.rt(), [&](const admanager::Reward& r) { heard.push_back(r.type); });
    ASSERT_EQ(video(g).shows().size(), 1u);
    EXPECT_EQ(video(g).shows()[0].network, 2);
    EXPECT_TRUE(heard.empty());  // not before the video ends
    g.advance(kVideoMs);
    EXPECT_EQ(heard, std::vector<std::string>{"adEnd"});
    EXPECT_FALSE(admanager::hasHeldCallback(g.rt()));

    // A later reward event with no new request (a network reporting twice) rewards nobody.
    video(g).show(2);
    video(g).show(1);
    g.advance(kVideoMs);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(AdManager, AFailureOnTheSecondNetworkFallsBackToTheFirst) {
    CloudGame g("ios");
    g.game().config().set("video.result.2", "fail");
    g.start();
    int rewards = 0;
    admanager::showVideoAd(g.rt(), [&](const admanager::Reward& r) {
        EXPECT_EQ(r.type, "adEnd");
        ++rewards;
    });
    g.advance(kVideoMs + 200);
    const auto& shows = video(g).shows();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].network, 2);
    EXPECT_EQ(shows[0].outcome, "fail");
    EXPECT_EQ(shows[1].network, 1);
    EXPECT_EQ(shows[1].outcome, "reward");
    EXPECT_EQ(rewards, 1);
}

TEST(AdManager, AVideoThatFailsEverywhereOrIsClosedEarlyCallsNothing) {
    for (const char* how : {"fail", "close"}) {
        SCOPED_TRACE(how);
        CloudGame g("ios");
        g.game().config().set("video.result", how);
        g.start();
        int rewards = 0;
        admanager::showVideoAd(g.rt(), [&](const admanager::Reward&) { ++rewards; });
        g.advance(2 * kVideoMs);
        EXPECT_EQ(rewards, 0);
        // A first-network failure ends the road: no third try.
        EXPECT_LE(video(g).shows().size(), 2u);
    }
}

TEST(AdManager, TheLatestCallbackHearsTheRewardAndAVideoWithoutOneRewardsNobody) {
    CloudGame g("ios");
    g.start();
    int first = 0, second = 0;
    admanager::showVideoAd(g.rt(), [&](const admanager::Reward&) { ++first; });
    g.advance(1000);
    admanager::showVideoAd(g.rt(), [&](const admanager::Reward&) { ++second; });
    g.advance(2 * kVideoMs);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);  // the two videos' ends reach it once

    admanager::showVideoAd(g.rt());  // the live callers pass none
    g.advance(kVideoMs);
    EXPECT_EQ(second, 1);
}

TEST(AdManager, ACallbackThatStartsTheNextVideoIsRewardedForThatOneToo) {
    CloudGame g("ios");
    g.start();
    int rewards = 0;
    std::function<void(const admanager::Reward&)> again = [&](const admanager::Reward&) {
        if (++rewards < 3) admanager::showVideoAd(g.rt(), again);
    };
    admanager::showVideoAd(g.rt(), again);
    g.advance(4 * kVideoMs);
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(video(g).shows().size(), 3u);
}

}  // namespace

// ---- a screen that waits for the video's end --------------------------------------------------

TEST(AdManager, AWaitingScreenHearsEveryEndOnceTheRewardAFailureOrNoAnswerInTime) {
    using admanager::VideoEnd;
    struct Case {
        const char* platform;
        const char* result;
        VideoEnd heard;
        double byMs;  // when it is heard at the latest
        double notBeforeMs;
    } cases[] = {
        {"ios", "reward", VideoEnd::Reward, kVideoMs, 2900},
        {"ios", "fail", VideoEnd::Failure, 300, 150},  // both networks fail at once
        {"ios", "close", VideoEnd::NoAnswer, admanager::kVideoEndTimeoutMs + 20, admanager::kVideoEndTimeoutMs - 20},
        {"kindle", "reward", VideoEnd::Failure, 40, 0},  // no network at all: the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.result);
        CloudGame g(c.platform);
        g.game().config().set("video.result", c.result);
        g.start();
        std::vector<VideoEnd> heard;
        admanager::showVideoAdUntilEnd(g.rt(), [&](VideoEnd e) { heard.push_back(e); });
        EXPECT_TRUE(admanager::isWaitingForEnd(g.rt()));
        g.advance(c.notBeforeMs);
        EXPECT_TRUE(heard.empty());
        g.advance(c.byMs - c.notBeforeMs);
        EXPECT_EQ(heard, std::vector<VideoEnd>{c.heard});
        EXPECT_FALSE(admanager::isWaitingForEnd(g.rt()));
        g.advance(2 * admanager::kVideoEndTimeoutMs);  // nothing later reaches it again
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST(AdManager, ANewerRequestEndsAnEarlierWaitWithNoAnswerAtOnce) {
    using admanager::VideoEnd;
    CloudGame g("ios");
    g.start();
    std::vector<VideoEnd> first, second;
    admanager::showVideoAdUntilEnd(g.rt(), [&](VideoEnd e) { first.push_back(e); });
    g.advance(500);
    admanager::showVideoAdUntilEnd(g.rt(), [&](VideoEnd e) { second.push_back(e); });
    EXPECT_EQ(first, std::vector<VideoEnd>{VideoEnd::NoAnswer});
    g.advance(2 * kVideoMs);
    EXPECT_EQ(second, std::vector<VideoEnd>{VideoEnd::Reward});

    // A live caller's request (no callback) ends a wait the same way.
    std::vector<VideoEnd> third;
    admanager::showVideoAdUntilEnd(g.rt(), [&](VideoEnd e) { third.push_back(e); });
    admanager::showVideoAd(g.rt());
    EXPECT_EQ(third, std::vector<VideoEnd>{VideoEnd::NoAnswer});
    EXPECT_EQ(first.size(), 1u);
}
