// The save store: start-up load and both recoveries, the table's reading rules, export and
// import, and the legacy upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/savefiles.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/base64.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "support/testgame.h"

namespace dd {
namespace {

using settings::Value;
using test::readFile;
using test::TempDir;
using test::TestGame;
using test::writeFile;

constexpr const char* kFreshText = "eyJEdW1teUVudHJ5IjoiMSJ9";  // {"DummyEntry":"1"}

// A documents folder that outlives the games started on it, as the phone's does.
struct Device {
    // The members are initialised in this order and each path is built from the one before it, so
    // dir has to stay first.
    TempDir dir;
    std::filesystem::path docs = dir.path() / "Documents";
    std::filesystem::path main = docs / settings::kSaveFileName;
    std::filesystem::path backup = docs / settings::kBackupFileName;

    // Each call starts another game on the same folder. Files a test wants to be found at start-up
    // must be written before this, because init loads them at once.
    std::unique_ptr<TestGame> start() {
        auto g = std::make_unique<TestGame>(test::TestGameOptions{.documents = docs});
        settings::init(g->rt());
        return g;
    }
};

// Covers a text, a fraction, a whole number and a nested record with a list. DummyEntry is
// included so that a fresh table with these values saved over it compares equal to this one.
Value progressTable() {
    return Value::object({{"DummyEntry", "1"},
                          {"PlayerCurrency", 123456.5},
                          {"GameLevelFingerMagnet", 4},
                          {"StatFirstPlay", "March 05, 2024"},
                          {"DailyWordInfo", {{"word", "FLOUR"}, {"found", {1, 0, 1}}}}});
}

// Refers to the game's own log rather than a copy, so it must not be kept longer than the game.
const std::vector<customalert::Shown>& popups(TestGame& g) { return g.rt().get<customalert::Log>().shown; }

TEST(SaveStore, FirstStartWritesBothFilesWithTheFreshTable) {
    Device d;
    auto g = d.start();
    EXPECT_EQ(settings::saveTable(g->rt()), settings::freshTable());
    EXPECT_EQ(readFile(d.main), kFreshText);
    EXPECT_EQ(readFile(d.backup), kFreshText);
    // Long enough to pass both the popup at about 100 ms and the gift at about 1000 ms, so the
    // empty list means neither was scheduled.
    g->advance(2000);
    EXPECT_TRUE(popups(*g).empty());
}

TEST(SaveStore, GoodSaveFileIsLoadedAndRefreshesTheBackup) {
    Device d;
    writeFile(d.main, settings::encodeSaveText(progressTable()));
    // The backup starts out older than the main file, so finding the progress in it afterwards
    // proves that the start rewrote it.
    writeFile(d.backup, kFreshText);
    auto g = d.start();
    EXPECT_EQ(settings::saveTable(g->rt()), progressTable());
    EXPECT_EQ(test::tableOnDisk(d.backup), progressTable());
    g->advance(2000);
    EXPECT_TRUE(popups(*g).empty());
    EXPECT_TRUE(test::filesStartingWith(d.docs, "savefile2.qvd.corrupt").empty());
}

TEST(SaveStore, ShortSaveFileCountsAsCorruptEvenWhenItDecodes) {
    Device d;
    // Six bytes of JSON make two Base64 groups, which is 8 characters.
    const std::string eight = pf::base64Encode(R"({"":1})");
    ASSERT_EQ(eight.size(), 8u);
    // The two decoders differ only in what they demand here: revertFromSaveText takes the short
    // text, while decodeSaveText refuses it for its length. Start-up follows the stricter one, as
    // the restored backup below shows.
    EXPECT_EQ(settings::revertFromSaveText(eight), Value::object({{"", 1}}));
    EXPECT_TRUE(settings::decodeSaveText(eight).is_null());

    writeFile(d.main, eight);
    writeFile(d.backup, settings::encodeSaveText(progressTable()));
    auto g = d.start();
    EXPECT_EQ(settings::saveTable(g->rt()), progressTable());
}

TEST(SaveStore, CorruptSaveFileIsRestoredFromTheBackup) {
    Device d;
    const std::string backupText = settings::encodeSaveText(progressTable());
    writeFile(d.main, "this is not a save file at all");
    writeFile(d.backup, backupText);
    auto g = d.start();
    // Set after start-up has already found the damage, and still the popup names this address: the
    // setting is read when the popup is made, not while loading.
    g->config().set("supportEmail", "help@example.org");

    EXPECT_EQ(settings::saveTable(g->rt()), progressTable());
    EXPECT_EQ(test::tableOnDisk(d.main), progressTable());
    EXPECT_EQ(readFile(d.backup), backupText);  // not touched

    // The bad file is kept aside, whole.
    auto aside = test::filesStartingWith(d.docs, "savefile2.qvd.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), "this is not a save file at all");

    g->advance(80);  // five frames
    EXPECT_TRUE(popups(*g).empty());
    // Now at about 110 ms, just past the popup's 100 ms.
    g->advance(30);
    ASSERT_EQ(popups(*g).size(), 1u);
    // The popup can only appear on a frame, so its time may be off by up to one frame length.
    EXPECT_NEAR(popups(*g)[0].atMs, 100, pf::kFrameMs);
    EXPECT_EQ(popups(*g)[0].title, "Corrupt Save Detected");
    EXPECT_EQ(popups(*g)[0].message,
              "Your save file was corrupt. We managed to load a backup from the last time you opened the app.\n\n"
              "Please email help@example.org if you need any assistance.");
    g->advance(2000);
    EXPECT_EQ(popups(*g).size(), 1u);
    // The cookies make up for lost progress only. A player whose backup was loaded gets none.
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g->rt()), 0);
}

TEST(SaveStore, SupportAddressHasADefault) {
    Device d;
    writeFile(d.main, "garbage-garbage");
    writeFile(d.backup, settings::encodeSaveText(progressTable()));
    auto g = d.start();
    g->advance(200);
    ASSERT_EQ(popups(*g).size(), 1u);
    // No supportEmail is set in this game, so the message falls back to the built-in address.
    EXPECT_NE(popups(*g)[0].message.find(settings::kDefaultSupportEmail), std::string::npos);
}

// Expects a game that has just started and whose clock has not been moved, because the times below
// count from the start. Leaves the gift paid and saved.
void expectCompensatedFreshStart(Device& d, TestGame& g) {
    EXPECT_EQ(settings::saveTable(g.rt()), settings::freshTable());
    EXPECT_EQ(readFile(d.main), kFreshText);

    g.advance(120);
    ASSERT_EQ(popups(g).size(), 1u);
    EXPECT_NEAR(popups(g)[0].atMs, 100, pf::kFrameMs);
    EXPECT_EQ(popups(g)[0].title, "Corrupt Save Detected");
    // Searching backwards from position 0 can only match at the very beginning, so this asks
    // whether the message starts with the text.
    EXPECT_EQ(popups(g)[0].message.rfind("Your save file was corrupt, and no backup could be found.\n\n", 0), 0u);
    EXPECT_NE(popups(g)[0].message.find("1,000,000 Magic Cookies"), std::string::npos);

    // Subtracting the current time makes the target 975 ms whatever frame the last advance ended
    // on. The balance must still be 0 there, and the next 40 ms cross the 1000 ms mark.
    g.advance(975 - g.engine().now());  // runs to the last frame before 1000 ms
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g.rt()), 0);
    g.advance(40);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g.rt()), 1000000);
    // The gift counts as earned currency too, so the lifetime total rises with the balance.
    EXPECT_EQ(currencymanager::getLifetimeCurrencyHard(g.rt()), 1000000);

    // The gift reaches the file with the next forced save.
    EXPECT_EQ(readFile(d.main), kFreshText);
    ASSERT_TRUE(settings::forceSave(g.rt()));
    EXPECT_EQ(test::tableOnDisk(d.main)["PlayerCurrencyHard"], 1000000);
    g.advance(3000);
    // Three more seconds add nothing: the gift is paid once.
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g.rt()), 1000000);
}

