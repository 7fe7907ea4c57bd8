// Founding and joining a team as a player does it: the team line opens the dialog, the player
// types, taps, reads the popups and answers them, and the service on loopback answers the
// lookups. Each test reads back the balance, the team keys and the team line.
#include <gtest/gtest.h>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/seams.h"
#include "onlinegame.h"
#include "platform/display.h"
#include "platform/nativeui/text_field.h"
#include "support/hud.h"

using namespace dd;
using namespace dd::onlinetest;

namespace {

// The game sits in a base of its own because bases are built in the order they are listed.
// TeamPlayer's constructor takes g, so g must exist before it, and a plain member of TeamDialogs
// would be built too late. Keep StartedGame ahead of TeamPlayer in the fixture's base list.
struct StartedGame {
    OnlineGame g{true};
};

struct TeamDialogs : ::testing::Test, StartedGame, TeamPlayer {
    Runtime& rt = g.rt();
    TeamDialogs() : TeamPlayer(g) {}

    void SetUp() override { g.game().advance(200); }

    // A balance the HUD shows, as after any earlier gain.
    void setRainbow(double n) {
        // Setting the balance and redrawing the HUD figure are two separate calls. Tests that
        // compare the figure with the balance need both to start from the same number.
        currencymanager::setCurrencyAvailableHard(rt, n);
        game::reloadHardCurrencyText(rt);
    }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt); }
    bool sent(const std::string& methodAndPath) {
        // rfind with start position 0 can match only at the front, so this is a prefix test: "POST
        // /Team/Join" matches whatever follows it in the logged request.
        for (const auto& r : g.requests())
            if (r.rfind(methodAndPath, 0) == 0) return true;
        return false;
    }
    // Reads 0 when no team has been saved.
    double teamId() { return settings::loadNumber(rt, "CurrentTeamID", 0); }
    // Looks the team up and says yes to joining it: the passcode dialog opens.
    void askToJoin(const std::string& team) {
        // The team must already be on the service with room left, or another popup comes instead
        // of "Join Team?". A failed ASSERT here leaves only this helper, so the calling test
        // carries on after it.
        lookUp(team);
        ASSERT_TRUE(shows("Join Team?"));
        answer("Yes");
        g.game().advance(320);
        ASSERT_NE(dialog(), nullptr) << "the passcode dialog";
    }
};

TEST_F(TeamDialogs, FoundingATeamTakesFiveThousandAndKeepsTheTeam) {
    setRainbow(5000);
    // Read after setRainbow, so the baseline already includes anything that setting the balance
    // does to the lifetime count. Spending the 5,000 must then leave it unchanged.
    const double lifetime = currencymanager::getLifetimeCurrencyHard(rt);
    openFromLine();
    EXPECT_EQ(line(), "[Tap here to create/join a team]");
    type("Sprinkle Squad");
    press("yes");
    g.game().advance(300);
    EXPECT_EQ(dialog(), nullptr) << "the dialog closes as the lookup starts";
    ASSERT_TRUE(shows("Create New Team?"));
    EXPECT_EQ(message(),
              "Team Sprinkle Squad doesn't exist.\n\nDo you want to create it for 5,000 Rainbow Cookies?");
    g.game().advance(320);
    ASSERT_TRUE(driver.tapText("Yes"));
    // The balance and the figure are read straight after the tap, before the test looks for the
    // result popup. The 5,000 therefore has to leave at the tap and not when the team is
    // confirmed.
    EXPECT_EQ(rainbow(), 0) << "the price is taken as the request goes";
    EXPECT_EQ(test::hudRainbowFigure(rt), "0") << "and the figure redrawn";
    ASSERT_TRUE(shows("Success!"));
    EXPECT_EQ(message(), "Your Team was successfully created!");
    auto team = g.service().team("Sprinkle Squad");
    ASSERT_TRUE(team);
    EXPECT_EQ(settings::loadString(rt, "TeamName", ""), "Sprinkle Squad");
    EXPECT_EQ(teamId(), team->id);
    EXPECT_EQ(settings::loadNumber(rt, "CurrentTeamPassword", -1), team->passcode);
    EXPECT_EQ(line(), "[Sprinkle Squad]");
    EXPECT_EQ(currencymanager::getLifetimeCurrencyHard(rt), lifetime);
    EXPECT_EQ(g.game().timesPlayed("buy"), 1);
}

