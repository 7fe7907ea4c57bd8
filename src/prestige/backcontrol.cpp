#include "prestige/backcontrol.h"

#include <string>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::backcontrol {

BackControl add(Runtime& rt, pf::Group* group, std::function<bool()> acting, std::function<void()> press) {
    const Globals& g = rt.globals();
    BackControl c;
    c.button = display::newImageRect(rt, group, "GameButtons_back.png", g.menuCloseButtonSize, g.menuCloseButtonSize);
    c.button->name = "backButton";
    c.button->x = g.maxVisibleX - g.menuCloseButtonOffset;
    c.button->y = g.maxVisibleY - g.menuCloseButtonOffset;
    c.button->addTouchListener([acting, press](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && acting()) press();
        return true;
    });
    Runtime* r = &rt;
    c.keyListener = rt.engine().addKeyListener([r, acting, press](const pf::KeyEvent& k) {
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        if (k.keyName != "back" || phase != r->globals().androidBackRespond) return false;
        if (acting()) press();
        return true;
    });
    return c;
}

}  // namespace dd::backcontrol
