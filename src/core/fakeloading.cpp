/*
 * Covers the visible screen with a coloured sheet, a cookie picture and a caption, and turns the
 * picture from a frame listener. create attaches the Overlay to its group and starts it, so
 * removing the group ends both. The listener id doubles as the spinning flag: 0 means stopped.
 */
#include "core/fakeloading.h"

#include "core/spritemanager.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"

namespace dd::fakeloading {

Overlay::Overlay(Runtime& rt, pf::Group* group, pf::Image* picture) : rt_(&rt), group_(group), picture_(picture) {}

void Overlay::startLoading() {
    // A second listener would double the turning speed, and the first one's id would be lost,
    // leaving stopLoading unable to remove it.
    if (listener_ != 0) return;
    Runtime* r = rt_;
    const pf::ObjectId id = group_->id();
    // The listener needs its own id to remove itself, but the id is known only once
    // addFrameListener has returned; this shared slot is filled right after.
    auto self = std::make_shared<pf::ListenerId>(0);
    listener_ = rt_->engine().addFrameListener([this, r, id, self](const pf::FrameEvent&) {
        // An overlay removed by its owner turns no more.
        if (!r->engine().findById(id)) {
            r->engine().removeFrameListener(*self);
            return;
        }
        picture_->rotation += kDegreesPerFrame;
    });
    *self = listener_;
}

void Overlay::stopLoading() {
    if (listener_ == 0) return;
    rt_->engine().removeFrameListener(listener_);
    listener_ = 0;
}

Overlay& create(Runtime& rt) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();
    pf::Group* group = display::newGroup(rt);
    group->name = "fakeloading";

    const double cx = (g.minVisibleX + g.maxVisibleX) / 2, cy = (g.minVisibleY + g.maxVisibleY) / 2;
    // The extra 30 makes the sheet reach 15 past the visible area on each side.
    pf::Shape* back = engine.newRect(group, cx, cy, g.maxVisibleX - g.minVisibleX + 30, g.maxVisibleY - g.minVisibleY + 30);
    back->setFillColor(pf::Color::rgb255(32, 144, 183));
    // Returning true marks the touch as handled, which keeps it from the objects underneath.
    back->addTouchListener([](const pf::TouchEvent&) { return true; });

    const int sheet = g.regularCookieSheet;
    pf::Image* picture = spritemanager::newFrameImage(rt, group, spritemanager::getCookieSheet(rt, sheet),
                                                      spritemanager::getCookieSheetImage(rt, "Cookie_chocolatechip", sheet),
                                                      70, 70);
    picture->x = g.WIDTH / 2;
    picture->y = g.HEIGHT / 2 - 40;

    pf::Text* text = display::newText(rt, group, display::TextOptions{.text = "LOADING",
                                                                      .x = picture->x,
                                                                      .y = picture->y + 35 + 10,
                                                                      .font = g.FONT,
                                                                      .fontSize = 28,
                                                                      .color = pf::Color{1, 1, 1, 1}});
    text->anchorY = 0;  // its top edge 10 below the picture

    Overlay& overlay = group->attach(std::make_unique<Overlay>(rt, group, picture));
    overlay.startLoading();
    return overlay;
}

}  // namespace dd::fakeloading
