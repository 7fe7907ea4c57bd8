// Boost fusion played as a player would: fill the ring from the picker, read the result and the
// price, fuse, watch the video, go back; and the timed variant across a move of the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/boostmanager.h"
#include "core/admanager.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/main.h"
#include "darkmilkworld.h"
#include "core/tipjarmanager.h"
#include "platform/display.h"
#include "prestige/fusionscreen.h"

namespace dd {
namespace {

using fusionscreen::FusionScreen;
using Kinds = std::vector<std::string>;

// Each entry stands for one ring slot in order: Fusion::fill puts element i into slot i + 1, so
// six entries fill the ring.
const Kinds kBronze(6, "BronzeCookie");
const Kinds kCrystal(6, "CrystalCookie");
// The mixed ring doubles as the list of every kind when a test checks that stock was taken or left
// alone.
const Kinds kOneOfEach{"BronzeCookie", "SilverCookie", "GoldCookie", "DiamondCookie", "PlatinumCookie", "CrystalCookie"};

// The dark and milk screens' world (answers to popups, saved numbers) on a chosen platform.
class World : public darkmilktest::World {
public:
    // The save is handed to the base at construction, so a test's balances and boost counts are
    // there before any screen opens. The platform matters to the video test, which asks for "ios"
    // instead of the default.
    explicit World(const nlohmann::json& save = nlohmann::json::object(), std::string platform = "simulator")
        : darkmilktest::World(save, test::TestGameOptions{.platform = std::move(platform)}) {}
};

// A world with the plain fusion screen already open, and 300 ms run so that taps can begin. The
// timed variant is opened by hand in its own test, since this constructor calls create().
struct Fusion {
    explicit Fusion(nlohmann::json save = nlohmann::json::object(), std::string platform = "simulator")
        : w(withStock(std::move(save)), std::move(platform)) {
        w.rt().globals().goingToFusionFrom = "secondarystructscreen";
        screen = &fusionscreen::create(w.rt());
        w.advance(300);
    }
    // Adds six of each kind, enough to fill the ring with any single one, but only where the save
    // has no entry, so a count the test gave itself (two gold, say) stays. Static, so that a test
    // without a Fusion can use it too.
    static nlohmann::json withStock(nlohmann::json save) {
        for (const char* k : {"BronzeCookie", "SilverCookie", "GoldCookie", "DiamondCookie", "PlatinumCookie",
                              "CrystalCookie"})
            if (!save.contains(std::string("Boost") + k)) save[std::string("Boost") + k] = 6;
        return save;
    }
    // Plays one slot at a time: tap the slot, let 250 ms pass, tap the kind in the picker, let 250
    // ms pass. Slots count from 1. Fewer than six kinds leave the later slots as they were.
    void fill(const Kinds& kinds) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            w.tap(screen->slotControl(static_cast<int>(i) + 1));
            w.advance(250);
            w.tap(screen->pickerControl(kinds[i]));
            w.advance(250);
        }
    }
    std::string result() { return screen->resultText()->text(); }
    // The owned count, unlike the screen's own count(), which drops as slots are filled. The two
    // differ until a fusion is paid for.
    double stock(const std::string& kind) { return boostmanager::getBoostAvailable(w.rt(), kind); }

    World w;
    // Points at the screen opened by the constructor and is not updated when another replaces it;
    // after that, look screens up by name.
    FusionScreen* screen = nullptr;
};

