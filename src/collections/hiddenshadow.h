// The shadow card (`hiddenshadow`): announces the shadow cookie, whose double income the player
// switches off and on by touching its picture. Opening the card switches the cookie on in the
// save (`ShadowActive` = 1) for the next start while it shows the state it found; a touch
// applies the new state at once. The band across the top closes it.
#pragma once

#include <functional>

#include "collections/hiddencard.h"
#include "core/runtime.h"

namespace dd::hiddenshadow {

inline constexpr const char* kKey = "ShadowActive";

class ShadowCard : public pf::Attachment {
public:
    ShadowCard(Runtime& rt, hiddencard::Card& card, int shown);
    hiddencard::Card& card() const { return *card_; }
    // 1 active, 0 disabled, as the card shows it.
    int shown() const { return shown_; }
    pf::Text* status() const { return status_; }
    void toggle();

private:
    void showState();
    Runtime* rt_;
    hiddencard::Card* card_;
    int shown_;
    pf::Text* status_ = nullptr;
};

// `new` (close callback): builds and shows the card.
ShadowCard& create(Runtime& rt, std::function<void()> onClose = {});

}  // namespace dd::hiddenshadow
