// The community hub played headless as a player would: from the menu hub's Community tile,
// through each row to its screen or notice, the Early Access Club question, the tap-or-drag
// rule, the way back, and the check-in that each visit sends to our loopback service.
#include <gtest/gtest.h>

#include <algorithm>

#include "communityworld.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "daily/customalertnews.h"
#include "online/checkin.h"
#include "online/multiplayerclient.h"
#include "online/teamchatscreen.h"
#include "platform/standins/device.h"
#include "platform/standins/game_network.h"
#include "platform/standins/notifications.h"
#include "support/menuhub.h"

using namespace dd;
using namespace dd::onlinetest;

namespace {

// The titles are compared as an ordered list, so this is also the order of the rows on the screen.
// The empty brackets belong to a player with no saved team name.
const std::vector<std::string> kMultiplayerRows = {"Top Teams", "My Team []", "Team Chat", "Team Gifts", "Leagues"};

TEST(CommunityTile, OpensTheHubPastTwoThousandCookiesPerSecondAndTellsWhatItNeedsBelow) {
    {
        CommunityWorld w;
        // The default bakery has to lie past the tile's limit. If the cookie rates change, these
        // two lines fail first and point at the set-up, not at the tile.
        ASSERT_GE(game::getCookieCps(w.rt()), 2000);
        ASSERT_LT(game::getCookieCps(w.rt()), 5000);
        w.openHub();
        // The list is null whenever the hub is not on screen, and the tests below use it to tell
        // whether the hub is open.
        ASSERT_NE(w.list(), nullptr);
        EXPECT_EQ(w.lastScreenShown(), "Community");
        EXPECT_TRUE(w.driver().findByName("upgradesscreennew").empty()) << "the menu hub slid away";
        std::vector<std::string> all = kMultiplayerRows;
        for (const char* t : {"Forum", "Early Access Club", "Update Notes", "Leaderboards"}) all.push_back(t);
        // Comparing whole lists catches a missing row, an extra one and a wrong order alike.
        EXPECT_EQ(w.titles(), all);
        EXPECT_EQ(w.driver().findByText("Multiplayer").size(), 1u);
        EXPECT_EQ(w.driver().findByText("Community").size(), 1u);
    }
    {
        // One Owneds4 fewer than a bakery that opens the tile needs: with two it passes 2,000
        // cookies per second, with one it stays below.
        CommunityWorld w({.save = {{"Owneds4", 1}}});
        ASSERT_LT(game::getCookieCps(w.rt()), 2000);
        w.openMenuHub();
        // The sound may have played before, so the test compares the count around the tap instead
        // of expecting a fixed number.
        const int before = w.played("notenough");
        w.tapCommunityTile();
        w.advance(400);
        EXPECT_EQ(w.list(), nullptr);
        EXPECT_EQ(w.played("notenough"), before + 1);
        EXPECT_EQ(w.lastAlertTitle(), "Keep Playing!");
        EXPECT_EQ(w.lastAlertMessage(),
                  "You'll unlock new features as you keep playing!\n\nYou need at least 2,000 Cookies per Second (CpS) "
                  "to unlock this feature!");
        // The check-in belongs to opening the hub, so a refused tap sends none.
        EXPECT_EQ(w.checkIns(), 0);
    }
}

// The row's target opens and the hub leaves to the left while the target comes in from the right.
struct Leaving {
    const char* row;  // a row's title, or "banner"
    const char* opened;  // the screen that comes in
    const char* shown;   // the "Show_Screen" name
};

TEST(CommunityRows, EachRowLeavesForItsScreenWithClickAndTheScreensName) {
    // The banner and the Team Gifts row share one target, so they must also log the same screen
    // name.
    const Leaving cases[] = {
        {"Top Teams", "topteams", "TopTeams"},
        {"Team Chat", "teamchatscreen", "Team_Chat"},
        {"Team Gifts", "teamgifts", "Team_Gifts"},
        {"Leagues", "leaguetiersscreen", "Leagues"},
        {"banner", "teamgifts", "Team_Gifts"},
    };
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.row);
        CommunityWorld w;
        w.openHub();
        // The pointer is fetched before the tap and read only during the slide. Once the slide is
        // over the hub is gone, and the pointer must not be used any more.
        pf::DisplayObject* hub = w.driver().firstByName("communityscreen");
        ASSERT_NE(hub, nullptr);
        const int clicks = w.played("click");
        if (std::string(c.row) == "banner")
            w.tapNamed("teamGiftsBanner");
        else
            w.view(c.row);
        // 50 ms is part of the way through the slide, when both screens exist and their x shows
        // the direction. The further 300 ms below let it finish.
        w.advance(50);
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_EQ(w.lastScreenShown(), c.shown);
        EXPECT_LT(hub->x, 0) << "the hub leaves to the left";
        pf::DisplayObject* next = w.driver().firstByName(c.opened);
        ASSERT_NE(next, nullptr);
        EXPECT_GT(next->x, 0) << "the next screen comes in from the right";
        w.advance(300);
        EXPECT_EQ(w.list(), nullptr);
        // The new screen has to come to rest at 0. An unfinished slide would leave it to the
        // right.
        EXPECT_EQ(next->x, 0);
    }
    CommunityWorld w;
    w.openHub();
    w.view("Team Chat");
    // The chat remembers which screen it was entered from. This check needs a hub of its own, as
    // the loop checks only the slide and the names.
    EXPECT_EQ(teamchatscreen::goingToTeamChatFrom(w.rt()), "community");
}

