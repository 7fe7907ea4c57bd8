// The cookie sets played headless on seeded saves: the set data and its prices, packs of 1, 5
// and 25 settled at the BUY touch and revealed afterwards (or skipped), a shortfall, ANOTHER? at
// the new price, the set thresholds, the one-pack form, the set list and grid, and the set levels
// a prestige keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue/cookielist.h"
#include "catalogue/cookiesets.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "portalworld.h"
#include "core/tipjarmanager.h"
#include "prestige/buycookieset.h"
#include "prestige/cookiesetinfo.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "shops/changebuyspeedquick.h"

using namespace dd;
using namespace dd::portaltest;

namespace {

namespace pack = buycookieset;

// Adds up the live records, not the save, so a test can count level-ups without knowing which
// desserts were drawn.
double levelsOf(Runtime& rt, const cookieList::CookieSetRecord& set) {
    double sum = 0;
    for (const std::string& key : set.cookiesInSet) sum += cookieList::record(rt, key).level;
    return sum;
}

struct SetWorld : PortalWorld {
    explicit SetWorld(const Save& save = {}) : PortalWorld(save) {}
    cookieList::CookieSetRecord& set(const char* key) { return cookieList::cookieSet(rt(), key); }
    // The 300 ms take the screen past its slide-in, during which the quantity toggle does not
    // answer.
    pack::PackScreen& openPack(const char* key, bool onePack = false) {
        pack::PackScreen& p = onePack ? buycookiesetone::create(rt(), key) : pack::create(rt(), key);
        advance(300);
        return p;
    }
    // Sets the balance to exactly this amount, whatever was there, by passing the difference.
    void give(double cookies) { game::modifyCookieCount(rt(), cookies - game::getCookieCount(rt())); }
    int played(const char* effect) { return game().timesPlayed(effect); }
    // Walks up to the root: one hidden or fully transparent ancestor makes the object count as not
    // shown. A null object has no ancestor to fail on and counts as shown.
    bool shown(const pf::DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->isVisible || o->alpha == 0) return false;
        return true;
    }
};

TEST(CookieSetData, ThirteenSetsOfEightCatalogueDessertsPricedFromTheirDearest) {
    SetWorld w;
    Runtime& rt = w.rt();
    ASSERT_EQ(cookieList::setTable(rt).size(), 13u);
    for (std::string_view key : cookieList::kSetOrder) {
        SCOPED_TRACE(std::string(key));
        const cookieList::CookieSetRecord& s = cookieList::cookieSet(rt, key);
        EXPECT_EQ(s.name, key);
        EXPECT_FALSE(s.displayName.empty());
        ASSERT_EQ(s.cookiesInSet.size(), 8u);
        // Eight different keys: a duplicate would shrink the std::set below the list's own size.
        EXPECT_EQ(std::set<std::string>(s.cookiesInSet.begin(), s.cookiesInSet.end()).size(), 8u);
        double dearest = 0;
        for (const std::string& d : s.cookiesInSet) dearest = std::max(dearest, cookieList::record(rt, d).cost);
        // A first pack costs ten times the cost of the set's dearest dessert, so a change to that
        // dessert's cost must carry over to the set.
        EXPECT_EQ(s.baseCost, 10 * dearest);
        EXPECT_EQ(s.costIncrement, 1.15);
        EXPECT_EQ(s.packsOpened, 0);
        // The picture name is the key in lower case: Classic gives Package_classic.png.
        EXPECT_EQ(cookieList::packagePicture(key), "Package_" + [&] {
            std::string l(key);
            for (char& c : l) c = static_cast<char>(std::tolower(c));
            return l;
        }() + ".png");
    }
    EXPECT_EQ(cookieList::cookieSet(rt, "Classic").cookiesInSet.front(), "ChocolateChip");
    // An unknown key gives null from findSet but throws from cookieSet, so code with an unsure key
    // needs the former.
    EXPECT_EQ(cookieList::findSet(rt, "Nope"), nullptr);
    EXPECT_THROW((void)cookieList::cookieSet(rt, "Nope"), std::out_of_range);
}

