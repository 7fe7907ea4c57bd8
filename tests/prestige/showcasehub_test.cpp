// The showcase hub played as a player does: its two rows, the leaderboard submission, friends'
// rows for a player signed in on iOS (ranked, named, counted), replies that come late, the shelf
// without a Menu beneath it, and the way back to the menu hub.
#include <gtest/gtest.h>

#include <string>

#include "core/gnmanager.h"
#include "core/settings.h"
#include "cupcakesworld.h"
#include "platform/standins/game_network.h"
#include "support/menuhub.h"

namespace dd {
namespace {

using cupcakestest::World;

pf::GameNetwork& network(World& w) { return *w.rt().services().gameNetwork; }
std::string board(World& w) { return gnmanager::leaderboardId(w.rt(), gnmanager::Leaderboard::ShowcaseLevel); }

// Signed in to the game network, as a player whose network signs them in at start.
void signIn(World& w) {
    gnmanager::init(w.rt());
    w.advance(50);
    ASSERT_TRUE(gnmanager::isLoggedIn(w.rt()));
}

std::string rowText(World& w, const std::string& row, const std::string& part) {
    auto* g = dynamic_cast<pf::Group*>(w.named(row));
    std::string out = "<none>";
    if (!g) return out;
    g->forEach([&](pf::DisplayObject& o) {
        if (auto* t = dynamic_cast<pf::Text*>(&o); t && o.name == part) out = t->text();
    });
    return out;
}

TEST(ShowcaseHub, ShowsBothRowsAndSubmitsTheShowcaseLevelWhereTheNetworkTakesIt) {
    struct Case {
        const char* platform;
        bool signedIn;
        std::optional<double> saved;
        const char* title;
        int submitted;  // scores the stand-in heard, signed in
    } cases[] = {
        {"ios", true, std::nullopt, "My Showcase Items (0/16)", 1},
        {"ios", true, 7, "My Showcase Items (7/16)", 1},
        {"android", true, 3, "My Showcase Items (3/16)", 1},
        {"ios", false, 3, "My Showcase Items (3/16)", 0},
        {"simulator", true, 3, "My Showcase Items (3/16)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.signedIn ? " signed in" : ""));
        onscreen::SaveKeys save;
        if (c.saved) save.push_back({"ShowcaseLevel", *c.saved});
        World w(save, popuptest::on(c.platform));
        if (c.signedIn) signIn(w);
        w.openHub();
        EXPECT_EQ(rowText(w, "MyShowcase", "rowTitle"), c.title);
        EXPECT_EQ(rowText(w, "MyShowcase", "rowSubtitle"), "See the items you've collected!");
        EXPECT_EQ(rowText(w, "ShowcaseTokens", "rowTitle"), "Get New Showcase Items");
        EXPECT_EQ(rowText(w, "ShowcaseTokens", "rowSubtitle"), "Unlock the most powerful boosts!");
        int heard = 0;
        for (const auto& s : network(w).scores())
            if (s.leaderboard == board(w) && s.signedIn) {
                ++heard;
                EXPECT_EQ(s.value, c.saved.value_or(0));
            }
        EXPECT_EQ(heard, c.submitted);
        if (std::string(c.platform) == "simulator") w.shotOf("hub_plain");
    }
}

TEST(ShowcaseHub, MyShowcaseOpensTheShelfOverTheHubAndClosingItLeavesTheHubUsable) {
    World w({{"UnlockedShowcaseBronze1", 1}});
    auto& hub = w.openHub();
    const int clicks = w.played("click");
    w.tapNamed("MyShowcaseView");
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
    EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), "MyShowcase");
    w.advance(200);
    ASSERT_NE(w.named("showcasescreen"), nullptr);
    EXPECT_EQ(w.named("secondaryprestigescreen")->x, 0) << "the hub stays where it is";
    // The shelf's own close (the topmost back button).
    w.tapNamed("backButton");
    w.advance(300);
    EXPECT_EQ(w.named("showcasescreen"), nullptr);
    ASSERT_NE(w.named("secondaryprestigescreen"), nullptr);
    EXPECT_TRUE(hub.screen().input());
    // Input is free: the hub's own controls answer.
    w.tapNamed("MyShowcaseView");
    w.advance(200);
    EXPECT_NE(w.named("showcasescreen"), nullptr);
}

TEST(ShowcaseHub, GetNewShowcaseItemsSlidesTheHubLeftForTheRestartScreen) {
    World w;
    w.openHub();
    w.tapNamed("ShowcaseTokensView");
    ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
    EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), "ShowcaseTokens");
    w.advance(40);
    EXPECT_LT(w.named("secondaryprestigescreen")->x, 0);
    ASSERT_NE(w.named("showcaselevelscreen"), nullptr);
    EXPECT_GT(w.named("showcaselevelscreen")->x, 0);
    w.advance(300);
    EXPECT_EQ(w.named("secondaryprestigescreen"), nullptr);
}

TEST(ShowcaseHub, TheBackButtonAndTheBackKeyBringTheMenuHubFromTheLeft) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        World w;
        w.openHub();
        const int hubs = test::menuHubsBuilt(w.rt());
        if (key) w.driver().key("back");
        else w.pressDown("backButton");
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
        w.advance(40);
        EXPECT_GT(w.named("secondaryprestigescreen")->x, 0) << "the showcase hub leaves to the right";
        w.advance(300);
        EXPECT_EQ(w.named("secondaryprestigescreen"), nullptr);
    }
}