TEST(CommunityRows, MyTeamOpensTheTeamPageOfTheJoinedTeamAndOtherwiseSaysToJoinOne) {
    {
        // The save handed in names Owneds4 as well, since the tile stays shut for a bakery below
        // 2,000 cookies per second.
        CommunityWorld w({.save = {{"Owneds4", 2}, {"TeamName", "Crumb Club"}}});
        const long long id = w.online().service().addTeam("Crumb Club", 1234);
        // The service picks the id when the team is added, so it cannot be part of the save above
        // and is stored before the hub opens.
        settings::saveVar(w.rt(), "CurrentTeamID", id);
        w.openHub();
        const int clicks = w.played("click");
        w.view("My Team [Crumb Club]");
        w.advance(300);
        EXPECT_NE(w.driver().firstByName("viewteam"), nullptr);
        // The page itself opens at once, but its header depends on the service's answer, so this
        // waits for the header and not for a fixed time.
        EXPECT_TRUE(w.online().runUntil([&] { return w.driver().firstByName("teamHeader") != nullptr; }))
            << "the page shows the saved team";
        const auto asked = w.online().requests();
        // Opening the hub has already sent a check-in, so the team request is searched for in the
        // log and not compared with the whole of it.
        EXPECT_NE(std::find(asked.begin(), asked.end(), "GET /Team/" + std::to_string(id)), asked.end());
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_EQ(w.list(), nullptr);
        EXPECT_EQ(w.lastScreenShown(), "Community") << "the team page is not logged as a screen";
        // Its back button returns to the hub, from the left.
        w.tapBack("viewteam");
        w.advance(300);
        // The hub is back only after the slide, which the 300 ms above allow for.
        EXPECT_NE(w.list(), nullptr);
    }
    // No team joined and no name saved: nothing between the brackets, and a notice.
    CommunityWorld w;
    w.openHub();
    // The second row is the team row. Its title is built from the saved name, so without one the
    // brackets stay empty.
    EXPECT_EQ(w.titles()[1], "My Team []");
    const int refused = w.played("notenough");
    w.view("My Team []");
    w.advance(400);
    EXPECT_EQ(w.played("notenough"), refused + 1);
    EXPECT_EQ(w.lastAlertTitle(), "Join a Team");
    EXPECT_EQ(w.lastAlertMessage(),
              "You must first join a Team!\n\nYou can join a Team by tapping above your Bakery name on the Menu screen.");
    EXPECT_EQ(w.driver().firstByName("viewteam"), nullptr);
    EXPECT_NE(w.list(), nullptr) << "the hub stays";
}

