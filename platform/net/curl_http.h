// The desktop HTTP client: libcurl transfers run on one worker thread (many at once, through
// curl's multi interface); each completion is handed to the game thread with engine.post, so
// callbacks run at the start of a frame, in the order the transfers finished. A cancelled
// request never calls back, even when its reply is already waiting for the next frame.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/http.h"

namespace pf {

class Engine;

struct CurlHttpOptions {
    std::string userAgent = "DoughDynasty/1.0";
    long maxRedirects = 5;
    // Off only for tests against a local server with a self-made certificate.
    bool verifyTls = true;
};

class CurlHttp : public Http {
public:
    // The client must go before the engine it posts to.
    explicit CurlHttp(Engine& engine, CurlHttpOptions options = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpHandle request(HttpRequest req, HttpCallback cb) override;
    void cancel(HttpHandle h) override;
    // Requests sent whose callback has neither run nor been cancelled.
    int outstanding() const;

    struct Worker;
    struct Callbacks;

private:
    Engine& engine_;
    CurlHttpOptions options_;
    std::shared_ptr<Callbacks> callbacks_;  // game thread only; posted replies hold it weakly
    std::unique_ptr<Worker> worker_;
    std::thread thread_;
    unsigned long nextId_ = 0;
};

}  // namespace pf
