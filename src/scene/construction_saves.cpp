// The scene's saves until its life cycle and polls are built: the save file written on suspend
// and on exit (not while a save import is under way), and the cloud copy, which offers a newer
// save through the scene and is sent this save every minute.
#include "core/globals.h"
#include "core/icloudmanager.h"
#include "core/settings.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/season.h"

namespace dd::game {

void listenForSuspendAndExit(Runtime& rt) {
    rt.engine().addSystemListener([&rt](const pf::SystemEvent& ev) {
        if (ev.type != pf::SystemEventType::ApplicationSuspend && ev.type != pf::SystemEventType::ApplicationExit)
            return;
        if (rt.globals().importingSave) return;
        saveSeason(rt);
        double now = static_cast<double>(rt.services().clock->epochSeconds());
        settings::saveVar(rt, "ShutdownTime", now);
        settings::saveVar(rt, "LatestPlayTime", now);
        settings::forceSave(rt);
    });
}

void startCloudCopy(Runtime& rt) {
    icloudmanager::setListener(rt, [&rt](const std::optional<std::string>& date) { newerSaveAvailable(rt, date); });
    rt.engine().performWithDelay(60000, [&rt] { icloudmanager::setSave(rt); }, 0);
}

}  // namespace dd::game
