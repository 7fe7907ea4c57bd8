// The news checker. It holds one news item announced by a news file of the content server and
// shows it as a yes/no popup that may carry a once-only reward and leads to one of the game's
// screens or to a web link; the news ticker opens that popup. Without an item it greets a
// first launch and says "No News" afterwards. The news record itself and the single-file fetch
// of the content server, which the scene's polls use too, are in catalogue/newsfile.h.
//
// Initialising it initialises the scene module and, through it, the catalogues; it sends
// nothing and shows nothing. Nothing in the game chooses a news file or downloads it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/newsfile.h"
#include "core/runtime.h"

namespace dd::newsalert {

inline constexpr std::string_view kRewardKeyPrefix = "GotNewsReward";

inline constexpr const char* kWelcomeTitle = "Welcome!";
inline constexpr const char* kWelcomeMessage =
    "Congratulations on staring your journey in Dough Dynasty! Good luck growing your small bakery into "
    "something great!";
inline constexpr const char* kNoNewsTitle = "No News";
inline constexpr const char* kNoNewsMessage = "There's nothing to see here! Check back often!";

void init(Runtime& rt);

// ---- the news item ------------------------------------------------------------------------

// The full addresses of the news file of each platform.
struct NewsAddresses {
    std::string newsTableiOS, newsTableAndroid, newsTableKindle;
};
// The settings "newsTableiOS", "newsTableAndroid" and "newsTableKindle"; each defaults to that
// platform's news file under serverDomain ("<serverDomain>/iOSNews.json", ...).
[[nodiscard]] NewsAddresses defaultAddresses(Runtime& rt);

// `new`: keeps the Kindle address on Kindle, else the Android one on Android, else the iOS one
// (also in the simulator).
void create(Runtime& rt, const NewsAddresses& addresses);
// The address `create` kept (empty before).
[[nodiscard]] const std::string& newsAddress(Runtime& rt);

// Fetches the kept address (with "?timeStamp=" and the epoch seconds) and holds the item it
// brings. Every failed reply, and a record that is not a news item, keeps what was held.
// `done`, when given, hears whether an item was taken.
void downloadNews(Runtime& rt, std::function<void(bool)> done = {});
// Holds a decoded record as the download does: replaces the item held and sets `hasNews` when
// its name differs from `SavedNewsAlert`. False, and nothing changed, for a record that is not
// a news item.
bool takeNews(Runtime& rt, const nlohmann::json& record);
[[nodiscard]] const std::optional<NewsItem>& heldNews(Runtime& rt);
// True while a downloaded item has not been shown yet.
[[nodiscard]] bool hasNews(Runtime& rt);

// ---- the popup ------------------------------------------------------------------------------

// Shows the news item held (from the second launch on), the welcome text (first launch) or
// "No News". The action hears "screen" or "url" just before the popup's "Yes" leaves for a
// screen or a link.
void showActualNews(Runtime& rt, std::function<void(const std::string&)> action);
// The action the last showActualNews kept (empty before one); the news popup calls it.
const std::function<void(const std::string&)>& heldAction(Runtime& rt);

// The news popup's answer ("yes" or "no") for the item it showed. "yes": the reward once per
// item name, the HUD's Rainbow Cookie figure redrawn, then the item's screen (one of the game's
// own, by its name in the screen table) or its link (http or https only).
void answerNews(Runtime& rt, const NewsItem& item, const std::string& answer);

}  // namespace dd::newsalert
