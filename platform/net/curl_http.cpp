/*
 * Carries requests from the game thread to one worker thread and brings the replies back.
 * request() files the callback under a fresh id and queues a Transfer; the worker takes the queue,
 * sets up a curl handle for each entry and drives them together. A finished transfer becomes an
 * HttpResponse posted to the engine, where the id finds the callback again. The callback map stays
 * on the game thread, while the queues, the stop flag and the published multi handle are shared
 * under the worker's mutex. Destruction sets the stop flag, wakes the worker and joins it.
 */
#include "platform/net/curl_http.h"
#include "platform/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/library.h"
#include "platform/net/reply.h"
#include "platform/services.h"

namespace pf {

namespace {

// libcurl, opened by the worker thread for the first request: its few dozen libraries (TLS,
// name lookups, directory and shell protocols) are then mapped and linked beside the game
// instead of before it starts, and a run that never makes a request never loads them.
struct Curl {
    // The signatures must match libcurl's own: symbols are looked up by name, which checks no
    // types.
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    bool loaded = false;
};

// The static is initialised once, on the first call, and a failed load is remembered as well, so
// it is not tried again. The library is not closed, since the pointers lead into it.
const Curl& curl() {
    static const Curl loaded = [] {
        Curl c;
        // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a transfer;
        // RTLD_LOCAL keeps curl's symbols from being used to resolve those of libraries loaded
        // later.
        void* lib = dlopen(DD_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "No HTTP: %s\n", dlerror());
            return c;
        }
        // The chain stops at the first missing symbol, so global_init, placed last, runs only when
        // the whole table is filled.
        c.loaded = findSymbol(lib, "curl_global_init", c.global_init) && findSymbol(lib, "curl_easy_init", c.easy_init) &&
                   findSymbol(lib, "curl_easy_setopt", c.easy_setopt) && findSymbol(lib, "curl_easy_getinfo", c.easy_getinfo) &&
                   findSymbol(lib, "curl_easy_strerror", c.easy_strerror) && findSymbol(lib, "curl_easy_cleanup", c.easy_cleanup) &&
                   findSymbol(lib, "curl_slist_append", c.slist_append) && findSymbol(lib, "curl_slist_free_all", c.slist_free_all) &&
                   findSymbol(lib, "curl_multi_init", c.multi_init) && findSymbol(lib, "curl_multi_setopt", c.multi_setopt) &&
                   findSymbol(lib, "curl_multi_add_handle", c.multi_add_handle) &&
                   findSymbol(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
                   findSymbol(lib, "curl_multi_perform", c.multi_perform) &&
                   findSymbol(lib, "curl_multi_info_read", c.multi_info_read) && findSymbol(lib, "curl_multi_poll", c.multi_poll) &&
                   findSymbol(lib, "curl_multi_wakeup", c.multi_wakeup) && findSymbol(lib, "curl_multi_cleanup", c.multi_cleanup) &&
                   c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!c.loaded) std::fprintf(stderr, "No HTTP: %s lacks what the game asks of it\n", DD_CURL_LIBRARY);
        return c;
    }();
    return loaded;
}

// One request while the worker has it. Curl keeps raw pointers to this object and its error
// buffer, so it is held by unique_ptr and must outlive its easy handle.
struct Transfer {
    unsigned long id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = kDefaultMaxReplyBytes;
    bool tooLarge = false;
    // Starts zeroed, so an empty first character means curl gave no detail.
    char error[CURL_ERROR_SIZE] = {};
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Subtracting avoids an overflow in size + n, and cannot wrap because the body never grows
    // past maxBody. With a limit of 1000 and 900 bytes held, 100 more fit and 101 stop the
    // transfer.
    if (n > t->maxBody - t->body.size()) {
        // Returning short makes curl stop the transfer with a write error.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

CurlHttpOptions curlOptionsFrom(const Config* config) {
    CurlHttpOptions o;
    if (!config) return o;
    const double limit = config->getNumber("httpMaxReplyBytes", static_cast<double>(o.maxReplyBytes));
    // The range keeps the cast defined; zero, negatives and not-a-number fail it and leave the
    // default. A fraction is dropped: 2048.9 gives 2048.
    if (limit >= 1 && limit <= 1e15) o.maxReplyBytes = static_cast<std::size_t>(limit);
    return o;
}

// Held by shared_ptr so that a posted reply, which has only a weak reference, can tell that the
// client is gone.
struct CurlHttp::Callbacks {
    std::unordered_map<unsigned long, HttpCallback> byId;
};

struct CurlHttp::Worker {
    std::mutex mutex;
    std::condition_variable changed;  // waited on while curl is not there to wait in
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<unsigned long> cancelled;
    bool stopping = false;
    CURLM* multi = nullptr;  // set by the worker once curl is loaded
};

// The worker sleeps in one of two places: on the condition variable, or in multi_poll once curl is
// running. A multi_wakeup that comes before the poll makes that next poll return at once, so work
// queued in between does not wait out the poll.
void CurlHttp::wake() {
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        multi = worker_->multi;
    }
    worker_->changed.notify_one();
    // Before curl is loaded the worker has not begun to wait: it reads the queue first.
    if (multi) curl().multi_wakeup(multi);
}

CurlHttp::CurlHttp(Engine& engine, CurlHttpOptions options)
    : engine_(engine), options_(std::move(options)), callbacks_(std::make_shared<Callbacks>()),
      worker_(std::make_unique<Worker>()) {
    // Started in the constructor's body, when the members the thread uses are already built.
    thread_ = std::thread([this] {
        Worker& w = *worker_;
        {
            std::unique_lock<std::mutex> lock(w.mutex);
            // The predicate also covers a request or stop that came before the wait began.
            // Stopping without a request returns before curl is loaded.
            w.changed.wait(lock, [&] { return w.stopping || !w.incoming.empty(); });
            if (w.stopping) return;
        }
        // Loading happens outside the lock, so request() on the game thread is not held up by it.
        const Curl& c = curl();
        if (!c.loaded) return refuseAll();
        CURLM* multi = c.multi_init();
        // Like a browser: a few connections per server, reused, the rest of the requests wait.
        c.multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            w.multi = multi;
        }
        // Keyed by easy handle because that is how curl names a finished transfer.
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
        // The order matters: the handle leaves the multi before cleanup, and the header list and
        // the Transfer go last because the handle refers to both until then.
        auto finish = [&](CURL* easy) {
            auto it = active.find(easy);
            if (it == active.end()) return;
            c.multi_remove_handle(w.multi, easy);
            c.easy_cleanup(easy);
            c.slist_free_all(it->second->headers);
            active.erase(it);
        };
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            std::vector<unsigned long> cancels;
            {
                std::lock_guard<std::mutex> lock(w.mutex);
                // Requests still queued at this point are dropped without a reply.
                if (w.stopping) break;
                fresh.swap(w.incoming);
                cancels.swap(w.cancelled);
            }
            // Cancels are applied before new transfers start, so a request queued and cancelled in
            // the same pass is never sent. An id found in neither place has already finished and
            // is ignored.
            for (unsigned long id : cancels) {
                auto it = std::find_if(active.begin(), active.end(), [&](const auto& kv) { return kv.second->id == id; });
                if (it != active.end()) finish(it->first);
                std::erase_if(fresh, [&](const auto& t) { return t->id == id; });
            }
            for (auto& t : fresh) {
                CURL* e = c.easy_init();
                if (!e) {
                    postFailure(t->id, "could not start the transfer");
                    continue;
                }
                const HttpRequest& r = t->request;
                c.easy_setopt(e, CURLOPT_URL, r.url.c_str());
                // Curl's timeouts must not use signals in a threaded program. The L suffixes
                // matter too: setopt is variadic and reads these values as long.
                c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
                c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
                c.easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
                c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
                c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
                // A transfer that ends while its name lookup still runs (a timeout against a
                // silent name server) leaves the lookup thread to finish alone. Waiting for it
                // would hold this thread, and with it every other transfer, for as long as the
                // lookup takes, and the others would then be judged by a clock read before.
                c.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
                c.easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
                // Our own loopback servers' replies come as they are: packing and unpacking them
                // costs more than the bytes it saves. Other servers may compress theirs.
                if (!isLoopbackUrl(r.url)) c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
                c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, options_.verifyTls ? 1L : 0L);
                c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, options_.verifyTls ? 2L : 0L);
                if (r.timeoutSeconds > 0) {
                    // Curl takes 0 as no limit of its own, so a tiny timeout is raised to 1 ms:
                    // 0.0004 s becomes 1, 1.5 s becomes 1500. Without a positive timeout curl's
                    // defaults apply.
                    long ms = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000.0));
                    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
                    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
                }
                if (r.method == "POST") {
                    c.easy_setopt(e, CURLOPT_POST, 1L);
                    // The size must be set before COPYPOSTFIELDS, which copies that many bytes at
                    // once; otherwise curl would measure the body up to its first zero byte.
                    c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                    c.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                } else if (r.method != "GET") {
                    // Replaces only the method word. A body set below makes curl send it as it
                    // does a POST's, but under this word, for example PUT.
                    c.easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
                    if (!r.body.empty()) {
                        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                        c.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                    }
                }
                // slist_append copies the string, so the temporary may go; the list itself must
                // stay until the handle is cleaned up.
                for (const auto& [k, v] : r.headers) t->headers = c.slist_append(t->headers, (k + ": " + v).c_str());
                if (t->headers) c.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
                t->maxBody = options_.maxReplyBytes;
                // A declared length over the limit is refused before any byte is read.
                c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
                c.easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
                // This address stays good after the move into `active`, which passes on ownership
                // without moving the Transfer.
                c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
                c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
                t->easy = e;
                c.multi_add_handle(w.multi, e);
                active.emplace(e, std::move(t));
            }

            int running = 0;
            // Does what can be done now without blocking; the loop below then collects the
            // transfers that ended.
            c.multi_perform(w.multi, &running);
            int left = 0;
            while (CURLMsg* msg = c.multi_info_read(w.multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // The message belongs to curl and is void once the handle is removed, so the
                // handle and result are read from it before finish().
                CURL* e = msg->easy_handle;
                auto it = active.find(e);
                if (it == active.end()) continue;
                Transfer& t = *it->second;
                HttpResponse resp;
                long status = 0;
                // Read for failures as well, so a transfer cut off after its headers still reports
                // the server's status; it stays 0 when no response came.
                c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
                resp.status = static_cast<int>(status);
                CURLcode code = msg->data.result;
                // Tested first because a body stopped by appendBody would otherwise be reported as
                // a write error. The second test catches a declared length over the limit.
                if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                    resp.isError = true;
                    resp.errorMessage = "reply too large";
                } else if (code != CURLE_OK) {
                    resp.isError = true;
                    resp.errorMessage = code == CURLE_OPERATION_TIMEDOUT ? std::string("timed out")
                                        : t.error[0]                     ? std::string(t.error)
                                                                         : std::string(c.easy_strerror(code));
                } else {
                    resp.body = std::move(t.body);
                    // Status and body must be in place first, as the decoder checks both: a 404
                    // keeps its body but gets no decoded value.
                    resp.decoded = decodeOffThread(resp);
                }
                t.body = std::string();  // a cut-off body is not kept
                // Copied out because finish() destroys the Transfer before the posted function
                // runs.
                unsigned long id = t.id;
                std::weak_ptr<Callbacks> weak = callbacks_;
                engine_.post([weak, id, resp = std::move(resp)] {
                    auto cbs = weak.lock();
                    if (!cbs) return;
                    auto found = cbs->byId.find(id);
                    if (found == cbs->byId.end()) return;  // cancelled meanwhile
                    // Taken out of the map before the call, so the callback may send requests or
                    // cancel its own handle without disturbing a live entry, and outstanding() no
                    // longer counts it.
                    HttpCallback cb = std::move(found->second);
                    cbs->byId.erase(found);
                    if (cb) cb(resp);
                });
                finish(e);
            }
            // Sleeps until a socket is ready, a curl timer is due, wake() is called or a second
            // has passed.
            c.multi_poll(w.multi, nullptr, 0, 1000, nullptr);
        }
        // Frees transfers cut short by stopping, with no reply posted. Entries are not erased
        // here, since that would invalidate the loop's iterator.
        for (auto& [easy, t] : active) {
            c.multi_remove_handle(w.multi, easy);
            c.easy_cleanup(easy);
            c.slist_free_all(t->headers);
        }
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            w.multi = nullptr;
        }
        // Comes last, after its easy handles have been removed.
        c.multi_cleanup(multi);
    });
}