// A picture counts as greyed when the red part of its fill is below one half. A null pointer or an
// object that is not an image gives false.
bool greyed(pf::DisplayObject* picture) {
    auto* img = dynamic_cast<pf::Image*>(picture);
    return img && img->fill.r < 0.5f;
}

TEST(CommunityRows, TheEarlyAccessClubAnswerSetsThePushTagTheKeyAndThePicture) {
    CommunityWorld w;
    w.openHub();
    // The row is looked up anew at each use, because leaving and entering again builds another hub
    // and a stored pointer would then belong to the old one.
    auto picture = [&] { return findIn(w.row("Early Access Club"), "rowPicture"); };
    EXPECT_TRUE(greyed(picture())) << "greyed while EAClub is unset";
    const int clicks = w.played("click");
    w.view("Early Access Club");
    EXPECT_EQ(w.played("click"), clicks + 1);
    w.advance(320);
    EXPECT_FALSE(w.driver().findByText("Join the Club?").empty());
    EXPECT_FALSE(w.driver().findByText(communityscreen::kClubMessage).empty());
    w.answer("Yes");
    const pf::PushClient& push = *w.rt().services().push;
    // The lookup throws if the tag is missing, so an unset tag fails the test just as a wrong
    // value does.
    EXPECT_EQ(push.tags().at("EarlyAccess"), "yes");
    // The default of -1 tells a key that was never saved from a saved 0, which matters for the
    // answer "No" further down.
    EXPECT_EQ(settings::loadNumber(w.rt(), "EAClub", -1), 1);
    EXPECT_FALSE(greyed(picture())) << "full colour at once";
    // The event is looked into on the next line, so its absence has to stop the test here.
    ASSERT_NE(w.lastEvent("EA_Notify"), nullptr);
    EXPECT_EQ(w.lastEvent("EA_Notify")->params.value("wantsIt", ""), "yes");
    EXPECT_NE(w.list(), nullptr) << "the hub stays";

    // The next visit shows it in full colour; "no" greys it again and saves 0.
    w.tapBack();
    // Going out and in again builds the hub afresh, so the picture it shows then comes from the
    // saved key and not from the answer just given.
    w.advance(300);
    w.tapCommunityTile();
    w.advance(300);
    EXPECT_FALSE(greyed(picture()));
    w.view("Early Access Club");
    w.answer("No");
    EXPECT_EQ(push.tags().at("EarlyAccess"), "no");
    // "No" is stored as 0 and does not remove the key. For the picture the two come to the same:
    // it is greyed when the key is unset and when it is 0.
    EXPECT_EQ(settings::loadNumber(w.rt(), "EAClub", -1), 0);
    EXPECT_TRUE(greyed(picture()));
    EXPECT_EQ(w.lastEvent("EA_Notify")->params.value("wantsIt", ""), "no");
}

TEST(CommunityRows, TheForumOpensItsWebAddressOnlyWhenItIsOne) {
    struct Case {
        const char* setting;  // none: the default address
        const char* opened;   // none: nothing leaves the game
    } cases[] = {
        {nullptr, "https://forum.doughdynasty.example/"},
        {"http://bakers.example/board?topic=ovens", "http://bakers.example/board?topic=ovens"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "default");
        // The list of opened addresses grows for as long as a game lives, so each case starts with
        // a new one.
        CommunityWorld w;
        // The setting is in place before the hub is built. A case without one leaves it alone and
        // so gets the default address.
        if (c.setting) w.game().config().set(communityscreen::kForumSetting, c.setting);
        w.openHub();
        const int clicks = w.played("click");
        w.view("Forum");
        const auto& urls = w.rt().services().system->openedUrls();
        if (c.opened) {
            ASSERT_EQ(urls.size(), 1u);
            // The address is passed on unchanged, query included.
            EXPECT_EQ(urls.back(), c.opened);
        } else {
            // Only the http and https addresses of the table leave the game. The file and
            // javascript ones are dropped without an error.
            EXPECT_TRUE(urls.empty());
        }
        // The click and the screen name come with the tap itself, so they are expected even when
        // the address is refused.
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_EQ(w.lastScreenShown(), "Forum");
        w.advance(300);
        EXPECT_NE(w.list(), nullptr) << "the hub stays";
    }
}

