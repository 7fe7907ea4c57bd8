// What the gameplay scene keeps on screen for the whole run: the field layers made when the
// module loads, the objects the scene's construction makes (null until then), the three kept
// bottom-bar panels, and the look of the moment (theme, filters, night mode, events).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/timers.h"
#include "scene/powerups.h"

namespace dd::game {

// A bottom-bar panel the scene keeps hidden between uses, with what the scene asks of it.
struct KeptPanel {
    pf::DisplayObject* group = nullptr;
    std::function<void()> animateOn;
    std::function<void()> animateOff;
    std::function<void()> reloadData;
    std::function<void()> startDisco;  // the Structures panel only
    std::function<void()> stopDisco;
};

struct Panels {
    std::optional<KeptPanel> actualbuildingscreen;  // Structures
    std::optional<KeptPanel> actualupgradescreen;   // Upgrades
    std::optional<KeptPanel> actualcookiescreen;    // Desserts
};

struct SceneDisplay {
    // Made when the module loads.
    pf::Group* cookiesGroup = nullptr;  // the desserts; at alpha 0 the field is hidden
    pf::Group* fallingGroup = nullptr;
    pf::Group* starGlowGroup = nullptr;
    pf::Group* bottomButtonsGroup = nullptr;
    pf::Group* beamGroup = nullptr;
    pf::Group* backgroundCirclesGroup = nullptr;
    pf::Image* spikeyDough1 = nullptr;
    pf::Image* spikeyDough2 = nullptr;
    pf::Image* spikeyDough3 = nullptr;
    pf::Image* radioactiveDough = nullptr;
    std::vector<pf::ObjectId> cookieNumbersPool;
    std::vector<FireworkRocket> fireworkTable;  // the rockets in flight

    // Made by the scene's construction.
    pf::Group* sceneGroup = nullptr;
    pf::Text* cpsLabel = nullptr;
    pf::DisplayObject* cookieSheet = nullptr;
    pf::DisplayObject* cookieSheetBlazing = nullptr;
    pf::DisplayObject* cookieSheetText = nullptr;
    pf::DisplayObject* cookieSheetBar = nullptr;
    pf::DisplayObject* bgImage = nullptr;
    pf::DisplayObject* masterImgCurrency = nullptr;
    pf::DisplayObject* masterTopProgressBar = nullptr;
    pf::DisplayObject* topProgressBarTextOverlay = nullptr;
    pf::Text* masterTxtSoftCurrency = nullptr;
    pf::DisplayObject* masterTxtSoftCurrencyIcon = nullptr;
    pf::DisplayObject* masterTxtHardCurrency = nullptr;
    pf::DisplayObject* topLeftImage = nullptr;
    pf::DisplayObject* btnPremium = nullptr;
    pf::DisplayObject* bannerPremium = nullptr;
    pf::Text* txtPremium = nullptr;

    // Controls.
    bool canPressButtons = true;
    Panels panels;

    // Theme and the video boost's display.
    std::optional<std::string> themeName, originalThemeName;
    std::optional<double> cookieGodTimeLeft;
    double minVideoBonusTime = 2, maxVideoBonusTime = 6;  // minutes

    // Night mode, filters and events.
    pf::DisplayObject* blackRect = nullptr;
    pf::TimerHandle blackRectTimer;
    std::string currentFilter = "None";
    double sepiaActive = 0;
    pf::DisplayObject* glow = nullptr;
    std::string dayOfWeek;
    double eventTimeLeft = -1;
};

}  // namespace dd::game
