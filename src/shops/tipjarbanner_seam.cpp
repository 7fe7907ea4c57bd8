// Seam until the piggy bank's full banner is built: records "tipjarbanner.new" and shows a plain
// row of the banner's size titled with its module name.
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/seams.h"
#include "platform/engine.h"
#include "shops/tipjarbanner.h"

namespace dd::tipjarbanner {

Banner& create(Runtime& rt, pf::Group* parent) {
    seams::record(rt, "tipjarbanner.new");
    const Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "tipjarbanner";
    Banner& banner = g->attach(std::make_unique<Banner>(g));
    pf::Shape* row = rt.engine().newRoundedRect(g, 0, 0, 310, 70, 10);
    row->name = "bannerRow";
    row->setFillColor(pf::Color::rgb255(255, 225, 193));
    row->strokeWidth = 2;
    row->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    display::newText(rt, g, display::TextOptions{.text = "tipjarbanner", .font = gl.FONT, .fontSize = 18,
                                                 .align = pf::TextAlign::Center, .color = gl.priText})
        ->name = "placeholderTitle";
    return banner;
}

}  // namespace dd::tipjarbanner
