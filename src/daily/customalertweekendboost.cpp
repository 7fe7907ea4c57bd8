/*
 * Drives a one-card popup on top of a shared popup object. create() attaches the controller to the
 * popup's group and then calls build() and open(), in that order because open() fades the dim
 * layer that build() looks up. The shared popup animates the card, while this code runs a separate
 * fade on the dim layer beside it. A press on the close button leads to close(), which starts both
 * closing animations.
 */
#include "daily/customalertweekendboost.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::customalertweekendboost {
namespace {

constexpr double kDimOpacity = 0.7;
constexpr double kPanelScale = 0.7;
constexpr double kPictureW = 224, kPictureH = 263;
constexpr double kCloseSize = 50;

}  // namespace

WeekendBoostPopup::WeekendBoostPopup(Runtime& rt, screens::Popup& popup) : rt_(&rt), popup_(&popup) {}

void WeekendBoostPopup::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* panel = popup_->content();
    panel->name = "weekendBoostPanel";
    pf::Group* g = popup_->group();
    g->name = "customalertweekendboost";
    // The dim layer is already in the group when build() runs, so it is looked up by name. dim_
    // stays null if no child matches, and each later use tests for that.
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == "dimLayer") dim_ = g->child(i);
    // The dim layer swallows touches from the start, faint as it is while it fades in; it never
    // closes the popup.
    if (dim_) dim_->isHitTestable = true;

    pf::Image* card = display::newImageRect(rt, panel, "Upgrade_background.png", 320, 376);
    card->xScale = card->yScale = kPanelScale;
    card->name = "weekendBoostCard";
    pf::Image* picture = display::newImageRect(rt, panel, "weekend_boost_image.png", kPictureW, kPictureH);
    picture->name = "weekendBoostPicture";
    pf::Text* title = display::newText(rt, panel, display::TextOptions{.text = "SPECIAL WEEKEND BOOST!",
                                                                       .y = -kPictureH / 2 + 32,
                                                                       .width = 200,
                                                                       .font = gl.FONT,
                                                                       .fontSize = 16,
                                                                       .align = pf::TextAlign::Center,
                                                                       .color = gl.priText});
    title->name = "weekendBoostTitle";
    pf::Image* close = display::newImageRect(rt, panel, "GameButtons_no.png", kCloseSize, kCloseSize);
    close->name = "weekendBoostClose";
    // The centre lands at 131.5 + 25 + 6 = 162.5, which leaves 6 points between the picture's
    // bottom edge and the button.
    close->y = kPictureH / 2 + kCloseSize / 2 + 6;
    close_ = close;
    popup_->onPress(close, [this] {
        soundmanager::playSound(*rt_, "click");
        this->close();
    });
}

void WeekendBoostPopup::open() {
    pf::Engine& e = rt_->engine();
    if (dim_) {
        // An older fade is stopped first, so that two transitions don't write the same alpha.
        e.cancelTransitions(dim_);
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
    popup_->open();
}

void WeekendBoostPopup::close() {
    // A repeated press, or one that comes after the popup has died, ends here, so the fade-out
    // starts at most once.
    if (closing_ || !popup_->alive()) return;
    closing_ = true;
    pf::Engine& e = rt_->engine();
    if (dim_) {
        e.cancelTransitions(dim_);
        e.transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

WeekendBoostPopup& create(Runtime& rt) {
    screens::Popup& popup = screens::Popup::create(rt);
    // The group takes the controller over through the unique_ptr, so the reference returned must
    // not be used after the group is gone.
    auto& w = popup.group()->attach(std::make_unique<WeekendBoostPopup>(rt, popup));
    w.build();
    w.open();
    return w;
}

}  // namespace dd::customalertweekendboost
