// The multiplayer service client. While multiplayerEnabled is false every call returns at
// once: nothing is sent and no callback runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "online/multiplayerclient.h"

namespace dd::multiplayerManager {

void updatePlayerName(Runtime& rt);
// The save backup held under `code`; the callback hears nothing on a failed reply (the rule
// of platform/net/reply.h) or one that is not JSON, else the decoded record (its `data` is
// the save text).
void backupLoad(Runtime& rt, const std::string& code,
                std::function<void(const std::optional<nlohmann::json>&)> callback);

}  // namespace dd::multiplayerManager
