// The Medals screen (`medalsscreen`): a card over a dimmed background with the eight medals in a
// 3 x 3 grid (Lifetime in the first and the ninth place), each darkened until earned; a tap on a
// medal tells how to earn it. It slides up from below without blocking input, and its close
// button leads to the Extras list.
#pragma once

#include <array>
#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::medalsscreen {

// The nine places, left to right and top to bottom.
inline constexpr std::array<std::string_view, 9> kPlaces = {
    "Lifetime", "Boost", "DailyGift", "GlobalEvent", "LaunchCount", "RainbowStorm", "CookieSheet", "LevelUp", "Lifetime",
};
inline constexpr double kDarkened = 0.15;

class Medals : public screens::Screen {
public:
    Medals(Runtime& rt, pf::Group* group) : Screen(rt, group) {}
    ~Medals() override;
    void animateOn();
    void animateOff();
    // The close button's touch-down: "click", the slide away, and the Extras list from the right.
    void closePressed();
    pf::DisplayObject* closeButton = nullptr;
    pf::ListenerId keyListener = 0;

private:
    double restingY_ = 0;
};

// `new`: builds the screen from the save as it is now and slides it up.
Medals& create(Runtime& rt);

}  // namespace dd::medalsscreen
