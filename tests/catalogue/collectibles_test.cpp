// Collectible catalogues: keys, order, pictures, sources and found counts from the save.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/collectiblelist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using namespace dd;

// Two separate catalogues, 80 common collectibles and 16 special ones, each with its own table,
// ordered key list and found count.
TEST(Collectibles, FreshSaveFindsNothingAndListsEveryKey) {
    test::TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(collectibleList::getHowManyFound(rt), 0);
    EXPECT_EQ(collectibleListSpecial::getHowManyFound(rt), 0);
    EXPECT_EQ(collectibleListSpecial::getHowManyTotal(rt), 16);

    const auto& common = collectibleList::getConversionTable(rt);
    ASSERT_EQ(common.size(), 80u);
    EXPECT_EQ(common.front(), "Airplane");
    // Front, one entry in the middle and back pin the order without repeating the whole list.
    // Index 32 is the 33rd key.
    EXPECT_EQ(common[32], "OtherPerson");
    EXPECT_EQ(common.back(), "Sword");
    // A set drops duplicates, so 80 left means that all keys differ. With 80 records in the table
    // as well, a key listed twice cannot hide a missing one.
    EXPECT_EQ(std::set<std::string>(common.begin(), common.end()).size(), 80u);
    EXPECT_EQ(collectibleList::collectibleTable(rt).size(), 80u);
    // The list handed out is the catalogue's own, not a copy.
    EXPECT_EQ(&common, &collectibleList::getConversionTable(rt));

    const auto& special = collectibleListSpecial::getConversionTable(rt);
    ASSERT_EQ(special.size(), 16u);
    EXPECT_EQ(special.front(), "Snowballs");
    EXPECT_EQ(special.back(), "Pancakes");
}

TEST(Collectibles, RecordsCarryNamesPicturesAndSources) {
    test::TestGame g;
    auto& table = collectibleList::collectibleTable(g.rt());
    struct Case {
        const char *key, *displayName, *imgName, *gameName;
    };
    // Most of these rows are ones where the shown name or the picture cannot be derived from the
    // key, such as Television with its tv picture. "Pirannah" is spelt that way in key and file
    // name while the player sees "Piranha"; since save keys are built from the key, respelling it
    // would lose the found mark.
    const Case cases[] = {
        {"Airplane", "Airplane", "Collectibles/Collectible_airplane.png", "Summer"},
        {"Icecube", "Ice Cube Dude", "Collectibles/Collectible_icecube.png", "Regular"},
        {"Icecream", "Icecream", "Collectibles/Collectible_icecreamchocolate.png", "Summer"},
        {"Sunflower", "Sunflower", "Collectibles/Collectible_sunflowers.png", "Summer"},
        {"Television", "Television", "Collectibles/Collectible_tv.png", "Regular"},
        {"Glasses3D", "3D Glasses", "Collectibles/Collectible_3dglasses.png", "Regular2"},
        {"OtherPerson", "Other", "Collectibles/Collectible_otherperson.png", "Regular"},
        {"Popsicle", "Frozen Treat", "Collectibles/Collectible_popsicle.png", "Summer"},
        {"Pirannah", "Piranha", "Collectibles/Collectible_pirannah.png", "Water"},
        {"ClamPearl", "Clam", "Collectibles/Collectible_clampearl.png", "Water"},
        {"Ufo", "UFO", "Collectibles/Collectible_ufo.png", "Regular"},
        {"Money", "Money", "Collectibles/Collectible_money.png", "Regular2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& r = table.at(c.key);
        EXPECT_EQ(r.name, c.key);
        EXPECT_EQ(r.displayName, c.displayName);
        EXPECT_EQ(r.imgName, c.imgName);
        EXPECT_EQ(r.gameName, c.gameName);
        EXPECT_FALSE(r.info.empty());
    }

    // Counts the records per source. 32 + 9 + 19 + 20 = 80, so each common collectible belongs to
    // one of these four, and comparing whole maps also catches a mistyped source name.
    std::map<std::string, int> bySource;
    for (const auto& [key, r] : table) ++bySource[r.gameName];
    EXPECT_EQ(bySource, (std::map<std::string, int>{{"Regular", 32}, {"Regular2", 9}, {"Summer", 19}, {"Water", 20}}));

    const auto& special = collectibleListSpecial::collectibleTable(g.rt());
    EXPECT_EQ(special.at("Dragon").imgName, "Collectibles/Collectible_dlwdragon.png");
    EXPECT_EQ(special.at("SpikeCannon").displayName, "Spike Cannon");
    // Special collectibles share a single source, whatever their picture is called.
    for (const auto& [key, r] : special) EXPECT_EQ(r.gameName, "DLW") << key;
}

// All of these are saved before the first catalogue call, because the flags are read when a
// catalogue is built. Common ones use "Found" and the key, special ones "FoundSpecial" and the
// key.
TEST(Collectibles, FoundCountsComeFromTheirOwnKeys) {
    test::TestGame g;
    auto& rt = g.rt();
    settings::saveVar(rt, "FoundAirplane", 1);
    settings::saveVar(rt, "FoundSpecialDragon", 1);
    settings::saveVar(rt, "FoundBeehive", 1);      // common only
    settings::saveVar(rt, "FoundSword", 2);        // not exactly 1: not counted
    settings::saveVar(rt, "FoundKey", "1");        // wrong type: absent
    settings::saveVar(rt, "FoundSpecialTypo", 1);  // no such collectible
    // Airplane and Beehive count; Sword with 2 and Key with a string do not.
    EXPECT_EQ(collectibleList::getHowManyFound(rt), 2);
    EXPECT_EQ(collectibleListSpecial::getHowManyFound(rt), 1);
    // Beehive exists in both catalogues, and the common flag must not mark the special one.
    EXPECT_EQ(collectibleListSpecial::collectibleTable(rt).at("Beehive").found, 0);
    // The saved 2 is not carried into the record either: it reads 0, so the field agrees with the
    // count.
    EXPECT_EQ(collectibleList::collectibleTable(rt).at("Sword").found, 0);

    // Read once: a later save change does not reach the built catalogue.
    settings::saveVar(rt, "FoundCloud", 1);
    EXPECT_EQ(collectibleList::getHowManyFound(rt), 2);
}

// No TestGame is made, because the source table needs no game and does not depend on a save.
TEST(Collectibles, SourceRowsAreOursAndFallBackToRegular) {
    const auto& rows = collectibleList::getSourceTable();
    ASSERT_EQ(rows.size(), 7u);
    std::set<std::string> keys;
    for (const auto& r : rows) {
        keys.insert(r.key);
        EXPECT_FALSE(r.title.empty());
        // rfind with start position 0 can only match at the very beginning, so this tests the
        // prefix without searching the rest of the string.
        EXPECT_EQ(r.icon.rfind("Collectibles/", 0), 0u) << r.icon;
        // The list holds pointers, so the strings are not copied for the loop.
        for (const auto* link : {&r.iosLink, &r.androidLink, &r.kindleLink})
            EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    }
    // Seven rows and seven different keys, so no source is listed twice. Christmas and Space have
    // rows although no collectible in either catalogue names them.
    EXPECT_EQ(keys, (std::set<std::string>{"Regular", "Regular2", "Summer", "Water", "Christmas", "Space", "DLW"}));
    EXPECT_EQ(collectibleList::getSource("DLW").key, "DLW");
    // An empty or unknown source still gives a row, so callers never have to handle a missing one.
    EXPECT_EQ(collectibleList::getSource("").key, "Regular");
    EXPECT_EQ(collectibleList::getSource("Nowhere").key, "Regular");
}

}  // namespace
