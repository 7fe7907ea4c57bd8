// Gift prizes: which popup grants which category and through what, the amount texts, and the
// single-gift popup that opens its gift with the royal build-up.
#include <gtest/gtest.h>

#include "catalogue/dailygiftlist.h"
#include "core/currencymanager.h"
#include "daily/dailygiftactualold.h"
#include "daily/giftprize.h"
#include "daily/giftworld.h"
#include "support/hud.h"

using namespace dd;
using giftprize::Giver;
using gifttest::GiftWorld;

namespace {

// Each category and giver pair is checked against nine save keys, so a grant that lands on a
// second key fails as surely as one that lands nowhere. No giver accepts a blueprint here, and the
// last row shows that the match is case-sensitive: "RainbowCookie" gives nothing.
TEST(GiftPrizes, EachPopupGrantsItsOwnColumnOfCategoriesAndNothingElse) {
    struct Case {
        const char* category;
        const char* raises;  // the one save key a grant changes
        bool threeGift, royalGift, news;
    } cases[] = {
        {"rainbowcookie", "PlayerCurrencyHard", true, true, true},
        {"candy", "PlayerCurrencyCandy", true, true, false},
        {"goldcookie", "BoostGoldCookie", true, true, true},
        {"silvercookie", "BoostSilverCookie", true, true, true},
        {"bronzecookie", "BoostBronzeCookie", true, true, true},
        {"diamondcookie", "BoostDiamondCookie", true, true, true},
        {"platinumcookie", "BoostPlatinumCookie", true, true, true},
        {"crystalcookie", "BoostCrystalCookie", true, false, false},
        {"blueprint", "TeleporterPiece7", false, false, false},
        {"RainbowCookie", "PlayerCurrencyHard", false, false, false},
    };
    // A blueprint's value is the number of its piece, so the 7 in TeleporterPiece7 has to stay
    // equal to the amount granted below.
    const char* keys[] = {"PlayerCurrencyHard", "PlayerCurrencyCandy", "BoostGoldCookie", "BoostSilverCookie",
                          "BoostBronzeCookie", "BoostDiamondCookie", "BoostPlatinumCookie", "BoostCrystalCookie",
                          "TeleporterPiece7"};
    for (const Case& c : cases) {
        for (auto [giver, accepts] : {std::pair{Giver::ThreeGift, c.threeGift}, std::pair{Giver::RoyalGift, c.royalGift},
                                      std::pair{Giver::News, c.news}}) {
            SCOPED_TRACE(std::string(c.category) + " giver " + std::to_string(static_cast<int>(giver)));
            // A new world for each giver, or a category accepted twice would read 14 instead of 7.
            GiftWorld w;
            giftprize::grantGiftPrize(w.rt(), c.category, 7, giftprize::accepted(giver));
            // The fallback 0 makes a key that was not written read like an untouched balance; the
            // helper's own default of -1 would fail here.
            for (const char* key : keys)
                EXPECT_EQ(w.number(key, 0), accepts && std::string(key) == c.raises ? 7 : 0) << key;
        }
    }
}

TEST(GiftPrizes, AGainBelowOneReachesTheBalanceButNotTheLifetimeTotal) {
    GiftWorld w;
    giftprize::grantGiftPrize(w.rt(), "rainbowcookie", 0.5, giftprize::accepted(Giver::News));
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 0.5);
    EXPECT_EQ(w.number("LifetimeCurrencyHard", 0), 0);
    // The lifetime total reads 3 and not 3.5 afterwards: the earlier half was left out, not saved
    // up for later.
    giftprize::grantGiftPrize(w.rt(), "rainbowcookie", 3, giftprize::accepted(Giver::News));
    EXPECT_EQ(w.number("LifetimeCurrencyHard", 0), 3);
}

TEST(GiftPrizes, AmountsShowAsPlainDigits) {
    EXPECT_EQ(giftprize::amountText(0), "+0");
    EXPECT_EQ(giftprize::amountText(36600), "+36600");
    EXPECT_EQ(giftprize::amountText(1234567890123), "+1234567890123");
    // Both results are twice the base times one plus the boost: 2 * 5000 * 3.66 = 36600, and 2 *
    // 50 * 1 = 100.
    EXPECT_EQ(giftprize::threeGiftAmount(5000, 2.66), 36600);
    EXPECT_EQ(giftprize::threeGiftAmount(50, 0), 100);
}