TEST(SaveStore, CorruptSaveFileWithoutBackupStartsFreshWithCompensation) {
    Device d;
    // Twelve characters, so it gets past the minimum of 10 and is refused for its content, not its
    // length.
    writeFile(d.main, "QUJDREVGR0g=");  // decodes, but to no JSON
    auto g = d.start();
    expectCompensatedFreshStart(d, *g);
}

TEST(SaveStore, BackupThatDoesNotDecodeTakesTheNoBackupPathAndBothFilesAreKept) {
    Device d;
    writeFile(d.main, "main is bad");
    writeFile(d.backup, "backup is bad too");
    auto g = d.start();
    expectCompensatedFreshStart(d, *g);
    auto mainAside = test::filesStartingWith(d.docs, "savefile2.qvd.corrupt-");
    auto backupAside = test::filesStartingWith(d.docs, "savefilebackup.qvd.corrupt-");
    ASSERT_EQ(mainAside.size(), 1u);
    ASSERT_EQ(backupAside.size(), 1u);
    // Starting fresh overwrites both names, so the set-aside copies are the only place where the
    // old bytes survive.
    EXPECT_EQ(readFile(mainAside[0]), "main is bad");
    EXPECT_EQ(readFile(backupAside[0]), "backup is bad too");
}

TEST(SaveStore, MissingSaveFileBesideAGoodBackupIsRestoredQuietly) {
    Device d;
    const std::string backupText = settings::encodeSaveText(progressTable());
    writeFile(d.backup, backupText);
    // The capture has to begin before the start, because the log line is written while init runs.
    testing::internal::CaptureStderr();
    auto g = d.start();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings::saveTable(g->rt()), progressTable());
    EXPECT_EQ(test::tableOnDisk(d.main), progressTable());
    // The backup is compared byte for byte: a restore reads it and must not write it again.
    EXPECT_EQ(readFile(d.backup), backupText);
    // Nothing was corrupt, so nothing says so: one line in the log, no popup, no gift.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("savefile2.qvd was missing"), std::string::npos) << log;
    g->advance(2000);
    EXPECT_TRUE(popups(*g).empty());
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g->rt()), 0);
}

