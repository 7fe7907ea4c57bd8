// The scene's restarts beside game.h's four resets: emptying the field (the one place a
// restart clears desserts and stops spawning), and the keys the showcase restart writes for
// things that have no catalogue of their own.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::game {

// What the resets keep between calls.
struct Resets {
    // Dark cookies counted since the app started, not yet in their lifetime total (nothing
    // counts them yet; the showcase restart adds them and starts again from 0).
    double unsavedDarkCookies = 0;
    // Run, in the order added, each time the field is emptied, after the desserts are gone.
    std::vector<std::function<void(Runtime&)>> fieldEmptiedHooks;
};

// Cancels the four spawn timers, removes every child of the dessert group from the last to the
// first, empties the list of field desserts, then runs the hooks. setSpawnTimer starts the
// timers again.
void emptyField(Runtime& rt);
// A further clean-up for emptyField (a part of the field with its own objects or counters).
void addFieldEmptiedHook(Runtime& rt, std::function<void(Runtime&)> hook);

// The new dimension's part of the scene: the collect-number pool made again and the HUD's
// cookie icon replaced by a fresh picture of the main cookie. Only what is built is touched.
void refreshSceneForNewDimension(Runtime& rt);

// The lists of the showcase restart, in its order.
[[nodiscard]] std::span<const std::string_view> dessertSetNames();         // 13 sets: PackOpen<set>
[[nodiscard]] std::span<const std::string_view> superStructureNames();     // 10: Owned<name>, Bought<name>Gold
[[nodiscard]] std::span<const std::string_view> goldStructureNames();      // 45: Bought<name>Gold
[[nodiscard]] std::span<const std::string_view> prestigeCountKeys();       // the five Prestige* counts
[[nodiscard]] std::span<const std::string_view> showcaseRestartMilks();    // 13 milks: Level<milk>

}  // namespace dd::game
