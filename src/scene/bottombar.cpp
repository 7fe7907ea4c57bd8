// The field's controls and the overlay protocol: the bottom bar that opens the three panels and
// the Menu, the camera, the gift, video-bonus, royal-gift and events buttons, the HUD's boost
// button, and how the field hands itself over to a panel and takes itself back.
#include "catalogue/cookielist.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/boostscreen.h"
#include "scene/construction.h"
#include "scene/customalertdailygift.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/season.h"

namespace dd::game {
namespace {

using PanelSlot = std::optional<KeptPanel> Panels::*;

// Gives a pointer to member, not the panel itself, so a slot can be named before its panel is
// built; the caller looks into the live Panels each time. An unknown kind gives null, which
// showKeptPanel turns into false.
PanelSlot slotOf(std::string_view kind) {
    if (kind == "structure") return &Panels::actualbuildingscreen;
    if (kind == "upgrade") return &Panels::actualupgradescreen;
    if (kind == "cookie") return &Panels::actualcookiescreen;
    return nullptr;
}

// Changes alpha alone: the control stays in its group and the pointer kept in Construction stays
// good, so attachRoyalGift can show the royal-gift button again later.
void hide(pf::DisplayObject* control) {
    if (control) control->alpha = 0;
}

// The controls of the bottom bar act only while the controls are on: the haptic on "began",
// the rest on "ended".
template <class Act>
void onRelease(Runtime& rt, const pf::TouchEvent& e, Act act) {
    // Read at every event, not just at the start of a press: a finger that goes down while the
    // controls are on and lifts after fadeControls has turned them off does nothing.
    if (!state(rt).display.canPressButtons) return;
    if (e.phase == pf::Phase::Began) helper::buttonHaptics(rt);
    else if (e.phase == pf::Phase::Ended) act();
}

// Takes the slot, not a panel, because the handlers are made while all three slots are still
// empty; each event looks the panel up afresh.
void pressPanel(Runtime& rt, const pf::TouchEvent& e, PanelSlot slot) {
    // The panels come 50 ms after the scene; a press before then does nothing at all.
    if (!(state(rt).display.panels.*slot)) return;
    // While the finger is down, the pictures the panel will show are read.
    if (const auto& panel = state(rt).display.panels.*slot; e.phase == pf::Phase::Began && panel->group &&
                                                             state(rt).display.canPressButtons)
        rt.engine().expectShown(*panel->group);
    // The release goes through onRelease's check of canPressButtons. The field is left before the
    // panel moves, so the controls are already off when its animation starts, and a second release
    // during it is ignored.
    onRelease(rt, e, [&rt, slot] {
        leaveFromGameplayScreen(rt);
        if (auto& panel = state(rt).display.panels.*slot; panel && panel->animateOn) panel->animateOn();
        soundmanager::playSound(rt, "click");
    });
}

void pressMainMenu(Runtime& rt, const pf::TouchEvent& e) {
    onRelease(rt, e, [&rt] {
        // The season's end time is saved before the Menu is opened, so the stored value is current
        // by the time that screen is made.
        settings::saveVar(rt, "SeasonEndTime", state(rt).season.seasonEndTime);
        // The Menu leaves the field first, then pops in.
        (void)screens::open(rt, "mainmenuscreen");
        soundmanager::playSound(rt, "click");
    });
}

void pressDailyGift(Runtime& rt, const pf::TouchEvent& e) {
    onRelease(rt, e, [&rt] {
        customalertdailygift::create(rt);
        // The button goes as soon as the popup is made, so the same gift is not offered behind its
        // own popup.
        hide(state(rt).construction.giftButton);
        soundmanager::playSound(rt, "click");
    });
}

// Acts on "began" and does not go through onRelease, so neither canPressButtons nor the haptic
// plays a part here. Without an attached record the press does nothing.
void pressRoyalGift(Runtime& rt, const pf::TouchEvent& e) {
    Construction& c = state(rt).construction;
    if (e.phase != pf::Phase::Began || !c.royalGift) return;
    // The button acts while the finger is still down, so touch focus is dropped first and the rest
    // of the touch is not tied to a button about to be hidden.
    rt.engine().setFocus(nullptr);
    // A copy, because the record in Construction can be replaced by attachRoyalGift; the name
    // saved below is then surely that of the gift handed to the screen.
    const nlohmann::json gift = *c.royalGift;
    (void)screens::open(rt, "royalgiftactual", {.record = gift});
    // The mark is kept per gift: a UniqueName of "spring" saves GotRoyalGiftspring = 1. A record
    // whose name is absent or not a string opens the same way but leaves no mark.
    if (auto name = gift.find("UniqueName"); name != gift.end() && name->is_string())
        settings::saveVar(rt, "GotRoyalGift" + name->get<std::string>(), 1);
    hide(c.royalGiftButton);
    soundmanager::playSound(rt, "click");
}

void pressEvents(Runtime& rt, const pf::TouchEvent& e) {
    if (e.phase != pf::Phase::Began) return;
    hide(state(rt).construction.eventsButton);
    externalPressUpgradeButton(rt, "eventsscreen");
}

// Sorts the phases itself instead of using onRelease, since the button lies outside the bar and
// does not follow canPressButtons: it still answers while the bar is faded out.
void pressBoost(Runtime& rt, const pf::TouchEvent& e) {
    if (e.phase == pf::Phase::Began) {
        helper::buttonHaptics(rt);
    } else if (e.phase == pf::Phase::Ended) {
        boostscreen::create(rt);
        soundmanager::playSound(rt, "click");
    }
}

pf::Group* control(Runtime& rt, pf::Group* parent, const char* base, double w, double h, double x, double y,
                   helper::ButtonHandler handler) {
    // One string serves twice: as the base name of the button's pictures and as the name of the
    // display object. A null parent, as for the boost button, puts the control outside the bar.
    pf::Group* b = helper::makeBasicButton(rt, parent, base, w, h, std::move(handler));
    b->name = base;
    b->x = x;
    b->y = y;
    return b;
}

// A picture with a black label strip under it: the royal-gift and events buttons.
pf::Group* bannerControl(Runtime& rt, pf::Group* parent, const char* base, const char* label, double x, double y,
                         std::function<void(const pf::TouchEvent&)> handler) {
    const Globals& g = rt.globals();
    pf::Group* group = display::newGroup(rt, parent);
    group->name = base;
    group->x = x;
    group->y = y;
    (void)display::newImageRect(rt, group, std::string(base) + ".png", 45, 45);
    // The picture, its strip and its label are one button.
    group->addTouchListener([handler = std::move(handler)](const pf::TouchEvent& e) {
        // The handler's result is not asked for: true is returned for every phase, so a touch on
        // the banner is taken here and does not go on to the field.
        handler(e);
        return true;
    });
    // Added after the picture, so it is drawn over it: the 45-high picture reaches 22.5 down from
    // the centre, while the strip covers 15 to 33.
    pf::Image* strip = display::newImageRect(rt, group, "ButtonBlackBanner.png", 52, 18);
    strip->y = 24;  // its label clear of the picture
    pf::Text* text = display::newText(rt, group, label, 0, strip->y + g.fontOffset, 12, g.FONT);
    text->setFillColor(g.bannerText);
    return group;
}

}  // namespace

// Needs bottomButtonsGroup to exist. The order of creation is the drawing order within the bar, so
// moving a block changes which control lies in front. Handlers keep only the runtime and fetch the
// state at each press.
void buildFieldControls(Runtime& rt) {
    GameState& s = state(rt);
    Construction& c = s.construction;
    pf::Group* bar = s.display.bottomButtonsGroup;
    const Globals& g = rt.globals();
    // Places are measured from the visible edges, not the nominal screen. With a right edge at
    // 320, Upgrades stands at 292 and Structures at 242; with a left edge at 0, the Menu stands at
    // 28 and Desserts at 78.
    const double upX = g.maxVisibleX - 28, upY = g.maxVisibleY - 28, size = g.gameplayButtonSize;

    // Back to front: Upgrades, events, royal gift, Structures, Desserts, Menu, video bonus, gift, camera.
    c.upgradesHandler = [&rt](const pf::TouchEvent& e) { pressPanel(rt, e, &Panels::actualupgradescreen); };
    // The button calls the stored handler instead of holding its own copy, so a finger and
    // externalPressUpgradeButton run the same code.
    c.upgradesButton = control(rt, bar, "GameButtons_gameupgrades", size, size, upX, upY,
                               [&rt](const pf::TouchEvent& e) { state(rt).construction.upgradesHandler(e); });
    c.eventsButton = bannerControl(rt, bar, "GameButtons_events", "00:00:00", upX - 50, upY,
                                   [&rt](const pf::TouchEvent& e) { pressEvents(rt, e); });
    c.eventsButton->alpha = 0;  // no step of the game shows it
    c.royalGiftButton = bannerControl(rt, bar, "GameButtons_royalgift", "GIFT", upX, upY - 55,
                                      [&rt](const pf::TouchEvent& e) { pressRoyalGift(rt, e); });
    c.royalGiftButton->alpha = 0;
    c.structuresButton = control(rt, bar, "GameButtons_structures", size, size, upX - 50, upY,
                                 [&rt](const pf::TouchEvent& e) { pressPanel(rt, e, &Panels::actualbuildingscreen); });
    const double menuX = g.minVisibleX + 28;
    c.dessertsButton = control(rt, bar, "GameButtons_cookies", size, size, menuX + 50, upY,
                               [&rt](const pf::TouchEvent& e) { pressPanel(rt, e, &Panels::actualcookiescreen); });
    c.menuButton = control(rt, bar, "GameButtons_menu", size, size, menuX, upY,
                           [&rt](const pf::TouchEvent& e) { pressMainMenu(rt, e); });
    // The video bonus and the daily gift share this one place. Both start hidden, and the gift,
    // made later, lies in front if both are shown.
    const double giftY = g.minVisibleY + 100;
    c.videoBonusButton = control(rt, bar, "GameButtons_videoboost", size, size, upX, giftY,
                                 [&rt](const pf::TouchEvent& e) { onRelease(rt, e, [&rt] { offerVideoBonus(rt); }); });
    c.videoBonusButton->alpha = 0;
    c.giftButton = control(rt, bar, "GameButtons_gift", size, size, upX, giftY,
                           [&rt](const pf::TouchEvent& e) { pressDailyGift(rt, e); });
    c.giftButton->alpha = 0;
    c.cameraButton = control(rt, bar, "GameButtons_camera", 30, 24, g.minVisibleX + 22, g.minVisibleY + 78,
                             [&rt](const pf::TouchEvent& e) { onRelease(rt, e, [&rt] { shareScreenshot(rt); }); });
    c.cameraButton->alpha = 0.8;

    // The HUD's boost button lies outside the bar: fading the controls leaves it as it is.
    c.boostButton = control(rt, nullptr, "GameButtons_boostnew", 40, 40, g.WIDTH / 2 - 125, g.minVisibleY + 34,
                            [&rt](const pf::TouchEvent& e) { pressBoost(rt, e); });
}

// ---- the controls on and off --------------------------------------------------------------------

namespace {

// The controls act at once (or stop at once) while the fade runs.
void fadeControls(Runtime& rt, bool on) {
    GameState& s = state(rt);
    // Set outside the test for the bar, so presses are switched even when there is no bar to fade.
    s.display.canPressButtons = on;
    if (pf::Group* bar = s.display.bottomButtonsGroup) {
        // A fade still running is stopped first; otherwise an off and an on in quick succession
        // would both drive the alpha, and the older one could win. Only the bar's own alpha is
        // faded, so each control keeps its own, such as the camera's 0.8.
        rt.engine().cancelTransitions(bar);
        rt.engine().transitionTo(bar, {.time = rt.globals().menuTransitionTime / 2,
                                       .to = {{pf::Prop::Alpha, on ? 1.0 : 0.0}}});
    }
}

}  // namespace

void animateButtonsOn(Runtime& rt) { fadeControls(rt, true); }
void animateButtonsOff(Runtime& rt) { fadeControls(rt, false); }

// Its handler acts on "ended" only, so this gives the press's haptic and opens nothing.
void externalPressUpgradeButton(Runtime& rt, const std::string& screenName) {
    Construction& c = state(rt).construction;
    // Before buildFieldControls has run there is neither button nor handler, and the call does
    // nothing.
    if (!c.upgradesButton || !c.upgradesHandler) return;
    // A made-up "began" takes the same path as a finger: if the Upgrades panel is built and the
    // controls are on, pressPanel also announces the panel's pictures to the engine.
    pf::TouchEvent e;
    e.phase = pf::Phase::Began;
    e.target = c.upgradesButton;
    e.customName = screenName;
    c.upgradesHandler(e);
}

// ---- the overlay protocol ------------------------------------------------------------------------------

void leaveFromGameplayScreen(Runtime& rt) {
    pf::Shape* dim = blockers::dimRect(rt);
    // The dim layer's alpha serves as the sign that the field is in play. Any other value than 0
    // means it is handed over or still fading back, and then nothing below runs, so the saves are
    // not repeated for a second call.
    if (!dim || dim->alpha != 0) return;
    pf::Engine& e = rt.engine();
    animateButtonsOff(rt);
    e.setFocus(nullptr);
    e.cancelTransitions(dim);
    dim->alpha = 0;
    e.transitionTo(dim, {.time = rt.globals().menuTransitionTime, .to = {{pf::Prop::Alpha, 0.45}}});
    // The night timer rests until returnToGameplayScreen starts it again; the season and the
    // collected amounts are saved at each departure.
    stopBlackRectTimer(rt);
    saveSeason(rt);
    cookieList::saveAllCollectedAmounts(rt);
    hideAds(rt);
}

void returnToGameplayScreen(Runtime& rt) {
    GameState& s = state(rt);
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    if (pf::Shape* dim = blockers::dimRect(rt)) {
        e.cancelTransitions(dim);
        // Set outright, so the fade back starts from the full dim of 0.45 even if the fade in was
        // cut short halfway.
        dim->alpha = 0.45;
        e.transitionTo(dim, {.time = g.menuTransitionTime, .to = {{pf::Prop::Alpha, 0}}});
    }
    animateButtonsOn(rt);
    const pf::TweenDef fadeIn{.time = g.fadeAnimationTime, .to = {{pf::Prop::Alpha, 1}}};
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(s.display.cookiesGroup),
                                 static_cast<pf::DisplayObject*>(s.display.fallingGroup)})
        if (o) e.transitionTo(o, fadeIn);
    // The hand comes back only when it exists, has a speed of at least 1 and is switched on in the
    // options; otherwise its alpha is left as it is. The CpS label below follows its own option
    // the same way.
    if (s.powerUps.crazyHand && s.powerUps.crazyHandSpeed >= 1 && s.options.crazyHandEnabled == 1)
        e.transitionTo(s.powerUps.crazyHand, fadeIn);
    if (s.display.cpsLabel && s.options.includeCookieCpS == 1) e.transitionTo(s.display.cpsLabel, fadeIn);
    startBlackRectTimer(rt);
}

