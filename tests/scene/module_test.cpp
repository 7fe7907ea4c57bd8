// The scene module as the rest of the game meets it: its load at start-up, the spawn band, the
// balances it changes, the kept panels, the league season, the leaderboards and bakery levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/achievementmanager.h"
#include "catalogue/bakerylist.h"
#include "catalogue/leaguetiers.h"
#include "catalogue/rankmanager.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/main.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/standins/game_network.h"
#include "scene/season.h"
#include "scenegame.h"

namespace {

using namespace dd;
using scenetest::SceneGame;

// No save is prepared and no scene is built here, so each value below is what runMain alone leaves
// behind. The boosts start at 1, the value that changes nothing when multiplied in.
TEST(SceneModule, StartUpLoadsItWithTheGlobalsItPublishes) {
    test::TestGame g;
    runMain(g.rt());
    const Globals& globals = g.rt().globals();
    EXPECT_EQ(globals.cupcakeBoostForEach, 1);  // the level-1 amount, set while loading
    EXPECT_EQ(globals.cupcakeBoostEarnRate, 1);
    EXPECT_EQ(globals.videoBoost, 1);
    EXPECT_EQ(globals.weekendPromoBoost, 1);
    EXPECT_EQ(game::getCookieCps(g.rt()), 0);
    // The field layers exist from the load on.
    ASSERT_NE(game::getCookiesGroup(g.rt()), nullptr);
    EXPECT_EQ(game::getCookiesGroup(g.rt())->name, "cookiesGroup");
    EXPECT_EQ(game::getFallingGroup(g.rt())->name, "fallingGroup");
    EXPECT_EQ(game::state(g.rt()).powerUps.crazyHand->alpha, 0);
}

// Three offsets are told apart: 135 on the first launch, 80 once start-up has left its mark in the
// save, and 30 in screenshot mode, which wins over the 80.
TEST(SceneModule, AFirstLaunchGetsTheWideBandAndLaterOnesTheNarrowOne) {
    test::TempDir dir;
    const auto documents = dir.path() / "Documents";
    {
        // The inner scope closes this game before the second one opens the same documents folder,
        // so the two never run at once and the folder is all they share.
        test::TestGame first({.documents = documents});
        runMain(first.rt());
        EXPECT_EQ(game::state(first.rt()).field.edgeOffsetBottom, 135);
        // The later game learns of this launch only from the disk, so the save is forced out
        // before the scope ends.
        settings::forceSave(first.rt());
        // Asked again within the same run, it reads what start-up wrote.
        game::setRemovedAds(first.rt());
        EXPECT_EQ(game::state(first.rt()).field.edgeOffsetBottom, 80);
    }
    test::TestGame second({.documents = documents});
    runMain(second.rt());
    EXPECT_EQ(game::state(second.rt()).field.edgeOffsetBottom, 80);
    // The flag is set after start-up has already chosen 80, so setRemovedAds has to run again for
    // the offset to be worked out anew.
    second.rt().globals().screenshotMode = true;
    game::setRemovedAds(second.rt());
    EXPECT_EQ(game::state(second.rt()).field.edgeOffsetBottom, 30);
}

TEST(SceneModule, AddingCookiesSnapsTheShownFigure) {
    SceneGame g({{"PlayerCurrency", 500}});
    // A reference into the live state, so each later check reads the figure as the last call left
    // it.
    auto& shown = g.state().loop.displayedCookies;
    // A figure that disagrees with the balance separates snapping from adding: adding 250 to 123
    // would show 373, while the snap shows the new balance, 500 + 250 = 750.
    shown = 123;
    game::modifyCookieCount(g.rt(), 250);
    EXPECT_EQ(game::getCookieCount(g.rt()), 750);
    EXPECT_EQ(shown, 750);
    game::modifyCookieCount(g.rt(), -700);
    EXPECT_EQ(shown, 50);  // down at once too
    game::modifyCookieCountQuick(g.rt(), -80);
    EXPECT_EQ(game::getCookieCount(g.rt()), 0);  // a stored -30 reads as 0
    EXPECT_EQ(settings::loadNumber(g.rt(), "PlayerCurrency"), -30);
    EXPECT_EQ(shown, 0);
    // Only the gain of 250 counts towards the lifetime total. The two spendings do not lower it,
    // and the 500 put straight into the save never passed through modifyCookieCount.
    EXPECT_EQ(currencymanager::getMasterLifetimeCurrency(g.rt()), 250);
}

// The dark balance goes 40 - 15 = 25, then 25 + 100 = 125. Its lifetime total takes the gain of
// 100 alone, as the spending of 15 is not subtracted.
TEST(SceneModule, DarkCookiesChangeByTheSignedAmount) {
    SceneGame g({{"PlayerCurrencyDark", 40}});
    EXPECT_EQ(game::getDarkCookieCount(g.rt()), 40);
    game::modifyCookieCountDark(g.rt(), -15);
    EXPECT_EQ(game::getDarkCookieCount(g.rt()), 25);
    game::modifyCookieCountDark(g.rt(), 100);
    EXPECT_EQ(game::getDarkCookieCount(g.rt()), 125);
    EXPECT_EQ(currencymanager::getLifetimeCurrencyDark(g.rt()), 100);
}

TEST(SceneModule, ANonFiniteAmountLeavesBalanceAndSaveAsTheyWere) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        double amount;
    };
    // The third amount is finite by itself, but 1.7e308 + 1.7e308 passes the largest double and
    // gives infinity. Checking the amount alone would let it through, so the sum has to be finite
    // too.
    for (const Row& row : std::vector<Row>{{"infinite", inf}, {"not a number", std::nan("")}, {"overflowing", 1.7e308}}) {
        SCOPED_TRACE(row.what);
        SceneGame g({{"PlayerCurrency", 1.7e308}, {"PlayerCurrencyDark", 1.7e308}});
        // Capturing starts after the game is built, so what its start-up prints is not counted
        // among the lines of the two refused calls.
        testing::internal::CaptureStderr();
        game::modifyCookieCount(g.rt(), row.amount);
        game::modifyCookieCountDark(g.rt(), row.amount);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings::loadNumber(g.rt(), "PlayerCurrency"), 1.7e308);
        EXPECT_EQ(settings::loadNumber(g.rt(), "PlayerCurrencyDark"), 1.7e308);
        // loadNumber without a fallback gives an empty optional for a missing key, so this shows
        // that the refused amount never reached the lifetime total either.
        EXPECT_FALSE(settings::loadNumber(g.rt(), "MasterLifetimeCurrency"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // one line each
    }
}

