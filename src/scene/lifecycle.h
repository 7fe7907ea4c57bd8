// The scene's answers to the app's life cycle. On start and on every resume: the news check, the
// clock check, the welcome-back offer of what the ovens baked while the player was away, and
// every scheduled reminder cancelled. On suspend and exit: the reminders of full ovens, an ended
// boost and new gifts (suspend only), the time stamps and the save.
#pragma once

#include <vector>

#include "core/runtime.h"

namespace dd::game {

inline constexpr const char* kClockAlertTitle = "Time/Date Change Detected";
inline constexpr const char* kClockAlertErase = "Your save will now be erased.";
inline constexpr const char* kClockAlertCheat =
    "Cheating is not tolerated. Your save will be erased if you continue cheating.";
inline constexpr const char* kClockAlertButton = "Dismiss";
// A clock standing this far (or further) before the last suspend or exit was set back.
inline constexpr double kClockSetBack = 120000;

// Registered once by the scene's construction; it hears the app for the whole run.
void listenForLifeCycle(Runtime& rt);

// What the listener does on start (`start` true) and resume.
void appStartedOrResumed(Runtime& rt, bool start);
// What the listener does on suspend (`suspend` true) and exit.
void appSuspendedOrExited(Runtime& rt, bool suspend);

// The ovens as the upgrades and the income stand now: how long they bake (seconds), how much a
// second (whole cookies) and what they hold when full.
struct Ovens {
    double capacity = 0;
    double rate = 0;
    double full = 0;
};
[[nodiscard]] Ovens ovens(Runtime& rt);
// The Efficient Ovens percentage as lit ovens, 1 to 10.
[[nodiscard]] int litOvens(Runtime& rt);

// Works out what the ovens baked in `elapsed` seconds away and offers it in the welcome-back
// popup (nothing for a minute or less). `owedBefore` is an offer an earlier game left on screen
// when it ended; it joins the new one and is not counted again. `holdForNextStart` keeps the
// offer in the save for the next start instead of showing it.
void showBackgroundProductionEarned(Runtime& rt, double elapsed, double owedBefore = 0, bool owedDoubled = false,
                                    bool holdForNextStart = false);
// The offer the last game ended with on screen, which the next start makes again: its cookies
// (0 when none) and whether its x2 was already asked for.
struct OwedOffer {
    double cookies = 0;
    bool doubled = false;
};
[[nodiscard]] OwedOffer owedOffer(Runtime& rt);

// The ids of the reminders the last suspend scheduled (cancelled by the next start or resume,
// or replaced by the next suspend).
[[nodiscard]] const std::vector<int>& suspendNotices(Runtime& rt);

// The news check of the start and of every resume (polls.cpp): this platform's news file,
// whose item shows once (from the second launch on) as a yes/no popup whose "yes" opens its
// web link.
void checkForNews(Runtime& rt);

}  // namespace dd::game
