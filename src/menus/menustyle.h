// What the Menu popup, the Profile popup and the panels beside them share: the menu-popup box
// (a cream card with a brown outline, a title bar and inner panels), the picture buttons with
// their black name banner, and the panel's back button as every menu panel answers it.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"
#include "platform/events.h"

namespace dd::menustyle {

// A width x height card centred on (0, 0) of `parent`, with a title bar 31 points high and 20
// narrower along its top edge carrying `title`. The card swallows touches.
struct Box {
    pf::Text* title = nullptr;
    double belowTitle = 0;  // the y just below the title bar
};
Box makeBox(Runtime& rt, pf::Group* parent, double width, double height, const std::string& title);
// The darker inner panel of the Stats and Secrets panels.
inline const pf::Color kDarkInner = pf::Color::rgb255(196, 156, 121);

// An inner panel of the box: lighter cream, rounded, centred at (x, y).
pf::Shape* makeInnerPanel(Runtime& rt, pf::Group* parent, double x, double y, double width, double height);

// A 64 x 64 picture button (`picture` and `picture` + "down") with "ButtonBlackBanner.png"
// (72 x 18) centred on its bottom edge carrying `label` (13 pt, bannerText). Touches on the
// banner are the button's.
pf::Group* makeEntryButton(Runtime& rt, pf::Group* parent, const std::string& picture, const std::string& label,
                           double x, double y, std::function<void(const pf::TouchEvent&)> handler);

// The panel's back button, answered as on every menu panel: `vibrate` as the finger goes down;
// on release (while the panel takes input, or `canAct` says so) `vibrate` again, "click" and the
// panel's animateOff.
void answerBackButton(screens::MenuPanel& panel, std::function<void()> vibrate, std::function<bool()> canAct = {});

// While a parent stands aside, only a sliver of its box is on the screen: its words, all beyond
// the edge, are hidden until it comes back.
void hideWordsWhileAside(screens::HalfSlider& slider, pf::Group* box);

}  // namespace dd::menustyle
