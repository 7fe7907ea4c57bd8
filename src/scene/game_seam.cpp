// Seam of the gameplay scene until the scene is built: records each call.
#include "core/seams.h"
#include "scene/game.h"

namespace dd::game {

void recalculateCps(Runtime& rt) { seams::record(rt, "game.recalculateCps"); }
void setAllGameUpgrades(Runtime& rt) { seams::record(rt, "game.setAllGameUpgrades"); }
void reloadHardCurrencyText(Runtime& rt) { seams::record(rt, "game.reloadHardCurrencyText"); }
void stopGameLoop(Runtime& rt) { seams::record(rt, "game.stopGameLoop"); }
void returnToGameplayScreen(Runtime& rt) { seams::record(rt, "game.returnToGameplayScreen"); }

}  // namespace dd::game

namespace dd::tipjarmanager {

double getTipJarValue(Runtime& rt) {
    seams::record(rt, "tipjarmanager.getTipJarValue");
    return rt.get<Seam>().value;
}

}  // namespace dd::tipjarmanager

namespace dd::tipjarscreen {

void open(Runtime& rt) { seams::record(rt, "tipjarscreen.new"); }

}  // namespace dd::tipjarscreen