TEST(CommunityRows, UpdateNotesOpenOverTheHub) {
    CommunityWorld w;
    w.openHub();
    w.view("Update Notes");
    w.advance(400);
    EXPECT_EQ(w.lastScreenShown(), "UpdateNotes");
    // Either of the two texts is enough: the condition fails only when both are absent.
    EXPECT_FALSE(w.driver().findByText(customalertnews::kGetting).empty() &&
                 w.driver().findByText(customalertnews::kNoNotes).empty())
        << "the update-notes popup shows";
    EXPECT_NE(w.list(), nullptr) << "the hub stays beneath it";
}

TEST(CommunityRows, LeaderboardsOpenWhenLoggedInAndOtherwiseNameTheServiceOfThePlatform) {
    for (const char* platform : {"simulator", "android"}) {
        SCOPED_TRACE(platform);
        // No login is made in this loop, so both platforms take the refusing path and differ only
        // in the service the notice names.
        CommunityWorld w({.platform = platform});
        w.openHub();
        const int refused = w.played("notenough");
        w.view("Leaderboards");
        EXPECT_EQ(w.played("notenough"), refused + 1);
        EXPECT_EQ(w.lastAlertTitle(), "Not Logged In");
        EXPECT_EQ(w.lastAlertMessage(), std::string("Make sure you're logged in to ") +
                                            (std::string(platform) == "android" ? "Google Play Games Services"
                                                                                : "Game Center") +
                                            " to use leaderbaords.");
        EXPECT_TRUE(w.rt().services().gameNetwork->viewsOpened().empty());
    }
    CommunityWorld w;
    // The login needs some running time after this call, so the test advances and then insists on
    // it. Without the login the row would show the notice tested above.
    gnmanager::init(w.rt());
    w.advance(100);
    ASSERT_TRUE(gnmanager::isLoggedIn(w.rt()));
    w.openHub();
    const int clicks = w.played("click");
    w.view("Leaderboards");
    // A click and not the refusing sound marks the branch for a player who is logged in.
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_EQ(w.rt().services().gameNetwork->viewsOpened(), std::vector<std::string>{"leaderboards"});
    EXPECT_FALSE(w.rt().services().gameNetwork->scores().empty()) << "the scores go first";
    EXPECT_NE(w.list(), nullptr) << "the hub stays";
}

TEST(CommunityRows, OnKindleTheCommunitySectionHasNoLeaderboards) {
    CommunityWorld w({.platform = "kindle"});
    w.openHub();
    // The other three titles keep their order, so only the last row of the section is gone.
    std::vector<std::string> expected = kMultiplayerRows;
    for (const char* t : {"Forum", "Early Access Club", "Update Notes"}) expected.push_back(t);
    EXPECT_EQ(w.titles(), expected);
}

// ---- touches -----------------------------------------------------------------------------------

