/*
 * Draws a bar from three layers in one group (back, colour and flash) and animates it with a timer
 * and a tween. The percent sets the coloured layer's width, while the grow-in works on its xScale,
 * so a new value set during the grow-in does not disturb it. create checks the colours, builds the
 * bar and hands it to its own group, which then owns it; newUnlockedBar goes through create and
 * adds a frame and a label.
 */
#include "core/progressbar.h"

#include <memory>
#include <stdexcept>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/engine.h"

namespace dd::progressbar {

namespace {

constexpr double kGrowTickMs = 16;
constexpr double kFlashAlpha = 0.15;
constexpr double kFlashMs = 200;

// Every layer is anchored at the middle of its left edge on the group's origin, so the bar
// grows and lengthens from the back bar's left end.
pf::Shape* layer(pf::Engine& engine, pf::Group* group, double w, double h, double radius) {
    pf::Shape* s = engine.newRoundedRect(group, 0, 0, w, h, radius);
    s->anchorX = 0;
    s->anchorY = 0.5;
    return s;
}

}  // namespace

// A step is 1 / animateTime: at 30, xScale goes from 0.01 to 1 in 30 ticks of 16 ms, about 480 ms.
// An animateTime of 0 gives a step of 1, so the first tick finishes. The three colour components
// must be set before this runs, since they are read here without a test; create tests them first.
ProgressBar::ProgressBar(Runtime& rt, const ProgressBarDef& def, pf::Group* parent)
    : rt_(&rt), barW_(def.barW), step_(def.animateTime != 0 ? 1.0 / def.animateTime : 1.0),
      percent_(def.barCurrentProgress) {
    pf::Engine& engine = rt.engine();
    group_ = display::newGroup(rt, parent);
    group_->name = "progressbar";
    groupId_ = group_->id();
    // Centred on the back bar whatever length the coloured bar takes.
    group_->anchorBox = pf::Bounds{0, -def.barH / 2, def.barW, def.barH / 2};
    group_->anchorX = 0.5;
    group_->anchorY = 0.5;

    back_ = layer(engine, group_, def.barW, def.barH, def.cornerRadius);
    back_->setGradient(def.backGradient);
    back_->strokeWidth = def.borderThickness;
    back_->setStrokeColor(pf::Color{1, 1, 1, 1});

    bar_ = layer(engine, group_, def.barW, def.barH, def.cornerRadius);
    bar_->setFillColor(pf::Color{static_cast<float>(*def.colorR / 255.0), static_cast<float>(*def.colorG / 255.0),
                                 static_cast<float>(*def.colorB / 255.0), 1});
    applyWidth();

    flash_ = layer(engine, group_, def.barW, def.barH, def.cornerRadius);
    flash_->setFillColor(pf::Color{1, 1, 1, 1});
    flash_->blend = pf::Blend::Add;
    flash_->alpha = 0;

    bar_->xScale = 0.01;
    // The callback needs its own timer's handle, which exists only once performWithDelay has
    // returned, so both share a cell that is filled afterwards. Runtime and id are captured by
    // value: the bar goes with its group, so the lookup has to come before any use of the bar's
    // members.
    auto handle = std::make_shared<pf::TimerHandle>();
    Runtime* r = rt_;
    const pf::ObjectId id = groupId_;
    *handle = engine.performWithDelay(
        kGrowTickMs,
        [this, r, id, handle] {
            // A bar removed mid-grow has nothing left to grow; its timer goes with it.
            if (!r->engine().findById(id)) {
                r->engine().cancelTimer(*handle);
                return;
            }
            growTick();
        },
        0);
    growTimer_ = *handle;
}

void ProgressBar::growTick() {
    bar_->xScale += step_;
    if (bar_->xScale >= 1) {
        bar_->xScale = 1;
        rt_->engine().cancelTimer(growTimer_);
        growTimer_ = {};
    }
}

// At barW 239 and 25 percent the width is 59.75. At 0 percent the layer is hidden through its
// alpha.
void ProgressBar::applyWidth() {
    bar_->setWidth(barW_ * percent_ / 100);
    bar_->alpha = percent_ == 0 ? 0 : 1;
}

void ProgressBar::setProgress(double percent) {
    percent_ = percent;
    applyWidth();
    pf::Engine& engine = rt_->engine();
    // The old fade is stopped before alpha is set, or it would pull the new flash down; the width
    // is read after applyWidth so that the flash covers the new length.
    engine.cancelTransition(flashFade_);
    flash_->setWidth(bar_->width());
    flash_->alpha = kFlashAlpha;
    flashFade_ = engine.transitionTo(flash_, pf::TweenDef{.time = kFlashMs, .to = {{pf::Prop::Alpha, 0}}});
}

void ProgressBar::cancelAnimation() {
    rt_->engine().cancelTimer(growTimer_);
    growTimer_ = {};
}

bool ProgressBar::growing() const { return rt_->engine().timers().isActive(growTimer_); }

void ProgressBar::setNewBarColour(pf::Color colour) { bar_->setFillColor(pf::Color{colour.r, colour.g, colour.b, 1}); }

void ProgressBar::setNewBarColourGradient(pf::Gradient gradient) { bar_->setGradient(gradient); }

ProgressBar& create(Runtime& rt, const ProgressBarDef& def, pf::Group* parent) {
    if (!def.colorR || !def.colorG || !def.colorB)
        throw std::invalid_argument("progress bar needs colorR, colorG and colorB");
    auto bar = std::make_unique<ProgressBar>(rt, def, parent);
    pf::Group* group = bar->group();
    return group->attach(std::move(bar));
}

UnlockedBar newUnlockedBar(Runtime& rt, pf::Group* parent, double x, double y, int owned, int total) {
    constexpr double kBarW = 239, kBarH = 20, kFrameW = 248, kFrameH = 27, kLabelSize = 16;
    const Globals& g = rt.globals();
    pf::Image* frame = display::newImageRect(rt, parent, "GenericProgressBar.png", kFrameW, kFrameH);
    frame->name = "barFrame";
    frame->x = x;
    frame->y = y;
    // The cast keeps the division from cutting to a whole number: 3 of 12 gives 25, not 0. A total
    // of 0 gives an empty bar.
    const double percent = total > 0 ? static_cast<double>(owned) / total * 100 : 0;
    ProgressBar& bar = create(rt,
                              ProgressBarDef{.barW = kBarW,
                                             .barH = kBarH,
                                             .barCurrentProgress = percent,
                                             .backGradient = {pf::Color::rgb255(255, 237, 213),
                                                              pf::Color::rgb255(255, 237, 213)},
                                             .colorR = 245, .colorG = 200, .colorB = 147},
                              parent);
    bar.group()->x = x;
    bar.group()->y = y;
    pf::Text* label = display::newText(
        rt, parent,
        display::TextOptions{.text = std::to_string(owned) + "/" + std::to_string(total) + " Unlocked", .x = x, .y = y,
                             .font = g.FONT, .fontSize = kLabelSize, .align = pf::TextAlign::Center,
                             .color = g.secText});
    label->name = "barLabel";
    return {&bar, label};
}

}  // namespace dd::progressbar
