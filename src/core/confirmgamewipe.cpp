/*
 * Shows a card over a dimmed screen that asks for three separate taps before its confirm text can
 * be used. create builds the group, attaches the Card that holds the shared state, and fades it
 * in; the toggles count into tapped, and the third one reveals the text. Confirming and cancelling
 * both go through close, which sets closing, and the listeners then ignore further touches. The
 * callback hears "yes" on confirming and is not called on cancelling.
 */
#include "core/confirmgamewipe.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "core/particles.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::confirmgamewipe {

namespace {

constexpr double kToggleSize = 60, kToggleSpacing = 85;
// The background is drawn 320 * 0.8 = 256 wide, so 216 leaves 20 on each side.
constexpr double kTitleWidth = 216;  // inside the card's dashed edge

pf::Text* cardText(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color colour) {
    pf::Text* t = display::newText(rt, parent, text, 0, y, size, rt.globals().FONT);
    t->setFillColor(colour);
    return t;
}

// Fades the card out and removes it. Whatever closes it, this runs once.
void close(Runtime& rt, Card& c, bool withClick) {
    if (c.closing) return;
    c.closing = true;
    if (withClick) soundmanager::playSound(rt, "click");
    pf::Engine& engine = rt.engine();
    // A card closed while still fading in would otherwise have two transitions changing its alpha.
    engine.cancelTransition(c.fade);
    // The completion keeps the id rather than the card, which belongs to the group and may have
    // gone with it by then.
    const pf::ObjectId id = c.group->id();
    Runtime* r = &rt;
    c.fade = engine.transitionTo(c.group, pf::TweenDef{.time = rt.globals().fadeAnimationTime,
                                                       .to = {{pf::Prop::Alpha, 0}},
                                                       .onComplete = [r, id] {
                                                           if (auto* g = r->engine().findById(id)) g->removeSelf();
                                                       }});
}

}  // namespace

Card& create(Runtime& rt, ConfirmDef def) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();
    pf::Group* group = display::newGroup(rt);
    group->name = "confirmgamewipe";
    // The group owns the card, so the reference that the listeners below capture lasts as long as
    // the group they sit in.
    Card& c = group->attach(std::make_unique<Card>());
    c.group = group;
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;
    group->x = cx;
    group->y = cy;
    Runtime* r = &rt;

    // Children are placed relative to the group's centre, hence the subtraction. With WIDTH 320
    // and a visible range of -20 to 340, x is 160 - 160 = 0 and the width 360.
    c.dim = engine.newRect(group, (g.minVisibleX + g.maxVisibleX) / 2 - cx, (g.minVisibleY + g.maxVisibleY) / 2 - cy,
                           g.maxVisibleX - g.minVisibleX, g.maxVisibleY - g.minVisibleY);
    c.dim->setFillColor(pf::Color::rgb255(50, 50, 50));
    c.dim->alpha = 0.7;
    c.dim->addTouchListener([](const pf::TouchEvent&) { return true; });

    pf::Image* background = display::newImageRect(rt, group, "Upgrade_background.png", 320, 376);
    background->xScale = background->yScale = 0.8;

    c.title = cardText(rt, group, def.displayName, -120, 26, pf::Color::rgb255(35, 71, 83));
    // A caller's long title is set smaller rather than run past the card's dashed edge.
    display::shrinkToFit(c.title, kTitleWidth);
    cardText(rt, group, "Tap each button to confirm", -120 + 30, 18, g.secText);
    c.confirmText = cardText(rt, group, "TAP HERE TO CONFIRM", 80, 22, g.priText);
    c.confirmText->alpha = 0;

    for (int i = 0; i < 3; ++i) {
        Card::Toggle& t = c.toggles[i];
        t.group = display::newGroup(rt, group);
        t.group->name = "toggle" + std::to_string(i + 1);
        t.group->x = (i - 1) * kToggleSpacing;
        t.no = display::newImageRect(rt, t.group, "GameButtons_no.png", kToggleSize, kToggleSize);
        t.yes = display::newImageRect(rt, t.group, "GameButtons_yes.png", kToggleSize, kToggleSize);
        t.yes->alpha = 0;
        // i is captured by value because the loop variable is gone when a touch comes. isPressed
        // lets each toggle count once, so tapped reaches 3 only when all three are pressed.
        t.touchToken = t.no->addTouchListener([r, &c, i](const pf::TouchEvent& e) {
            Card::Toggle& tg = c.toggles[i];
            if (e.phase != pf::Phase::Began || tg.isPressed || c.closing) return true;
            soundmanager::playSound(*r, "click");
            tg.isPressed = true;
            tg.no->removeTouchListener(tg.touchToken);
            tg.no->alpha = 0;
            tg.yes->alpha = 1;
            showPop(*r, tg.group);
            c.tapped += 1;
            if (c.tapped == 3) {
                c.confirmText->alpha = 1;
                showPop(*r, c.confirmText);
            }
            return true;
        });
    }

    c.cornerButton = display::newImageRect(rt, group, "GameButtons_no.png", 50, 50);
    c.cornerButton->y = 150;
    // Any phase of a touch closes the card, but the click is played only for one that begins here.
    c.cornerButton->addTouchListener([r, &c](const pf::TouchEvent& e) {
        close(*r, c, e.phase == pf::Phase::Began);
        return true;
    });

    // def ends with create, so the callback moves to storage that the listener shares.
    auto callback = std::make_shared<std::function<void(const std::string&)>>(std::move(def.callback));
    const bool cupcake = def.currencyType == "cupcake";
    c.confirmToken = c.confirmText->addTouchListener([r, &c, callback, cupcake](const pf::TouchEvent& e) {
        // Once the card is closing nothing on it answers, so a cancelled card never confirms.
        if (e.phase != pf::Phase::Began || c.tapped < 3 || c.closing || c.confirmed) return true;
        close(*r, c, true);
        soundmanager::playSound(*r, "click");
        c.confirmed = true;
        c.confirmText->removeTouchListener(c.confirmToken);
        // Read before the callback runs, so the particles start where the text stood whatever the
        // callback does to the display.
        const pf::Point at = c.confirmText->worldTransform().apply(0, 0);
        if (*callback) (*callback)("yes");
        if (cupcake) helper::showParticleExplosion(*r, "cupcake", at.x, at.y);
        return true;
    });

    group->alpha = 0;
    // Kept in c.fade so that close can stop it part way.
    c.fade = engine.transitionTo(group, pf::TweenDef{.time = g.fadeAnimationTime, .to = {{pf::Prop::Alpha, g.menuAlpha}}});
    return c;
}

}  // namespace dd::confirmgamewipe
