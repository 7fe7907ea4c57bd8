/*
 * Runs a real HTTP server on its own thread and answers each GET or POST from a table of prepared
 * replies keyed by path. The test's thread fills that table and reads the request log while the
 * server's threads use both, so one mutex guards the two. The frame loop at the end keeps the
 * engine running while such replies travel.
 */
#include "support/loopbackserver.h"

#include <httplib.h>

#include <thread>

#include "platform/engine.h"

namespace dd::test {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, ServedReply> replies;
    std::vector<Request> log;

    void answer(const httplib::Request& req, httplib::Response& res) {
        ServedReply reply;
        {
            // The request is logged even when nothing is served at its path. The reply is copied
            // out, so the wait below runs without the lock and the test can still call serve() or
            // count() during it.
            std::lock_guard<std::mutex> lock(mutex);
            Request r{.path = req.path, .method = req.method, .body = req.body};
            // A name repeated in the query keeps a single value.
            for (const auto& [k, v] : req.params) r.params[k] = v;
            log.push_back(std::move(r));
            auto it = replies.find(req.path);
            reply = it == replies.end() ? servedStatus(404) : it->second;
        }
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        if (!reply.drop) {
            res.set_content(reply.body, reply.type);
            return;
        }
        // The whole length is announced, half of it written, then the connection goes.
        const std::string body = reply.body.empty() ? std::string("{}") : reply.body;
        // A 10-byte body is announced as 10 and 5 are written; returning false then ends the
        // transfer, so the client sees a body cut short.
        res.set_content_provider(body.size(), reply.type,
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->answer(req, res); });
    impl_->server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->answer(req, res); });
    // Binding before the thread starts means the port is already set when the constructor returns.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // stop() makes the listening call return; without it join() would wait forever.
    impl_->server.stop();
    impl_->thread.join();
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::string LoopbackServer::url(std::string_view path) const { return base() + std::string(path); }

void LoopbackServer::serve(const std::string& path, ServedReply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->replies[path] = std::move(reply);
}

void LoopbackServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->replies.erase(path);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log;
}

int LoopbackServer::count(std::string_view path) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    int n = 0;
    for (const Request& r : impl_->log)
        if (r.path == path) ++n;
    return n;
}

bool runFramesUntil(pf::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace dd::test
