// The catalogues the scene opens at start-up are built then, once, from the save.
#include <gtest/gtest.h>

#include "catalogue/collectiblelist.h"
#include "catalogue/leaguetiers.h"
#include "catalogue/medallist.h"
#include "catalogue/structlist.h"
#include "core/main.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using namespace dd;

TEST(CatalogueStartup, TheSceneOpensItsCataloguesWhileTheGameStarts) {
    test::TestGame g;
    auto& rt = g.rt();
    settings::saveVar(rt, "FoundWhale", 1);
    settings::saveVar(rt, "LevelBankUpgrades", 3);
    settings::forceSave(rt);  // start-up reads the save file
    runMain(rt);
    EXPECT_TRUE(rt.has<structList::State>());
    EXPECT_TRUE(rt.has<collectibleList::State>());
    EXPECT_TRUE(rt.has<collectibleListSpecial::State>());
    EXPECT_TRUE(rt.has<leaguetiers::State>());
    // The medals wait for the screens that show them.
    EXPECT_FALSE(rt.has<medalList::State>());
    EXPECT_EQ(collectibleList::getHowManyFound(rt), 1);
    EXPECT_EQ(structList::findForStructure(rt, "Bank")->level, 3);
}

}  // namespace
