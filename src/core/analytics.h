// Analytics events the game logs ("LaunchGame", "Show_Screen" with the screen's name...).
#pragma once

#include <map>
#include <string>

#include "core/runtime.h"

namespace dd::analytics {

using Params = std::map<std::string, std::string>;
void logEvent(Runtime& rt, const std::string& name, const Params& params = {});

}  // namespace dd::analytics
