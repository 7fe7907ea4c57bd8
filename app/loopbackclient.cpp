/*
 * Sends HTTP requests to a fixed set of local servers from a small pool of worker threads. request
 * stores the callback by id and queues a Transfer; a worker takes it in work, perform runs the
 * exchange, and post hands the reply to the engine, where the callback is looked up, removed and
 * called. The callback map is used without a lock, so it stays on the game thread; the queue,
 * worker counts and open clients are guarded by Shared's mutex. Workers use Shared through a raw
 * pointer, so they must be joined before it is freed.
 */
#include "app/loopbackclient.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/net/reply.h"

namespace dd::app {
namespace {

// As many transfers at once as a browser opens to one server; the rest wait their turn.
constexpr std::size_t kMaxWorkers = 6;

struct Server {
    std::string base;  // "http://127.0.0.1:PORT"
    std::string host;
    int port = 0;
};

Server serverAt(const std::string& base) {
    Server s{base, {}, 0};
    constexpr std::string_view kScheme = "http://";
    if (base.rfind(kScheme, 0) != 0) return s;
    const std::string hostPort = base.substr(kScheme.size());
    const auto colon = hostPort.rfind(':');
    if (colon == std::string::npos) return s;
    s.host = hostPort.substr(0, colon);
    s.port = std::atoi(hostPort.c_str() + colon + 1);
    return s;
}

// The character after the base is checked because a prefix is not enough: port 80 is a prefix of
// port 8080, but the next character is '8', so that address is refused.
bool under(const std::string& url, const Server& s) {
    return s.port > 0 && url.rfind(s.base, 0) == 0 &&
           (url.size() == s.base.size() || url[s.base.size()] == '/' || url[s.base.size()] == '?');
}

struct Transfer {
    unsigned long id = 0;
    pf::HttpRequest request;
};

}  // namespace

// An id present here is a request still awaited; removing it silences the reply.
struct LoopbackClient::Callbacks {
    std::unordered_map<unsigned long, pf::HttpCallback> byId;
};

// Servers and options are set in the constructor and then only read, so workers use them without
// the mutex.
struct LoopbackClient::Shared {
    pf::Engine& engine;
    std::vector<Server> servers;
    pf::CurlHttpOptions options;
    std::weak_ptr<Callbacks> callbacks;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Transfer> waiting;
    std::unordered_set<unsigned long> cancelled;  // waiting requests no one wants any more
    std::vector<std::thread> workers;
    std::vector<httplib::ClientImpl*> inFlight;  // stopped when the client goes
    // Also counts a worker that has been notified but has not yet regained the mutex.
    std::size_t idle = 0;
    int running = 0;  // workers that have not returned
    bool stopping = false;

    Shared(pf::Engine& e, std::vector<std::string> bases, pf::CurlHttpOptions o, std::weak_ptr<Callbacks> cbs)
        : engine(e), options(std::move(o)), callbacks(std::move(cbs)) {
        for (const std::string& b : bases) servers.push_back(serverAt(b));
    }

    void work();
    pf::HttpResponse perform(const Transfer& t);
    void post(unsigned long id, pf::HttpResponse resp);
};

void LoopbackClient::Shared::work() {
    for (;;) {
        Transfer t;
        {
            std::unique_lock lock(mutex);
            ++idle;
            changed.wait(lock, [&] { return stopping || !waiting.empty(); });
            --idle;
            // Stopping is tested before the queue, so transfers still waiting are dropped without
            // a reply.
            if (stopping) {
                --running;
                changed.notify_all();
                return;
            }
            t = std::move(waiting.front());
            waiting.pop_front();
            // Erasing consumes the mark, so the set holds only ids still queued.
            if (cancelled.erase(t.id)) continue;
        }
        post(t.id, perform(t));
    }
}

pf::HttpResponse LoopbackClient::Shared::perform(const Transfer& t) {
    pf::HttpResponse resp;
    const pf::HttpRequest& r = t.request;
    const auto server =
        std::find_if(servers.begin(), servers.end(), [&](const Server& s) { return under(r.url, s); });
    if (server == servers.end()) {
        resp.isError = true;
        resp.errorMessage = "not one of the game's own servers";
        return resp;
    }

    httplib::ClientImpl client(server->host, server->port);
    client.set_keep_alive(false);
    client.set_url_encode(false);  // our addresses are encoded already
    client.set_decompress(false);
    client.set_follow_location(false);
    // Zero or less keeps the library's own limits. The 0.001 floor stops a tiny value from
    // truncating to 0 microseconds. The limits apply to each phase separately, not to the whole
    // transfer.
    if (r.timeoutSeconds > 0) {
        const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(std::max(0.001, r.timeoutSeconds)));
        client.set_connection_timeout(limit);
        client.set_read_timeout(limit);
        client.set_write_timeout(limit);
    }

