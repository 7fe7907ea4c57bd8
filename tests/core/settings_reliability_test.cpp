// The save file under abuse: a process killed at arbitrary moments while it saves, and save
// files that are damaged in every way we could think of. The player's progress must survive.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/customalert.h"
#include "core/savefiles.h"
#include "core/settings.h"
#include "platform/base64.h"
#include "support/testgame.h"

namespace dd {
namespace {

using settings::Value;
using test::readFile;
using test::writeFile;

// The table the saving child writes at generation `gen`. Its size changes with the
// generation, so a file cut short or mixed from two writes can never pass for another one.
Value tableOf(long gen) {
    // The numbers of two generations never overlap: 7 gives 7000.25 to 7299.25, and 8 starts at
    // 8000.25. The .25 is exact in binary, so the tables can be compared with plain equality after
    // a trip through the file.
    Value t = settings::freshTable();
    t["Generation"] = gen;
    for (int i = 0; i < 300; ++i) t["Owneds" + std::to_string(i)] = static_cast<double>(gen) * 1000 + i + 0.25;
    // Generation 7 pads with 7 * 40 = 280 characters. The padding drops back to nothing at 97, so
    // neighbouring generations still differ in size.
    t["Pad"] = std::string(static_cast<std::size_t>(gen % 97) * 40, 'x');
    return t;
}

// Runs in the forked child and ends only by a signal or by _exit, which skips the destructors and
// exit handlers the child copied from the test process. Codes 3 and 4 tell a failed save from a
// failed report.
[[noreturn]] void saveForever(const std::filesystem::path& docs, int reportFd) {
    test::TestGame g(test::TestGameOptions{.documents = docs});
    settings::init(g.rt());
    // Counting goes on from whatever the previous child left on disk, so generations rise across
    // kills and the parent can demand progress.
    long gen = static_cast<long>(settings::loadNumber(g.rt(), "Generation", 0));
    for (;;) {
        ++gen;
        const Value table = tableOf(gen);
        // The keys are the same in every generation, so writing them all over the old table leaves
        // nothing of the previous generation behind.
        for (auto& [k, v] : table.items()) settings::saveVar(g.rt(), k, v);
        if (!settings::forceSave(g.rt())) _exit(3);
        const char done = 'x';
        // Reported only once forceSave has returned. The pipe buffers these bytes, so the child
        // may be ahead of what the parent has read.
        if (::write(reportFd, &done, 1) != 1) _exit(4);
    }
}

long generationOf(const Value& t) { return t.contains("Generation") ? t["Generation"].get<long>() : 0; }

TEST(SaveReliability, KilledWhileSavingTheFileHoldsTheOldOrTheNewTable) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    const auto mainPath = docs / settings::kSaveFileName;
    const auto backupPath = docs / settings::kBackupFileName;
    std::mt19937 rng(20261227);
    long lastOnDisk = 0;

    for (int kill = 0; kill < 200; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(docs, fds[1]);
        }
        ::close(fds[1]);

        // Let it finish a few saves, then strike somewhere inside the next one: the spin
        // varies where, without reading a clock.
        const int confirmed = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < confirmed; ++i) {
            char c;
            // The parent has closed its own write end, so a child that dies early makes read
            // return 0 here instead of blocking for good.
            ASSERT_EQ(::read(fds[0], &c, 1), 1) << "the saving process died on its own";
        }
        // The empty asm statement keeps the compiler from dropping the loop.
        for (unsigned spin = rng() % 400000; spin > 0; --spin) asm volatile("");
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        // A child that had already left through _exit keeps its exit code despite the kill, and
        // fails here showing 3 or 4.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

        const Value onDisk = test::tableOnDisk(mainPath);
        ASSERT_FALSE(onDisk.is_null()) << "after kill " << kill;
        const long gen = generationOf(onDisk);
        // The file is compared with the table rebuilt from its own generation number, so a single
        // value from another save is enough to fail.
        ASSERT_EQ(onDisk, tableOf(gen)) << "after kill " << kill;
        // Every save it reported was on disk before it said so.
        ASSERT_GE(gen, lastOnDisk + confirmed) << "after kill " << kill;
        // With generation 10 on disk and two reports read, the next file must hold at least 12. It
        // may hold more, as the child runs on until the signal lands.
        lastOnDisk = gen;

        const Value backup = test::tableOnDisk(backupPath);
        ASSERT_FALSE(backup.is_null()) << "after kill " << kill;
        // The fresh table is allowed because the first child starts with no files at all.
        // Otherwise the backup must be whole, whichever generation it holds.
        ASSERT_TRUE(backup == settings::freshTable() || backup == tableOf(generationOf(backup)));
    }
    EXPECT_TRUE(test::filesStartingWith(docs, "savefile2.qvd.corrupt").empty());
}

struct BadFile {
    const char* what;
    std::string content;
};