TEST(SaveStore, CorruptFilesAreNeverWrittenOverAcrossRepeatedStarts) {
    Device d;
    writeFile(d.main, "first bad file");
    { auto g = d.start(); }
    // Replaces the good file that the first start left in place of the bad one, so the second
    // start has damage of its own to set aside.
    writeFile(d.main, "second bad file");
    { auto g = d.start(); }
    auto aside = test::filesStartingWith(d.docs, "savefile2.qvd.corrupt-");
    ASSERT_EQ(aside.size(), 2u);  // same second, so the second one gets a number
    // A set, because the order in which the two names are listed does not matter; what counts is
    // that neither content is lost.
    std::set<std::string> contents{*readFile(aside[0]), *readFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first bad file", "second bad file"}));
}

TEST(SaveStore, ForceSaveThenNextStartLoadsTheSameTable) {
    Device d;
    Value table;
    {
        // The inner block ends the first game before the second one starts, so the values can only
        // come back through the file.
        auto g = d.start();
        // These values are hard on number formatting: a third needs 17 significant digits, 5e-324
        // is the smallest positive double, the next is the largest finite one, and
        // 123456789012345678 lies beyond the 2^53 up to which doubles hold every whole number.
        settings::saveVar(g->rt(), "OneThird", 1.0 / 3);
        settings::saveVar(g->rt(), "Tiny", 5e-324);
        settings::saveVar(g->rt(), "Huge", 1.7976931348623157e308);
        settings::saveVar(g->rt(), "Price", 3.2e167);
        settings::saveVar(g->rt(), "NegZero", -0.0);
        settings::saveVar(g->rt(), "Big", 123456789012345678.0);
        // Accents, quotes, a line break and a backslash must survive both the JSON escaping and
        // the Base64 step.
        settings::saveVar(g->rt(), "Name", "Crème \"brûlée\"\n\\");
        settings::saveVar(g->rt(), "OldChatMessages", Value::array({"hi", 2, Value::object({{"x", 0.1}})}));
        ASSERT_TRUE(settings::forceSave(g->rt()));
        table = settings::saveTable(g->rt());
    }
    auto g = d.start();
    EXPECT_EQ(settings::saveTable(g->rt()), table);
    for (const char* key : {"OneThird", "Tiny", "Huge", "Price", "NegZero", "Big"}) {
        const double before = table[key].get<double>();
        const double after = *settings::loadNumber(g->rt(), key);
        // The bits are compared because -0.0 == 0.0 is true, so a lost sign would slip through the
        // table comparison above.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(before), std::bit_cast<std::uint64_t>(after)) << key;
    }
    EXPECT_EQ(test::tableOnDisk(d.backup), table);
}

TEST(SaveTable, ReadingRules) {
    TestGame g;
    Runtime& rt = g.rt();
    // A stored false reads like a missing key, so code that must tell "switched off" from "never
    // set" cannot use these readers for it.
    settings::saveVar(rt, "Flag", false);
    EXPECT_TRUE(settings::loadVar(rt, "Flag").is_null());
    EXPECT_FALSE(settings::loadBool(rt, "Flag"));
    EXPECT_TRUE(settings::saveTable(rt).contains("Flag"));  // kept, only read as absent

    settings::saveVar(rt, "On", true);
    EXPECT_EQ(settings::loadBool(rt, "On"), true);

    // Keys are case-sensitive: two spellings are two entries, and a third spelling finds neither.
    settings::saveVar(rt, "PlayCount", 3);
    settings::saveVar(rt, "playcount", 9);
    EXPECT_EQ(settings::loadNumber(rt, "PlayCount"), 3);
    EXPECT_EQ(settings::loadNumber(rt, "playcount"), 9);
    EXPECT_FALSE(settings::loadNumber(rt, "PLAYCOUNT"));

    settings::saveVar(rt, "Zero", 0);  // a number, not a missing value
    EXPECT_EQ(settings::loadNumber(rt, "Zero"), 0);

    // Called without a value, saveVar removes the key, so it is gone from the export too and not
    // merely read as absent.
    settings::saveVar(rt, "PlayCount");
    EXPECT_TRUE(settings::loadVar(rt, "PlayCount").is_null());
    EXPECT_FALSE(settings::revertFromSaveText(settings::getExportedSave(rt)).contains("PlayCount"));
}

TEST(SaveTable, ManyWritesAndRemovalsAgreeWithAPlainMap) {
    TestGame g;
    Runtime& rt = g.rt();
    // The model the store is checked against: each save and removal is done to both, and a key
    // missing here must read as nullopt there.
    std::map<std::string, int> expected{};
    std::mt19937 rng(11);
    // 60000 steps over 3000 keys touch each key about 20 times, and about a third of the steps
    // remove, so keys leave and come back often.
    for (int step = 0; step < 60000; ++step) {
        const std::string key = "Key" + std::to_string(rng() % 3000);
        if (rng() % 3 == 0) {
            settings::saveVar(rt, key);
            expected.erase(key);
        } else {
            settings::saveVar(rt, key, step);
            expected[key] = step;
        }
        // Probing all 3000 keys on every step would be slow. This runs at step 0, 997, 1994 and so
        // on, 61 times in all.
        if (step % 997 == 0) {
            for (int k = 0; k < 3000; ++k) {
                const std::string probe = "Key" + std::to_string(k);
                auto it = expected.find(probe);
                ASSERT_EQ(settings::loadNumber(rt, probe), it == expected.end() ? std::nullopt
                                                                                : std::optional<double>(it->second))
                    << probe << " at step " << step;
            }
        }
    }
    EXPECT_EQ(settings::saveTable(rt).size(), expected.size() + 1);  // and DummyEntry
    // After a reload of the whole table the lookups still agree.
    ASSERT_TRUE(settings::setImportedSave(rt, settings::encodeSaveText(settings::saveTable(rt))));
    // The import replaced the whole table at once, so this catches lookups that still point into
    // the old one.
    for (const auto& [key, v] : expected) ASSERT_EQ(settings::loadNumber(rt, key), v);
}

TEST(SaveTable, TypedReadsTreatWrongTypesAsAbsent) {
    TestGame g;
    Runtime& rt = g.rt();
    settings::saveVar(rt, "Text", "5");
    settings::saveVar(rt, "Number", 5);
    settings::saveVar(rt, "True", true);
    settings::saveVar(rt, "Record", Value::object({{"a", 1}}));
    settings::saveVar(rt, "List", Value::array({1, 2}));

    EXPECT_FALSE(settings::loadNumber(rt, "Text"));
    // The default stands in for a value of the wrong type as well as for a missing key. The text
    // "5" is not converted to a number.
    EXPECT_EQ(settings::loadNumber(rt, "Text", 7), 7);
    // Nor does true count as 1, and further down the number 5 does not count as true.
    EXPECT_FALSE(settings::loadNumber(rt, "True"));
    EXPECT_FALSE(settings::loadNumber(rt, "Record"));
    EXPECT_FALSE(settings::loadNumber(rt, "List"));
    EXPECT_EQ(settings::loadNumber(rt, "Number"), 5);

    EXPECT_FALSE(settings::loadString(rt, "Number"));
    EXPECT_EQ(settings::loadString(rt, "Number", "none"), "none");
    EXPECT_FALSE(settings::loadString(rt, "List"));
    EXPECT_EQ(settings::loadString(rt, "Text"), "5");

    EXPECT_FALSE(settings::loadBool(rt, "Number"));
    EXPECT_FALSE(settings::loadBool(rt, "Missing"));
}

TEST(SaveTable, NonFiniteNumbersAreNeverStored) {
    TestGame g;
    Runtime& rt = g.rt();
    settings::saveVar(rt, "Balance", 10);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        // The refused write leaves the earlier 10 in place; it neither removes the key nor stores
        // a zero.
        settings::saveVar(rt, "Balance", bad);
        EXPECT_EQ(settings::loadNumber(rt, "Balance"), 10);
        // One bad number deep inside refuses the whole record, including its good "ok" field.
        settings::saveVar(rt, "Nested", Value::object({{"ok", 1}, {"list", {1, bad}}}));
        EXPECT_FALSE(settings::saveTable(rt).contains("Nested"));
    }
    // JSON has no way to write NaN or infinity, so a table holding one could not come back equal
    // from its own export.
    EXPECT_EQ(settings::revertFromSaveText(settings::getExportedSave(rt)), settings::saveTable(rt));
}

