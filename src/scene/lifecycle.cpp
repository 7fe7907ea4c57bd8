// The scene's life-cycle listener: start and resume run the same steps in a fixed order, and so
// do suspend and exit, where only a suspend schedules the reminders that bring the player back.
#include "scene/lifecycle.h"

#include <string>

#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/notifications.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/season.h"

namespace dd::game {
namespace {

// The reminders one suspend leaves behind; the next suspend replaces them.
struct SuspendNotices {
    std::vector<int> ids;
};

double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }

// Android leaves the game's sound to the game: it stops with the app and comes back with it.
void androidAudio(Runtime& rt, bool playing) {
    pf::Audio* audio = rt.services().audio;
    if (!rt.globals().ANDROID || !audio) return;
    if (playing) audio->resumeAll();
    else audio->pauseAll();
}

// A clock far behind the last suspend or exit is counted and warned about; nothing else of the
// player's state changes, however often it happens.
void checkClockChange(Runtime& rt) {
    const double t = now(rt);
    const double last = settings::loadNumber(rt, "LatestPlayTime", t);
    if (t - last > -kClockSetBack) return;
    const double count = settings::loadNumber(rt, "CWC", 0) + 1;
    settings::saveVar(rt, "CWC", count);
    if (pf::NativeUi* ui = rt.services().nativeUi)
        ui->showAlert({.title = kClockAlertTitle,
                       .message = count == 1000 ? kClockAlertErase : kClockAlertCheat,
                       .buttons = {kClockAlertButton}});
}

void scheduleSuspendNotices(Runtime& rt) {
    pf::Notifications* notifications = rt.services().notifications;
    if (!notifications) return;
    std::vector<int>& ids = rt.get<SuspendNotices>().ids;
    // An earlier suspend with no resume since: its reminders give way to these.
    for (int id : ids) notifications->cancel(id);
    ids.clear();
    auto schedule = [&](double delay, std::string alert) {
        ids.push_back(notifications->schedule(pf::NotificationDef{.delaySeconds = delay, .alert = std::move(alert), .badge = 1}));
    };

    const Ovens o = ovens(rt);
    const std::string full = numberformat::formatNumber(o.full, "Short");
    const std::string ready = "Your ovens are full! Come collect " + full + " cookies!";
    const std::string stale = "The " + full + " cookies in your ovens are getting stale! Come collect them!";
    schedule(o.capacity, ready);
    schedule(o.capacity + 28800, ready);
    for (double later : {86400, 129600, 172800, 259200}) schedule(o.capacity + later, stale);

    const std::optional<double>& left = state(rt).display.cookieGodTimeLeft;
    if (settings::loadNumber(rt, "BoostExpireTime", 0) > now(rt) && left && *left >= 1) {
        schedule(*left, "Your boost just ended - come start another one before going on with your day!");
        schedule(*left + 18000, "Pssst, your boost has ended! Start up another one before going on with your day!");
    }

    const double between = rt.globals().timeBetweenGifts * 3600;
    for (int k = 1; k <= 5; ++k) schedule(k * between, "A new gift has arrived! Come open it and get rewards!");
}

}  // namespace

void listenForLifeCycle(Runtime& rt) {
    rt.engine().addSystemListener([&rt](const pf::SystemEvent& ev) {
        switch (ev.type) {
            case pf::SystemEventType::ApplicationStart: appStartedOrResumed(rt, true); break;
            case pf::SystemEventType::ApplicationResume: appStartedOrResumed(rt, false); break;
            case pf::SystemEventType::ApplicationSuspend: appSuspendedOrExited(rt, true); break;
            case pf::SystemEventType::ApplicationExit: appSuspendedOrExited(rt, false); break;
            default: break;  // a link that opens the app is start-up's
        }
    });
}

void appStartedOrResumed(Runtime& rt, bool start) {
    androidAudio(rt, true);
    // Held back at start, the news item stays unseen and shows at the next start.
    const bool hold = start && rt.globals().holdStartupPopups;
    if (!hold) checkForNews(rt);
    // Once a save import has replaced the table the game only waits to be closed: what the
    // imported save's ovens hold is offered at the next start, not over the closing notice.
    if (!rt.globals().importingSave) {
        checkClockChange(rt);
        const std::optional<double> shutdown = settings::loadNumber(rt, "ShutdownTime");
        const OwedOffer owed = start ? owedOffer(rt) : OwedOffer{};
        showBackgroundProductionEarned(rt, shutdown ? now(rt) - *shutdown : 0, owed.cookies, owed.doubled, hold);
    }
    if (pf::Notifications* n = rt.services().notifications) n->cancelAll();
    rt.get<SuspendNotices>().ids.clear();
}

void appSuspendedOrExited(Runtime& rt, bool suspend) {
    androidAudio(rt, false);
    if (rt.globals().importingSave) return;
    const bool notify = settings::loadNumber(rt, "NotificationsEnabled", 1) == 1;
    saveSeason(rt);
    if (suspend && notify) scheduleSuspendNotices(rt);
    state(rt).loop.unsavedCookies = 0;
    const double t = now(rt);
    settings::saveVar(rt, "LatestPlayTime", t);
    settings::saveVar(rt, "ShutdownTime", t);
    settings::forceSave(rt);
}

const std::vector<int>& suspendNotices(Runtime& rt) { return rt.get<SuspendNotices>().ids; }

}  // namespace dd::game
