// The HUD at the top of the field: the panel with the cookie and Rainbow Cookie figures, the
// piggy-bank button with its figure, the boost button's blink and the CpS label below.
#include <cmath>

#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/haptics.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/progressbar.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/rainbow.h"
#include "scene/season.h"

namespace dd::game {
namespace {

constexpr pf::Color kBoostGreen{0, 0.75f, 0, 1};
constexpr double kPiggyFigureWidth = 38;  // inside the 40-point button

double panelY(Runtime& rt) { return rt.globals().minVisibleY + 34; }

pf::Text* hudText(Runtime& rt, const std::string& text, double x, double y, double size, pf::Color colour) {
    pf::Text* t = display::newText(rt, nullptr, text, x, y, size, rt.globals().FONT);
    t->setFillColor(colour);
    return t;
}

void pulseStep(Runtime& rt) {
    Construction& c = state(rt).construction;
    if (!c.boostPulsing || !c.boostButton) return;
    const double target = c.boostButton->alpha == 1 ? 0.2 : 1;
    rt.engine().transitionTo(c.boostButton, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, target}},
                                                         .onComplete = [&rt] { pulseStep(rt); }});
}

void pressPiggyBank(Runtime& rt, const pf::TouchEvent& e) {
    if (e.phase == pf::Phase::Began) {
        haptics::buttonVibrate(rt, "light");
    } else if (e.phase == pf::Phase::Ended) {
        haptics::buttonVibrate(rt, "medium");
        (void)screens::open(rt, "tipjarscreen");
        soundmanager::playSound(rt, "click");
    }
}

