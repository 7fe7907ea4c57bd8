/*
 * Builds and runs the panel that shows the Cupcakes held and the number a prestige would add now,
 * and starts the prestige after a confirmation. build lays out the parts and ends with refresh,
 * which a repeating timer then calls to keep both figures current. pressPrestige does not rely on
 * the figure shown but works the offer out again. Apart from this, touchIcon counts taps on the
 * cupcake picture towards a hidden secret.
 */
#include "prestige/customalertprestige.h"

#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/soundmanager.h"
#include "menus/menustyle.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/secrets.h"

namespace dd::customalertprestige {
namespace {

// The card and its parts, around the panel's centre.
constexpr double kCardW = 280, kCardH = 300;
// The icon's centre is at -140 + 18 + 40 = -82, so it spans -122 to -42. The figures, 170 wide
// around 45, start at -40 and just clear it.
constexpr double kIconSize = 80, kIconX = -kCardW / 2 + 18 + kIconSize / 2, kIconY = -62;
constexpr double kFiguresX = 45, kFiguresW = 170;
constexpr double kNoteY = 20, kNoteW = 250, kNoteH = 88, kNoteWrap = 230;
constexpr double kButtonScale = 1.4, kButtonW = 123 * kButtonScale, kButtonH = 37 * kButtonScale, kButtonY = 106;

}  // namespace

std::string buttonLabel(double offer) {
    return "PRESTIGE and get +" + numberformat::formatNumber(offer, "Long") + " CUPCAKES";
}

// The boost is printed as it stands, so it must be a percentage and not a fraction: 5 reads "+5%".
std::string explanation(double boostPerCupcake) {
    return "Each Cupcake gives you a +" + numberformat::numberText(boostPerCupcake) +
           "% earnings bonus. When you Prestige, you COMPLETELY RESTART but keep your Showcase, Epic purchases and "
           "Magic Cookies.";
}

void PrestigePanel::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = panel_->group();
    (void)menustyle::makeBox(rt, group, kCardW, kCardH, "Prestige");

    pf::Image* icon = display::newImageRect(rt, group, "Ribbon_cupcakeicon.png", kIconSize, kIconSize);
    icon->name = "cupcakeIcon";
    icon->x = kIconX;
    icon->y = kIconY;
    icon->addTouchListener([this](const pf::TouchEvent& e) {
        touchIcon(e);
        return true;
    });
    display::shrinkToFit(display::newText(rt, group,
                                          display::TextOptions{.text = "Current Cupcakes:", .x = kFiguresX,
                                                               .y = kIconY - 22, .font = g.FONT, .fontSize = 16,
                                                               .align = pf::TextAlign::Center, .color = g.priText}),
                         kFiguresW)
        ->name = "balanceLabel";
    // The "0" only holds the place until refresh, at the end of build, sets the real balance.
    balance_ = display::newText(rt, group,
                                display::TextOptions{.text = "0", .x = kFiguresX, .y = kIconY + 12, .font = g.FONT,
                                                     .fontSize = 36, .align = pf::TextAlign::Center,
                                                     .color = g.secText});
    balance_->name = "cupcakeBalance";

    (void)menustyle::makeInnerPanel(rt, group, 0, kNoteY, kNoteW, kNoteH);
    display::newText(rt, group,
                     display::TextOptions{.text = explanation(g.cupcakeBoostForEach), .y = kNoteY, .width = kNoteWrap,
                                          .font = g.FONT, .fontSize = 12, .align = pf::TextAlign::Center,
                                          .color = g.priText})
        ->name = "prestigeExplanation";

    button_ = helper::makeBasicButton(rt, group, "CategoryButtonCommon", kButtonW, kButtonH,
                                      [this](const pf::TouchEvent& e) { pressPrestige(e); });
    button_->name = "prestigeButton";
    button_->y = kButtonY;
    label_ = display::newText(rt, button_,
                              display::TextOptions{.text = buttonLabel(0), .width = kButtonW - 8, .font = g.FONT,
                                                   .fontSize = 14, .align = pf::TextAlign::Center,
                                                   .color = pf::Color{1, 1, 1, 1}});
    label_->name = "prestigeLabel";