// One cookie short of the price. The lookup and the question still go ahead, because the balance
// is checked only after Yes. That is why the test looks for the create request alone and not for
// an empty request log.
TEST_F(TeamDialogs, ShortOfRainbowCookiesNothingIsTakenOrSent) {
    setRainbow(4999);
    lookUp("Sprinkle Squad");
    ASSERT_TRUE(shows("Create New Team?"));
    answer("Yes");
    EXPECT_NE(driver.firstByText("Not enough rainbow cookies!"), nullptr);
    EXPECT_EQ(g.game().timesPlayed("notenough"), 1);
    // A request that must not happen cannot be waited for, so it is given 200 ms to turn up before
    // the log is read.
    g.runFor(std::chrono::milliseconds(200));
    EXPECT_EQ(rainbow(), 4999);
    EXPECT_FALSE(sent("POST /Team/Create"));
    g.game().advance(2100);
    EXPECT_EQ(driver.firstByText("Not enough rainbow cookies!"), nullptr) << "the text rises, fades and goes";
}

// Both kinds of bad answer must end the same way: the balance goes from 5,000 to 0 and back to
// 5,000, the HUD figure follows, and no team name is saved.
TEST_F(TeamDialogs, AFoundingTheServiceRefusesGivesThePriceBack) {
    for (Fault f : {Fault::OtherResult, Fault::Html}) {
        g.service().setFault(Route::CreateTeam, f);
        setRainbow(5000);
        const double lifetime = currencymanager::getLifetimeCurrencyHard(rt);
        lookUp("Sprinkle Squad");
        ASSERT_TRUE(shows("Create New Team?"));
        answer("Yes");
        ASSERT_TRUE(shows("Oops!"));
        EXPECT_EQ(message(),
                  "Something went wrong when trying to make the Team.\n\nPlease check your connection and try again.");
        EXPECT_EQ(rainbow(), 5000);
        EXPECT_EQ(currencymanager::getLifetimeCurrencyHard(rt), lifetime) << "a refund is not Rainbow Cookies earned";
        EXPECT_EQ(test::hudRainbowFigure(rt), "5,000") << "redrawn when taken and when given back";
        EXPECT_EQ(settings::loadString(rt, "TeamName", ""), "");
        // The popup is closed so that the second round starts without it and reads its own.
        answer("Close");
    }
}

TEST_F(TeamDialogs, JoiningATeamWithItsPasscode) {
    long long crumbs = g.service().addTeam("Crumb Club", 123, 12);
    lookUp("Crumb Club");
    ASSERT_TRUE(shows("Join Team?"));
    EXPECT_EQ(message(), "Do you want to join Team Crumb Club with 12 players on it?");
    answer("Yes");
    ASSERT_NE(dialog(), nullptr) << "the passcode dialog";
    g.game().advance(320);
    // The letter is dropped and the digits close up, so "12a3" goes out as 123, the code this team
    // was added with.
    type("12a3");
    press("yes");
    ASSERT_TRUE(shows("Success!"));
    EXPECT_EQ(message(), "You're now a member of Team Crumb Club.");
    // The form body writes the space in the name as a plus sign.
    EXPECT_EQ(g.bodies().back(), "UID=" + g.uid() + "&teamName=Crumb+Club&teamCode=123");
    EXPECT_EQ(settings::loadString(rt, "TeamName", ""), "Crumb Club");
    EXPECT_EQ(teamId(), crumbs);
    EXPECT_EQ(settings::loadNumber(rt, "CurrentTeamPassword", -1), 123);
    EXPECT_EQ(line(), "[Crumb Club]");
    // The 12 members the team was added with, plus this player.
    EXPECT_EQ(g.service().team("Crumb Club")->members.size(), 13u);
}

