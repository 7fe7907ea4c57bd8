/*
 * Shows a popup with three quantity buttons and stores the tapped quantity in the settings. The
 * stored value alone decides which button is lit: choose saves it and highlight reads it back, so
 * the save has to come first. create builds the parts, then opens them; open_ and closing_ track
 * the animation, so that the close button works between opening and closing, and the end of the
 * closing removes the group together with the picker attached to it.
 */
#include "tiered/changebuyspeed.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "platform/tweens.h"

namespace dd::changebuyspeed {
namespace {

// Applied to the panel picture's size, giving 224 by 263.2 points. The y offsets below are
// measured from the panel's centre and are not scaled.
constexpr double kPanelScale = 0.7;
constexpr double kPanelW = 320 * kPanelScale, kPanelH = 376 * kPanelScale;
constexpr double kTextWidth = 200;
constexpr double kTitleY = -96, kMessageY = -48, kButtonsY = 22, kCloseY = 88;
constexpr double kButtonSize = 57, kCloseSize = 46;
constexpr double kLabelSize = 26;
constexpr double kPopAmount = 0.2, kPopMs = 50;
const pf::Color kGreyButton = pf::Color::rgb255(90, 90, 90);
const pf::Color kGreyLabel = pf::Color::rgb255(140, 140, 140);
const pf::Color kLitLabel = pf::Color::rgb255(35, 71, 83);
const pf::Color kWhite{1, 1, 1, 1};

}  // namespace

double storedSpeed(Runtime& rt) { return settings::loadNumber(rt, kSpeedKey, 1); }

Picker::Picker(Runtime& rt, pf::Group* group, Options options)
    : rt_(&rt), group_(group), options_(std::move(options)) {}

void Picker::build() {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    dim_ = screens::newDimLayer(rt, group_, kDimAlpha);
    panel_ = display::newGroup(rt, group_);
    panel_->name = "changebuyspeedPanel";
    panel_->x = gl.WIDTH / 2;
    panel_->y = gl.HEIGHT / 2;
    pf::Image* bg = display::newImageRect(rt, panel_, "Upgrade_background.png", kPanelW, kPanelH);
    bg->name = "panelBackground";
    title_ = display::newText(rt, panel_,
                              display::TextOptions{.text = options_.title.value_or(kDefaultTitle), .y = kTitleY,
                                                   .width = kTextWidth, .font = gl.FONT, .fontSize = 20,
                                                   .align = pf::TextAlign::Center, .color = gl.priText});
    title_->name = "title";
    message_ = display::newText(rt, panel_,
                                display::TextOptions{.text = options_.message.value_or(kDefaultMessage),
                                                     .y = kMessageY, .width = kTextWidth, .font = gl.FONT,
                                                     .fontSize = 14, .align = pf::TextAlign::Center,
                                                     .color = gl.secText});
    message_->name = "message";
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        SpeedButton& b = buttons_[i];
        b.speed = kSpeeds[i];
        b.group = display::newGroup(rt, panel_);
        // Indexes 0, 1 and 2 give -70, 0 and 70, centred on the panel. The cast comes before the
        // subtraction because the index is unsigned and 0 - 1 would wrap around. The 1 is the
        // middle index, so it depends on there being three quantities.
        b.group->x = (static_cast<double>(i) - 1) * kButtonSpacing;
        b.group->y = kButtonsY;
        b.group->name = "speed" + std::to_string(b.speed);
        b.picture = display::newImageRect(rt, b.group, "GameButtons_blankon.png", kButtonSize, kButtonSize);
        b.picture->name = "speedButton";
        b.label = display::newText(rt, b.group,
                                   display::TextOptions{.text = std::to_string(b.speed), .y = -1, .font = gl.FONT,
                                                        .fontSize = kLabelSize, .align = pf::TextAlign::Center,
                                                        .color = kWhite});
        b.label->name = "speedLabel";
        display::shrinkToFit(b.label, kButtonSize - 8);
        // The touch is reported as handled in every phase, even when the press is ignored. The
        // index is captured instead of the loop's reference, and the button is looked up in the
        // member array on each touch.
        b.picture->addTouchListener([this, i](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began && buttons_[i].canPress) choose(buttons_[i]);
            return true;
        });
    }
    close_ = display::newImageRect(rt, panel_, "GameButtons_no.png", kCloseSize, kCloseSize);
    close_->y = kCloseY;
    close_->name = "closeButton";
    // Presses are ignored during opening and again once closing has begun, so onClose is heard at
    // most once. It runs before close() starts the animation; calling close() directly does not
    // notify it.
    close_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !open_) return true;
        soundmanager::playSound(*rt_, "click");
        if (options_.onClose) options_.onClose("no");
        close();
        return true;
    });
    highlight();
}

