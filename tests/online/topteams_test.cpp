// Top Teams, the team page and the member card, played headless as a player would: from the
// community hub against our loopback service seeded with teams (order, icons, VIEW and back,
// the kept scroll position, tap or drag, the own team against another, a full team, a member
// without a season count, the card and its buttons, each fault of the service), and against
// answers given by hand where the service would never send them (order of counts sent as text,
// a team without an id, answers that arrive after their screen has gone).
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/screentable.h"
#include "catalogue/leaguetiers.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "online/topteams.h"
#include "online/viewplayerinfo.h"
#include "online/viewteam.h"
#include "platform/http.h"
#include "platform/widgets/scroll_view.h"
#include "support/testgame.h"
#include "teamsworld.h"

using namespace dd;
using namespace dd::onlinetest;
namespace mm = dd::multiplayerManager;
using Json = nlohmann::json;

namespace {

// Tests the list, the team page and the card in two settings. TeamsWorld tests seed a service,
// reach the screens mostly by taps and wait with answered() before they read rows, while
// HandAnswered tests supply the reply body themselves and so decide whether it lands before or
// after a screen has gone. Both find things by object name through findIn() and text(), so those
// names must stay in step with the screens. Slides and openings take time on the game's clock, and
// for that reason taps and checks are spaced by advance() calls. This message is expected for a
// failed team page as well as for a failed list.
const std::string kOops =
    "Something went wrong when trying to get the Top Teams.\n\nPlease check your connection and try again.";

std::string text(pf::DisplayObject* row, const std::string& name) {
    pf::Text* t = TeamsWorld::textIn(row, name);
    // A missing text gives a placeholder that matches no expected value, so the comparison fails
    // with a readable message instead of reading through a null pointer.
    return t ? t->text() : "(none)";
}

// ---- Top Teams -----------------------------------------------------------------------------

TEST(TopTeams, ListsTheTeamsByWhatTheyCollectedWithTheirPlaceIcons) {
    TeamsWorld w;
    // The first three teams are seeded as 5,000, 12,000 and 8,000, so the expected 12,000, 8,000,
    // 5,000 can only come from sorting and not from the order of seeding.
    w.seedTeam("Sprinkle Squad", {{.name = "A", .lifetimeCollected = 5'000}});
    w.seedTeam("Midnight Bakers", {{.name = "B", .lifetimeCollected = 12'000}});
    w.seedTeam("Flour Power", {{.name = "C", .lifetimeCollected = 8'000}});
    // 21 bytes: the second Ü would be cut in half at 20, so it goes whole.
    w.seedTeam("Seventeen Bakers \xc3\x9c\xc3\x9c", {{.name = "D", .lifetimeCollected = 100}});
    // This name is 24 bytes of plain ASCII, so the cut falls exactly at 20 and leaves "Marvellous
    // Muffin Ma".
    w.seedTeam("Marvellous Muffin Makers", {{.name = "E", .lifetimeCollected = 50}});
    // The line break in the name is expected as a space in the row. With no members the team has
    // collected 0, which puts it last.
    w.seedTeam("Night\nOwls", {});
    w.openTopTeams();

    struct Row {
        const char* name;
        const char* icon;
        const char* collected;
    };
    const Row want[] = {
        {"Midnight Bakers", "GameButtonsRound_leaderboard.png", "Collected: 12,000"},
        {"Flour Power", "GameButtonsRound_leaderboardsilver.png", "Collected: 8,000"},
        {"Sprinkle Squad", "GameButtonsRound_leaderboardbronze.png", "Collected: 5,000"},
        {"Seventeen Bakers \xc3\x9c", "GameButtonsRound_leaderboardnone.png", "Collected: 100"},
        {"Marvellous Muffin Ma", "GameButtonsRound_leaderboardnone.png", "Collected: 50"},
        {"Night Owls", "GameButtonsRound_leaderboardnone.png", "Collected: 0"},
    };
    auto rows = w.teamRows();
    // This has to stop the test on a mismatch, because the loop uses the row index to read the
    // table of expected rows.
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        // The first row's middle is at 48 and the rows are 83 apart, so the second is at 131 and
        // the sixth at 48 + 83 x 5 = 463.
        EXPECT_EQ(rows[i]->y, 48 + 83.0 * static_cast<double>(i));
        EXPECT_EQ(text(rows[i], "teamName"), want[i].name);
        EXPECT_EQ(TeamsWorld::fileOf(rows[i], "placeIcon"), want[i].icon);
        EXPECT_EQ(text(rows[i], "placeNumber"), std::to_string(i + 1));
        EXPECT_EQ(text(rows[i], "teamCollected"), want[i].collected);
        const Globals& g = w.rt().globals();
        expectColour(TeamsWorld::textIn(rows[i], "teamName")->fill, g.priText, "name");
        expectColour(TeamsWorld::textIn(rows[i], "teamCollected")->fill, g.secText, "collected");
        expectColour(TeamsWorld::textIn(rows[i], "placeNumber")->fill, g.priText, "place");
        pf::DisplayObject* view = findIn(rows[i], "viewButton");
        // The position is counted from the row's own origin, which is why the same 228 and 29 hold
        // for the first row and the last.
        EXPECT_EQ(view->x, 158 + 70);
        EXPECT_EQ(view->y, 34 - 5);
    }
    // The hub's check-in and the list's request go out together; either may land first.
    ASSERT_TRUE(w.online().waitForRequests(2));
    auto asked = w.online().requests();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"GET /Team/TopTeams", "POST /CheckIn"}));
}

// A client of the service, without the hub: Top Teams opened by name and answered by hand.
struct HandAnswered : ::testing::Test {
    // The order of these three members matters: they are initialised as declared, and both the
    // reference and the driver need a game that already exists.
    test::TestGame game;
    Runtime& rt = game.rt();
    pf::Driver driver{game.engine()};
    HandAnswered() {
        // Both settings are made before runMain starts the game. The domain's host is the one that
        // answer() puts in front of its paths, so the two must be changed together.
        game.config().set("multiplayerEnabled", "1");
        game.config().set("multiplayerDomain", "https://play.test");
        runMain(rt);
        game.advance(100);
    }
    // The host is joined to the path without its scheme, so "/Team/0" answers the request to
    // play.test/Team/0. Callers assert the result, so a reply that is not taken up stops the test.
    bool answer(const std::string& path, const std::string& body, int status = 200) {
        return game.fakeHttp()->answer("play.test" + path, status, body);
    }
    // Searches the whole stage and not one module's list, so it suits tests with a single list
    // open. The tests read the order of the result as the order of the rows.
    std::vector<std::string> shown(const std::string& rowName, const std::string& field) {
        std::vector<std::string> out;
        for (pf::DisplayObject* row : driver.findByName(rowName)) out.push_back(text(row, field));
        return out;
    }
    // Title and message are joined with a bar so that one comparison covers both. The result is
    // empty when no alert has been shown yet.
    std::string lastAlert() {
        const auto& all = rt.get<customalert::Log>().shown;
        return all.empty() ? "" : all.back().title + "|" + all.back().message;
    }
};

TEST_F(HandAnswered, CountsAreReadAsNumbersAndATeamWithoutAWholeIdHasADeadView) {
    ASSERT_TRUE(screentable::open(rt, "topteams"));
    game.advance(300);
    // These five rows arrive unsorted and with mixed types. Compared as text, "9" would come
    // before "12000"; read as numbers they give 12000, 8000, 5000, 5000, 9. The two teams at 5000
    // arrive as Five and then Also Five, which shows whether a tie keeps its order.
    Json teams = Json::array({
        {{"teamId", 1}, {"teamName", "Five"}, {"collectedCookieCount", 5000}},
        {{"teamId", 2}, {"teamName", "Twelve"}, {"collectedCookieCount", "12000"}},
        {{"teamId", 3}, {"teamName", "Nine"}, {"collectedCookieCount", "9"}},
        {{"teamId", 4.5}, {"teamName", "Eight"}, {"collectedCookieCount", 8000}},
        {{"teamId", 5}, {"teamName", "Also Five"}, {"collectedCookieCount", 5000}},
    });
    // With the five above this makes 115 teams. At a count of 1 the fillers rank below the named
    // teams, so the limit of 100 keeps those five and 95 fillers.
    for (int i = 0; i < 110; ++i) teams.push_back({{"teamId", 100 + i}, {"teamName", "T"}, {"collectedCookieCount", 1}});
    ASSERT_TRUE(answer("/Team/TopTeams", Json{{"teams", teams}}.dump()));
    auto names = shown("teamRow", "teamName");
    ASSERT_EQ(names.size(), 100u) << "at most 100 teams are used";
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"Twelve", "Eight", "Five", "Also Five", "Nine"}))
        << "12000 as text is more than 8000, and equal counts keep the service's order";

    // Eight's id is not a whole number: its VIEW does nothing.
    const int clicks = game.timesPlayed("click");
    // Index 1 is the place after sorting. In the answer this team was the fourth.
    pf::DisplayObject* eight = driver.findByName("teamRow")[1];
    pf::Point c = pf::Driver::centre(*findIn(eight, "viewButton"));
    driver.tap(c.x, c.y);
    game.advance(300);
    EXPECT_EQ(driver.firstByName("viewteam"), nullptr);
    EXPECT_EQ(game.timesPlayed("click"), clicks);
    // Twelve's opens its page.
    c = pf::Driver::centre(*findIn(driver.findByName("teamRow")[0], "viewButton"));
    driver.tap(c.x, c.y);
    game.advance(300);
    EXPECT_NE(driver.firstByName("viewteam"), nullptr);
    EXPECT_EQ(game.timesPlayed("click"), clicks + 1);
    // Twelve was second in the answer and is first on screen, so asking for team 2 shows that a
    // row keeps its own team's id through the sort.
    EXPECT_EQ(game.fakeHttp()->requests().back().request.url, "https://play.test/Team/2");
}

TEST_F(HandAnswered, AGoodAnswerForAScreenThatIsGoneIsDroppedAndAFailedOneStillSaysSo) {
    struct Case {
        const char* module;  // opened by name: Top Teams, or the page of the saved team (none: 0)
        const char* path;
        int status;
        const char* body;
        bool oops;
    };
    // A reply counts as failed by its content as well as by its status: the last case is a 200
    // whose body lacks the team's fields, and it is expected to raise the same popup as the 500.
    const Case cases[] = {
        {"topteams", "/Team/TopTeams", 200, R"({"teams":[{"teamId":1,"teamName":"A","collectedCookieCount":1}]})", false},
        {"topteams", "/Team/TopTeams", 500, "{}", true},
        {"viewteam", "/Team/0", 200,
         R"({"teamId":0,"teamName":"A","collectedCookieCount":1,"players":[{"playerName":"P","lifetimeCollected":1,"bakeryLevel":1,"showcaseLevel":1}]})",
         false},
        {"viewteam", "/Team/0", 200, "{}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.status) + " " + c.body);
        // The cases share one game and its alert log keeps growing, so each case compares against
        // the count it started with.
        const size_t alerts = rt.get<customalert::Log>().shown.size();
        ASSERT_TRUE(screentable::open(rt, c.module));
        game.advance(300);
        // Back before the answer: the screen slides out and is gone.
        pf::Point back = pf::Driver::centre(*findIn(driver.findByName(c.module).back(), "backButton"));
        driver.tap(back.x, back.y);
        game.advance(300);
        // The screen has to be gone before the reply is given, otherwise the case would test an
        // ordinary answer to an open screen.
        ASSERT_TRUE(driver.findByName(c.module).empty());
        ASSERT_TRUE(answer(c.path, c.body, c.status));
        game.advance(400);
        EXPECT_TRUE(driver.findByName("teamRow").empty());
        EXPECT_TRUE(driver.findByName("teamHeader").empty());
        EXPECT_EQ(rt.get<customalert::Log>().shown.size(), alerts + (c.oops ? 1 : 0));
        if (c.oops) {
            EXPECT_EQ(lastAlert(), "Oops!|" + kOops);
        }
        EXPECT_NE(driver.firstByName("communityscreen"), nullptr) << "the hub the back button opened stays";
        if (c.oops) {
            // The popup is closed before the next case, which opens a screen and taps its Back
            // button in the same game.
            pf::Point close = pf::Driver::centre(*driver.findByText("Close").back());
            driver.tap(close.x, close.y);
            game.advance(300);
        }
    }
}

TEST(TopTeams, ViewOpensTheTeamPageAndBackReturnsToWhereTheListWasLeft) {
    TeamsWorld w;
    // The totals fall by one from 1000, so the ranking equals the order of seeding. Team 8 is
    // therefore the row at index 7, and its id is ids[7].
    std::vector<long long> ids;
    for (int i = 0; i < 12; ++i)
        ids.push_back(w.seedTeam("Team " + std::to_string(i + 1), {{.name = "M", .lifetimeCollected = 1000.0 - i}}));
    w.openTopTeams();
    pf::ScrollView* list = w.listOf("topteams");
    ASSERT_NE(list, nullptr);
    w.driver().swipe(160, 420, 160, 200, 300);
    // The long wait lets the list come to rest after the swipe. The position read next is later
    // compared exactly, so it must be the final one.
    w.advance(3000);
    const double y = list->scrollPosition().y;
    ASSERT_LT(y, -100) << "the list scrolled";

    // The eighth row stands in the window now: its VIEW opens Team 8's page.
    pf::Group* eighth = w.teamRows()[7];
    const int clicks = w.played("click");
    w.tap(findIn(eighth, "viewButton"));
    // The leaving screen is taken before time moves on. After 50 ms the slide is still under way,
    // so both screens are on stage and the sign of x tells which side each one uses.
    pf::DisplayObject* leaving = w.screenOf("topteams");
    w.advance(50);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_LT(leaving->x, 0) << "Top Teams leaves to the left";
    EXPECT_GT(w.screenOf("viewteam")->x, 0) << "the page comes in from the right";
    // The position is optional, so this guards the dereference that follows. It is already set
    // while the list is still sliding out.
    ASSERT_TRUE(topteams::lastTopTeamsScrollY(w.rt()));
    EXPECT_EQ(*topteams::lastTopTeamsScrollY(w.rt()), y);
    ASSERT_TRUE(w.answered("viewteam"));
    EXPECT_EQ(text(w.rowsOf("viewteam", "teamHeader")[0], "teamName"), "Team 8");
    const auto asked = w.online().requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GET /Team/" + std::to_string(ids[7])), asked.end());
    w.advance(300);

    // Back: Top Teams from the left, at the same place the moment its rows come.
    w.tapBack("viewteam");
    w.advance(50);
    EXPECT_LT(w.screenOf("topteams")->x, 0) << "Top Teams comes in from the left";
    // Stops as soon as rows exist and reads the position without advancing further, so a list that
    // scrolled its way back to the old place would be caught on the way.
    ASSERT_TRUE(w.online().runUntil([&] { return !w.teamRows().empty(); }));
    EXPECT_EQ(w.listOf("topteams")->scrollPosition().y, y) << "jumped to at once";
    EXPECT_FALSE(w.listOf("topteams")->isMoving());

    // To the hub and back again, after scrolling a little further up.
    w.advance(400);
    // The first position was below -100, so reading -90 after the next exit shows that leaving by
    // Back also stores the place and replaces the older value.
    w.listOf("topteams")->setScrollPosition(0, -90);
    w.tapBack("topteams");
    w.advance(400);
    ASSERT_NE(w.list(), nullptr) << "the hub";
    EXPECT_EQ(*topteams::lastTopTeamsScrollY(w.rt()), -90);
    w.view("Top Teams");
    ASSERT_TRUE(w.answered("topteams"));
    EXPECT_EQ(w.listOf("topteams")->scrollPosition().y, -90);
    // Saving is forced first, so the missing key shows that the position is kept only while the
    // game runs and not that a save was still due.
    settings::forceSave(w.rt());
    EXPECT_FALSE(settings::saveTable(w.rt()).contains("lastTopTeamsScrollY")) << "never saved";
}

// A finger that moves more than 10 points hands the touch to the list; a release within 10
// points of the press opens the page.
TEST(TopTeams, ADragOnViewScrollsTheListAndOpensNothing) {
    struct Case {
        double dx, dy;
        bool opens, scrolls;
    };
    // Moving 11 up passes the limit and scrolls. Moving 11 sideways passes it too, so nothing
    // opens, yet the list does not move vertically. The last case moves 6 each way: the steps add
    // up to 12, but the straight distance is about 8.5, so it still counts as a tap.
    const Case cases[] = {{0, -11, false, true}, {11, 0, false, false}, {0, -9, true, false}, {6, 6, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        TeamsWorld w;
        // Eight rows put the last one's middle at 48 + 83 x 7 = 629, which leaves the list
        // something to scroll. The world is built anew for each case, so no scroll or open page
        // carries over.
        for (int i = 0; i < 8; ++i) w.seedTeam("Team " + std::to_string(i + 1), {});
        w.openTopTeams();
        const pf::Point at = pf::Driver::centre(*findIn(w.teamRows()[1], "viewButton"));
        w.drag(at, c.dx, c.dy);
        EXPECT_EQ(w.screenOf("viewteam") != nullptr, c.opens);
        if (!c.opens) {
            EXPECT_EQ(w.listOf("topteams")->scrollPosition().y != 0, c.scrolls);
        }
    }
}

// ---- the team page ---------------------------------------------------------------------------

// The columns of the header: label, value and where they stand.
struct Column {
    std::string label, value;
    double x;
};
// Pairs the first label with the first value and so on, in the order they were added to the
// header, and checks on the way that a value stands 15 below its label at the same x. Leftovers
// without a partner are dropped, so callers check the number of columns first.
std::vector<Column> columns(pf::Group* header) {
    std::vector<Column> out;
    std::vector<pf::Text*> labels, values;
    for (int i = 0; i < header->numChildren(); ++i) {
        auto* t = dynamic_cast<pf::Text*>(header->child(i));
        if (t && t->name == "columnLabel") labels.push_back(t);
        if (t && t->name == "columnValue") values.push_back(t);
    }
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        EXPECT_EQ(labels[i]->x, values[i]->x);
        EXPECT_EQ(values[i]->y - labels[i]->y, 15);
        out.push_back({labels[i]->text(), values[i]->text(), labels[i]->x});
    }
    return out;
}

TEST(TeamPage, TheOwnTeamShowsTheGiftBannerThreeColumnsAndThePasscodeAnotherTeamTwoColumns) {
    TeamsWorld w({.save = {{"Owneds4", 2}, {"TeamName", "Crumb Club"}, {"CurrentTeamPassword", 482913}}});
    const long long own = w.seedTeam("Crumb Club", {{.name = "Me", .lifetimeCollected = 2'000},
                                                    {.name = "You", .lifetimeCollected = 1'500'000}});
    // The season count of 7 is far from the lifetime 3,000,000, so the header's total further down
    // can only have come from the lifetime figure.
    w.seedTeam("Other Ovens", {{.name = "Them", .seasonCollected = 7, .lifetimeCollected = 3'000'000}});
    // The service gives out the id when the team is seeded, so it cannot be part of the save table
    // the world starts with. It must be stored before the hub opens the own team.
    settings::saveVar(w.rt(), "CurrentTeamID", own);

    w.openHub();
    w.view("My Team [Crumb Club]");
    ASSERT_TRUE(w.answered("viewteam"));
    w.advance(300);
    pf::DisplayObject* banner = findIn(w.screenOf("viewteam"), "teamGiftsBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->y, 48 + 35);
    pf::Group* header = w.rowsOf("viewteam", "teamHeader")[0];
    // A row is 83 high, and 1.8 x 83 = 149.4, so the header's middle stands at 197.4 instead of
    // 48.
    EXPECT_NEAR(header->y, 48 + 149.4, 1e-9) << "the banner takes 1.8 rows";
    EXPECT_EQ(text(header, "teamName"), "Crumb Club");
    auto cols = columns(header);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0].label + "=" + cols[0].value, "Members=2/50");
    // The total is the sum of the members' lifetime counts: 2,000 + 1,500,000 = 1,502,000.
    EXPECT_EQ(cols[1].label + "=" + cols[1].value, "Collected=1,502,000");
    EXPECT_EQ(cols[2].label + "=" + cols[2].value, "Passcode=482913");
    EXPECT_EQ(cols[1].x - cols[0].x, 90);
    EXPECT_EQ(cols[2].x - cols[1].x, 90);
    ASSERT_EQ(w.memberRows().size(), 2u);
    EXPECT_NEAR(w.memberRows()[0]->y, header->y + 83, 1e-9);

    // The banner leads to the Team Gifts screen and the page leaves to the left.
    const int clicks = w.played("click");
    w.tap(banner);
    w.advance(50);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_NE(w.screenOf("teamgifts"), nullptr);
    EXPECT_LT(w.screenOf("viewteam")->x, 0);
    w.advance(300);
    w.tapBack("teamgifts");
    w.advance(300);

    // Another team, from Top Teams: no banner, two columns 120 apart, back to Top Teams.
    w.view("Top Teams");
    ASSERT_TRUE(w.answered("topteams"));
    w.advance(300);
    // Other Ovens comes first because its 3,000,000 beats Crumb Club's 1,502,000. The name is
    // asserted so that a change in the seeds cannot quietly send the test to the own team's page.
    pf::Group* other = w.teamRows()[0];
    ASSERT_EQ(text(other, "teamName"), "Other Ovens");
    w.tapView("topteams", other);
    ASSERT_TRUE(w.answered("viewteam"));
    w.advance(300);
    EXPECT_EQ(findIn(w.screenOf("viewteam"), "teamGiftsBanner"), nullptr);
    header = w.rowsOf("viewteam", "teamHeader")[0];
    EXPECT_EQ(header->y, 48);
    cols = columns(header);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].label + "=" + cols[0].value, "Members=1/50");
    EXPECT_EQ(cols[1].label + "=" + cols[1].value, "Collected=3,000,000");
    EXPECT_EQ(cols[1].x - cols[0].x, 120);
    w.tapBack("viewteam");
    w.advance(300);
    EXPECT_NE(w.screenOf("topteams"), nullptr);

    // Without a saved passcode the own page shows six zeros.
    settings::saveVar(w.rt(), "CurrentTeamPassword");
    ASSERT_TRUE(screentable::open(w.rt(), "viewteam"));
    ASSERT_TRUE(w.answered("viewteam"));
    cols = columns(w.rowsOf("viewteam", "teamHeader").back());
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[2].value, "000000");
}

TEST(TeamPage, AFullTeamRanksItsMembersBySeasonWithTheirBadgesAndAMissingCountReadsNothing) {
    TeamsWorld w;
    // 48 made-up members at 0, then one the service keeps no season count for, then the best.
    const long long id = w.seedTeam("Full House", {{.name = "No Season", .nameColor = 2, .seasonCollected = std::nullopt,
                                                    .lifetimeCollected = 10},
                                                   {.name = "Top Baker", .nameColor = 5, .seasonCollected = 2'000'000,
                                                    .lifetimeCollected = 9'000'000}},
                                    48);
    (void)viewteam::create(w.rt(), id, "communityscreen");
    ASSERT_TRUE(w.answered("viewteam"));
    w.advance(300);
    EXPECT_EQ(columns(w.rowsOf("viewteam", "teamHeader")[0])[0].value, "50/50");
    auto rows = w.memberRows();
    ASSERT_EQ(rows.size(), 50u);
    const Globals& g = w.rt().globals();

    struct Row {
        size_t index;
        const char* name;
        pf::Color colour;
        const char* collected;
        const char* badge;
    };
    // The best baker was seeded last and must come out first, with the badge its 2,000,000 earns.
    // The member without a season count shows 0 and stands at index 49, behind the 48 fillers; its
    // lifetime count of 10 does not stand in for the missing one.
    const Row want[] = {
        {0, "Top Baker", pf::Color::rgb255(252, 70, 86), "Collected: 2,000,000", "League_junior.png"},
        {49, "No Season", pf::Color::rgb255(173, 173, 173), "Collected: 0", "League_none.png"},
    };
    for (const Row& r : want) {
        SCOPED_TRACE(r.name);
        pf::Group* row = rows[r.index];
        EXPECT_EQ(text(row, "memberName"), r.name);
        expectColour(TeamsWorld::textIn(row, "memberName")->fill, r.colour, "name colour");
        EXPECT_EQ(text(row, "memberCollected"), r.collected);
        EXPECT_EQ(TeamsWorld::fileOf(row, "badge"), r.badge);
        EXPECT_EQ(text(row, "placeNumber"), std::to_string(r.index + 1));
        expectColour(TeamsWorld::textIn(row, "placeNumber")->fill, g.bannerText, "place");
        expectColour(TeamsWorld::textIn(row, "memberCollected")->fill, g.secText, "collected");
        EXPECT_EQ(findIn(row, "placeBanner")->y, 28 + 2);
    }
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i]->y - rows[i - 1]->y, 83);
}

