// Keeping replies away from screens that are gone. A screen either holds an HttpScope, which
// cancels every request it sent when the screen's state goes, or wraps its callback with
// whileAlive(group, cb), which drops the reply when the group has been removed meanwhile.
#pragma once

#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/http.h"

namespace pf {

// Runs `cb` only while `owner` is still in the display tree (ids are never reused, so a
// removed group cannot be mistaken for a new one).
inline HttpCallback whileAlive(const DisplayObject& owner, HttpCallback cb) {
    return [engine = &owner.engine(), id = owner.id(), cb = std::move(cb)](const HttpResponse& r) {
        if (engine->findById(id) && cb) cb(r);
    };
}

class HttpScope {
public:
    explicit HttpScope(Http& http) : http_(&http) {}
    ~HttpScope() { cancelAll(); }
    HttpScope(const HttpScope&) = delete;
    HttpScope& operator=(const HttpScope&) = delete;

    HttpHandle request(HttpRequest req, HttpCallback cb) {
        HttpHandle h = http_->request(std::move(req), std::move(cb));
        handles_.push_back(h);
        return h;
    }
    HttpHandle get(const std::string& url, HttpCallback cb, double timeoutSeconds = 30) {
        HttpHandle h = http_->get(url, std::move(cb), timeoutSeconds);
        handles_.push_back(h);
        return h;
    }
    HttpHandle post(const std::string& url, std::string body, HttpCallback cb, double timeoutSeconds = 30) {
        HttpHandle h = http_->post(url, std::move(body), std::move(cb), timeoutSeconds);
        handles_.push_back(h);
        return h;
    }
    void cancelAll() {
        for (HttpHandle h : handles_) http_->cancel(h);
        handles_.clear();
    }

private:
    Http* http_;
    std::vector<HttpHandle> handles_;
};

}  // namespace pf
