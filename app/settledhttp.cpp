#include "app/settledhttp.h"

#include <algorithm>

namespace dd::app {
namespace {

// Beyond its own time-out a request gets this long for its failure to come back.
constexpr auto kGrace = std::chrono::seconds(1);

}  // namespace

pf::HttpHandle SettledHttp::request(pf::HttpRequest req, pf::HttpCallback cb) {
    if (req.url.rfind(base_, 0) != 0) return inner_.request(std::move(req), std::move(cb));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, req.timeoutSeconds))) +
                          kGrace;
    auto id = std::make_shared<unsigned long>(0);
    pf::HttpHandle h = inner_.request(std::move(req), [this, id, cb = std::move(cb)](const pf::HttpResponse& r) {
        open_.erase(*id);
        if (cb) cb(r);
    });
    *id = h.id;
    if (h) open_[h.id] = deadline;
    return h;
}

void SettledHttp::cancel(pf::HttpHandle h) {
    open_.erase(h.id);
    inner_.cancel(h);
}

void SettledHttp::settle(pf::Engine& engine) {
    if (open_.empty()) return;
    auto last = std::max_element(open_.begin(), open_.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; })->second;
    const double ms = std::chrono::duration<double, std::milli>(last - Clock::now()).count();
    if (ms > 0) engine.waitForPosted(ms);
}

}  // namespace dd::app