TEST(CookieSetData, PricesCountsAndTextsOfThePacks) {
    cookieList::CookieSetRecord s{.baseCost = 1000, .costIncrement = 1.15, .packsOpened = 3};
    // Each pack raises the price of the next, also within one purchase. With three opened, the
    // next costs 1000 * 1.15^3 = 1520.875 and the one after 1749.00625, so two cost 3269.88125.
    const double p3 = 1000 * std::pow(1.15, 3), p4 = p3 * 1.15;
    EXPECT_DOUBLE_EQ(cookieList::packPrice(s, 1), p3);
    EXPECT_DOUBLE_EQ(cookieList::packPrice(s, 2), p3 + p4);
    double five = 0;
    for (int i = 0; i < 5; ++i) five += 1000 * std::pow(1.15, 3 + i);
    EXPECT_DOUBLE_EQ(cookieList::packPrice(s, 5), five);

    struct Case {
        int levelUps;
        const char* banner;
    } cases[] = {{0, "+0%"}, {1, "+100%"}, {9, "+900%"}, {40, "+4,000%"}, {225, "+22,500%"}};
    // A level-up is worth 100%, so 225 of them, the 9 * 25 of the largest purchase, show as
    // +22,500%.
    for (const Case& c : cases) EXPECT_EQ(pack::bannerText(c.levelUps), c.banner);
    EXPECT_EQ(pack::infoText(pack::Form::Packs, "Nutty"),
              "Each pack you buy contains 9 random upgrades for cookies in the Nutty set.\n\nEach upgrade increases "
              "the value of the cookie by 100%.\n\nYou DON'T lose these upgrades when you restart the game for "
              "Cupcakes.");
    EXPECT_EQ(pack::infoText(pack::Form::OnePack, "Nutty"),
              "Each pack you buy contains 9 random upgrades for cookies in the Nutty set.\n\nYou DON'T lose these "
              "upgrades when you restart the game for Cupcakes.");
}

TEST(CookieSetData, SavedLevelsAndPacksAreReadByType) {
    // Negative numbers and text count as 0 and 2.9 is cut to 2; d7 has no entry and is 0 as well.
    SetWorld w({{"LevelCookied3", 7}, {"LevelCookied4", -2}, {"LevelCookied5", "x"}, {"LevelCookied6", 2.9},
                {"PackOpenFancy", 4}, {"PackOpenNutty", -1}});
    EXPECT_EQ(cookieList::record(w.rt(), "d3").level, 7);
    EXPECT_EQ(cookieList::record(w.rt(), "d4").level, 0);
    EXPECT_EQ(cookieList::record(w.rt(), "d5").level, 0);
    EXPECT_EQ(cookieList::record(w.rt(), "d6").level, 2);
    EXPECT_EQ(cookieList::record(w.rt(), "d7").level, 0);
    EXPECT_EQ(w.set("Fancy").packsOpened, 4);
    EXPECT_EQ(w.set("Nutty").packsOpened, 0);
}

