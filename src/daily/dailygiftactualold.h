// The single-gift popup `dailygiftactualold`: an older design of the calendar's gift that shows
// one gift a day and opens it with the royal gift's long build-up. Nothing in the game opens it.
// Its rows are the first list of the gift catalogue; a "blueprint" row marks a teleporter piece.
#pragma once

#include <optional>

#include "core/runtime.h"
#include "core/screens.h"
#include "daily/giftprize.h"
#include "platform/fwd.h"

namespace dd::dailygiftactualold {

class SingleGiftPopup : public pf::Attachment {
public:
    SingleGiftPopup(Runtime& rt, screens::Popup& popup, int day);

    void open();
    void close();

    pf::Group* group() const { return popup_->group(); }
    pf::DisplayObject* gift() const { return opening_->gift(); }
    pf::DisplayObject* closeButton() const { return opening_->closeButton(); }
    pf::Text* subtitle() const { return subtitle_; }
    bool input() const { return opening_->input(); }
    bool tapped() const { return opening_->tapped(); }

    void build();

private:
    void reveal();
    void grant();
    Runtime* rt_;
    screens::Popup* popup_;
    int day_;
    bool closing_ = false;
    pf::Text* subtitle_ = nullptr;
    std::optional<giftprize::GiftToOpen> opening_;
};

// `new` (day 1 to 25): builds the popup, raises `StatDailyGiftOpen`, opens it and logs
// "Open_Daily_Gift".
SingleGiftPopup& create(Runtime& rt, int day);

}  // namespace dd::dailygiftactualold
