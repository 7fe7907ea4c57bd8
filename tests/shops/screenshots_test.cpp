// Pictures of the Structures panel for a reviewer, under build/screenshots/shops/: opening,
// COMMON on a fresh save and far along, a shortage text, and the EPIC tab. Each must show no
// placeholder picture.
#include "shops/commonstructuresscreen.h"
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

}  // namespace
