/*
 * Gives a card its whole life. create attaches it to a new group of its own and lays the grey
 * layer in first, animateOn raises the group from below the screen, and animateOff lowers it again
 * and destroys it. Both moves animate only the group's y, so whatever the caller adds to the group
 * travels with the layer. Input opens when the rise ends and shuts as soon as the close begins.
 */
#include "prestige/upcard.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::upcard {

UpCard::UpCard(Runtime& rt, pf::Group* group) : screens::Screen(rt, group) {}

UpCard& UpCard::create(Runtime& rt, const char* name) {
    const Globals& g = rt.globals();
    pf::Group* group = display::newGroup(rt);
    group->name = name;
    UpCard& c = group->attach(std::make_unique<UpCard>(rt, group));
    const double top = g.contentTopOfScreenOffset;
    c.dim_ = rt.engine().newRect(group, g.WIDTH / 2, (top + g.maxVisibleY) / 2, g.maxVisibleX - g.minVisibleX,
                                 g.maxVisibleY - top);
    c.dim_->name = "cardDim";
    c.dim_->setFillColor(pf::Color{0.196f, 0.196f, 0.196f, 0.45f});
    c.dim_->addTouchListener([](const pf::TouchEvent&) { return true; });
    return c;
}

void UpCard::animateOn(std::function<void()> rested) {
    const Globals& g = rt_->globals();
    input_ = false;
    // Half the group's height is measured here, so the card's contents have to be in the group
    // before this call.
    group_->y = g.maxVisibleY + group_->height() / 2 + 10;
    group_->alpha = g.menuAlpha;
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::Y, 0}},
                                                    .onComplete = [this, rested = std::move(rested)] {
                                                        // Set ahead of the callback, so code run by `rested`
                                                        // already finds rested() true.
                                                        input_ = true;
                                                        if (rested) rested();
                                                    }});
}

void UpCard::animateOff() {
    // A second close, such as a double tap, ends here instead of starting another slide and a
    // second destroy().
    if (!alive_) return;
    const Globals& g = rt_->globals();
    alive_ = false;
    input_ = false;
    stopTimersAndListeners();
    // A card closed while still rising would otherwise have two tweens pulling its y in opposite
    // directions.
    rt_->engine().cancelTransitions(group_);
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleOut,
                                                    .to = {{pf::Prop::Y, g.maxVisibleY + group_->height() / 2 + 10}},
                                                    .onComplete = [this] { destroy(); }});
}

pf::Image* newPanel(Runtime& rt, pf::Group* parent) {
    const Globals& g = rt.globals();
    pf::Image* panel = display::newImageRect(rt, parent, "Upgrade_background.png", kPanelW, kPanelH);
    panel->name = "cardPanel";
    panel->x = g.WIDTH / 2;
    panel->y = g.minVisibleY + kPanelBelowTop;
    return panel;
}

}  // namespace dd::upcard