TEST(SaveTable, ExportThenImportLeavesTheTableEqualAndRewritesTheFile) {
    Device d;
    auto a = d.start();
    // Held in a variable because items() refers to the table: looping over a temporary's items
    // would leave them dangling.
    const Value progress = progressTable();
    for (auto& [k, v] : progress.items()) settings::saveVar(a->rt(), k, v);
    const std::string text = settings::getExportedSave(a->rt());
    // Exporting also saves: the file already holds exactly the text handed out, with no forceSave
    // call.
    EXPECT_EQ(readFile(d.main), text);
    EXPECT_EQ(settings::revertFromSaveText(text), progressTable());

    // Into another device.
    Device other;
    auto b = other.start();
    // This key must be gone after the import, which replaces the table and does not merge into it.
    settings::saveVar(b->rt(), "OnlyHere", 1);
    ASSERT_TRUE(settings::setImportedSave(b->rt(), text));
    EXPECT_EQ(settings::saveTable(b->rt()), progressTable());
    EXPECT_EQ(test::tableOnDisk(other.main), progressTable());

    // Into the same game: equal, and the file written again.
    std::filesystem::remove(d.main);
    ASSERT_TRUE(settings::setImportedSave(a->rt(), text));
    EXPECT_EQ(settings::saveTable(a->rt()), progressTable());
    EXPECT_EQ(readFile(d.main), text);
}

