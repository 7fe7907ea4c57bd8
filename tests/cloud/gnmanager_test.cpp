// The game network: signed out unless something signs in, scores and achievements dropped
// while signed out, and the completion banner asked for once per achievement.
#include <gtest/gtest.h>

#include "cloudgame.h"
#include "core/gnmanager.h"
#include "platform/standins/game_network.h"

using namespace dd;
using cloudtest::CloudGame;

namespace {

pf::GameNetwork& network(CloudGame& g) { return *g.game().services().gameNetwork; }

TEST(GameNetwork, StartUpSignsNobodyInSoScoresAndAchievementsAreDropped) {
    CloudGame g("ios");
    g.start();
    // Longer than the 20 ms a sign-in takes in the next test, so one begun by start-up would have
    // been answered by now.
    g.advance(100);
    EXPECT_FALSE(gnmanager::isLoggedIn(g.rt()));
    // A count of 0 shows that no sign-in was even tried, as opposed to one tried and refused.
    EXPECT_EQ(network(g).initCount(), 0);
    gnmanager::submitLeaderboardScore(g.rt(), gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::Cupcakes), 12);
    const std::string id = gnmanager::structureAchievementId(g.rt(), "S7", 50);
    gnmanager::unlockAchievement(g.rt(), id);
    EXPECT_TRUE(network(g).scores().empty());
    EXPECT_TRUE(network(g).achievements().empty());
    EXPECT_TRUE(settings::loadVar(g.rt(), "ShownBanner" + id).is_null());  // a later report still gets its banner
}

TEST(GameNetwork, OnceSignedInAnAchievementAsksForItsBannerOnlyTheFirstTime) {
    CloudGame g("ios");
    g.start();
    gnmanager::init(g.rt());
    EXPECT_FALSE(gnmanager::isLoggedIn(g.rt()));  // the network answers later
    g.advance(20);
    ASSERT_TRUE(gnmanager::isLoggedIn(g.rt()));
    EXPECT_EQ(network(g).provider(), "gamecenter");

    const std::string board = gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::BakeryPoints);
    gnmanager::submitLeaderboardScore(g.rt(), board, 340);
    ASSERT_EQ(network(g).scores().size(), 1u);
    EXPECT_EQ(network(g).scores()[0].leaderboard, board);
    EXPECT_EQ(network(g).scores()[0].value, 340);

    const std::string id = gnmanager::structureAchievementId(g.rt(), "s12", 100);
    EXPECT_EQ(id, "doughdynasty.own.s12100");  // the prefix, the key and the count run together
    // The same id goes twice, then one with another count. All three reports reach the network,
    // but the second asks for no banner because the first left its mark; the id ending in 200 has
    // a mark of its own and gets its banner.
    gnmanager::unlockAchievement(g.rt(), id);
    gnmanager::unlockAchievement(g.rt(), id);
    gnmanager::unlockAchievement(g.rt(), gnmanager::structureAchievementId(g.rt(), "s12", 200));
    const auto& a = network(g).achievements();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].percent, 100);
    EXPECT_TRUE(a[0].showsBanner);
    EXPECT_FALSE(a[1].showsBanner);
    EXPECT_TRUE(a[2].showsBanner);
    EXPECT_EQ(settings::loadNumber(g.rt(), "ShownBanner" + id, 0), 1);
}

TEST(GameNetwork, OnAndroidScoresGoButAchievementsDoNot) {
    CloudGame g("android");
    g.start();
    gnmanager::init(g.rt());
    g.advance(50);
    // Signed in for certain, so the achievement missing below is held back by the platform and not
    // by the sign-in.
    ASSERT_TRUE(gnmanager::isLoggedIn(g.rt()));
    EXPECT_EQ(network(g).provider(), "google");
    gnmanager::submitLeaderboardScore(g.rt(), gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::PortalLevel), 3);
    gnmanager::unlockAchievement(g.rt(), gnmanager::structureAchievementId(g.rt(), "s1", 10));
    EXPECT_EQ(network(g).scores().size(), 1u);
    EXPECT_TRUE(network(g).achievements().empty());
}

TEST(GameNetwork, ARefusedSignInStaysSignedOutAndEveryResumeTriesAgain) {
    CloudGame g("ios");
    g.game().config().set("gamenetwork.signin", "0");
    g.start();
    gnmanager::init(g.rt());
    g.advance(50);
    EXPECT_FALSE(gnmanager::isLoggedIn(g.rt()));
    g.game().config().set("gamenetwork.signin", "1");
    // The test does not call init again. The resume makes the second attempt, which takes
    // initCount from 1 to 2, and the changed setting lets it succeed.
    g.game().engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationResume});
    g.advance(50);
    EXPECT_EQ(network(g).initCount(), 2);
    EXPECT_TRUE(gnmanager::isLoggedIn(g.rt()));
}

TEST(GameNetwork, KindleHasNoGameNetwork) {
    CloudGame g("kindle");
    g.start();
    gnmanager::init(g.rt());
    g.advance(50);
    gnmanager::showLeaderboards(g.rt());
    // init was called above, yet the network never saw it: on this platform the call stops before
    // reaching it.
    EXPECT_EQ(network(g).initCount(), 0);
    EXPECT_FALSE(gnmanager::isLoggedIn(g.rt()));
    EXPECT_TRUE(network(g).viewsOpened().empty());
}

TEST(GameNetwork, LeaderboardIdsAreSettingsPerPlatform) {
    CloudGame g("ios");
    // The key ends in the platform, so this replaces the iOS id alone.
    g.game().config().set("gamenetwork.leaderboard.cupcakes.ios", "board.of.cupcakes");
    g.start();
    EXPECT_EQ(gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::Cupcakes), "board.of.cupcakes");
    // These two keep their default ids, which must differ or the scores of one would land on the
    // board of the other.
    EXPECT_NE(gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::ShowcaseLevel),
              gnmanager::leaderboardId(g.rt(), gnmanager::Leaderboard::CookieSheets));
    // No init has run in this test, so both views are asked for without a sign-in.
    gnmanager::showLeaderboards(g.rt());
    gnmanager::showAchievements(g.rt());
    EXPECT_EQ(network(g).viewsOpened(), (std::vector<std::string>{"leaderboards", "achievements"}));
}

}  // namespace
