/*
 * Runs a popup in which ten ovens each pay an equal share when tapped, on top of a screens::Popup
 * that supplies the group, the content and the input state. A tap goes through tapOven(), which
 * has collect() mark and animate the oven, pays the share itself, and calls showEnd() once tapped_
 * is full. The quick way does the same for all ovens inside build(), before anything is on screen,
 * with one payment. build() therefore has to come before open(), as create() does it.
 */
#include "scene/customalertovenstap.h"

#include <algorithm>
#include <cmath>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/popupform.h"

namespace dd::customalertovenstap {
namespace {

// Offsets from the centre of the popup's content. The hint and the lost lines overlap in height,
// which works because showEnd() hides the one as it shows the other.
constexpr double kBackgroundScale = 0.85;
constexpr double kGreetingY = -124, kBakedY = -100, kFreshY = -77;
constexpr double kOvenSize = 58, kOvenStep = 58, kRowStep = 52, kGridY = 14;
constexpr double kHintY = 118, kLostY = 110, kLostLine = 20;
constexpr double kCloseX = 124, kCloseY = -157;
// The rows must add up to customalertovens::kOvens, since the running oven number built from them
// indexes tapped_.
constexpr int kRows[] = {3, 4, 3};

}  // namespace

// The tests go upwards, so the second sees only hours from 12 on. The hours just after midnight
// also count as morning.
std::string greeting(int hour) {
    if (hour <= 11) return "Good morning!";
    if (hour <= 16) return "Good afternoon!";
    return "Good evening!";
}

TapPopup::TapPopup(Runtime& rt, screens::Popup& popup) : rt_(&rt), popup_(&popup) {}

// Counted from the flags each time, so marking an oven twice cannot raise the count.
int TapPopup::tapped() const { return static_cast<int>(std::count(tapped_.begin(), tapped_.end(), true)); }

void TapPopup::build(const TapDef& def) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* p = popup_->content();
    pf::Group* root = popup_->group();
    root->name = "customalertovenstap";
    // dim_ stays null when the group has no such child, and open() and close() then skip its fade.
    for (int i = 0; i < root->numChildren(); ++i)
        if (root->child(i)->name == "dimLayer") dim_ = root->child(i);
    // open() starts the layer at alpha 0, and it should take touches even then.
    if (dim_) dim_->isHitTestable = true;
    // Every oven counts as owned, whatever the caller counted.
    owned_ = customalertovens::kOvens;
    // Rounded down so that each oven pays a whole number: 1234 possible gives 123 an oven and 1230
    // in all, and anything below 10 gives 0.
    share_ = std::floor(def.possible / customalertovens::kOvens);
    tapped_.assign(customalertovens::kOvens, false);

    pf::Image* bg = display::newImageRect(rt, p, "Upgrade_background.png", 320, 376);
    bg->name = "ovensTapBackground";
    bg->xScale = bg->yScale = kBackgroundScale;

