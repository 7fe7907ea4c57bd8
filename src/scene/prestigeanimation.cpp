/*
 * Lays out a reward card in one display group and keeps its starburst turning by chaining one
 * tween after another. create() attaches the RewardOverlay to that group, then calls build()
 * before startTurn(), because the turn needs the starburst that build() stores. After that the
 * tween's completion starts each next turn, and a touch on the close button cancels the tween and
 * removes the group.
 */
#include "scene/prestigeanimation.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::prestigeanimation {
namespace {

constexpr double kTurnMs = 50000;
constexpr double kStarburstY = 190;
constexpr double kAmountWidth = 270;  // inside the card's dashed edge

}  // namespace

void RewardOverlay::build(const std::string& amount) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const double cx = g.WIDTH / 2;
    // Insertion order is drawing order, so the dim layer goes in first and the starburst before
    // the gold chip that covers its middle.
    screens::newDimLayer(rt, group_, 0.7);

    pf::Image* card = display::newImageRect(rt, group_, "Upgrade_background.png", 320, 376);
    card->name = "rewardCard";
    card->xScale = card->yScale = 0.99;
    card->x = cx;
    card->y = g.HEIGHT / 2;

    pf::Image* burst = display::newImageRect(rt, group_, "StarburstSmall.png", 227, 236);
    burst->name = "starburst";
    burst->xScale = burst->yScale = 1.4;
    burst->x = cx;
    burst->y = kStarburstY;
    starburst_ = burst;

    auto text = [&](const char* name, const std::string& words, double y, double size) {
        pf::Text* t = display::newText(rt, group_, {.text = words, .x = cx, .y = y + g.fontOffset, .font = g.FONT,
                                                    .fontSize = size, .align = pf::TextAlign::Center,
                                                    .color = g.priText});
        t->name = name;
        return t;
    };
    text("rewardHeading", "CONGRATULATIONS!", 92, 30);

    pf::Image* chip = display::newImageRect(rt, group_, "Cookie_largegoldchip.png", 100, 100);
    chip->name = "goldChip";
    chip->x = cx;
    chip->y = kStarburstY;

    text("rewardLead", "YOU NOW HAVE", 300, 20);
    amount_ = text("rewardAmount", amount, 343, 48);
    // A long amount is set smaller rather than run off the card.
    display::shrinkToFit(amount_, kAmountWidth);
    text("rewardUnit", "RAINBOW CHIPS!", 388, 20);

    pf::Image* button = display::newImageRect(rt, group_, "Close.png", 38, 38);
    button->name = "closeButton";
    // Placed from the corner of the visible area, not from the card: with a 38-point picture
    // centred 25 points in, 6 points stay free at the edges.
    button->x = g.maxVisibleX - 25;
    button->y = g.minVisibleY + 25;
    // Closes on the press, not the release; returning true for the other phases too marks the
    // whole touch as handled.
    button->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) close();
        return true;
    });
    close_ = button;
}

bool RewardOverlay::turning() const { return turn_ && rt_->engine().tweens().isActive(turn_); }

void RewardOverlay::startTurn() {
    // The target is relative, so the angle runs 0, 360, 720 and never jumps back between turns.
    turn_ = rt_->engine().transitionTo(
        starburst_, pf::TweenDef{.time = kTurnMs, .to = {{pf::Prop::Rotation, starburst_->rotation + 360}},
                                 .onComplete = [this] { startTurn(); }});
}

void RewardOverlay::close() {
    if (group_->removed()) return;
    soundmanager::playSound(*rt_, "click");
    // The completion callback holds this overlay and would start another turn, so the tween is
    // cancelled before the group goes. Removal comes last because the overlay is attached to that
    // group.
    if (turn_) rt_->engine().cancelTransition(turn_);
    turn_ = {};
    group_->removeSelf();
}

RewardOverlay& create(Runtime& rt, const std::string& amount) {
    pf::Group* g = display::newGroup(rt);
    g->name = "prestigeanimation";
    auto& overlay = g->attach(std::make_unique<RewardOverlay>(rt, g));
    overlay.build(amount);
    overlay.startTurn();
    return overlay;
}

}  // namespace dd::prestigeanimation
