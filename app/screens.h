#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"

namespace dd::app {

// Opens a screen by its module name; false when the name is not one of ours.
bool openScreen(Runtime& rt, const std::string& name);
std::vector<std::string> screenNames();

}  // namespace dd::app