TEST(SceneModule, KeptPanelsReloadByKind) {
    SceneGame g;
    std::vector<std::string> reloaded;
    auto panel = [&](const char* name) {
        game::KeptPanel p;
        // The list is captured by reference so that all three panels write to the same one. The
        // name is captured by value, because the parameter is gone once this helper returns while
        // the callback lives on in the kept panel.
        p.reloadData = [&reloaded, name] { reloaded.push_back(name); };
        return p;
    };
    game::reloadAllScreens(g.rt());  // before the panels exist: nothing
    EXPECT_TRUE(reloaded.empty());
    // The position decides which kind a panel answers to: the first is reloaded by "structure",
    // the second by "upgrade" and the third by "cookie".
    game::keepPanels(g.rt(), panel("structures"), panel("upgrades"), panel("desserts"));
    struct Row {
        std::optional<std::string_view> kind;
        std::vector<std::string> reloads;
    };
    // No kind at all reloads the three in the order they were kept. An empty text is still a kind
    // and matches nothing, and the match is case-sensitive, so "Upgrade" reloads nothing.
    for (const Row& row : std::vector<Row>{{std::nullopt, {"structures", "upgrades", "desserts"}},
                                           {"upgrade", {"upgrades"}},
                                           {"structure", {"structures"}},
                                           {"cookie", {"desserts"}},
                                           {"Upgrade", {}},
                                           {"", {}}}) {
        reloaded.clear();
        game::reloadAllScreens(g.rt(), row.kind);
        EXPECT_EQ(reloaded, row.reloads) << row.kind.value_or("(none)");
    }
}

