/*
 * Holds the theme catalogue to fixed figures, texts and picture names, then checks how it treats
 * saved purchases. Each test makes its own TestGame, whose runtime carries both the save and the
 * table, so tests do not share either. Lookups go through themeList::find, which gives a pointer
 * into that table, or null for an unknown key. The order of calls matters for purchases: a record
 * takes its bought flag from the save when the table is built, so keys must be saved before the
 * first lookup, while getTotalUnlockedThemes reads the save afresh at each call.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "catalogue/themelist.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using dd::test::TestGame;
namespace themeList = dd::themeList;
using themeList::Rgb;
namespace settings = dd::settings;

TEST(ThemeList, FortySixRecordsKeyedByName) {
    TestGame g;
    auto& table = themeList::themeTable(g.rt());
    EXPECT_EQ(table.size(), 46u);
    for (const auto& [key, r] : table) {
        EXPECT_EQ(key, r.name);
        EXPECT_EQ(r.imgW, 50);
        EXPECT_EQ(r.imgH, 50);
        EXPECT_FALSE(r.info.empty()) << key;
        // Comparing has_value() with the condition checks both ways: Doge must hold a count and
        // the other 45 records must lack one.
        EXPECT_EQ(r.friendCount.has_value(), key == "Doge") << key;
    }
    ASSERT_EQ(themeList::playerThemes().size(), 35u);
    // A set drops duplicates, so 35 entries here after 35 in the list prove that no player theme
    // is listed twice.
    std::set<std::string> players(themeList::playerThemes().begin(), themeList::playerThemes().end());
    EXPECT_EQ(players.size(), 35u);
    // A record has a hint exactly when its key is in the player list, so a theme added to only one
    // of the two fails here under its key.
    for (const auto& [key, r] : table) EXPECT_EQ(r.hint.has_value(), players.count(key) == 1) << key;
}

TEST(ThemeList, TitlesPricesPicturesAndHints) {
    TestGame g;
    struct Row {
        const char* key;
        const char* displayName;
        double cost;
        const char* cookieName;
        int sheet;  // -1: absent
        // nullptr stands for a record without a hint. Normal's "none" is different: it is a stored
        // text and must be found as such.
        const char* hint;
    };
    const std::vector<Row> rows = {
        {"Normal", "Normal", 20000, "Cookie_chocolatechip", 2, "none"},
        {"Invisible", "Invisible", 220, "Cookie_weird", 0, "You can't see me."},
        {"InvisibleDark", "Invisible Dark", 220000000, "Cookie_weird", 0, "This is advanced ________."},
        {"Alien", "Alien", 500000000, "Cookie_alien", 3, "Glowing eyes and a big head."},
        {"Phantom", "Phantom", 1e18, "Cookie_phantom", 1, "Of the opera."},
        {"Stig", "Racecar Driver", 50000000000, "Cookie_stig", 0, "All we know is...."},
        {"Superhero", "Superhero", 1e20, "Cookie_surperhero", 0, "It's a bird, it's a plane."},
        {"Dinosaur", "Dinosaur", 9.99e23, "Cookie_dinosaur", 2, "The land before we could tell time."},
        {"Monster", "Monster", 1.000000000001e33, "Cookie_monster", 1, "Drinks, wires and cats."},
        {"Doge", "Doge", 5e20, "Cookie_doge", 2, "Not a cat."},
        {"Silly", "Silly", 0, "Cookie_anti", 2, "??????"},
        {"NyanCat", "Special Cat", 0, "Cookie_charmander", 2, "??????"},
        {"Mystic", "Team Blue", 1.000000000001e33, "Cookie_mystic", 1, "GO blue."},
        {"Valor", "Team Red", 1.000000000001e33, "Cookie_valor", 0, "GO red."},
        {"Instinct", "Team Yellow", 1.000000000001e33, "Cookie_instinct", 1, "GO yellow."},
        {"TeleportSpace", "TeleportSpace", 2.22e29, "Cookie_monster", 1, nullptr},
        {"DerpyCharmander", "Derpy Reptile", 1.2345678998765432e17, "Cookie_charmander", 2, nullptr},
        {"Unicorn", "Unicorn", 500000, "Cookie_unicorn", -1, nullptr},
        {"SilverCookie", "SilverCookie", 500000, "Cookie_platinum", 0, nullptr},
        {"PlatinumCookie", "PlatinumCookie", 500000, "Cookie_silver", 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const themeList::ThemeRecord* r = themeList::find(g.rt(), row.key);
        // An ASSERT, because the lines below dereference r. The trace names the row that stopped
        // the test.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->displayName, row.displayName);
        // Compared without tolerance, so a literal above needs all the digits of the catalogue's
        // price, as in 1.2345678998765432e17.
        EXPECT_EQ(r->cost, row.cost);
        EXPECT_EQ(r->cookieName, row.cookieName);
        // Sheet 0 is a real value: Invisible's 0 becomes an optional holding 0, while Unicorn's -1
        // becomes nullopt.
        EXPECT_EQ(r->cookieSheetNumber, row.sheet < 0 ? std::nullopt : std::optional<int>(row.sheet));
        EXPECT_EQ(r->hint, row.hint ? std::optional<std::string>(row.hint) : std::nullopt);
    }
    // Exact prices, not their round neighbours.
    EXPECT_NE(themeList::find(g.rt(), "Monster")->cost, 1e33);
    EXPECT_EQ(themeList::find(g.rt(), "Nope"), nullptr);
}

TEST(ThemeList, ColoursAndStarburst) {
    TestGame g;
    // The references taken in this test stay in use while other themes are looked up, so a lookup
    // must not move or rebuild the records.
    const themeList::ThemeRecord& normal = *themeList::find(g.rt(), "Normal");
    EXPECT_EQ(normal.backgroundColoursBottom, (Rgb{32, 172, 213}));
    EXPECT_EQ(normal.backgroundColoursTop, (Rgb{116, 204, 229}));
    EXPECT_EQ(normal.starburstAlpha, 0.6);
    EXPECT_EQ(normal.textColours, (Rgb{35, 71, 83}));
    // Red is 31 here but 32 in the bottom background colour, so neither field can be filled from
    // the other.
    EXPECT_EQ(normal.themeScreenColours, (Rgb{31, 172, 213}));

    // Clown has exactly Normal's colours.
    const themeList::ThemeRecord& clown = *themeList::find(g.rt(), "Clown");
    EXPECT_EQ(clown.backgroundColoursBottom, normal.backgroundColoursBottom);
    EXPECT_EQ(clown.backgroundColoursTop, normal.backgroundColoursTop);
    EXPECT_EQ(clown.starburstColours, normal.starburstColours);
    EXPECT_EQ(clown.starburstAlpha, normal.starburstAlpha);
    EXPECT_EQ(clown.textColours, normal.textColours);
    EXPECT_EQ(clown.themeScreenColours, normal.themeScreenColours);

    const themeList::ThemeRecord& knight = *themeList::find(g.rt(), "Knight");
    EXPECT_EQ(knight.starburstColours, (Rgb{255, 160, 160}));
    EXPECT_EQ(knight.themeScreenColours, (Rgb{224, 45, 45}));
    EXPECT_EQ(themeList::find(g.rt(), "GoldCookie")->starburstColours, (Rgb{249, 236, 50}));
    EXPECT_EQ(themeList::find(g.rt(), "Ninja")->textColours, (Rgb{200, 200, 200}));
    EXPECT_EQ(themeList::find(g.rt(), "Astronaut")->starburstAlpha, 0.35);

    int withoutAlpha = 0;
    // The negation adds 1 for a record without an alpha, so 17 of the 46 have none and 29 have
    // one. A new theme changes the total if it leaves the alpha out.
    for (const auto& [key, r] : themeList::themeTable(g.rt())) withoutAlpha += !r.starburstAlpha;
    EXPECT_EQ(withoutAlpha, 17);
    EXPECT_FALSE(themeList::find(g.rt(), "Thanksgiving")->starburstAlpha);

    // Shadow repeats Easter apart from its name, title and hint.
    const themeList::ThemeRecord& easter = *themeList::find(g.rt(), "Easter");
    const themeList::ThemeRecord& shadow = *themeList::find(g.rt(), "Shadow");
    // Compared with Easter's record instead of literals, so a change to one of these Easter values
    // has to be made for Shadow too.
    EXPECT_EQ(shadow.cost, easter.cost);
    EXPECT_EQ(shadow.cookieName, easter.cookieName);
    EXPECT_EQ(shadow.backgroundColoursBottom, easter.backgroundColoursBottom);
    EXPECT_EQ(shadow.themeScreenColours, easter.themeScreenColours);
    EXPECT_EQ(shadow.info, easter.info);
}

TEST(ThemeList, TextsAndPictureFiles) {
    TestGame g;
    // The lambda's deduced return type is not a reference, so each call yields a copy of the text.
    auto info = [&](const char* key) { return themeList::find(g.rt(), key)->info; };
    EXPECT_EQ(info("Stig"), "Some say he spends all his winnings on cookies.\n\nAll we know is, he's called the Racecar Driver.");
    EXPECT_EQ(info("Creeper"), "SSSSSSssssSSSSSsssSSSssss\n\n\nBOOM!!!!");
    EXPECT_EQ(info("DerpyCharmander"), "Think you're rich?\n\nThink again after getting this theme.");
    EXPECT_EQ(info("CrystalCookie"), "Gobble gobble.");
    EXPECT_EQ(info("TeleportSpace"), "Check your closet.");
    EXPECT_EQ(info("Blueprint"), "Pull out your pencils and lets draw a cookie!");

    // File names do not follow from the key: Egypt and Cat share an icon, Shadow shows Easter's,
    // and several themes share one background. Each row therefore spells out both names.
    struct Row {
        const char* key;
        const char* icon;
        const char* background;
    };
    for (const Row& row : std::vector<Row>{
             {"Normal", "Themes_normal.png", "Backgrounds_normalnewnew.png"},
             {"Christmas1", "Themes_christmas1.png", "Backgrounds_christmas1.png"},
             {"Egypt", "Themes_egypt.png", "Backgrounds_superheronew.png"},
             {"Cat", "Themes_egypt.png", "Backgrounds_superheronew.png"},
             {"Shadow", "Themes_easter.png", "Backgrounds_superheronew.png"},
             {"Valor", "Themes_monster.png", "Backgrounds_superheronew.png"},
             {"Unicorn", "Themes_unicorn.png", "Backgrounds_unicorn.png"},
             {"DiamondCookie", "Themes_thanksgiving.png", "Backgrounds_gold.png"},
             {"InvisibleDark", "Themes_invisibledark.png", "Backgrounds_superheronew.png"},
         }) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(themeList::find(g.rt(), row.key)->imgName, row.icon);
        EXPECT_EQ(themeList::find(g.rt(), row.key)->backgroundImage, row.background);
    }
}

TEST(ThemeList, TurnyTextsAreOurOwn) {
    TestGame g;
    const themeList::ThemeRecord& turny = *themeList::find(g.rt(), "Turny");
    // rfind with position 0 can match only at the very start, so it gives 0 for a title beginning
    // "Turny (" and npos for any other.
    EXPECT_EQ(turny.displayName.rfind("Turny (", 0), 0u);
    EXPECT_EQ(turny.displayName.back(), ')');
    // Dereferencing the hint requires Turny to have one. The braces build a list of string copies,
    // which lives until the loop ends.
    for (const std::string& text : {turny.displayName, *turny.hint, turny.info}) {
        EXPECT_EQ(text.find("store"), std::string::npos) << text;
        EXPECT_EQ(text.find("download"), std::string::npos) << text;
    }
}

TEST(ThemeList, BoughtComesFromTheSaveWhenBuilt) {
    TestGame g;
    // These keys are written before the first find, because the table copies them into its records
    // when it is built.
    settings::saveVar(g.rt(), "BoughtThemeCat", 1);
    settings::saveVar(g.rt(), "BoughtThemeNinja", 0);
    settings::saveVar(g.rt(), "BoughtThemeKnight", "yes");  // wrong type: absent
    EXPECT_EQ(themeList::find(g.rt(), "Normal")->bought, 1);  // unset key: Normal is owned
    EXPECT_EQ(themeList::find(g.rt(), "Cat")->bought, 1);
    EXPECT_EQ(themeList::find(g.rt(), "Ninja")->bought, 0);
    EXPECT_EQ(themeList::find(g.rt(), "Knight")->bought, 0);
    EXPECT_EQ(themeList::find(g.rt(), "Halloween")->bought, 0);

    // A second game has a save and table of its own. Its stored 0 wins over the default of 1 that
    // Normal got in g, so the default applies only when the key is unset.
    TestGame h;
    settings::saveVar(h.rt(), "BoughtThemeNormal", 0);
    EXPECT_EQ(themeList::find(h.rt(), "Normal")->bought, 0);
}

TEST(ThemeList, UnlockedCountReadsTheSaveAtEveryCall) {
    TestGame g;
    // The count is 0 although Normal's record would say owned by default: an unset key counts as
    // locked here.
    EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).unlocked, 0);
    EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).total, 35);
    settings::saveVar(g.rt(), "BoughtThemeNormal", 1);  // start-up writes it
    EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).unlocked, 1);
    settings::saveVar(g.rt(), "BoughtThemeInstinct", 1);
    settings::saveVar(g.rt(), "BoughtThemeSilly", 1);
    settings::saveVar(g.rt(), "BoughtThemeTeleportSpace", 1);  // not a player theme
    settings::saveVar(g.rt(), "BoughtThemeShadow", 1);
    // Normal, Instinct and Silly make 3. Shadow's key, like TeleportSpace's, is saved as 1 but
    // adds nothing, because only the 35 player themes are counted.
    EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).unlocked, 3);
    // A key holding 0 counts 0 whatever the record says.
    themeList::find(g.rt(), "Cat")->bought = 1;
    settings::saveVar(g.rt(), "BoughtThemeCat", 0);
    EXPECT_EQ(themeList::getTotalUnlockedThemes(g.rt()).unlocked, 3);
}

}  // namespace
