/*
 * Builds a corner back button and ties it to the back key, so both run the same press behind the
 * same check. add() wires the button through onDown(), then registers the key listener, whose id
 * goes back to the caller in the returned struct.
 */
#include "prestige/backcontrol.h"

#include <string>
#include <utility>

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
    onDown(c.button, acting, press);
    Runtime* r = &rt;
    c.keyListener = rt.engine().addKeyListener([r, acting, press](const pf::KeyEvent& k) {
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        // Another key, or the back key in the phase not configured, is reported as not handled.
        if (k.keyName != "back" || phase != r->globals().androidBackRespond) return false;
        if (acting()) press();
        // True even when acting() refused, so a blocked back press still counts as handled.
        return true;
    });
    return c;
}

void onDown(pf::DisplayObject* o, std::function<bool()> acting, std::function<void()> act) {
    o->addTouchListener([acting = std::move(acting), act = std::move(act)](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && acting()) act();
        return true;
    });
}

}  // namespace dd::backcontrol
