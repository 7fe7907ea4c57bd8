#include "app/settledhttp.h"

#include <algorithm>

namespace dd::app {
namespace {

// Beyond its own time-out a request gets this long for its failure to come back.
constexpr auto kGrace = std::chrono::seconds(1);

}  // namespace

struct SettledHttp::Callbacks {
    std::map<unsigned long, pf::HttpCallback> byId;
};

SettledHttp::SettledHttp(pf::Engine& game, pf::Http& outside, std::vector<std::string> localBases,
                         pf::CurlHttpOptions options, Pace pace)
    : game_(game),
      outside_(outside),
      pace_(pace),
      local_(std::make_unique<LoopbackClient>(pace == Pace::Settled ? replies_ : game, std::move(localBases),
                                              std::move(options))),
      callbacks_(std::make_shared<Callbacks>()) {}

SettledHttp::~SettledHttp() = default;

pf::HttpHandle SettledHttp::request(pf::HttpRequest req, pf::HttpCallback cb) {
    const pf::HttpHandle ours{++nextId_};
    callbacks_->byId.emplace(ours.id, std::move(cb));
    const bool local = local_->serves(req.url);
    if (!local || pace_ == Pace::AsTheyCome) {
        // Handed on as it comes back: outside servers keep their own pace, and in the window
        // our own do too.
        pf::Http& via = local ? static_cast<pf::Http&>(*local_) : outside_;
        std::weak_ptr<Callbacks> weak = callbacks_;
        const pf::HttpHandle sent = via.request(std::move(req), [this, weak, id = ours.id](const pf::HttpResponse& r) {
            auto cbs = weak.lock();
            if (!cbs) return;
            passedOn_.erase(id);
            auto it = cbs->byId.find(id);
            if (it == cbs->byId.end()) return;
            pf::HttpCallback done = std::move(it->second);
            cbs->byId.erase(it);
            if (done) done(r);
        });
        passedOn_[ours.id] = PassedOn{&via, sent};
        return ours;
    }
    const auto wait = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, req.timeoutSeconds)));
    Local& l = open_[ours.id];
    l.deadline = Clock::now() + wait + kGrace;
    l.sent = local_->request(std::move(req), [this, id = ours.id](const pf::HttpResponse& r) {
        if (auto it = open_.find(id); it != open_.end()) it->second.reply = r;
    });
    return ours;
}

void SettledHttp::cancel(pf::HttpHandle h) {
    callbacks_->byId.erase(h.id);
    if (auto it = open_.find(h.id); it != open_.end()) {
        local_->cancel(it->second.sent);
        open_.erase(it);
    }
    if (auto it = passedOn_.find(h.id); it != passedOn_.end()) {
        it->second.via->cancel(it->second.sent);
        passedOn_.erase(it);
    }
}

void SettledHttp::settle() {
    auto unanswered = [this] {
        std::optional<Clock::time_point> last;
        for (const auto& [id, l] : open_)
            if (!l.reply && (!last || l.deadline > *last)) last = l.deadline;
        return last;
    };
    while (const std::optional<Clock::time_point> last = unanswered()) {
        const double ms = std::chrono::duration<double, std::milli>(*last - Clock::now()).count();
        if (ms <= 0) break;
        replies_.waitForPosted(ms);
        replies_.advanceFrame();  // the local client's replies land in open_
    }
    // The replies go in the order their requests were sent, up to the first still on its way
    // (one past its time-out), which keeps its place for a later frame.
    std::weak_ptr<Callbacks> weak = callbacks_;
    for (auto it = open_.begin(); it != open_.end() && it->second.reply; it = open_.erase(it))
        game_.post([weak, id = it->first, reply = std::move(*it->second.reply)] {
            auto cbs = weak.lock();
            if (!cbs) return;
            auto found = cbs->byId.find(id);
            if (found == cbs->byId.end()) return;  // cancelled meanwhile
            pf::HttpCallback done = std::move(found->second);
            cbs->byId.erase(found);
            if (done) done(reply);
        });
}

}  // namespace dd::app
