// `new` of the scene: builds the gameplay scene once, in its order, and stacks its twenty
// layers back to front, so the dim layer darkens the field and its controls while the HUD
// above it stays bright and touchable. The three bottom-bar panels follow 50 ms later.
#include <string>
#include <utility>

#include "catalogue/bakerylist.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/progressbar.h"
#include "platform/standins/accelerometer.h"
#include "scene/construction.h"
#include "scene/features.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/lifecycle.h"
#include "scene/nightmode.h"
#include "scene/polls.h"
#include "scene/rainbow.h"
#include "scene/secrets_look.h"
#include "scene/setters.h"

namespace dd::game {
namespace {

constexpr int kNumberPoolSize = 100;

pf::Group* layer(Runtime& rt, const char* name) {
    pf::Group* g = display::newGroup(rt);
    g->name = name;
    return g;
}

// The three panels, in this order, kept hidden for the whole run.
void buildPanels(Runtime& rt) {
    const FeatureHooks& made = features(rt);
    KeptPanel structures = made.structuresPanel(rt);
    KeptPanel upgrades = made.upgradesPanel(rt);
    KeptPanel desserts = made.dessertsPanel(rt);
    keepPanels(rt, std::move(structures), std::move(upgrades), std::move(desserts));
}

void buildCookieSheet(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    const Globals& g = rt.globals();
    const double x = g.WIDTH / 2, y = g.maxVisibleY - 26;
    pf::Image* sheet = display::newImageRect(rt, nullptr, "CookieSheet.png", 98.4, 51.2);
    sheet->name = "cookieSheet";
    sheet->x = x;
    sheet->y = y;
    d.cookieSheet = sheet;

    const pf::Color back = pf::Color::rgb255(255, 237, 213);
    progressbar::ProgressBar& bar = progressbar::create(
        rt, {.barW = 55, .barH = 4, .backGradient = {back, back}, .cornerRadius = 2, .borderThickness = 0,
             .colorR = g.secText.r * 255.0, .colorG = g.secText.g * 255.0, .colorB = g.secText.b * 255.0});
    bar.group()->name = "cookieSheetBar";
    bar.group()->x = x;
    bar.group()->y = y + 12;
    bar.group()->alpha = 0.7;
    bar.group()->setValue("restingAlpha", 0.7);
    d.cookieSheetBar = bar.group();
    s.construction.cookieSheetProgress = &bar;

    pf::Image* blazing = display::newImageRect(rt, nullptr, "CookieSheetBlazing.png", 98.4, 51.2);
    blazing->name = "cookieSheetBlazing";
    blazing->x = x;
    blazing->y = y;
    blazing->alpha = 0;
    d.cookieSheetBlazing = blazing;

    // The counter starts as the plain number; the collects write it in the formatter's form.
    pf::Text* text = display::newText(rt, nullptr, std::to_string(static_cast<long long>(s.rewards.cookieSheetAmount)),
                                      x, y + g.fontOffset - 2, 24, g.FONT);
    text->name = "cookieSheetText";
    text->setFillColor(g.secText);
    text->alpha = 0.7;
    d.cookieSheetText = text;
}

// Everything, in the order of the layer table, first at the back.
void stackLayers(Runtime& rt, pf::Group& scene) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    Construction& c = s.construction;
    PowerUps& p = s.powerUps;
    pf::DisplayObject* order[] = {
        d.bgImage, d.backgroundCirclesGroup, c.starburst,                                        // 1-3
        d.cookieSheet, d.cookieSheetBlazing, d.cookieSheetText, d.cookieSheetBar,               // 4
        d.starGlowGroup, d.fallingGroup,                                                        // 5, 6
        d.spikeyDough1, d.spikeyDough2, d.spikeyDough3, d.radioactiveDough, p.infinityVacuum,  // 7
        d.cookiesGroup, c.numbersGroup, c.dropsGroup, p.crazyHand, c.effectsGroup,              // 8-12
        d.beamGroup, p.shockBomb, p.bottleOfAir,                                                // 13
        d.bottomButtonsGroup, d.cpsLabel, blockers::dimRect(rt),                                // 14-16
        d.masterTopProgressBar, d.topProgressBarTextOverlay,                                    // 17
        d.masterImgCurrency, d.masterTxtSoftCurrency, d.masterTxtSoftCurrencyIcon,              // 18
        d.masterTxtHardCurrency, d.topLeftImage,                                                //
        d.btnPremium, d.bannerPremium, d.txtPremium,                                            // 19
        c.boostButton,                                                                          // 20
    };
    for (pf::DisplayObject* o : order)
        if (o) scene.adopt(o);
    if (c.boostButton) c.boostButton->toFront();
}

}  // namespace

