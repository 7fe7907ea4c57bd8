// HTTP requests with completion callbacks delivered on the game thread, in order, through the
// frame loop. The desktop client runs libcurl on a worker thread; tests may use FakeHttp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;            // POST body
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 30;
};

// A body that a transport has already read as JSON on its own thread (platform/net/reply.h).
struct DecodedBody;

struct HttpResponse {
    bool isError = false;        // transport failure (no connection, time-out, bad URL, too large)
    int status = 0;              // HTTP status when a reply came
    std::string body;
    std::string errorMessage;
    // Filled by a transport that decodes good bodies off the game thread, so that a large
    // reply costs the frame nothing; decodeJsonReply takes it instead of parsing again.
    std::shared_ptr<DecodedBody> decoded;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// A handle to a sent request; cancelling keeps its callback from ever running.
struct HttpHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

class Http {
public:
    virtual ~Http() = default;
    virtual HttpHandle request(HttpRequest req, HttpCallback cb) = 0;
    virtual void cancel(HttpHandle h) = 0;
    HttpHandle get(const std::string& url, HttpCallback cb, double timeoutSeconds = 30) {
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = timeoutSeconds;
        return request(std::move(r), std::move(cb));
    }
    HttpHandle post(const std::string& url, std::string body, HttpCallback cb, double timeoutSeconds = 30) {
        HttpRequest r;
        r.method = "POST";
        r.url = url;
        r.body = std::move(body);
        r.headers["Content-Type"] = "application/x-www-form-urlencoded";
        r.timeoutSeconds = timeoutSeconds;
        return request(std::move(r), std::move(cb));
    }
};

// Records requests and answers them when the test says so (in any order), on the caller's thread.
class FakeHttp : public Http {
public:
    struct Pending {
        unsigned long id;
        HttpRequest request;
        HttpCallback callback;
        bool answered = false;
    };
    HttpHandle request(HttpRequest req, HttpCallback cb) override {
        pending_.push_back({++nextId_, std::move(req), std::move(cb)});
        return HttpHandle{nextId_};
    }
    void cancel(HttpHandle h) override {
        for (auto& p : pending_)
            if (p.id == h.id) p.callback = nullptr;
    }
    std::vector<Pending>& requests() { return pending_; }
    // Answers the first unanswered request whose URL contains `urlPart`; false when none.
    bool answer(const std::string& urlPart, HttpResponse resp) {
        for (auto& p : pending_) {
            if (!p.answered && p.request.url.find(urlPart) != std::string::npos) {
                p.answered = true;
                if (p.callback) p.callback(resp);
                return true;
            }
        }
        return false;
    }
    bool answer(const std::string& urlPart, int status, std::string body) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        return answer(urlPart, std::move(r));
    }

private:
    std::vector<Pending> pending_;
    unsigned long nextId_ = 0;
};

}  // namespace pf