// The end is passed only by a clock strictly later than it. A reset then zeroes the count and
// writes both the count and the new end to the save.
TEST(SceneModule, TheSeasonEndsOnceTheClockIsPastItsEnd) {
    SceneGame g({{"CurrentSeasonCollects", 5000}});
    auto& rt = g.rt();
    const double start = static_cast<double>(rt.services().clock->epochSeconds());
    auto& season = g.state().season;
    // No saved end: three days from the load, not saved until a write.
    EXPECT_EQ(season.seasonEndTime, start + 3 * 86400);
    EXPECT_FALSE(settings::loadNumber(rt, "SeasonEndTime"));
    EXPECT_EQ(game::getLeagueCurrentGiven(rt), 5000);

    // This lands on the very second of the end, start + 259200, to pin down the comparison: an
    // equal time keeps the 5000 collects.
    g.game().clock().jump(3 * 86400);
    game::checkSeasonEnd(rt);  // at the end, not past it
    EXPECT_EQ(game::getLeagueCurrentGiven(rt), 5000);

    g.game().clock().jump(7200);  // the app comes back two hours after the end
    game::checkSeasonEnd(rt);
    EXPECT_EQ(game::getLeagueCurrentGiven(rt), 0);
    // The next season is counted from the moment of the check, not from the old end, so the two
    // hours away are not taken off it: the new end is start + 259200 + 7200 + 259200 = start +
    // 525600.
    const double resetAt = start + 3 * 86400 + 7200;
    EXPECT_EQ(season.seasonEndTime, resetAt + 3 * 86400);
    EXPECT_EQ(settings::loadNumber(rt, "SeasonEndTime"), resetAt + 3 * 86400);
    EXPECT_EQ(settings::loadNumber(rt, "CurrentSeasonCollects"), 0);
}

TEST(SceneModule, TheLeagueFollowsTheSeasonCount) {
    SceneGame g;
    EXPECT_EQ(game::getCurrentLeague(g.rt()), "l1");
    const auto& tiers = leaguetiers::getTiersTable(g.rt());
    const double third = tiers.at("l3").minAmount;
    // Exactly the minimum already belongs to the tier, so the lower bound is inclusive.
    g.state().season.currentSeasonCollects = third;
    EXPECT_EQ(game::getCurrentLeague(g.rt()), "l3");
    // getCurrentLeague works from the count at each call, but the entry and the next amount are
    // kept fields. They follow a changed count only after this reload.
    game::reloadLeagueInfo(g.rt());
    // The addresses are compared: the state points into the tiers table itself and holds no copy,
    // so the table's entries must stay in place while the pointer is used.
    EXPECT_EQ(g.state().season.currentLeagueEntry, &tiers.at("l3"));
    EXPECT_EQ(g.state().season.leagueNextTierNeeded, tiers.at("l4").minAmount);
    g.state().season.currentSeasonCollects = 1e12;
    game::reloadLeagueInfo(g.rt());
    EXPECT_EQ(g.state().season.leagueNextTierNeeded, tiers.at("l29").minAmount);
}

// One platform and the boards it should receive, in sending order. An empty list means that no
// score is sent.
struct Submitted {
    std::string platform;
    std::vector<std::string> boards;
};

