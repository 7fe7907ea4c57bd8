// The hub's row lists (the SPECIAL and Extras lists) as a player meets them: opened and settled,
// a row found by its name, its texts and pictures read, and its VIEW pressed, dragged or tapped.
#pragma once

#include <string>

#include "menus/extrasscreen.h"
#include "menus/secondarystructscreen.h"
#include "menuworld.h"
#include "platform/widgets/scroll_view.h"

namespace dd::menutest {

inline screens::FullScreen& openSpecial(MenuWorld& w, double cps, screens::Side side = screens::Side::Right) {
    w.setCps(cps);
    screens::FullScreen& s = secondarystructscreen::create(w.rt(), side);
    w.advance(200);
    return s;
}

inline screens::FullScreen& openExtras(MenuWorld& w, screens::Side side = screens::Side::Right) {
    screens::FullScreen& s = extrasscreen::create(w.rt(), side);
    w.advance(200);
    return s;
}

inline std::string textIn(MenuWorld& w, const std::string& row, const std::string& part) {
    auto* t = dynamic_cast<pf::Text*>(MenuWorld::child(w.named(row), part));
    return t ? t->text() : std::string("<none>");
}

inline pf::Image* imageIn(MenuWorld& w, const std::string& row, const std::string& part) {
    return dynamic_cast<pf::Image*>(MenuWorld::child(w.named(row), part));
}

inline pf::DisplayObject* viewOf(MenuWorld& w, const std::string& row) { return w.named(row + "View"); }

// Down on `o`, a move of (dx, dy) in one step, and up there.
inline void drag(MenuWorld& w, const pf::DisplayObject* o, double dx, double dy) {
    const pf::Point c = pf::Driver::centre(*o);
    w.driver().press(c.x, c.y);
    w.advance(20);
    w.driver().move(c.x + dx, c.y + dy);
    w.advance(20);
    w.driver().release(c.x + dx, c.y + dy);
    w.advance(20);
}

inline double scrolled(MenuWorld& w, const std::string& list) {
    auto* v = dynamic_cast<pf::ScrollView*>(w.named(list));
    return v ? v->scrollPosition().y : 0;
}

}  // namespace dd::menutest
