// The desktop HTTP client: libcurl transfers run on one worker thread (many at once, through
// curl's multi interface); each completion is handed to the game thread with engine.post, so
// callbacks run at the start of a frame, in the order the transfers finished. A cancelled
// request never calls back, even when its reply is already waiting for the next frame.
// A reply longer than the size limit is cut off and reported as a failure, and good bodies are
// read as JSON on the worker, so neither memory nor a frame pays for a hostile server.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "platform/http.h"

namespace pf {

class Config;
class Engine;

// Default of the setting "httpMaxReplyBytes": far above any file the game downloads.
inline constexpr std::size_t kDefaultMaxReplyBytes = 4u << 20;

struct CurlHttpOptions {
    std::string userAgent = "DoughDynasty/1.0";
    long maxRedirects = 5;
    // Off only for tests against a local server with a self-made certificate.
    bool verifyTls = true;
    // Bytes of a body (after decompression) past which the transfer stops and fails.
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
};

// The options the settings ask for ("httpMaxReplyBytes"); the defaults where none is given
// or the value is not a positive number.
CurlHttpOptions curlOptionsFrom(const Config* config);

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
    // Wakes the worker to read its queue.
    void wake();
    // Hands the game a failed reply for request `id`.
    void postFailure(unsigned long id, const std::string& why);
    // The worker's loop when libcurl cannot be opened.
    void refuseAll();

    Engine& engine_;
    CurlHttpOptions options_;
    std::shared_ptr<Callbacks> callbacks_;  // game thread only; posted replies hold it weakly
    std::unique_ptr<Worker> worker_;
    std::thread thread_;
    unsigned long nextId_ = 0;
};

}  // namespace pf
