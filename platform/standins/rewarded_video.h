// Stand-in for the two rewarded-video ad networks. Each network is started with its ids and a
// listener; whether a video is loaded, and how a shown video ends, are settings, so tests and
// the harness can play every path:
//   video.ready        "1" (default) or "0": a video is loaded on both networks
//   video.ready.1/.2   the same for one network (1 = first, 2 = second)
//   video.seconds      how long a video plays, in seconds of engine time (default 3)
//   video.result       "reward" (default), "fail" (the network reports a failure) or "close"
//   video.result.1/.2  (the player closes it early: no event at all)
// On success the first network reports Reward and the second Completed, as the real ones do.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/timers.h"

namespace pf {

class Config;
class Engine;

struct VideoEvent {
    enum class Kind { Reward, Completed, Failed };
    int network = 0;
    Kind kind = Kind::Reward;
    std::string error{};
};

class RewardedVideo {
public:
    using Listener = std::function<void(const VideoEvent&)>;
    static constexpr int kFirstNetwork = 1;
    static constexpr int kSecondNetwork = 2;

    // The engine must outlive this object.
    RewardedVideo(Engine& engine, const Config* config);
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    void init(int network, std::map<std::string, std::string> ids, Listener listener);
    bool isStarted(int network) const;
    bool isLoaded(int network) const;
    // Plays a video; its end (or failure) reaches the network's listener later, on a timer.
    void show(int network);
    bool isShowing() const { return showing_ != 0; }

    struct ShowRecord {
        int network = 0;
        double atMs = 0;  // engine time
        bool wasLoaded = false;
        std::string outcome{};  // "reward", "fail", "close" or "not loaded"
    };
    const std::vector<ShowRecord>& shows() const { return shows_; }
    const std::map<std::string, std::string>& ids(int network) const;
    nlohmann::json toJson() const;

private:
    struct Network {
        bool started = false;
        std::map<std::string, std::string> ids{};
        Listener listener{};
    };
    Network* net(int n);
    const Network* net(int n) const;
    std::string setting(const std::string& name, int network, const std::string& fallback) const;
    void report(int network, VideoEvent e);

    Engine& engine_;
    const Config* config_;
    Network networks_[2];
    std::vector<ShowRecord> shows_;
    std::vector<TimerHandle> timers_;
    int showing_ = 0;
};

}  // namespace pf
