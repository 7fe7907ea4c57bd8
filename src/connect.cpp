/*
 * Fills the hook tables of one runtime with the functions that answer them: start-up steps, scene
 * hooks, upper hooks, the game's panels and the table of screens opened by name. It runs none of
 * them itself; each is called later, with the runtime it should work on.
 */
#include "connect.h"

#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "catalogue/eventmanager.h"
#include "catalogue/gamelist.h"
#include "core/main.h"
#include "core/openscreen.h"
#include "core/scenehooks.h"
#include "core/upperhooks.h"
#include "daily/dailywordmanager.h"
#include "daily/findhardcurrency.h"
#include "daily/newsalert.h"
#include "daily/redeemcodemanager.h"
#include "daily/royalgiftactual.h"
#include "online/checkin.h"
#include "online/multiplayermanager.h"
#include "scene/customalertdailygift.h"
#include "scene/features.h"
#include "scene/game.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "screentable.h"

namespace dd {

// Nothing here captures rt: the lambdas take the runtime as an argument, so the same functions can
// serve several runtimes.
void connectGame(Runtime& rt) {
    // Functions whose result start-up has no use for are wrapped in lambdas that drop it; the
    // others are passed as they are.
    setStartupSteps(rt, {
        .saveCollectedAmounts = cookieList::saveCollectedAmountsIfLoaded,
        .loadGameTable = [](Runtime& r) { (void)gameList::gameTable(r); },
        .loadBuildingTable = [](Runtime& r) { (void)buildingList::buildingTable(r); },
        .premiumKeys = gameList::premiumListOrder,
        .updatePlayerName = multiplayerManager::updatePlayerName,
        .initNews = newsalert::init,
        .payPendingRoyalGift = [](Runtime& r) { (void)royalgiftactual::payPendingGift(r); },
        .payPendingGiftPrize = [](Runtime& r) { (void)customalertdailygift::payPendingPrize(r); },
        .hiddenWordExpired = dailywordmanager::checkIfWordExpired,
        .pickHiddenWord = dailywordmanager::pickNewWord,
        .loadEvents = [](Runtime& r) { (void)eventmanager::getConnected(r); },
        .redeemCode = redeemcodemanager::fetchRewardFromServer,
        .newScene = game::newScene,
    });
    scenehooks::connect(rt, {
        .recalculateCps = game::recalculateCps,
        .recalculateCookieGodBoost = game::recalculateCookieGodBoost,
        .saveCurrentCookies = game::saveCurrentCookies,
        .reloadHardCurrencyText = game::reloadHardCurrencyText,
        .updatePiggyBankText = game::updatePiggyBankText,
        .stopGameLoop = game::stopGameLoop,
        .returnToGameplayScreen = game::returnToGameplayScreen,
    });
    // The customers effect is looked up anew at each call, so it follows the upgrade's current
    // state.
    upperhooks::connect(rt, {
        .goingToScreen = dailywordmanager::goingToScreen,
        .maybeFindHardCurrency = [](Runtime& r) { (void)findhardcurrency::maybeFindHardCurrency(r); },
        .backupLoad = multiplayerManager::backupLoad,
        .moreCustomersEffect =
            [](Runtime& r) { return gameList::effectNow(gameList::upgrade(r, "EpicMoreCustomers")); },
    });
    game::connectFeatures(rt, {
        .structuresPanel = [](Runtime& r) { return buildingupgradesscreen::create(r); },
        .upgradesPanel = gameupgradesscreen::create,
        .dessertsPanel = cookieupgradescreen::create,
        .checkInToServer = checkin::checkInToServer,
    });
    // Screens are found by name at the moment of the call, so a caller needs no header of the
    // screen it opens.
    screens::setScreenTable(rt, {
        .open = [](Runtime& r, std::string_view name, const screens::Opening& how) {
            // An unknown name gives a null opener and the answer false, the same as an opener that
            // reports false itself.
            const screentable::Opener* opener = screentable::findOpener(name);
            return opener && opener->open(r, how);
        },
        .opensAlone =
            [](std::string_view name) {
                // Only reads the entry's flag and opens nothing; an unknown name counts as not
                // opening alone.
                const screentable::Opener* opener = screentable::findOpener(name);
                return opener && opener->opensAlone;
            },
    });
}

}  // namespace dd