    const int hour = rt.services().clock->localTime().hour;
    pf::Text* hello = display::newText(rt, p, {.text = greeting(hour) + " Your ovens baked", .y = kGreetingY,
                                               .font = g.FONT, .fontSize = 18, .align = pf::TextAlign::Center,
                                               .color = g.priText});
    hello->name = "ovensTapGreeting";
    display::shrinkToFit(hello, 200);
    display::newText(rt, p, {.text = helper::formatNumber(def.baked, "Short"), .y = kBakedY, .font = g.FONT,
                             .fontSize = 28, .align = pf::TextAlign::Center, .color = pf::Color::rgb255(21, 173, 21)})
        ->name = "ovensTapBaked";
    display::newText(rt, p, {.text = "fresh cookies!", .y = kFreshY, .font = g.FONT, .fontSize = 18,
                             .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "ovensTapFresh";

    // n runs on across the rows, so it is the oven's index in both ovens_ and tapped_.
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < kRows[row]; ++col, ++n) {
            pf::Image* oven = display::newImageRect(rt, p, "Buildings_smalloven.png", kOvenSize, kOvenSize);
            oven->name = "tapOven" + std::to_string(n);
            // Centres each row on x 0 whatever its length: three ovens stand at -58, 0 and 58,
            // four at -87, -29, 29 and 87. The rows are at y -38, 14 and 66.
            oven->x = (col - (kRows[row] - 1) / 2.0) * kOvenStep;
            oven->y = kGridY + (row - 1) * kRowStep;
            // n is captured by value because the loop goes on changing it.
            oven->addTouchListener([this, n](const pf::TouchEvent& ev) {
                if (ev.phase == pf::Phase::Began && popup_->input() && !closing_) tapOven(n);
                return true;
            });
            ovens_.push_back(oven);
        }

    hint_ = display::newText(rt, p, {.text = kHint, .y = kHintY, .font = g.FONT, .fontSize = 14,
                                     .align = pf::TextAlign::Center, .color = g.secText});
    hint_->name = "ovensTapHint";

    // What shows once every oven is tapped.
    close_ = helper::makeBasicButton(rt, p, "GameButtons_no", 50, 50, [this](const pf::TouchEvent& ev) {
        // close_ is read through `this` at the press, when it has long been assigned. The
        // visibility test refuses a press before showEnd().
        if (ev.phase == pf::Phase::Began && popup_->input() && close_->isVisible) close();
    });
    close_->name = "ovensTapClose";
    close_->x = kCloseX;
    close_->y = kCloseY;
    pf::Text* lostLine = display::newText(rt, p, {.text = "You lost out on", .y = kLostY, .font = g.FONT,
                                                  .fontSize = 15, .align = pf::TextAlign::Center, .color = g.priText});
    lostLine->name = "ovensTapLostLine";
    const double lost = owned_ == customalertovens::kOvens ? 0 : std::max(0.0, def.possible - def.baked);
    lost_ = display::newText(rt, p, {.text = helper::formatNumber(lost, "Long"), .y = kLostY + kLostLine,
                                     .font = g.FONT, .fontSize = 15, .color = pf::Color::rgb255(238, 64, 54)});
    lost_->name = "ovensTapLost";
    pf::Text* cookies = display::newText(rt, p, {.text = " cookies!", .y = kLostY + kLostLine, .font = g.FONT,
                                                 .fontSize = 15, .color = g.priText});
    cookies->name = "ovensTapLostCookies";
    // Sets the number and the word side by side, centred on x 0: widths 30 and 70 put their
    // centres at -35 and 15.
    const double pair = lost_->width() + cookies->width();
    lost_->x = -pair / 2 + lost_->width() / 2;
    cookies->x = pair / 2 - cookies->width() / 2;
    endLines_ = {close_, lostLine, lost_, cookies};
    for (pf::DisplayObject* o : endLines_) o->isVisible = false;

    popup_->addFrameListener([this](const pf::FrameEvent&) { spray_.step(rt_->engine()); });

    // A value in `def` wins over the saved option, even when it is false.
    const bool quick = def.quickCollect.value_or(settings::loadNumber(rt, "QuickCollectOvens", 0) == 1);
    if (quick) {
        // Needs the ovens and endLines_ in place, so it stays last. The ten shares are paid as one
        // sum, and the close button does not pop because the popup is not open yet.
        for (int i = 0; i < owned_; ++i) collect(i, true);
        game::modifyCookieCount(rt, share_ * owned_);
        showEnd(false);
    }
}

void TapPopup::tapOven(int oven) {
    Runtime& rt = *rt_;
    // An oven pays once; a further tap only shows the note over it.
    if (tapped_[static_cast<std::size_t>(oven)]) {
        popupform::showShortage(rt, ovens_[static_cast<std::size_t>(oven)], kAlready);
        return;
    }
    // collect() must come before finished(), which counts the flag it sets.
    collect(oven, false);
    game::modifyCookieCount(rt, share_);
    if (finished()) showEnd(true);
}

// Marks the oven and shows it as used, but pays nothing: the caller does that. `quietly` dims it
// at once, without sound, crumbs or label.
void TapPopup::collect(int oven, bool quietly) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    tapped_[static_cast<std::size_t>(oven)] = true;
    pf::Image* o = ovens_[static_cast<std::size_t>(oven)];
    if (quietly) {
        o->alpha = 0.5;
        return;
    }
    e.transitionTo(o, pf::TweenDef{.time = 500, .to = {{pf::Prop::Alpha, 0.5}}});
    soundmanager::playSound(rt, "opengift");
    pf::Group* p = popup_->content();
    for (int i = 0; i < 20; ++i) {
        pf::Image* crumb = display::newImageRect(rt, popup_->group(), rt.globals().mainCookieImage, 25, 25);
        crumb->name = "ovenParticle";
        // The crumbs belong to the popup's group while the oven belongs to its content, so the
        // content's own offset is added.
        crumb->x = p->x + o->x;
        crumb->y = p->y + o->y;
        spray_.add({.id = crumb->id(),
                    .dx = static_cast<double>(customalertovens::randomIn(rt, -5, 5)),
                    .dy = static_cast<double>(customalertovens::randomIn(rt, -5, 5)),
                    .life = customalertovens::randomIn(rt, 40, 80)});
    }
    pf::Text* plus = display::newText(rt, p, {.text = "+" + helper::formatNumber(share_, "Short"), .x = o->x,
                                              .y = o->y, .font = rt.globals().FONT, .fontSize = 16,
                                              .align = pf::TextAlign::Center, .color = rt.globals().priText});
    plus->name = "ovensTapShare";
    // The label fades for a second in all, and the popup may be gone by then. Looking it up by id
    // finds nothing in that case, where a kept pointer would dangle.
    const pf::ObjectId id = plus->id();
    e.transitionTo(plus, pf::TweenDef{.time = 600, .delay = 400, .easing = pf::Easing::InCirc,
                                      .to = {{pf::Prop::Y, o->y - 20}, {pf::Prop::Alpha, 0}},
                                      .onComplete = [&e, id] {
                                          if (pf::DisplayObject* t = e.findById(id)) t->removeSelf();
                                      }});
}

void TapPopup::showEnd(bool pop) {
    hint_->isVisible = false;
    for (pf::DisplayObject* o : endLines_) o->isVisible = true;
    if (pop) showPop(*rt_, close_);
}

void TapPopup::open() {
    pf::Engine& e = rt_->engine();
    // The dim layer fades separately from the popup's own opening.
    if (dim_) {
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, 0.7}}});
    }
    popup_->open();
}

void TapPopup::close() {
    if (closing_) return;
    // Set before the fade out, so that a second close() does nothing and oven taps stop paying
    // while the popup leaves.
    closing_ = true;
    if (dim_) {
        // Ends a fade in that is still running, which would otherwise pull alpha back towards 0.7.
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

TapPopup& create(Runtime& rt, const TapDef& def) {
    screens::Popup& popup = screens::Popup::create(rt);
    // Attached to the popup's own group, so the returned reference is good only as long as that
    // group lives.
    TapPopup& t = popup.group()->attach(std::make_unique<TapPopup>(rt, popup));
    t.build(def);
    t.open();
    return t;
}

}  // namespace dd::customalertovenstap
