// The video offer of the field's video-bonus button: two hours of the recent income for a
// short video. The grant comes by its own timer 5000 ms after the request, whatever the video
// did; the button comes back 2 to 6 minutes later when a video is ready then.
#include "core/admanager.h"
#include "core/customalert.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/random.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

constexpr double kGrantDelayMs = 5000;

void hideVideoBonus(Runtime& rt) {
    if (pf::Group* b = state(rt).construction.videoBonusButton) b->alpha = 0;
}

void watchForBonus(Runtime& rt, double bonus) {
    if (!admanager::isVideoAvailable(rt)) return;  // nothing is paid; the button waits for its timer
    helper::LoadingPanel& loading = helper::makeLoadingGroup(rt);
    loading.startLoading();
    admanager::showVideoAd(rt);
    const pf::ObjectId panel = loading.group()->id();
    rt.engine().performWithDelay(kGrantDelayMs, [&rt, bonus, panel] {
        modifyCookieCount(rt, bonus);
        if (pf::DisplayObject* g = rt.engine().findById(panel)) g->removeSelf();
    });
}

}  // namespace

void armVideoBonus(Runtime& rt) {
    GameState& s = state(rt);
    Construction& c = s.construction;
    pf::Random* random = rt.services().random;
    const int from = static_cast<int>(60000 * s.display.minVideoBonusTime);
    const int to = static_cast<int>(60000 * s.display.maxVideoBonusTime);
    const double ms = random ? random->range(from, to) : from;
    if (c.videoBonusTimer) rt.engine().cancelTimer(c.videoBonusTimer);
    c.videoBonusTimer = rt.engine().performWithDelay(ms, [&rt] {
        // No video then: the button stays hidden until a press arms the timer again.
        if (!admanager::isVideoAvailable(rt)) return;
        if (pf::Group* b = state(rt).construction.videoBonusButton) b->alpha = 1;
    });
}

void offerVideoBonus(Runtime& rt) {
    // The bonus is fixed at the press: a later change of income does not change what is paid.
    const double bonus = getTimeWarpRollingAverage(rt) * 3600 * 2;
    namespace sm = spritemanager;
    pf::Image* picture = sm::newFrameImage(rt, nullptr, sm::getGameUpgradesSheet(rt),
                                           sm::getGameUpgradesSheetImage(rt, "GameUpgrades_videoboost"), 60, 60);
    picture->name = "popupPicture";
    const std::string message =
        "Watch a short video and get\n+" + numberformat::formatNumber(bonus, "Short") + "\ncookies!";
    (void)customalertimageyesno::create(rt, "Bonus Cookies", message, picture, [&rt, bonus](const std::string& answer) {
        if (answer == "yes") watchForBonus(rt, bonus);
        hideVideoBonus(rt);
    });
    hideVideoBonus(rt);
    armVideoBonus(rt);
    soundmanager::playSound(rt, "click");
}

}  // namespace dd::game