TEST(GiftPrizes, TheRevealGrowsInAfterItsDelayAndDrawsADoubledPrizeTwice) {
    GiftWorld w;
    pf::Group* parent = w.rt().engine().newGroup();
    // Side by side, the two pictures stand 64 points apart, their own size, so they touch without
    // covering each other; overlapping ones are only 14 apart.
    struct Case {
        giftprize::RevealLook look;
        std::vector<double> pictureX;
        double textX;
    } cases[] = {
        {giftprize::RevealLook::Single, {0}, 0},
        {giftprize::RevealLook::Overlapping, {-7, 7}, 5},
        {giftprize::RevealLook::SideBySide, {-32, 32}, 0},
    };
    for (const Case& c : cases) {
        pf::Group* g = giftprize::showPrizeReveal(w.rt(), parent, 100, 50,
                                                  {.cookieItemName = "NoSuchDessert", .amount = 12, .look = c.look});
        std::vector<double> xs;
        pf::Text* text = nullptr;
        // The positions are collected in child order, so the left picture has to be added before
        // the right one.
        for (int i = 0; i < g->numChildren(); ++i) {
            if (g->child(i)->name == "prizePicture") xs.push_back(g->child(i)->x);
            if (g->child(i)->kind() == pf::Kind::Text) text = static_cast<pf::Text*>(g->child(i));
        }
        EXPECT_EQ(xs, c.pictureX);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "+12");
        EXPECT_EQ(text->x, c.textX);
        EXPECT_GT(text->y, 32);  // under the 64-point picture
        EXPECT_EQ(g->xScale, 0.1);
    }
    // Time has stood still since the reveals were built. After 190 ms the first one still has its
    // starting scale, so the delay is not over; by 1440 ms it has its full size.
    w.advance(190);
    EXPECT_EQ(parent->child(0)->xScale, 0.1);
    w.advance(1250);
    EXPECT_EQ(parent->child(0)->xScale, 1);
}

// The first beam comes at 500 ms and the next gap is 465. Each gap is then 35 shorter, down to
// 115; the next would be 80, so it is held at 100, as are the rest up to 4090.
TEST(GiftPrizes, SixteenBeamsEachShorterApartButNeverUnderATenthOfASecond) {
    EXPECT_EQ(giftprize::LongOpening::beamTimes(),
              (std::vector<double>{500, 965, 1395, 1790, 2150, 2475, 2765, 3020, 3240, 3425, 3575, 3690, 3790, 3890,
                                   3990, 4090}));
}

// ---- the single-gift popup ---------------------------------------------------------------------

struct SingleGift : GiftWorld {
    using GiftWorld::GiftWorld;
    // Tests use the returned reference only while the popup is up; whether it has closed is asked
    // of the driver by name.
    dailygiftactualold::SingleGiftPopup& build(int day) {
        auto& p = dailygiftactualold::create(rt(), day);
        advance(320);
        return p;
    }
};

TEST(SingleGiftPopup, TheLongOpeningRevealsTwiceTheRowAndOnlyThenCloses) {
    SingleGift w;
    auto& p = w.build(3);
    EXPECT_EQ(w.number("StatDailyGiftOpen"), 1);  // at build, before any tap
    EXPECT_EQ(w.lastEvent("Open_Daily_Gift")->params["day"], "3");
    w.driver().tap(10, 10);  // the dim layer: nothing yet
    EXPECT_NE(w.driver().firstByName("dailygiftactualold"), nullptr);

    w.tap(p.gift());
    EXPECT_TRUE(p.tapped());
    // Just past the last beam at 4090 ms, so all sixteen are there, each with its own impact
    // sound, and the flash has not come yet.
    w.advance(4100);
    EXPECT_EQ(w.driver().findByName("beam").size(), 16u);
    EXPECT_EQ(w.played("burstimpact"), 16);
    EXPECT_FALSE(p.closeButton()->isVisible);
    w.advance(120);  // the flash
    EXPECT_TRUE(p.closeButton()->isVisible);
    EXPECT_EQ(w.played("burstexplosion"), 1);
    // The prize is paid with the reveal, not with the tap or the flash.
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);
    w.advance(100);  // the reveal
    EXPECT_EQ(p.subtitle()->text(), "Congratulations!");
    EXPECT_TRUE(w.shows("+300"));
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 300);
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "300");
    EXPECT_TRUE(w.driver().findByName("beam").empty());
    // The button has been visible since the flash, but taps do nothing until input() turns true
    // after the fade.
    w.tap(p.closeButton());  // the circle still fades
    EXPECT_NE(w.driver().firstByName("dailygiftactualold"), nullptr);
    w.advance(2050);
    EXPECT_TRUE(p.input());
    // The same spot on the dim layer that did nothing before the opening now closes the popup.
    w.driver().tap(10, 10);
    w.advance(300);
    EXPECT_EQ(w.driver().firstByName("dailygiftactualold"), nullptr);
    EXPECT_EQ(w.number("StatDailyGiftOpen"), 1);
}

TEST(SingleGiftPopup, ABlueprintRowMarksItsPieceOnceThenGivesItsFallback) {
    SingleGift w;
    // Day 5 is index 4 of the table. The row must be taken by reference and changed before the
    // popup is built, or the popup would still show the original prize.
    auto& row = w.rt().get<dailyGiftList::State>().tables[0][4];
    row.category = "blueprint";
    row.value = 3;
    row.altValue = 250;
    // The first visit finds piece 3 missing and marks it; the second finds it owned and pays 250.
    // Paying on both visits, or doubling the fallback, would give 500.
    for (int visit = 0; visit < 2; ++visit) {
        auto& p = w.build(5);
        w.tap(p.gift());
        w.advance(4400);
        w.advance(2050);
        w.tap(p.closeButton());
        w.advance(300);
    }
    EXPECT_EQ(w.number("TeleporterPiece3"), 1);
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 250);  // the fallback, unchanged, on the second visit only
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "250");
}

}  // namespace
