// What core asks of the features above it, besides the scene (scenehooks.h) and the steps of
// start-up (main.h): the hidden-word hunt hears which screen is showing, a screen coming in gives
// the loot bag its chance, the save import fetches a backup from the multiplayer service, and the
// customers figure reads its upgrade. The top of the game connects them when the game is put
// together, before start-up runs; unconnected, they do nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::upperhooks {

using BackupReply = std::function<void(const std::optional<nlohmann::json>&)>;

struct Hooks {
    // The hidden-word hunt: the module name of the screen coming in ("" when the field shows again).
    std::function<void(Runtime&, std::string_view screenName)> goingToScreen;
    // The chance of a loot bag as a screen comes in.
    std::function<void(Runtime&)> maybeFindHardCurrency;
    // The multiplayer service's save backup held under a code.
    std::function<void(Runtime&, const std::string& code, BackupReply reply)> backupLoad;
    // The effect of the More Customers upgrade as it stands.
    std::function<double(Runtime&)> moreCustomersEffect;
};

void connect(Runtime& rt, Hooks hooks);

void goingToScreen(Runtime& rt, std::string_view screenName);
void maybeFindHardCurrency(Runtime& rt);
void backupLoad(Runtime& rt, const std::string& code, BackupReply reply);
// 1 while unconnected.
double moreCustomersEffect(Runtime& rt);

}  // namespace dd::upperhooks
