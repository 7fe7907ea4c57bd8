// Seams of the gameplay scene until its later parts are built: night mode, the polls and the
// secret filters. Each records its call (see core/seams.h) and changes nothing else; night
// mode's two, which the loop's tick asks for every second, record nothing.
#include "core/icloudmanager.h"
#include "core/seams.h"
#include "online/checkin.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {

void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText) {
    seams::record(rt, "game.newerSaveAvailable");
    icloudmanager::offerNewerSave(rt, dateText);
}

// ---- night mode and the polls ------------------------------------------------------------------

// The tick asks for one of the two every second, so they stay quiet until night mode comes.
void startBlackRectTimer(Runtime&) {}
void stopBlackRectTimer(Runtime&) {}
void startPolls(Runtime& rt) { seams::record(rt, "game.startPolls"); }

// ---- operations of the later parts -------------------------------------------------------------

void setAllSecrets(Runtime& rt) { seams::record(rt, "game.setAllSecrets"); }
// The check-in with the multiplayer service; its reply tells the team gifts received.
void checkInToServer(Runtime& rt) { checkin::checkInToServer(rt); }

}  // namespace dd::game
