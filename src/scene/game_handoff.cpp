// Operations of the scene that hand straight on to another module.
#include "scene/features.h"
#include "scene/game.h"

#include <utility>

namespace dd::game {

void connectFeatures(Runtime& rt, FeatureHooks hooks) { rt.get<FeatureHooks>() = std::move(hooks); }
const FeatureHooks& features(Runtime& rt) { return rt.get<FeatureHooks>(); }

// The check-in with the multiplayer service; its reply tells the team gifts received.
void checkInToServer(Runtime& rt) {
    if (const auto& checkIn = features(rt).checkInToServer) checkIn(rt);
}

}  // namespace dd::game
