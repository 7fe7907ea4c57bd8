// Pictures of the bottom-bar panels for a reviewer, under build/screenshots/shops/: the Structures
// panel opening, COMMON on a fresh save and far along, a shortage text and the EPIC tab; the
// Upgrades and Desserts panels' COMMON tabs fresh and far along, and an upgrade row just
// finished. Each must show no placeholder picture.
#include "shops/commoncookiesscreen.h"
#include "shops/commonstructuresscreen.h"
#include "shops/commonupgradesscreen.h"
#include "shopworld.h"
#include "support/layoutaudit.h"

namespace {

using namespace dd;
using shoptest::ShopWorld;

void expectNoPlaceholders(ShopWorld& w) {
    for (const std::string& p : test::auditLayout(w.engine(), {.images = &w.backend().imageInfo()}))
        EXPECT_EQ(p.find("placeholder"), std::string::npos) << p;
}

TEST(StructuresShots, OpeningFreshRichShortageAndEpic) {
    {
        ShopWorld w;
        w.tap(game::state(w.rt()).construction.structuresButton);
        w.advance(100);
        w.shoot("opening");
        w.advance(300);
        w.shoot("common_fresh");
        expectNoPlaceholders(w);
        w.tap(w.buy(0));
        w.advance(100);
        w.shoot("shortage");
        w.advance(2500);
        w.tap(shoptest::child(w.body(), "epicTab"));
        w.advance(300);
        w.shoot("epic");
        expectNoPlaceholders(w);
    }
    {
        ShopWorld w;
        commonstructuresscreen::seedRichSample(w.rt());
        w.openStructures();
        w.shoot("common_rich");
        expectNoPlaceholders(w);
    }
}

TEST(UpgradesAndDessertsShots, FreshRichAndAFinishedRow) {
    struct Case {
        const char* name;
        shoptest::Shop (ShopWorld::*shop)();
        void (*rich)(Runtime&);
    } cases[] = {{"upgrades", &ShopWorld::upgrades, &commonupgradesscreen::seedRichSample},
                 {"desserts", &ShopWorld::desserts, &commoncookiesscreen::seedRichSample}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool rich : {false, true}) {
            ShopWorld w;
            if (rich) c.rich(w.rt());
            shoptest::Shop shop = (w.*c.shop)();
            shop.open();
            w.shoot(std::string(c.name) + (rich ? "_rich" : "_fresh"));
            expectNoPlaceholders(w);
        }
    }
    // The last level of Fast Desserts bought: the mark, a full bar and the last value.
    ShopWorld w({{"GameLevelSpawnSpeed", 99}, {"PlayerCurrency", 1e30}});
    shoptest::Shop shop = w.upgrades();
    shop.open();
    w.tap(shop.buy(0));
    w.advance(600);
    ASSERT_TRUE(shop.mark(0)->isVisible);
    w.shoot("upgrades_finished_row");
    expectNoPlaceholders(w);
}

}  // namespace
