// Operations of the scene that hand straight on to another module.
#include "online/checkin.h"
#include "scene/game.h"

namespace dd::game {

// The check-in with the multiplayer service; its reply tells the team gifts received.
void checkInToServer(Runtime& rt) { checkin::checkInToServer(rt); }

}  // namespace dd::game
