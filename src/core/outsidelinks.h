// Addresses that lead out of the game: settings, opened only when http or https.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::outsidelinks {

// The address in the setting `name`, or `fallback` when it is not given.
std::string pageSetting(Runtime& rt, const std::string& name, std::string_view fallback);
// Hands an address to the system's URL opener, only when it is a web address.
void open(Runtime& rt, const std::string& url);

}  // namespace dd::outsidelinks
