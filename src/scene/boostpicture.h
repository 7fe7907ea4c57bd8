// A boost cookie's picture (Bronze ... Crystal), as the screens that list or place boosts draw it.
#pragma once

#include <string_view>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::boostpicture {

// The frame of the boost's dessert sheet as its look in the theme catalogue names it, or the
// picture file of that name when the sheet has no such frame; w x h points.
pf::Image* create(Runtime& rt, pf::Group* parent, std::string_view kind, double w, double h);

}  // namespace dd::boostpicture