TEST_F(TeamDialogs, AWrongPasscodeKeepsThePlayerOffTheTeam) {
    g.service().addTeam("Crumb Club", 123, 12);
    askToJoin("Crumb Club");
    type("124");
    press("yes");
    ASSERT_TRUE(shows("Wrong Code"));
    EXPECT_EQ(message(),
              "The passcode was incorrect.\n\nAsk a player that's already on Team Crumb Club for the passcode!");
    EXPECT_EQ(settings::loadString(rt, "TeamName", ""), "");
    // No team is saved, yet the line differs from the "[Tap here to create/join a team]" seen
    // before a dialog was opened. It takes this text once a dialog has ended without a team.
    EXPECT_EQ(line(), "[Tap here to change team name]");
}

TEST_F(TeamDialogs, TheOtherLookupAnswers) {
    struct Case {
        std::string typed, ownTeam;
        int members;  // of a team of the typed name; -1: no team
        Fault fault;
        std::string title, message;
    };
    // The third row fixes the order of the checks: a player already on a full team is told it is
    // full, not that they have joined. In the first row the unreadable reply decides the outcome,
    // whatever the team's size.
    const std::vector<Case> cases = {
        {"Crumb Club", "", 12, Fault::Html, "Unable To Connect", "Please check your internet connection and try again."},
        {"Full House", "", 50, Fault::None, "Team Is Full",
         "Team Full House already has 50 players on it.\n\nPlease join a different team."},
        {"Full House", "Full House", 50, Fault::None, "Team Is Full",
         "Team Full House already has 50 players on it.\n\nPlease join a different team."},
        {"Crumb Club", "Crumb Club", 12, Fault::None, "Alread Joined", "You're already on Team Crumb Club."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " / own team " + c.ownTeam);
        g.service().clearFaults();
        // Teams outlast a row: the first row's Crumb Club serves the fourth, and the second row's
        // Full House serves the third.
        if (!g.service().team(c.typed)) g.service().addTeam(c.typed, 1, c.members);
        g.service().setFault(Route::TeamSize, c.fault);
        settings::saveVar(rt, "TeamName", c.ownTeam.empty() ? nullptr : nlohmann::json(c.ownTeam));
        lookUp(c.typed);
        ASSERT_TRUE(shows(c.title));
        EXPECT_EQ(message(), c.message);
        answer("Close");
        // Two rows in succession expect the same title, so a popup left open could let the second
        // pass on the first one's answer.
        EXPECT_EQ(driver.firstByText(c.title), nullptr);
    }
}

TEST_F(TeamDialogs, YesWithNoNameHidesTheFieldUntilTheWarningCloses) {
    openFromLine();
    press("yes");
    ASSERT_TRUE(shows("Invalid"));
    EXPECT_EQ(message(), "Please enter a team name.");
    ASSERT_NE(field(), nullptr);
    // Only the field is hidden while the warning is up. The dialog stays, and closing the warning
    // shows the field again for another try.
    EXPECT_FALSE(field()->isVisible);
    EXPECT_EQ(g.game().timesPlayed("notenough"), 1);
    answer("Close");
    ASSERT_NE(dialog(), nullptr) << "the dialog stays open";
    EXPECT_TRUE(field()->isVisible);
    g.runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(g.requests().empty());
}

