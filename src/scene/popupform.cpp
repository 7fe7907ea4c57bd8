/*
 * Builds a modal card and runs its life in a fixed order: buildForm makes the objects, openForm
 * grows them in and turns input on, and closeForm shrinks them away, destroys the popup and then
 * calls back. The step after each motion sits in that tween's completion callback. Handlers made
 * by onRelease read the shared input flag at every touch, so they can be attached before the card
 * has opened. The shortage float stands apart from the class and follows its text by id.
 */
#include "scene/popupform.h"

#include <cmath>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::popupform {
namespace {

constexpr double kBackdropAlpha = 0.7;
constexpr double kOpenMs = 300, kCloseMs = 250;
constexpr double kCardW = 280;

}  // namespace

PopupForm::PopupForm(Runtime& rt, pf::Group* group) : screens::Screen(rt, group) {}

void PopupForm::buildForm(const FormDef& def) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    height_ = def.height;

    // The 20 extra points leave 10 past each edge when the visible area is centred on the content.
    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    backdrop_ = e.newRect(group_, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    backdrop_->name = "popupBackdrop";
    backdrop_->setFillColor(pf::Color::rgb255(32, 144, 183));
    backdrop_->alpha = kBackdropAlpha;
    // It keeps swallowing touches while it fades in and out.
    backdrop_->isHitTestable = true;
    backdrop_->addTouchListener([](const pf::TouchEvent&) { return true; });

    // The card, bar and title are placed around the panel's own (0, 0), so scaling the panel grows
    // and shrinks them together from the card's centre.
    panel_ = display::newGroup(rt, group_);
    panel_->name = "popupPanel";
    panel_->x = g.WIDTH / 2;
    panel_->y = def.centreY;
    card_ = e.newRoundedRect(panel_, 0, 0, kCardW, def.height, 10);
    card_->name = "popupCard";
    card_->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card_->strokeWidth = 3;
    card_->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // top() reads height_, which is why that is stored first: a height of 260 puts the bar's
    // centre at -130 + 25 = -105.
    pf::Shape* bar = e.newRoundedRect(panel_, 0, top() + 25, 260, 31, 8);
    bar->name = "popupTitleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    title_ = display::newText(rt, panel_, {.text = def.title, .y = top() + 25 + g.fontOffset, .font = g.FONT,
                                           .fontSize = g.chunkTitleSize + 2, .align = pf::TextAlign::Center,
                                           .color = g.priText});
    title_->name = "popupTitle";
}

// Needs buildForm first, as the panel and backdrop are used without a check.
void PopupForm::openForm() {
    pf::Engine& e = rt_->engine();
    beginMove();
    panel_->xScale = panel_->yScale = 0.01;
    backdrop_->alpha = 0;
    e.transitionTo(backdrop_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kBackdropAlpha}}});
    e.transitionTo(panel_, pf::TweenDef{.time = kOpenMs,
                                        .easing = pf::Easing::OutBack,
                                        .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                        .onComplete = [this] {
                                            // A close begun during the opening keeps its own hold
                                            // on input and the blocker.
                                            if (closing_) return;
                                            input_ = true;
                                            endMove();
                                        }});
}

void PopupForm::closeForm(std::function<void()> afterRemoved) {
    // A second call is dropped together with its callback, which then does not run.
    if (closing_ || !alive_) return;
    closing_ = true;
    beginMove();
    pf::Engine& e = rt_->engine();
    // The opening tweens must go first, or they would drive the same scale and alpha; the close
    // then starts from whatever values they had reached.
    e.cancelTransitions(backdrop_);
    e.cancelTransitions(panel_);
    e.transitionTo(backdrop_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
    e.transitionTo(panel_, pf::TweenDef{.time = kCloseMs,
                                        .easing = pf::Easing::InBack,
                                        .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8}, {pf::Prop::Alpha, 0}},
                                        .onComplete = [this, after = std::move(afterRemoved)] {
                                            // Copied to the stack because destroy() can take the
                                            // tween, and this closure with it; nothing after that
                                            // call may use the popup.
                                            const std::function<void()> then = after;
                                            destroy();
                                            if (then) then();
                                        }});
}

// The handler holds the popup's pointer, so it must not outlive it. `act` runs last and may
// therefore close the form.
std::function<void(const pf::TouchEvent&)> PopupForm::onRelease(std::function<void()> act) {
    return [this, act = std::move(act)](const pf::TouchEvent& e) {
        if (!input_ || !alive_) return;
        if (e.phase == pf::Phase::Began) {
            helper::buttonHaptics(*rt_);
        } else if (e.phase == pf::Phase::Ended) {
            helper::buttonHaptics(*rt_);
            act();
        }
    };
}

void showShortage(Runtime& rt, pf::DisplayObject* row, const std::string& text) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Text* t = display::newText(rt, nullptr, {.text = text, .x = g.WIDTH / 2, .y = g.HEIGHT / 2, .font = g.FONT,
                                                 .fontSize = 24, .align = pf::TextAlign::Center,
                                                 .color = pf::Color::rgb255(200, 0, 0)});
    t->name = "shortageText";
    showPop(rt, t);
    // The later steps keep the id and look the text up again, since it may be removed while they
    // wait.
    const pf::ObjectId id = t->id();
    e.performWithDelay(1000, [&rt, id] {
        pf::DisplayObject* o = rt.engine().findById(id);
        if (!o) return;
        rt.engine().transitionTo(o, pf::TweenDef{.time = 1000,
                                                 .to = {{pf::Prop::Y, o->y - 50}, {pf::Prop::Alpha, 0}},
                                                 .onComplete = [&rt, id] {
                                                     if (pf::DisplayObject* gone = rt.engine().findById(id))
                                                         gone->removeSelf();
                                                 }});
    });
    soundmanager::playSound(rt, "notenough");
    if (row) shake::create(rt, {.duration = 0.2, .amount = 3, .group = row});
}

}  // namespace dd::popupform
