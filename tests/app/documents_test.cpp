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

}  // namespace
}  // namespace dd
