// The three-gift popup `dailygiftactual`: the day's three wrapped gifts of the gift calendar in
// shuffled places. Each tap bursts one open and credits its prize, doubled and raised by the
// Daily Gifts upgrades; the popup closes once a gift is open, and gifts left shut are lost.
#pragma once

#include <array>
#include <optional>

#include "core/blockers.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "daily/giftprize.h"
#include "platform/fwd.h"

namespace dd::dailygiftactual {

// The three places in a row, as offsets from the centre: the middle, right, left.
inline constexpr std::array<double, 3> kPlaceX = {0, 70, -70};

class GiftPopup : public pf::Attachment {
public:
    GiftPopup(Runtime& rt, screens::Popup& popup, int day);

    void open();
    void close();

    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    // Gift k (0, 1, 2: the day's rows of the first, second and third list) and its place (0..2).
    pf::DisplayObject* gift(int k) const { return gifts_[static_cast<std::size_t>(k)]; }
    int placeOf(int k) const { return places_[static_cast<std::size_t>(k)]; }
    // What gift k shows and grants.
    double amountOf(int k) const { return amounts_[static_cast<std::size_t>(k)]; }
    pf::DisplayObject* closeButton() const { return close_; }
    pf::Text* subtitle() const { return subtitle_; }
    bool input() const { return input_; }
    int opened() const { return opened_; }
    int day() const { return day_; }

    void build();

private:
    void openGift(int k);
    Runtime* rt_;
    screens::Popup* popup_;
    int day_;
    bool input_ = false;
    bool closing_ = false;
    int opened_ = 0;
    std::array<pf::DisplayObject*, 3> gifts_{};
    std::array<int, 3> places_{};
    std::array<double, 3> amounts_{};
    std::array<bool, 3> tapped_{};
    pf::DisplayObject* close_ = nullptr;
    pf::Text* subtitle_ = nullptr;
    std::optional<giftprize::Burst> burst_;
    std::optional<blockers::MoveBlock> blocking_;
};

// `new` (day 1 to 25): builds the popup, opens it and logs "Open_Daily_Gift".
GiftPopup& create(Runtime& rt, int day);
// The open three-gift popup, or null.
GiftPopup* current(Runtime& rt);

}  // namespace dd::dailygiftactual
