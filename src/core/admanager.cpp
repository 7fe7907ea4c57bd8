#include "core/admanager.h"

#include "core/globals.h"
#include "platform/services.h"
#include "platform/standins/rewarded_video.h"

namespace dd::admanager {
namespace {

constexpr int kFirst = pf::RewardedVideo::kFirstNetwork;
constexpr int kSecond = pf::RewardedVideo::kSecondNetwork;

// The networks' ids are deployment settings, never part of the code; these defaults only
// have the right form. Every platform but Android uses the iOS set (the simulator included).
struct IdSetting {
    const char* name;
    const char* ios;
    const char* android;
};
constexpr IdSetting kFirstAppId{"ads.first.appId", "5d1f7a93c2e84b60af3d9e17", "e9042b7c6d3a15f8c0e2b49a"};
constexpr IdSetting kFirstSignature{"ads.first.appSignature", "b42e9c07d5a18f36e2c4790b1d8a5f3e6c02b9d7",
                                    "7c1d5e9a03f28b64d9e0a1c7f35b2e8d4a6c90f1"};
constexpr IdSetting kSecondGameId{"ads.second.gameId", "4180327", "5293018"};

std::string idFor(Runtime& rt, const IdSetting& s) {
    const bool android = rt.globals().ANDROID;
    std::string name = std::string(s.name) + (android ? ".android" : ".ios");
    const char* fallback = android ? s.android : s.ios;
    return rt.services().config ? rt.services().config->get(name, fallback) : fallback;
}

struct State {
    bool created = false;
    Callback held;
};

pf::RewardedVideo* networks(Runtime& rt) { return rt.globals().KINDLE ? nullptr : rt.services().video; }

// One video's end rewards once: the callback is let go before it runs, so a second reward
// event (or a reward the callback's own new video earns) cannot reach it again.
void deliverEnd(Runtime& rt) {
    auto& s = rt.get<State>();
    if (!s.held) return;
    Callback cb = std::move(s.held);
    s.held = nullptr;
    cb(Reward{});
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
        // A failure on the first network is the end of the road: the caller hears nothing.
        if (e.kind == pf::VideoEvent::Kind::Reward) deliverEnd(*r);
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
    rt.get<State>().held = std::move(callback);
    if (pf::RewardedVideo* video = networks(rt)) video->show(kSecond);
}

void showAds(Runtime&, int) {}
void hideAds(Runtime&) {}

bool hasHeldCallback(Runtime& rt) { return static_cast<bool>(rt.get<State>().held); }

}  // namespace dd::admanager
