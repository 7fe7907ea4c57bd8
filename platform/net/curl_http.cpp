#include "platform/net/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/net/reply.h"
#include "platform/services.h"

namespace pf {

namespace {

std::once_flag gCurlInit;

struct Transfer {
    unsigned long id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = kDefaultMaxReplyBytes;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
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
    if (limit >= 1 && limit <= 1e15) o.maxReplyBytes = static_cast<std::size_t>(limit);
    return o;
}

struct CurlHttp::Callbacks {
    std::unordered_map<unsigned long, HttpCallback> byId;
};

struct CurlHttp::Worker {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<unsigned long> cancelled;
    bool stopping = false;
    CURLM* multi = nullptr;
};

CurlHttp::CurlHttp(Engine& engine, CurlHttpOptions options)
    : engine_(engine), options_(std::move(options)), callbacks_(std::make_shared<Callbacks>()),
      worker_(std::make_unique<Worker>()) {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->multi = curl_multi_init();
    // Like a browser: a few connections per server, reused, the rest of the requests wait.
    curl_multi_setopt(worker_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);

    thread_ = std::thread([this] {
        Worker& w = *worker_;
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
        auto finish = [&](CURL* easy) {
            auto it = active.find(easy);
            if (it == active.end()) return;
            curl_multi_remove_handle(w.multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(it->second->headers);
            active.erase(it);
        };
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            std::vector<unsigned long> cancels;
            {
                std::lock_guard<std::mutex> lock(w.mutex);
                if (w.stopping) break;
                fresh.swap(w.incoming);
                cancels.swap(w.cancelled);
            }
            for (unsigned long id : cancels) {
                auto it = std::find_if(active.begin(), active.end(), [&](const auto& kv) { return kv.second->id == id; });
                if (it != active.end()) finish(it->first);
                std::erase_if(fresh, [&](const auto& t) { return t->id == id; });
            }
            for (auto& t : fresh) {
                CURL* e = curl_easy_init();
                if (!e) {
                    HttpResponse resp;
                    resp.isError = true;
                    resp.errorMessage = "could not start the transfer";
                    unsigned long id = t->id;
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
                    continue;
                }
                const HttpRequest& r = t->request;
                curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
                curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
                curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
                curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
                // A transfer that ends while its name lookup still runs (a timeout against a
                // silent name server) leaves the lookup thread to finish alone. Waiting for it
                // would hold this thread, and with it every other transfer, for as long as the
                // lookup takes, and the others would then be judged by a clock read before.
                curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
                curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
                curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
                curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, options_.verifyTls ? 1L : 0L);
                curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, options_.verifyTls ? 2L : 0L);
                if (r.timeoutSeconds > 0) {
                    long ms = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000.0));
                    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
                    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
                }
                if (r.method == "POST") {
                    curl_easy_setopt(e, CURLOPT_POST, 1L);
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                } else if (r.method != "GET") {
                    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
                    if (!r.body.empty()) {
                        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                    }
                }
                for (const auto& [k, v] : r.headers) t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
                if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
                t->maxBody = options_.maxReplyBytes;
                // A declared length over the limit is refused before any byte is read.
                curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
                curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
                curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
                curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
                t->easy = e;
                curl_multi_add_handle(w.multi, e);
                active.emplace(e, std::move(t));
            }

            int running = 0;
            curl_multi_perform(w.multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(w.multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                auto it = active.find(e);
                if (it == active.end()) continue;
                Transfer& t = *it->second;
                HttpResponse resp;
                long status = 0;
                curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
                resp.status = static_cast<int>(status);
                CURLcode code = msg->data.result;
                if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                    resp.isError = true;
                    resp.errorMessage = "reply too large";
                } else if (code != CURLE_OK) {
                    resp.isError = true;
                    resp.errorMessage = code == CURLE_OPERATION_TIMEDOUT ? std::string("timed out")
                                        : t.error[0]                     ? std::string(t.error)
                                                                         : std::string(curl_easy_strerror(code));
                } else {
                    resp.body = std::move(t.body);
                    resp.decoded = decodeOffThread(resp);
                }
                t.body = std::string();  // a cut-off body is not kept
                unsigned long id = t.id;
                std::weak_ptr<Callbacks> weak = callbacks_;
                engine_.post([weak, id, resp = std::move(resp)] {
                    auto cbs = weak.lock();
                    if (!cbs) return;
                    auto found = cbs->byId.find(id);
                    if (found == cbs->byId.end()) return;  // cancelled meanwhile
                    HttpCallback cb = std::move(found->second);
                    cbs->byId.erase(found);
                    if (cb) cb(resp);
                });
                finish(e);
            }
            curl_multi_poll(w.multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(w.multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t->headers);
        }
    });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->stopping = true;
    }
    curl_multi_wakeup(worker_->multi);
    thread_.join();
    curl_multi_cleanup(worker_->multi);
}

HttpHandle CurlHttp::request(HttpRequest req, HttpCallback cb) {
    auto t = std::make_unique<Transfer>();
    t->id = ++nextId_;
    t->request = std::move(req);
    callbacks_->byId.emplace(t->id, std::move(cb));
    HttpHandle h{t->id};
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(worker_->multi);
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
    curl_multi_wakeup(worker_->multi);
}

int CurlHttp::outstanding() const { return static_cast<int>(callbacks_->byId.size()); }

}  // namespace pf