TEST(CookiePack, PacksOfOneFiveAndTwentyFiveSettleAtTheTouchAndRevealAfterwards) {
    for (int q : {1, 5, 25}) {
        SCOPED_TRACE(q);
        SetWorld w({{"CookiePackSpeed", q}, {"TipJarValue", 0}});
        cookieList::CookieSetRecord& set = w.set("Chocolatey");
        const double price = cookieList::packPrice(set, q);
        pack::PackScreen& p = w.openPack("Chocolatey");
        EXPECT_EQ(p.quantity(), q);
        EXPECT_EQ(p.price(), price);
        // Exactly the price, so that the balance must fall to 0.
        w.give(price);
        const double jar = tipjarmanager::getTipJarValue(w.rt());
        w.tap(p.buyButton());

        // Everything is settled before anything is shown.
        EXPECT_EQ(w.cookies(), 0);
        // Nine level-ups for each pack, so 9, 45 and 225, found alike in the live records, the
        // save and the screen's own list of draws.
        EXPECT_EQ(levelsOf(w.rt(), set), 9.0 * q);
        double saved = 0;
        for (const std::string& d : set.cookiesInSet) saved += w.number("LevelCookie" + d);
        EXPECT_EQ(saved, 9.0 * q);
        EXPECT_EQ(w.number("PackOpenChocolatey"), q);
        EXPECT_EQ(set.packsOpened, q);
        // A pack adds 40 to the tip jar and the amount is doubled: five packs add 400.
        EXPECT_EQ(tipjarmanager::getTipJarValue(w.rt()) - jar, 2 * 40.0 * q) << "doubled for members";
        int drawn = 0;
        for (int n : p.levelUps()) drawn += n;
        EXPECT_EQ(drawn, 9 * q);
        EXPECT_EQ(p.stage(), pack::Stage::Opening);
        EXPECT_FALSE(p.backEnabled());
        EXPECT_FALSE(w.shown(p.backButton()));
        EXPECT_FALSE(w.shown(p.toggle()->group()));
        EXPECT_FALSE(w.shown(p.priceText()));
        for (const auto& s : p.slots()) EXPECT_FALSE(w.shown(s.picture));

        // The shrink, then nine ticks of 120 ms; the last slot shows at the eighth.
        w.advance(500 + 120 * 8 + 20);
        EXPECT_EQ(p.stage(), pack::Stage::Opening);
        for (const auto& s : p.slots()) EXPECT_TRUE(w.shown(s.picture));
        w.advance(120);
        EXPECT_EQ(p.stage(), pack::Stage::Finished);
        // One sound for each of the eight slots, however many packs were bought; the ninth tick,
        // which ends the opening, adds none.
        EXPECT_EQ(w.played("getcookie"), 8);
        for (std::size_t i = 0; i < p.slots().size(); ++i) {
            EXPECT_TRUE(w.shown(p.slots()[i].text));
            EXPECT_EQ(p.slots()[i].text->text(), pack::bannerText(p.levelUps()[i]));
        }
        EXPECT_TRUE(w.shown(p.anotherButton()));
        EXPECT_TRUE(p.backEnabled());
        EXPECT_TRUE(w.shown(p.backButton()));
    }
}

TEST(CookiePack, ASkipRightAfterTheShrinkRevealsEverySlotAtOnceAndNoneBefore) {
    SetWorld w;
    pack::PackScreen& p = w.openPack("Classic");
    w.give(p.price());
    w.tap(p.buyButton());
    // 250 ms is half the 500 ms shrink; the further 260 ms below bring it to 510, just past the
    // end.
    w.advance(250);
    w.tap(p.panel());
    EXPECT_EQ(p.stage(), pack::Stage::Opening) << "no skip before the shrink ends";
    EXPECT_FALSE(p.skipArmed());
    w.advance(260);
    ASSERT_TRUE(p.skipArmed());
    w.tap(p.panel());
    EXPECT_EQ(p.stage(), pack::Stage::Finished);
    // A skip leaves the step at 10, past the nine ticks, so a timer still running would show as a
    // change in it or in the sounds.
    EXPECT_EQ(p.revealStep(), 10);
    for (const auto& s : p.slots()) {
        EXPECT_TRUE(w.shown(s.picture));
        EXPECT_TRUE(w.shown(s.text));
        EXPECT_FALSE(w.shown(s.mystery));
    }
    EXPECT_TRUE(w.shown(p.anotherButton()));
    // The reveal timer was cancelled: no step runs again.
    const int sounds = w.played("getcookie");
    w.advance(2000);
    EXPECT_EQ(w.played("getcookie"), sounds);
    EXPECT_EQ(p.revealStep(), 10);
}

