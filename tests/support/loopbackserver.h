// A content server on loopback for tests that fetch (or post) through the real HTTP client: each
// test puts the reply it needs at a path (a good file, an error status, a markup page, text that is
// not JSON, a slow or a dropped reply) and reads afterwards what was asked for.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"
#include "support/waits.h"

namespace dd::test {

struct ServedReply {
    int status = 200;
    std::string body{};
    std::string type = "application/json";
    int delayMs = 0;    // answered this late
    bool drop = false;  // the connection closes half-way through the body
};

// Pages that proxies, captive portals and broken servers send in place of our files.
inline constexpr const char* kXmlErrorPage = "<?xml version=\"1.0\"?><error>maintenance</error>";
inline constexpr const char* kHtmlPortalPage = "<!DOCTYPE html><html><body>Sign in to the network</body></html>";

inline ServedReply servedFile(std::string body) { return ServedReply{.body = std::move(body)}; }
inline ServedReply servedStatus(int status, std::string body = "Not Found") {
    return ServedReply{.status = status, .body = std::move(body), .type = "text/plain"};
}
inline ServedReply servedPage(std::string page) {
    return ServedReply{.body = std::move(page), .type = "text/html"};
}

class LoopbackServer {
public:
    // Listens on 127.0.0.1, on a port the system picks. Every path not served answers 404.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT", and that base with a path ("/RoyalGift.json").
    std::string base() const;
    std::string url(std::string_view path) const;

    // What the path (without its query) answers from now on.
    void serve(const std::string& path, ServedReply reply);
    void remove(const std::string& path);

    struct Request {
        std::string path;
        std::map<std::string, std::string> params;  // the query (and a posted form), decoded
        std::string method = "GET";
        std::string body{};  // as it arrived
    };
    std::vector<Request> requests() const;
    int count(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs frames of the engine in real time (the replies come from real sockets) until `done`
// holds or the limit passes; false on the limit.
bool runFramesUntil(pf::Engine& engine, const std::function<bool()>& done,
                    std::chrono::milliseconds limit = kReplyWait);

}  // namespace dd::test
