// Start-up: runs once, top to bottom, before any timer or event is delivered. It fixes the
// global settings, initialises the modules in their fixed order, writes the keys every start
// (or the first start) needs, installs the process-wide listeners and the input blockers, and
// switches to the game's one scene.
#include "core/main.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "core/admanager.h"
#include "core/analytics.h"
#include "core/blockers.h"
#include "core/bmf2.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/icloudmanager.h"
#include "core/loadscreen.h"
#include "core/numberformat.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/services.h"
#include "platform/standins/analytics.h"
#include "platform/standins/device.h"
#include "platform/standins/notifications.h"

namespace dd {
namespace {

constexpr const char* kSupportAlphabet = "abcdefghijmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ23456789";
constexpr const char* kRetiredSupportCodes[] = {"Rm4TqZw8NvKs2JeYpB7u", "Lx9WcHn3DgFt6PaVrQ5k"};

// Server bases, links and service keys are settings (never compiled-in secrets); these are
// their defaults.
struct SettingDefault {
    const char* name;
    const char* value;
};
constexpr SettingDefault kSettingDefaults[] = {
    {"serverDomain", "https://content.doughdynasty.example"},
    {"multiplayerDomain", "https://play.doughdynasty.example"},
    {"gameLink", "https://doughdynasty.example/get"},
    {"gameLinkAndroid", "https://doughdynasty.example/get/android"},
    {"iOSReviewLink", "https://doughdynasty.example/review/ios"},
    {"androidReviewLink", "https://doughdynasty.example/review/android"},
    {"kindleLink", "https://doughdynasty.example/review/kindle"},
    {"pushAppId", "6f1c2d3e-4a5b-4c6d-8e7f-901a2b3c4d5e"},
    {"pushSenderNumber", "104857600012"},
    {"analyticsKeyAndroid", "DDANDROID00000000001"},
    {"analyticsKeyIos", "DDIOS000000000000001"},
};

std::string setting(Runtime& rt, const std::string& name) {
    for (const auto& d : kSettingDefaults)
        if (name == d.name) return rt.services().config ? rt.services().config->get(name, d.value) : d.value;
    return rt.services().config ? rt.services().config->get(name) : std::string();
}

void chooseABGroup(Runtime& rt) {
    Globals& g = rt.globals();
    auto saved = settings::loadString(rt, "ABGroup");
    if (saved) {
        g.AB = *saved;
    } else {
        g.AB = rt.services().random->range(1, 10) <= 5 ? "A" : "B";
        settings::saveVar(rt, "ABGroup", g.AB);
    }
    analytics::logEvent(rt, "LaunchGame", {{"group", g.AB}});
}

void ensureSupportCode(Runtime& rt) {
    std::string code = settings::loadString(rt, "SupportCode", "");
    bool replace = code.empty();
    for (const char* retired : kRetiredSupportCodes)
        if (code == retired) replace = true;
    if (!replace) return;
    std::string fresh;
    const int n = static_cast<int>(std::string_view(kSupportAlphabet).size());
    for (int i = 0; i < 20; ++i) fresh += kSupportAlphabet[rt.services().random->range(1, n) - 1];
    settings::saveVar(rt, "SupportCode", fresh);
}

std::string firstPlayDate(Runtime& rt) {
    pf::LocalTime t = rt.services().clock->localTime();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %02d, %04d", pf::monthName(t.month), t.day, t.year);
    return buf;
}

void setPlatformFlags(Runtime& rt) {
    Globals& g = rt.globals();
    const std::string& p = rt.services().platform;
    g.TAPTIC = true;
    g.ANDROID = g.IOS = g.KINDLE = g.SIMULATOR = g.TESTING = false;
    if (p == "android" || p == "kindle") {
        g.ANDROID = true;
        g.TAPTIC = false;
        g.gameLink = setting(rt, "gameLinkAndroid");
        g.KINDLE = p == "kindle";  // the Kindle store build runs on Android
    } else if (p == "ios") {
        g.IOS = true;
    } else {
        g.SIMULATOR = true;
        g.TAPTIC = false;
    }
}

void setFirstLayoutGlobals(Runtime& rt) {
    Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    g.rainbowCookieSheet = 1;
    g.regularCookieSheet = 2;
    g.gotoStorePremiumFrom = "storescreen";
    g.showNewBadges = settings::loadNumber(rt, "ShowNewBadges", 1) != 0;
    g.eventCookieBoostDuration = g.eventLevelExp = g.eventRainbowStormAmount = g.eventSuperStructPrice =
        g.eventStructPrice = g.eventMilkBoost = g.eventCookieValue = g.eventLootBagChance = g.eventFusionPrice =
            g.eventCookieGodBoostTime = g.eventLootBagValue = g.eventCookieGodBoostValue = g.eventMilkshakeDelay = 1;
    g.lootBagBoost = 1;
    g.showcaseBoost = 1;
    g.teamGifts = 0;
    g.holdToBuyDelay = 600;
    g.holdToBuySpeed = 100;
    g.tapticStrength = "light";
    g.btnChunkXOffset = 104;
    g.btnChunkWidth = 70;
    g.btnChunkHeight = 36;
    double visibleHeight = e.maxVisibleY() - e.minVisibleY();
    g.menuScrollviewBgHeight = 420 + visibleHeight - 500;
    g.menuScrollviewHeight = g.menuScrollviewBgHeight - 10;
    g.isRecording = g.isBroadcasting = false;
    g.maxDimensions = 8;
    g.seasonDuration = 3;
    g.timeBetweenGifts = 10;
    g.maxTeamPlayerAmount = 50;
    g.maxTeamNameLength = 20;
    g.goingToTeamInfoFrom = "community";
    g.showingOfflineOvensScreen = false;
    g.iCloudScreenOpen = false;
    g.hasNews = false;
}

void setSecondLayoutGlobals(Runtime& rt) {
    Globals& g = rt.globals();
    g.fadeAnimationTime = 200;
    g.testingModeShake = false;
    g.menuTransitionTime = 125;
    g.menuEasingStyleIn = g.menuEasingStyleOut = pf::Easing::Linear;
    g.gameButtonOffset = 15;
    g.menuCloseButtonOffset = 23;
    g.menuCloseButtonSize = 48;
    g.gameplayButtonSize = 45;
    g.contentTopOfScreenOffset = g.minVisibleY + 66;
    g.scrollViewTopOfScreenOffset = 1;
    g.scrollViewTopOfScreenButtonOffset = 75;
    g.topOfScreenButtonOffset = g.minVisibleY + 103;
    g.topOfScreenLineOffset = g.topOfScreenButtonOffset + 38;
    g.topOfScreenLineOffsetIfMoreText = 24;
    g.fontOffset = g.ANDROID ? 3 : 0;
    g.androidBackRespond = "up";
    g.buyButtonFontSize = 24;
    g.importingSave = false;
    g.chunkTitleSize = 16;
    g.chunkCostSize = 12;
    g.chunkBuySize = 11;
    g.cantAffordRedText = 200.0 / 255.0;
    g.translucentAmount = 0.7;
    g.menuAlpha = settings::loadNumber(rt, "TranslucentMenus", 0) == 1 ? g.translucentAmount : 1;
    g.showingSpotreelPopup = false;
}

}  // namespace

namespace {

// The reward code of a URL of the game's own scheme: the whole scheme, the text before "://",
// must be "doughdynasty" as written, so a longer scheme that starts with it is not ours, nor
// one in other letter case.
std::optional<std::string> rewardCodeOf(const std::string& url) {
    constexpr std::string_view kPrefix = "doughdynasty://";
    if (!std::string_view(url).starts_with(kPrefix)) return std::nullopt;
    return url.substr(kPrefix.size());
}

}  // namespace

// A URL that opened the app: the game's own scheme hands the code after "://" to the reward
// codes; other URLs are not ours.
void handleOpenUrl(Runtime& rt, const std::string& url) {
    if (std::optional<std::string> code = rewardCodeOf(url)) rt.get<StartupSteps>().redeemCode(rt, *code);
}

// An opened push notification whose data carries `customURL`: after 200 ms the URL is opened.
// Only web addresses go to the system; one of the game's own scheme comes straight back to the
// custom-URL handling; anything else from outside is ignored.
void handlePushOpened(Runtime& rt, const std::string& customURL) {
    if (customURL.empty()) return;
    std::printf("custom URL is: %s\n", customURL.c_str());
    bool web = customURL.rfind("http://", 0) == 0 || customURL.rfind("https://", 0) == 0;
    bool ours = rewardCodeOf(customURL).has_value();
    if (!web && !ours) return;
    rt.engine().performWithDelay(200, [&rt, customURL, web] {
        if (web) {
            seams::record(rt, "system.openURL:" + customURL);
            if (pf::SystemUi* sys = rt.services().system) sys->openUrl(customURL);
        } else
            handleOpenUrl(rt, customURL);
    });
}

void setStartupSteps(Runtime& rt, StartupSteps steps) { rt.get<StartupSteps>() = std::move(steps); }

void runMain(Runtime& rt) {
    pf::Engine& e = rt.engine();
    Globals& g = rt.globals();
    const StartupSteps& steps = rt.get<StartupSteps>();

    // Screen bounds.
    g.WIDTH = e.contentWidth();
    g.HEIGHT = e.contentHeight();
    g.minVisibleY = e.minVisibleY();
    g.minVisibleX = e.minVisibleX();
    g.maxVisibleY = e.maxVisibleY();
    g.maxVisibleX = e.maxVisibleX();
    // Font and the product and server constants.
    g.FONT = "Sansita-Regular.ttf";
    g.gameName = "Dynasty";
    g.secondaryGameName = "none";
    g.iapMiddlePart = "dynastybakers";
    g.gameVersion = "1.0";
    g.isBeta = false;
    g.serverDomain = setting(rt, "serverDomain");
    g.multiplayerDomain = setting(rt, "multiplayerDomain");
    g.multiplayerEnabled = rt.services().config && rt.services().config->getBool("multiplayerEnabled", false);
    g.mainCookieImage = "Cookie_chocolatechip.png";
    g.gameLink = setting(rt, "gameLink");
    // Platform flag defaults, the random seed (the app seeds it), the links.
    g.iOSReviewLink = setting(rt, "iOSReviewLink");
    g.androidReviewLink = setting(rt, "androidReviewLink");
    g.kindleLink = setting(rt, "kindleLink");
    // Platform detection.
    setPlatformFlags(rt);
    // The rewarded-video object.
    admanager::create(rt);
    admanager::init(rt);
    // Font and audio per platform.
    if (g.ANDROID) g.FONT = "MaidenOrange.ttf";
    // Push client start.
    if (!g.KINDLE) {
        if (pf::PushClient* push = rt.services().push) {
            push->start(setting(rt, "pushAppId"), setting(rt, "pushSenderNumber"),
                        [&rt](const pf::PushOpened& opened) { handlePushOpened(rt, opened.customUrl); });
            if (g.isBeta) push->sendTag("isBeta", "yes");
            push->clearDelivered();
        }
    }
    // Local notifications: cancel every pending one.
    if (pf::Notifications* n = rt.services().notifications) n->cancelAll();
    // Image sheets and the load screen.
    spritemanager::loadCookieSheets(rt);
    loadscreen::show(rt);
    spritemanager::loadStructureUpgradeSheets(rt);
    spritemanager::loadGameUpgradeSheets(rt);
    spritemanager::loadStructuresSheets(rt);
    spritemanager::loadTorchSheets(rt);
    spritemanager::loadShowcaseSheet(rt);
    // Analytics start on the phone platforms (the text colours are already in the globals).
    if ((g.ANDROID && !g.KINDLE) || g.IOS) {
        if (pf::Analytics* a = rt.services().analytics) a->start(setting(rt, g.IOS ? "analyticsKeyIos" : "analyticsKeyAndroid"));
    }
    // Modules in order: the save store first.
    settings::init(rt);
    // Dessert collect counts live in memory; every forced save and export writes them first.
    settings::addBeforeSave(rt, steps.saveCollectedAmounts);
    tipjarmanager::load(rt);
    steps.loadGameTable(rt);
    bmf2::init(rt);
    bmf2::loadMainFont(rt);
    icloudmanager::load(rt);
    // The cloud copy is read a second after start.
    e.performWithDelay(1000, [&rt] { icloudmanager::init(rt); });
    // The player's name goes to the multiplayer service.
    steps.updatePlayerName(rt);
    // The save file's version, the player's A/B group and the support code.
    settings::saveVar(rt, "SaveFileVersion", g.gameVersion);
    chooseABGroup(rt);
    ensureSupportCode(rt);
    // The first layout figures, this start counted, the snow setting, no banner showing.
    setFirstLayoutGlobals(rt);
    g.playCount = settings::loadNumber(rt, "PlayCount", 0) + 1;
    settings::saveVar(rt, "PlayCount", g.playCount);
    g.snowSetting = settings::loadNumber(rt, "IsSnowFalling", 0);
    g.currentlyShowingBanner = false;
    // The launch-count tag goes; the new badges wait for the fourth start; the first play's date,
    // the active bakery and dimension, and the flags every player owns are kept.
    if (pf::PushClient* push = rt.services().push) push->deleteTag("LaunchCount");
    if (g.playCount <= 3) g.showNewBadges = false;
    if (g.playCount == 1) settings::saveVar(rt, "StatFirstPlay", firstPlayDate(rt));
    if (!settings::loadNumber(rt, "CurrentActiveBakery")) settings::saveVar(rt, "CurrentActiveBakery", 1);
    if (!settings::loadNumber(rt, "CurrentDimension")) settings::saveVar(rt, "CurrentDimension", 1);
    for (const char* key : {"BoughtOven0", "BoughtPro", "PremiumSuperOven", "RainbowChipsEnabled"})
        settings::saveVar(rt, key, 1);
    settings::saveVar(rt, "FallingCookies", 0);
    // Members' and premium flags are on for every player.
    settings::saveVar(rt, "IsVIP", 1);
    settings::saveVar(rt, "PremiumLevelUp", 1);
    for (std::string_view key : steps.premiumKeys()) settings::saveVar(rt, key, 1);
    // The news checker, and through it the scene module and the catalogues.
    steps.initNews(rt);
    // A royal gift opened but never revealed (the game ended in between) is paid now.
    steps.payPendingRoyalGift(rt);
    // The menus' timings and the layout figures of the buttons and screens.
    setSecondLayoutGlobals(rt);
    // Sound.
    soundmanager::init(rt);
    soundmanager::loadBackgroundMusic(rt);
    soundmanager::loadSFX(rt);
    soundmanager::playBackgroundMusic(rt);
    // Display overrides.
    display::installOverrides(rt);
    // The number formatter.
    numberformat::reloadNumberFormatType(rt);
    // The structure table, then the tip jar.
    steps.loadBuildingTable(rt);
    tipjarmanager::init(rt);
    // A gift of the scene's gift popup that was never opened (the game ended in between) is paid now.
    steps.payPendingGiftPrize(rt);
    // The hidden-word hunt starts with no word.
    settings::saveVar(rt, "DailyWordInfo", nullptr);
    if (!steps.hiddenWordExpired(rt)) steps.pickHiddenWord(rt);
    // Player number and the multiplayer id.
    if (settings::loadNumber(rt, "PlayerUniqueNumber", 0) == 0)
        settings::saveVar(rt, "PlayerUniqueNumber", rt.services().random->range(1000000, 9999999));
    g.serverPlayerID = settings::loadString(rt, "ServerPlayerID", "");
    // This version's first launch is marked.
    std::string launched = "Launched" + g.gameVersion;
    if (settings::loadNumber(rt, launched, 0) == 0) settings::saveVar(rt, launched, 1);
    // The day check.
    int today = rt.services().clock->localTime().yearDay;
    if (settings::loadNumber(rt, "LastLootBagDay", 0) != today) {
        settings::saveVar(rt, "LastLootBagDay", today);
        settings::saveVar(rt, "FoundHardToday", 0);
    }
    // Every-start keys.
    settings::saveVar(rt, "ShouldShowAds", 0);
    settings::saveVar(rt, "BoughtThemeNormal", 1);
    settings::saveVar(rt, "CurrentTheme", "Normal");
    // The game network is loaded; nothing signs the player in.
    gnmanager::load(rt);
    steps.loadEvents(rt);  // builds the weekday events' state; nothing is fetched here
    // The custom-URL listener, then the unhandled-error listener.
    e.addSystemListener([&rt](const pf::SystemEvent& ev) {
        if (ev.type == pf::SystemEventType::ApplicationOpen) handleOpenUrl(rt, ev.url);
    });
    e.setUnhandledErrorListener([](const std::string&) { return true; });
    // The input blockers.
    blockers::create(rt);
    // The scene.
    e.registerScene("game", [&rt](pf::Group& view) { rt.get<StartupSteps>().newScene(rt, view); });
    e.gotoScene("game");
    e.systemFlags().idleTimer = false;
    e.systemFlags().multitouch = true;
    e.systemFlags().statusBarHidden = true;
    if (pf::SystemUi* sys = rt.services().system) {
        sys->setIdleTimer(false);
        sys->setMultitouch(true);
        sys->setStatusBarHidden(true);
    }
}

}  // namespace dd
