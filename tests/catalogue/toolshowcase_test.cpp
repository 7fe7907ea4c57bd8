// The tool-keyed showcase catalogue: its records, its counted list and its unlocks.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/toolshowcaselist.h"
#include "core/customalert.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

using namespace dd;

TEST(ToolShowcase, RecordsMirrorTheLiveValuesUnderToolNames) {
    test::TestGame g;
    auto& table = toolShowcaseList::showcaseTable(g.rt());
    // The table has 92 records but the counted list below only 72 keys, so at least 20 records
    // stay outside the totals.
    EXPECT_EQ(table.size(), 92u);

    const auto& pin = table.at("RollingPin");
    EXPECT_EQ(pin.displayName, "Rolling Pin");
    EXPECT_EQ(pin.imgName, "Showcase_rollingpin");
    EXPECT_EQ(pin.imgW, 60);
    EXPECT_EQ(pin.xOffset, 5);
    EXPECT_EQ(pin.yOffset, 7);
    EXPECT_EQ(pin.rotationOffset, 10);
    EXPECT_EQ(pin.boostAmount, 1.1);
    EXPECT_EQ(pin.levelNeeded, 1);
    EXPECT_EQ(pin.buyType, "rainbow");
    EXPECT_EQ(pin.cost, 2000);

    const auto& timer = table.at("Timer");
    EXPECT_EQ(timer.displayName, "Cooking Timer");
    EXPECT_EQ(timer.imgW, 53);
    EXPECT_EQ(timer.xOffset, 0);  // a stored 0, not absent
    EXPECT_EQ(timer.yOffset, 2);
    // The offsets are optional, so a missing rotation differs from Timer's stored xOffset of 0.
    EXPECT_FALSE(timer.rotationOffset);

    const auto& spoons = table.at("MeasuringSpoons");
    EXPECT_EQ(spoons.boostAmount, 2.6);
    EXPECT_EQ(spoons.cost, 32000);
    EXPECT_EQ(spoons.levelNeeded, 16);
    EXPECT_EQ(table.at("Spatula").levelNeeded, 11);
    EXPECT_EQ(table.at("MilkshakeMachine").displayName, "Milkshake Maker");

    struct Numbered {
        const char* key;
        double boost, cost;
    };
    // The rows sit at both ends of two runs. Cost is 2000 times the number throughout, as 17 *
    // 2000 = 34000. The boost gains 3.0 over the 15 steps from 17 to 32 but 4.5 from 33 to 48, so
    // the pace changes between 32 and 33.
    for (const auto& n : {Numbered{"Normal17", 2.8, 34000}, Numbered{"Normal32", 5.8, 64000},
                          Numbered{"Normal33", 6.1, 66000}, Numbered{"Normal48", 10.6, 96000}}) {
        SCOPED_TRACE(n.key);
        const auto& r = table.at(n.key);
        EXPECT_EQ(r.displayName, n.key);
        EXPECT_EQ(r.imgName, "Showcase_measuringspoons");
        EXPECT_EQ(r.boostAmount, n.boost);
        EXPECT_EQ(r.cost, n.cost);
        EXPECT_EQ(r.buyType, "rainbow");
        EXPECT_FALSE(r.levelNeeded);
        EXPECT_FALSE(r.xOffset);
    }

    const auto& gift = table.at("Gift16");
    EXPECT_EQ(gift.displayName, "Gift16");
    EXPECT_EQ(gift.imgName, "Showcase_blender");
    EXPECT_EQ(gift.boostAmount, 1.4);
    EXPECT_EQ(gift.levelNeeded, 15);
    EXPECT_EQ(gift.buyType, "dailygift");
    EXPECT_EQ(gift.cost, 200);
    EXPECT_EQ(table.at("Gift1").boostAmount, 1.1);
    EXPECT_EQ(table.at("Secret8").boostAmount, 1.1);
    EXPECT_EQ(table.at("SpecialDay12").boostAmount, 1.25);
    EXPECT_EQ(table.at("Legendary8").buyType, "legendary");
    // Bronze and Silver keys have no record here, so at() would throw for them; count() asks
    // without throwing.
    EXPECT_EQ(table.count("Bronze1"), 0u);
    EXPECT_EQ(table.count("Silver1"), 0u);
}