    httplib::Request req;
    req.method = r.method;
    std::string path = r.url.substr(server->base.size());
    // An empty rest becomes "/", and "?a=1" becomes "/?a=1".
    req.path = path.empty() || path[0] != '/' ? "/" + path : path;
    for (const auto& [k, v] : r.headers) req.headers.emplace(k, v);
    if (!req.has_header("User-Agent")) req.headers.emplace("User-Agent", options.userAgent);
    if (r.method != "GET" && (r.method == "POST" || !r.body.empty())) {
        req.body = r.body;
        // What a form post is taken to be when its sender names no type.
        if (!req.has_header("Content-Type")) req.headers.emplace("Content-Type", "application/x-www-form-urlencoded");
    }
    std::string body;
    bool tooLarge = false;
    const std::size_t maxBody = options.maxReplyBytes;
    req.response_handler = [&](const httplib::Response& head) {
        // A declared length over the limit is refused before any byte is read.
        if (head.has_header("Content-Length") &&
            std::strtoull(head.get_header_value("Content-Length").c_str(), nullptr, 10) > maxBody)
            tooLarge = true;
        return !tooLarge;
    };
    req.content_receiver = [&](const char* data, std::size_t n, std::uint64_t, std::uint64_t) {
        // Covers replies that declare no length. body never exceeds maxBody, so the subtraction
        // cannot wrap: with a limit of 10 and 8 bytes held, a chunk of 3 is refused.
        if (n > maxBody - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    };

    {
        std::lock_guard lock(mutex);
        // Checked and registered under one lock, so either this sees stopping or the destructor
        // finds the client in inFlight.
        if (stopping) {
            resp.isError = true;
            resp.errorMessage = "stopped";
            return resp;
        }
        inFlight.push_back(&client);
    }
    const auto started = std::chrono::steady_clock::now();
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool ok = client.send(req, res, error);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    {
        std::lock_guard lock(mutex);
        // The client is a local, so its pointer must leave the list before this function returns.
        std::erase(inFlight, &client);
    }

    resp.status = res.status > 0 ? res.status : 0;
    // Tested before ok, because refusing the reply in a handler makes send fail as well.
    if (tooLarge) {
        resp.isError = true;
        resp.errorMessage = "reply too large";
    } else if (!ok) {
        resp.isError = true;
        // A read time-out comes back as a general read error, so elapsed time decides: with a
        // limit of 2 seconds, a failure after 2.1 is "timed out".
        const bool late = r.timeoutSeconds > 0 && took >= r.timeoutSeconds;
        resp.errorMessage = error == httplib::Error::ConnectionTimeout || late ? std::string("timed out")
                                                                               : httplib::to_string(error);
    } else {
        resp.body = std::move(body);
        resp.decoded = pf::decodeOffThread(resp);
    }
    return resp;
}

void LoopbackClient::Shared::post(unsigned long id, pf::HttpResponse resp) {
    // Captures the weak pointer rather than this object, so a reply that runs after the client is
    // gone does nothing.
    engine.post([weak = callbacks, id, resp = std::move(resp)] {
        auto cbs = weak.lock();
        if (!cbs) return;
        auto found = cbs->byId.find(id);
        if (found == cbs->byId.end()) return;  // cancelled meanwhile
        // Moved out and erased before the call, so the callback may itself send or cancel
        // requests.
        pf::HttpCallback cb = std::move(found->second);
        cbs->byId.erase(found);
        if (cb) cb(resp);
    });
}

LoopbackClient::LoopbackClient(pf::Engine& engine, std::vector<std::string> bases, pf::CurlHttpOptions options)
    : callbacks_(std::make_shared<Callbacks>()),
      shared_(std::make_unique<Shared>(engine, std::move(bases), std::move(options), callbacks_)) {}

LoopbackClient::~LoopbackClient() {
    Shared& s = *shared_;
    {
        std::unique_lock lock(s.mutex);
        s.stopping = true;
        s.changed.notify_all();
        // A transfer under way ends now rather than at its time-out. One about to open its
        // connection has nothing to stop yet: it is stopped again until every worker is back.
        while (s.running > 0) {
            for (httplib::ClientImpl* c : s.inFlight) c->stop();
            // Waiting releases the mutex, which workers need to leave inFlight and lower running.
            s.changed.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
    for (std::thread& w : s.workers) w.join();
}

pf::HttpHandle LoopbackClient::request(pf::HttpRequest req, pf::HttpCallback cb) {
    const pf::HttpHandle h{++nextId_};
    callbacks_->byId.emplace(h.id, std::move(cb));
    {
        std::lock_guard lock(shared_->mutex);
        shared_->waiting.push_back(Transfer{h.id, std::move(req)});
        // Workers start as requests come, up to the few that run at once.
        if (shared_->idle < shared_->waiting.size() && shared_->workers.size() < kMaxWorkers) {
            // With one idle worker and two waiting transfers, 1 < 2 starts another. The count
            // rises here, not in the new thread, so the destructor cannot miss a worker that has
            // yet to begin.
            ++shared_->running;
            shared_->workers.emplace_back([s = shared_.get()] { s->work(); });
        }
    }
    shared_->changed.notify_one();
    return h;
}

void LoopbackClient::cancel(pf::HttpHandle h) {
    if (!h) return;
    // Dropping the callback is what guarantees silence; a request not yet started is dropped too.
    if (callbacks_->byId.erase(h.id) == 0) return;
    std::lock_guard lock(shared_->mutex);
    // Only a queued id is marked; a worker would never clear the mark of one already taken. That
    // transfer runs on, and post finds no callback.
    if (std::any_of(shared_->waiting.begin(), shared_->waiting.end(), [&](const Transfer& t) { return t.id == h.id; }))
        shared_->cancelled.insert(h.id);
}

bool LoopbackClient::serves(const std::string& url) const {
    return std::any_of(shared_->servers.begin(), shared_->servers.end(), [&](const Server& s) { return under(url, s); });
}

// Reads the map without a lock, so call it on the game thread.
int LoopbackClient::outstanding() const { return static_cast<int>(callbacks_->byId.size()); }

}  // namespace dd::app
