// The gameplay scene on screen: what its construction builds beside the records of
// scenedisplay.h (its own layers, the HUD's buttons, the field controls, the timers and
// listeners it keeps), and the scene's operations on them that other parts of the scene run:
// the HUD figures, the boost display, the overlay protocol, the theme, the star glow, the
// screenshot share and the video offer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "platform/events.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/types.h"

namespace dd::helper {
class CurrencyText;
}
namespace dd::progressbar {
class ProgressBar;
}
namespace dd::rainbowobjectanimation {
class ObjectRainbow;
}

namespace dd::game {

struct Construction {
    // The layers `new` makes (the others exist from the module's load).
    pf::Group* numbersGroup = nullptr;
    pf::Group* dropsGroup = nullptr;
    pf::Group* effectsGroup = nullptr;
    pf::Image* starburst = nullptr;
    progressbar::ProgressBar* cookieSheetProgress = nullptr;  // the bar of the cookie sheet
    progressbar::ProgressBar* leagueProgress = nullptr;       // the HUD's hidden league bar
    // The 100 number texts of the pool, beside their ids in SceneDisplay::cookieNumbersPool.
    std::vector<helper::CurrencyText*> cookieNumberTexts;

    // HUD.
    helper::CurrencyText* hardCurrencyText = nullptr;  // masterTxtHardCurrency's text
    rainbowobjectanimation::ObjectRainbow* cookieCountRainbow = nullptr;
    pf::Group* boostButton = nullptr;
    bool boostPulsing = false;
    bool piggyPopping = false;

    // The field controls, in bottomButtonsGroup.
    pf::Group* upgradesButton = nullptr;
    pf::Group* structuresButton = nullptr;
    pf::Group* menuButton = nullptr;
    pf::Group* dessertsButton = nullptr;
    pf::Group* cameraButton = nullptr;
    pf::Group* giftButton = nullptr;
    pf::Group* videoBonusButton = nullptr;
    pf::Group* royalGiftButton = nullptr;  // picture, banner and "GIFT"
    pf::Group* eventsButton = nullptr;
    std::optional<nlohmann::json> royalGift;  // the record the royal-gift poll attached
    std::function<void(const pf::TouchEvent&)> upgradesHandler;

    // Theme look beside SceneDisplay's names.
    pf::Color themeTextColour{35 / 255.0f, 71 / 255.0f, 83 / 255.0f, 1};
    double starburstAlpha = 0.8;  // kept; the starburst still shows at 0
    std::string themeCookieName = "Cookie_chocolatechip";

    // Listeners and timers of the scene.
    pf::ListenerId frameListener = 0;
    pf::ListenerId touchListener = 0;
    pf::TimerHandle panelTimer;
    pf::TimerHandle videoBonusTimer;
    int shakeListener = 0;  // the accelerometer's, while a disco listens for secret 4
};

// ---- HUD ---------------------------------------------------------------------------------------
// The HUD cookie figure: `displayedCookies` in the "Short" style, centred 10 right of the
// middle, with the cookie icon 10 left of its left edge.
void writeCookieFigure(Runtime& rt);
// The boost check with its display: the figure green and the boost button steady while a video
// boost runs; otherwise the figure in secText and the button blinking. True while one runs.
bool showBoostTimeLeft(Runtime& rt);
// Remakes the pool of 100 number texts (at build and after a new dimension).
void makeCookieNumbersPool(Runtime& rt);
// The interval of the decorative falling desserts, kept after every income recalculation.
void setCookieFallInterval(Runtime& rt);

// ---- the overlay protocol and the controls ------------------------------------------------------
// A bottom-bar panel or the Menu takes the field over; only while the dim layer is clear.
void leaveFromGameplayScreen(Runtime& rt);
// The royal-gift poll's find: the button holds the gift's record for its press, and shows
// while the field is shown (a find while it is hidden waits for a later poll).
void attachRoyalGift(Runtime& rt, nlohmann::json gift);
// A control's wiggle (the first-time Upgrades hint).
void showObjectWiggle(Runtime& rt, pf::DisplayObject* control);
// Fades the falling desserts out and removes them (nothing calls it).
void hideFallingCookies(Runtime& rt);

// ---- theme and star glow --------------------------------------------------------------------------
// Applies a theme by its key; none: the saved CurrentTheme ("Normal" when absent).
void reloadTheme(Runtime& rt, const std::optional<std::string>& themeKey);
// One frame of the TeleportSpace theme's falling stars.
void doStarGlow(Runtime& rt);

// ---- camera and video bonus -------------------------------------------------------------------------
// The screenshot share the camera control starts on release.
void shareScreenshot(Runtime& rt);
// The video offer of the video-bonus control, on release.
void offerVideoBonus(Runtime& rt);
// Arms the one-shot timer that shows the video-bonus control 2 to 6 minutes from now, when a
// rewarded video is ready then.
void armVideoBonus(Runtime& rt);

// ---- night mode and the polls (nightmode.cpp, polls.cpp) --------------------------------------------
// Night mode's timer, which leaving the field stops and coming back starts.
void startBlackRectTimer(Runtime& rt);
void stopBlackRectTimer(Runtime& rt);
// The server polls and the gift check, set up near the end.
void startPolls(Runtime& rt);
// The cloud copy's listener (the offer of a better save) and its upload every 60 s from 60 s.
void startCloudCopy(Runtime& rt);

// ---- construction's pieces (construction.cpp calls them in its order) ------------------------------
void buildBackground(Runtime& rt);
void buildHudPanel(Runtime& rt);
void buildHudFigures(Runtime& rt);
void buildCpsLabel(Runtime& rt);
void buildFieldControls(Runtime& rt);

}  // namespace dd::game
