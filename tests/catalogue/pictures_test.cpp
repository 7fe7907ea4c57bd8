// Every picture file the catalogues here name is one the art generator makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/collectiblelist.h"
#include "catalogue/leaguetiers.h"
#include "support/testgame.h"

namespace {

using namespace dd;

TEST(CataloguePictures, CollectiblesAndLeagueBadgesExist) {
    const char* dir = std::getenv("DD_ASSET_DIR");
    // Without DD_ASSET_DIR there is nothing to compare with, so the test ends here as skipped
    // rather than failed.
    if (!dir) GTEST_SKIP() << "no generated assets";
    const std::filesystem::path assets(dir);
    test::TestGame g;
    auto& rt = g.rt();
    // EXPECT lets the loops go on after a missing picture, so one run names all that are absent.
    // imgName is joined to the directory exactly as stored.
    for (const auto& [key, r] : collectibleList::collectibleTable(rt))
        EXPECT_TRUE(std::filesystem::exists(assets / r.imgName)) << r.imgName;
    for (const auto& [key, r] : collectibleListSpecial::collectibleTable(rt))
        EXPECT_TRUE(std::filesystem::exists(assets / r.imgName)) << r.imgName;
    for (const auto& [key, t] : leaguetiers::getTiersTable(rt))
        EXPECT_TRUE(std::filesystem::exists(assets / t.imgName)) << t.imgName;
}

}  // namespace
