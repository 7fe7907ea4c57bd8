// The one door to rewarded videos: whether a video is ready, showing one, and hearing once it
// has earned its reward. Two ad networks sit behind it; a video is tried on the second network
// and, when that one fails, on the first. The game shows no banners, so the banner calls do
// nothing.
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

// The ids a network is started with on this platform (settings, see the .cpp for their names).
std::map<std::string, std::string> firstNetworkIds(Runtime& rt);
std::map<std::string, std::string> secondNetworkIds(Runtime& rt);

}  // namespace dd::admanager
