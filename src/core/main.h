// The game's entry point: start-up runs once, top to bottom, then switches to the scene "game".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd {

// The steps of start-up that belong to the floors above core, each called at its place in the
// order. The top of the game composes them (connect.cpp) and sets them before start-up runs.
struct StartupSteps {
    // Before every forced save and export: the dessert collect counts, which live in memory.
    std::function<void(Runtime&)> saveCollectedAmounts;
    // The catalogues built at start: the game upgrades, then later the structures.
    std::function<void(Runtime&)> loadGameTable;
    std::function<void(Runtime&)> loadBuildingTable;
    // The keys of the premium upgrades, each marked bought on every start.
    std::function<std::span<const std::string_view>()> premiumKeys;
    // The player's name, sent to the multiplayer service.
    std::function<void(Runtime&)> updatePlayerName;
    // The news checker, and through it the scene module and the catalogues.
    std::function<void(Runtime&)> initNews;
    // Gifts opened but never paid because the game ended in between: the royal gift, then the
    // scene's gift popup.
    std::function<void(Runtime&)> payPendingRoyalGift;
    std::function<void(Runtime&)> payPendingGiftPrize;
    // The hidden-word hunt: whether the saved word has run out, and a new word.
    std::function<bool(Runtime&)> hiddenWordExpired;
    std::function<void(Runtime&)> pickHiddenWord;
    // The weekday events' state (nothing is fetched).
    std::function<void(Runtime&)> loadEvents;
    // A reward code that came with a URL of the game's own scheme.
    std::function<void(Runtime&, const std::string& code)> redeemCode;
    // Builds the scene "game" into the scene manager's view.
    std::function<void(Runtime&, pf::Group& view)> newScene;
};
void setStartupSteps(Runtime& rt, StartupSteps steps);

void runMain(Runtime& rt);
// The custom-URL listener's work (a "doughdynasty" URL hands its code to the reward codes).
void handleOpenUrl(Runtime& rt, const std::string& url);
// The push client's opened-notification callback, given the notification's `customURL`.
void handlePushOpened(Runtime& rt, const std::string& customURL);

}  // namespace dd