void CurlHttp::refuseAll() {
    // Without libcurl every request fails as an unreachable server's does.
    Worker& w = *worker_;
    // Cancelled ids are not read here: their callbacks have left the map, so the failure posted
    // for them finds nothing to call.
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        {
            std::unique_lock<std::mutex> lock(w.mutex);
            w.changed.wait(lock, [&] { return w.stopping || !w.incoming.empty(); });
            if (w.stopping) return;
            fresh.swap(w.incoming);
        }
        for (const auto& t : fresh) postFailure(t->id, "no HTTP library");
    }
}

// Called on the worker; the callback itself runs when the engine runs the posted function, by the
// same lookup as a finished transfer's.
void CurlHttp::postFailure(unsigned long id, const std::string& why) {
    HttpResponse resp;
    resp.isError = true;
    resp.errorMessage = why;
    std::weak_ptr<Callbacks> weak = callbacks_;
    engine_.post([weak, id, resp] {
        auto cbs = weak.lock();
        if (!cbs) return;
        auto it = cbs->byId.find(id);
        if (it == cbs->byId.end()) return;
        HttpCallback cb = std::move(it->second);
        cbs->byId.erase(it);
        if (cb) cb(resp);
    });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Set under the mutex, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        worker_->stopping = true;
    }
    wake();
    // The worker uses this object's members, so it must have ended before they are destroyed.
    // Callbacks still in the map are dropped uncalled.
    thread_.join();
}

HttpHandle CurlHttp::request(HttpRequest req, HttpCallback cb) {
    auto t = std::make_unique<Transfer>();
    // Ids start at 1, so the first request already differs from a zero handle.
    t->id = ++nextId_;
    t->request = std::move(req);
    callbacks_->byId.emplace(t->id, std::move(cb));
    // Read before the Transfer is moved into the queue.
    HttpHandle h{t->id};
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->incoming.push_back(std::move(t));
    }
    wake();
    return h;
}

void CurlHttp::cancel(HttpHandle h) {
    if (!h) return;
    // Dropping the callback is what guarantees silence; stopping the transfer saves the work.
    if (callbacks_->byId.erase(h.id) == 0) return;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->cancelled.push_back(h.id);
    }
    wake();
}

int CurlHttp::outstanding() const { return static_cast<int>(callbacks_->byId.size()); }

}  // namespace pf