TEST_F(TeamDialogs, ANameIsCutAtTwentyBytesOnAWholeLetter) {
    openFromLine();
    // Twenty-five letters go in, and the first twenty, a to t, stay.
    type("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(field()->text(), "abcdefghijklmnopqrst");
    // Eleven two-byte letters: the eleventh would split at byte 20, so ten stay.
    field()->setText("");
    type("\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89");
    EXPECT_EQ(field()->text().size(), 20u);
    press("yes");
    ASSERT_TRUE(shows("Create New Team?"));
    // In the path each byte of the name is percent-encoded, so the ten letters left become ten
    // %C3%89 pairs.
    EXPECT_EQ(g.requests().back(), "GET /Team/Size/%C3%89%C3%89%C3%89%C3%89%C3%89%C3%89%C3%89%C3%89%C3%89%C3%89");
}

TEST_F(TeamDialogs, ThePasscodeIsAtMostSixDigitsAndSentAsANumber) {
    g.service().addTeam("Bond Bakers", 7, 3);
    askToJoin("Bond Bakers");
    type("0071234");
    EXPECT_EQ(field()->text(), "007123") << "a seventh digit cannot be typed";
    field()->setText("007");
    // The leading zeros are lost on sending: 007 goes out as 7, which matches the passcode the
    // team was added with.
    press("yes");
    ASSERT_TRUE(shows("Success!"));
    EXPECT_EQ(g.bodies().back(), "UID=" + g.uid() + "&teamName=Bond+Bakers&teamCode=7");
}

TEST_F(TeamDialogs, NoOrAPasscodeWithoutDigitsSendsNoJoin) {
    g.service().addTeam("Bond Bakers", 7, 3);
    for (const char* typed : {"", "abc"}) {
        // Each round starts with an empty log, so its check sees only its own requests. The empty
        // string stands for pressing No, and "abc" for pressing Yes with no digit typed.
        g.service().clearLog();
        askToJoin("Bond Bakers");
        if (*typed) {
            type(typed);
            press("yes");
        } else {
            press("no");
        }
        g.game().advance(300);
        EXPECT_EQ(dialog(), nullptr);
        g.runFor(std::chrono::milliseconds(150));
        EXPECT_FALSE(sent("POST /Team/Join")) << typed;
    }
}

TEST_F(TeamDialogs, EditingLiftsThePanelBelowTheTopAndYesPutsItBack) {
    openFromLine();
    auto* panel = findIn(dialog(), "teamDialogPanel");
    ASSERT_NE(panel, nullptr);
    // Taken before typing, since typing is what moves the panel.
    const double rest = panel->y;
    type("Lift");
    g.game().advance(120);
    // The panel's y is its middle. Half of 320 * 0.7 is 112, so a top edge 10 below the visible
    // top means y settles at minVisibleY + 122.
    const double panelTop = panel->y - 320 * 0.7 / 2;
    EXPECT_NEAR(panelTop, g.game().engine().minVisibleY() + 10, 0.01);
    EXPECT_NEAR(field()->y, panel->y + 20, 0.01) << "the field moves with the panel";
    EXPECT_EQ(field()->text(), "Lift") << "editing began on an empty field";
    // Submitting (the keyboard's done key) puts it back as well.
    ASSERT_TRUE(ui().keySubmit());
    g.game().advance(120);
    EXPECT_NEAR(panel->y, rest, 0.01);
    EXPECT_EQ(ui().keyboardFocus(), nullptr);
}

TEST_F(TeamDialogs, NoClosesTheDialogAndTellsTheCaller) {
    openFromLine();
    press("no");
    g.game().advance(300);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(line(), "[Tap here to change team name]");
    g.runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(g.requests().empty());
}

TEST_F(TeamDialogs, WithTheSwitchOffTheLookupNeverAnswers) {
    // The switch goes off in a game that has already started, so it has to be read when the lookup
    // is made. The dialog still closes, but no request leaves and no popup tells the player why.
    rt.globals().multiplayerEnabled = false;
    lookUp("Sprinkle Squad");
    g.game().advance(300);
    EXPECT_EQ(dialog(), nullptr);
    g.runFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(g.requests().empty());
    EXPECT_EQ(rt.get<customalert::Log>().shown.size(), 0u);
}

}  // namespace
