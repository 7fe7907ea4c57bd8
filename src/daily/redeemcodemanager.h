// Reward codes handed to the game by its custom URL.
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd::redeemcodemanager {

void fetchRewardFromServer(Runtime& rt, const std::string& code);

}  // namespace dd::redeemcodemanager