TEST(SceneModule, LeaderboardsGetFiveScoresOnEveryPlatformButKindle) {
    const std::vector<Submitted> rows = {
        {"ios",
         {"doughdynasty.board.cupcakes", "doughdynasty.board.achievements", "doughdynasty.board.cookiesheetsfilled",
          "doughdynasty.board.bakerypoints", "doughdynasty.board.mysticportal"}},
        {"simulator",
         {"doughdynasty.board.cupcakes", "doughdynasty.board.achievements", "doughdynasty.board.cookiesheetsfilled",
          "doughdynasty.board.bakerypoints", "doughdynasty.board.mysticportal"}},
        {"android",
         {"dd_board_cupcakes", "dd_board_achievements", "dd_board_cookiesheetsfilled", "dd_board_bakerypoints",
          "dd_board_mysticportal"}},
        {"kindle", {}},
    };
    for (const Submitted& row : rows) {
        SCOPED_TRACE(row.platform);
        test::TestGame g({.platform = row.platform});
        runMain(g.rt());
        gnmanager::init(g.rt());
        g.advance(50);
        settings::saveVar(g.rt(), "PlayerCurrencyPrestige", 12);
        achievementmanager::unlockAchievement(g.rt(), "s120");
        achievementmanager::unlockAchievement(g.rt(), "s71000");
        settings::saveVar(g.rt(), "StatTotalCookieSheets", 7);
        settings::saveVar(g.rt(), "MasterLifetimeCurrency", 1000);
        settings::saveVar(g.rt(), "TotalDisposed", 2500);
        // Read before the press to show that reporting the cupcakes does not spend or add any.
        const double cupcakesBefore = currencymanager::getCurrencyAvailablePrestige(g.rt());
        // A count left pending, which the press must bring to 0. That is checked on kindle as
        // well, where no score goes out.
        game::state(g.rt()).loop.unsavedCookies = 9;
        game::pressLeaderboards(g.rt());

        EXPECT_EQ(game::state(g.rt()).loop.unsavedCookies, 0);
        EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(g.rt()), cupcakesBefore);
        const auto& sent = g.services().gameNetwork->scores();
        std::vector<std::string> boards;
        std::vector<double> values;
        for (const auto& s : sent) {
            boards.push_back(s.leaderboard);
            values.push_back(s.value);
        }
        EXPECT_EQ(boards, row.boards);
        if (!row.boards.empty()) {
            // The values pair with the boards by position: 12 cupcakes, 2 achievements for the two
            // unlocked above, 7 cookie sheets, then 6 bakery points and 3 for the mystic portal.
            // The last two are worked out, not copied from a saved number.
            EXPECT_EQ(values, (std::vector<double>{12, 2, 7, 6, 3}));
            EXPECT_EQ(g.services().gameNetwork->viewsOpened(), std::vector<std::string>{"leaderboards"});
        }
    }
}

TEST(SceneModule, AchievementsOpenThePlatformsView) {
    test::TestGame g({.platform = "ios"});
    runMain(g.rt());
    game::pressAchievements(g.rt());
    EXPECT_EQ(g.services().gameNetwork->viewsOpened(), std::vector<std::string>{"achievements"});
}

TEST(SceneModule, BakeryLevelsAreSavedForTheBakeryLeftAndRemadeForTheNext) {
    SceneGame g({{"CurrentBakery", "Pirate"}, {"BakeryCollectEgypt", 100000}});
    auto& rt = g.rt();
    // find gives the live entry of the list, so the change made through it is what
    // saveLevelForCurrentBakery writes. The key is "BakeryCollect" followed by the bakery's name.
    bakeryList::find(rt, "Pirate")->manualFinger = 4321;
    game::saveLevelForCurrentBakery(rt);
    EXPECT_EQ(settings::loadNumber(rt, "BakeryCollectPirate"), 4321);

    // The saved bakery is still Pirate, so the name passed in takes precedence over the save. The
    // level comes from the 100000 collects stored for Egypt.
    game::remakeLevelForNewBakery(rt, "Egypt");
    EXPECT_EQ(rankmanager::getCurrentLevel(rt), rankmanager::getLevelForBakery(rt, "Egypt"));
    // Without this the equality above would also hold if both sides had fallen back to level 1.
    EXPECT_GT(rankmanager::getCurrentLevel(rt), 1);
    game::remakeLevelForNewBakery(rt);  // none named: the saved one
    EXPECT_EQ(rankmanager::getCurrentLevel(rt), rankmanager::getLevelForBakery(rt, "Pirate"));

    // No bakery saved: the first one.
    SceneGame fresh;
    bakeryList::find(fresh.rt(), "Normal")->manualFinger = 12;
    game::saveLevelForCurrentBakery(fresh.rt());
    EXPECT_EQ(settings::loadNumber(fresh.rt(), "BakeryCollectNormal"), 12);
}

