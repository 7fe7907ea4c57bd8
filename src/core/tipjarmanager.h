// The piggy bank's manager: what a purchase adds, the capacity and how it grows with each
// opening, the amount an opening pays, the full test, the opening itself, and the jar button
// start-up builds beyond the right edge, whose starbursts the scene's loop turns.
//
// With n = StatTipJarOpened and a member being a player whose IsVIP is 1:
//   capacity        = 10000 + 2000 n, times 1.5 for a member;
//   level factor    = 1 + n / 10;
//   openable amount = floor(TipJarValue x weekendPromoBoost x level factor), at most the capacity.
// The member factor belongs to the capacity alone: a member's raw 5,000 opens for 5,000, and a
// member's jar is full from a raw 15,000 at n = 0.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::tipjarmanager {

// Loading reads StatTipJarOpened (so the save store comes first).
void load(Runtime& rt);
// Builds the jar button beyond the right edge; touching its jar opens the Piggy Bank screen.
void init(Runtime& rt);
// The openable amount, a whole number.
double getTipJarValue(Runtime& rt);
// The capacity, following the saved count of openings.
double getMaxHoldingAmount(Runtime& rt);
// The level factor, 1 + n / 10.
double getMedalBonus(Runtime& rt);
// The openable amount has reached the capacity; never on Kindle.
bool isTipJarFull(Runtime& rt);
// Pays the openable amount into the Rainbow Cookie balance and empties the jar, in one step.
// The count of openings and the free opening's time are the Piggy Bank screen's to change.
void openTipJar(Runtime& rt);
// Turns the jar's two starbursts, +0.25 and -0.2 degrees a frame unit.
void frameLoop(Runtime& rt, double frameUnits);
// Slides the jar button into view for 3 seconds (for a baker with 15 bakery points or more,
// never on Kindle); a second call while it shows only restarts the 3 seconds.
void showJar(Runtime& rt);
// The fill after a purchase: n units (doubled for a member) added to TipJarValue, never past the
// capacity, and saved; only then is the scene's piggy-bank text refreshed, and a refresh that
// fails goes to the error listener without stopping the buyer.
void increaseTipJarValue(Runtime& rt, double n);

// The jar button (null before init) and its label: "OPEN IT!" while full, else the amount.
pf::Group* jarButton(Runtime& rt);
void setAmount(Runtime& rt, double amount);

}  // namespace dd::tipjarmanager