// Greys all the buttons first, so the previously lit one needs no tracking.
void Picker::highlight() {
    const double stored = storedSpeed(*rt_);
    for (SpeedButton& b : buttons_) {
        b.picture->setFillColor(kGreyButton);
        b.label->setFillColor(kGreyLabel);
    }
    for (SpeedButton& b : buttons_) {
        if (b.speed != stored) continue;
        b.picture->setFillColor(kWhite);
        b.label->setFillColor(kLitLabel);
        SpeedButton* lit = &b;
        // The end of the pop is what makes a pressed button usable again. The pointer stays good
        // after the loop because the buttons live in a member array.
        showPop(*rt_, b.group, {.onComplete = [lit] { lit->canPress = true; }, .amount = kPopAmount, .time = kPopMs});
    }
}

// Tapping 10 blocks that button, saves 10 and lets highlight pop it, which unblocks it. Were the
// save to come after highlight, another button would pop and this one would stay blocked.
void Picker::choose(SpeedButton& b) {
    b.canPress = false;
    soundmanager::playSound(*rt_, "click");
    settings::saveVar(*rt_, kSpeedKey, b.speed);
    highlight();
}

// Needs the layers made by build. Both start from their hidden state and are animated to full size
// and to the dim layer's normal opacity.
void Picker::open() {
    pf::Engine& e = rt_->engine();
    dim_->alpha = 0;
    e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimAlpha}}});
    panel_->xScale = panel_->yScale = 0.01;
    e.transitionTo(panel_, pf::TweenDef{.time = kOpenMs,
                                        .easing = pf::Easing::OutBack,
                                        .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                        .onComplete = [this] {
                                            // close() can be called while the panel is still
                                            // growing; a completion arriving after that must not
                                            // mark the picker as open.
                                            if (!closing_) open_ = true;
                                        }});
}

// Repeated calls do nothing. closing_ is not cleared again, so a closed picker is finished and the
// next popup needs a new one.
void Picker::close() {
    if (closing_) return;
    closing_ = true;
    open_ = false;
    pf::Engine& e = rt_->engine();
    // The opening animations drive the same scale and opacity, so they are stopped before the
    // closing ones start.
    e.cancelTransitions(panel_);
    e.cancelTransitions(dim_);
    e.transitionTo(panel_, pf::TweenDef{.time = kCloseMs,
                                        .easing = pf::Easing::InBack,
                                        .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8}, {pf::Prop::Alpha, 0}}});
    // The dim layer fades for as long as the panel does, so removing the group when it ends cuts
    // neither short.
    pf::Group* g = group_;
    e.transitionTo(dim_, pf::TweenDef{.time = kCloseMs,
                                      .to = {{pf::Prop::Alpha, 0}},
                                      .onComplete = [g] {
                                          if (!g->removed()) g->removeSelf();
                                      }});
}

Picker& create(Runtime& rt, Options options) {
    pf::Group* g = display::newGroup(rt);
    g->name = "changebuyspeed";
    Picker& p = g->attach(std::make_unique<Picker>(rt, g, std::move(options)));
    p.build();
    p.open();
    return p;
}

}  // namespace dd::changebuyspeed
