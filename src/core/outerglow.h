// The edge glow of the sepia look: a soft vignette along the four screen edges over a faint
// grey veil. One overlay per run, made on first show and kept, faded in and out.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/tweens.h"

namespace dd::outerglow {

constexpr double kShownAlpha = 0.28;
constexpr double kFadeMs = 1000;

struct State {
    pf::ObjectId overlayId = 0;
    pf::TweenHandle fade;
};

// Makes the overlay on the first call (above everything on screen then), fades it to 0.28
// over 1000 ms and returns it.
pf::Group* showOuterGlow(Runtime& rt);
// Fades the overlay out over 1000 ms; nothing when it was never made.
void hideOuterGlow(Runtime& rt);

}  // namespace dd::outerglow
