/*
 * Plays the part of two ad networks with nothing but engine timers and settings. init() puts a
 * listener in one of two network slots, show() reads the settings, keeps a record and starts a
 * timer, and that timer ends in report(), which calls the listener. Network numbers are 1 and 2;
 * with another number the calls do nothing or return an empty answer.
 */
#include "platform/standins/rewarded_video.h"

#include "platform/engine.h"
#include "platform/services.h"

namespace pf {

RewardedVideo::RewardedVideo(Engine& engine, const Config* config) : engine_(engine), config_(config) {}

// The timer callbacks hold this object's pointer, so those still waiting must not outlive it.
RewardedVideo::~RewardedVideo() {
    for (TimerHandle h : timers_) engine_.cancelTimer(h);
}

RewardedVideo::Network* RewardedVideo::net(int n) { return (n == 1 || n == 2) ? &networks_[n - 1] : nullptr; }
const RewardedVideo::Network* RewardedVideo::net(int n) const {
    return (n == 1 || n == 2) ? &networks_[n - 1] : nullptr;
}

// The network's own key wins over the shared one: for network 2, video.ready.2, then video.ready,
// then the fallback.
std::string RewardedVideo::setting(const std::string& name, int network, const std::string& fallback) const {
    if (!config_) return fallback;
    std::string own = name + "." + std::to_string(network);
    if (config_->has(own)) return config_->get(own);
    return config_->get(name, fallback);
}

void RewardedVideo::init(int network, std::map<std::string, std::string> ids, Listener listener) {
    Network* n = net(network);
    if (!n) return;
    n->started = true;
    n->ids = std::move(ids);
    n->listener = std::move(listener);
}

bool RewardedVideo::isStarted(int network) const {
    const Network* n = net(network);
    return n && n->started;
}

bool RewardedVideo::isLoaded(int network) const {
    if (!isStarted(network)) return false;
    std::string v = setting("video.ready", network, "1");
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

const std::map<std::string, std::string>& RewardedVideo::ids(int network) const {
    static const std::map<std::string, std::string> none;
    const Network* n = net(network);
    return n ? n->ids : none;
}

// The listener is looked up when the event comes, so one set by a later init() hears it; a network
// that was not started has none and stays silent.
void RewardedVideo::report(int network, VideoEvent e) {
    Network* n = net(network);
    if (n && n->listener) n->listener(e);
}

void RewardedVideo::show(int network) {
    if (!net(network)) return;
    bool loaded = isLoaded(network);
    std::string outcome = loaded ? setting("video.result", network, "reward") : "not loaded";
    shows_.push_back({network, engine_.now(), loaded, outcome});

    // Drop the handles of finished timers, or the list would grow with each show.
    std::erase_if(timers_, [&](TimerHandle h) { return !engine_.timers().isActive(h); });
    if (!loaded || outcome == "fail") {
        // Networks report a missing or broken video at once, not after a whole video.
        timers_.push_back(engine_.performWithDelay(100, [this, network, loaded] {
            report(network, {network, VideoEvent::Kind::Failed, loaded ? "playback failed" : "no video loaded"});
        }));
        return;
    }
    showing_ = network;
    double seconds = config_ ? config_->getNumber("video.seconds", 3) : 3;
    timers_.push_back(engine_.performWithDelay(seconds * 1000, [this, network, outcome] {
        // Cleared before the report, so a listener already sees isShowing() false and may show the
        // next video.
        showing_ = 0;
        if (outcome == "close") return;
        report(network, {network, network == kFirstNetwork ? VideoEvent::Kind::Reward : VideoEvent::Kind::Completed, {}});
    }));
}

nlohmann::json RewardedVideo::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : shows_)
        list.push_back({{"network", s.network}, {"atMs", s.atMs}, {"loaded", s.wasLoaded}, {"outcome", s.outcome}});
    return {{"started", {isStarted(1), isStarted(2)}}, {"loaded", {isLoaded(1), isLoaded(2)}}, {"shows", list}};
}

}  // namespace pf
