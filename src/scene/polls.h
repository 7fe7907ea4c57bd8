// The scene's polls of the content server and its timed checks: set up once at the end of the
// scene's construction and never cancelled. Every file is fetched from serverDomain with
// "?timeStamp=" and the epoch seconds; a failed fetch is silent and waits for the next run.
// The news check (checkForNews, lifecycle.h) is the life cycle's to call, at start and each resume.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::game {

// Repeats of the schedule, in ms of game time.
inline constexpr double kGiftCheckMs = 60000;
inline constexpr double kEventsPollMs = 600000;
inline constexpr double kLootBagPollMs = 900000;
inline constexpr double kSpecialDayMs = 1800000;
inline constexpr double kRoyalGiftPollMs = 900000;
inline constexpr double kVersionCheckMs = 900000;

inline constexpr const char* kUpdateTitle = "Update Available";
inline constexpr const char* kUpdateMessage = "There's an awesome new update available! Get it NOW!";

// The content server's files of this platform: "<Platform>News.json" (iOS, then Android, then
// Kindle, then Simulator: the last that applies) and "<Platform>Version.txt" (the same order
// without the simulator).
std::string newsFileName(Runtime& rt);
std::string versionFileName(Runtime& rt);
// The app's store page the update prompt opens: the settings "storePageIos", "storePageAndroid"
// and "storePageKindle", chosen in the version file's order.
std::string updateStorePage(Runtime& rt);

// A whole reply text read as a finite number (blanks around it allowed); nothing otherwise.
std::optional<double> numberInReply(std::string_view text);

// startPolls (construction.h) runs the schedule's first part, in its order, each at once and
// then repeated: the gift check, the events poll, the loot-bag poll, the special-day check and
// the royal-gift poll.
// The version check, at once and every 15 minutes; it comes after the secret filters.
void startVersionChecks(Runtime& rt);

// Shows the gift button once more than `timeBetweenGifts` hours have passed since
// `LastGiftTime`; the first check of a new save only stores the time.
void checkForDailyGift(Runtime& rt);
// The weekday events through the event manager; the reply only marks the download done.
void pollEvents(Runtime& rt);
bool eventsDownloaded(Runtime& rt);
// `lootBagBoost` from "LootBagBoost.txt": a failed fetch or 0 gives 1; a number that is not
// finite or outside [0.01, 1000] leaves the multiplier as it was.
void checkLootBagBoost(Runtime& rt);
// Asks for nothing and changes nothing.
void checkForSpecialDay(Runtime& rt);
// What a special-day reply would do, were a file ever named: a reply n other than 0 unlocks the
// showcase item `SpecialDay<n>` the first time.
void takeSpecialDayReply(Runtime& rt, const std::optional<std::string>& reply);
// "RoyalGift.json": a gift not opened yet is held by the royal-gift button, which shows while
// the field is shown, pops and plays "royalgift".
void pollRoyalGift(Runtime& rt);
// "<Platform>Version.txt": asks to update while the server's version is above ours.
void checkLatestVersion(Runtime& rt);

// The events countdown's step, which nothing starts: the day of the event manager, a pop of the
// events button on a new day, and its label of the time left (red in the last hour).
void updateEventsCountdown(Runtime& rt);
// The first-time Upgrades hint, which nothing starts: while `HasPressedUpgrade` is 0 the
// Upgrades button wiggles every 6 s over a grey layer until it is touched.
void showUpgradeButtonFirstTime(Runtime& rt);

}  // namespace dd::game
