// The alert banner: a tab with a title and a subtitle that drops from the top edge, stays a
// moment and rises away. Banners never overlap: a new one waits, looking every 500 ms, until
// the one on screen has gone.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::alertbanner {

constexpr double kMoveMs = 500;
constexpr double kDismissAfterMs = 1500;  // from the start of the drop
constexpr double kWaitTickMs = 500;

// The two resting places of the banner's centre.
double hiddenY(Runtime& rt);
double shownY(Runtime& rt);

// Makes a banner and shows it now, or once the banner before it has gone. The caller does
// nothing more with the group it gets back.
pf::Group* create(Runtime& rt, const std::string& title, const std::string& subtitle);

}  // namespace dd::alertbanner