// Points add up over the slots: six bronze give 30 (5 each), six crystal 180 (30 each), one of
// each kind 105. The event factor multiplies the price alone: 64 becomes 128 while cupcakes and
// points stay put.
TEST(Fusion, TheRingShowsTheCupcakesAndThePriceOfItsSixBoosts) {
    struct Case {
        const Kinds* kinds;
        double eventPrice;
        const char* plus;
        const char* price;
        double points;
    } cases[] = {
        {&kBronze, 1, "+1", "64", 30},
        {&kCrystal, 1, "+245", "8,304", 180},
        {&kOneOfEach, 1, "+16", "945", 105},
        {&kBronze, 2, "+1", "128", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        Fusion f;
        // Set after the screen was built but before the ring is filled, so the price has to be
        // worked out with the current factor, not one kept from opening.
        f.w.rt().globals().eventFusionPrice = c.eventPrice;
        f.fill(*c.kinds);
        EXPECT_TRUE(f.screen->full());
        EXPECT_EQ(f.result(), c.plus);
        EXPECT_EQ(f.screen->priceText()->text(), c.price);
        EXPECT_EQ(f.screen->fusionPoints(), c.points);
        EXPECT_TRUE(f.screen->fuseGroup()->isVisible);
    }
}

TEST(Fusion, FusingTakesThePriceAndOneBoostASlotAndPaysTheCupcakesOrDoesNothingWhenShort) {
    // One balance exactly equal to the price and one a single unit short, to pin down that
    // equality is enough to pay.
    for (double balance : {945.0, 944.0}) {
        SCOPED_TRACE(balance);
        Fusion f(nlohmann::json{{"PlayerCurrencyHard", balance}, {"FusionPoints", 10}});
        f.fill(kOneOfEach);
        // Read before the tap, so the checks below measure only what the fusion itself added.
        const double cupcakes = currencymanager::getCurrencyAvailablePrestige(f.w.rt());
        const double jar = tipjarmanager::getTipJarValue(f.w.rt());
        f.w.tap(f.screen->fuseButton());
        const bool paid = balance >= 945;
        EXPECT_EQ(f.w.played(paid ? "buy" : "notenough"), 1);
        EXPECT_EQ(currencymanager::getCurrencyAvailableHard(f.w.rt()), paid ? 0 : balance);
        for (const std::string& k : kOneOfEach) EXPECT_EQ(f.stock(k), paid ? 5 : 6) << k;
        EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(f.w.rt()), cupcakes + (paid ? 16 : 0));
        // The 105 points of the mixed ring go on top of the 10 in the save, giving 115; a refused
        // fusion leaves the 10.
        EXPECT_EQ(f.w.saved("FusionPoints"), paid ? 115 : 10);
        EXPECT_EQ(f.w.saved("PrestigeCurrencyFused"), paid ? 16 : 0);
        EXPECT_EQ(f.w.saved("StatFusionsCompleted"), paid ? 1 : 0);
        EXPECT_EQ(tipjarmanager::getTipJarValue(f.w.rt()) > jar, paid);
        EXPECT_EQ(f.w.lastEvent("Fused_Boosts") != nullptr, paid);
        if (!paid) continue;
        // The animation: one small cupcake a frame, as many as were won, then "New Fusion?".
        EXPECT_FALSE(f.screen->acting());
        // For 16 cupcakes this is 1000 + 320 + 1100 = 2420 ms. The middle part grows with the
        // number won, so a ring worth more needs a longer wait.
        f.w.advance(1000 + 16 * 20 + 1100);
        EXPECT_TRUE(f.screen->acting());
        EXPECT_TRUE(f.screen->newFusionControl()->isVisible);
        f.w.advance(1600);
        EXPECT_EQ(f.w.driver().findByName("flyingCupcake").size(), 0u);  // all risen and gone
        f.w.tap(f.screen->newFusionControl());
        f.w.advance(400);
        EXPECT_NE(f.w.named("fusionscreen"), nullptr);
        // Exactly one, so the new fusion replaced the old screen instead of opening on top of it.
        EXPECT_EQ(f.w.driver().findByName("fusionscreen").size(), 1u);
    }
}

// With two gold owned, two slots use them up and the third pick is refused: a notice appears, slot
// 3 stays "none" and the picker stays open.
TEST(Fusion, AKindRunsOutAndReplacingGivesItsCountBack) {
    Fusion f(nlohmann::json{{"BoostGoldCookie", 2}});
    f.fill({"GoldCookie", "GoldCookie"});
    EXPECT_EQ(f.screen->count("GoldCookie"), 0);
    f.w.tap(f.screen->slotControl(3));
    f.w.advance(250);
    f.w.tap(f.screen->pickerControl("GoldCookie"));
    EXPECT_EQ(f.w.alerts().back().title, "No Boosts");
    EXPECT_EQ(f.w.alerts().back().message, "Get more boosts to fuse them together!");
    EXPECT_EQ(f.screen->slotKind(3), "none");
    EXPECT_TRUE(f.screen->pickerOpen());
    f.w.answer("no");
    f.w.advance(300);
    // No second tap on slot 3 is needed, because the refused pick left the picker open for it.
    f.w.tap(f.screen->pickerControl("BronzeCookie"));
    f.w.advance(250);
    // Slot 1 given another kind: the gold one goes back to the picker.
    f.w.tap(f.screen->slotControl(1));
    f.w.advance(250);
    f.w.tap(f.screen->pickerControl("SilverCookie"));
    // Two owned less the one still in slot 2 leaves 1. Silver falls from 6 to 5, while the owned
    // gold is still 2, as nothing has been fused.
    EXPECT_EQ(f.screen->count("GoldCookie"), 1);
    EXPECT_EQ(f.screen->count("SilverCookie"), 5);
    EXPECT_EQ(f.stock("GoldCookie"), 2);
}

TEST(Fusion, BackWithSlotsFilledChangesNoStockAndOpensTheOpenerFromTheLeft) {
    // The SPECIAL list by its name in the table, and as the fallback for an opener it does not know.
    for (const char* from : {"secondarystructscreen", "nosuchscreen", ""}) {
        SCOPED_TRACE(from);
        Fusion f;
        // Replaces the opener set by the Fusion constructor, before back is tapped.
        f.w.rt().globals().goingToFusionFrom = from;
        f.fill({"CrystalCookie", "GoldCookie", "BronzeCookie"});
        f.w.tap(f.screen->backButton());
        pf::DisplayObject* list = f.w.named("secondarystructscreen");
        ASSERT_NE(list, nullptr);
        // Only 40 ms in, the list is still sliding and its x is negative; 400 ms later it must
        // rest at 0.
        f.w.advance(40);
        EXPECT_LT(list->x, 0) << "it comes in from the left";
        f.w.advance(400);
        for (const std::string& k : kOneOfEach) EXPECT_EQ(f.stock(k), 6) << k;
        EXPECT_EQ(f.w.named("fusionscreen"), nullptr);
        EXPECT_EQ(list->x, 0);
    }
}

