/*
 * Joins a hidden-find card to the accelerometer. The card is built first, then an attachment on
 * its group holds the shake listener. The listener's id is the shared state, and 0 means not
 * listening. The first shake, the closing of the card and the attachment's destructor all end in
 * stopListening, so the first of them removes the listener and the others find nothing to do.
 */
#include "collections/hiddenegganimation1.h"

#include <memory>

#include "collections/hiddenshadow.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "platform/standins/accelerometer.h"

namespace dd::hiddenegganimation1 {

EggCard::EggCard(Runtime& rt, hiddencard::Card& card) : rt_(&rt), card_(&card) {
    pf::Accelerometer* a = rt.services().accelerometer;
    // With no accelerometer the id stays 0 and the card works without the shake.
    if (!a) return;
    listener_ = a->addListener([this](const pf::AccelerometerSample& s) {
        if (!s.isShake || !listening()) return;
        // Must come before the shadow card is built, or a further shake could open a second one.
        stopListening();
        Runtime& r = *rt_;
        r.engine().guard("easter egg: shadow card", [&r] { (void)hiddenshadow::create(r); });
        soundmanager::playSound(r, "click");
    });
}

EggCard::~EggCard() { stopListening(); }

void EggCard::stopListening() {
    if (!listener_) return;
    if (pf::Accelerometer* a = rt_->services().accelerometer) a->removeListener(listener_);
    listener_ = 0;
}

EggCard& create(Runtime& rt, std::function<void()> onClose) {
    hiddencard::Card& card = hiddencard::create(
        rt, {.moduleName = "hiddenegganimation1",
             .title = "EASTER EGG!",
             .picture = {.name = "EasterEgg", .size = 120},
             .first = {"I wonder what", 24},
             .second = {"it does...", 20},
             .topBandCloses = true,
             .onClose = std::move(onClose),
             .share = hiddencard::Share{.question = "You found a hidden easter egg! Show it off!",
                                        .text = "I found an Easter Egg in <handle>! AWESOME!"}});
    EggCard& egg = card.group()->attach(std::make_unique<EggCard>(rt, card));
    card.setBeforeClose([&egg] { egg.stopListening(); });
    return egg;
}

}  // namespace dd::hiddenegganimation1