// ---- friends ---------------------------------------------------------------------------------------

class Friends : public ::testing::Test {
protected:
    Friends() : w({{"ShowcaseLevel", 4}}, popuptest::on("ios")) { signIn(w); }
    void addFriend(const std::string& id, const std::string& alias, double value) {
        network(w).addFriendScore(board(w), {id, alias, value});
    }
    World w;
};

TEST_F(Friends, TwentyBestScoresRankedWithAliasesOrIdsAndTheirCounts) {
    // 24 friends and the player (4 items): the best 20 are shown, best first.
    for (int i = 0; i < 24; ++i) addFriend("G:" + std::to_string(i), i % 5 == 4 ? "" : "Baker " + std::to_string(i), 30 - i);
    addFriend("G:solo", "Single", 1);  // the 26th best: not shown
    auto& hub = w.openHub();
    EXPECT_EQ(w.textOf("friendsHeading"), "Beat your friends!");
    ASSERT_EQ(hub.friendRows(), 20);
    EXPECT_EQ(rowText(w, "Friend1", "rowTitle"), "Baker 0");
    EXPECT_EQ(rowText(w, "Friend1", "rowSubtitle"), "30 Showcase Items");
    EXPECT_EQ(rowText(w, "Friend1", "rankNumber"), "1");
    EXPECT_EQ(rowText(w, "Friend5", "rowTitle"), "G:4") << "no alias: the player id";
    EXPECT_EQ(rowText(w, "Friend20", "rankNumber"), "20");
    EXPECT_EQ(rowText(w, "Friend20", "rowSubtitle"), "11 Showcase Items");
    EXPECT_EQ(w.named("Friend21"), nullptr);
    EXPECT_EQ(secondaryprestigescreen::itemsText(1), "1 Showcase Item");
    EXPECT_EQ(secondaryprestigescreen::itemsText(0), "0 Showcase Items");
    w.shotOf("hub_friends");
}

TEST_F(Friends, ValuesOfOneAndZeroAndScoresOfNoUseAreReadByTheirRule) {
    addFriend("G:1", "One", 1);
    addFriend("G:0", "Nought", 0);
    addFriend("G:bad", "Broken", -3);
    addFriend("G:nan", "Nan", std::nan(""));
    addFriend("G:long", "A name far longer than twenty\nbytes", 2);
    auto& hub = w.openHub();
    // The player's own 4, then 2, 1 and 0; the negative and the not-a-number are left out.
    ASSERT_EQ(hub.friendRows(), 4);
    EXPECT_EQ(rowText(w, "Friend1", "rowTitle"), "You");
    EXPECT_EQ(rowText(w, "Friend2", "rowTitle"), "A name far longer th");
    EXPECT_EQ(rowText(w, "Friend3", "rowSubtitle"), "1 Showcase Item");
    EXPECT_EQ(rowText(w, "Friend4", "rowSubtitle"), "0 Showcase Items");
}

TEST_F(Friends, AFriendsRowOpensAReadOnlyShelfTitledWithTheirCount) {
    addFriend("G:7", "Sugarplum", 9);
    w.openHub();
    w.tapNamed("Friend1View");  // 9 items: before the player's own 4
    w.advance(200);
    ASSERT_NE(w.named("showcasescreen"), nullptr);
    EXPECT_EQ(w.textOf("visitorTitle"), "Sugarplum: 9 Showcase Items");
    w.tapNamed("backButton");
    w.advance(300);
    EXPECT_EQ(w.named("showcasescreen"), nullptr);
    EXPECT_NE(w.named("secondaryprestigescreen"), nullptr);
}

TEST_F(Friends, RowsWaitForTheSlideInAndRepliesAfterTheHubLeftAreDropped) {
    addFriend("G:7", "Sugarplum", 9);
    // The replies come within a frame or two, while the hub still slides in: they join at rest.
    auto& hub = secondaryprestigescreen::create(w.rt());
    w.advance(50);
    EXPECT_FALSE(hub.screen().input());
    EXPECT_EQ(w.named("Friend1"), nullptr);
    w.advance(150);
    EXPECT_EQ(hub.friendRows(), 2);

    // A hub that leaves before the replies come takes none, and one that is gone hears nothing.
    for (bool removed : {false, true}) {
        auto& leaving = secondaryprestigescreen::create(w.rt());
        leaving.screen().animateOff(removed ? screens::Side::None : screens::Side::Right);
        if (!removed) {
            w.advance(60);  // the replies have come; it is still on its way out
            EXPECT_EQ(leaving.friendRows(), 0);
        }
        w.advance(400);
    }
    EXPECT_EQ(hub.friendRows(), 2);
}

TEST_F(Friends, NoneOffIosOrSignedOut) {
    addFriend("G:7", "Sugarplum", 9);
    World android({}, popuptest::on("android"));
    signIn(android);
    android.rt().services().gameNetwork->addFriendScore(board(android), {"G:7", "Sugarplum", 9});
    auto& a = android.openHub();
    EXPECT_EQ(android.named("friendsHeading"), nullptr);
    EXPECT_EQ(a.friendRows(), 0);
    World signedOut({}, popuptest::on("ios"));
    auto& s = signedOut.openHub();
    EXPECT_EQ(signedOut.named("friendsHeading"), nullptr);
    EXPECT_EQ(s.friendRows(), 0);
}

}  // namespace
}  // namespace dd
