// A fresh game world for a test: an engine on a virtual clock, the services with their
// stand-ins, a documents folder of its own, and the runtime that holds every module's state.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/runtime.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fwd.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/standins/service_set.h"

namespace dd::test {

// A folder under the system's temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestGameOptions {
    double epochSeconds = 1798372800;  // 2026-12-27 12:00 UTC
    std::uint64_t seed = 1;
    std::string platform = "simulator";
    std::filesystem::path documents;  // empty: a fresh temporary folder
    // false: HTTP is a FakeHttp that records requests; true: the real libcurl client.
    bool realHttp = false;
};

class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();

    pf::Engine& engine() { return *engine_; }
    Runtime& rt() { return *rt_; }
    pf::Services& services() { return services_; }
    pf::Config& config() { return config_; }
    pf::VirtualClock& clock() { return clock_; }
    pf::Files& files() { return *files_; }
    const std::filesystem::path& documents() const { return documents_; }
    // Replaces the random generator (for fixed draws); the game keeps using the new one.
    void setRandom(pf::Random* r) { services_.random = r; }

    void advance(double ms);
    // The stand-ins (notifications, push, analytics, video, game network, cloud, native UI...).
    pf::ServiceSet& serviceSet() { return *serviceSet_; }
    pf::FakeHttp* fakeHttp() { return serviceSet_->fakeHttp(); }
    pf::NullAudio* audio() { return serviceSet_->nullAudio(); }
    // How many times the named effect ("click") started on the null audio device.
    int timesPlayed(std::string_view effect);

private:
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path documents_;
    std::unique_ptr<pf::Engine> engine_;
    pf::Config config_;
    pf::VirtualClock clock_;
    pf::Random random_;
    std::unique_ptr<pf::Files> files_;
    pf::Services services_;
    std::unique_ptr<pf::ServiceSet> serviceSet_;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace dd::test