void makeCookieNumbersPool(Runtime& rt) {
    GameState& s = state(rt);
    Construction& c = s.construction;
    pf::Engine& e = rt.engine();
    for (pf::ObjectId id : s.display.cookieNumbersPool)
        if (pf::DisplayObject* o = e.findById(id)) o->removeSelf();
    s.display.cookieNumbersPool.clear();
    c.cookieNumberTexts.clear();
    if (!c.numbersGroup) return;  // the scene's number layer comes with its construction
    const pf::Color& colour = rt.globals().secText;
    for (int i = 0; i < kNumberPoolSize; ++i) {
        helper::CurrencyText& t = helper::makeCurrencyTextSmall(rt, c.numbersGroup, "normal", "", "");
        t.group()->name = "cookieNumber";
        t.group()->alpha = 0;
        t.setTextColor(colour.r, colour.g, colour.b);
        s.display.cookieNumbersPool.push_back(t.group()->id());
        c.cookieNumberTexts.push_back(&t);
    }
}

void buildBackground(Runtime& rt) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    makeCookieNumbersPool(rt);

    pf::Group* circles = d.backgroundCirclesGroup;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            pf::Shape* dot = e.newCircle(circles, (col - 4.5) * 53, (row - 4.5) * 53, 25);
            dot->name = "backgroundCircle";
        }
    circles->x = g.WIDTH / 2;
    circles->y = g.HEIGHT / 2;
    circles->alpha = 0.15;

    const double width = e.maxVisibleX() - e.minVisibleX(), height = e.maxVisibleY() - e.minVisibleY();
    pf::Shape* bg = e.newRect(nullptr, g.WIDTH / 2, g.HEIGHT / 2, width + 50, height + 50);
    bg->name = "bgImage";
    d.bgImage = bg;

    buildCookieSheet(rt);

    pf::Image* burst = display::newImageRect(rt, nullptr, "Starburst.png", 600, 600);
    burst->name = "starburst";
    burst->x = g.WIDTH / 2;
    burst->y = g.HEIGHT / 2;
    burst->xScale = burst->yScale = 1.1;
    burst->alpha = 0;
    s.construction.starburst = burst;
}

void newScene(Runtime& rt, pf::Group& view) {
    GameState& s = state(rt);
    SceneDisplay& d = s.display;
    Construction& c = s.construction;
    pf::Engine& e = rt.engine();

    // The root and the scene's own layers; the panels come 50 ms later.
    d.sceneGroup = display::newGroup(rt, &view);
    d.sceneGroup->name = "sceneGroup";
    c.numbersGroup = layer(rt, "numbersGroup");
    c.dropsGroup = layer(rt, "dropsGroup");
    c.effectsGroup = layer(rt, "effectsGroup");
    d.panels = {};
    c.panelTimer = e.performWithDelay(50, [&rt] { buildPanels(rt); });
    // The bakery catalogue is asked for, and the shown count starts at the real one.
    bakeryList::downloadBakeryJSON(rt);
    s.loop.displayedCookies = getCookieCount(rt);
    // The background, and the tilt sensor read every 10 ms.
    buildBackground(rt);
    if (pf::Accelerometer* a = rt.services().accelerometer) a->setInterval(10);
    // The HUD and the CpS label.
    buildHudPanel(rt);
    buildHudFigures(rt);
    buildCpsLabel(rt);
    reloadHardCurrencyText(rt);
    setCookieFallInterval(rt);
    setInnerSpawn(rt);
    // The controls, then the field's machinery and the listeners.
    buildFieldControls(rt);
    setUpField(rt);
    c.frameListener = e.addFrameListener([&rt](const pf::FrameEvent& f) { gameLoop(rt, f); });
    listenForLifeCycle(rt);
    c.touchListener = e.addRuntimeTouchListener([&rt](const pf::TouchEvent& t) { return fieldTouch(rt, t); });
    (void)rainbowscreen::load(rt);
    // The layers stand in their drawing order.
    stackLayers(rt, *d.sceneGroup);
    // The field's figures are set from the save (spawn rate, size, boosts, auto-collector, screen
    // wipe), then the ads and the bottom-bar buttons come on.
    for (Setter run : {&setSpawnTimer, &setMaxCookies, &setCookieValueBoost, &setEpicCookieValueBoost,
                       &setCookiePercentBoost, &setCookieSize, &setAutoCollector, &setScreenWipe})
        run(rt);
    showAds(rt);
    animateButtonsOn(rt);
    // The server polls, the video bonus and the cloud copy start; the secrets, the version checks
    // and the night cover follow.
    startPolls(rt);
    armVideoBonus(rt);
    startCloudCopy(rt);
    setAllSecrets(rt);
    applySepiaSecret(rt);
    startVersionChecks(rt);
    makeNightCover(rt);
}

void stopGameLoop(Runtime& rt) {
    Construction& c = state(rt).construction;
    if (c.frameListener) rt.engine().removeFrameListener(c.frameListener);
    c.frameListener = 0;
}

}  // namespace dd::game
