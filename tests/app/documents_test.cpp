// One game per documents folder, and no start on save paths that hold no file: the desktop
// app refuses such a start with a message and its own exit code, in a window and headless.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "app/app.h"
#include "core/savefiles.h"
#include "core/settings.h"
#include "platform/events.h"
#include "support/testgame.h"

namespace dd {
namespace {

using app::App;

app::Options headlessOn(const std::filesystem::path& docs) {
    app::Options o;
    o.headless = true;
    o.documents = docs;
    o.clock = 1798372800;
    return o;
}

// Runs a refused start; its exit code and what it printed.
std::pair<int, std::string> refusedRun(const app::Options& o) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // no one would be there to close a message box
    testing::internal::CaptureStderr();
    int code = 0;
    {
        App refused(o);
        code = refused.run();
    }
    return {code, testing::internal::GetCapturedStderr()};
}

TEST(DocumentsFolder, ASecondGameOnTheFolderExitsWithItsMessageAndTheFirstSavesEveryTime) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    const auto saveFile = docs / settings::kSaveFileName;
    App first(headlessOn(docs));
    first.boot();
    first.quit();  // an exit save, so the file is there to compare
    const auto before = test::readFile(saveFile);
    ASSERT_TRUE(before);

    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        app::Options o = headlessOn(docs);
        o.headless = headless;
        auto [code, said] = refusedRun(o);
        EXPECT_EQ(code, App::kFolderInUse);
        EXPECT_NE(said.find("already open"), std::string::npos) << said;
        EXPECT_NE(said.find(docs.string()), std::string::npos) << said;
        EXPECT_EQ(test::readFile(saveFile), before);
    }

    for (int round = 1; round <= 5; ++round) {
        settings::saveVar(first.rt(), "Round", round);
        first.engine().systemEvent(pf::SystemEvent{.type = pf::SystemEventType::ApplicationSuspend, .url = {}});
        EXPECT_EQ(test::tableOnDisk(saveFile)["Round"], round);
    }
}

TEST(DocumentsFolder, TheFolderIsFreeAgainOnceTheGameHoldingItHasGone) {
    test::TempDir dir;
    app::Options o = headlessOn(dir.path() / "Documents");
    o.seconds = 0;
    { EXPECT_EQ(App(o).run(), 0); }
    App next(o);
    EXPECT_TRUE(next.refusal().empty());
    EXPECT_EQ(next.run(), 0);
}

TEST(DocumentsFolder, SomethingOtherThanAFileAtASavePathStopsTheStartTouchingNothing) {
    struct Case {
        const char* name;
        bool folder;  // else a named pipe
    } cases[] = {{settings::kSaveFileName, true}, {settings::kSaveFileName, false}, {settings::kBackupFileName, true}};
    for (const Case& c : cases) {
        for (bool headless : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (c.folder ? " folder" : " pipe") + (headless ? " headless" : " window"));
            test::TempDir dir;
            const auto docs = dir.path() / "Documents";
            // The app's own lock file and temporary folder may be made; nothing else.
            std::filesystem::create_directories(docs / "tmp");
            test::writeFile(docs / pf::Files::kLockFileName, "");
            if (c.folder) {
                test::writeFile(docs / c.name / "keep.txt", "mine");
            } else {
                ASSERT_EQ(::mkfifo((docs / c.name).c_str(), 0644), 0);
            }
            const auto before = test::namesIn(docs);
            app::Options o = headlessOn(docs);
            o.headless = headless;
            auto [code, said] = refusedRun(o);
            EXPECT_EQ(code, App::kSaveUnusable);
            EXPECT_NE(said.find("cannot read or write its save"), std::string::npos) << said;
            EXPECT_NE(said.find(c.name), std::string::npos) << said;
            EXPECT_EQ(test::namesIn(docs), before);
        }
    }
}

// A folder that cannot be written stops the start with its own code and message. Each case
// runs the built game inside a mount namespace of its own, on a tiny in-memory disk that is
// out of inodes, out of space or read-only; where no such disk can be made the test says so.
TEST(DocumentsFolder, AFolderThatCannotBeWrittenStopsTheStartWithItsOwnCodeAndMessage) {
    struct Case {
        const char* what;
        const char* mountOptions;
        const char* prepare;  // shell, run in the folder's disk before the game starts
        const char* said;     // part of the system's reason
    } cases[] = {
        {"out of inodes, no lock file yet", "size=64k,nr_inodes=2", "mkdir D/Documents", "No space left"},
        {"out of space", "size=64k", "mkdir D/Documents && touch D/Documents/.doughdynasty.lock && "
                                     "(dd if=/dev/zero of=D/Documents/fill bs=4k 2>/dev/null; true)",
         "No space left"},
        {"read-only", "size=64k", "mkdir D/Documents && mount -o remount,ro D", "Read-only"},
    };
    test::TempDir dir;
    const auto disk = dir.path() / "D";
    std::filesystem::create_directories(disk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = dir.path() / "run.log";
        const std::string script = "cd " + dir.path().string() + " && mount -t tmpfs -o " + c.mountOptions +
                                   " none D || exit 99; " + c.prepare + " && SDL_VIDEODRIVER=dummy " + DD_GAME_BINARY +
                                   " --headless --seconds 1 --documents D/Documents; echo \"exit $?\"";
        const std::string command = "unshare -m sh -c '" + script + "' > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        const std::string said = test::readFile(log).value_or("");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 99) GTEST_SKIP() << "no tiny disk can be mounted here: " << said;
        EXPECT_NE(said.find("exit " + std::to_string(App::kFolderUnwritable)), std::string::npos) << said;
        EXPECT_NE(said.find("cannot write in its folder"), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find("already open"), std::string::npos) << said;
    }
}

// Everything the game writes in its folder is the player's alone, and a link planted where a
// file of its own will go is never followed.
TEST(DocumentsFolder, EveryFileTheGameWritesIsThePlayersAloneAndNoLinkIsFollowed) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    const auto outside = dir.path() / "outside.txt";
    test::writeFile(outside, "someone else's");
    ::chmod(outside.c_str(), 0644);
    std::filesystem::create_directories(docs);
    std::filesystem::create_symlink(outside, docs / "analytics.log");
    app::Options o = headlessOn(docs / "Nested" / "Deeper");
    o.settings["multiplayerEnabled"] = "1";
    {
        app::Options first = headlessOn(docs);
        first.settings = o.settings;
        first.seconds = 2;
        App game(first);
        ASSERT_TRUE(game.refusal().empty()) << game.refusal();
        EXPECT_EQ(game.run(), 0);
    }
    {
        o.seconds = 2;
        App game(o);
        EXPECT_EQ(game.run(), 0);
    }
    EXPECT_EQ(test::readFile(outside), "someone else's") << "the planted link was not written through";
    EXPECT_TRUE(std::filesystem::is_symlink(docs / "analytics.log"));
    size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(docs)) {
        struct stat st {};
        ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
        if (S_ISLNK(st.st_mode)) continue;
        const mode_t want = S_ISDIR(st.st_mode) ? 0700 : 0600;
        EXPECT_EQ(st.st_mode & 0777, want) << e.path();
        files += S_ISREG(st.st_mode);
    }
    EXPECT_GE(files, 4u) << "the save, its backup, the lock and the service's records at least";
    EXPECT_TRUE(std::filesystem::exists(docs / App::kMultiplayerStateFile));
    EXPECT_TRUE(std::filesystem::exists(docs / "Nested" / "Deeper" / settings::kSaveFileName));
}

}  // namespace
}  // namespace dd
