// The gameplay scene module `game`: everything other modules call of it. The cookie balance,
// income and the HUD's figures, which most features need, are in balance.h (included here); the
// rest is for the screens that build on the field. The module loads the first time anything here
// is called (start-up does it early, through the news checker) and lives for the whole run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "scene/balance.h"

namespace dd::game {

struct KeptPanel;

// ---- the module and the scene ---------------------------------------------------------------
// Loads the module (state, options, catalogues, setters); later calls change nothing.
void initModule(Runtime& rt);
// `new`: builds the scene "game" into the scene manager's view, once.
void newScene(Runtime& rt, pf::Group& view);

// ---- upgrade setters --------------------------------------------------------------------------
void setDedicatedPlayerBoost(Runtime& rt);
void setEnchantedCookieBoost(Runtime& rt);
// Drops the video multiplier to 1 and runs the boost check again at once.
void recalculateCookieGodBoost(Runtime& rt);
void setCookieSheetAmount(Runtime& rt);
void setScreenWipe(Runtime& rt);
void setInnerSpawn(Runtime& rt);
void checkShadowStatus(Runtime& rt);
void setMaxCookies(Runtime& rt);
void setCookieValueBoost(Runtime& rt);
void setSpawnTimer(Runtime& rt);
// Re-reads the Rainbow Cookie drop chance.
void setRainbowStormTime(Runtime& rt);

// ---- league season ------------------------------------------------------------------------------
// The tier key ("l1" .. "l29") of this season's collect count.
std::string getCurrentLeague(Runtime& rt);
double getLeagueCurrentGiven(Runtime& rt);

// ---- options: a getter and a toggle each (a toggle stores 0 for 1, 1 for anything else) ---------
double getAnimationsEnabled(Runtime& rt);
void toggleAnimations(Runtime& rt);
double getFingerParticlesEnabled(Runtime& rt);
void toggleFingerParticles(Runtime& rt);
double getFallingCookiesEnabled(Runtime& rt);
void toggleFallingCookies(Runtime& rt);
double getLargeCookiesEnabled(Runtime& rt);
void toggleLargeCookies(Runtime& rt);
double getFingerTrailLengthEnabled(Runtime& rt);
void toggleFingerTrailLength(Runtime& rt);
double getCookieNumbersShown(Runtime& rt);
void toggleCookieNumbers(Runtime& rt);
double getCookieCpSShown(Runtime& rt);
void toggleCookieCpS(Runtime& rt);
double getFingerMagnetEnabled(Runtime& rt);
void toggleFingerMagnet(Runtime& rt);
double getDinoBoostEnabled(Runtime& rt);
void toggleDinoBoost(Runtime& rt);
double getUnstableEnergyEnabled(Runtime& rt);
void toggleUnstableEnergy(Runtime& rt);
double getHammerEnabled(Runtime& rt);
void toggleHammer(Runtime& rt);
double getCrazyHandEnabled(Runtime& rt);
void toggleCrazyHand(Runtime& rt);
double getConfirmEnabled(Runtime& rt);
void toggleConfirm(Runtime& rt);
double getTranslucentEnabled(Runtime& rt);
// Also sets menuAlpha: translucentAmount when now on, 1 when now off.
void toggleTranslucentMenus(Runtime& rt);
double getAutoCollectEnabled(Runtime& rt);
void toggleAutoCollect(Runtime& rt);
double getScreenWipeEnabled(Runtime& rt);
void toggleScreenWipe(Runtime& rt);
double getClockworkEnabled(Runtime& rt);
void toggleClockwork(Runtime& rt);
double getSpatulaSlapEnabled(Runtime& rt);
void toggleSpatulaSlap(Runtime& rt);
double getRainbowChipsEnabled(Runtime& rt);
void toggleRainbowChipsEnabled(Runtime& rt);
double getFlashForwardEnabled(Runtime& rt);
void toggleFlashForward(Runtime& rt);

// ---- the field, panels and ads -------------------------------------------------------------------
pf::Group* getCookiesGroup(Runtime& rt);
pf::Group* getFallingGroup(Runtime& rt);
// The three bottom-bar panels, once built, kept for the run.
void keepPanels(Runtime& rt, KeptPanel structures, KeptPanel upgrades, KeptPanel desserts);
// reloadData of the kept panels: all three with no kind, else "cookie", "structure" or "upgrade".
void reloadAllScreens(Runtime& rt, std::optional<std::string_view> kind = std::nullopt);
// Re-reads `ShouldShowAds` and sets the band at the bottom of the field where nothing spawns.
void setRemovedAds(Runtime& rt);
void showAds(Runtime& rt);
void hideAds(Runtime& rt);
// Fades the cookie sheet's text, bar and blazing picture in, while the sheet pays anything.
void showCookieSheet(Runtime& rt);
void hideCookieSheet(Runtime& rt);
// What another caller of a bottom-bar panel gets: the field is left and the scene's kept panel
// ("structure", "upgrade" or "cookie") pops in; it closes back to the field. False before the
// scene has made its panels (50 ms after it is built) or for any other kind.
bool showKeptPanel(Runtime& rt, std::string_view kind);
// Kept for callers; they do nothing.
void getBuildingPageAlpha(Runtime& rt);
void adjustButtonPositions(Runtime& rt);
void forceReloadEverything(Runtime& rt);

// ---- game network and bakery levels -----------------------------------------------------------
// Submits the five scores (none on Kindle) and opens the leaderboards.
void pressLeaderboards(Runtime& rt);
void pressAchievements(Runtime& rt);
// The level of a bakery (the saved CurrentBakery when none is named) becomes the current one.
void remakeLevelForNewBakery(Runtime& rt, std::optional<std::string_view> bakery = std::nullopt);
// Saves the current bakery's manual collects as `BakeryCollect<bakery>`.
void saveLevelForCurrentBakery(Runtime& rt);

// ---- resets (resets.cpp): each restarts the run and keeps what the player bought for good ------
// Restarts the run in the bakery `CurrentActiveBakery` names; its caller saves that index first.
void doBakeryUpgrade(Runtime& rt);
// Adds the Cupcakes the run earned, then restarts in the first bakery.
void doPrestige(Runtime& rt);
// One Mystic Portal dimension up with its Legendary showcase item, then a restart with no Cupcakes.
void doNewDimension(Runtime& rt);
// The showcase restart: nearly everything wiped, then a prestige.
void doSecondaryPrestige(Runtime& rt);

// ---- the HUD and the field's controls ------------------------------------------------------------
// Applies the saved theme to the field.
void reloadTheme(Runtime& rt);
// A panel, the Menu or a screen closing back to the field: the dim clears, the controls return.
void returnToGameplayScreen(Runtime& rt);
// The field's controls fade in and act, or fade out and stop acting.
void animateButtonsOn(Runtime& rt);
void animateButtonsOff(Runtime& rt);
// A began touch on the Upgrades button: its haptic; it opens nothing.
void externalPressUpgradeButton(Runtime& rt, const std::string& screenName);
// Removes the per-frame listener: the field stops (every save import does this).
void stopGameLoop(Runtime& rt);
// The free video row of old shop panes (boostscreenold.cpp): a rewarded video waited for to its
// end, one of the first three boost cookies only for a reward, then the callback, whatever the end.
void doPressSpotreelButton(Runtime& rt, std::function<void()> callback);

// ---- event notifications and the multiplayer check-in (eventnotifications.cpp, game_handoff.cpp)
// Schedules the local notification of every event the player has asked to hear of.
void setAllEventNotifications(Runtime& rt);
// The multiplayer check-in, handed on to the online module.
void checkInToServer(Runtime& rt);

// ---- secrets, news and the cloud copy (secrets_look.cpp, polls.cpp) ----------------------------
// Puts the current default fill effect (none, or sepia) on everything the scene holds and
// re-reads the unstable-cookies secret; the secrets screen calls it after a secret changes.
void setAllSecrets(Runtime& rt);
// The offer of a newer cloud copy of the save; the scene registers it with the cloud copy when
// it is built, and uploads this save to the cloud every 60 s.
void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText);

}  // namespace dd::game
