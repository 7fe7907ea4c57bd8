// Hooks of the field that the power-ups, the cookie sheet and the Rainbow Cookie drops fill in.
// The power-up starters record their call (see core/seams.h); the steps that run every collect,
// frame or second do nothing until then, so the field's loop stays quiet.
#include "core/seams.h"
#include "scene/field.h"
#include "scene/game_state.h"

namespace dd::game {

void setUpPowerUps(Runtime& rt) { seams::record(rt, "game.setUpPowerUps"); }

void countCollectForCookieSheet(Runtime&, double) {}
void maybeDropRainbowCookie(Runtime&) {}
void doCrazyHand(Runtime&) {}

void doSpatulaCollect(Runtime& rt) { seams::record(rt, "game.doSpatulaCollect"); }
void doFirework(Runtime& rt, double, double) { seams::record(rt, "game.doFirework"); }

void doScreenWipe(Runtime& rt) { seams::record(rt, "game.doScreenWipe"); }
void doScreenHammer(Runtime& rt) { seams::record(rt, "game.doScreenHammer"); }
void doShockBomb(Runtime& rt) { seams::record(rt, "game.doShockBomb"); }
void doInfinityVacuum(Runtime& rt) { seams::record(rt, "game.doInfinityVacuum"); }
void doBouncyLaser(Runtime& rt) { seams::record(rt, "game.doBouncyLaser"); }
void doSpikeyDough(Runtime& rt) { seams::record(rt, "game.doSpikeyDough"); }
void doDisco(Runtime& rt) { seams::record(rt, "game.doDisco"); }
void doRadioactiveDough(Runtime& rt) { seams::record(rt, "game.doRadioactiveDough"); }
void doUnstableEnergy(Runtime& rt) { seams::record(rt, "game.doUnstableEnergy"); }

}  // namespace dd::game
