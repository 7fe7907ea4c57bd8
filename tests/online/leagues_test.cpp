// The league tiers screen and the three league views, opened as their callers (or the screen
// table) open them in a started game: the countdown, the tiers and their texts, the scroll to
// this season's tier, the outlined row, the way back and the season-end popup's timing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/screentable.h"
#include "catalogue/leaguetiers.h"
#include "communityworld.h"
#include "core/blockers.h"
#include "menus/mainmenuscreen.h"
#include "online/leagues.h"
#include "online/leaguetiersscreen.h"

using namespace dd;
using namespace dd::onlinetest;

namespace {

// The tests open the league views in an offline game, run its frames for a set number of
// milliseconds and read texts, positions and sounds from what is then on display. The season count
// and end go into the save before the world is built, so each view derives its tier and countdown
// from saved values. The row helpers turn a scrolled list into groups and texts that can be
// compared. Timing is part of most checks: an early press has to come while a view still moves,
// and positions are measured again once it has settled.
constexpr double kNow = kServiceClock;

// A started game offline with this season's count and end.
CommunityWorld seasonWorld(double collects, double secondsLeft = 3 * 86400) {
    // The save holds an absolute end time, so the distance is added to the fixed clock; a negative
    // distance gives a season that is already over.
    return CommunityWorld({.save = {{"CurrentSeasonCollects", collects}, {"SeasonEndTime", kNow + secondsLeft}},
                           .online = false});
}

// Null when the name is not found or belongs to something other than a text. Where a name occurs
// twice, the later child wins, because findIn walks children from last to first.
pf::Text* textNamed(pf::DisplayObject* root, const std::string& name) { return dynamic_cast<pf::Text*>(findIn(root, name)); }

// The texts of a list's tier rows, top to bottom.
std::vector<pf::Group*> tierRows(pf::ScrollView* list) {
    std::vector<pf::Group*> out;
    // A null list ends the loop at once and gives no rows, so a size check reports it. Comparing
    // at position 0 makes rfind a prefix test, which leaves out children that are not tier rows.
    for (int i = 0; list && i < list->content().numChildren(); ++i)
        if (list->content().child(i)->name.rfind("tierRow_", 0) == 0)
            out.push_back(dynamic_cast<pf::Group*>(list->content().child(i)));
    return out;
}
std::string rowText(pf::Group* row, const char* name) {
    // A missing text reads as empty, so the comparison fails with a readable message instead of
    // dereferencing null.
    pf::Text* t = textNamed(row, name);
    return t ? t->text() : "";
}

TEST(LeagueCountdown, ShowsWholeHoursAndTheMinutesWithinTheHour) {
    // Hours are not folded into days: 2 days and 5 hours make 53, and 100 hours keep three digits.
    // Seconds are dropped rather than rounded, so 59 of them still read as no minutes. A negative
    // or NaN remainder counts as zero.
    const std::pair<double, const char*> cases[] = {
        {2 * 86400 + 5 * 3600 + 7 * 60 + 30, "Season ends in 53h 07m"},
        {59, "Season ends in 00h 00m"},
        {3600, "Season ends in 01h 00m"},
        {100 * 3600 + 59 * 60 + 59, "Season ends in 100h 59m"},
        {-90, "Season ends in 00h 00m"},
        {NAN, "Season ends in 00h 00m"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(leagues::countdownText(seconds), text) << seconds;
}

TEST(LeaguePopup, ShowsTheTiersNameTheCountdownMadeOnceAndItsBadge) {
    // The 30 spare seconds keep the text at 07 minutes even if a little time passes before the
    // popup makes it.
    CommunityWorld w = seasonWorld(0, 2 * 86400 + 5 * 3600 + 7 * 60 + 30);
    // The part after the colon picks the tier to show. The player's own count of 0 would give "No
    // League", so the name found below must come from the argument.
    ASSERT_TRUE(screentable::open(w.rt(), "customalertleague:l2"));
    w.advance(320);
    EXPECT_FALSE(w.driver().findByText("Unemployed Baker III").empty());
    EXPECT_FALSE(w.driver().findByText("Season ends in 53h 07m").empty());
    auto* badge = dynamic_cast<pf::Image*>(w.driver().firstByName("badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->file(), "League_unemployed.png");
    // Ten minutes later the text is still the one made when the popup was built.
    w.game().clock().jump(600);
    // These frames give a running countdown the chance to change. Ten minutes on, it would read
    // 52h 57m.
    w.advance(1000);
    EXPECT_FALSE(w.driver().findByText("Season ends in 53h 07m").empty());
    w.answer("Close");
    EXPECT_TRUE(w.driver().findByName("customalertleague").empty());

    // A season whose end has passed reads as nothing left.
    CommunityWorld late = seasonWorld(0, -500);
    // With no tier after the name, the popup works it out from the saved season count.
    ASSERT_TRUE(screentable::open(late.rt(), "customalertleague"));
    late.advance(320);
    EXPECT_FALSE(late.driver().findByText("No League").empty()) << "the player's own tier by default";
    EXPECT_FALSE(late.driver().findByText("Season ends in 00h 00m").empty());
}

// ---- the all-tiers panel -------------------------------------------------------------------------

struct PanelBesideMenu {
    // The menu has to be open and moved aside first, since the panel takes it as its parent and
    // brings it back when it closes.
    explicit PanelBesideMenu(CommunityWorld& w) : menu(mainmenuscreen::open(w.rt())) {
        menu.animateHalfOff();
        panel = &customalertallleagues::create(w.rt(), &menu);
    }
    screens::HalfSlider& menu;
    // Not owned here. After the panel has closed, look for it by name on screen instead of using
    // this pointer.
    customalertallleagues::AllLeagues* panel = nullptr;
};

TEST(AllLeaguesPanel, ListsTwentyEightTiersFromMasterBakerDownWithTheirNeedsAndRewards) {
    CommunityWorld w = seasonWorld(0, 3600 + 120);
    PanelBesideMenu p(w);
    w.advance(1200);
    auto rows = tierRows(p.panel->list());
    // The rows cover l29 down to l2. The lowest tier, l1, is "No League" and has no row.
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rowText(rows.front(), "tierName"), "Master Baker");
    EXPECT_EQ(rowText(rows.front(), "tierNeed"), "Collect 80,000,000 desserts");
    EXPECT_EQ(rowText(rows.front(), "tierReward"), "250,000");
    EXPECT_EQ(rowText(rows.back(), "tierName"), "Unemployed Baker III");
    EXPECT_EQ(rowText(rows.back(), "tierNeed"), "Collect 1,000 desserts");
    // 3720 seconds are one hour and two minutes.
    EXPECT_EQ(p.panel->countdown()->text(), "Season ends in 01h 02m");
    // A player in "No League": nothing outlined and the list stays at its top.
    for (pf::Group* r : rows) EXPECT_EQ(dynamic_cast<pf::Shape*>(findIn(r, "plate"))->strokeWidth, 0) << r->name;
    EXPECT_EQ(p.panel->list()->scrollPosition().y, 0);
}

TEST(AllLeaguesPanel, OutlinesThisSeasonsTierAndScrollsToItWhileSlidingIn) {
    CommunityWorld w = seasonWorld(30'000'000);
    PanelBesideMenu p(w);
    // An assertion rather than an expectation, because the row index below is worked out from this
    // tier.
    ASSERT_EQ(p.panel->currentTier(), "l21");
    auto rows = tierRows(p.panel->list());
    // Index 0 holds l29 and the tier number falls by one per row, so l21 sits at index 8.
    pf::Group* current = rows.at(29 - 21);
    EXPECT_EQ(rowText(current, "tierName"), "Senior Baker II");
    auto* plate = dynamic_cast<pf::Shape*>(findIn(current, "plate"));
    EXPECT_EQ(plate->strokeWidth, 2);
    EXPECT_EQ(plate->stroke, pf::Color::rgb255(83, 171, 248));
    // Stops partway through the slide to catch the scroll in motion. Scroll positions go negative
    // as the list moves down its rows.
    w.advance(60);
    const double midway = p.panel->list()->scrollPosition().y;
    EXPECT_LT(midway, 0);
    w.advance(1100);
    // The row's middle stands 72 points below the list's top.
    EXPECT_DOUBLE_EQ(p.panel->list()->scrollPosition().y, -(current->y - 72));
    // The midway position is still short of the final one, which shows that the list glides to the
    // row and does not jump there.
    EXPECT_GT(midway, p.panel->list()->scrollPosition().y);
}

TEST(AllLeaguesPanel, ItsBackButtonActsOnReleaseOnceSettledAndSlidesTheMenuBack) {
    CommunityWorld w = seasonWorld(0);
    PanelBesideMenu p(w);
    pf::DisplayObject* back = findIn(p.panel->panel().group(), "backButton");
    ASSERT_NE(back, nullptr);
    w.advance(60);
    // The button travels with the panel, so its centre holds only for this moment and is measured
    // again after the slide.
    pf::Point c = pf::Driver::centre(*back);
    w.driver().tap(c.x, c.y);  // still sliding in
    w.advance(300);
    c = pf::Driver::centre(*back);
    // 300 ms is as long as the closing below is given, so a tap that had counted would have
    // removed the panel by now.
    ASSERT_FALSE(w.driver().findByName("customalertallleagues").empty());
    EXPECT_TRUE(p.menu.isAside());

    // Sounds are compared with a count taken here, so whatever played earlier does not matter.
    const int clicks = w.played("click");
    w.driver().press(c.x, c.y);
    w.advance(50);
    EXPECT_EQ(w.played("click"), clicks) << "nothing on the way down";
    w.driver().release(c.x, c.y);
    w.advance(300);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_TRUE(w.driver().findByName("customalertallleagues").empty());
    EXPECT_FALSE(p.menu.isAside()) << "the Menu popup is back in its place";
    // Closing must also lift the input blocker, or the menu that has come back could not be used.
    EXPECT_FALSE(blockers::isActive(w.rt()));

    // The back key, and a panel without a parent, which simply slides away.
    CommunityWorld alone = seasonWorld(0);
    (void)customalertallleagues::create(alone.rt(), nullptr);
    // Lets the panel settle before the back key is pressed.
    alone.advance(300);
    EXPECT_TRUE(alone.driver().key("back"));
    alone.advance(300);
    EXPECT_TRUE(alone.driver().findByName("customalertallleagues").empty());
    EXPECT_FALSE(blockers::isActive(alone.rt()));
}

// ---- the season-end popup --------------------------------------------------------------------------

TEST(SeasonEndPopup, ShowsTheRainbowAmountAloneNearTheMiddleWhenNoCupcakesArePaid) {
    CommunityWorld w = seasonWorld(0);
    const auto& tiers = leaguetiers::getTiersTable(w.rt());
    // Without a third argument the amounts come from the tier itself, here the 250,000 of l29.
    auto& f = alertfinishleague::create(w.rt(), tiers.at("l29"));
    w.advance(400);
    EXPECT_FALSE(w.driver().findByText("Season Ended!").empty());
    EXPECT_FALSE(w.driver().findByText("You finished as Master Baker").empty());
    pf::DisplayObject* rainbow = findIn(f.panel(), "rainbowReward");
    pf::DisplayObject* cupcake = findIn(f.panel(), "cupcakeReward");
    EXPECT_EQ(rainbow->x, -5);
    // The cupcake group stays in the tree and is only hidden, so it can be found in both cases.
    EXPECT_FALSE(cupcake->isVisible);
    EXPECT_EQ(textNamed(rainbow, "amount")->text(), "250,000");

    // A tier that also paid Cupcakes shows both, 50 points either side of the middle.
    auto& both = alertfinishleague::create(w.rt(), tiers.at("l2"), {.rainbowReward = 100, .cupcakeReward = 5});
    // The first popup is still open, so the lookups below start from this one's panel and not from
    // the whole screen.
    w.advance(400);
    EXPECT_EQ(findIn(both.panel(), "rainbowReward")->x, -50);
    EXPECT_EQ(findIn(both.panel(), "cupcakeReward")->x, 50);
    EXPECT_TRUE(findIn(both.panel(), "cupcakeReward")->isVisible);
    EXPECT_EQ(textNamed(findIn(both.panel(), "cupcakeReward"), "amount")->text(), "5");
}

TEST(SeasonEndPopup, ItsButtonWakesTwoHundredMillisecondsAfterTheOpeningAndTheDimLayerNeverCloses) {
    CommunityWorld w = seasonWorld(0);
    auto& f = alertfinishleague::create(w.rt(), leaguetiers::getTiersTable(w.rt()).at("l2"));
    // Measures the button anew at each call and runs no frame between press and release, so a
    // click must be counted by the time this returns.
    auto pressButton = [&] {
        const pf::Point c = pf::Driver::centre(*f.button());
        w.driver().press(c.x, c.y);
        w.driver().release(c.x, c.y);
    };
    const int clicks = w.played("click");
    // The opening ends at 300 ms and the button wakes at 500. At 430 it is still asleep; the next
    // 100 ms bring it to 530, past the limit.
    w.advance(430);  // opened 130 ms ago
    pressButton();
    EXPECT_FALSE(f.live());
    w.driver().tap(20, 20);  // the dim layer
    EXPECT_EQ(w.played("click"), clicks);

    const double turned = f.starburst()->rotation;
    w.advance(100);
    EXPECT_TRUE(f.live());
    // 100 ms hold six frames at 60 a second, which makes 3 degrees. The tolerance allows for one
    // frame more or less.
    EXPECT_NEAR(f.starburst()->rotation - turned, 0.5 * 6, 0.51) << "half a degree a frame";
    w.driver().tap(20, 20);
    w.advance(20);
    EXPECT_FALSE(w.driver().findByName("alertfinishleague").empty()) << "the dim layer does not close it";
    pressButton();
    // Exactly one more click than at the start, so neither the early press nor the two taps on the
    // dim layer made a sound.
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_FALSE(f.sparkles()->sparkling());
    // The popup is still there during the first 100 ms of its closing, which is why its starburst
    // can be read. After the next 200 ms it is gone and f must not be used.
    const double stopped = f.starburst()->rotation;
    w.advance(100);
    EXPECT_EQ(f.starburst()->rotation, stopped);
    w.advance(200);
    EXPECT_TRUE(w.driver().findByName("alertfinishleague").empty());
}

// ---- the league tiers screen -------------------------------------------------------------------------

TEST(LeagueTiersScreen, ListsTwentyEightTiersFromMasterBakerToUnemployedBakerThree) {
    CommunityWorld w = seasonWorld(0);
    auto& t = leaguetiersscreen::create(w.rt());
    w.advance(1200);
    auto rows = tierRows(t.list());
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rowText(rows.front(), "tierName"), "Master Baker");
    // This screen counts cookies where the all-tiers panel says desserts; the amounts are the
    // same.
    EXPECT_EQ(rowText(rows.front(), "tierNeed"), "Collect 80,000,000 cookies");
    EXPECT_EQ(rowText(rows.front(), "tierReward"), "250,000");
    EXPECT_EQ(rowText(rows.back(), "tierName"), "Unemployed Baker III");
    EXPECT_EQ(rowText(rows.back(), "tierNeed"), "Collect 1,000 cookies");
    EXPECT_EQ(rowText(rows.back(), "tierReward"), "100");
    EXPECT_EQ(rows[1]->y - rows[0]->y, 75);
    EXPECT_EQ(rows[0]->y, 48);
}

TEST(LeagueTiersScreen, ScrollsToThisSeasonsTierWhileSlidingIn) {
    // The counts sit on the edges: 999 is one short of the first listed tier, while exactly 1,000
    // and exactly 80,000,000 already reach theirs.
    struct Case {
        double collects;
        const char* tier;
    } cases[] = {{999, "l1"}, {1000, "l2"}, {30'000'000, "l21"}, {80'000'000, "l29"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collects);
        CommunityWorld w = seasonWorld(c.collects);
        auto& t = leaguetiersscreen::create(w.rt());
        EXPECT_EQ(t.playerTier(), c.tier);
        w.advance(1200);
        const double y = t.list()->scrollPosition().y;
        // The first row stands at 48, so the rule below would give 27, above the list's top; the
        // scroll stays at 0 instead. The strings are built because comparing two char pointers
        // would compare addresses.
        if (std::string(c.tier) == "l1" || std::string(c.tier) == "l29") {
            EXPECT_EQ(y, 0) << "no row to scroll to, or the first one";
            continue;
        }
        // Starting from the first child keeps the pointer valid when no name matches; the position
        // check then decides.
        pf::DisplayObject* row = t.list()->content().child(0);
        for (int i = 0; i < t.list()->content().numChildren(); ++i)
            if (t.list()->content().child(i)->name == std::string("tierRow_") + c.tier) row = t.list()->content().child(i);
        // The row's middle 75 points below the list's top, or the list's end when that is nearer.
        const double end = -(t.list()->scrollHeight() - t.list()->viewHeight());
        // Both values are negative, so the larger is the one nearer the top and the scroll stops
        // at the list's end. With rows 75 apart, l21 stands at 648 and asks for -573.
        EXPECT_DOUBLE_EQ(y, std::max(end, -(row->y - 75)));
    }
}

TEST(LeagueTiersScreen, BackDoesNothingWhileSlidingInThenLeadsToTheCommunityHubFromTheLeft) {
    CommunityWorld w = seasonWorld(0);
    (void)leaguetiersscreen::create(w.rt());
    // A single frame, so the tap lands when the slide has barely begun.
    w.game().engine().advanceFrame();
    w.tapBack("leaguetiersscreen");
    w.advance(300);
    EXPECT_TRUE(w.driver().findByName("communityscreen").empty());
    pf::DisplayObject* tiers = w.driver().firstByName("leaguetiersscreen");
    ASSERT_NE(tiers, nullptr);
    const pf::Point c = pf::Driver::centre(*w.backButtonOf("leaguetiersscreen"));
    // The finger stays down while the hub is looked for: this back button acts on the press,
    // unlike the panel's, which waits for the release.
    w.driver().press(c.x, c.y);
    w.advance(50);
    pf::DisplayObject* hub = w.driver().firstByName("communityscreen");
    ASSERT_NE(hub, nullptr);
    EXPECT_LT(hub->x, 0) << "the hub comes in from the left";
    EXPECT_GT(tiers->x, 0) << "the tiers leave to the right";
    w.driver().release(c.x, c.y);
    w.advance(300);
    // The tiers pointer is dead from here on; only the hub may still be read.
    EXPECT_TRUE(w.driver().findByName("leaguetiersscreen").empty());
    EXPECT_EQ(hub->x, 0);
}

}  // namespace