std::vector<BadFile> makeBadFiles() {
    // Generation 7 here and 3 in the backup: a damaged file that was half accepted could not be
    // taken for the restored table.
    const std::string good = settings::encodeSaveText(tableOf(7));
    std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string block(4096, '\0');
    std::mt19937 rng(5);
    for (auto& c : block) c = static_cast<char>(rng());
    std::string hugeJunk;
    hugeJunk.reserve(50u << 20);
    while (hugeJunk.size() < (50u << 20)) hugeJunk += block;
    // The entries fail for different reasons: length, Base64, JSON syntax or the kind of value.
    // The 14 bytes of {"a":1,"b":22} encode to 20 characters ending in one '=', so taking 19 drops
    // just the padding.
    return {
        {"empty", ""},
        {"nine characters", "eyIiOjF9A"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"last group cut", good.substr(0, good.size() - 1)},
        {"binary junk", std::string("\x00\xff\x10\x80garbage\x00", 12)},
        {"line break at the end", good + "\n"},
        {"line breaks inside", good.substr(0, 76) + "\n" + good.substr(76)},
        {"unpadded", pf::base64Encode(R"({"a":1,"b":22})").substr(0, 19)},
        {"an array", pf::base64Encode("[1,2,3,4,5,6,7,8]")},
        {"a text", pf::base64Encode("\"a save, honestly\"")},
        {"null", pf::base64Encode("null      ")},
        {"truncated JSON", pf::base64Encode(R"({"PlayerCurrency":12)")},
        {"invalid UTF-8 in a key", pf::base64Encode("{\"\xff\xfe\":1}")},
        {"nested far too deep", pf::base64Encode(deep)},
        {"50 MB of junk", std::move(hugeJunk)},
        {"50 MB of Base64 that is no JSON", std::string(50u << 20, 'Q')},
    };
}

// Built once; the big ones take a moment.
const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> files = makeBadFiles();
    return files;
}

TEST(SaveReliability, DamagedSaveFilesAreRestoredFromTheBackupWhichStaysWhole) {
    for (auto& bad : badFiles()) {
        SCOPED_TRACE(bad.what);
        test::TempDir dir;
        const auto docs = dir.path() / "Documents";
        const std::string backupText = settings::encodeSaveText(tableOf(3));
        writeFile(docs / settings::kSaveFileName, bad.content);
        writeFile(docs / settings::kBackupFileName, backupText);

        test::TestGame g(test::TestGameOptions{.documents = docs});
        settings::init(g.rt());
        EXPECT_EQ(settings::saveTable(g.rt()), tableOf(3));
        EXPECT_EQ(readFile(docs / settings::kBackupFileName), backupText);
        EXPECT_EQ(test::tableOnDisk(docs / settings::kSaveFileName), tableOf(3));
        g.advance(200);
        EXPECT_EQ(g.rt().get<customalert::Log>().shown.size(), 1u);

        auto aside = test::filesStartingWith(docs, "savefile2.qvd.corrupt-");
        // An empty file still counts as corrupt and gets the popup checked above, but it holds
        // nothing worth keeping aside.
        if (bad.content.empty()) {
            EXPECT_TRUE(aside.empty());
        } else {
            ASSERT_EQ(aside.size(), 1u);
            // A plain comparison, since EXPECT_EQ would print both strings on failure and one may
            // be 50 MB.
            EXPECT_TRUE(readFile(aside[0]) == bad.content);
        }
        // And the game goes on saving.
        settings::saveVar(g.rt(), "After", 1);
        EXPECT_TRUE(settings::forceSave(g.rt()));
        EXPECT_EQ(test::tableOnDisk(docs / settings::kSaveFileName)["After"], 1);
    }
}

TEST(SaveReliability, DamagedSaveAndBackupStillGiveAPlayableGame) {
    for (auto& bad : badFiles()) {
        SCOPED_TRACE(bad.what);
        test::TempDir dir;
        const auto docs = dir.path() / "Documents";
        writeFile(docs / settings::kSaveFileName, "not a save file");
        writeFile(docs / settings::kBackupFileName, bad.content);

        test::TestGame g(test::TestGameOptions{.documents = docs});
        settings::init(g.rt());
        EXPECT_EQ(settings::saveTable(g.rt()), settings::freshTable());
        g.advance(1100);
        EXPECT_EQ(settings::loadNumber(g.rt(), "PlayerCurrencyHard"), 1000000);
        if (!bad.content.empty()) {
            auto aside = test::filesStartingWith(docs, "savefilebackup.qvd.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            // Only the size is compared here; the test above already checks the kept bytes of the
            // main file.
            EXPECT_EQ(std::filesystem::file_size(aside[0]), bad.content.size());
        }
    }
}

TEST(SaveReliability, AHugeGoodSaveLoads) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    Value big = settings::freshTable();
    big["OldChatMessages"] = Value::array();
    for (int i = 0; i < 200000; ++i) big["OldChatMessages"].push_back("message number " + std::to_string(i) + " of many");
    writeFile(docs / settings::kSaveFileName, settings::encodeSaveText(big));
    test::TestGame g(test::TestGameOptions{.documents = docs});
    settings::init(g.rt());
    EXPECT_EQ(settings::saveTable(g.rt()), big);
    EXPECT_EQ(test::tableOnDisk(docs / settings::kBackupFileName), big);
}

}  // namespace
}  // namespace dd
