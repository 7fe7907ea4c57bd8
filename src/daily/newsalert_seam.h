// The news popup of `newsalert` (`showActualNews`), which the news ticker opens, until it is
// built; its declaration then joins newsalert.h and this seam goes.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"

namespace dd::newsalert {

// Shows the news item held, the welcome text or "No News". The action hears "screen" or "url"
// just before the popup's "Yes" leaves for a screen or a link.
void showActualNews(Runtime& rt, std::function<void(const std::string&)> action);
// The action the last showActualNews kept (empty before one); the news popup calls it.
const std::function<void(const std::string&)>& heldAction(Runtime& rt);

}  // namespace dd::newsalert
