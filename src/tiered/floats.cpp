/*
 * Gives brief visual feedback: text that pops up and drifts away, and a copy of a picture that
 * rises and fades. Each object is started and then left to remove itself. The delayed steps look
 * it up again by its id and do nothing if it is already gone, so other code may remove it early.
 */
#include "tiered/floats.h"

#include <cmath>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/utilities.h"

namespace dd::tieredfloats {

// The text stays for one second, then rises 50 points and fades during the next, so the returned
// pointer should not be kept beyond about two seconds.
pf::Text* showFloat(Runtime& rt, const std::string& text, pf::Color colour) {
    pf::Engine& e = rt.engine();
    const Globals& gl = rt.globals();
    pf::Text* t = display::newText(rt, nullptr,
                                   display::TextOptions{.text = text, .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2,
                                                        .font = gl.FONT, .fontSize = 24,
                                                        .align = pf::TextAlign::Center, .color = colour});
    t->name = "floatText";
    // Leaves 20 points of the visible width free: a 320-point view allows 300.
    display::shrinkToFit(t, e.maxVisibleX() - e.minVisibleX() - 20);
    showPop(rt, t);
    const pf::ObjectId id = t->id();
    e.performWithDelay(1000, [&rt, id] {
        pf::DisplayObject* o = rt.engine().findById(id);
        if (!o) return;
        rt.engine().transitionTo(o, pf::TweenDef{.time = 1000,
                                                 .to = {{pf::Prop::Y, o->y - 50}, {pf::Prop::Alpha, 0}},
                                                 .onComplete = [&rt, id] {
                                                     if (pf::DisplayObject* gone = rt.engine().findById(id))
                                                         gone->removeSelf();
                                                 }});
    });
    return t;
}

pf::Text* showShortageFloat(Runtime& rt, const std::string& text) {
    return showFloat(rt, text, pf::Color::rgb255(200, 0, 0));
}

pf::Text* showNoticeFloat(Runtime& rt, const std::string& text) {
    return showFloat(rt, text, pf::Color::rgb255(0, 200, 0));
}

void refuse(Runtime& rt, pf::DisplayObject* row, const std::string& text) {
    showShortageFloat(rt, text);
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = row});
}

// The copy joins the original's parent at the same position, so it moves and scrolls with it; the
// original is left untouched.
pf::Image* riseCopy(Runtime& rt, const pf::Image& picture, double w, double h) {
    pf::Group* parent = picture.parent();
    // A negative sheet number marks a picture loaded from its own file, which has to be copied by
    // file name.
    pf::Image* copy = picture.sheet() >= 0 ? display::newSheetImage(rt, parent, picture.sheet(), picture.frame(), w, h)
                                           : display::newImageRect(rt, parent, picture.file(), w, h);
    copy->name = "risingCopy";
    copy->x = picture.x;
    copy->y = picture.y;
    const pf::ObjectId id = copy->id();
    rt.engine().transitionTo(copy, pf::TweenDef{.time = 500,
                                                .to = {{pf::Prop::Y, copy->y - 20}, {pf::Prop::Alpha, 0}},
                                                .onComplete = [&rt, id] {
                                                    if (pf::DisplayObject* o = rt.engine().findById(id))
                                                        o->removeSelf();
                                                }});
    return copy;
}

}  // namespace dd::tieredfloats
