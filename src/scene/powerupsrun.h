// The power-ups' own callbacks beside the starters declared with the field: the shock bomb's
// shockwave, the vacuum's particle, the disco's end, and the parts built and never started (the
// second auto collector, the bottle of air).
#pragma once

#include "core/runtime.h"

namespace dd::game {

void doShockBombShockwave(Runtime& rt, double x, double y);
void makeInfinityVacuumParticle(Runtime& rt);
// Ends a running disco: the count's rainbow, the income factor, the shake listener, the panel.
void stopDiscoNow(Runtime& rt);
// The second auto collector's tap ("fakeclicker2"); no timer calls it.
void autoCollectTick2(Runtime& rt);
// The bottle of air: its switch stays 0, so this does nothing in play.
void doBottleOfAir(Runtime& rt);
void shrinkGameScreen(Runtime& rt);

}  // namespace dd::game