    // The close acts on release, only once the slide has ended; the back key is not answered.
    menustyle::answerBackButton(*panel_, [this] { helper::buttonHaptics(*rt_); });
    refresh();
}

// Runs at the end of build, so the panel never opens on placeholder figures, and then on each
// timer tick. The balance is fitted again after every change, since a longer number may no longer
// fit the 170 wide space.
void PrestigePanel::refresh() {
    Runtime& rt = *rt_;
    balance_->setText(numberformat::formatNumber(currencymanager::getCurrencyAvailablePrestige(rt), "Long"));
    display::shrinkToFit(balance_, kFiguresW);
    const double offer = currencymanager::calculateCurrentCupcakesCanEarn(rt);
    label_->setText(buttonLabel(offer));
    // Half alpha only makes the button look inactive. It still takes presses, and pressPrestige is
    // what turns an offer of 0 away.
    button_->alpha = offer == 0 ? 0.5 : 1;
}

// Only a release goes on to the question; a cancelled touch does nothing. The label can be up to
// one refresh old, which is why its figure is not used here.
void PrestigePanel::pressPrestige(const pf::TouchEvent& e) {
    Runtime& rt = *rt_;
    if (!panel_->input() || !panel_->alive()) return;
    if (e.phase == pf::Phase::Began) {
        helper::buttonHaptics(rt);
        return;
    }
    if (e.phase != pf::Phase::Ended) return;
    helper::buttonHaptics(rt);
    soundmanager::playSound(rt, "click");
    // Asked again at each release, so an offer of 0 never starts a prestige.
    if (currencymanager::calculateCurrentCupcakesCanEarn(rt) <= 0) return;
    // The answer may come after the panel is gone, so the callback holds the runtime and not this
    // object. doPrestige gets no amount from here, so the number on the label does not bind it.
    Runtime* r = &rt;
    (void)customalertyesno::create(rt, kAskTitle, kAskMessage, [r](const std::string& answer) {
        if (answer == "yes") game::doPrestige(*r);
    });
}

// The count is never reset while the panel exists, so only the tap that brings it to exactly
// kSecretTaps starts the wait. One more tap before the wait ends cancels the reveal, and further
// taps cannot start it again until a new panel is made. Someone tapping on quickly past the number
// therefore finds nothing.
void PrestigePanel::touchIcon(const pf::TouchEvent& e) {
    if (e.phase != pf::Phase::Began) return;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    helper::buttonHaptics(rt);
    ++iconTaps_;
    pf::Engine& engine = rt.engine();
    if (iconTaps_ == kSecretTaps) {
        // Not the panel's own timer: the reveal still comes after the panel has closed.
        Runtime* r = &rt;
        // Captures the runtime alone, since this object may no longer exist when the wait ends.
        reveal_ = engine.performWithDelay(kSecretWaitMs, [r] { (void)secrets::findSecret(*r, 1); });
    } else if (reveal_) {
        engine.cancelTimer(reveal_);
        reveal_ = {};
    }
}

// build runs before the timer starts because refresh writes to the texts and button it makes. The
// timer is the panel's own and the object is attached to the panel's group, which is why a plain
// pointer is enough for the callback.
PrestigePanel& create(Runtime& rt, screens::HalfSlider* parent) {
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    panel.group()->name = kModuleName;
    PrestigePanel& p = panel.group()->attach(std::make_unique<PrestigePanel>(rt, panel));
    p.build();
    PrestigePanel* pp = &p;
    (void)panel.startTimer(kRefreshMs, [pp] { pp->refresh(); }, 0);
    panel.show();
    return p;
}

}  // namespace dd::customalertprestige
