// A small full screen that slides up from below the visible area over a grey layer (from
// contentTopOfScreenOffset down, alpha 0.45, swallowing touches), rests at menuAlpha and slides
// back down when it closes, then is removed. The teleporter, the team cookie jar and the cookie
// set grid are such cards. It holds no input blocker: each card says when its controls act.
#pragma once

#include <functional>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::upcard {

class UpCard : public screens::Screen {
public:
    static UpCard& create(Runtime& rt, const char* name);
    UpCard(Runtime& rt, pf::Group* group);
    // Slides up; `rested` runs when it has come to rest.
    void animateOn(std::function<void()> rested = {});
    // Slides down and is removed; nothing of it acts any more.
    void animateOff();
    bool rested() const { return input_ && alive_; }
    pf::Shape* dim() const { return dim_; }

private:
    pf::Shape* dim_ = nullptr;
};

// The panel picture the cards share ("Upgrade_background.png", 320 x 376 at 0.9 of its width,
// centred 260 points below minVisibleY) and its centre.
pf::Image* newPanel(Runtime& rt, pf::Group* parent);
inline constexpr double kPanelW = 320 * 0.9, kPanelH = 376, kPanelBelowTop = 260;

}  // namespace dd::upcard
