// The Loot Bags screen `dailylootbagscreen`: today's 25 loot bags, the found ones in full colour,
// with the day's count on a bar. The grid also hides secret 7, found by touching a staircase of
// bags from the bottom-left one up to the top-right one.
#pragma once

#include <array>
#include <string>

#include "core/progressbar.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::dailylootbagscreen {

inline constexpr int kBags = 25;
inline constexpr int kNormalBags = 20;
// The staircase: bags 1 to 5 make the top row, 21 to 25 the bottom one.
inline constexpr std::array<int, 9> kStaircase = {21, 16, 17, 12, 13, 8, 9, 4, 5};

class LootBags : public pf::Attachment {
public:
    LootBags(Runtime& rt, screens::FullScreen& screen);

    screens::FullScreen& screen() const { return *screen_; }
    int count() const { return count_; }
    pf::DisplayObject* bag(int n) const { return bags_[static_cast<std::size_t>(n - 1)]; }
    bool found(int n) const { return n <= count_; }
    // The step of the staircase due next, 1 to 9; 10 once it was climbed.
    int pathPosition() const { return position_; }
    progressbar::ProgressBar* bar() const { return bar_; }
    pf::Text* countText() const { return countText_; }

    void build();
    // Leaving: stops the bar's grow-in.
    void leave();

private:
    void touchBag(int n);
    void followPath(int n);
    Runtime* rt_;
    screens::FullScreen* screen_;
    int count_ = 0;
    bool busy_ = false;  // a found bag is popping
    int position_ = 1;
    std::array<pf::DisplayObject*, kBags> bags_{};
    progressbar::ProgressBar* bar_ = nullptr;
    pf::Text* countText_ = nullptr;
};

// `new` (side, ignored: the screen always slides in from the right).
LootBags& create(Runtime& rt, const std::string& side = "");

// "<count>/25 Found Today".
[[nodiscard]] std::string countLine(int count);

}  // namespace dd::dailylootbagscreen