TEST(SaveTable, ImportRefusesTextsThatFailTheDecodeRule) {
    Device d;
    auto g = d.start();
    settings::saveVar(g->rt(), "PlayerCurrency", 42);
    ASSERT_TRUE(settings::forceSave(g->rt()));
    // Both are taken once, before the loop: a refused text changes nothing, so every round must
    // match the same state.
    const auto fileBefore = readFile(d.main);
    const Value tableBefore = settings::saveTable(g->rt());

    const std::string valid = settings::encodeSaveText(progressTable());
    // Cutting 4 characters keeps the groups of four whole, so that text is still good Base64 and
    // fails only as JSON. The last entry gives its length of 12 because a NUL would otherwise end
    // the string early.
    const std::vector<std::string> refused = {
        "",
        "e30=",                                      // {} but under 10 characters
        valid.substr(0, valid.size() - 4),           // cut short
        valid + "\n",                                // line break
        " " + valid,                                 // blank
        valid.substr(0, valid.size() - 1) + "*",     // outside the alphabet
        pf::base64Encode("[1,2,3]"),                 // not an object
        pf::base64Encode("\"just a text\""),
        pf::base64Encode("12345678"),
        pf::base64Encode("null"),
        pf::base64Encode("{\"a\":1"),                // truncated JSON
        pf::base64Encode("{\"a\":1} trailing"),
        pf::base64Encode("{\"a\":1e400}"),           // not a finite number
        pf::base64Encode(std::string("{\"a\":1}\0junk", 12)),  // a NUL, then more
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(settings::setImportedSave(g->rt(), text)) << text;
        EXPECT_EQ(settings::saveTable(g->rt()), tableBefore) << text;
        EXPECT_EQ(readFile(d.main), fileBefore) << text;
    }
}

