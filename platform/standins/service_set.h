// Owns the desktop's service objects and puts them in the engine's pf::Services slots: the
// HTTP client, the null audio device and every recording stand-in. Slots already filled
// (the window's mixer and clipboard, a test's FakeHttp) are left as they are, so the window,
// the headless driver and the tests all build their services the same way.
#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/services.h"

namespace pf {

class Engine;
class FakeHttp;
class NullAudio;

struct ServiceSetOptions {
    // false: a FakeHttp that only records requests (tests that must not reach the network).
    bool realHttp = true;
    std::filesystem::path soundRoot{};
};

class ServiceSet {
public:
    // `services` must already hold config, files and clock; both must outlive this object,
    // which must go before the engine does.
    ServiceSet(Engine& engine, Services& services, ServiceSetOptions options = {});
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // Our own objects, or null where the slot was filled by someone else.
    FakeHttp* fakeHttp() const { return fakeHttp_; }
    NullAudio* nullAudio() const { return nullAudio_; }

    // What every stand-in recorded, for the harness's dump.
    nlohmann::json toJson() const;

private:
    struct Owned;
    Services& services_;
    std::unique_ptr<Owned> owned_;
    FakeHttp* fakeHttp_ = nullptr;
    NullAudio* nullAudio_ = nullptr;
};

}  // namespace pf
