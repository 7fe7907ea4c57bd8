// Seams of the gameplay scene until its later parts are built: the scene's construction (an
// empty field that still earns, saves on suspend and exit, and ends the load screen as the
// Desserts panel would), the field's hooks, and the operations of the HUD, the loop, the resets,
// the polls and online play. Each records its call (see core/seams.h) and changes nothing else.
#include "core/blockers.h"
#include "core/globals.h"
#include "core/icloudmanager.h"
#include "core/loadscreen.h"
#include "core/seams.h"
#include "core/settings.h"
#include "online/checkin.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/season.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

struct SceneSeam {
    pf::ListenerId systemListener = 0;
};

}  // namespace

void newScene(Runtime& rt, pf::Group& view) {
    seams::record(rt, "game.new");
    GameState& s = state(rt);
    pf::Engine& e = rt.engine();
    pf::Shape* bg = e.newRect(&view, e.contentWidth() / 2, e.contentHeight() / 2, e.maxVisibleX() - e.minVisibleX(),
                              e.maxVisibleY() - e.minVisibleY());
    bg->name = "background";
    bg->setFillColor(pf::Color::rgb255(250, 232, 205));
    if (pf::Shape* dim = blockers::dimRect(rt)) view.adopt(dim);

    // What construction does of the income and the setters.
    s.loop.displayedCookies = getCookieCount(rt);
    reloadLeagueInfo(rt);
    recalculateCps(rt);
    setInnerSpawn(rt);
    for (Setter run : {&setSpawnTimer, &setMaxCookies, &setCookieValueBoost, &setEpicCookieValueBoost,
                       &setCookiePercentBoost, &setCookieSize, &setAutoCollector, &setScreenWipe})
        run(rt);

    auto& st = rt.get<SceneSeam>();
    st.systemListener = e.addSystemListener([&rt](const pf::SystemEvent& ev) {
        if (ev.type != pf::SystemEventType::ApplicationSuspend && ev.type != pf::SystemEventType::ApplicationExit)
            return;
        if (rt.globals().importingSave) return;
        saveSeason(rt);
        double now = static_cast<double>(rt.services().clock->epochSeconds());
        settings::saveVar(rt, "ShutdownTime", now);
        settings::saveVar(rt, "LatestPlayTime", now);
        settings::forceSave(rt);
    });
    // The cloud copy offers a newer save through the scene, which uploads its own every minute.
    icloudmanager::setListener(rt, [&rt](const std::optional<std::string>& date) { newerSaveAvailable(rt, date); });
    e.performWithDelay(60000, [&rt] { icloudmanager::setSave(rt); }, 0);
    // The Desserts panel is built 50 ms after the scene; building it ends the load screen.
    e.performWithDelay(50, [&rt] {
        seams::record(rt, "cookieupgradescreen.new");
        loadscreen::finish(rt);
    });
}

void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText) {
    seams::record(rt, "game.newerSaveAvailable");
    icloudmanager::offerNewerSave(rt, dateText);
}

// ---- the field's hooks -----------------------------------------------------------------------

void makeCookie(Runtime& rt) { seams::record(rt, "game.makeCookie"); }

void autoCollectTick(Runtime& rt) {
    if (state(rt).options.isAutoCollectEnabled != 1) return;
    seams::record(rt, "game.autoCollect");
}

// ---- operations of the later parts -------------------------------------------------------------

void reloadHardCurrencyText(Runtime& rt) { seams::record(rt, "game.reloadHardCurrencyText"); }
void reloadDarkBannerHardCurrency(Runtime& rt) { seams::record(rt, "game.reloadDarkBannerHardCurrency"); }
void reloadDarkBannerPrestigeCurrency(Runtime& rt) { seams::record(rt, "game.reloadDarkBannerPrestigeCurrency"); }
void reloadDarkBannerDarkCurrency(Runtime& rt) { seams::record(rt, "game.reloadDarkBannerDarkCurrency"); }
void scrollDarkBannerToSpot(Runtime& rt, int, std::optional<double>) {
    seams::record(rt, "game.scrollDarkBannerToSpot");
}
void updatePiggyBankText(Runtime& rt) { seams::record(rt, "game.updatePiggyBankText"); }
void reloadTheme(Runtime& rt) { seams::record(rt, "game.reloadTheme"); }
void returnToGameplayScreen(Runtime& rt) { seams::record(rt, "game.returnToGameplayScreen"); }
void animateButtonsOn(Runtime& rt) { seams::record(rt, "game.animateButtonsOn"); }
void animateButtonsOff(Runtime& rt) { seams::record(rt, "game.animateButtonsOff"); }
void externalPressUpgradeButton(Runtime& rt, const std::string&) {
    seams::record(rt, "game.externalPressUpgradeButton");
}
void setAllSecrets(Runtime& rt) { seams::record(rt, "game.setAllSecrets"); }
void stopGameLoop(Runtime& rt) { seams::record(rt, "game.stopGameLoop"); }
// The check-in with the multiplayer service; its reply tells the team gifts received.
void checkInToServer(Runtime& rt) { checkin::checkInToServer(rt); }

}  // namespace dd::game

namespace dd::tipjarscreen {

void open(Runtime& rt) { seams::record(rt, "tipjarscreen.new"); }

}  // namespace dd::tipjarscreen