TEST(SaveTable, TheSmallestTablesAreWrittenSoTheNextStartReadsThem) {
    // Encoded plainly these give 4 and 8 characters, both under the minimum of 10, so
    // encodeSaveText has to produce a longer text for them or the next start would call its own
    // file corrupt.
    for (const Value& tiny : {Value::object(), Value::object({{"", 7}})}) {
        SCOPED_TRACE(tiny.dump());
        EXPECT_EQ(settings::decodeSaveText(settings::encodeSaveText(tiny)), tiny);
        // Imported, then started on: the file holds it and the backup is refreshed from it.
        Device d;
        {
            auto g = d.start();
            // Ten trailing blanks, which JSON ignores, bring the texts to 16 and 24 characters, so
            // the import accepts them.
            ASSERT_TRUE(settings::setImportedSave(g->rt(), pf::base64Encode(tiny.dump() + "          ")));
        }
        auto again = d.start();
        EXPECT_EQ(settings::saveTable(again->rt()), tiny);
        EXPECT_EQ(test::tableOnDisk(d.backup), tiny);
        // Past both the popup and the gift, so a tiny table was not taken for damage.
        again->advance(1100);
        EXPECT_TRUE(popups(*again).empty());
    }
}

TEST(SaveTable, RevertFromSaveTextTouchesNothing) {
    Device d;
    auto g = d.start();
    settings::saveVar(g->rt(), "Mine", 1);
    const auto fileBefore = readFile(d.main);
    const Value got = settings::revertFromSaveText(settings::encodeSaveText(progressTable()));
    EXPECT_EQ(got, progressTable());
    // The function is not given the game, only the text, and the running table and the file stay
    // as they were.
    EXPECT_EQ(settings::loadNumber(g->rt(), "Mine"), 1);
    EXPECT_FALSE(settings::saveTable(g->rt()).contains("PlayerCurrency"));
    EXPECT_EQ(readFile(d.main), fileBefore);
    EXPECT_TRUE(settings::revertFromSaveText("not base64!").is_null());
}

// A files service whose writes fail, as on a full disk.
class FullDisk : public pf::Files {
public:
    using pf::Files::Files;
    // Only the writing is replaced; reading still goes to the real folder through the base class.
    bool writeAtomic(const std::filesystem::path&, std::string_view) override { return false; }
};

