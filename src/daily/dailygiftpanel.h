// The panel the gift calendar and the loot bags share: the wide card in the middle of the
// screen, its title and the info button left of the title.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::dailygiftpanel {

struct Panel {
    pf::Image* background = nullptr;
    pf::Text* title = nullptr;
    pf::DisplayObject* info = nullptr;
    double centreX = 0, centreY = 0;
    double top = 0;     // the card's top edge
    double titleY = 0;  // the title's centre
};

// "Upgrade_background.png" (320 x 376 at horizontal scale 0.95), centred 12 points below the
// middle of the screen unless that lifts its top above `contentTopOfScreenOffset`; the title at
// 22 pt; "Info.png" (24 x 24) left of it. Built into a full screen's group (content space).
Panel addPanel(Runtime& rt, pf::Group* screen, const std::string& title);

}  // namespace dd::dailygiftpanel
