// Seams of the gameplay scene until its later parts are built: the field's hooks, night mode,
// the polls and the secret filters. Each records its call (see core/seams.h) and changes
// nothing else. Beside them, the per-frame loop as far as the HUD needs it, until the field's
// loop takes its place.
#include <cmath>

#include "core/helper.h"
#include "core/icloudmanager.h"
#include "core/particles.h"
#include "core/seams.h"
#include "core/snow.h"
#include "online/checkin.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "shops/tipjarmanager.h"

namespace dd::game {

void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText) {
    seams::record(rt, "game.newerSaveAvailable");
    icloudmanager::offerNewerSave(rt, dateText);
}

// ---- the field's hooks -----------------------------------------------------------------------

void setUpField(Runtime& rt) { seams::record(rt, "game.setUpField"); }

void makeCookie(Runtime& rt) { seams::record(rt, "game.makeCookie"); }

void autoCollectTick(Runtime& rt) {
    if (state(rt).options.isAutoCollectEnabled != 1) return;
    seams::record(rt, "game.autoCollect");
}

bool fieldTouch(Runtime&, const pf::TouchEvent&) { return false; }

namespace {

// What the loop keeps between frames, until the field's loop takes over.
struct LoopSeam {
    double previousFrame = -1;
    double tickTime = 0;
};

}  // namespace

// The loop as far as the HUD needs it: the star glow, the particles and snow, the turning
// starbursts, the count-up of the cookie figure and, once a second, the boost display and the
// CpS label. The field's steps (power-ups, payout, desserts) come with the field's loop.
void gameLoop(Runtime& rt, const pf::FrameEvent& frame) {
    GameState& s = state(rt);
    LoopSeam& l = rt.get<LoopSeam>();
    const double length = l.previousFrame < 0 ? 0 : frame.time - l.previousFrame;
    l.previousFrame = frame.time;
    const double units = std::max(length, 1000.0 / 60.0) / (1000.0 / 60.0);

    doStarGlow(rt);
    helper::doGameLoop(rt, units);
    snow::everyFrame(rt, units);
    if (s.construction.starburst) s.construction.starburst->rotation += 0.05 * units;
    tipjarmanager::frameLoop(rt, units);

    Loop& loop = s.loop;
    loop.updateCookieTextCounter += units;
    if (loop.updateCookieTextCounter >= loop.updateCookieTextDelay) {
        loop.updateCookieTextCounter = 1;
        const double balance = getCookieCount(rt);
        if (loop.displayedCookies <= balance) {
            const double step = std::ceil((balance - loop.displayedCookies) / 10);
            loop.displayedCookies = std::min(balance, loop.displayedCookies + step);
            writeCookieFigure(rt);
        }
    }
    if (frame.time - l.tickTime > 1000) {
        l.tickTime = frame.time;
        showBoostTimeLeft(rt);
        if (s.display.cpsLabel)
            s.display.cpsLabel->setText(helper::formatNumber(getCookieCps(rt) + loop.collectedThisSecond) + "/sec");
        loop.collectedThisSecond = 0;
    }
}

// ---- night mode and the polls ------------------------------------------------------------------

void startBlackRectTimer(Runtime& rt) { seams::record(rt, "game.startBlackRectTimer"); }
void stopBlackRectTimer(Runtime& rt) { seams::record(rt, "game.stopBlackRectTimer"); }
void startPolls(Runtime& rt) { seams::record(rt, "game.startPolls"); }

// ---- operations of the later parts -------------------------------------------------------------

void setAllSecrets(Runtime& rt) { seams::record(rt, "game.setAllSecrets"); }
// The check-in with the multiplayer service; its reply tells the team gifts received.
void checkInToServer(Runtime& rt) { checkin::checkInToServer(rt); }

}  // namespace dd::game
