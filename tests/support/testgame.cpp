/*
 * Builds the world a test plays in and takes it down again. The constructor settles the documents
 * folder first, points the services at the config, files, clock and random generator, lets the
 * service set work on them, and then builds the runtime on those services and connects the game.
 * The services hold plain pointers, so what they point at must outlive the runtime.
 */
#include "support/testgame.h"

#include "connect.h"
#include "core/soundmanager.h"
#include "platform/audio.h"
#include "platform/engine.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

namespace dd::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id keeps parallel test programs apart, and the counter keeps folders apart
    // within one program.
    path_ = std::filesystem::temp_directory_path() /
            ("dd-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(TestGameOptions options)
    : engine_(std::make_unique<pf::Engine>()), clock_(*engine_, options.epochSeconds), random_(options.seed) {
    if (options.documents.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        documents_ = ownDir_->path() / "Documents";
    } else {
        documents_ = options.documents;
    }
    files_ = std::make_unique<pf::Files>(documents_, documents_.parent_path() / "tmp");
    clock_.setUtcOffset(0);
    services_.config = &config_;
    services_.files = files_.get();
    services_.clock = &clock_;
    services_.random = &random_;
    services_.platform = options.platform;
    const char* assets = std::getenv("DD_ASSET_DIR");
#ifdef DD_DEFAULT_ASSET_DIR
    if (!assets) assets = DD_DEFAULT_ASSET_DIR;
#endif
    // The folder the game reads its pictures and frame data from.
    if (assets) config_.set("assetDir", assets);
    serviceSet_ = std::make_unique<pf::ServiceSet>(
        *engine_, services_, pf::ServiceSetOptions{.realHttp = options.realHttp, .soundRoot = assets ? assets : ""});
    rt_ = std::make_unique<Runtime>(*engine_, services_);
    connectGame(*rt_);
}

void TestGame::advance(double ms) { engine_->advance(ms); }

int TestGame::timesPlayed(std::string_view effect) {
    pf::NullAudio* a = audio();
    return a ? a->timesPlayed(soundmanager::effectFile(effect)) : 0;
}

TestGame::~TestGame() {
    // The runtime goes first, while the services it was built on still stand.
    rt_.reset();
    serviceSet_.reset();
}

}  // namespace dd::test
