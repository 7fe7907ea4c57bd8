// The Easter-egg card (`hiddenegganimation1`): announces the hidden egg and offers a share. While
// it is up it listens for a shake of the phone: the first opens the shadow card over it (once).
// The band across the top closes it and calls the caller's close callback.
#pragma once

#include <functional>

#include "collections/hiddencard.h"
#include "core/runtime.h"

namespace dd::hiddenegganimation1 {

class EggCard : public pf::Attachment {
public:
    EggCard(Runtime& rt, hiddencard::Card& card);
    ~EggCard() override;
    hiddencard::Card& card() const { return *card_; }
    bool listening() const { return listener_ != 0; }
    void stopListening();

private:
    Runtime* rt_;
    hiddencard::Card* card_;
    int listener_ = 0;
};

// `new` (close callback): builds and shows the card.
EggCard& create(Runtime& rt, std::function<void()> onClose = {});

}  // namespace dd::hiddenegganimation1
