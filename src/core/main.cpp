// Start-up. For now it brings up an empty "game" scene; the full start-up sequence replaces it.
#include "core/main.h"

#include "core/globals.h"

namespace dd {

void runMain(Runtime& rt) {
    pf::Engine& e = rt.engine();
    Globals& g = rt.globals();
    g.WIDTH = e.contentWidth();
    g.HEIGHT = e.contentHeight();
    g.minVisibleX = e.minVisibleX();
    g.minVisibleY = e.minVisibleY();
    g.maxVisibleX = e.maxVisibleX();
    g.maxVisibleY = e.maxVisibleY();
    e.registerScene("game", [&e](pf::Group& view) {
        pf::Shape* bg = e.newRect(&view, e.contentWidth() / 2, e.contentHeight() / 2, e.contentWidth(), e.contentHeight());
        bg->name = "background";
        bg->setFillColor(pf::Color::rgb255(250, 232, 205));
    });
    e.gotoScene("game");
}

}  // namespace dd
