// The look and motion the scene's own popups share (the Boosts popup, the gift popup): a blue
// backdrop over the whole screen that swallows touches, a rounded card with a warm gradient and
// a title bar, popping in over 300 ms and out over 250 ms with the move blocker held, and
// controls that act only once the popup has opened. Also the Rainbow Cookie shortage answer
// that purchases in these popups give.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/events.h"

namespace dd::popupform {

struct FormDef {
    std::string title;
    double height = 260;   // the card is 280 wide
    double centreY = 240;  // where the card's centre sits, in content points
};

class PopupForm : public screens::Screen {
public:
    PopupForm(Runtime& rt, pf::Group* group);

    // The backdrop, the card and its title bar; the card's group rests at (WIDTH / 2, centreY).
    void buildForm(const FormDef& def);
    // Input off, the blocker held, the backdrop fading in while the card grows (out-back);
    // when both end, input on and the blocker released.
    void openForm();
    // Input off, the blocker held, the backdrop fading out while the card shrinks to 0.8 and
    // fades (in-back); then `afterRemoved` and the popup is gone. Once only.
    void closeForm(std::function<void()> afterRemoved = {});

    bool accepting() const { return input_; }
    bool closing() const { return closing_; }
    pf::Group* panel() const { return panel_; }
    pf::Shape* backdrop() const { return backdrop_; }
    pf::Shape* card() const { return card_; }
    pf::Text* title() const { return title_; }
    // The card's edges in the panel's space.
    double top() const { return -height_ / 2; }
    double bottom() const { return height_ / 2; }

    // A button handler of these popups: a haptic as the finger goes down and another with the
    // action as it lifts over the button, both only while the popup accepts input.
    std::function<void(const pf::TouchEvent&)> onRelease(std::function<void()> act);

private:
    pf::Group* panel_ = nullptr;
    pf::Shape* backdrop_ = nullptr;
    pf::Shape* card_ = nullptr;
    pf::Text* title_ = nullptr;
    double height_ = 0;
    bool closing_ = false;
};

inline constexpr const char* kRainbowShortage = "Not enough rainbow cookies!";

// The red float at the screen's centre that pops, waits a second, then rises 50 points while
// fading out over a second; the sound "notenough"; and a shake of the row (0.2 s, 3 points)
// when one is given.
void showShortage(Runtime& rt, pf::DisplayObject* row, const std::string& text = kRainbowShortage);

}  // namespace dd::popupform