TEST(SceneModule, SavedIndexesOutsideTheirRangeReadAsTheFirst) {
    struct Row {
        nlohmann::json bakery, dimension;
        int bakeryIndex;
        double dimensionRead;
    };
    // The rows show bakeries 1 to 12 and dimensions 1 to 8 accepted at their upper ends, while 13,
    // 0, negative numbers and texts read as 1. Fractions differ: bakery 2.7 is cut to the index 2,
    // but dimension 1.5 stays 1.5.
    for (const Row& row : std::vector<Row>{{3, 2, 3, 2}, {12, 8, 12, 8}, {13, 0, 1, 1}, {-2, -5, 1, 1},
                                           {"two", "three", 1, 1}, {2.7, 1.5, 2, 1.5}}) {
        SceneGame g({{"CurrentActiveBakery", row.bakery}, {"CurrentDimension", row.dimension}});
        EXPECT_EQ(game::activeBakeryIndex(g.rt()), row.bakeryIndex) << row.bakery;
        EXPECT_EQ(game::currentDimension(g.rt()), row.dimensionRead) << row.dimension;
        // The entry used for income must come from the corrected index. With 13 saved it is the
        // entry of bakery 1.
        EXPECT_EQ(g.state().income.bakeryEntry, bakeryList::rotationBakery(g.rt(), row.bakeryIndex));
    }
}

TEST(SceneModule, TheCookieSheetComesBackOnlyWhileItPays) {
    SceneGame g;
    auto& d = g.state().display;
    auto& e = g.game().engine();
    d.cookieSheetText = e.newText(nullptr, "1000");
    d.cookieSheetBar = e.newRect(nullptr, 0, 0, 55, 4);
    d.cookieSheetBlazing = e.newRect(nullptr, 0, 0, 98, 51);
    // All three start hidden, so an alpha of 1 later can only come from showCookieSheet.
    for (auto* o : {d.cookieSheetText, d.cookieSheetBar, d.cookieSheetBlazing}) o->alpha = 0;
    g.state().rewards.cookieSheetPercent = 0;
    game::showCookieSheet(g.rt());
    // Game time has to pass before the alpha is read, so that a change spread over several frames
    // would have finished and the 0 really means that nothing was shown.
    g.game().advance(300);
    EXPECT_EQ(d.cookieSheetText->alpha, 0);
    // This recomputes the upgrade amounts and so replaces the 0 percent set by hand above. It must
    // come before the second showCookieSheet, which would otherwise leave the sheet hidden again.
    game::setAllGameUpgrades(g.rt());  // the sheet pays from level 1
    game::showCookieSheet(g.rt());
    g.game().advance(300);
    for (auto* o : {d.cookieSheetText, d.cookieSheetBar, d.cookieSheetBlazing}) EXPECT_EQ(o->alpha, 1);
    game::hideCookieSheet(g.rt());
    g.game().advance(300);
    for (auto* o : {d.cookieSheetText, d.cookieSheetBar, d.cookieSheetBlazing}) EXPECT_EQ(o->alpha, 0);
}

// An empty list has to be handled apart, since dividing 0 by 0 samples would give a NaN. With
// samples it is the plain mean: (10 + 20 + 60) / 3 = 30, where the middle value would be 20.
TEST(SceneModule, TheRollingAverageOfNoSampleIsZero) {
    SceneGame g;
    EXPECT_EQ(game::getTimeWarpRollingAverage(g.rt()), 0);
    g.state().loop.timeWarpRollingAverage = {10, 20, 60};
    EXPECT_EQ(game::getTimeWarpRollingAverage(g.rt()), 30);
}

}  // namespace
