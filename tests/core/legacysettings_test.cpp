// The two earlier save stores that nothing loads: the SQLite database and the older file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>

#include "core/legacysettings.h"
#include "core/legacysettings_sqlite.h"
#include "core/savefiles.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace dd {
namespace {

namespace sql = legacysqlsettings;

TEST(LegacySqlStore, NumbersAndTextsUnderUpperCasedKeys) {
    test::TempDir dir;
    // Both games get this same folder. The inner block destroys the first game before the second
    // opens, so whatever the second one reads must have come from the database on disk and not
    // from memory.
    const auto docs = dir.path() / "Documents";
    {
        test::TestGame g(test::TestGameOptions{.documents = docs});
        Runtime& rt = g.rt();
        sql::saveVar(rt, "PlayCount", 3);
        sql::saveVar(rt, "BakeryName", "Flour Power");
        // JSON numbers compare by value, so the integer 3 that was saved equals 3.0 whichever
        // numeric kind the load returns.
        EXPECT_EQ(sql::loadVar(rt, "PlayCount"), 3.0);
        EXPECT_EQ(sql::loadVar(rt, "PLAYCOUNT"), 3.0);  // one key whatever the case
        EXPECT_EQ(sql::loadVar(rt, "bakeryname"), "Flour Power");

        sql::saveVar(rt, "playcount", "now a text");  // updates the same row
        EXPECT_EQ(sql::loadVar(rt, "PlayCount"), "now a text");

        // A boolean, an object and a NaN each leave no row, and loading them gives the same null
        // as a key that was never saved. The row list at the end confirms that none of them
        // reached the table.
        sql::saveVar(rt, "Flag", true);  // not stored
        sql::saveVar(rt, "Record", nlohmann::json::object({{"a", 1}}));
        sql::saveVar(rt, "Bad", std::numeric_limits<double>::quiet_NaN());
        EXPECT_TRUE(sql::loadVar(rt, "Flag").is_null());
        EXPECT_TRUE(sql::loadVar(rt, "Record").is_null());
        EXPECT_TRUE(sql::loadVar(rt, "Bad").is_null());
        EXPECT_TRUE(sql::loadVar(rt, "Missing").is_null());
    }
    // Written at once: another game on the same device reads it.
    test::TestGame g(test::TestGameOptions{.documents = docs});
    EXPECT_EQ(sql::loadVar(g.rt(), "PlayCount"), "now a text");
    EXPECT_EQ(sql::loadVar(g.rt(), "BAKERYNAME"), "Flour Power");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((docs / "settings.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Sorting by name fixes the row order, so the result can be compared with a literal list.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, type FROM tb_settings ORDER BY name", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    // SQLite keeps a column's text valid only until the next step, so each row is copied into a
    // string before the loop goes on.
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // PlayCount was saved under two spellings and still has one row. Its type is C, as for
    // BakeryName, so the second save replaced the type along with the value.
    EXPECT_EQ(rows, (std::vector<std::string>{"BAKERYNAME:C", "PLAYCOUNT:C"}));
}

TEST(LegacySqlStore, KeysAndValuesAreBoundNotSpliced) {
    test::TestGame g;
    // If this were joined into a statement, its quote would end the string literal and the rest
    // would drop the table. The load and save of "Other" below succeed only while tb_settings
    // exists.
    const std::string hostile = "x'); DROP TABLE tb_settings; --";
    sql::saveVar(g.rt(), hostile, hostile);
    sql::saveVar(g.rt(), "Other", 1);
    // Only the key is folded to upper case. The value must come back with its lower-case x intact.
    EXPECT_EQ(sql::loadVar(g.rt(), hostile), hostile);
    EXPECT_EQ(sql::loadVar(g.rt(), "Other"), 1.0);
}

TEST(LegacySqlStore, CacheAndSavingWithoutAValue) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Nothing has been saved yet, so this 2 is a default that the cache starts with.
    EXPECT_EQ(sql::getVar(rt, "numPlayers"), 2);
    sql::setVar(rt, "Level", 4);
    EXPECT_TRUE(sql::loadVar(rt, "Level").is_null());  // the cache alone is not stored
    sql::saveVar(rt, "Level");                         // stores what the cache holds
    EXPECT_EQ(sql::loadVar(rt, "Level"), 4.0);
    sql::saveVar(rt, "Level", 9);
    // Saving with a value updates the cache as well as the row, so getVar sees 9 and not the
    // earlier 4.
    EXPECT_EQ(sql::getVar(rt, "Level"), 9);
    sql::saveVar(rt, "NeverCached");  // nothing to store
    EXPECT_TRUE(sql::loadVar(rt, "NeverCached").is_null());
}

TEST(LegacyFileStore, SameEncodingAndSavesOnSuspendAndExit) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    const auto file = docs / legacysettings::kFileName;
    test::TestGame g(test::TestGameOptions{.documents = docs});
    Runtime& rt = g.rt();
    legacysettings::saveVar(rt, "Flag", false);
    EXPECT_TRUE(legacysettings::loadVar(rt, "Flag").is_null());
    legacysettings::saveVar(rt, "Cookies", 12.5);
    // The file already exists at this point and decodes to the starting table, so 12.5 is held
    // only in memory.
    EXPECT_EQ(settings::revertFromSaveText(*test::readFile(file)), settings::freshTable());  // not yet saved

    // No time is advanced before the file is read, so the event handler itself has to write it.
    g.engine().systemEvent(pf::SystemEvent{.type = pf::SystemEventType::ApplicationSuspend, .url = {}});
    auto onDisk = settings::revertFromSaveText(*test::readFile(file));
    EXPECT_EQ(onDisk["Cookies"], 12.5);

    // Here a save without a value removes the key, whereas the SQLite store writes what its cache
    // holds. The exit event then carries the removal to disk.
    legacysettings::saveVar(rt, "Cookies");
    g.engine().systemEvent(pf::SystemEvent{.type = pf::SystemEventType::ApplicationExit, .url = {}});
    EXPECT_FALSE(settings::revertFromSaveText(*test::readFile(file)).contains("Cookies"));
    EXPECT_FALSE(std::filesystem::exists(docs / settings::kSaveFileName));  // the live store is untouched
}

TEST(LegacyFileStore, ShortTextsLoadAndBadFilesAreKeptAside) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    test::writeFile(docs / legacysettings::kFileName, "e30=");  // {}: no length test here
    {
        test::TestGame g(test::TestGameOptions{.documents = docs});
        // The null shows that the empty table was accepted as it stood. Had the text been refused,
        // DummyEntry would read "1", as it does for the broken file below.
        EXPECT_TRUE(legacysettings::loadVar(g.rt(), "DummyEntry").is_null());
    }
    test::writeFile(docs / legacysettings::kFileName, "broken");
    test::TestGame g(test::TestGameOptions{.documents = docs});
    EXPECT_EQ(legacysettings::loadVar(g.rt(), "DummyEntry"), "1");
    auto aside = test::filesStartingWith(docs, "savefile.mossgrove.corrupt-");
    // This has to be an ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), "broken");
}

}  // namespace
}  // namespace dd
