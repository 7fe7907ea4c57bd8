// The gift popup played as a player would: the streak step that sets the prize, the lucky
// spin that gives a gift showcase item instead, one or two gifts, the second one after a
// video, the prize held in the save until a gift is opened, and Collect.
#include <gtest/gtest.h>

#include "boostworld.h"
#include "catalogue/showcaselist.h"
#include "core/globals.h"
#include "core/particles.h"
#include "platform/display.h"
#include "platform/random.h"
#include "scene/customalertdailygift.h"

namespace {

using namespace dd;
using boosttest::BoostWorld;
using boosttest::WorldOptions;
using customalertdailygift::GiftPopup;

constexpr double kStart = 1798372800;  // the test games' clock at start
constexpr double kLosingDraw = 0.5;     // a spin of 501
// The draw that makes the spin come out as r (1 .. 1000).
double spinOf(int r) { return (r - 0.5) / 1000; }

struct Gift {
    explicit Gift(WorldOptions o = {}, double draw = kLosingDraw) : random({draw}), world(o) {
        world.game().setRandom(&random);
        // The scene's first gift check stores the time of a new save; the popup is opened here
        // on the save as the test gives it.
        if (!o.save.contains("LastGiftTime")) settings::saveVar(world.rt(), "LastGiftTime", nullptr);
        popup = &customalertdailygift::create(world.rt());
        world.advance(350);
    }
    void open(int i) {
        world.tap(popup->gift(i));
        world.advance(520);
    }
    pf::ScriptedRandom random;  // outlives the game that draws from it
    BoostWorld world;
    GiftPopup* popup = nullptr;
};

TEST(GiftPopup, TheStreakStepSetsThePrizeAndLeavesTheCalendarsStreakAlone) {
    struct Case {
        const char* what;
        nlohmann::json lastGift;  // seconds before the start, or null for none
        nlohmann::json streak;    // GiftPopupStreak before, or null for none
        int after;
        double prize;
    } cases[] = {
        {"the very first gift", nullptr, nullptr, 0, 200},
        {"exactly 20 hours later", 72000, 0, 1, 400},
        {"a second later", 72001, 5, 0, 200},
        {"the next gift", 36001, 3, 4, 1000},
        {"at the top", 100, 9, 9, 1000},
        {"a damaged streak above the top", 100, 12, 9, 1000},
        {"a streak below the bottom", 100, -3, 1, 400},
        {"a streak that is no number", 100, "many", 1, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json save = {{"DailyGiftStreak", 7}};
        if (!c.lastGift.is_null()) save["LastGiftTime"] = kStart - c.lastGift.get<double>();
        if (!c.streak.is_null()) save[customalertdailygift::kStreakKey] = c.streak;
        Gift g({.save = save});
        BoostWorld& w = g.world;
        EXPECT_EQ(g.popup->streak(), c.after);
        EXPECT_EQ(w.number(customalertdailygift::kStreakKey), c.after);
        EXPECT_EQ(w.number("LastGiftTime"), kStart);
        EXPECT_EQ(w.number("DailyGiftStreak"), 7);
        EXPECT_EQ(g.popup->prize(), c.prize);
        g.open(0);
        EXPECT_EQ(w.rainbow(), c.prize);
    }
    for (int rung = 0; rung <= 9; ++rung)
        EXPECT_EQ(customalertdailygift::prizeAt(rung), std::min(rung + 1, 5) * 100 * 2) << rung;
}

TEST(GiftPopup, TheLuckySpinWinsUpToItsThresholdWithTheFirstLockedGiftItem) {
    struct Case {
        int level;  // CommonLuckySpin: 10 per 1,000 at level 1, 50 at level 21
        int r;
        bool wins;
    } cases[] = {{1, 1, true}, {1, 10, true}, {1, 11, false}, {21, 50, true}, {21, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", r " + std::to_string(c.r));
        Gift g({.save = {{"GameLevelCommonLuckySpin", c.level}, {"UnlockedShowcaseGift1", 1}}}, spinOf(c.r));
        BoostWorld& w = g.world;
        GiftPopup& p = *g.popup;
        EXPECT_EQ(p.spinWon(), c.wins);
        if (!c.wins) {
            EXPECT_EQ(p.wonItem(), nullptr);
            EXPECT_EQ(p.giftCount(), 2);
            EXPECT_EQ(p.subtitle()->text(), "Open your gifts!");
            continue;
        }
        // Gift1 is found already: the spin takes the next one in catalogue order.
        ASSERT_NE(p.wonItem(), nullptr);
        EXPECT_EQ(p.wonItem()->name, "Gift2");
        EXPECT_EQ(p.giftCount(), 1);
        EXPECT_EQ(p.subtitle()->text(), "Open your gift!!!");
        EXPECT_EQ(p.gift(0)->x, 0);
        EXPECT_EQ(p.gift(1)->alpha, 0);
        g.open(0);
        EXPECT_EQ(w.number("UnlockedShowcaseGift2"), 1);
        EXPECT_EQ(showcaseList::find(w.rt(), "Gift2")->hasUnlocked, 1);
        EXPECT_EQ(w.played("secretfound"), 1);
        EXPECT_EQ(p.collectLabel()->text(), "Collect Item");
        EXPECT_EQ(w.rainbow(), 0);
        EXPECT_EQ(w.number("StatDailyGiftOpen"), 1);
    }
}

TEST(GiftPopup, WithEveryGiftItemFoundTheSpinPaysTheTopPrizeAndStillOffersTwoGifts) {
    nlohmann::json save = {{"GameLevelCommonLuckySpin", 1}};
    for (int i = 1; i <= 16; ++i) save["UnlockedShowcaseGift" + std::to_string(i)] = 1;
    Gift g({.save = save}, spinOf(3));
    GiftPopup& p = *g.popup;
    EXPECT_TRUE(p.spinWon());
    EXPECT_EQ(p.streak(), 0);
    EXPECT_EQ(p.rung(), 9);
    EXPECT_EQ(p.prize(), 1000);
    EXPECT_EQ(p.giftCount(), 2);
    EXPECT_EQ(g.world.number(customalertdailygift::kStreakKey), 0);  // the spin leaves the saved streak alone
    g.open(0);
    EXPECT_EQ(g.world.rainbow(), 1000);
}

TEST(GiftPopup, TheSecondGiftOpensByItsOwnTimerAfterTheVideoAndPaysTheSameAgain) {
    Gift g({.save = {{"LastGiftTime", kStart - 100}}});
    BoostWorld& w = g.world;
    GiftPopup& p = *g.popup;
    ASSERT_EQ(p.giftCount(), 2);
    EXPECT_FALSE(p.collectButton()->isVisible);  // nothing closes it before a gift is opened
    g.open(0);
    EXPECT_EQ(w.rainbow(), 400);
    EXPECT_TRUE(p.collectButton()->isVisible);

    w.tap(p.gift(1));
    w.advance(320);
    EXPECT_TRUE(w.shows("Watch a quick video to open your second gift!"));
    w.answer("No");
    EXPECT_EQ(p.opened(), 1);
    w.tap(p.gift(1));  // asked again
    w.answer("Yes");
    EXPECT_TRUE(w.shows("Please Wait"));
    w.advance(4400);
    EXPECT_EQ(p.opened(), 1);
    w.advance(400);
    EXPECT_EQ(p.opened(), 2);
    EXPECT_FALSE(w.shows("Please Wait"));
    g.open(1);
    EXPECT_EQ(w.rainbow(), 800);
    EXPECT_EQ(w.number("StatDailyGiftOpen"), 2);
}

TEST(GiftPopup, WithNoVideoReadyThereIsOneGiftAndTheSecondGiftAsksForNothing) {
    Gift g({.platform = "ios", .config = {{"video.ready", "0"}}});
    GiftPopup& p = *g.popup;
    EXPECT_EQ(p.giftCount(), 1);
    EXPECT_EQ(p.subtitle()->text(), "Open your gift!");
    EXPECT_EQ(p.gift(0)->x, 0);
    EXPECT_EQ(p.prizeLabel(0)->x, 0);
    g.world.tap(p.gift(1));  // hidden: the touch lands on the box behind it
    EXPECT_EQ(p.opened(), 0);
}

TEST(GiftPopup, OpeningAGiftPaysAtTheEndOfItsShrinkAndTheHudHearsOfItOnlyAtCollect) {
    Gift g;
    BoostWorld& w = g.world;
    GiftPopup& p = *g.popup;
    w.tap(p.gift(0));
    EXPECT_FALSE(p.accepting());
    w.tap(p.gift(1));  // a touch while the first opens does nothing
    w.advance(400);  // the gift went down on the touch, 433 ms ago
    EXPECT_EQ(w.rainbow(), 0);
    EXPECT_TRUE(p.gift(0)->isVisible);
    w.advance(100);
    EXPECT_EQ(w.rainbow(), 200);
    EXPECT_FALSE(p.gift(0)->isVisible);
    EXPECT_TRUE(p.prizeLabel(0)->isVisible);
    EXPECT_EQ(helper::liveParticles(w.rt()).size(), 12u);
    EXPECT_TRUE(p.accepting());
    EXPECT_EQ(p.opened(), 1);
    EXPECT_EQ(w.hudRainbow(), "0");

    const pf::ObjectId group = p.group()->id();
    w.tap(p.collectButton());
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_EQ(w.hudRainbow(), "200");
    w.advance(300);
    EXPECT_EQ(w.engine().findById(group), nullptr);
}

TEST(GiftPopup, AnUnopenedPrizeIsKeptInTheSaveAndPaidOnceAtTheNextStart) {
    for (bool item : {false, true}) {
        SCOPED_TRACE(item ? "an item" : "Rainbow Cookies");
        test::TempDir dir;
        const std::filesystem::path docs = dir.path() / "Documents";
        {
            Gift g({.save = {{"LastGiftTime", kStart - 100}}, .documents = docs}, item ? spinOf(1) : kLosingDraw);
            const nlohmann::json expected = item ? nlohmann::json{{"item", "Gift1"}} : nlohmann::json{{"rainbow", 400}};
            EXPECT_EQ(settings::loadVar(g.world.rt(), customalertdailygift::kPendingKey), expected);
            settings::forceSave(g.world.rt());  // the game is suspended and never comes back
        }
        {
            BoostWorld w({.documents = docs});
            EXPECT_TRUE(settings::loadVar(w.rt(), customalertdailygift::kPendingKey).is_null());
            EXPECT_EQ(w.rainbow(), item ? 0 : 400);
            EXPECT_EQ(w.number("UnlockedShowcaseGift1", 0), item ? 1 : 0);
            settings::forceSave(w.rt());
        }
        BoostWorld again({.documents = docs});
        EXPECT_EQ(again.rainbow(), item ? 0 : 400);
    }

    // Opened, the prize is paid once and nothing stays behind.
    Gift g;
    g.open(0);
    EXPECT_TRUE(settings::loadVar(g.world.rt(), customalertdailygift::kPendingKey).is_null());
}

TEST(GiftPopup, APendingPrizeFromADamagedSaveIsPaidAtMostOnceAndNeverMoreThanAGiftHolds) {
    struct Case {
        nlohmann::json pending;
        double rainbow;
    } cases[] = {{{{"rainbow", 1e12}}, 1000}, {{{"rainbow", -50}}, 0}, {{{"rainbow", "lots"}}, 0}, {"text", 0},
                 {{{"item", "Bronze1"}}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending.dump());
        BoostWorld w({.save = {{customalertdailygift::kPendingKey, c.pending}}});
        EXPECT_EQ(w.rainbow(), c.rainbow);
        EXPECT_TRUE(settings::loadVar(w.rt(), customalertdailygift::kPendingKey).is_null());
        EXPECT_EQ(w.number("UnlockedShowcaseBronze1", 0), 0);
    }
}

// ---- pictures, looked at: two gifts as opened are the screen table's ------------------------------

TEST(GiftPopup, PicturesOfOneGiftTwoWithOneOpenedAndAWonItem) {
    auto tapGift = [](app::App& a) {
        pf::DisplayObject* gift = a.driver().firstByName("gift1");
        ASSERT_NE(gift, nullptr);
        const pf::Point c = pf::Driver::centre(*gift);
        a.driver().tap(c.x, c.y);
        a.driver().wait(700);
    };
    auto open = [](Runtime& rt) { (void)customalertdailygift::create(rt); };
    boosttest::takeShot({.file = "customalertdailygift_one.png",
                         .settings = {{"video.ready", "0"}},
                         .platform = "ios",
                         .open = open});
    boosttest::takeShot({.file = "customalertdailygift_two_opened.png", .open = open, .steps = tapGift});
    boosttest::takeShot({.file = "customalertdailygift_item.png",
                         .open = [](Runtime& rt) {
                             rt.globals().TESTING = true;
                             (void)customalertdailygift::create(rt);
                             rt.globals().TESTING = false;
                         },
                         .steps = [&](app::App& a) {
                             tapGift(a);
                             // The item's own announcement closed, the popup shows what it held.
                             a.driver().wait(400);
                             ASSERT_TRUE(a.driver().tapText("Close"));
                             a.driver().wait(400);
                         }});
}

}  // namespace
