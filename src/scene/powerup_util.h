// Two small helpers the power-ups and the field's rewards share.
#pragma once

#include <string_view>

#include "core/blockers.h"
#include "core/settings.h"
#include "platform/display.h"

namespace dd::game::fieldutil {

// Whether the dim layer behind menus and panels is fully clear (the field is in play).
inline bool dimClear(Runtime& rt) {
    const pf::Shape* dim = blockers::dimRect(rt);
    return !dim || dim->alpha == 0;
}

// Adds to a saved statistic (unset reads as 0).
inline void addToStat(Runtime& rt, std::string_view key, double amount) {
    settings::saveVar(rt, key, settings::loadNumber(rt, key, 0) + amount);
}

}  // namespace dd::game::fieldutil
