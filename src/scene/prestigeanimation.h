// The Cupcake reward overlay `prestigeanimation`: a card over a dim layer congratulating the
// player on the Cupcakes (shown as "RAINBOW CHIPS!") a prestige gave, with a starburst turning
// behind a large gold chip for as long as it shows. Its close button removes it at once.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/tweens.h"

namespace dd::prestigeanimation {

class RewardOverlay : public pf::Attachment {
public:
    RewardOverlay(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}

    pf::Group* group() const { return group_; }
    pf::DisplayObject* starburst() const { return starburst_; }
    pf::DisplayObject* closeButton() const { return close_; }
    pf::Text* amountText() const { return amount_; }
    bool turning() const;

    void build(const std::string& amount);
    // A full turn every 50 s, started again from where it ended, for as long as the overlay lives.
    void startTurn();
    // Stops the turn and removes the overlay, with no fade.
    void close();

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::DisplayObject* starburst_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    pf::Text* amount_ = nullptr;
    pf::TweenHandle turn_;
};

// `new`: builds the overlay above everything with the amount as the opener formatted it, starts
// the turn and returns the overlay.
RewardOverlay& create(Runtime& rt, const std::string& amount);

}  // namespace dd::prestigeanimation
