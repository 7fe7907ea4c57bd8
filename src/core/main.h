// The game's entry point: start-up runs once, top to bottom, then switches to the scene "game".
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd {

void runMain(Runtime& rt);
// The custom-URL listener's work (a "doughdynasty" URL hands its code to the reward codes).
void handleOpenUrl(Runtime& rt, const std::string& url);
// The push client's opened-notification callback, given the notification's `customURL`.
void handlePushOpened(Runtime& rt, const std::string& customURL);

}  // namespace dd
