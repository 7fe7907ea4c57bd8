// The piggy bank's manager: its openable amount and capacity, and the jar button start-up
// builds beyond the right edge, whose starbursts the scene's loop turns.
#pragma once

#include "core/runtime.h"

namespace dd::tipjarmanager {

// Loading reads StatTipJarOpened (so the save store comes first).
void load(Runtime& rt);
// Builds the jar button off-screen to the right; nothing slides it in.
void init(Runtime& rt);
// floor(TipJarValue x weekendPromoBoost x (1 + StatTipJarOpened / 10)), at most the capacity.
double getTipJarValue(Runtime& rt);
// The capacity: 10000 + 2000 x StatTipJarOpened, times 1.5 for members.
double getMaxHoldingAmount(Runtime& rt);
// Never on Kindle; elsewhere true once the openable amount reaches the capacity.
bool isTipJarFull(Runtime& rt);
// Turns the jar's two starbursts, +0.25 and -0.2 degrees a frame unit.
void frameLoop(Runtime& rt, double frameUnits);
// The fill after a purchase: 2 x n (n x 1 for a player who is not a member) added to
// TipJarValue, never past the capacity, saved; then the scene's piggy-bank text is refreshed.
void increaseTipJarValue(Runtime& rt, double n);

}  // namespace dd::tipjarmanager