TEST(CookiePack, AShortfallChangesNothingButTheFeedback) {
    SetWorld w;
    pack::PackScreen& p = w.openPack("Fruit");
    const double short_ = p.price() / 2;
    w.give(short_);
    w.tap(p.buyButton());
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_FALSE(w.driver().findByText("Not enough cookies!").empty());
    EXPECT_EQ(p.stage(), pack::Stage::AtRest);
    EXPECT_EQ(w.cookies(), short_);
    EXPECT_EQ(levelsOf(w.rt(), w.set("Fruit")), 0);
    // The fallback -1 tells an absent key from a stored 0, which would fail here.
    EXPECT_EQ(w.number("PackOpenFruit", -1), -1) << "nothing saved";
    EXPECT_EQ(p.priceText()->fill.r, pack::kShortRed.r);
    w.advance(2100);
    EXPECT_TRUE(w.driver().findByText("Not enough cookies!").empty()) << "the float rose and went";
}

TEST(CookiePack, TheToggleAnswersOnlyAtRestAndAnotherOpensTheNextPrice) {
    SetWorld w;
    cookieList::CookieSetRecord& set = w.set("Cosmic");
    // Created directly, since openPack would wait out the slide-in that the first toggle tap
    // needs.
    pack::PackScreen& first = pack::create(w.rt(), "Cosmic");
    w.tap(first.toggle()->group());
    EXPECT_EQ(first.quantity(), 1) << "not while it slides in";
    w.advance(300);
    w.tap(first.toggle()->group());
    EXPECT_EQ(first.quantity(), 5);
    EXPECT_EQ(w.number("CookiePackSpeed"), 5);
    EXPECT_DOUBLE_EQ(first.price(), cookieList::packPrice(set, 5));
    w.give(first.price());
    w.tap(first.buyButton());
    w.tap(first.toggle()->group());
    EXPECT_EQ(w.number("CookiePackSpeed"), 5) << "hidden after BUY";
    // Longer than the whole opening, 500 + 9 * 120 = 1580 ms.
    w.advance(2000);
    ASSERT_EQ(first.stage(), pack::Stage::Finished);
    w.tap(first.anotherButton());
    w.advance(700);
    // The second screen is looked up by name, because first refers to the screen that has left.
    auto screens = w.driver().findByName("buycookieset");
    ASSERT_EQ(screens.size(), 1u) << "the old screen left, a new one came";
    // The new screen reads x5 again, at the price after five packs, its slots hidden.
    auto prices = w.driver().findByName("packPrice");
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(static_cast<pf::Text*>(prices.front())->text(), numberformat::formatNumber(cookieList::packPrice(set, 5)));
    EXPECT_DOUBLE_EQ(cookieList::packPrice(set, 1), set.baseCost * std::pow(set.costIncrement, 5));
    EXPECT_TRUE(w.shown(prices.front()));
    for (auto* o : w.driver().findByName("slotText")) EXPECT_FALSE(w.shown(o));
}

TEST(CookiePack, EveryThresholdTheLowestLevelReachesIsUnlockedTogether) {
    Save save;
    // These are the set's eight desserts, each at 40. Nine level-ups cannot take the lowest level
    // below 40 or lift it near 60, so the outcome does not hang on the draw.
    for (const char* d : {"d3", "d6", "d14", "d16", "d37", "d47", "d51", "d67"}) save.push_back({std::string("LevelCookie") + d, 40});
    SetWorld w(save);
    pack::PackScreen& p = w.openPack("Chocolatey");
    w.give(p.price());
    w.tap(p.buyButton());
    w.advance(2000);
    ASSERT_EQ(p.stage(), pack::Stage::Finished);
    for (int n : {10, 20, 40}) EXPECT_EQ(w.number("ACHSetChocolatey" + std::to_string(n)), 1) << n;
    for (int n : {60, 80, 100}) EXPECT_EQ(w.number("ACHSetChocolatey" + std::to_string(n)), 0) << n;
}

