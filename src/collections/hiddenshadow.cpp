/*
 * Adds an on/off switch to a hidden-find card: two more text lines and a touch listener on its
 * picture, with the state held as 1 or 0. create reads the saved flag, overwrites it and passes on
 * the value it read, so the card and the save can differ until the first touch. From then on
 * toggle keeps the two equal.
 */
#include "collections/hiddenshadow.h"

#include <memory>

#include "core/globals.h"
#include "core/outerglow.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::hiddenshadow {
namespace {

constexpr double kStatusAbove = 118, kHintBelow = 112;
constexpr pf::Color kGrey{0.353f, 0.353f, 0.353f, 1};

}  // namespace

ShadowCard::ShadowCard(Runtime& rt, hiddencard::Card& card, int shown) : rt_(&rt), card_(&card), shown_(shown) {
    const double cy = rt.globals().HEIGHT / 2;
    status_ = card.addText("shadowStatus", "", cy - kStatusAbove, 16);
    card.addText("shadowHint", "Tap the cookie to toggle it off/on", cy + kHintBelow, 14);
    // Returning true for each phase keeps the whole touch here, while acting on Began alone makes
    // one tap one switch.
    card.picture()->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && !card_->closed()) toggle();
        return true;
    });
    showState();
}

void ShadowCard::showState() {
    status_->setText(shown_ == 1 ? "Active" : "Disabled");
    card_->picture()->setFillColor(shown_ == 1 ? pf::Color{1, 1, 1, 1} : kGrey);
}

void ShadowCard::toggle() {
    Runtime& rt = *rt_;
    if (shown_ == 0) {
        shown_ = 1;
        (void)outerglow::showOuterGlow(rt);
    } else {
        shown_ = 0;
        outerglow::hideOuterGlow(rt);
    }
    soundmanager::playSound(rt, "click");
    showState();
    // Saved before the two scene calls, which would otherwise run with the old value still in the
    // settings.
    settings::saveVar(rt, kKey, shown_);
    game::checkShadowStatus(rt);
    game::recalculateCps(rt);
}

ShadowCard& create(Runtime& rt, std::function<void()> onClose) {
    // The card shows the state it finds, and the cookie is on from the next start whatever it was.
    const int shown = settings::loadNumber(rt, kKey, 1) == 1 ? 1 : 0;
    // Must follow the read above. With 0 saved, the card opens as Disabled over a save of 1, and
    // the first touch turns it to Active and writes 1 again.
    settings::saveVar(rt, kKey, 1);
    hiddencard::Card& card = hiddencard::create(rt, {.moduleName = "hiddenshadow",
                                                     .title = "SHADOW COOKIE!",
                                                     .picture = {.name = "YouDontKnowWhatThisDoes", .size = 120},
                                                     .first = {"Gives a DOUBLE", 20},
                                                     .second = {"cookie boost to everything!", 20},
                                                     .topBandCloses = true,
                                                     .onClose = std::move(onClose)});
    return card.group()->attach(std::make_unique<ShadowCard>(rt, card, shown));
}

}  // namespace dd::hiddenshadow
