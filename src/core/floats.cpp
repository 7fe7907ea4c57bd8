/*
 * Makes short-lived texts and picture copies that remove themselves when their fade ends.
 * showFloat is the base of the red and green floats, and refuse adds a sound and a shake to the
 * red one. Both kinds of object leave through riseAndGo, and delayed steps find them by id, since
 * they may have been removed in the meantime.
 */
#include "core/floats.h"

#include <cmath>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"

namespace dd::tieredfloats {
namespace {

// Rises `rise` points and fades out over `ms`, then goes.
void riseAndGo(Runtime& rt, pf::DisplayObject* o, double rise, double ms) {
    // The goal is measured from where the object stands at this call: at y 240 with a rise of 50
    // it ends at 190.
    const pf::ObjectId id = o->id();
    rt.engine().transitionTo(o, pf::TweenDef{.time = ms,
                                             .to = {{pf::Prop::Y, o->y - rise}, {pf::Prop::Alpha, 0}},
                                             .onComplete = [&rt, id] {
                                                 if (pf::DisplayObject* gone = rt.engine().findById(id))
                                                     gone->removeSelf();
                                             }});
}

}  // namespace

pf::Text* showFloat(Runtime& rt, const std::string& text, pf::Color colour) {
    pf::Engine& e = rt.engine();
    const Globals& gl = rt.globals();
    pf::Text* t = display::newText(rt, nullptr,
                                   display::TextOptions{.text = text, .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2,
                                                        .font = gl.FONT, .fontSize = 24,
                                                        .align = pf::TextAlign::Center, .color = colour});
    t->name = "floatText";
    // Long texts are set smaller to leave 20 units of the visible width free; at 320 wide the text
    // gets 300.
    display::shrinkToFit(t, e.maxVisibleX() - e.minVisibleX() - 20);
    showPop(rt, t);
    const pf::ObjectId id = t->id();
    // The wait counts from creation and includes the pop, so an undisturbed float is gone after
    // about 2000 ms.
    e.performWithDelay(1000, [&rt, id] {
        if (pf::DisplayObject* o = rt.engine().findById(id)) riseAndGo(rt, o, 50, 1000);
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

pf::Image* riseCopy(Runtime& rt, const pf::Image& picture, double w, double h) {
    pf::Group* parent = picture.parent();
    // A sheet number of 0 or more means the picture comes from a sheet; otherwise its file is
    // used. The copy joins the same parent, so the picture's x and y can be used unchanged.
    pf::Image* copy = picture.sheet() >= 0 ? display::newSheetImage(rt, parent, picture.sheet(), picture.frame(), w, h)
                                           : display::newImageRect(rt, parent, picture.file(), w, h);
    copy->name = "risingCopy";
    copy->x = picture.x;
    copy->y = picture.y;
    riseAndGo(rt, copy, 20, 500);
    return copy;
}

}  // namespace dd::tieredfloats