void attachRoyalGift(Runtime& rt, nlohmann::json gift) {
    Construction& c = state(rt).construction;
    // A later find replaces the earlier record. It is kept even when the button is not shown now.
    c.royalGift = std::move(gift);
    const pf::Group* desserts = state(rt).display.cookiesGroup;
    // The desserts' alpha tells whether the field is shown. Any value but 0 counts, so a field
    // still fading in at 0.3 already shows the button.
    if (c.royalGiftButton && desserts && desserts->alpha != 0) c.royalGiftButton->alpha = 1;
}

// Every reason to refuse (an unknown kind, a panel not built yet, a panel without animateOn) is
// checked before the field is left. A false result thus means the field was not touched, rather
// than dimmed with no panel over it.
bool showKeptPanel(Runtime& rt, std::string_view kind) {
    const PanelSlot slot = slotOf(kind);
    if (!slot) return false;
    auto& panel = state(rt).display.panels.*slot;
    if (!panel || !panel->animateOn) return false;
    leaveFromGameplayScreen(rt);
    panel->animateOn();
    return true;
}

// ---- small motions ---------------------------------------------------------------------------------------

void showObjectWiggle(Runtime& rt, pf::DisplayObject* control) {
    if (!control) return;
    // The id is kept, not the pointer: the control may be removed during the 200 ms wait, and
    // findById then gives null and the wiggle is dropped.
    const pf::ObjectId id = control->id();
    // The resting scales are taken now and restored by the last step, so they are those from
    // before the wait.
    const double xScale = control->xScale, yScale = control->yScale;
    rt.engine().performWithDelay(200, [&rt, id, xScale, yScale] {
        pf::Engine& e = rt.engine();
        pf::DisplayObject* o = e.findById(id);
        if (!o) return;
        const double r = o->rotation;
        e.transitionTo(o, {.time = 100,
                           .to = {{pf::Prop::XScale, o->xScale + 0.25}, {pf::Prop::YScale, o->yScale + 0.25}}});
        struct Turn {
            double at, to;
        };
        // Each turn takes 100 ms and starts 120 ms after the one before, leaving 20 ms of rest.
        // From a rotation of 0 the control goes to 20, holds, then -20, 20, -20, 20 and back to 0.
        // The last turn ends at 820 ms, just before the scale shrinks back at 840.
        for (const Turn& t : {Turn{0, r + 20}, Turn{120, r + 20}, Turn{240, r - 20}, Turn{360, r + 20},
                              Turn{480, r - 20}, Turn{600, r + 20}, Turn{720, 0}})
            e.transitionTo(o, {.time = 100, .delay = t.at, .to = {{pf::Prop::Rotation, t.to}}});
        e.transitionTo(o, {.time = 100, .delay = 840, .to = {{pf::Prop::XScale, xScale}, {pf::Prop::YScale, yScale}}});
    });
}

void hideFallingCookies(Runtime& rt) {
    pf::Group* falling = state(rt).display.fallingGroup;
    if (!falling) return;
    rt.engine().transitionTo(falling, {.time = rt.globals().fadeAnimationTime,
                                       .to = {{pf::Prop::Alpha, 0}},
                                       .onComplete = [falling] { falling->removeAll(); }});
}

}  // namespace dd::game