// ---- the member card -------------------------------------------------------------------------

TEST(MemberCard, OpensFromAMembersViewWithItsFiguresAndItsButtonsAnswerOnceOpen) {
    TeamsWorld w;
    const long long id = w.seedTeam("Crumb Club", {{.name = "Crumb Captain", .nameColor = 5,
                                                    .seasonCollected = 1'250'000, .lifetimeCollected = 48'000'000,
                                                    .bakeryLevel = 17, .showcaseLevel = 9}});
    (void)viewteam::create(w.rt(), id, "topteams");
    ASSERT_TRUE(w.answered("viewteam"));
    w.advance(300);
    const int clicks = w.played("click");
    w.tapView("viewteam", w.memberRows()[0]);
    EXPECT_EQ(w.played("click"), clicks + 1);
    pf::Group* card = w.screenOf("viewplayerinfo");
    ASSERT_NE(card, nullptr);

    // Opening: nothing answers yet.
    w.advance(100);
    // Both taps fall in the opening and must have no effect: the card is still there and the popup
    // log is still empty afterwards.
    w.tapNamed("closeButton");
    w.tapNamed("bakeryPointsBoxView");
    EXPECT_NE(w.screenOf("viewplayerinfo"), nullptr);
    EXPECT_TRUE(w.rt().get<customalertimage::Log>().shown.empty());
    // With the 100 ms above this makes 350 ms, by which time the card has opened and its buttons
    // answer. The taps below rely on it.
    w.advance(250);

    const Globals& g = w.rt().globals();
    EXPECT_EQ(text(card, "memberName"), "Crumb Captain");
    expectColour(TeamsWorld::textIn(card, "memberName")->fill, pf::Color::rgb255(252, 70, 86), "name");
    EXPECT_EQ(text(card, "memberTeam"), "[Crumb Club]");
    // The tier comes from the season count. The same 1,250,000 gives the same tier in the next
    // test, where the member's other figures are different.
    EXPECT_EQ(text(card, "tierName"), "Junior Baker II");
    EXPECT_EQ(TeamsWorld::fileOf(card, "tierBadge"), "League_junior.png");
    EXPECT_EQ(text(card, "seasonBoxLabel"), "This Season");
    EXPECT_EQ(text(card, "seasonBoxValue"), "1,250,000");
    EXPECT_EQ(text(card, "lifetimeBoxLabel"), "Lifetime");
    EXPECT_EQ(text(card, "lifetimeBoxValue"), "48,000,000");
    EXPECT_EQ(text(card, "bakeryPointsBoxLabel"), "Bakery Points");
    EXPECT_EQ(text(card, "bakeryPointsBoxValue"), "17");
    EXPECT_EQ(text(card, "showcaseBoxLabel"), "Showcase Items");
    EXPECT_EQ(text(card, "showcaseBoxValue"), "9/16");
    expectColour(TeamsWorld::textIn(card, "memberTeam")->fill, g.secText, "team");
    expectColour(TeamsWorld::textIn(card, "seasonBoxLabel")->fill, g.priText, "label");
    expectColour(TeamsWorld::textIn(card, "seasonBoxValue")->fill, g.secText, "value");

    // Each VIEW opens its picture popup, as the finger goes down.
    struct View {
        const char* button;
        const char* title;
        const char* message;
        const char* frame;
    };
    const View views[] = {
        {"bakeryPointsBoxView", "Bakery Points",
         "Crumb Captain has 17 Bakery Points!\n\nBakery Points represent your overall progress in the game.",
         "Medals_BP"},
        {"showcaseBoxView", "Showcase Items",
         "Crumb Captain has 9 of 16 Showcase Items!\n\nEach Showcase Item boosts a bakery's earnings.",
         "Showcase_pastrystand"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.title);
        const int before = w.played("click");
        pf::Point c = pf::Driver::centre(*findIn(card, v.button));
        w.driver().press(c.x, c.y);
        // One frame passes while the finger is still down, and the checks run before the release.
        // A popup that waited for the finger to lift would fail them.
        w.game().engine().advanceFrame();
        EXPECT_EQ(w.played("click"), before + 1);
        const auto& shown = w.rt().get<customalertimage::Log>().shown;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().title, v.title);
        EXPECT_EQ(shown.back().message, v.message);
        EXPECT_EQ(shown.back().picture.frame, v.frame);
        EXPECT_EQ(shown.back().picture.width, 90);
        w.driver().release(c.x, c.y);
        // The popup is closed before the next round, which presses a button on the card beneath
        // it.
        w.answer("Close");
    }

    // Close: the card goes, the page stays beneath.
    const int before = w.played("click");
    w.tapNamed("closeButton");
    EXPECT_EQ(w.played("click"), before + 1);
    w.advance(300);
    EXPECT_EQ(w.screenOf("viewplayerinfo"), nullptr);
    EXPECT_NE(w.screenOf("viewteam"), nullptr);
}

