#include "core/admanager.h"

#include "core/globals.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/standins/rewarded_video.h"

namespace dd::admanager {
namespace {

constexpr int kFirst = pf::RewardedVideo::kFirstNetwork;
constexpr int kSecond = pf::RewardedVideo::kSecondNetwork;

// The networks' ids are deployment settings, never part of the code; these defaults are
// placeholders of the right form. Every platform but Android uses the iOS set (the simulator included).
struct IdSetting {
    const char* name;
    const char* ios;
    const char* android;
};
constexpr IdSetting kFirstAppId{"ads.first.appId", "a3c8e2b7f9d41c6e0b5a7d2f", "c7e2a9d4b1f6083e5a2c9b7d"};
constexpr IdSetting kFirstSignature{"ads.first.appSignature", "3e8b2c7a5d0f2e8b6c4a9d1f7e3b5c0a8d2f6e4b",
                                    "9a3e7b2c6f1d8e4a0b5c3f7e2d9a6b1c8e4f0d3a"};
constexpr IdSetting kSecondGameId{"ads.second.gameId", "2736052", "3827064"};

std::string idFor(Runtime& rt, const IdSetting& s) {
    const bool android = rt.globals().ANDROID;
    std::string name = std::string(s.name) + (android ? ".android" : ".ios");
    const char* fallback = android ? s.android : s.ios;
    return rt.services().config ? rt.services().config->get(name, fallback) : fallback;
}

struct State {
    bool created = false;
    Callback held;
    EndCallback end;
    pf::TimerHandle endTimer;
};

pf::RewardedVideo* networks(Runtime& rt) { return rt.globals().KINDLE ? nullptr : rt.services().video; }

// The waiting screen hears its video's end once: the callback is let go, and its time-out
// cancelled, before it runs.
void finishWaiting(Runtime& rt, VideoEnd how) {
    auto& s = rt.get<State>();
    if (!s.end) return;
    EndCallback end = std::move(s.end);
    s.end = nullptr;
    if (s.endTimer) rt.engine().cancelTimer(s.endTimer);
    s.endTimer = {};
    end(how);
}

// One video's end rewards once: the callback is let go before it runs, so a second reward
// event (or a reward the callback's own new video earns) cannot reach it again.
void deliverEnd(Runtime& rt) {
    auto& s = rt.get<State>();
    if (s.held) {
        Callback cb = std::move(s.held);
        s.held = nullptr;
        cb(Reward{});
    }
    finishWaiting(rt, VideoEnd::Reward);
}

}  // namespace

void create(Runtime& rt) {
    auto& s = rt.get<State>();
    s.created = true;
    s.held = nullptr;
}

std::map<std::string, std::string> firstNetworkIds(Runtime& rt) {
    return {{"appId", idFor(rt, kFirstAppId)}, {"appSignature", idFor(rt, kFirstSignature)}, {"autoCacheAds", "true"}};
}

std::map<std::string, std::string> secondNetworkIds(Runtime& rt) { return {{"gameId", idFor(rt, kSecondGameId)}}; }

void init(Runtime& rt) {
    pf::RewardedVideo* video = networks(rt);
    if (!video) return;
    Runtime* r = &rt;
    video->init(kFirst, firstNetworkIds(rt), [r](const pf::VideoEvent& e) {
        // A failure on the first network is the end of the road: a reward callback hears
        // nothing, a waiting screen hears the failure.
        if (e.kind == pf::VideoEvent::Kind::Reward) deliverEnd(*r);
        else if (e.kind == pf::VideoEvent::Kind::Failed) finishWaiting(*r, VideoEnd::Failure);
    });
    video->init(kSecond, secondNetworkIds(rt), [r](const pf::VideoEvent& e) {
        if (e.kind == pf::VideoEvent::Kind::Completed) {
            deliverEnd(*r);
        } else if (e.kind == pf::VideoEvent::Kind::Failed) {
            if (pf::RewardedVideo* v = networks(*r)) v->show(kFirst);
        }
    });
}

bool isVideoAvailable(Runtime& rt) {
    if (rt.globals().SIMULATOR) return true;
    pf::RewardedVideo* video = networks(rt);
    if (!video) return false;
    return video->isLoaded(kFirst) || video->isLoaded(kSecond);
}

void showVideoAd(Runtime& rt, Callback callback) {
    finishWaiting(rt, VideoEnd::NoAnswer);
    rt.get<State>().held = std::move(callback);
    if (pf::RewardedVideo* video = networks(rt)) video->show(kSecond);
}

void showVideoAdUntilEnd(Runtime& rt, EndCallback onEnd, double timeoutMs) {
    finishWaiting(rt, VideoEnd::NoAnswer);
    auto& s = rt.get<State>();
    s.held = nullptr;
    s.end = std::move(onEnd);
    pf::RewardedVideo* video = networks(rt);
    Runtime* r = &rt;
    if (!video) {
        s.endTimer = rt.engine().performWithDelay(0, [r] { finishWaiting(*r, VideoEnd::Failure); });
        return;
    }
    s.endTimer = rt.engine().performWithDelay(timeoutMs, [r] {
        r->get<State>().endTimer = {};
        finishWaiting(*r, VideoEnd::NoAnswer);
    });
    video->show(kSecond);
}

bool isWaitingForEnd(Runtime& rt) { return static_cast<bool>(rt.get<State>().end); }

void showAds(Runtime&, int) {}
void hideAds(Runtime&) {}

bool hasHeldCallback(Runtime& rt) { return static_cast<bool>(rt.get<State>().held); }

}  // namespace dd::admanager
