// Small helpers the field's files share: the game's seeded draws as the field makes them, the
// theme's quirks, and the lookup from a dessert's picture to its record.
#pragma once

#include <cmath>
#include <string_view>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/field.h"
#include "scene/game_state.h"

namespace dd::game::fieldutil {

// A whole number from m to n, both included, from the game's generator (bounds taken down to
// whole numbers; n below m gives m).
inline int roll(Runtime& rt, double m, double n) {
    const int lo = static_cast<int>(std::floor(m)), hi = static_cast<int>(std::floor(n));
    pf::Random* r = rt.services().random;
    return r ? r->range(lo, hi) : lo;
}

inline bool themeIs(const GameState& s, std::string_view name) { return s.display.themeName == name; }
// The themes whose desserts and trail are invisible (yet touchable).
inline bool invisibleTheme(const GameState& s) { return themeIs(s, "Invisible") || themeIs(s, "InvisibleDark"); }

// Whether the dessert layer shows at all, and whether it shows fully.
inline bool fieldShown(const GameState& s) { return s.display.cookiesGroup && s.display.cookiesGroup->alpha != 0; }
inline bool fieldFullyShown(const GameState& s) {
    return s.display.cookiesGroup && s.display.cookiesGroup->alpha == 1;
}

// The record of a dessert on the field, or null once it is gone.
inline FieldDessert* findDessert(Runtime& rt, pf::ObjectId id) {
    auto& all = state(rt).field.desserts;
    auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
}

// A display object that is still on the display, or null.
inline pf::DisplayObject* live(Runtime& rt, pf::ObjectId id) {
    pf::DisplayObject* o = rt.engine().findById(id);
    return o && !o->removed() ? o : nullptr;
}

}  // namespace dd::game::fieldutil
