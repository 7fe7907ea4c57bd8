// Seam of the gameplay scene until the scene is built: records each call.
#include "core/seams.h"
#include "scene/game.h"

namespace dd::game {

void recalculateCps(Runtime& rt) { seams::record(rt, "game.recalculateCps"); }
void setAllGameUpgrades(Runtime& rt) { seams::record(rt, "game.setAllGameUpgrades"); }
void reloadHardCurrencyText(Runtime& rt) { seams::record(rt, "game.reloadHardCurrencyText"); }
void stopGameLoop(Runtime& rt) { seams::record(rt, "game.stopGameLoop"); }
void returnToGameplayScreen(Runtime& rt) { seams::record(rt, "game.returnToGameplayScreen"); }
void recalculateCookieGodBoost(Runtime& rt) { seams::record(rt, "game.recalculateCookieGodBoost"); }
void saveCurrentCookies(Runtime& rt) { seams::record(rt, "game.saveCurrentCookies"); }

}  // namespace dd::game
