// The oldest welcome-back design, which nothing in the game opens: a full panel that slides up
// from below with what the ovens baked and what the player missed, over nine ovens. It counts
// the baked amount in the oven statistic itself and pays nothing; its button slides it away.
#pragma once

#include <vector>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::customalertovenspanel {

inline constexpr int kOvens = 9;

class OvensPanel : public screens::Screen {
public:
    OvensPanel(Runtime& rt, pf::Group* group);

    void build(double baked, double missed);
    // Slides up from below the visible area, at the menu opacity.
    void animateOn();
    // Slides down out of sight, then the panel is removed.
    void animateOff();

    const std::vector<pf::Image*>& ovens() const { return ovens_; }
    pf::Group* closeButton() const { return close_; }

private:
    std::vector<pf::Image*> ovens_;
    pf::Group* close_ = nullptr;
    bool leaving_ = false;
};

// `new`: builds the panel above everything and slides it in.
OvensPanel& create(Runtime& rt, double baked, double missed);

}  // namespace dd::customalertovenspanel