TEST(MemberCard, TheTierAndTheNameColourFollowTheFiguresAndALongNameStaysOneLine) {
    // The card is built directly from a member's figures, so no service is needed.
    TeamsWorld w({.online = false});
    struct Case {
        mm::TeamMember member;
        const char* tier;
        const char* badge;
        const char* season;
        pf::Color colour;
    };
    const pf::Color pri = w.rt().globals().priText;
    // The counts 999 and 1,000 sit on either side of the lowest tier: the first has no league, the
    // second is already Unemployed Baker III. Name colours 0 and 12 fall back to the ordinary text
    // colour, while 3, 5 and 8 have colours of their own.
    const Case cases[] = {
        {{"Rye Guy", 5, 1'250'000, 2, 1, 0}, "Junior Baker II", "League_junior.png", "1,250,000",
         pf::Color::rgb255(252, 70, 86)},
        {{"Rye Guy", 12, 0, 2, 1, 0}, "No League", "League_none.png", "0", pri},
        {{"Rye Guy", 0, 999, 2, 1, 0}, "No League", "League_none.png", "999", pri},
        {{"Rye Guy", 8, 80'000'000, 2, 1, 0}, "Master Baker", "League_master.png", "80,000,000",
         pf::Color::rgb255(80, 198, 30)},
        {{"WWWWWWWWWWWWWWWWWWWW", 3, 1'000, 2, 1, 0}, "Unemployed Baker III", "League_unemployed.png", "1,000",
         pf::Color::rgb255(219, 177, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tier) + " " + std::to_string(c.member.nameColor));
        viewplayerinfo::MemberCard& card = viewplayerinfo::create(w.rt(), c.member, "Crumbs");
        // Waits out the opening, during which the card does not answer.
        w.advance(320);
        EXPECT_EQ(text(card.group(), "tierName"), c.tier);
        EXPECT_EQ(TeamsWorld::fileOf(card.group(), "tierBadge"), c.badge);
        EXPECT_EQ(text(card.group(), "seasonBoxValue"), c.season);
        pf::Text* name = TeamsWorld::textIn(card.group(), "memberName");
        expectColour(name->fill, c.colour, "name");
        EXPECT_EQ(name->lines().size(), 1u);
        // Width times scale is the width as drawn. Together with the single line above, it means
        // that twenty wide letters are shrunk to fit and are neither wrapped nor left to run over.
        EXPECT_LE(name->width() * name->xScale, 200.5);
        card.close();
        // The card is given time to go, so that the next one does not open over it.
        w.advance(300);
    }
}

// ---- failures ------------------------------------------------------------------------------------

TEST(TeamScreens, EachFaultOfTheServiceShowsTheOopsPopupOverAnEmptyScreen) {
    struct Case {
        Route route;
        Fault fault;
    };
    // The page's time-out (8 s) equals the service's slow answer, so only Top Teams (6 s) is
    // tried slow; both hear a late request the same way.
    const Case cases[] = {
        {Route::TopTeams, Fault::Html},        {Route::TopTeams, Fault::Null},
        {Route::TopTeams, Fault::BadJson},     {Route::TopTeams, Fault::MissingFields},
        {Route::TopTeams, Fault::OtherResult}, {Route::TopTeams, Fault::ServerError},
        {Route::TopTeams, Fault::Slow},        {Route::Team, Fault::Html},
        {Route::Team, Fault::Null},            {Route::Team, Fault::BadJson},
        {Route::Team, Fault::MissingFields},   {Route::Team, Fault::OtherResult},
        {Route::Team, Fault::ServerError},
    };
    for (const Case& c : cases) {
        const bool top = c.route == Route::TopTeams;
        const std::string module = top ? "topteams" : "viewteam";
        SCOPED_TRACE(module + " fault " + std::to_string(static_cast<int>(c.fault)));
        TeamsWorld w;
        const long long id = w.seedTeam("Crumbs", {{.name = "P"}});
        // The fault is set before the screen opens, because opening is what sends the request.
        w.service().setFault(c.route, c.fault);
        if (top) ASSERT_TRUE(screentable::open(w.rt(), "topteams"));
        else (void)viewteam::create(w.rt(), id, "communityscreen");
        // For the slow fault the popup comes only once Top Teams' 6 s have run out; the other
        // faults show it as soon as the bad reply has been read.
        ASSERT_TRUE(w.online().runUntil([&] { return w.lastAlertTitle() == "Oops!"; }));
        EXPECT_EQ(w.lastAlertMessage(), kOops);
        // A failure must still lift the loading panel and leave the Back button in place,
        // otherwise the player would be stuck on an empty screen.
        EXPECT_EQ(findIn(w.screenOf(module), "loadingPanel")->alpha, 0);
        EXPECT_TRUE(w.teamRows().empty());
        // Both kinds of row are checked whichever screen is open. rowsOf() gives an empty list for
        // a screen that is not on stage, so the check for the other one simply passes.
        EXPECT_TRUE(w.rowsOf("viewteam", "teamHeader").empty());
        EXPECT_NE(w.backButtonOf(module), nullptr);
    }
}

// With online play off no request is sent, so there is neither a reply nor a time-out to lift the
// panel or raise the popup. The empty service log is what tells this apart from a request still
// under way. Waiting with answered() would not work here, since it looks for a panel at alpha 0.
TEST(TeamScreens, WithOnlinePlayOffTheLoadingPanelStaysUp) {
    TeamsWorld w({.online = false});
    ASSERT_TRUE(screentable::open(w.rt(), "topteams"));
    w.advance(2000);
    pf::DisplayObject* panel = findIn(w.screenOf("topteams"), "loadingPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->alpha, 1);
    EXPECT_TRUE(w.online().service().log().empty());
    EXPECT_EQ(w.lastAlertTitle(), "");
}

}  // namespace
