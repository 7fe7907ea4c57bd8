// The buy-quantity toggles `changebuyspeedgameupgrade` (GameUpgradeBuySpeed, 1 -> 10 -> 100 -> 1),
// `changebuyspeedquick` (1 -> 10 -> 100 -> 1) and `changebuyspeedquicksmallincrements`
// (1 -> 5 -> 25 -> 1): the quantity picture with the label of the quantity stored under the
// save key (the caller's, for the two quick ones; 1 when unset). The toggle does not listen
// by itself: the screen that places it calls didTap() from its own touch handler, plays
// "click" and reads the key again.
#pragma once

#include <array>
#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::buyquantity {

using Cycle = std::array<double, 3>;
inline constexpr Cycle kQuickCycle{1, 10, 100};
inline constexpr Cycle kSmallCycle{1, 5, 25};

// `buyQuantityButton`: the picture, three labels of which only the stored quantity's shows, and
// an info badge made hidden (a hidden badge takes no touches).
class BuyQuantityButton : public pf::Attachment {
public:
    BuyQuantityButton(Runtime& rt, pf::Group* group, std::string key, Cycle cycle);
    pf::Group* group() const { return group_; }
    pf::Image* picture() const { return picture_; }
    pf::Image* infoBadge() const { return info_; }
    // The label showing now, or null for a stored value outside the cycle.
    pf::Text* shownLabel() const;
    // The stored quantity (1 when unset).
    [[nodiscard]] double quantity() const;
    // Steps the stored quantity in the cycle (a value outside it stays), saves it and relabels.
    void didTap();
    void relabel();

private:
    Runtime* rt_;
    pf::Group* group_;
    std::string key_;
    Cycle cycle_;
    pf::Image* picture_ = nullptr;
    std::array<pf::Text*, 3> labels_{};
    pf::Image* info_ = nullptr;
};

}  // namespace dd::buyquantity

namespace dd::changebuyspeedgameupgrade {
inline constexpr const char* kKey = "GameUpgradeBuySpeed";
// `new`: the 1 / 10 / 100 toggle of the game-upgrade and EPIC tabs' quantity, which those lists
// read once when they are built.
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent);
}  // namespace dd::changebuyspeedgameupgrade

namespace dd::changebuyspeedquick {
// `new` (save key): the 1 / 10 / 100 toggle, built into `parent` at (0, 0).
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent, const std::string& key);
}  // namespace dd::changebuyspeedquick

namespace dd::changebuyspeedquicksmallincrements {
// `new` (save key): the 1 / 5 / 25 toggle.
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent, const std::string& key);
}  // namespace dd::changebuyspeedquicksmallincrements
