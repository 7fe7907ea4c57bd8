// Seam of the gameplay scene until the scene is built: it loads the catalogues as the scene
// module would, builds an empty field, removes the load screen as the Desserts panel would,
// saves on suspend and exit, and records each call other modules make.
#include "catalogue/achievementmanager.h"
#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/collectiblelist.h"
#include "catalogue/cookielist.h"
#include "catalogue/leaguetiers.h"
#include "catalogue/masterylist.h"
#include "catalogue/milklist.h"
#include "catalogue/rankmanager.h"
#include "catalogue/showcaselist.h"
#include "catalogue/structlist.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/icloudmanager.h"
#include "core/loadscreen.h"
#include "core/seams.h"
#include "core/settings.h"
#include "scene/game.h"

namespace dd::game {
namespace {

struct SceneState {
    pf::ListenerId systemListener = 0;
};

}  // namespace

void initModule(Runtime& rt) {
    seams::record(rt, "game.initModule");
    (void)showcaseList::showcaseTable(rt);
    (void)cookieList::cookieTable(rt);
    (void)buildingList::buildingTable(rt);
    (void)bakeryList::bakeryTable(rt);
    (void)rankmanager::getCurrentLevel(rt);
    (void)milkList::milkTable(rt);
    (void)masteryList::rankTable(rt);
    (void)achievementmanager::getTotalFound(rt);
    (void)structList::structTable(rt);
    (void)collectibleList::getConversionTable(rt);
    (void)collectibleListSpecial::getConversionTable(rt);
    (void)leaguetiers::getTiersTable(rt);
    rt.globals().weekendPromoBoost = 1;
    rt.globals().cupcakeBoostEarnRate = 0;
    rt.globals().cupcakeBoostForEach = 0;
}

void newScene(Runtime& rt, pf::Group& view) {
    seams::record(rt, "game.new");
    pf::Engine& e = rt.engine();
    pf::Shape* bg = e.newRect(&view, e.contentWidth() / 2, e.contentHeight() / 2, e.maxVisibleX() - e.minVisibleX(),
                              e.maxVisibleY() - e.minVisibleY());
    bg->name = "background";
    bg->setFillColor(pf::Color::rgb255(250, 232, 205));
    if (pf::Shape* dim = blockers::dimRect(rt)) view.adopt(dim);

    auto& st = rt.get<SceneState>();
    st.systemListener = e.addSystemListener([&rt](const pf::SystemEvent& ev) {
        if (ev.type != pf::SystemEventType::ApplicationSuspend && ev.type != pf::SystemEventType::ApplicationExit)
            return;
        if (rt.globals().importingSave) return;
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

void recalculateCps(Runtime& rt) { seams::record(rt, "game.recalculateCps"); }
void setAllGameUpgrades(Runtime& rt) { seams::record(rt, "game.setAllGameUpgrades"); }
void reloadHardCurrencyText(Runtime& rt) { seams::record(rt, "game.reloadHardCurrencyText"); }
void stopGameLoop(Runtime& rt) { seams::record(rt, "game.stopGameLoop"); }
void returnToGameplayScreen(Runtime& rt) { seams::record(rt, "game.returnToGameplayScreen"); }
void recalculateCookieGodBoost(Runtime& rt) { seams::record(rt, "game.recalculateCookieGodBoost"); }
void saveCurrentCookies(Runtime& rt) { seams::record(rt, "game.saveCurrentCookies"); }
void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText) {
    seams::record(rt, "game.newerSaveAvailable");
    icloudmanager::offerNewerSave(rt, dateText);
}

void modifyCookieCount(Runtime& rt, double amount) {
    seams::record(rt, "game.modifyCookieCount");
    currencymanager::modifyCurrencyAvailable(rt, amount);
}
void modifyCookieCountDark(Runtime& rt, double amount) {
    seams::record(rt, "game.modifyCookieCountDark");
    currencymanager::modifyCurrencyAvailableDark(rt, amount);
}
void reloadDarkBannerHardCurrency(Runtime& rt) { seams::record(rt, "game.reloadDarkBannerHardCurrency"); }
void reloadDarkBannerDarkCurrency(Runtime& rt) { seams::record(rt, "game.reloadDarkBannerDarkCurrency"); }

}  // namespace dd::game

namespace dd::tipjarscreen {

void open(Runtime& rt) { seams::record(rt, "tipjarscreen.new"); }

}  // namespace dd::tipjarscreen
