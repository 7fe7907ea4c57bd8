// The one door to rewarded videos: whether a video is ready, showing one, hearing once it has
// earned its reward, and, for a screen that waits, how it ended. Two ad networks sit behind it;
// a video is tried on the second network and, when that one fails, on the first. The game shows
// no banners, so the banner calls do nothing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/runtime.h"

namespace dd::admanager {

// What a callback hears at the end of a rewarded video.
struct Reward {
    std::string type = "adEnd";
};
using Callback = std::function<void(const Reward&)>;

// `new`: the one wrapper of the run. Clears the held callback; calling it again changes nothing
// else.
void create(Runtime& rt);
// Starts both networks with this platform's ids (not on Kindle, which has no networks).
void init(Runtime& rt);
// True on the simulator without asking; false on Kindle; elsewhere whether either network has
// a video loaded.
bool isVideoAvailable(Runtime& rt);
// Holds the callback (which may be empty) and asks the second network for a video. Callers
// ask isVideoAvailable first.
void showVideoAd(Runtime& rt, Callback callback = {});
void showAds(Runtime& rt, int flag = 1);
void hideAds(Runtime& rt);

// Whether a callback waits for the end of a video.
bool hasHeldCallback(Runtime& rt);

// ---- waiting for a video's end ----------------------------------------------------------------
// How a rewarded video ended, for a screen that waits for it.
enum class VideoEnd { Reward, Failure, NoAnswer };
using EndCallback = std::function<void(VideoEnd)>;
// How long a screen waits before a video that said nothing counts as no answer: longer than any
// rewarded video plays. A video closed early reports nothing at all, so only this ends the wait.
inline constexpr double kVideoEndTimeoutMs = 60000;
// Shows a rewarded video as showVideoAd does (holding no reward callback) and calls `onEnd`
// exactly once: with the reward, with a failure on both networks, or with no answer when
// neither came within `timeoutMs`. One video plays at a time: a newer request of either kind
// ends an earlier wait at once with no answer. Without networks (Kindle) the failure comes on
// the next frame.
void showVideoAdUntilEnd(Runtime& rt, EndCallback onEnd, double timeoutMs = kVideoEndTimeoutMs);
// Whether a screen waits for a video's end.
bool isWaitingForEnd(Runtime& rt);

// The ids a network is started with on this platform (settings, see the .cpp for their names).
std::map<std::string, std::string> firstNetworkIds(Runtime& rt);
std::map<std::string, std::string> secondNetworkIds(Runtime& rt);

}  // namespace dd::admanager
