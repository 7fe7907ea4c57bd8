// The game's client for its own embedded servers (the content server and the multiplayer
// service). Their requests go over the loopback socket through the HTTP library the servers are
// built on, which the game has loaded for them anyway; libcurl and the few dozen libraries it
// links (TLS, name lookups, directory protocols) are then mapped only when a request goes to
// some other server, and a run that talks to nobody else never loads them.
//
// It answers like the desktop client: transfers run on worker threads (a few at once, more
// wait), each reply is handed to the game thread with engine.post, a cancelled request never
// calls back, a reply over the size limit fails as "reply too large", good bodies are read as
// JSON on the worker. Replies come as they are, never compressed: on loopback packing costs more
// than the bytes it saves. Our servers never redirect, and a redirect is handed back as it came.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/net/curl_http.h"

namespace pf {
class Engine;
}

namespace dd::app {

class LoopbackClient : public pf::Http {
public:
    // `bases` are the servers' "http://127.0.0.1:PORT" addresses; a request under none of them
    // fails. The client must go before the engine it posts to.
    LoopbackClient(pf::Engine& engine, std::vector<std::string> bases, pf::CurlHttpOptions options = {});
    ~LoopbackClient() override;
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    // True for an address under one of the bases (the base itself, or it and "/" or "?").
    bool serves(const std::string& url) const;

    pf::HttpHandle request(pf::HttpRequest req, pf::HttpCallback cb) override;
    void cancel(pf::HttpHandle h) override;
    // Requests sent whose callback has neither run nor been cancelled.
    int outstanding() const;

    struct Shared;

private:
    struct Callbacks;

    std::shared_ptr<Callbacks> callbacks_;  // game thread only; posted replies hold it weakly
    std::unique_ptr<Shared> shared_;
    unsigned long nextId_ = 0;
};

}  // namespace dd::app