TEST(CookiePack, BackWaitsForThePackAndBringsTheKeptDessertsPanel) {
    SetWorld w;
    pack::PackScreen& p = w.openPack("Nutty");
    w.give(p.price());
    w.tap(p.buyButton());
    // Pressed during the shrink: with Back disabled, it neither clicks nor leaves.
    w.driver().key("back");
    w.advance(100);
    EXPECT_EQ(w.played("click"), 0) << "Back is disabled while the pack opens";
    w.advance(2000);
    // The desserts panel is kept but transparent while the pack screen is up, and Back must bring
    // this same panel into view again.
    const game::Panels& panels = game::state(w.rt()).display.panels;
    ASSERT_TRUE(panels.actualcookiescreen.has_value());
    ASSERT_EQ(panels.actualcookiescreen->group->alpha, 0);
    w.driver().key("back");
    w.advance(600);
    EXPECT_EQ(w.played("click"), 1);
    EXPECT_TRUE(w.driver().findByName("buycookieset").empty());
    EXPECT_GT(panels.actualcookiescreen->group->alpha, 0) << "the kept panel is in view";
}

TEST(CookiePack, TheOnePackFormGivesNineLevelUpsAndTheHighestThresholdOnly) {
    Save save;
    for (const char* d : {"d13", "d18", "d25", "d26", "d35", "d46", "d78", "d80"}) save.push_back({std::string("LevelCookie") + d, 20});
    SetWorld w(save);
    pack::PackScreen& p = w.openPack("Fancy", true);
    ASSERT_EQ(p.slots().size(), 9u);
    EXPECT_EQ(p.toggle(), nullptr);
    // Half the price first, to see the shortfall; this form answers with Keep Going! where the
    // other says Not enough cookies!
    w.give(p.price() / 2);
    w.tap(p.buyButton());
    EXPECT_FALSE(w.driver().findByText("Keep Going!").empty());
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.number("PackOpenFancy", -1), -1);

    // A second world from the same save, so nothing of the refused purchase can colour the counts.
    SetWorld v(save);
    pack::PackScreen& q = v.openPack("Fancy", true);
    const double price = q.price();
    EXPECT_EQ(price, v.set("Fancy").baseCost);
    v.give(price);
    v.tap(q.buyButton());
    // Eight desserts at 20 plus nine level-ups: 169.
    EXPECT_EQ(levelsOf(v.rt(), v.set("Fancy")), 8 * 20 + 9);
    for (const auto& s : q.slots()) EXPECT_EQ(cookieList::record(v.rt(), s.dessert).bought, 1);
    EXPECT_EQ(v.number("PackOpenFancy"), 1);
    // This form has nine slots, one more than the other, so 1630 ms covers the shrink and nine
    // ticks of 120 ms.
    v.advance(500 + 120 * 9 + 50);
    EXPECT_EQ(q.stage(), pack::Stage::Finished);
    v.advance(200);
    EXPECT_EQ(v.played("getcookie"), 9);
    EXPECT_EQ(v.number("ACHSetFancy20"), 1);
    // Unlike the pack screen, which unlocks 10, 20 and 40 together, this form passes over the
    // lower thresholds.
    EXPECT_EQ(v.number("ACHSetFancy10"), 0) << "only the highest reached";
    // Its ANOTHER? leads to the pack screen proper.
    v.tap(q.anotherButton());
    v.advance(700);
    EXPECT_EQ(v.driver().findByName("buycookieset").size(), 1u);
    EXPECT_TRUE(v.driver().findByName("buycookiesetone").empty());
}

TEST(CookieSets, APrestigeKeepsTheSetLevels) {
    // Level and bought are separate counts on a record: the prestige resets bought to 0 while the
    // set levels stay.
    SetWorld w({{"LevelCookieChocolateChip", 3}, {"Boughtd3", 1}, {"LevelCookied3", 2}});
    game::doPrestige(w.rt());
    w.advance(100);
    EXPECT_EQ(cookieList::record(w.rt(), "ChocolateChip").level, 3);
    EXPECT_EQ(cookieList::record(w.rt(), "d3").level, 2);
    EXPECT_EQ(cookieList::record(w.rt(), "d3").bought, 0);
    EXPECT_EQ(w.number("LevelCookied3"), 2);
}

}  // namespace