TEST(ToolShowcase, CountedListAndTotals) {
    test::TestGame g;
    auto& rt = g.rt();
    const auto& all = toolShowcaseList::allItems(rt);
    // An ASSERT, because the indices below reach up to 71. The tools fill 0 to 15, the numbered
    // items 16 to 47, the secrets 48 to 55 and the gifts 56 to 71; a numbered item n therefore
    // sits at n - 1.
    ASSERT_EQ(all.size(), 72u);
    EXPECT_EQ(all[0], "Spatula");
    EXPECT_EQ(all[15], "Blender");
    EXPECT_EQ(all[16], "Normal17");
    EXPECT_EQ(all[47], "Normal48");
    EXPECT_EQ(all[48], "Secret1");
    EXPECT_EQ(all[56], "Gift1");
    EXPECT_EQ(all[71], "Gift16");
    EXPECT_EQ(toolShowcaseList::getTotalItems(rt), (std::pair<int, int>{0, 72}));

    // This unlocks every record, including those outside the counted list, and the total must
    // still stop at 72.
    for (auto& [key, item] : toolShowcaseList::showcaseTable(rt)) item.hasUnlocked = 1;
    EXPECT_EQ(toolShowcaseList::getTotalItems(rt), (std::pair<int, int>{72, 72}));
    // A tolerance is needed, because most of these decimal boosts have no exact binary form.
    EXPECT_NEAR(toolShowcaseList::getShowcaseBoost(rt), 189.8, 1e-9);
}

TEST(ToolShowcase, ReadsKeysOfItsOwnNames) {
    test::TestGame g;
    auto& rt = g.rt();
    settings::saveVar(rt, "UnlockedShowcaseSecret1", 1);
    settings::saveVar(rt, "UnlockedShowcaseBronze1", 1);  // a live key: nothing here
    settings::saveVar(rt, "ShowcaseLevelWhisk", 2);
    settings::saveVar(rt, "ShowcaseLevelApron", 9);       // beyond the top star
    // Only Secret1 counts: the Bronze1 key matches no record, and a saved level does not unlock
    // its item.
    EXPECT_EQ(toolShowcaseList::getTotalItems(rt), (std::pair<int, int>{1, 72}));
    auto& table = toolShowcaseList::showcaseTable(rt);
    EXPECT_EQ(table.at("RollingPin").hasUnlocked, 0);
    EXPECT_EQ(table.at("Whisk").level, 2);
    EXPECT_EQ(table.at("Apron").level, 3);
}

TEST(ToolShowcase, DiscoveryUnlocksSavesAndAnnounces) {
    test::TestGame g;
    auto& rt = g.rt();
    // Taken by reference, so the unlock changes the table's own record and the totals at the end
    // of the test can see it.
    auto& item = toolShowcaseList::showcaseTable(rt).at("ChefHat");
    // Focus is put on a group first, so the null focus afterwards proves that the discovery
    // released it.
    auto* pressed = g.engine().newGroup();
    g.engine().setFocus(pressed);
    auto& income = game::state(rt).income;
    income.cookieCps = -1;  // shows the recomputation
    toolShowcaseList::showFirstTimeDiscovery(rt, item);
    EXPECT_EQ(g.engine().focus(), nullptr);
    EXPECT_EQ(item.hasUnlocked, 1);
    EXPECT_EQ(settings::loadNumber(rt, "UnlockedShowcaseChefHat"), 1);
    // The -1 planted above is gone, and a game that owns nothing recomputes to 0.
    EXPECT_EQ(income.cookieCps, 0);
    EXPECT_EQ(g.timesPlayed("secretfound"), 1);
    const auto& shown = rt.get<customalertimage::Log>().shown;
    // An ASSERT, since shown[0] is read next. It also proves that one discovery raises a single
    // alert.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "New Showcase Item!");
    EXPECT_EQ(shown[0].message, "Go to Main Menu > Showcase to see it!");
    EXPECT_EQ(shown[0].picture.frame, "Showcase_hat");
    EXPECT_EQ(shown[0].picture.width, 54);
    EXPECT_EQ(toolShowcaseList::getTotalItems(rt).first, 1);
    // ChefHat is the only item unlocked, so the whole boost of 2.2 comes from it.
    EXPECT_NEAR(toolShowcaseList::getShowcaseBoost(rt), 2.2, 1e-12);
}

}  // namespace