TEST(SaveTable, FailedWritesAreReportedAndAFailedImportChangesNothing) {
    Device d;
    auto g = d.start();
    settings::saveVar(g->rt(), "Mine", 1);
    FullDisk full(d.docs, d.dir.path() / "tmp");
    // Swapped in after the start, so the fresh files were written normally and are what the failed
    // saves must leave alone.
    g->services().files = &full;
    EXPECT_FALSE(settings::forceSave(g->rt()));
    const Value before = settings::saveTable(g->rt());
    // An import that cannot reach the disk is refused as a whole: the table in memory keeps "Mine"
    // and takes none of the progress, so memory and file do not drift apart.
    EXPECT_FALSE(settings::setImportedSave(g->rt(), settings::encodeSaveText(progressTable())));
    EXPECT_EQ(settings::saveTable(g->rt()), before);
    EXPECT_EQ(readFile(d.main), kFreshText);
}

TEST(SaveTable, BeforeSaveHooksRunForSavesAndExportsButNotImports) {
    TestGame g;
    int calls = 0;
    // The hook itself writes to the table, which must make it into the very save that triggered
    // it.
    settings::addBeforeSave(g.rt(), [&calls](Runtime& rt) {
        ++calls;
        settings::saveVar(rt, "CollectCount", calls);
    });
    settings::forceSave(g.rt());
    // The forced save made it 1 and the export 2. Finding 2 in the text shows the hook ran before
    // the text was built.
    EXPECT_EQ(settings::revertFromSaveText(settings::getExportedSave(g.rt()))["CollectCount"], 2);
    ASSERT_TRUE(settings::setImportedSave(g.rt(), settings::encodeSaveText(progressTable())));
    EXPECT_EQ(calls, 2);
    // The imported table has no CollectCount, so a hook run during the import would show up here
    // as an extra key.
    EXPECT_EQ(settings::saveTable(g.rt()), progressTable());
}

TEST(SaveUpload, WithoutAServerCodeNothingIsSent) {
    Device d;
    auto g = d.start();
    pf::FakeHttp http;
    g->services().http = &http;
    settings::uploadSaveOnline(g->rt());
    EXPECT_TRUE(http.requests().empty());
    EXPECT_FALSE(settings::loadString(g->rt(), "PlayerServerCode"));
    EXPECT_EQ(readFile(d.main), kFreshText);  // and no save was forced
}

TEST(SaveUpload, PostsTheExportedSavePercentEncoded) {
    Device d;
    auto g = d.start();
    pf::FakeHttp http;
    g->services().http = &http;
    g->rt().globals().serverDomain = "http://server.test";
    // A blank, a plus and an ampersand each mean something in a form body, so the code has to
    // arrive as a+b%2Bc%26d.
    settings::saveVar(g->rt(), "PlayerServerCode", "a b+c&d");
    settings::saveVar(g->rt(), "PlayerCurrency", 1e20);
    settings::uploadSaveOnline(g->rt());

    ASSERT_EQ(http.requests().size(), 1u);
    const auto& req = http.requests()[0].request;
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.url, "http://server.test/uploadplayersave.php?timeStamp=1798372800");
    EXPECT_EQ(req.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    const std::string prefix = "name=a+b%2Bc%26d&savestring=";
    ASSERT_EQ(req.body.rfind(prefix, 0), 0u);
    const std::string sent = req.body.substr(prefix.size());
    // A bare plus would be read as a blank at the other end, so none of the three Base64 signs may
    // appear unescaped.
    EXPECT_EQ(sent.find_first_of("+/="), std::string::npos);

    // Decoding the form value gives the text that was just saved.
    std::string decoded;
    // Undoes the percent encoding: for %2B the two digits after the sign give '+', and i skips
    // them. A plus needs no handling, since the check above found none.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] == '%') {
            decoded.push_back(static_cast<char>(std::stoi(sent.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(sent[i]);
        }
    }
    EXPECT_NE(decoded.find_first_of("+/="), std::string::npos);  // so the encoding was needed
    // The upload saves first, so the file and the text sent are the same bytes.
    EXPECT_EQ(readFile(d.main), decoded);
    EXPECT_EQ(settings::revertFromSaveText(decoded), settings::saveTable(g->rt()));
}

}  // namespace
}  // namespace dd