// In each case the popup flag and the blocker go up once the question is answered "yes", and both
// must be down again by endsByMs, or the player would be left with a blocked screen.
TEST(Fusion, TheVideoReleasesTheScreenOnEveryOutcomeAndRaisesTheCupcakesOnlyForAReward) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> config;
        // Counted from the "yes". The unanswered video ends only through the admanager timeout, so
        // its limit is built from that constant with 100 ms to spare.
        double endsByMs;
        bool rewards;
    } cases[] = {
        {"rewarded", {}, 1000 + 3100, true},
        {"failed", {{"video.result", "fail"}}, 1000 + 300, false},
        {"no answer", {{"video.result", "close"}}, 1000 + admanager::kVideoEndTimeoutMs + 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fusion f(nlohmann::json::object(), "ios");
        for (const auto& [k, v] : c.config) f.w.game().config().set(k, v);
        f.fill(kBronze);
        EXPECT_EQ(f.result(), "+1");
        f.w.tap(f.screen->videoControl());
        f.w.answer("yes");
        EXPECT_TRUE(f.w.rt().globals().showingSpotreelPopup);
        EXPECT_TRUE(blockers::isActive(f.w.rt()));
        EXPECT_NE(f.w.lastEvent("Watch_Video_Fusion"), nullptr);
        f.w.advance(c.endsByMs);
        EXPECT_FALSE(f.w.rt().globals().showingSpotreelPopup);
        EXPECT_FALSE(blockers::isActive(f.w.rt()));
        EXPECT_TRUE(f.screen->acting());
        EXPECT_EQ(f.screen->rewarded(), c.rewards);
        EXPECT_EQ(f.result(), c.rewards ? "+2" : "+1");
    }
}

// Both endings must pay the same single cupcake, count one fusion and clear the pending amount;
// they differ in the extra charge and in when the payment comes.
TEST(Fusion, TheTimedVariantPaysWhenItsTimeIsUpOrAtOnceWhenFinished) {
    // 128 s is 2 min 8 s; 16608 s is 4 h (14400) + 36 min (2160) + 48 s. They are twice the plain
    // prices 64 and 8,304 of the bronze and crystal rings.
    EXPECT_EQ(fusionscreen::durationText(128), "00h 02m 08s");
    EXPECT_EQ(fusionscreen::durationText(16608), "04h 36m 48s");
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish);
        World w(Fusion::withStock({{"PlayerCurrencyHard", 10000}}));
        w.rt().globals().goingToFusionFrom = "secondarystructscreen";
        FusionScreen* s = &fusionscreen::createTimed(w.rt());
        w.advance(300);
        for (int n = 1; n <= 6; ++n) {
            w.tap(s->slotControl(n));
            w.advance(250);
            w.tap(s->pickerControl("BronzeCookie"));
            w.advance(250);
        }
        EXPECT_EQ(s->priceText()->text(), "00h 02m 08s");
        w.tap(s->fuseButton());
        // Starting costs 32, half the plain price of 64, and takes all six bronze boosts at once.
        // The cupcake is only noted under the pending key until the time is up.
        EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 10000 - 32);
        EXPECT_EQ(boostmanager::getBoostAvailable(w.rt(), "BronzeCookie"), 0);
        EXPECT_EQ(w.saved(fusionscreen::kPendingCupcakesKey), 1);
        // Read after the start, so the one cupcake expected at the end can only come from the
        // payout.
        const double cupcakes = currencymanager::getCurrencyAvailablePrestige(w.rt());
        w.advance(1000);
        EXPECT_EQ(s->priceText()->text(), "00h 02m 07s");
        if (finish) {
            // While the time runs, the same button offers to finish at once; "yes" costs another
            // 32 with 127 s still to go.
            w.tap(s->fuseButton());
            EXPECT_EQ(w.alerts().empty(), true);  // a question, not a notice
            w.answer("yes");
            EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 10000 - 32 - 32);
        } else {
            // Away from the screen while the clock moves on, then back.
            w.tap(s->backButton());
            w.advance(400);
            // 200 s is more than the 127 s left, so the fusion is due, yet the balance does not
            // move while the screen is closed.
            w.game().clock().jump(200);
            EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(w.rt()), cupcakes);
            // Opening the timed screen again is what pays the finished fusion. The pointer is
            // taken anew because the earlier screen was left.
            s = &fusionscreen::createTimed(w.rt());
            w.advance(300);
        }
        EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(w.rt()), cupcakes + 1);
        EXPECT_EQ(w.saved("StatFusionsCompleted"), 1);
        EXPECT_EQ(w.saved(fusionscreen::kPendingCupcakesKey), 0);
    }
}

}  // namespace
}  // namespace dd
