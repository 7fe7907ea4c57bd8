// A small game world for the fuzz targets: an engine on a virtual clock, the settings, an
// HTTP fake and a file layer held in memory, so that millions of runs touch no disk. A target
// checks what must hold with FUZZ_CHECK; a broken rule stops the run like a crash does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "connect.h"
#include "core/runtime.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/net/reply.h"
#include "platform/random.h"
#include "platform/services.h"

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "broken rule: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace dd::fuzz {

// Every file in a map; paths are plain names (the folders are empty paths).
class MemoryFiles : public pf::Files {
public:
    MemoryFiles() : pf::Files({}, {}) {}
    std::optional<std::string> readWhole(const std::filesystem::path& p) const override {
        auto it = files.find(p.string());
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool writeAtomic(const std::filesystem::path& p, std::string_view data) override {
        files[p.string()] = std::string(data);
        return true;
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto node = files.extract(from.string());
        if (node.empty()) return false;
        node.key() = to.string();
        files.insert_or_assign(to.string(), std::move(node.mapped()));
        return true;
    }
    bool remove(const std::filesystem::path& p) override { return files.erase(p.string()) != 0; }
    bool exists(const std::filesystem::path& p) const override { return files.count(p.string()) != 0; }
    pf::PathKind kindOf(const std::filesystem::path& p) const override {
        return exists(p) ? pf::PathKind::File : pf::PathKind::None;
    }

    std::map<std::string, std::string> files;
};

class World {
public:
    World() {
        services_.config = &config_;
        services_.files = &files_;
        services_.clock = &clock_;
        services_.random = &random_;
        fresh();
    }
    // A new game: empty files, no requests, no module state.
    void fresh() {
        rt_.reset();
        files_.files.clear();
        http_ = std::make_unique<pf::FakeHttp>();
        services_.http = http_.get();
        rt_ = std::make_unique<Runtime>(engine_, services_);
        connectGame(*rt_);
    }

    Runtime& rt() { return *rt_; }
    MemoryFiles& files() { return files_; }
    pf::FakeHttp& http() { return *http_; }
    pf::Config& config() { return config_; }

private:
    pf::Engine engine_;
    pf::Config config_;
    pf::VirtualClock clock_{engine_, 1798372800};
    pf::Random random_{1};
    MemoryFiles files_;
    std::unique_ptr<pf::FakeHttp> http_;
    pf::Services services_;
    std::unique_ptr<Runtime> rt_;
};

// Reads the input front to back; what runs out reads as zero or empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(reinterpret_cast<const char*>(data)), left_(size) {}
    std::uint8_t byte() {
        if (left_ == 0) return 0;
        --left_;
        return static_cast<std::uint8_t>(*data_++);
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::string_view take(std::size_t n) {
        n = std::min(n, left_);
        std::string_view out(data_, n);
        data_ += n;
        left_ -= n;
        return out;
    }
    std::string_view rest() { return take(left_); }

private:
    const char* data_;
    std::size_t left_;
};

// A server reply as the targets fuzz it: a flags byte (bit 0 a transport error, bit 1 the body
// decoded on the transport's thread, as the desktop transport does), a status (below 0x8000 it
// reads 200) and the rest of the input as the body.
inline pf::HttpResponse fuzzedReply(Input& in) {
    const std::uint8_t flags = in.byte();
    const std::uint16_t status = in.u16();
    pf::HttpResponse reply;
    reply.isError = flags & 1;
    reply.status = status < 0x8000 ? 200 : status % 700;
    reply.body = std::string(in.rest());
    if (flags & 2) reply.decoded = pf::decodeOffThread(reply);
    return reply;
}

}  // namespace dd::fuzz
