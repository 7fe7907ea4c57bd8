// The global settings that start-up fixes and every module reads: screen bounds, layout,
// timing, colours, platform flags and tuning. A few change later, only by their owners
// (menuAlpha, showNewBadges, TAPTIC, importingSave, the event multipliers, showcaseBoost).
#pragma once

#include <string>

#include "platform/easing.h"
#include "platform/types.h"

namespace dd {

struct Globals {
    // ---- screen bounds -------------------------------------------------------------------
    double WIDTH = 320, HEIGHT = 480;
    double minVisibleX = 0, minVisibleY = 0, maxVisibleX = 320, maxVisibleY = 480;

    // ---- product and server constants ------------------------------------------------------
    std::string FONT = "Sansita-Regular.ttf";
    std::string gameName = "Dynasty";
    std::string secondaryGameName = "none";
    std::string iapMiddlePart = "dynastybakers";
    std::string gameVersion = "1.0";
    bool isBeta = false;
    std::string gameLink, iOSReviewLink, androidReviewLink, kindleLink;
    // The store links the friend-code shares carry, one per platform and channel.
    std::string linkiOSFriendEmail = "https://doughdynasty.example/get/ios?via=mail";
    std::string linkiOSFriendTwitter = "https://doughdynasty.example/get/ios?via=twitter";
    std::string linkiOSFriendFacebook = "https://doughdynasty.example/get/ios?via=facebook";
    std::string linkiOSFriendSms = "https://doughdynasty.example/get/ios?via=sms";
    std::string linkAndroidFriendEmail = "https://doughdynasty.example/get/android?via=mail";
    std::string linkAndroidFriendTwitter = "http://doughdynasty.example/get/android?via=twitter";
    std::string linkAndroidFriendFacebook = "https://doughdynasty.example/get/android?via=facebook";
    std::string linkAndroidFriendSms = "https://doughdynasty.example/get/android?via=sms";
    std::string serverDomain;
    std::string multiplayerDomain;
    bool multiplayerEnabled = false;
    std::string mainCookieImage = "Cookie_chocolatechip.png";
    bool screenshotMode = false, screenshotMode2 = false;
    bool finishedLoading = false;

    // ---- platform flags --------------------------------------------------------------------
    bool ANDROID = false, IOS = false, KINDLE = false, SIMULATOR = false;
    bool TESTING = false;
    bool TAPTIC = true;

    // ---- colours ---------------------------------------------------------------------------
    pf::Color priText = pf::Color::rgb255(40, 80, 86);
    pf::Color secText = pf::Color::rgb255(59, 118, 127);
    pf::Color secTextCurrency = pf::Color::rgb255(102, 190, 204);
    pf::Color bannerText = pf::Color::rgb255(175, 229, 249);
    double cantAffordRedText = 200.0 / 255.0;

    // ---- layout ----------------------------------------------------------------------------
    double btnChunkXOffset = 104, btnChunkWidth = 70, btnChunkHeight = 36;
    double menuScrollviewBgHeight = 400, menuScrollviewHeight = 390;
    double gameButtonOffset = 15;
    double menuCloseButtonOffset = 23, menuCloseButtonSize = 48;
    double gameplayButtonSize = 45;
    double contentTopOfScreenOffset = 66;
    double scrollViewTopOfScreenOffset = 1;
    double scrollViewTopOfScreenButtonOffset = 75;
    double topOfScreenButtonOffset = 103;
    double topOfScreenLineOffset = 141;
    double topOfScreenLineOffsetIfMoreText = 24;
    double fontOffset = 0;
    double buyButtonFontSize = 24;
    double chunkTitleSize = 16, chunkCostSize = 12, chunkBuySize = 11;
    double translucentAmount = 0.7;
    double menuAlpha = 1;

    // ---- timing and input ------------------------------------------------------------------
    double menuTransitionTime = 125;
    pf::Easing menuEasingStyleIn = pf::Easing::Linear, menuEasingStyleOut = pf::Easing::Linear;
    double fadeAnimationTime = 200;
    double holdToBuyDelay = 600, holdToBuySpeed = 100;
    std::string tapticStrength = "light";
    std::string androidBackRespond = "up";
    bool testingModeShake = false;

    // ---- tuning ----------------------------------------------------------------------------
    int rainbowCookieSheet = 1, regularCookieSheet = 2;
    int maxDimensions = 8;
    double seasonDuration = 3;
    double timeBetweenGifts = 10;
    int maxTeamNameLength = 20, maxTeamPlayerAmount = 50;
    double showcaseBoost = 1;
    double lootBagBoost = 1;
    double teamGifts = 0;
    std::string gotoStorePremiumFrom = "storescreen";
    // The screen the fusion screen's back opens (by its module name); its opener sets it.
    std::string goingToFusionFrom;
    std::string goingToTeamInfoFrom = "community";
    // Set by the scene module when it loads; read by several subsystems.
    double weekendPromoBoost = 1;
    double cupcakeBoostEarnRate = 0;
    double cupcakeBoostForEach = 0;
    // The video boost's multiplier while one runs, else 1 (the Structures panel colours its
    // total by it), and the constant full-measure factor of the income formula.
    double videoBoost = 1;
    double fullMeasureBoost = 1;

    // ---- the thirteen weekday-event multipliers ---------------------------------------------
    double eventCookieBoostDuration = 1, eventLevelExp = 1, eventRainbowStormAmount = 1,
           eventSuperStructPrice = 1, eventStructPrice = 1, eventMilkBoost = 1, eventCookieValue = 1,
           eventLootBagChance = 1, eventFusionPrice = 1, eventCookieGodBoostTime = 1, eventLootBagValue = 1,
           eventCookieGodBoostValue = 1, eventMilkshakeDelay = 1;

    // ---- run state ---------------------------------------------------------------------------
    bool showNewBadges = true;
    double playCount = 1;
    double snowSetting = 0;
    std::string AB;
    std::string serverPlayerID;
    bool importingSave = false;
    bool iCloudScreenOpen = false;
    bool showingOfflineOvensScreen = false;
    // A run that opens a screen by name (the desktop harness's --open) keeps that screen on top:
    // start-up shows neither the news popup nor the welcome-back popup (both wait for the next
    // start).
    bool holdStartupPopups = false;
    bool showingSpotreelPopup = false;
    bool currentlyShowingBanner = false;
    bool hasNews = false;
    bool isRecording = false, isBroadcasting = false;
};

}  // namespace dd
