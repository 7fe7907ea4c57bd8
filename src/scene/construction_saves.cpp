// The cloud copy of the save until the server polls are built: it offers a newer save through
// the scene and is sent this save every minute. (The save on suspend and exit is the life
// cycle's, in lifecycle.cpp.)
#include "core/icloudmanager.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game.h"

namespace dd::game {

void startCloudCopy(Runtime& rt) {
    icloudmanager::setListener(rt, [&rt](const std::optional<std::string>& date) { newerSaveAvailable(rt, date); });
    rt.engine().performWithDelay(60000, [&rt] { icloudmanager::setSave(rt); }, 0);
}

}  // namespace dd::game
