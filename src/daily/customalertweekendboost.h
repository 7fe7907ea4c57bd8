// The weekend-boost popup `customalertweekendboost`: the weekend deal's card, which the news
// ticker opens while the deal runs.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::customalertweekendboost {

class WeekendBoostPopup : public pf::Attachment {
public:
    WeekendBoostPopup(Runtime& rt, screens::Popup& popup);
    void build();
    // Grows in while the dim layer fades in (300 ms); touches count after that.
    void open();
    // Shrinks and fades out while the dim layer fades (250 ms), then the popup is destroyed.
    void close();
    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    pf::DisplayObject* closeButton() const { return close_; }
    bool takesTouches() const { return popup_->input(); }

private:
    Runtime* rt_;
    screens::Popup* popup_;
    pf::DisplayObject* dim_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    bool closing_ = false;
};

// `new`: builds and opens the weekend-boost popup above everything.
WeekendBoostPopup& create(Runtime& rt);

}  // namespace dd::customalertweekendboost
