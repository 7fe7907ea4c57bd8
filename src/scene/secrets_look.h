// What the secrets change in the scene's look and field: the fill effect of every object (none,
// or the sepia of the Old School secret) and the unstable-cookies secret. setAllSecrets (game.h)
// re-applies them whenever a secret changes; the sepia secret itself is read once, as the scene
// is built.
#pragma once

#include "core/runtime.h"

namespace dd::game {

// The fill effect of the sepia look (at intensity 0.9).
inline constexpr const char* kSepiaEffect = "filter.sepia";

// With `SepiaActive` at 1: sepia on everything the scene holds and on everything made from now
// on, under the dark edge glow.
void applySepiaSecret(Runtime& rt);

}  // namespace dd::game