TEST(CommunityTouches, ADragOfMoreThanTenPointsScrollsAndOpensNothingWhileAShortSlipStillOpens) {
    // The distance decides, not the sum of the two parts: a slip of 6 and 6 adds up to 12 but is
    // only about 8.5 points long, so it still opens the row.
    struct Case {
        double dx, dy;
        bool opens, scrolls;
    } cases[] = {
        {0, -11, false, true},
        {11, 0, false, false},
        {0, -9, true, false},
        {6, 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        CommunityWorld w;
        w.openHub();
        // The drag begins on the row's own label, so nothing but its length can keep it from
        // counting as a tap.
        pf::DisplayObject* label = findIn(w.row("Top Teams"), "viewLabel");
        ASSERT_NE(label, nullptr);
        const pf::Point at = pf::Driver::centre(*label);
        w.drag(at, c.dx, c.dy);
        // A sideways drag of 11 also cancels the tap, although the list does not move for it.
        EXPECT_EQ(w.driver().firstByName("topteams") != nullptr, c.opens);
        // When the tap counts, the hub is on its way out, so its scroll position is read only in
        // the other cases.
        if (!c.opens) {
            EXPECT_EQ(w.list()->scrollPosition().y != 0, c.scrolls);
        }
    }
}

TEST(CommunityTouches, NothingAnswersWhileTheHubSlidesInAndBackLeadsToTheMenuHub) {
    CommunityWorld w;
    w.openMenuHub();
    w.tapCommunityTile();
    // Two frames into the slide: the back button and the rows do nothing.
    w.tapBack();
    // Input is ignored until the slide is over. Otherwise one quick double tap could start two
    // changes of screen at once.
    w.view("Top Teams");
    w.advance(300);
    // The counter rises with each menu hub that is built, so 1 means the early tap on the back
    // button did not start another.
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1) << "only the hub it came from";
    EXPECT_EQ(w.driver().firstByName("topteams"), nullptr);
    ASSERT_NE(w.list(), nullptr);

    // Settled: back acts as the finger goes down, the menu hub comes in from the left.
    pf::DisplayObject* hub = w.driver().firstByName("communityscreen");
    pf::DisplayObject* back = w.backButtonOf("communityscreen");
    ASSERT_NE(back, nullptr);
    const int clicks = w.played("click");
    const pf::Point c = pf::Driver::centre(*back);
    // The finger goes down and stays down, so whatever happens before the release below is caused
    // by the press alone.
    w.driver().press(c.x, c.y);
    w.advance(50);
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 2);
    EXPECT_EQ(w.played("click"), clicks + 1);
    // Going back mirrors the way in: rows send the hub to the left, the back button sends it to
    // the right.
    EXPECT_GT(hub->x, 0) << "the hub leaves to the right";
    pf::DisplayObject* menu = w.driver().firstByName("upgradesscreennew");
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(menu->x, 0) << "the menu hub comes in from the left";
    // The touch is ended at the same spot before the test goes on, so no finger is left down when
    // the tile is tapped again.
    w.driver().release(c.x, c.y);
    w.advance(300);
    EXPECT_EQ(w.list(), nullptr);

    // The phone's back key does the same.
    w.tapCommunityTile();
    // The hub has to settle first, as it does not answer its back button during the slide.
    w.advance(300);
    ASSERT_NE(w.list(), nullptr);
    // The return value is true only if something handled the key.
    EXPECT_TRUE(w.driver().key("back"));
    w.advance(300);
    // One hub at the start, one after the button and one after the key make three.
    EXPECT_EQ(test::menuHubsBuilt(w.rt()), 3);
    EXPECT_EQ(w.list(), nullptr);
}

// ---- the check-in ------------------------------------------------------------------------------

TEST(CommunityCheckIn, EachVisitChecksInOnceAndTheReplySetsTheTeamGiftsReceived) {
    CommunityWorld w;
    // The gifts are set before the hub opens, because the check-in goes out with the visit and its
    // reply carries the count held at that time.
    w.online().service().setTeamGifts(w.online().uid(), 3);
    EXPECT_EQ(w.rt().globals().teamGifts, 0);
    w.openHub();
    // This waits for the count in the game, not for the request, since the reply is handled some
    // time after the service has logged it.
    ASSERT_TRUE(w.online().runUntil([&] { return w.rt().globals().teamGifts == 3; }));
    EXPECT_EQ(w.checkIns(), 1);
    EXPECT_EQ(w.online().requests(), std::vector<std::string>{"POST /CheckIn"});
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the body begins with the player's id.
    EXPECT_EQ(w.online().bodies().front().rfind("UID=" + w.online().uid() + "&", 0), 0u);

    // Back to the menu hub and in again: one more check-in.
    w.online().service().setTeamGifts(w.online().uid(), 5);
    w.tapBack();
    // The menu hub has to finish sliding in before its tile can be tapped.
    w.advance(300);
    w.tapCommunityTile();
    ASSERT_TRUE(w.online().runUntil([&] { return w.rt().globals().teamGifts == 5; }));
    EXPECT_EQ(w.checkIns(), 2);
}

