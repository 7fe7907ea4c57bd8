// The piggy bank's manager: its openable amount, and the jar button start-up builds.
#pragma once

#include "core/runtime.h"

namespace dd::tipjarmanager {

// Loading reads StatTipJarOpened (so the save store comes first).
void load(Runtime& rt);
// Builds the jar button off-screen to the right; nothing slides it in.
void init(Runtime& rt);
// floor(TipJarValue x weekendPromoBoost x (1 + StatTipJarOpened / 10)), capped at
// 10000 + 2000 x StatTipJarOpened, times 1.5 for members.
double getTipJarValue(Runtime& rt);

}  // namespace dd::tipjarmanager
