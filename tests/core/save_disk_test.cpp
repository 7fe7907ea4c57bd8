// The save store when the disk says no: a disk that fills up while the game runs, and a save
// path where something other than a file stands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>


#include "core/customalert.h"
#include "core/main.h"
#include "core/savefiles.h"
#include "core/settings.h"
#include "platform/engine.h"
#include "support/testgame.h"

namespace dd {
namespace {

// Reports the disk full while `full` is set: the file layer a test uses where it may not
// mount a small file system of its own.
class FillableFiles : public pf::Files {
public:
    using pf::Files::Files;
    bool writeAtomic(const std::filesystem::path& p, std::string_view data) override {
        return !full && pf::Files::writeAtomic(p, data);
    }
    bool full = false;
};

// A documents folder on a 64 KiB tmpfs, mounted in a mount namespace of this test process
// alone (it goes with the process); where that is not allowed, a FillableFiles instead.
class SmallDisk {
public:
    SmallDisk() {
        std::filesystem::create_directories(docs_);
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted_ = privateMounts && ::mount("tmpfs", docs_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) fake_ = std::make_unique<FillableFiles>(docs_, dir_.path() / "tmp");
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(docs_.c_str(), MNT_DETACH);
    }
    const std::filesystem::path& documents() const { return docs_; }
    // Where the game must take its files from (null: the real ones, on the small disk).
    pf::Files* layer() { return fake_.get(); }
    bool real() const { return mounted_; }

    void fill() {
        if (fake_) {
            fake_->full = true;
            return;
        }
        const int fd = ::open((docs_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        const char one = 'f';
        while (::write(fd, &one, 1) > 0) {}
        ::close(fd);
    }
    void free() {
        if (fake_) fake_->full = false;
        std::filesystem::remove(docs_ / "filler");
    }

private:
    test::TempDir dir_;
    std::filesystem::path docs_ = dir_.path() / "Documents";
    bool mounted_ = false;
    std::unique_ptr<FillableFiles> fake_;
};

int saveFailuresShown(Runtime& rt) {
    int n = 0;
    for (const auto& s : rt.get<customalert::Log>().shown)
        n += s.title == settings::kSaveFailedTitle && s.message == settings::kSaveFailedMessage;
    return n;
}

TEST(FullDisk, AFailedSaveIsShownOnceAndEverySaveAfterItTriesAgain) {
    SmallDisk disk;
    test::TestGame g(test::TestGameOptions{.documents = disk.documents()});
    if (disk.layer()) g.services().files = disk.layer();
    SCOPED_TRACE(disk.real() ? "on a full tmpfs" : "on a file layer that reports the disk full");
    runMain(g.rt());
    g.advance(200);
    const auto saveFile = disk.documents() / settings::kSaveFileName;
    auto suspend = [&] {
        g.engine().systemEvent(pf::SystemEvent{.type = pf::SystemEventType::ApplicationSuspend, .url = {}});
        g.advance(100);
    };

    settings::saveVar(g.rt(), "BakeryName", "Crumbs");
    suspend();
    EXPECT_EQ(test::tableOnDisk(saveFile)["BakeryName"], "Crumbs");

    disk.fill();
    settings::saveVar(g.rt(), "BakeryName", "Sprinkles");
    for (int i = 0; i < 3; ++i) suspend();
    EXPECT_EQ(saveFailuresShown(g.rt()), 1);
    EXPECT_EQ(test::tableOnDisk(saveFile)["BakeryName"], "Crumbs");  // the last good save, whole
    EXPECT_TRUE(test::filesStartingWith(disk.documents(), "savefile2.qvd.tmp").empty());

    disk.free();
    suspend();
    EXPECT_EQ(test::tableOnDisk(saveFile)["BakeryName"], "Sprinkles");
    EXPECT_EQ(saveFailuresShown(g.rt()), 1);

    // Once a save has landed, a new failure is news again.
    disk.fill();
    suspend();
    EXPECT_EQ(saveFailuresShown(g.rt()), 2);
}

TEST(SavePath, SomethingOtherThanAFileAtASavePathIsNeverTouched) {
    enum class Plant { Folder, Pipe };
    struct Case {
        const char* name;
        Plant plant;
    } cases[] = {{settings::kSaveFileName, Plant::Folder},
                 {settings::kSaveFileName, Plant::Pipe},
                 {settings::kBackupFileName, Plant::Folder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.plant == Plant::Folder ? " folder" : " pipe"));
        test::TempDir dir;
        const auto docs = dir.path() / "Documents";
        const auto at = docs / c.name;
        std::filesystem::create_directories(docs);
        if (c.plant == Plant::Folder) {
            std::filesystem::create_directory(at);
            test::writeFile(at / "keep.txt", "mine");
        } else {
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        }
        test::TestGame g(test::TestGameOptions{.documents = docs});
        const auto before = test::namesIn(docs);
        EXPECT_TRUE(settings::saveFilesProblem(g.files()));

        settings::init(g.rt());
        g.advance(1100);
        EXPECT_EQ(settings::saveTable(g.rt()), settings::freshTable());
        EXPECT_EQ(settings::loadNumber(g.rt(), "PlayerCurrencyHard"), std::nullopt);  // no compensation
        EXPECT_TRUE(g.rt().get<customalert::Log>().shown.empty());
        EXPECT_FALSE(settings::forceSave(g.rt()));
        EXPECT_EQ(test::namesIn(docs), before);
        if (c.plant == Plant::Folder) {
            EXPECT_EQ(test::readFile(at / "keep.txt"), "mine");
        }
    }
}

}  // namespace
}  // namespace dd