TEST(CommunityCheckIn, AReplyWithoutAGoodCountKeepsTheOneKnown) {
    struct Case {
        const char* what;
        double stored;
        Fault fault;
    } cases[] = {
        {"not whole", 2.5, Fault::None},      {"below 0", -1, Fault::None},
        {"above 10,000", 10001, Fault::None}, {"an HTML page", 4, Fault::Html},
        {"no fields", 4, Fault::MissingFields}, {"a server error", 4, Fault::ServerError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommunityWorld w;
        // 7 differs from each stored value and from 0, so both a wrongly accepted count and a
        // reset would show.
        w.rt().globals().teamGifts = 7;
        // The cases with a fault store 4, a count that would be accepted, so only the fault can be
        // the reason it is not taken.
        w.online().service().setTeamGifts(w.online().uid(), c.stored);
        w.online().service().setFault(Route::CheckIn, c.fault);
        w.openHub();
        ASSERT_TRUE(w.online().waitForRequests(1));
        // A correct result changes nothing, so there is no condition to wait for. The pause lets
        // the reply be read before the count is compared.
        w.online().runFor(std::chrono::milliseconds(300));
        EXPECT_EQ(w.rt().globals().teamGifts, 7);
    }
    // The reply is read by type: only a whole number from 0 to 10,000 counts.
    const std::pair<nlohmann::json, std::optional<double>> replies[] = {
        {{{"teamGifts", 0}}, 0.0},       {{{"teamGifts", 10000}}, 10000.0}, {{{"teamGifts", 12.0}}, 12.0},
        {{{"teamGifts", "12"}}, std::nullopt}, {{{"teamGifts", nullptr}}, std::nullopt},
        {{{"teamGifts", true}}, std::nullopt}, {{{"teamGifts", {1, 2}}}, std::nullopt},
        {{{"result", "success"}}, std::nullopt}, {nlohmann::json::array(), std::nullopt},
    };
    // Both ends of the range count, and 12.0 passes as a whole number while the text "12" and true
    // do not. No value means that the known count stays, which is not the same as a reply of 0.
    for (const auto& [reply, gifts] : replies) EXPECT_EQ(checkin::teamGiftsOf(reply), gifts) << reply.dump();
}

TEST(CommunityCheckIn, WithOnlinePlaySwitchedOffNothingIsSent) {
    CommunityWorld w({.online = false});
    w.openHub();
    // The hub opens without the service, since only its check-in depends on the switch.
    ASSERT_NE(w.list(), nullptr);
    w.online().runFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(w.online().service().log().empty());
    EXPECT_EQ(w.rt().globals().teamGifts, 0);
}

// The service's rule for team gifts: a team welcomes each new baker with a gift to every member.
TEST(CommunityCheckIn, TheServiceGivesEveryMemberAGiftWhenAPlayerJoins) {
    CommunityWorld w;
    // The 2 asks for two members who are already in the team, so the player joins as the third.
    w.online().service().addTeam("Crumb Club", 123, 2);
    bool joined = false;
    multiplayerManager::joinTeam(w.rt(), "Crumb Club", 123, [&](const auto&) { joined = true; });
    ASSERT_TRUE(w.online().runUntil([&] { return joined; }));
    const auto team = w.online().service().team("Crumb Club");
    ASSERT_TRUE(team);
    // The members are indexed below in the order in which they joined, so the count is checked
    // first.
    ASSERT_EQ(team->members.size(), 3u);
    EXPECT_EQ(w.online().service().player(team->members[0])->teamGifts, 2) << "the first filler saw one more join";
    // The second filler saw only our player join. The first also saw the second one come and so
    // has one gift more.
    EXPECT_EQ(w.online().service().player(team->members[1])->teamGifts, 1);
    // The gift goes to those who were there before, so the player who joins gets none for that
    // join.
    EXPECT_EQ(w.online().service().player(w.online().uid())->teamGifts, 0);
}

}  // namespace