// The league popup belongs to online play; the league button never shows, so nothing opens it.
void tapTopLeftImage(Runtime& rt, const pf::TouchEvent& e) {
    if (!state(rt).display.canPressButtons) return;
    if (e.phase == pf::Phase::Began) {
        helper::buttonHaptics(rt);
    } else if (e.phase == pf::Phase::Ended) {
        settings::saveVar(rt, "SeasonEndTime", state(rt).season.seasonEndTime);
        soundmanager::playSound(rt, "click");
    }
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

void buildHudPanel(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Shape* panel = e.newRoundedRect(nullptr, g.WIDTH / 2, panelY(rt), 300, 50, 8);
    panel->name = "masterImgCurrency";
    panel->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    panel->strokeWidth = 3;
    panel->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    d.masterImgCurrency = panel;

    const pf::Color back = pf::Color::rgb255(255, 237, 213);
    progressbar::ProgressBar& bar = progressbar::create(
        rt, {.barW = 280, .barH = 30, .barCurrentProgress = 0, .backGradient = {back, back}, .cornerRadius = 5,
             .borderThickness = 0, .colorR = 244, .colorG = 78, .colorB = 51});
    bar.group()->name = "masterTopProgressBar";
    bar.group()->x = g.WIDTH / 2;
    bar.group()->y = panel->y + 22;
    bar.group()->alpha = 0;
    d.masterTopProgressBar = bar.group();
    s.construction.leagueProgress = &bar;
    pf::Text* overlay = hudText(rt, "Collect Desserts!", g.WIDTH / 2, bar.group()->y + 10, 9, g.secText);
    overlay->name = "topProgressBarTextOverlay";
    overlay->alpha = 0;
    d.topProgressBarTextOverlay = overlay;
    reloadLeagueInfo(rt);
}

void buildHudFigures(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    Construction& c = s.construction;
    const Globals& g = rt.globals();
    const double centre = g.WIDTH / 2, py = panelY(rt);

    pf::Text* count = hudText(rt, "", centre, py - 12 + g.fontOffset, 18, g.secText);
    count->name = "masterTxtSoftCurrency";
    c.cookieCountRainbow = &rainbowobjectanimation::addRainbowToObject(rt, *count);
    d.masterTxtSoftCurrency = count;
    pf::Image* icon = display::newImageRect(rt, nullptr, g.mainCookieImage, 17, 17);
    icon->name = "masterTxtSoftCurrencyIcon";
    icon->y = count->y + (g.ANDROID ? 0 : 2);
    icon->x = count->x - 10;  // beside the empty figure until the loop writes it
    d.masterTxtSoftCurrencyIcon = icon;

    helper::CurrencyText& hard = helper::makeCurrencyTextSmall(rt, nullptr, "rainbow", "", "");
    hard.group()->name = "masterTxtHardCurrency";
    hard.group()->x = centre;
    hard.group()->y = count->y + 24 - (g.ANDROID ? 3 : 0);
    c.hardCurrencyText = &hard;
    d.masterTxtHardCurrency = hard.group();

    pf::Group* league = helper::makeBasicButton(rt, nullptr, "GameButtons_bakery", 40, 40,
                                                [&rt](const pf::TouchEvent& e) { tapTopLeftImage(rt, e); });
    league->name = "GameButtons_bakery";
    league->x = centre - 125;
    league->y = py;
    league->alpha = 0;
    d.topLeftImage = league;

    pf::Group* piggy = helper::makeBasicButton(rt, nullptr, "GameButtons_piggybank", 40, 40,
                                               [&rt](const pf::TouchEvent& e) { pressPiggyBank(rt, e); });
    piggy->name = "GameButtons_piggybank";
    piggy->x = centre + 125;
    piggy->y = py;
    d.btnPremium = piggy;
    pf::Image* banner = display::newImageRect(rt, nullptr, "ButtonBlackBanner.png", 72, 18);
    banner->name = "bannerPremium";
    banner->x = piggy->x;
    banner->y = piggy->y + 20;
    banner->alpha = 0;
    d.bannerPremium = banner;
    pf::Text* figure = hudText(rt, "", centre + 125, py + 12 + g.fontOffset, 10, pf::Color{1, 1, 1, 1});
    figure->name = "txtPremium";
    d.txtPremium = figure;
    updatePiggyBankText(rt);
}

void buildCpsLabel(Runtime& rt) {
    GameState& s = state(rt);
    const Globals& g = rt.globals();
    pf::Text* label = hudText(rt, "0/sec", g.WIDTH / 2, g.minVisibleY + 85, 20, g.secText);
    label->name = "cpsLabel";
    s.display.cpsLabel = label;
    // The recalculation writes the label, so it comes after the label exists.
    recalculateCps(rt);
    reloadTheme(rt, std::nullopt);
    if (s.options.includeCookieCpS == 0) label->alpha = 0;
}

// ---- the figures ------------------------------------------------------------------------------------

void writeCookieFigure(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    if (!d.masterTxtSoftCurrency) return;
    pf::Text* count = d.masterTxtSoftCurrency;
    count->setText(numberformat::formatNumber(std::floor(s.loop.displayedCookies), "Short"));
    count->x = rt.globals().WIDTH / 2 + 10;
    if (d.masterTxtSoftCurrencyIcon) d.masterTxtSoftCurrencyIcon->x = count->x - count->width() / 2 - 10;
}

void reloadHardCurrencyText(Runtime& rt) {
    // Before the scene module has loaded there is no HUD to redraw (and no reason to load it).
    GameState* s = rt.find<GameState>();
    if (!s || !s->construction.hardCurrencyText) return;
    const double balance = currencymanager::getCurrencyAvailableHard(rt);
    s->construction.hardCurrencyText->setText("", numberformat::formatNumber(balance, "Long"));
}

// Every purchase in Rainbow Cookies calls this one; it is the HUD's Rainbow Cookie figure.
void reloadDarkBannerHardCurrency(Runtime& rt) { reloadHardCurrencyText(rt); }

// The HUD shows no Cupcake or dark-cookie figure; the figures it has are drawn again.
void reloadDarkBannerPrestigeCurrency(Runtime& rt) {
    writeCookieFigure(rt);
    reloadHardCurrencyText(rt);
}
void reloadDarkBannerDarkCurrency(Runtime& rt) { reloadDarkBannerPrestigeCurrency(rt); }

// Both figures are always in view.
void scrollDarkBannerToSpot(Runtime& rt, int, std::optional<double>) { (void)state(rt); }

void updatePiggyBankText(Runtime& rt) {
    // The piggy bank saved its value first; before the scene has made its HUD there is nothing to
    // show, and the HUD reads the saved value when it is made.
    GameState* scene = rt.find<GameState>();
    if (!scene || !scene->display.txtPremium) return;
    SceneDisplay& d = scene->display;
    Construction& c = scene->construction;
    const double value = tipjarmanager::getTipJarValue(rt);
    const bool full = value >= tipjarmanager::getMaxHoldingAmount(rt);
    d.txtPremium->setText(full ? "OPEN IT!" : numberformat::formatNumber(value, "Long"));
    d.txtPremium->setFontSize(10);
    display::shrinkToFit(d.txtPremium, kPiggyFigureWidth);
    if (pf::DisplayObject* button = d.btnPremium) {
        const pf::Bounds b = button->contentBounds();
        helper::showParticleExplosion(rt, "rainbowsmall", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        if (!c.piggyPopping) {
            c.piggyPopping = true;
            helper::showPop(rt, button, {.onComplete = [&c] { c.piggyPopping = false; }, .amount = 0.1});
        }
    }
}

// ---- the boost display ---------------------------------------------------------------------------------

bool showBoostTimeLeft(Runtime& rt) {
    const bool boosted = checkVideoBoost(rt);
    GameState& s = state(rt);
    Construction& c = s.construction;
    if (pf::Text* count = s.display.masterTxtSoftCurrency)
        count->setFillColor(boosted ? kBoostGreen : rt.globals().secText);
    if (pf::Group* button = c.boostButton) {
        if (boosted && c.boostPulsing) {
            c.boostPulsing = false;
            rt.engine().cancelTransitions(button);
            button->alpha = 1;
        } else if (!boosted && !c.boostPulsing) {
            // Blinks to invite a boost while none runs.
            c.boostPulsing = true;
            pulseStep(rt);
        }
    }
    return boosted;
}

void setCookieFallInterval(Runtime& rt) {
    Income& in = state(rt).income;
    // Nothing starts a falling dessert; the interval is kept, and never reached while nothing bakes.
    if (in.cookieCps > 0) {
        const double interval = 6000 / in.cookieCps;
        in.cookieFallInterval = interval <= 2 ? 3 : interval;
    } else {
        in.cookieFallInterval = 0;
    }
}

}  // namespace dd::game
